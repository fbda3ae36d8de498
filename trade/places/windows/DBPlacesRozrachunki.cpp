/*
 * Routes work on receivables and payables: an edit finds the kind of the stored document and goes
 * to the place or hook that owns its group, while voiding, generation and advances go to
 * TradePlaceServices. Windows of other areas are reached through static hooks, and where one is
 * not set the user is told what is missing. Exceptions from the calls that write are caught here
 * and shown as messages; lookups outside those blocks let them through.
 */
#include "trade/places/windows/DBPlacesRozrachunki.h"

#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesKasaBank.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "trade/documents/OperKinds.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

using namespace Qt::StringLiterals;

namespace {
void settlementsMissing(const QString &What) { ScreenInfo(TradePlaceServices::MissingMessage(What)); }
}   // namespace

bool TDBPlacesRozrachunki::GUI_Browse()
{
    if (SettlementsWindowRegistered)
        return true;
    settlementsMissing(SettlementsWindow);
    return false;
}

// Mode 2 goes to the place that owns the row's document; the other modes
// (a new settlement document, a delete) are the settlement documents'
// editor's.
bool TDBPlacesRozrachunki::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    Q_UNUSED(Context)
    Q_UNUSED(Option)
    EditMode = Mode;
    // A new document goes to the hook with an empty key and kind 43, as in GUI_ExecuteEditor.
    // Modes other than new and edit end in the message even when the hook is set.
    if (Mode != pemEdit) {
        if (Mode == pemNew && EditSettlementDocument)
            return EditSettlementDocument(QString(), 43);
        settlementsMissing(SettlementEditor);
        return false;
    }
    // A null or empty key means the row the place stands on. The resolved key is used from here
    // on, so the owning place gets a definite document.
    const QString key = Key.IsNull() || Key.IsEmpty() ? VarToStr(GetCurrentKey()) : VarToStr(Key);
    const int rodzaj = TradePlaceServices::KindOfDocument(key);
    // A negative kind means that no document was found for the key, for example when it was
    // deleted after the list was read.
    if (rodzaj < 0) {
        ScreenWarning(RecordGoneMessage);
        return false;
    }
    // The group, not the kind itself, decides the owner. A group outside these cases gives false
    // without a message.
    switch (GrupaOfRodzaj(rodzaj)) {
    case kgST: case kgZT: case kgSI: case kgZP: case kgWE:
        if (!EditTradeDocument) {
            settlementsMissing(u"Edycja dokumentów handlowych"_s);
            return false;
        }
        return EditTradeDocument(Variant(key));
    case kgKS:
        // A cash place that is not there gives false quietly; the bank case below works the same
        // way.
        return DBPlacesKasa() && DBPlacesKasa()->GUI_Edit(Variant(key), pemEdit, Variant(), 0);
    case kgBN:
        return DBPlacesBank() && DBPlacesBank()->GUI_Edit(Variant(key), pemEdit, Variant(), 0);
    case kgRO:
        // Here the stored key and its own kind are passed on, so the editor opens the existing
        // document instead of a new one.
        if (EditSettlementDocument)
            return EditSettlementDocument(key, rodzaj);
        settlementsMissing(SettlementEditor);
        return false;
    default:
        return false;
    }
}

bool TDBPlacesRozrachunki::GUI_ExecuteEditor()
{
    if (EditSettlementDocument)
        return EditSettlementDocument(QString(), 43);
    settlementsMissing(SettlementEditor);
    return false;
}

void TDBPlacesRozrachunki::GUI_CashReceiptsForInvoices() { settlementsMissing(CashModule); }

void TDBPlacesRozrachunki::GUI_ShowOverdue(const QString &PayerKey)
{
    Q_UNUSED(PayerKey)
    const IUser *user = CurrentUser();
    // The right is checked before anything else, and having no current user counts as having no
    // right.
    if (!user || user->GetLevel(TradePlaceServices::OverdueRightsKey) <= 0) {
        ScreenWarning(TradePlaceServices::NoOverdueRight);
        return;
    }
    settlementsMissing(SettlementsWindow);
}

bool TDBPlacesRozrachunki::CreatePayment(TDataSet *Document, bool PayRemaining, bool Second, double Amount)
{
    Q_UNUSED(Document)
    Q_UNUSED(PayRemaining)
    Q_UNUSED(Second)
    Q_UNUSED(Amount)
    settlementsMissing(CashModule);
    return false;
}

bool TDBPlacesRozrachunki::SettleDocument(const QString &Key)
{
    if (SettleDocumentWindow)
        return SettleDocumentWindow(Key);
    settlementsMissing(PairingModule);
    return false;
}

