#include "trade/editors/EditCopySave.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/KontrahLimits.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {

// The kind groups by their numbers.
constexpr int GroupST = 0;

QString rowText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

using TContext = TEditCopySaveContext;

TStepResult headerPosted(TContext &c)
{
    if (TDataSet *ds = c.Header->GetDataSet(); ds && ds->Active() && ds->State() != dsBrowse)
        ds->Post();
    return SaveGoesOn;
}

TStepResult zeroPositions(TContext &c)
{
    return c.Header->CheckZeroPozycjeBeforeApply() ? SaveGoesOn : TStepResult(ecsRefused);
}

TStepResult shortages(TContext &c)
{
    return c.Header->CheckShortagesBeforeApply(false) ? SaveGoesOn : TStepResult(ecsRefused);
}

// The groups whose documents name a counterparty when the setting asks it.
TStepResult counterparty(TContext &c)
{
    const int group = c.StateInt(u"OpTyp"_s, -1);
    if (QList<int>{0, 1, 4, 6, 9, 11}.contains(group) && c.HeaderText(u"kontrsymbol"_s).isEmpty() &&
        DocSettingBool(u"KontrolaPrzypisaniaKontrahentaDoOperacji"_s, false, u"E_Sprzedaz"_s)) {
        ScreenError(TContext::NoKontrahText);
        return ecsRefused;
    }
    return SaveGoesOn;
}

// A sale to a counterparty (not a receipt) within his limits; a payment
// settled later counts against the credit limit.
TStepResult creditLimits(TContext &c)
{
    const int rodzaj = c.HeaderText(u"rodzaj"_s).toInt();
    if (c.StateInt(u"OpTyp"_s, -1) != GroupST || rodzaj == 3 || rodzaj == 4 || c.HeaderText(u"kontrGUID"_s).isEmpty())
        return SaveGoesOn;
    TParams p;
    p.CreateParam(ftInteger, u"s"_s).SetValue(Variant(c.HeaderText(u"sposobplatn"_s).toInt()));
    int later = 1;
    EditCopyWork().GetInteger(u"SELECT IF(p.rodzaj IN (0, 2) AND (p.dni = 0), 0, 1) AS platne_pozniej "
                              "FROM platnosc p WHERE p.idn = :s"_s,
                              u"platne_pozniej"_s, later, &p);
    return CheckKontrahLimity(u"OP"_s, c.HeaderText(u"kontrGUID"_s), c.Guid, Currency(), later, true)
               ? SaveGoesOn
               : TStepResult(ecsRefused);
}

// A new sale paid in cash (a payment form of type 0, settled in złoty) is
// offered its receipt when the station settles such sales at their save:
// the server makes the KP in the apply's transaction once the sale has its
// number. The answer is given to the server either way, so an earlier
// request of a refused save does not stand.
TStepResult cashReceipt(TContext &c)
{
    const int group = c.StateInt(u"OpTyp"_s, -1);
    if ((group != 0 && group != 3) || !c.HeaderText(u"nrdokfin"_s).trimmed().isEmpty() ||
        c.HeaderText(u"waluta_rozliczen"_s).toInt() > 0 ||
        !(RegKelt() && RegKelt()->ReadBool(u"Sprzedaz rozlicz automatycznie przy zapisie"_s, false, u"Rozrachunki"_s)))
        return SaveGoesOn;
    TParams p;
    p.CreateParam(ftInteger, u"s"_s).SetValue(Variant(c.HeaderText(u"sposobplatn"_s).toInt()));
    int form = 1;
    EditCopyWork().GetInteger(u"SELECT rodzaj FROM platnosc WHERE idn = :s"_s, u"rodzaj"_s, form, &p);
    if (form != 0)
        return SaveGoesOn;
    TParams r;
    r.CreateParam(ftString, u"g"_s).SetValue(Variant(c.Guid));
    r.CreateParam(ftInteger, u"a"_s).SetValue(Variant(ScreenQuestion(TContext::CashKPQuestion, true) ? 1 : 0));
    try {
        Variant desk;
        EditCopyWork().GetFieldValue(u"CALL opng_kp_przy_zapisie(:g, :a)"_s, u"nrkasy"_s, desk, &r);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return ecsRefused;
    }
    return SaveGoesOn;
}

// The server's apply: it checks, numbers and writes the stored document in
// its own transaction, or refuses with its reason.
TStepResult apply(TContext &c)
{
    c.Header->VatTable = nullptr;
    QString refusal;
    if (!TShellOpngE::Let(u"Apply"_s, c.Guid, QString(), u"1"_s, &refusal)) {
        ScreenError(refusal.isEmpty() ? TContext::NotSavedText : refusal);
        return ecsApplyRefused;
    }
    return SaveGoesOn;
}

