// Cash documents and bank statement lines as the server completes, numbers
// and judges them whatever road they take: the signs and dates of every
// kind, positions, the bank line's checks, the audit of money-relevant
// changes, the server's numbers of documents and reports, closed reports,
// the report balances, and the station of the program's account trying
// its own SQL, temporary tables, transactions around a call and several
// stations at once.

#include "settlements/cash/tests/CashBankFixture.h"

#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class CashBankServer : public CashBankFixture {};

}   // namespace

// Every road completes a line the same way: the controller's save and the
// station's plain INSERT give the stored sign, settlement amount and dates.
TEST_F(CashBankServer, TheServerCompletesEveryKindOnEveryRoad)
{
    const struct {
        int rodzaj;
        const char *typed, *zaplacono, *brutto, *ckwotawal, *cwn;
    } cases[] = {
        {20, "-100", "100.0000", "0.0000", "100.0000", "0"},  {21, "100", "-100.0000", "0.0000", "100.0000", "1"},
        {22, "-40", "-40.0000", "0.0000", "-40.0000", "0"},   {36, "-12.5", "12.5000", "0.0000", "12.5000", "0"},
        {37, "12.5", "-12.5000", "0.0000", "12.5000", "1"},
    };
    for (const auto &c : cases) {
        for (const bool plain : {false, true}) {
            SCOPED_TRACE(u"rodzaj %1 %2"_s.arg(c.rodzaj).arg(plain ? u"plain SQL"_s : u"controller"_s).toStdString());
            exec("DELETE FROM opng");
            const bool isCash = c.rodzaj <= 22;
            if (plain) {
                ASSERT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono, "
                                       "dataplatnosci) VALUES ('{L}', %1, 1, '%2', '2026-03-06', %3, '2020-01-01')"_s
                                           .arg(c.rodzaj)
                                           .arg(isCash ? QString() : u"WB 1"_s, QLatin1String(c.typed))),
                          QString());
            } else {
                TKasaBankLine l = line(c.rodzaj, c.typed, "2026-03-06", 1, isCash ? "" : "WB 1");
                ASSERT_EQ(saveOne(isCash ? *cash : *bank, l), QString());
                exec(u"UPDATE opng SET GUID = '{L}' WHERE GUID = '%1'"_s.arg(l.GUID));
            }
            EXPECT_EQ(value("SELECT CONCAT(zaplacono, '|', brutto, '|', CKwotaWal, '|', CWN, '|', dataplatnosci = "
                            "datawystaw OR rodzaj = 22, '|', datasprzed, '|', datawplywu) FROM opng WHERE GUID = '{L}'"),
                      u"%1|%2|%3|%4|1|2026-03-06|2026-03-06"_s.arg(QLatin1String(c.zaplacono), QLatin1String(c.brutto),
                                                                 QLatin1String(c.ckwotawal), QLatin1String(c.cwn)));
        }
    }
    // A settlement correction's gross amount is stored negative.
    ASSERT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, datawystaw, brutto) VALUES ('{RO}', 48, '2026-03-06', 50)"_s),
              QString());
    EXPECT_EQ(value("SELECT brutto FROM opng WHERE GUID = '{RO}'"), u"-50.0000"_s);
}