// The run's report stays on the screen until the user closes it, so the
// repeated and refused lines are seen (in one message where no progress
// window can be made). Always false, as the callers expect.
bool TDBPlacesRozrachunki::GenerateFromEntries(const QString &Key, bool ByEntryKey, bool SecondSet)
{
    std::unique_ptr<IProgressWizard> own;
    // A progress window that already exists is borrowed and not released here. One made here
    // belongs to own, which must live until the end of the method because progress and the step
    // lambda keep only the raw pointer.
    IProgressWizard *progress = ProgressWizard();
    if (!progress) {
        own = NewProgressWizard();
        progress = own.get();
    }
    QStringList log;
    // Each line is also kept in the log, which becomes the whole report when there is no progress
    // window.
    const auto step = [progress, &log](const QString &Text, bool Error = false) {
        log << Text;
        if (progress && Error)
            progress->AddError(Text);
        else if (progress)
            progress->AddStep(Text);
    };
    const QString first = u"Sprawdzenie powiązania zapisu z operacją."_s;
    // The first line is handed to Start, so it is logged directly below; passing it through step
    // would add it to the window again.
    if (progress)
        progress->Start(true, false, GenerationTitle, first);
    log << first;
    try {
        // One prefix list serves both the generation and the report line, so the report shows the
        // accounts the run really worked with.
        const QStringList prefixes = TradePlaceServices::SettlementAccountPrefixes(true);
        const TradePlaceServices::TEntriesGeneration result =
            TradePlaceServices::GenerateFromEntries(Key, ByEntryKey, SecondSet, prefixes);
        if (result.Linked) {
            step(u"Te zapisy są już powiązane z operacją"_s);
        } else {
            step(u"Tworzenie zestawu danych."_s);
            // The separator goes before each prefix, so 201 and 202 are reported as ", 201, 202".
            QString list;
            for (const QString &prefix : prefixes)
                list += u", "_s + prefix;
            step(u"Wartość klucza `GenerujZapisyRODlaKont`: \"%1\""_s.arg(list));
            if (result.Entries == 0)
                step(u"Brak zapisów dla kont rozrachunkowych."_s);
            else if (result.Entries == 1)
                step(u"Zostanie utworzony tylko jeden zapis."_s);
            // The work is already done at this point, so the bar jumps straight to its end: 12
            // entries set both the maximum and the position to 12.
            if (progress) {
                progress->SetProgressMax(result.Entries);
                progress->SetProgressPosition(result.Entries);
            }
            // Failed lines are reported after the run, each as an error, and do not stop the
            // closing summary.
            for (const QString &number : result.Failed)
                step(u"Wystąpił błąd przy zapisie o nr dok fin'%1'"_s.arg(number), true);
            if (result.Entries > 0)
                step(u"Zakończenie przenoszenia %1 rekordów. Zostało powtórzonych %2 rekordów "_s.arg(result.Entries)
                         .arg(result.Repeated));
        }
        if (progress)
            progress->Finish();
        else
            ScreenInfo(log.join(u"\r\n"_s));
    } catch (const std::exception &e) {
        if (progress)
            progress->FinishError(QString::fromUtf8(e.what()));
        else
            ScreenError(QString::fromUtf8(e.what()));
    }
    return false;
}

bool TDBPlacesRozrachunki::HasSettlementEntries(const QString &Key)
{
    return TradePlaceServices::HasSettlementEntries(Key, TradePlaceServices::SettlementAccountPrefixes(false));
}

bool TDBPlacesRozrachunki::VoidSettlementDocument(const QString &Key)
{
    try {
        return TradePlaceServices::VoidSettlementDocument(Key);
    } catch (const std::exception &e) {
        ScreenWarning(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TDBPlacesRozrachunki::IsSettled(const QString &Key) { return TradePlaceServices::IsSettled(Key); }

bool TDBPlacesRozrachunki::GUI_SettleAdvance(TDataSet *Advance)
{
    // A missing, closed or empty dataset has no current row to settle, so it is refused quietly
    // before a field is read.
    if (!Advance || !Advance->Active() || Advance->IsEmpty())
        return false;
    // The advance as the server holds it now, not as the list last read it.
    TField *key = Advance->FindField(u"GUID"_s);
    const QString guid = key ? key->AsString() : QString();
    // A non-empty text is the reason for refusal. Asking for it before the recipient spares the
    // user a choice that could not be used.
    const QString refusal = TradePlaceServices::AdvanceRefusalOf(guid);
    if (!refusal.isEmpty()) {
        ScreenWarning(refusal);
        return false;
    }
    Variant recipient;
    bool chosen = false;
    // The hook comes first, then the counterparties' place; with neither, chosen stays false and
    // nothing is settled.
    if (ChooseRecipient)
        chosen = ChooseRecipient(recipient, RecipientCaption);
    else if (TDBPlacesKontrahent *parties = PlaceKontrahent())
        chosen = parties->GUI_Choice(recipient, RecipientCaption);
    // A confirmed choice with an empty key counts as no choice, so the server is not called
    // without a recipient.
    if (!chosen || VarToStr(recipient).isEmpty())
        return false;
    try {
        TradePlaceServices::SettleAdvance(guid, VarToStr(recipient));
    } catch (const std::exception &e) {
        ScreenWarning(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TDBPlacesRozrachunki::SetAdvanceSettled(const QString &Key, bool Flag)
{
    // There is no result to return, so a failure reaches the user as a warning and the caller
    // learns nothing of it.
    try {
        TradePlaceServices::SetAdvanceSettled(Key, Flag);
    } catch (const std::exception &e) {
        ScreenWarning(QString::fromUtf8(e.what()));
    }
}
