/*
 * Takes orders through the dialogs and server calls that turn them into trade documents: directly,
 * partially, through a warehouse transfer, collectively, or as a batch of standing orders. The
 * roads that start from one order share a pattern: read the order's kind, make a GUID, start an
 * edit copy under it, run the wizard on that copy and open an editor. The GUID is the thread
 * between these steps, so the same one has to reach each call. A false result covers a cancelled
 * step as well as a refusal, and a refusal is shown only when it carries a text.
 */
#include "orders/realisation/windows/RealizujZamowienie.h"

#include "orders/realisation/OrderDocumentRealisation.h"
#include "orders/realisation/OrderCollectiveRealisation.h"
#include "orders/realisation/OrderPartialRealisation.h"
#include "orders/realisation/OrderStandingRealisation.h"
#include "orders/realisation/windows/E_RealizacjaZbiorczaZMDlg.h"
#include "orders/realisation/windows/E_RealizujaPozycjiZMDlg.h"

#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_OpngE.h"

#include "trade/editors/C_OpngE.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/TextViews.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcRealisationRoad, "tarnik.orders.realisation.road")

// The price-copy mode: the user's pick where the station shows the choice
// (its cancel is mode 0, not a cancelled realisation), else 0.
int choosePriceMode(int OrderKind)
{
    // Without a settings object the choice is shown, as it is when the setting was never stored.
    IRegKelt *settings = RegKelt();
    if (settings && !settings->ReadBool(u"Pokaz_wybor_przepisywania_cen"_s, true, u"OPNGINFOPATH"_s))
        return 0;
    // The prompt starts on choice 1, so accepting it unchanged gives mode 1, while a hidden prompt
    // gives 0.
    int index = 1;
    const int chosen = Screen().ValueDialogs().ExecuteRadioChoiceList(PriceCopyPrompt, PriceCopyChoices(OrderKind), index);
    return chosen < 0 ? 0 : chosen;
}

// The document's issue date: today unless the user gives another (a
// cancelled prompt keeps today).
QDate askIssueDate()
{
    TDateTime day = QDateToDateTime(QDate::currentDate());
    Screen().ValueDialogs().ExecuteEditDate(IssueDatePrompt, day);
    const QDate chosen = DateTimeToQDate(day);
    // Callers rely on getting a valid date, so an invalid one is replaced by today.
    return chosen.isValid() ? chosen : QDate::currentDate();
}

QString newDocumentGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// The problems as the text window shows them whole at both fonts: each
// order's line its number first, the reason under it in indented lines of
// at most Width characters, broken between words.
QString wrappedProblems(const QString &Text)
{
    constexpr int Width = 44;
    QStringList out;
    for (const QString &line : Text.split(u"\r\n"_s)) {
        // In "ZM 5 (ABC): no stock" the match is at 9: the first 11 characters, "ZM 5 (ABC):",
        // become the heading and the reason starts at 12. A line without the mark is wrapped with
        // no heading and no indent.
        const qsizetype colon = line.indexOf(u"): "_s);
        const QString indent = colon >= 0 ? u"  "_s : QString();
        if (colon >= 0)
            out << line.left(colon + 2);
        QString current;
        for (const QString &word : (colon >= 0 ? line.mid(colon + 3) : line).split(u' ', Qt::SkipEmptyParts)) {
            // The 1 stands for the joining blank. Width does not count the indent, so an indented
            // line can take 46 characters, and a word longer than 44 stands uncut on a line of its
            // own.
            if (!current.isEmpty() && current.size() + 1 + word.size() > Width) {
                out << indent + current;
                current.clear();
            }
            current += (current.isEmpty() ? QString() : u" "_s) + word;
        }
        // Writes the last, unfilled line; an empty input line leaves nothing here and disappears
        // from the result.
        if (!current.isEmpty())
            out << indent + current;
    }
    return out.join(u"\n"_s);
}

}   // namespace