TEST_F(CashBankServer, AStatementsLinesTakeTheNextPositionAndNeedANumberAndAnAmount)
{
    TKasaBankLine first = line(36, "10", "2026-03-06", 1, "WB 7");
    ASSERT_EQ(saveOne(*bank, first), QString());
    EXPECT_EQ(first.PozycjaWyciagu, 1);
    EXPECT_EQ(first.Podpozycja, 1);
    TKasaBankLine second = TINgPoCOMKasaBank::NewSetLine({first}, 37, 1, u"WB 7"_s, first.DataWystaw);
    EXPECT_EQ(second.PozycjaWyciagu, 2);
    second.Zaplacono = Currency(4);
    TKasaBankLine third = line(37, "3", "2026-03-06", 1, "WB 7");   // no position: the server's next one
    std::vector<TKasaBankLine> set{second, third};
    ASSERT_EQ(save(*bank, set), QString());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(pozycjawyciagu ORDER BY idn) FROM opng"), u"1,2,3"_s);

    // The checks, the controller's and the server's for plain SQL alike.
    TKasaBankLine zero = line(36, "0", "2026-03-06", 1, "WB 7");
    std::vector<TKasaBankLine> zeros{zero};
    EXPECT_EQ(save(*bank, zeros), TKasaBankRules::ZeroBankAmount);
    zeros.front().Deleted = true;
    EXPECT_EQ(save(*bank, zeros), QString());   // a deleted line is not saved at all
    EXPECT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw) VALUES ('{Z}', 36, 1, "
                           "'WB 7', '2026-03-06')"_s),
              TKasaBankRules::ZeroBankAmount);
    EXPECT_EQ(stationError(u"UPDATE opng SET zaplacono = 0 WHERE GUID = '%1'"_s.arg(first.GUID)),
              TKasaBankRules::ZeroBankAmount);
    EXPECT_EQ(stationError(u"UPDATE opng SET zaplacono = 0, deleted = 1 WHERE GUID = '%1'"_s.arg(first.GUID)),
              QString());
    TKasaBankLine unnamed = line(36, "5", "2026-03-06", 1, "");
    std::vector<TKasaBankLine> unnamedSet{unnamed};
    EXPECT_EQ(save(*bank, unnamedSet), TKasaBankRules::EmptyStatementNumber);
    EXPECT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, datawystaw, zaplacono) VALUES ('{N}', 37, 1, "
                           "'2026-03-06', 5)"_s),
              TKasaBankRules::EmptyStatementNumber);
    // No such bank account.
    EXPECT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono) VALUES "
                           "('{B9}', 37, 9, 'WB 7', '2026-03-06', 5)"_s),
              u"Nie ma takiego rachunku bankowego."_s);
}

// Changing only the description writes one entry and one field row; a save
// that changes nothing writes none; the texts are stored as typed.
TEST_F(CashBankServer, MoneyRelevantChangesAreAuditedOnce)
{
    TKasaBankLine l = line(20, "100");
    l.Opis = u"wpłata"_s;
    ASSERT_EQ(saveOne(*cash, l), QString());
    exec("DELETE FROM logpo");
    exec("DELETE FROM log");
    std::vector<TKasaBankLine> same{l};
    ASSERT_EQ(save(*cash, same), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM log"), u"0"_s);
    l.Opis = u"it's: 'x'::\\"_s;
    std::vector<TKasaBankLine> changed{l};
    ASSERT_EQ(save(*cash, changed), QString());
    EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), '|', MAX(miejsce), '|', MAX(czynnosc), '|', MAX(info), '|', "
                    "MAX(GUIDlink) = %1) FROM log"_s.arg(conn->QuotedString(l.GUID))),
              u"1|2500|5|MODYFIKACJA DANYCH|1"_s);
    // The address is the station's connection's as the server lists it,
    // whatever the station sets in its session.
    EXPECT_EQ(value(u"SELECT L.ip = SUBSTRING_INDEX(P.HOST, ':', 1) FROM log L JOIN information_schema.PROCESSLIST P "
                    "ON P.ID = %1"_s.arg(station->ConnectionId())),
              u"1"_s);
    auto rows = conn->ExecuteQuery(u"SELECT CONCAT(COUNT(*), '|', MAX(fld_name), '|', MAX(`old`), '|', MAX(`new`)) "
                                   "FROM logpo"_s);
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(VarToStr(rows->Value(0, 0)),
              u"1|opis|wpłata|it's: 'x'::\\"_s);
    // The amount: its settlement amounts change (two fields of the list).
    exec("DELETE FROM logpo");
    ASSERT_EQ(stationError(u"UPDATE opng SET zaplacono = 120 WHERE GUID = '%1'"_s.arg(l.GUID)), QString());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(fld_name, '=', `old`, '>', `new`) ORDER BY idn) FROM logpo"),
              u"CKwotaWal=100.0000>120.0000,CKwota=100.0000>120.0000"_s);
}

