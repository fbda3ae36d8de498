/*
 * Walks the user through giving a document another kind, with the server deciding at both ends:
 * its init row says whether to go on, its list limits the choice, and its update makes the change.
 * Each step of the routine goes through one helper that differs only in the action word and the
 * arguments. Every question and dialog comes before the transaction opens, so no transaction waits
 * for the user and a cancel leaves nothing to undo. The result record is reset at the start and
 * filled only after the commit.
 */
#include "trade/registers/RegistryKindChange.h"

#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/TransactionGuard.h"
#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The kind without a corrected document to choose.
constexpr int KindChangeFreeCorrection = 26;

// Raises when there is no work object or no connection, so callers may dereference both without a
// test of their own.
IConnectSupport &kindChangeWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// One call of the server's routine, every argument bound as text.
std::unique_ptr<TClientDataSet> kindChangeCall(const QString &Action, const QString &Guid,
                                               const QString &A2 = QString(), const QString &A3 = QString(),
                                               const QString &A4 = QString())
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftString, u"x"_s).SetValue(A2);
    p.CreateParam(ftString, u"y"_s).SetValue(A3);
    p.CreateParam(ftString, u"z"_s).SetValue(A4);
    // The two changing actions are executed with positional marks, so the parameters above must be
    // created in the order of the marks: a, g, x, y, z. Callers get null for these actions and
    // must not read a result.
    if (Action == u"UPDATE.rodzaj"_s || Action == u"KOR.init"_s) {
        kindChangeWork().ExecuteWithParams(u"CALL opng_Kancelaria_Zmien_Rodzaj(?, ?, '', ?, ?, ?)"_s, &p);
        return nullptr;
    }
    return kindChangeWork().OpenQueryOwned(u"CALL opng_Kancelaria_Zmien_Rodzaj(:a, :g, '', :x, :y, :z)"_s, &p);
}

// The warehouse from the dictionaries' list, those the user may issue from
// (an issuing kind) or receive into; positioned on Warehouse first.
bool kindChangeWarehouse(bool Issue, int &Warehouse)
{
    TDSlowniki *dictionaries = DSlowniki();
    TShlMagazyny *shell = dictionaries ? dictionaries->ShlMagazyny() : nullptr;
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!ds) {
        ScreenWarning(u"Lista magazynów nie jest dostępna."_s);
        return false;
    }
    if (!ds->Active())
        shell->Refresh(false);
    // The list belongs to the dictionaries, so its filter is saved here and put back by the guard
    // on every way out, cancel and exception included. Without that, other users of the list would
    // see only the warehouses of this choice.
    const QString filter = ds->Filter();
    const bool filtered = ds->Filtered();
    const auto restore = qScopeGuard([&] {
        ds->SetFiltered(false);
        ds->SetFilter(filter);
        ds->SetFiltered(filtered);
    });
    ds->SetFiltered(false);
    ds->SetFilter(Issue ? u"(upr_roz >= 1) "_s : u"(upr_prz >= 1) "_s);
    ds->SetFiltered(true);
    if (ds->IsEmpty()) {
        ScreenInfo(u"Nie masz uprawnień do żadnego magazynu."_s);
        return false;
    }
    // The answer of Locate is not needed: when the number is not among the filtered rows, the
    // dialog simply opens on the row that is current.
    ds->Locate(u"IdnMagazynu"_s, Variant(Warehouse));
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(WarehouseChoiceCaption, ds))
        return false;
    // Read while the filter still stands, because the guard runs only after the return value is
    // worked out. A number of 0 or less counts as no choice.
    Warehouse = ds->FieldByName(u"IdnMagazynu"_s)->AsInteger();
    return Warehouse > 0;
}

}   // namespace

// Only the display of the three flags is turned off; the fields stay in the dataset, and the steps
// below read them from the chosen row.
void ShowKindChoiceColumns(TDataSet *Kinds)
{
    for (const char *flag : {"MA_Magzyny", "IS_Rozchod", "FVdoWZPZ"})
        Kinds->FieldByName(QString::fromLatin1(flag))->SetVisible(false);
    Kinds->FieldByName(u"Nazwa"_s)->SetDisplayLabel(u"Symbol"_s);
}

