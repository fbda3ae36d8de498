// The orders on the server as a station holding the program's account sees
// them: what its own statements may write into zmng and zmpo, the number and
// the figures only the server gives, a session's temporary tables, the
// clock it sets, and several stations saving orders of the same goods at
// once (no number twice or skipped, no deadlock, the stock booked whole).

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlResult.h"

#include <QRandomGenerator>
#include <QSet>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The fixture works with two connections. The admin connection prepares rows and grants rights,
// while the station connection is logged on as Jan and carries the statements under test. Rows
// prepared through admin therefore do not count as evidence of what a station may write.
class OrderServerGuard : public ProgramAccountSuite<OrderServerGuard> {
public:
    static QString AccountPrefix() { return QStringLiteral("ordg"); }

protected:
    // Every test starts from emptied order, line, VAT and stock tables, because the tests compare
    // whole sums and GROUP_CONCAT lists. A leftover TowrPo row would show up in them.
    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"zmng", "zmpo", "zmng_vat", "TowrPo", "TowrNg"})
            admin->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // This table is qualified with auth(), so the loop over plain table names above does not
        // reach it. It is emptied along with zmpo because every test inserts the same line keys
        // again, such as {L1}.
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._zmpo_stan").arg(auth()));
        // The people are not deleted between tests, so IGNORE lets the second and later set-ups
        // pass over rows that are already there.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', "
                                            "'Nowak'), ('{EWA}', 'ewa', 'Kowal')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{A}', 'A', 'A'), "
                                            "('{B}', 'B', 'B'), ('{C}', 'C', 'C')"));
        // With these two levels the cases below expect Jan to change his own order, to be refused
        // on Ewa's, and to be refused the deletion even of his own.
        GrantServerRight(*admin, Db().Name(), QStringLiteral("{JAN}"), QStringLiteral("zmng|rodzaj|OO"), 3);
        GrantServerRight(*admin, Db().Name(), QStringLiteral("{JAN}"), QStringLiteral("zmng|poziom"), 4);
        // Jan's own order and Ewa's, each with a line of 5 not realised.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO zmng (GUID, rodzaj, idnuser, nrzamw, datawystaw, terminrealizacji) VALUES "
            "('{OWN}', 27, 'jan', 'ZO/7', '2026-12-01', '2026-12-20'), ('{OTHER}', 27, 'ewa', 'ZO/8', '2026-12-01', "
            "'2026-12-20'), ('{OTHER2}', 27, 'ewa', '', '2026-12-01', '2026-12-20')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, MagTyp, idnmagazyn) VALUES "
                                            "('{L1}', '{OWN}', '{A}', 5, 2, 1), ('{L2}', '{OTHER}', '{A}', 5, 2, 1)"));
        auto jan = roleConnection();
        // The log-on comes before the move: afterwards the local pointer is empty and the suite
        // owns the connection as the station.
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, QStringLiteral("{JAN}"), QStringLiteral("jan"));
        InstallStation(std::move(jan));
    }
    void run(const QString &sql) { station->ExecuteDirect(sql); }
    // Returns the text of the refusal, or an empty string when the station's statement went
    // through. The table of cases relies on that to tell the two apart.
    QString refusedSql(const QString &sql)
    {
        return refused([&] { run(sql); });
    }
};