// A cash document's report and number are the server's: the desk's current
// report, the kind's next number in the desk's series; a station can give
// neither its own number nor change one.
TEST_F(CashBankServer, CashDocumentsAreNumberedByTheServerPerDesk)
{
    TKasaBankLine kp = line(20, "100", "2026-03-06", 1);
    TKasaBankLine kw = line(21, "30", "2026-03-06", 1);
    TKasaBankLine other = line(20, "5", "2026-03-06", 2);
    std::vector<TKasaBankLine> set{kp, kw, other};
    ASSERT_EQ(save(*cash, set), QString());
    EXPECT_EQ(set[0].NrDokKas, u"KP 01/00001/2026"_s);
    EXPECT_EQ(set[1].NrDokKas, u"KW 01/00001/2026"_s);
    EXPECT_EQ(set[2].NrDokKas, u"KP 02/00001/2026"_s);
    EXPECT_EQ(set[0].NrRaportu, u"RK 01/0001/2026"_s);
    EXPECT_EQ(set[1].NrRaportu, set[0].NrRaportu);
    EXPECT_EQ(set[2].NrRaportu, u"RK 02/0001/2026"_s);
    EXPECT_EQ(cash->CurrentReport(1), u"RK 01/0001/2026"_s);
    EXPECT_EQ(cash->CurrentReport(3), QString());
    const QString refusals[] = {
        stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, datawystaw, zaplacono, nrdokkas) VALUES ('{X}', 20, 1, "
                     "'2026-03-06', 1, 'KP 01/00099/2026')"_s),
        stationError(u"UPDATE opng SET nrdokkas = 'KP 9' WHERE GUID = '%1'"_s.arg(set[0].GUID)),
        stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, datawystaw, zaplacono) VALUES ('{X}', 20, 7, "
                     "'2026-03-06', 1)"_s),
        stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono) VALUES ('{X}', 20, 1, "
                     "'RK własny', '2026-03-06', 1)"_s),
        stationError(u"UPDATE opng SET nrraportu = 'RK 02/0001/2026' WHERE GUID = '%1'"_s.arg(set[0].GUID)),
    };
    EXPECT_EQ(refusals[0], u"Numer dokumentu kasowego nadaje serwer przy zapisie."_s);
    EXPECT_EQ(refusals[1], u"Numer dokumentu kasowego nadaje serwer i nie można go zmienić."_s);
    EXPECT_EQ(refusals[2], u"Nie ma takiej kasy."_s);
    EXPECT_EQ(refusals[3], u"Nie ma takiego raportu kasowego w tej kasie."_s);
    EXPECT_EQ(refusals[4], u"Nie ma takiego raportu kasowego w tej kasie."_s);
    // The desk's own rights, KP and KW apart: without the KW right of desk 2
    // a KW there is refused, a KP taken.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("kasy|2|KW"), 0);
    TKasaBankLine kw2 = line(21, "1", "2026-03-06", 2);
    EXPECT_EQ(saveOne(*cash, kw2), u"Brak uprawnienia: Do wybranej kasy\rOperacja anulowana."_s);
    TKasaBankLine kp2 = line(20, "1", "2026-03-06", 2);
    EXPECT_EQ(saveOne(*cash, kp2), QString());
    EXPECT_EQ(stationError(u"UPDATE opng SET rodzaj = 21 WHERE GUID = '%1'"_s.arg(kp2.GUID)),
              u"Brak uprawnienia: Do wybranej kasy\rOperacja anulowana."_s);
    // The number's own routine gives nothing twice nor to a numbered document.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM opng WHERE nrdokkas <> ''"_s), u"4"_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    auto again = station->ExecuteQuery(u"CALL kasabank_numeruj(%1)"_s.arg(conn->QuotedString(set[0].GUID)));
    station->ExecuteDirect(u"COMMIT"_s);
    ASSERT_TRUE(again && again->RowCount() == 1);
    EXPECT_EQ(VarToStr(again->Value(0, 1)), QString());
    EXPECT_EQ(value(u"SELECT nrdokkas FROM opng WHERE GUID = '%1'"_s.arg(set[0].GUID)), u"KP 01/00001/2026"_s);
}