// Makes two documents in turn from the same packed rows and the same date. Once the transfer is
// saved, a later refusal, a cancelled wizard or an unsaved issue note gives false but does not
// undo the transfer.
bool RealizujPrzezMM(const QString &OrderGuid, TDataSet *PackList, bool CarryNotes)
{
    // An empty GUID skips the lookup, and a negative kind ends the road before any dialog opens.
    const int orderKind = OrderGuid.isEmpty() ? -1 : OrderKindOf(OrderGuid);
    if (orderKind < 0)
        return false;
    const std::vector<TPackedRow> rows = PackedRows(PackList);
    const QDate day = askIssueDate();
    // The transfer first: the goods reach the dispatch warehouse before the
    // issue note takes them from there.
    const QString transfer = newDocumentGuid();
    // The transfer gets 0 in the place where the issue note gets its price mode, which is asked
    // only after the transfer is saved.
    if (const std::optional<QString> refusal =
            StartPackedRealisationCopy(transfer, OrderGuid, TPackedTarget::Transfer, 0, day, CarryNotes, rows)) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    IRegKelt *settings = RegKelt();
    if (settings && settings->ReadBool(u"Pokaz edycje przy ZM na MM"_s, false, u"Zamowienia"_s)) {
        if (!ExecuteEditCopyDocument(transfer, true))
            return false;
    } else {
        QString refusal;
        const bool applied = TShellOpngE::Let(u"Apply"_s, transfer, QString(), u"1"_s, &refusal);
        // Sent whether or not Apply succeeded; below the check it would be skipped on the failing
        // path and the copy would stay.
        TShellOpngE::Let(u"Clear"_s, transfer, QString(), QString());
        if (!applied) {
            ScreenError(refusal.isEmpty() ? u"Nie udało się zapisać dokumentu przesunięcia MM."_s : refusal);
            return false;
        }
    }
    const int mode = choosePriceMode(orderKind);
    const QString note = newDocumentGuid();
    if (const std::optional<QString> refusal =
            StartPackedRealisationCopy(note, OrderGuid, TPackedTarget::IssueNote, mode, day, CarryNotes, rows)) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    if (!ExecuteNgEWizard(RealisationWizardMode(orderKind), note, -1, -1))
        return false;
    return ExecuteEditCopyDocument(note, true);
}

// The direct road. Cancelling the price or the date prompt does not stop it, since both fall back
// to a default; after the kind check only a refusal, the wizard or the editor ends it with false.
bool RealizujZamowienie(const QString &OrderGuid)
{
    const int orderKind = OrderGuid.isEmpty() ? -1 : OrderKindOf(OrderGuid);
    if (orderKind < 0)
        return false;
    const int mode = choosePriceMode(orderKind);
    const QString guid = newDocumentGuid();
    // The date is asked while the arguments of this call are made, so it is the last prompt before
    // the server starts the copy.
    if (const std::optional<QString> refusal = StartOrderRealisationCopy(guid, OrderGuid, mode, askIssueDate())) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    if (!ExecuteNgEWizard(RealisationWizardMode(orderKind), guid, -1, -1))
        return false;
    return ExecuteEditCopyDocument(guid, true);
}

bool RealizujCzesciowo(const QString &OrderGuid)
{
    const int orderKind = OrderGuid.isEmpty() ? -1 : OrderKindOf(OrderGuid);
    if (orderKind < 0)
        return false;
    // The GUID is needed before the dialog: the chosen rows are kept under it and later moved into
    // the edit copy of the same GUID.
    const QString guid = newDocumentGuid();
    if (!ExecuteRealizujaPozycjiZM(OrderGuid, guid))
        return false;
    // The working rows stay on the server until the move takes them; a road
    // that ends earlier drops them.
    const auto dropRows = qScopeGuard([&guid] {
        // Runs on every return below, after a successful edit too. It is called from a destructor,
        // where an escaping exception would end the program, so the failure is only logged.
        try {
            TOrderPartialRealisation::Clear(guid);
        } catch (const Exception &e) {
            qCWarning(lcRealisationRoad) << "the working rows were not dropped:" << e.Message();
        }
    });
    // Tested below the guard, so the rows chosen for a job order are dropped as well.
    if (orderKind == 73) {
        ScreenInfo(u"Zlecenie nie jest realizowane dokumentem handlowym."_s);
        return false;
    }
    const int mode = choosePriceMode(orderKind);
    if (const std::optional<QString> refusal = StartOrderRealisationCopy(guid, OrderGuid, mode, askIssueDate())) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    if (!ExecuteNgEWizard(RealisationWizardMode(orderKind), guid, -1, -1))
        return false;
    // The copy has to exist before the rows can move into it. When the move fails the copy is
    // cleared and the road ends, so the editor does not open on a document without the chosen
    // quantities.
    try {
        TOrderPartialRealisation::MoveIntoCopy(OrderGuid, guid);
    } catch (const Exception &e) {
        TShellOpngE::Let(u"Clear"_s, guid, QString(), QString());
        ScreenError(e.Message());
        return false;
    }
    return ExecuteEditCopyDocument(guid, true);
}

