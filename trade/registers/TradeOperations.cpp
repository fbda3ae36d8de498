/*
 * Closes documents one by one, in bulk or by a typed number, finds a position by its batch code
 * and renumbers the registry book. Every close ends in CloseDocumentOnServer, which gets either a
 * GUID with the number 0 or an empty GUID with a number. Status and GUID come from the current row
 * of the caller's dataset, which is not refreshed here, so a closed row keeps its old status until
 * the caller reloads it. Work under the busy window is paired with a scope guard that closes the
 * window on every exit.
 */
#include "trade/registers/TradeOperations.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/ServerClose.h"
#include "trade/documents/ShellOperacjePersistant.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/TransactionGuard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &tradeOpsWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// A dataset without the column gives 0 instead of an error.
int tradeOpsStatus(TDataSet *Rows)
{
    TField *f = Rows->FindField(u"status"_s);
    return f ? f->AsInteger() : 0;
}

// A missing column gives an empty GUID, which the closing routines take as nothing to close.
QString tradeOpsGuid(TDataSet *Rows)
{
    TField *f = Rows->FindField(u"GUID"_s);
    return f ? f->AsString() : QString();
}

}   // namespace

bool CloseTradeDocument(const QString &Guid, const QString &Note)
{
    // An empty GUID must stop here, because the server call would then have only the number 0 to
    // find the document by.
    if (Guid.isEmpty())
        return false;
    return CloseDocumentOnServer(Guid, 0, Note).Closed();
}

int CloseVisibleOperations(TDataSet *Rows)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return 0;
    int closed = 0;
    {
        // The inner block ends before the summary is shown, so by then the busy window is closed,
        // the cursor is back and the controls are live again.
        const TBookmark mark = Rows->GetBookmark();
        Rows->DisableControls();
        IBusyWindow &busy = Screen().Busy();
        // The position, the controls and the busy window come back also when
        // an error passes.
        const auto restore = qScopeGuard([&] {
            busy.CloseBusy();
            // When the marked row can no longer be found, the cursor stays where the loop left it.
            if (Rows->BookmarkValid(mark))
                Rows->GotoBookmark(mark);
            Rows->EnableControls();
        });
        const int count = Rows->RecordCount();
        busy.ShowBusyProgress(BusyAnimationNone, CloseProgressTitle);
        busy.SetBusyRange(0, count, 1);
        busy.SetBusyText(u"Operacji do zamknięcia: %1"_s.arg(count));
        Rows->First();
        busy.SetBusyText(u"Przygotowanie zestawu danych..."_s);
        // No skips the loop, and the summary then reports 0 closed operations.
        if (ScreenQuestion(u"Jeśli chesz zamkąć widoczne operacje wybierz \"Tak\""_s, true)) {
            busy.SetBusyText(u"Zamykanie dokumentów..."_s);
            for (; !Rows->Eof(); Rows->Next()) {
                busy.BusyStep(1,
                              u"Operacja %1 z %2, numer \"%3\" "_s.arg(closed).arg(count).arg(
                                  TPersistantSubOperacje::DocumentNumberOf(Rows)));
                // Rows already closed are not sent to the server. A refused close is only left out
                // of the count and the loop goes on, while an exception ends the whole run after
                // the guard has restored the view.
                if (tradeOpsStatus(Rows) != ClosedDocumentStatus && CloseTradeDocument(tradeOpsGuid(Rows)))
                    ++closed;
            }
        }
    }
    ScreenMessage(u"Zamknięto %1 operacji."_s.arg(closed));
    return closed;
}