bool ChangeRegistryDocumentKindSteps(const QString &Guid, TRegistryKindChange &Change,
                                     const TCorrectedDocumentChooser &ChooseCorrected)
{
    // Clears what an earlier call left, so a false answer goes with NewKind -1 and not with an old
    // choice.
    Change = TRegistryKindChange();
    std::unique_ptr<TClientDataSet> init = kindChangeCall(u"init"_s, Guid);
    if (!init || init->IsEmpty())
        return false;
    const QString state = init->FieldByName(u"MozliwaZmiana"_s)->AsString();
    const QString stateText = init->FieldByName(u"MozliwaZmiana_Ask_Msg"_s)->AsString();
    // Only the first four characters are compared, so STOP followed by more text ends here too.
    // After that, exactly OK passes silently, and any other text, even an empty one, leads to the
    // question.
    if (state.left(4) == u"STOP"_s) {
        ScreenError(stateText);
        return false;
    }
    if (state != u"OK"_s && !ScreenQuestion(stateText, true))
        return false;
    const int askInvoice = init->FieldByName(u"ASK_o_FVdoPZ_fvrudowz"_s)->AsInteger();
    const QString invoiceQuestion = init->FieldByName(u"ASK_o_FVdoPZ_Ask_Msg"_s)->AsString();
    const QString kontrGuid = init->FieldByName(u"KontrGUID"_s)->AsString();

    std::unique_ptr<TClientDataSet> kinds = kindChangeCall(u"SELECT.rodzaje"_s, Guid);
    if (!kinds || kinds->IsEmpty()) {
        ScreenInfo(u"Ten dokument nie może przyjąć innego rodzaju."_s);
        return false;
    }
    ShowKindChoiceColumns(kinds.get());
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(KindChoiceCaption, kinds.get()))
        return false;
    const int kind = kinds->FieldByName(u"Rodzaj"_s)->AsInteger();
    const bool needsWarehouse = kinds->FieldByName(u"MA_Magzyny"_s)->AsInteger() > 0;
    const bool issue = kinds->FieldByName(u"IS_Rozchod"_s)->AsInteger() > 0;
    const bool takesWarehouseDocuments = kinds->FieldByName(u"FVdoWZPZ"_s)->AsInteger() > 0;

    // The server's number is passed on unchanged unless it is -1, the kind is no correction and it
    // takes warehouse documents; then Yes gives 0 and No gives 1. With -1 and a correction kind
    // nothing is asked and the update receives the text -1.
    int fvRuDoWz = askInvoice;
    if (askInvoice == -1 && !IsKorektaRodzaj(kind) && takesWarehouseDocuments)
        fvRuDoWz = ScreenQuestion(invoiceQuestion, true) ? 0 : 1;

    QString corrected;
    int warehouse = 1;
    // A missing chooser counts as a cancel for such a kind. The chooser works on a copy of the
    // counterparty's GUID, so a change made there goes no further than this block.
    if (IsKorektaRodzaj(kind) && kind != KindChangeFreeCorrection) {
        QString kontr = kontrGuid;
        if (!ChooseCorrected || !ChooseCorrected(kontr, kind, corrected))
            return false;
    }
    if (!corrected.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(corrected);
        int fromDocument = 0;
        // A document with 3 in one column and 0 in the other gives 3. When the read fails or the
        // sum is not above 0, the default stays 1.
        if (kindChangeWork().GetInteger(u"select (zmagazynu+domagazynu) as magazyn from opng where guid = :g"_s,
                                        u"magazyn"_s, fromDocument, &p) &&
            fromDocument > 0)
            warehouse = fromDocument;
    }
    if (needsWarehouse && !kindChangeWarehouse(issue, warehouse))
        return false;
    // A kind without warehouses sends 0, even when the corrected document has just supplied a
    // number.
    if (!needsWarehouse)
        warehouse = 0;

    // The kind and the corrected document change together or not at all.
    TTransactionGuard transaction(*kindChangeWork().GetConnection());
    // An error raised by either call skips the commit, so the guard also takes back a kind that
    // was already written.
    kindChangeCall(u"UPDATE.rodzaj"_s, Guid, QString::number(kind), QString::number(fvRuDoWz),
                   QString::number(warehouse));
    if (!corrected.isEmpty())
        kindChangeCall(u"KOR.init"_s, Guid, corrected);
    transaction.Commit();
    Change.NewKind = kind;
    Change.FvRuDoWz = fvRuDoWz;
    Change.Warehouse = warehouse;
    Change.CorrectedGuid = corrected;
    return true;
}
