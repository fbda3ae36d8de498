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

// One row of the activity log, the text and the values bound; the server
// puts in the person of the session.
void tradeOpsLog(IConnectSupport &work, int Place, int Action, const QString &Guid, const QString &Info)
{
    const IUser *user = CurrentUser();
    TParams p;
    p.CreateParam(ftString, u"login"_s).SetValue(user ? user->GetLogin() : QString());
    p.CreateParam(ftString, u"osoba"_s).SetValue(QString());
    p.CreateParam(ftInteger, u"miejsce"_s).SetValue(Place);
    p.CreateParam(ftInteger, u"czynnosc"_s).SetValue(Action);
    p.CreateParam(ftString, u"guid"_s).SetValue(Guid);
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    p.CreateParam(ftString, u"info"_s).SetValue(Info);
    work.ExecuteWithParams(u"INSERT INTO log SET useridn = ?, osobaguid = ?, miejsce = ?, czynnosc = ?, "
                           u"guidlink = ?, ip = ?, info = ?"_s,
                           &p);
}

int tradeOpsStatus(TDataSet *Rows)
{
    TField *f = Rows->FindField(u"status"_s);
    return f ? f->AsInteger() : 0;
}

QString tradeOpsGuid(TDataSet *Rows)
{
    TField *f = Rows->FindField(u"GUID"_s);
    return f ? f->AsString() : QString();
}

}   // namespace

bool CloseTradeDocument(const QString &Guid, const QString &Note)
{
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
        const TBookmark mark = Rows->GetBookmark();
        Rows->DisableControls();
        IBusyWindow &busy = Screen().Busy();
        // The position, the controls and the busy window come back also when
        // an error passes.
        const auto restore = qScopeGuard([&] {
            busy.CloseBusy();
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
        if (ScreenQuestion(u"Jeśli chesz zamkąć widoczne operacje wybierz \"Tak\""_s, true)) {
            busy.SetBusyText(u"Zamykanie dokumentów..."_s);
            for (; !Rows->Eof(); Rows->Next()) {
                busy.BusyStep(1,
                              u"Operacja %1 z %2, numer \"%3\" "_s.arg(closed).arg(count).arg(
                                  TPersistantSubOperacje::DocumentNumberOf(Rows)));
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
    Guid = found;
    return true;
}

bool FindPositionByBatchCode(const QString &Start, QString &Guid)
{
    QString code = Start;
    if (!Screen().ValueDialogs().InputQuery(u"Wyszukiwanie..."_s, u"Podaj kod kreskowy partii:"_s, code))
        return false;
    return GetPositionGuidByIdn(code, Guid);
}

int RenumberRegistryBook(const QString &Where, const TParams *Params)
{
    IConnectSupport &work = tradeOpsWork();
    QString sql = u"SELECT O.GUID, year(O.datawplywu) AS rok, month(O.datawplywu) AS miesiac, lp_ks_podawcza_str "
                  u"FROM opng O LEFT JOIN platnosc P ON O.sposobplatn=P.idn LEFT JOIN zlec ZL ON ZL.GUID = "
                  u"O.zlecenieGUID "_s;
    if (!Where.trimmed().isEmpty())
        sql += u"WHERE "_s + Where + u' ';
    sql += u"ORDER BY datawplywu, NrdokFin, kontrsymbol, O.Rodzaj, NrRaportu "_s;
    std::unique_ptr<TClientDataSet> rows = work.OpenQueryOwned(sql, Params);
    if (!rows || rows->IsEmpty())
        return 0;
    IBusyWindow &busy = Screen().Busy();
    auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
    busy.ShowBusyProgress(BusyAnimationNone, u"Przenumerowanie księgi podawczej"_s);
    busy.SetBusyRange(0, rows->RecordCount(), 1);
    busy.SetBusyText(u"Modyfikuję Lp. w księdze podawczej..."_s);
    TTransactionGuard transaction(*work.GetConnection());
    QHash<int, int> numberOfMonth;   // year * 100 + month -> last number given
    int done = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int month = rows->FieldByName(u"miesiac"_s)->AsInteger();
        const int n = ++numberOfMonth[rows->FieldByName(u"rok"_s)->AsInteger() * 100 + month];
        const QString guid = rows->FieldByName(u"GUID"_s)->AsString();
        TParams u;
        u.CreateParam(ftString, u"lp"_s).SetValue(u"%1/%2"_s.arg(n, 5, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
        u.CreateParam(ftString, u"g"_s).SetValue(guid);
        work.ExecuteWithParams(u"UPDATE opng SET lp_ks_podawcza_str = ? WHERE GUID = ? "_s, &u);
        tradeOpsLog(work, RegistryOfficePlaceId, RenumberRegistryLogAction, guid, RenumberLogText);
        busy.BusyStep(1, QString());
        ++done;
    }
    transaction.Commit();
    return done;
}