// The purchase prices of the saved document offered to the goods and price
// lists; a failure there leaves the document saved.
TStepResult purchasePrices(TContext &c)
{
    try {
        c.Header->WritePurchasePrices(c.Guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    return SaveGoesOn;
}

TStepResult storedNumber(TContext &c)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(c.Guid);
    // A warehouse document has its warehouse number only.
    if (!EditCopyWork().GetString(u"SELECT IF(nrdokfin <> '', nrdokfin, nrdokmag) AS nr FROM opng "
                                  u"WHERE GUID = :g AND deleted = 0"_s,
                                  u"nr"_s, c.Number, &p)) {
        ScreenError(TContext::NotSavedText);
        return ecsNotStored;
    }
    return SaveGoesOn;
}

// A new document closing its editor is printed by its kind's settings.
TStepResult printAfterSave(TContext &c)
{
    if (!c.Close)
        return SaveGoesOn;
    if (TDOpngE *module = DOpngE()) {
        try {
            module->Attach();
            module->Header->EditRecord(Variant(c.Guid), TPersistentDataSetBrowseShell::saEdit);
            module->PrintAfterSave();
        } catch (const Exception &e) {
            // A failed print leaves the saved document saved.
            ShowErrorText(e.Message());
        }
    }
    return SaveGoesOn;
}

TStepResult dropCopy(TContext &c)
{
    if (!c.Close)
        return SaveGoesOn;
    TShellOpngE::Let(u"Clear"_s, c.Guid, QString(), QString());
    c.CopyDropped = true;
    return SaveGoesOn;
}

TStepResult report(TContext &c)
{
    ScreenMessage(TContext::SavedText.arg(c.Number));
    return SaveGoesOn;
}

// The editor stays: the copy goes on as the stored document's, started
// again from what the save wrote (the number, the totals, the positions'
// stock values).
TStepResult restart(TContext &c)
{
    if (c.Close)
        return SaveGoesOn;
    TShellOpngE::Let(u"Clear"_s, c.Guid, QString(), QString());
    c.CopyEnded = TShellOpngE::InitEdit(c.Guid, u"EDIT"_s) != 0;
    return SaveGoesOn;
}

}   // namespace

QString TEditCopySaveContext::HeaderText(const QString &Field) const
{
    return Header ? rowText(Header->GetDataSet(), Field) : QString();
}

int TEditCopySaveContext::StateInt(const QString &Field, int Absent) const
{
    return Header ? Header->StateInt(Field, Absent) : Absent;
}

TDocumentKind<TEditCopySaveContext> EditCopyDocumentKind()
{
    TDocumentKind<TContext> kind;
    kind.Description.Name = u"Dokument handlowy (kopia edycyjna)"_s;
    kind.Description.Groups = {0, 1, 2, 3, 4, 5, 6, 9, 11};
    kind.Description.HeaderTable = u"opng"_s;
    kind.Description.PositionsTable = u"oppo"_s;
    kind.Description.KeyField = u"GUID"_s;
    kind.Description.NumberField = u"nrdokfin"_s;
    kind.Steps.Add(u"HeaderPosted"_s, TSavePhase::Checks, headerPosted)
        .Add(u"ZeroPositions"_s, TSavePhase::Checks, zeroPositions)
        .Add(u"Shortages"_s, TSavePhase::Checks, shortages)
        .Add(u"Counterparty"_s, TSavePhase::Checks, counterparty)
        .Add(u"CreditLimits"_s, TSavePhase::Checks, creditLimits)
        .Add(u"CashReceipt"_s, TSavePhase::Checks, cashReceipt)
        .Add(u"Apply"_s, TSavePhase::Writes, apply)
        .Add(u"PurchasePrices"_s, TSavePhase::AfterCommit, purchasePrices)
        .Add(u"StoredNumber"_s, TSavePhase::AfterCommit, storedNumber)
        .Add(u"PrintAfterSave"_s, TSavePhase::AfterCommit, printAfterSave)
        .Add(u"DropCopy"_s, TSavePhase::AfterCommit, dropCopy)
        .Add(u"Report"_s, TSavePhase::AfterCommit, report)
        .Add(u"Restart"_s, TSavePhase::AfterCommit, restart);
    return kind;
}

int RunEditCopySave(const TSaveSteps<TEditCopySaveContext> &Steps, TEditCopySaveContext &Context)
{
    if (Context.Guid.isEmpty() || !Context.Header)
        return ecsRefused;
    try {
        for (TSavePhase phase : {TSavePhase::Checks, TSavePhase::Preparation, TSavePhase::Writes, TSavePhase::LastWrites})
            if (TStepResult r = Steps.Run(phase, Context))
                return *r;
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return ecsRefused;
    }
    return Steps.Run(TSavePhase::AfterCommit, Context).value_or(ecsSaved);
}

int EditCopySave(TEditCopySaveContext &Context)
{
    static const TSaveSteps<TEditCopySaveContext> steps = EditCopyDocumentKind().Steps;
    return RunEditCopySave(steps, Context);
}