// Four stations saving KP documents into one desk at once: every number
// once, none skipped, one report.
TEST_F(CashBankServer, StationsSavingAtOnceGetEveryNumberOnce)
{
    std::vector<std::unique_ptr<TSQLConnection>> stations;
    for (int i = 0; i < 4; ++i)
        stations.push_back(account->Connect("E", "ewa"));
    std::atomic<int> failures{0};
    std::mutex guard;
    QStringList refusals;
    std::vector<std::thread> threads;
    for (auto &s : stations)
        threads.emplace_back([&, c = s.get()] {
            TINgPoCOMKasaBank controller(c, true);
            for (int i = 0; i < 10; ++i) {
                std::vector<TKasaBankLine> one{line(20, "1")};
                if (const QString r = controller.Save(one); !r.isEmpty()) {
                    ++failures;
                    const std::lock_guard lock(guard);
                    refusals << r;
                }
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0) << refusals.join(u'\n').toStdString();
    EXPECT_EQ(value("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT nrdokkas), '|', COUNT(DISTINCT nrraportu), '|', "
                    "MAX(nrdokkas)) FROM opng"),
              u"40|40|1|KP 01/00040/2026"_s);
}

// The balances of a report: its opening balance (its own BO, or what came
// before it, report numbers compared as text), the report's KP and KW.
TEST_F(CashBankServer, ReportBalancesCountTheRegistersOwnLines)
{
    // Loaded as the owner would (an import, signed as stored): reports RK/9
    // and RK/10 of one day.
    const auto put = [&](const char *guid, int rodzaj, const char *report, const char *date, const char *amount,
                         int extra = 0) {
        conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono, tymczasowa) "
                            "VALUES ('%1', %2, 1, '%3', '%4', %5, %6)"_s.arg(QLatin1String(guid))
                                .arg(rodzaj)
                                .arg(QLatin1String(report), QLatin1String(date), QLatin1String(amount))
                                .arg(extra));
    };
    put("{A}", 22, "RK/8", "2026-03-01", "50");
    put("{B}", 20, "RK/8", "2026-03-02", "20");
    put("{C}", 20, "RK/10", "2026-03-05", "100");
    put("{D}", 21, "RK/10", "2026-03-05", "-30");
    put("{E}", 20, "RK/9", "2026-03-05", "7");
    put("{F}", 20, "RK/10", "2026-03-05", "1000", 1);   // a draft counts nowhere
    put("{G}", 20, "RK/10", "2026-03-06", "2000");
    conn->ExecuteDirect(u"UPDATE opng SET deleted = 1 WHERE GUID = '{G}'"_s);
    const QDate year(2026, 3, 5);
    // RK/10 sorts before RK/9: RK/9 opens on 50 + 20 + RK/10's 70.
    EXPECT_EQ(cash->GetOpeningBalance(u"RK/10"_s, 1, year), Currency(70));
    EXPECT_EQ(cash->GetOpeningBalance(u"RK/9"_s, 1, year), Currency(140));
    EXPECT_EQ(cash->GetOpeningBalance(u"RK/8"_s, 1, year), Currency(50));
    const int receipt = value("SELECT idn FROM opng WHERE GUID = '{C}'").toInt();
    EXPECT_EQ(cash->GetReportBalance(u"RK/10"_s, 1, year, 0), Currency(70 + 70));
    EXPECT_EQ(cash->GetReportBalance(u"RK/10"_s, 1, year, receipt), Currency(70 - 30));
    EXPECT_EQ(bank->GetReportBalance(u"RK/10"_s, 1, year, 0), Currency());
    EXPECT_EQ(cash->GetOpeningBalanceDate(u"RK/10"_s, 1, year), QDate(2026, 3, 1));
    // A report without lines opens on the working date: everything before
    // it, RK/10 of that day too ("RK/10" < "RK/11" < "RK/9").
    EXPECT_EQ(cash->GetOpeningBalance(u"RK/11"_s, 1, year, QDate(2026, 3, 5)), Currency(50 + 20 + 70));
    EXPECT_EQ(cash->BalanceBefore(1, QDate(2026, 3, 6)), Currency(50 + 20 + 70 + 7));
    EXPECT_EQ(cash->BalanceBefore(1, QDate(2026, 3, 2)), Currency(50));
    Currency wn, ma;
    cash->ReportSums(u"RK/10"_s, 1, wn, ma);
    EXPECT_EQ(wn, Currency(100));
    EXPECT_EQ(ma, Currency(30));
    // Another desk's line of the same report number counts for neither sum.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono) VALUES "
                        "('{H}', 20, 2, 'RK/10', '2026-03-05', 400)"_s);
    cash->ReportSums(u"RK/10"_s, 1, wn, ma);
    EXPECT_EQ(wn, Currency(100));
    EXPECT_EQ(cash->GetReportBalance(u"RK/10"_s, 1, year, 0), Currency(140));
}