TEST_F(OrderServerGuard, AStationsOwnStatementsMeetTheOrdersRules)
{
    // The cases run in order on the same rows, and the later ones build on the earlier. Status 2
    // on {OWN} is refused while its line {L1} has 0 of 5 realised, and is accepted at the end,
    // once that line has been set to 6 ordered and 6 realised. Moving a case can change its
    // outcome.
    const struct {
        const char *Sql;
        const char *Refusal;   // empty: allowed
    } cases[] = {
        {"INSERT INTO zmng (GUID, rodzaj, nrzamw) VALUES ('{N1}', 27, 'MOJ/1')", "Numer zamówienia nadaje serwer"},
        {"INSERT INTO zmng (GUID, rodzaj, status) VALUES ('{N2}', 27, 64)", "Nowe zamówienie nie ma jeszcze statusu"},
        {"INSERT INTO zmng (GUID, rodzaj) VALUES ('', 27)", "musi mieć identyfikator"},
        {"UPDATE zmng SET uwagi = 'x' WHERE GUID = '{OTHER}'", "zamówienie innego użytkownika"},
        {"UPDATE zmng SET nrzamw = 'X' WHERE GUID = '{OWN}'", "nie można go zmienić"},
        {"UPDATE zmng SET status = 5 WHERE GUID = '{OWN}'", "Status zamówienia"},
        {"UPDATE zmng SET status = 2 WHERE GUID = '{OWN}'", "Status zamówienia"},
        {"UPDATE zmng SET idnuser = '' WHERE GUID = '{OTHER}'", "Klucza i autora"},
        {"UPDATE zmng SET netto = 1 WHERE GUID = '{OTHER}'", "zamówienie innego użytkownika"},
        {"INSERT INTO zmpo (GUID, idnng) VALUES ('{L9}', '{NONE}')", "Nie ma takiego zamówienia"},
        {"INSERT INTO zmpo (GUID, idnng, idntowr, ilosc) VALUES ('{L9}', '{OTHER}', '{A}', 1)", "innego użytkownika"},
        {"UPDATE zmpo SET ilosc = 99 WHERE GUID = '{L2}'", "innego użytkownika"},
        {"UPDATE zmpo SET idnng = '{OWN}' WHERE GUID = '{L2}'", "innego użytkownika"},
        {"UPDATE zmpo SET klon_zrodlo = '{L1}' WHERE GUID = '{L2}'", "innego użytkownika"},
        {"DELETE FROM zmpo WHERE GUID = '{L2}'", "innego użytkownika"},
        {"DELETE FROM zmng WHERE GUID = '{OWN}'", "Brak uprawnienia do usuwania"},
        {"INSERT INTO zmng_vat (IdnOper, IdVat) VALUES ('{OWN}', 1)", "denied"},
        {"CALL _zmng_stock_book('{OWN}', 1)", "denied"},
        {"CALL _zmng_vat_update('{OWN}')", "denied"},
        {"CALL zmng_number_draw('{OWN}', '', '')", "Zamówienie ma już numer."},
        {"CALL zmng_number_draw('{OTHER2}', '', '')", "zamówienie innego użytkownika"},
        {"CALL zmng_number_draw(''' OR 1=1 -- ', '', '')", "tylko zapisywanemu zamówieniu"},
        // Allowed: his own order's texts, the realised quantity a realising
        // document writes, and a new order of his.
        {"UPDATE zmng SET uwagi = 'moje' WHERE GUID = '{OWN}'", ""},
        {"UPDATE zmpo SET zrealizowano = 1 WHERE GUID = '{L2}'", ""},
        {"UPDATE zmpo SET ilosc = 6 WHERE GUID = '{L1}'", ""},
        {"INSERT INTO zmng (GUID, rodzaj, idnuser) VALUES ('{N3}', 27, 'ewa')", ""},
        {"UPDATE zmpo SET zrealizowano = 6 WHERE GUID = '{L1}'", ""},
        {"UPDATE zmng SET status = 2 WHERE GUID = '{OWN}'", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Sql);
        const QString r = refusedSql(QString::fromUtf8(c.Sql));
        // A refusal is matched by a fragment and without regard to case, since the texts come from
        // two sources: the rules' own Polish messages and the server's "denied" for a privilege
        // the account does not hold.
        if (*c.Refusal)
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.Refusal), Qt::CaseInsensitive)) << r.toStdString();
        else
            EXPECT_EQ(r, QString());
    }
    // His new order is his, whatever the statement named as its author.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(idnuser, '|', CreatorGUID) FROM zmng WHERE GUID = '{N3}'")),
              QStringLiteral("jan|{JAN}"));
    // The number is still ZO/7, so the refused renumbering left no trace, and status 2 shows that
    // the last allowed update was stored.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(nrzamw, '|', status) FROM zmng WHERE GUID = '{OWN}'")),
              QStringLiteral("ZO/7|2"));
}