bool CloseOperation(TDataSet *Rows, bool KeepWindow)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty() || tradeOpsStatus(Rows) == ClosedDocumentStatus)
        return false;
    const QString guid = tradeOpsGuid(Rows);
    if (guid.isEmpty())
        return false;
    // Declared outside the block so that the result outlives the busy window: the message boxes
    // below appear only after the guard has closed it.
    TServerCloseAnswer answer;
    {
        IBusyWindow &busy = Screen().Busy();
        const auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
        busy.ShowBusyProgress(BusyAnimationNone, CloseProgressTitle);
        busy.SetBusyRange(0, 100, 1);
        busy.SetBusyText(u"Zamykanie dokumentu..."_s);
        answer = CloseDocumentOnServer(guid, 0);
        if (answer.Closed())
            busy.SetBusyText(u"Zamknięto operacje."_s);
    }
    // A refused close says the server's reason, whatever the window; a
    // close done is told where the window is kept (the user reads the end
    // and closes it himself).
    if (!answer.Closed())
        ScreenMessage(answer.Message.isEmpty() ? u"Operacji nie zamknięto."_s : answer.Message);
    else if (KeepWindow)
        ScreenMessage(u"Zamknięto operacje."_s);
    return answer.Closed();
}

bool CloseByScannerIdn(int CurrentIdn)
{
    int idn = CurrentIdn;
    if (!Screen().ValueDialogs().ExecuteEditInteger(idn, ScannerCaption, QString()))
        return false;
    // The server finds the document, checks its status and the user's
    // right, and closes it with its log row.
    const TServerCloseAnswer answer = CloseDocumentOnServer(QString(), idn);
    // Result 1 means closed and shows nothing, 2 shows the server's text as information, and every
    // other number shows it as a warning.
    const int result = answer.Result;
    const QString &text = answer.Message;
    if (result == 2)
        ScreenInfo(text);
    else if (result != 1)
        ScreenWarning(text);
    return result == 1;
}

bool GetPositionGuidByIdn(const QString &IdnText, QString &Guid)
{
    const QString text = IdnText.trimmed();
    // At most 18 digits are taken, so the largest value, 999999999999999999, still fits a signed
    // 64-bit number and the conversion cannot overflow. The limit of 128 is needed because isDigit
    // also accepts digits of other scripts.
    bool number = !text.isEmpty() && text.size() <= 18;
    for (const QChar c : text)
        number = number && c.isDigit() && c.unicode() < 128;
    if (!number)
        return false;
    TParams p;
    p.CreateParam(ftLargeint, u"i"_s).SetValue(Variant(int64_t(text.toLongLong())));
    QString found;
    if (!tradeOpsWork().GetString(u"SELECT GUID FROM oppo WHERE idn = :i "_s, u"GUID"_s, found, &p) || found.isEmpty())
        return false;
    // Guid is written only on success, so after false the caller still has its former value.
    Guid = found;
    return true;
}

bool FindPositionByBatchCode(const QString &Start, QString &Guid)
{
    // The dialog edits a copy, so Start is not changed. A cancel and an unknown code both answer
    // false, and the caller cannot tell them apart.
    QString code = Start;
    if (!Screen().ValueDialogs().InputQuery(u"Wyszukiwanie..."_s, u"Podaj kod kreskowy partii:"_s, code))
        return false;
    return GetPositionGuidByIdn(code, Guid);
}

int RenumberRegistryBook(const QStringList &Guids)
{
    // An empty list ends before the connection is asked for or the busy window appears.
    if (Guids.isEmpty())
        return 0;
    IConnectSupport &work = tradeOpsWork();
    IBusyWindow &busy = Screen().Busy();
    auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
    busy.ShowBusyProgress(BusyAnimationNone, u"Przenumerowanie księgi podawczej"_s);
    busy.SetBusyText(u"Modyfikuję Lp. w księdze podawczej..."_s);
    TParams p;
    // The whole list travels as one bound text, a compact JSON array in the order of the list:
    // GUIDs A and B become ["A","B"]. One call therefore covers all the documents, however many
    // there are.
    p.CreateParam(ftString, u"g"_s)
        .SetValue(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(Guids)).toJson(QJsonDocument::Compact)));
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    std::unique_ptr<TClientDataSet> answer = work.OpenQueryOwned(u"CALL opng_ks_podawcza_przenumeruj(:g, :ip)"_s, &p);
    // No answer or an empty one counts as 0 renumbered, but a row without the expected column is
    // not passed over, since the field is fetched with FieldByName.
    return answer && !answer->IsEmpty() ? answer->FieldByName(u"Przenumerowano"_s)->AsInteger() : 0;
}