// Generated reports: the balance the controller computes equals the
// server's signed sum of the stored lines, whatever the mix of kinds.
TEST_F(CashBankServer, TheReportBalanceEqualsTheStoredLinesOverGeneratedReports)
{
    QRandomGenerator rng(1150);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM opng");
        exec(QStringLiteral("DELETE FROM %1._kasy_raporty").arg(auth));
        std::vector<TKasaBankLine> lines;
        lines.push_back(line(22, QByteArray::number(rng.bounded(1000)).constData()));
        for (int i = 0, n = 2 + int(rng.bounded(8)); i < n; ++i) {
            const QByteArray amount = QByteArray::number(rng.bounded(100000) / 100.0, 'f', 2);
            lines.push_back(line(rng.bounded(2) ? 20 : 21, amount.constData()));
        }
        ASSERT_EQ(save(*cash, lines), QString());
        const QString report = lines.front().NrRaportu;
        const Currency server = Currency::FromDouble(
            value(u"SELECT SUM(zaplacono) FROM opng WHERE nrraportu = '%1'"_s.arg(report)).toDouble());
        EXPECT_EQ(cash->GetReportBalance(report, 1, QDate(2026, 3, 6), 0), server);
        const TReportTotals totals =
            TReportTotals::Of(cash->GetOpeningBalance(report, 1, QDate(2026, 3, 6)), lines);
        EXPECT_EQ(totals.Closing, RoundTo2(server));
    }
}