// The save road of a station's own statements: the number and the figures
// are the server's, a session's temporary tables of the tables' names
// change nothing, and the clock the session sets does not date the number.
TEST_F(OrderServerGuard, TheServerNumbersAndCountsAnOrderWhateverTheSessionHolds)
{
    // Within a session a temporary table hides the permanent one of the same name. If the booking
    // resolved TowrPo in that way, its quantities would land here and the real stock rows would
    // stay empty.
    run(QStringLiteral("CREATE TEMPORARY TABLE TowrPo (IdnTowr VARCHAR(38), Magazyn INT, zamowiono_OO DOUBLE, "
                       "zamowiono DOUBLE, zarezerwowano DOUBLE)"));
    run(QStringLiteral("CREATE TEMPORARY TABLE zmng_vat (IdnOper VARCHAR(38), IdVat INT)"));
    // The account may not move the server's clock; its time zone does not date the number.
    EXPECT_TRUE(refusedSql(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2031-05-05')")).contains(QStringLiteral("denied")));
    run(QStringLiteral("SET time_zone = '+11:00'"));
    run(QStringLiteral("START TRANSACTION"));
    // The net value of 99999 is false on purpose: the stored order must show the sum of its lines
    // instead.
    run(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, datawystaw, idnmagazyn, netto) VALUES ('{S1}', 27, "
                       "'2026-12-02', 1, 99999)"));
    // Both lines share VAT rate key 15, so they must fall into one zmng_vat row. Only the first
    // line reserves stock.
    run(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, MagTyp, idnmagazyn, reserve, wartnet, wartbrt, "
                       "idnvat) VALUES ('{S1-1}', '{S1}', '{A}', 4, 2, 1, 1, 40, 49.2, 15), ('{S1-2}', '{S1}', '{B}', "
                       "2, 2, 1, 0, 10, 12.3, 15)"));
    run(QStringLiteral("CALL zmng_number_draw('{S1}', '', '')"));
    run(QStringLiteral("CALL zelto_ng_tools('ZMNG.after.apply', '{S1}', '', '', '', '', '')"));
    run(QStringLiteral("CALL erp_vat_tools('Update.zam', '{S1}', '', '', '', '')"));
    run(QStringLiteral("COMMIT"));
    // The two lines give 40 + 10 = 50 net and 49.2 + 12.3 = 61.5 gross. The author is jan although
    // the insert named nobody.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', nrzamw, ilepoz, netto, brutto, idnuser) FROM zmng WHERE GUID = '{S1}'")),
              QStringLiteral("ZO/000001/2026|2|50.0000|61.5000|jan"));
    // Goods {A} have 4 ordered and 4 reserved, while {B} have 2 ordered and none reserved because
    // that line's reserve is 0.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', IdnTowr, zamowiono_OO, zarezerwowano) ORDER BY "
                                   "IdnTowr) FROM TowrPo")),
              QStringLiteral("{A}:4:4,{B}:2:0"));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS(':', Netto, Brutto, OperCount) FROM zmng_vat WHERE IdnOper = '{S1}'")),
              QStringLiteral("50.0000:61.5000:2"));
    // Booked again with nothing changed: nothing moves.
    run(QStringLiteral("CALL zelto_ng_tools('ZMNG.after.apply', '{S1}', '', '', '', '', '')"));
    // The sum stays 4 + 2 = 6; a booking that added the lines a second time would give 12.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(zamowiono_OO) FROM TowrPo")), QStringLiteral("6"));
}