namespace {

// An administrator passes whatever the level; anyone else needs a level above 0. With no current
// user the answer is the same warning and false.
bool allowed(const QString &Right)
{
    const IUser *user = CurrentUser();
    if (user && (user->IsAdministrator() || user->GetLevel(Right) > 0))
        return true;
    ScreenWarning(u"Nie masz uprawnień do wykonania tej czynności\rUprawnienie: %1"_s.arg(Right));
    return false;
}

// The price-copy mode of the collective road: as the single road's, but 1
// when the station does not show the choice.
int collectivePriceMode(int OrderKind)
{
    // The setting is tested here first because choosePriceMode would answer 0 for a hidden choice.
    // When the choice is shown, its cancel still gives 0.
    IRegKelt *settings = RegKelt();
    if (settings && !settings->ReadBool(u"Pokaz_wybor_przepisywania_cen"_s, true, u"OPNGINFOPATH"_s))
        return 1;
    return choosePriceMode(OrderKind);
}

}   // namespace

bool RealizujZbiorczo(const QString &OrderGuid)
{
    if (!allowed(TOrderCollectiveRealisation::RealiseRight))
        return false;
    const int orderKind = OrderGuid.isEmpty() ? -1 : OrderKindOf(OrderGuid);
    if (orderKind < 0)
        return false;
    const QString carrier = newDocumentGuid();
    if (!ExecuteRealizacjaZbiorczaZM(TOrderCollectiveRealisation::ModeRealizacja, OrderGuid))
        return false;
    // Set before the copy is started, so a refusal, a cancelled wizard and a failed realisation
    // all pass through it.
    const auto dropCarrier = qScopeGuard([&carrier] { TOrderCollectiveRealisation::ClearCarrier(carrier); });
    if (orderKind == 73)
        return false;
    const int mode = collectivePriceMode(orderKind);
    if (const std::optional<QString> refusal = StartOrderRealisationCopy(carrier, OrderGuid, mode)) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    if (!ExecuteNgEWizard(RealisationWizardMode(orderKind), carrier, -1, -1))
        return false;
    QString document;
    try {
        // The kind is read from the carrier after the wizard has run on it and before the guard
        // drops it. The GUID returned belongs to another document than the carrier, and the steps
        // below work on that one.
        document = TOrderCollectiveRealisation::RealiseTicked(TOrderCollectiveRealisation::CarrierKind(carrier), mode);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // The server has already saved this document, so false after the editor means only that the
    // user did not save it there.
    if (document.isEmpty() || !ExecuteEditCopyDocument(document, false))
        return false;
    QString refusal;
    // A failed settlement is shown but leaves the result true, because the document was saved in
    // the editor by then.
    if (!TOrderCollectiveRealisation::SettleDocument(document, &refusal) && !refusal.isEmpty())
        ScreenError(refusal);
    return true;
}

bool EdytujZbiorczo(const QString &OrderGuid)
{
    if (!allowed(TOrderCollectiveRealisation::EditRight) || OrderGuid.isEmpty())
        return false;
    return ExecuteRealizacjaZbiorczaZM(TOrderCollectiveRealisation::ModeEdycja, OrderGuid);
}

void PokazProblemyRealizacji()
{
    QString problems;
    try {
        // A failed read is logged and not shown, so a batch that calls this can still report its
        // own result.
        problems = TOrderStandingRealisation::TakeProblems();
    } catch (const Exception &e) {
        qCWarning(lcRealisationRoad) << "the realisation problems were not read:" << e.Message();
        return;
    }
    if (!problems.isEmpty())
        Screen().Texts().ShowText(TOrderStandingRealisation::ProblemsCaption, wrappedProblems(problems));
}

int RealizujPermanentne(const QList<TStandingOrder> &Orders)
{
    // The window is optional: without one the batch runs the same and the callback returns at
    // once.
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, false, u"Realizacja zamówień permanentnych"_s, u"Faza realizacji zamówień"_s);
        progress->SetProgressMax(int(Orders.size()));
    }
    QStringList documents;
    QString failure;
    try {
        documents = TOrderStandingRealisation::RealiseAll(Orders, [&](int Index, const TStandingOrder &Order) {
            if (!progress)
                return;
            progress->SetProgressPosition(Index);
            // The order's number is filled in last, so a "%1" inside it cannot be taken for a
            // placeholder.
            progress->AddStep(u"Zamówienie %1 z %2 (%3)"_s.arg(Index).arg(Orders.size()).arg(Order.Number));
        });
    } catch (const Exception &e) {
        // The text is held back so that the progress window closes and the noted problems are
        // shown before the failure is.
        failure = e.Message();
    }
    if (progress)
        progress->Close();
    PokazProblemyRealizacji();
    if (!failure.isEmpty())
        ScreenError(failure);
    else
        ScreenInfo(u"Zakończono pomyślnie.\rZrealizowano zamówień: %1 z %2."_s.arg(documents.size()).arg(Orders.size()));
    return int(documents.size());
}