// Closing: the right, the refusals, the closed documents, the next report
// and its opening balance; a closed report's documents stay as they are.
TEST_F(CashBankServer, AReportIsClosedOnceAndItsDocumentsStay)
{
    const auto close = [&](bool documents, bool bo, bool nextDay = true) {
        try {
            cash->CloseCashReport(1, documents, bo, nextDay);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(close(true, false), u"Brak zapisów w bieżącym raporcie (nr. ),\r\noperacja zostanie przerwana"_s);
    // Friday 2026-03-06: the documents, a draft among them.
    std::vector<TKasaBankLine> lines{line(20, "100"), line(21, "30"), line(20, "5")};
    lines[2].Tymczasowa = true;
    ASSERT_EQ(save(*cash, lines), QString());
    TKasaBankLine otherDesk = line(20, "9", "2026-03-06", 2);
    ASSERT_EQ(saveOne(*cash, otherDesk), QString());
    const QString report = lines[0].NrRaportu;
    EXPECT_TRUE(cash->HasTemporaryInReport(report, 1));
    EXPECT_TRUE(close(true, true).startsWith(u"Raport kasowy nr RK 01/0001/2026 zawiera dokumenty oczekujące"_s));
    cash->SetTemporary(lines[2].GUID, false);
    EXPECT_FALSE(cash->HasTemporaryInReport(report, 1));
    // Without the right nobody closes.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("KS_Zamkniecie_RK"), 0);
    EXPECT_EQ(close(true, true), u"Brak uprawnienia: KS_Zamkniecie_RK\rOperacja anulowana."_s);
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("KS_Zamkniecie_RK"), 1);
    // Closed inside the caller's transaction and rolled back with it: nothing stays.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(close(true, true), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE status = 3 OR rodzaj = 22"), u"0"_s);
    EXPECT_EQ(cash->CurrentReport(1), report);

    const TCloseReportOutcome o = cash->CloseCashReport(1, true, true, true);
    EXPECT_EQ(o.Closed, report);
    EXPECT_EQ(o.Next, u"RK 01/0002/2026"_s);
    EXPECT_EQ(o.Balance, Currency(75));
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', status) ORDER BY idn) FROM opng WHERE nrkasy = 1 AND "
                    "nrraportu = %1"_s.arg(conn->QuotedString(report))),
              u"20:3,21:3,20:3"_s);
    EXPECT_EQ(value("SELECT status FROM opng WHERE nrkasy = 2"), u"0"_s);
    // The next report opens on Saturday with the closed one's balance.
    EXPECT_EQ(value(u"SELECT CONCAT(rodzaj, '|', datawystaw, '|', zaplacono, '|', nrraportu) FROM opng WHERE GUID = "
                    "'%1'"_s.arg(o.OpeningGUID)),
              u"22|2026-03-07|75.0000|RK 01/0002/2026"_s);
    EXPECT_EQ(cash->CurrentReport(1), o.Next);
    TKasaBankLine next = line(20, "1", "2026-03-09");
    ASSERT_EQ(saveOne(*cash, next), QString());
    EXPECT_EQ(next.NrRaportu, o.Next);
    EXPECT_EQ(cash->GetOpeningBalance(o.Next, 1, QDate(2026, 3, 9)), Currency(75));
    // The closed report's documents: no change, no new document, no deletion.
    const QString closedRefusal = u"Raport kasowy jest zamknięty: nie można w nim zmieniać dokumentów."_s;
    EXPECT_EQ(stationError(u"UPDATE opng SET zaplacono = 1 WHERE GUID = '%1'"_s.arg(lines[0].GUID)), closedRefusal);
    EXPECT_EQ(stationError(u"UPDATE opng SET deleted = 1 WHERE GUID = '%1'"_s.arg(lines[1].GUID)), closedRefusal);
    EXPECT_EQ(stationError(u"UPDATE opng SET nrraportu = '%1' WHERE GUID = '%2'"_s.arg(report, next.GUID)),
              closedRefusal);
    EXPECT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono) VALUES "
                           "('{Y}', 20, 1, '%1', '2026-03-06', 1)"_s.arg(report)),
              closedRefusal);
    // The settlement figures stay free: the pairing may still settle a closed KP.
    EXPECT_EQ(stationError(u"UPDATE opng SET CRozliczone = 10 WHERE GUID = '%1'"_s.arg(lines[0].GUID)), QString());
    // Closing again without the BO: the counter still moves.
    const TCloseReportOutcome second = cash->CloseCashReport(1, true, false, true);
    EXPECT_EQ(second.Next, u"RK 01/0003/2026"_s);
    EXPECT_EQ(second.OpeningGUID, QString());
    EXPECT_EQ(cash->CurrentReport(1), u"RK 01/0003/2026"_s);
}

// A station's own tables never stand in for what the server reads.
TEST_F(CashBankServer, TemporaryTablesOfTheRoutinesNamesChangeNothing)
{
    for (const char *sql :
         {"CREATE TEMPORARY TABLE kasy (idn INT, symbol VARCHAR(38), nazwakasy VARCHAR(50), nieaktywna INT)",
          "INSERT INTO kasy VALUES (7, 'X', 'Fałszywa', 0)",
          "CREATE TEMPORARY TABLE operdoc (rodzaj INT, mask VARCHAR(100))",
          "INSERT INTO operdoc VALUES (22, 'FAŁSZ %N'), (20, 'FAŁSZ %N')"})
        station->ExecuteDirect(QString::fromUtf8(sql));
    EXPECT_EQ(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, datawystaw, zaplacono) VALUES ('{T}', 20, 7, "
                           "'2026-03-06', 1)"_s),
              u"Nie ma takiej kasy."_s);
    TKasaBankLine kp = line(20, "10");
    ASSERT_EQ(saveOne(*cash, kp), QString());
    EXPECT_EQ(kp.NrDokKas, u"KP 01/00001/2026"_s);
    EXPECT_EQ(kp.NrRaportu, u"RK 01/0001/2026"_s);
}