// Stations saving orders of the same goods at once: every order numbered,
// no number twice or skipped, every stock row booked with all lines.
TEST_F(OrderServerGuard, StationsSavingAtOnceGetEveryNumberOnceAndBookEveryLine)
{
    GrantServerRight(*admin, Db().Name(), QStringLiteral("{JAN}"), QStringLiteral("zmng|rodzaj|OO"), 4);
    const int stations = 6, orders = 5;
    // Only the thread whose increment yields 1 writes firstFailure, so the string needs no lock.
    // It is read after all the threads have been joined.
    std::atomic<int> failures{0};
    QString firstFailure;
    // The log-ons all go through the one admin connection, so they are finished here, one after
    // another, before any thread starts.
    std::vector<std::unique_ptr<TSQLConnection>> connections;
    for (int s = 0; s < stations; ++s) {
        connections.push_back(roleConnection());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *connections.back(), QStringLiteral("{JAN}"),
                                   QStringLiteral("jan"));
    }
    std::vector<std::thread> threads;
    // The station's index is captured by value because the loop variable moves on. Everything else
    // is shared by reference, so the joins must come before these locals go out of scope.
    for (int s = 0; s < stations; ++s)
        threads.emplace_back([&, s] {
            TSQLConnection &c = *connections[size_t(s)];
            // A fixed seed for each station repeats its order of goods from run to run; only the
            // timing between the threads varies.
            QRandomGenerator random(uint(s + 1));
            for (int o = 0; o < orders; ++o) {
                const QString g = QStringLiteral("{C%1-%2}").arg(s).arg(o);
                // The isolation level set this way holds for the next transaction only, so it is
                // repeated for each order.
                try {
                    // The program's saves read committed rows (TTransactionGuard).
                    c.ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
                    c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
                    c.ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, datawystaw) VALUES ('%1', 27, "
                                                   "'2026-12-03')").arg(g));
                    QStringList goods{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}")};
                    for (int i = 0; i < 3; ++i) {
                        // The goods are drawn without being put back: each order holds {A}, {B}
                        // and {C} once, in a random sequence. Stations thus write the same goods
                        // in different orders, which is what could lead to deadlocks.
                        const QString t = goods.takeAt(int(random.bounded(goods.size())));
                        c.ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, MagTyp, "
                                                       "idnmagazyn, reserve) VALUES ('%1-%2', '%1', '%3', 1, 2, 1, 1)")
                                            .arg(g).arg(i).arg(t));
                    }
                    c.ExecuteDirect(QStringLiteral("CALL zelto_ng_tools('ZMNG.after.apply', '%1', '', '', '', '', '')").arg(g));
                    c.ExecuteDirect(QStringLiteral("CALL zmng_number_draw('%1', '', '')").arg(g));
                    c.ExecuteDirect(QStringLiteral("COMMIT"));
                } catch (const Exception &e) {
                    if (++failures == 1)
                        firstFailure = e.Message();
                    // The rollback releases this order's locks and ends the transaction; the
                    // server would refuse the next order's SET TRANSACTION while one is still
                    // open.
                    c.ExecuteDirect(QStringLiteral("ROLLBACK"));
                }
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0) << firstFailure.toStdString();
    // The 6 stations with 5 orders each make 30. SUBSTRING takes the six digits after "ZO/", so
    // numbers 1 to 30 give 30 distinct and a span of 30 - 1 + 1 = 30. A repeated number lowers the
    // first figure and a gap raises the second.
    const int n = stations * orders;
    // One series: no number twice, none skipped between the first and the last.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', COUNT(DISTINCT nrzamw), MAX(CAST(SUBSTRING(nrzamw, 4, 6) AS INT)) "
                                   "- MIN(CAST(SUBSTRING(nrzamw, 4, 6) AS INT)) + 1) FROM zmng WHERE GUID LIKE '{C%'")),
              QStringLiteral("%1|%1").arg(n));
    // Each of the 30 orders has one line of quantity 1, reserved, for each of the three goods, so
    // every stock row must read 30:30.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(zamowiono_OO, ':', zarezerwowano) ORDER BY IdnTowr) "
                                   "FROM TowrPo")),
              QStringLiteral("%1:%1,%1:%1,%1:%1").arg(n));
}

}   // namespace