// The closing and the numbering under an attacker's conditions: a KILL
// while the close waits, an XA transaction around it, a number asked
// outside a save, and a station's open save the close waits for.
TEST_F(CashBankServer, AClosingIsWholeOrAbsentAndWaitsForOpenSaves)
{
    std::vector<TKasaBankLine> lines{line(20, "100"), line(21, "30")};
    ASSERT_EQ(save(*cash, lines), QString());
    const QString report = lines[0].NrRaportu;
    // A number outside a transaction is refused.
    EXPECT_EQ(stationError(u"CALL kasabank_numeruj(%1)"_s.arg(conn->QuotedString(lines[0].GUID))),
              u"Numer nadaje się tylko dokumentowi zapisywanemu w transakcji."_s);
    // Killed while it waits for the documents: nothing closed, the report still current.
    EXPECT_EQ(KillCallWaitingForTable(*conn, *station, u"opng"_s, u"CALL kasabank_raport_zamknij(1, 1, 1, 1)"_s),
              QString());
    station = account->Connect("E", "ewa");
    cash = std::make_unique<TINgPoCOMKasaBank>(station.get(), true);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE status = 3 OR rodzaj = 22"), u"0"_s);
    EXPECT_EQ(cash->CurrentReport(1), report);
    // Inside an XA transaction rolled back: absent too.
    station->ExecuteDirect(u"XA START 'rk'"_s);
    EXPECT_EQ(stationError(u"CALL kasabank_raport_zamknij(1, 1, 1, 1)"_s), QString());
    station->ExecuteDirect(u"XA END 'rk'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'rk'"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE status = 3 OR rodzaj = 22"), u"0"_s);
    EXPECT_EQ(cash->CurrentReport(1), report);
    // Another station's save still open: the close waits for it and closes its document too.
    auto other = account->Connect("E", "ewa");
    TINgPoCOMKasaBank otherCash(other.get(), true);
    other->ExecuteDirect(u"START TRANSACTION"_s);
    other->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrkasy, datawystaw, zaplacono) VALUES ('{LATE}', 20, 1, "
                         "'2026-03-06', 7)"_s);
    std::atomic<bool> closed{false};
    QString closeError;
    std::thread closing([&] {
        try {
            cash->CloseCashReport(1, true, false, true);
        } catch (const std::exception &e) {
            closeError = QString::fromUtf8(e.what());
        }
        closed = true;
    });
    QThread::msleep(400);
    EXPECT_FALSE(closed.load());
    other->ExecuteDirect(u"COMMIT"_s);
    closing.join();
    EXPECT_EQ(closeError, QString());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(status ORDER BY idn) FROM opng"), u"3,3,3"_s);
    EXPECT_EQ(value("SELECT nrraportu FROM opng WHERE GUID = '{LATE}'"), report);
}

// The register's status change: the server's status routine by the rights
// of the status change; a station's own UPDATE of the status is refused.
TEST_F(CashBankServer, ACashDocumentsStatusChangesByTheStatusRoutineOnly)
{
    TKasaBankLine l = line(20, "15");
    ASSERT_EQ(saveOne(*cash, l), QString());
    const QString call = u"CALL zelto_set_status('SET', 'opng', '%1', 5, '', '', '')"_s.arg(l.GUID);
    EXPECT_TRUE(stationError(call).contains(u"Nie masz uprawnień do zmiany statusu"_s));
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("opng|EditStatus"), 1);
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("opng|rodzaj|KS|status"), 1);
    EXPECT_EQ(stationError(call), QString());
    EXPECT_EQ(value(u"SELECT status FROM opng WHERE GUID = '%1'"_s.arg(l.GUID)), u"5"_s);
    EXPECT_NE(stationError(u"UPDATE opng SET status = 7 WHERE GUID = '%1'"_s.arg(l.GUID)), QString());
    EXPECT_EQ(value(u"SELECT status FROM opng WHERE GUID = '%1'"_s.arg(l.GUID)), u"5"_s);
}
