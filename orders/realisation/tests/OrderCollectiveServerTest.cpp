// The collective realisation and edit of order lines on the real server:
// the lines the working table offers (what the dialog shows, the wrong ones
// with their reasons) against the orders' lines, the ticked lines made into
// one saved document compared with the rows shown, over generated orders of
// one counterparty; the refusals, each leaving no document and no copy;
// the collective edit written into the lines under its right.

#include "trade/editors/tests/EditCopyServerFixture.h"
#include "support/ServerReads.h"

#include <QRandomGenerator>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace order_collective_test {

// Fixed keys, so that the tests can name the same people, customers and goods in their SQL.
// Buyer's orders are the ones offered; Other's serve to show that a second customer stays out.
const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000021E5}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000021C5}");
const QString Other = QStringLiteral("{00000000-0000-0000-0000-0000000021C6}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000021F5}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000021F6}");
// The actions go to the server exactly as written, backticks and arrow included. Init is sent with
// the key of the current order and fills t_GUI_WE_zmpo_EDIT; Realise and Update are sent without
// an order key, since they work from the rows of that table.
const char *Init = "WIZ.B.WE.INIT.`t_GUI_WE_zmpo`<-N.IdnNg";
const char *Realise = "WIZ.B.WE.Realizuj.`t_GUI_WE_zmpo_EDIT`";
const char *Update = "WIZ.B.WE.UPDATE.`zmpo`<-`t_GUI_WE_zmpo_EDIT`";

class OrderCollectiveServer : public EditCopyServerSuite {
protected:
    // Runs once for the whole suite, after the base class has prepared the server. The rows have
    // fixed keys and are shared by the tests, so they are not inserted again for each test.
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'ODBIORCA', 'Odbiorca'), "
                           "('%2', 'INNY', 'Inny')")
                .arg(Buyer, Other));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15), "
                           "('%2', 'CHLEB', 'Chleb', 15)")
                .arg(Milk, Bread));
        admin->ExecuteDirect(
            QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Sklep')"));
        // The stock is far above what the tests take, as a generated line asks for at most 50.75,
        // so that a refusal is not caused by lack of goods.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100000), "
                                            "('%2', 1, 100000)")
                                 .arg(Milk, Bread));
    }
    // Each test gets its own session. The working table and @_IdnOper are read through it, and the
    // last test kills its connection, so a session could not be carried from test to test.
    void SetUp() override { st = LoggedOn(Ewa, QStringLiteral("ewa")); }
    // Gives the person one right, under the person's own key as both member and group. IGNORE and
    // REPLACE allow the same grant to be repeated by several tests, as rights stay in the database
    // between them.
    void grant(const char *key, const QString &person = Ewa)
    {
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2')")
                .arg(Auth(), person));
        admin->ExecuteDirect(
            QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', 1)")
                .arg(Auth(), person, QLatin1String(key)));
    }

    // Creates an order with one line for each pair of ordered and already realised quantity, and
    // returns its key. The extra text is a piece of a SET clause, applied to the header before the
    // lines exist, and turns the order into a draft, a closed one or one in another currency.
    QString order(const QString &kontr, const std::vector<std::pair<double, double>> &lines,
                  const QString &extra = QString())
    {
        auto admin = AdminConnection();
        const QString g = NewGuid();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys) "
                           "VALUES ('%1', 27, '%2', 'ZM %3', 1, 2)")
                .arg(g, kontr, g.mid(1, 8)));
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        int lp = 0;
        for (const auto &[q, done] : lines) {
            ++lp;
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, towrsymb, rodzaj, MagTyp, "
                                                "idnmagazyn, ilosc, zrealizowano, towrnazwa, cenanet, rabat) VALUES "
                                                "('%1', '%2', %3, '%4', '%9', 27, 2, 1, %5, %6, 'x', %7, %8)")
                                     .arg(NewGuid(), g)
                                     .arg(lp)
                                     .arg(lp % 2 ? Milk : Bread)
                                     .arg(q, 0, 'f', 4)
                                     .arg(done, 0, 'f', 4)
                                     .arg(1 + lp * 1.25, 0, 'f', 2)
                                     .arg(lp % 3 ? 0 : 10)
                                     .arg(lp % 2 ? QStringLiteral("MLEKO") : QStringLiteral("CHLEB")));
        }
        return g;
    }
    // Gives the server's refusal as text, and an empty string when the call went through, so a
    // success is checked by comparing with QString(). The parameters land inside a quoted SQL
    // literal: a quote meant for the server has to be written doubled by the test.
    static QString call(Station &s, const char *action, const QString &orderGuid, const QString &params)
    {
        return Refused([&] {
            s->ExecuteDirect(
                QStringLiteral("CALL _zmng_Realizuj('%1', '%2', @nothing, -1, 0, NULL, 0, 0, FALSE, 0, '', '', '', "
                               "0, '', '', '', '%3')")
                    .arg(QLatin1String(action), orderGuid, params));
        });
    }
    // Gives any single value as text, not only counts. It reads through a new administrator
    // connection, so it sees what has been committed and not what a station's open transaction
    // holds.
    static QString count(const QString &sql) { return Value(*AdminConnection(), sql); }

    Station st;
};

// Generated orders of one customer (one of them a draft, one in another
// currency: wrong), of another customer and a closed one (not offered):
// the rows offer each open line of the customer's open orders at what is
// left, the current order's ticked; random ticks of the good rows become
// one saved goods issue note whose positions are the ticked lines at the
// quantities and net values the rows showed, realising them whole.
TEST_F(OrderCollectiveServer, TheSavedDocumentHoldsTheTickedLinesAsTheRowsShowedThem)
{
    grant("ZM_REALIZUJ_ZM_ZBIORCZO");
    // The fixed seed makes the same orders and ticks come up on each run, so a failing round can
    // be repeated.
    QRandomGenerator random(2151);
    auto admin = AdminConnection();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Closes the orders of earlier rounds and tests. Without this their open lines would be
        // offered too and the row count below would not match.
        admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 8 WHERE status <> 8"));
        auto lines = [&random] {
            std::vector<std::pair<double, double>> l;
            const int n = 1 + int(random.bounded(3));
            for (int i = 0; i < n; ++i) {
                // Quantities run from 1 to 50.75 in steps of a quarter. About one line in three is
                // already realised by a quarter, which still fits four decimals: 1.25 gives
                // 0.3125. No line is fully realised, so each has something left.
                const double q = 1 + random.bounded(200) / 4.0;
                l.emplace_back(q, random.bounded(3) == 0 ? q / 4 : 0);
            }
            return l;
        };
        const QString current = order(Buyer, lines()), second = order(Buyer, lines());
        const QString draft = order(Buyer, lines(), QStringLiteral("Tymczasowa = 1"));
        const QString foreign = order(Buyer, lines(), QStringLiteral("waluta = 1"));
        // These two orders are kept without a variable: their lines must not appear among the
        // rows, which the count below would show.
        order(Other, lines());
        order(Buyer, lines(), QStringLiteral("status = 8"));
        ASSERT_EQ(call(st, Init, current, QStringLiteral("typ=REAL&")), QString());
        const auto rows =
            Rows(*st,
                 QStringLiteral("SELECT GUID, idnNg, Tag, IsWrong, ExtFlags_Inf, CAST(ilosc AS DECIMAL(19,4)) AS "
                                "ilosc, CAST(Zrealizowano AS DECIMAL(19,4)) AS zreal, CAST(WartNet AS "
                                "DECIMAL(19,2)) AS w FROM t_GUI_WE_zmpo_EDIT"));
        // Only the four orders of this customer that are still open are counted. Wrong lines are
        // included, since they are offered with a reason instead of being left out.
        EXPECT_EQ(
            QString::number(rows.size()),
            count(QStringLiteral(
                      "SELECT COUNT(*) FROM zmpo WHERE idnng IN ('%1', '%2', '%3', '%4') AND zrealizowano < ilosc")
                      .arg(current, second, draft, foreign)));
        // What the rows showed for each ticked line, by the line's key: the quantity and the net
        // value. The net value stays text, so that it can later be compared to the last digit.
        std::map<QString, std::pair<double, QString>> ticked;
        for (const auto &row : rows) {
            const QString g = row[QStringLiteral("GUID")], ng = row[QStringLiteral("idnNg")];
            EXPECT_EQ(row[QStringLiteral("Tag")], ng == current ? QStringLiteral("1") : QStringLiteral("0"));
            // The draft and the order in another currency are the wrong ones. The reason is
            // checked below for the draft alone.
            EXPECT_EQ(row[QStringLiteral("IsWrong")],
                      ng == draft || ng == foreign ? QStringLiteral("1") : QStringLiteral("0"));
            if (ng == draft) {
                EXPECT_EQ(row[QStringLiteral("ExtFlags_Inf")], QStringLiteral("Zamówienie tymczasowe."));
            }
            // The row offers what is left, not what was ordered: 10 ordered with 2.5 realised
            // shows 7.5. The tolerance is half of the fourth decimal, the last one kept.
            EXPECT_NEAR(
                row[QStringLiteral("ilosc")].toDouble(),
                count(QStringLiteral("SELECT ilosc - zrealizowano FROM zmpo WHERE GUID = '%1'").arg(g)).toDouble(),
                0.00005);
            EXPECT_NEAR(row[QStringLiteral("zreal")].toDouble(),
                        count(QStringLiteral("SELECT zrealizowano FROM zmpo WHERE GUID = '%1'").arg(g)).toDouble(),
                        0.00005);
            // Wrong rows are never ticked here, as one would have the whole call refused. Of the
            // good ones about two in three are taken.
            const bool tick = row[QStringLiteral("IsWrong")] == QStringLiteral("0") && random.bounded(3) != 0;
            // Written for unticked rows too, because Init has already ticked the lines of the
            // current order and those ticks must give way to the random choice.
            st->ExecuteDirect(
                QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET Tag = %1 WHERE GUID = '%2'").arg(tick ? 1 : 0).arg(g));
            if (tick)
                ticked[g] = {row[QStringLiteral("ilosc")].toDouble(), row[QStringLiteral("w")]};
        }
        // A call with nothing ticked is refused, which the next test covers, so such a round ends
        // here.
        if (ticked.empty())
            continue;
        ASSERT_EQ(call(st, Realise, QString(), QStringLiteral("rodzaj=10&Typ_Przepisania_Cen=0&AutoNum=1&")),
                  QString());
        // The server leaves the new document's key in a session variable, so it has to be read
        // through the station that made the call.
        const QString doc = Value(*st, QStringLiteral("SELECT @_IdnOper"));
        ASSERT_FALSE(doc.isEmpty());
        // The last part is the comparison nrdokmag <> '', which gives 1 when the document has
        // received a number.
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT CONCAT(rodzaj, '|', kontrGUID, '|', nrdokmag <> '') FROM opng WHERE GUID = '%1'")
                            .arg(doc)),
                  QStringLiteral("10|%1|1").arg(Buyer));
        const auto stored = Rows(*admin,
                                 QStringLiteral("SELECT GUIDzm, CAST(ilosc AS DECIMAL(19,4)) AS q, CAST(wartnet AS "
                                                "DECIMAL(19,2)) AS w FROM oppo WHERE GUIDNg = '%1'")
                                     .arg(doc));
        EXPECT_EQ(stored.size(), ticked.size());
        for (const auto &p : stored) {
            const QString line = p[QStringLiteral("GUIDzm")];
            // Stops on a position whose line was not ticked. Without the check, the lookup by key
            // below would add an empty entry to the map and compare against it.
            ASSERT_TRUE(ticked.count(line)) << line.toStdString();
            EXPECT_NEAR(p[QStringLiteral("q")].toDouble(), ticked[line].first, 0.00005);
            EXPECT_EQ(p[QStringLiteral("w")], ticked[line].second);
            // The row offered the whole remainder, so the line must now be complete: 2.5 realised
            // before and 7.5 from the document make the 10 ordered.
            EXPECT_EQ(count(QStringLiteral("SELECT zrealizowano = ilosc FROM zmpo WHERE GUID = '%1'").arg(line)),
                      QStringLiteral("1"));
        }
        // The save must also clear its edit copies; one left behind would show up here.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
    }
}

// What the server refuses, leaving no document and no copy: no right,
// nothing ticked, a wrong row ticked, a line of another customer's order
// put into the table, a kind other than the orders' side, bad parameters,
// a caller's open transaction.
TEST_F(OrderCollectiveServer, RefusalsLeaveNoDocumentAndNoCopy)
{
    auto admin = AdminConnection();
    // Leaves the orders made below as the only open ones, so that the rows of the working table
    // are known.
    admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 8"));
    const QString current = order(Buyer, {{5, 0}, {3, 0}});
    const QString draft = order(Buyer, {{2, 0}}, QStringLiteral("Tymczasowa = 1"));
    const QString other = order(Other, {{4, 0}});
    // An earlier test may have granted the right, and it would still be there. It is taken away to
    // see the refusal and then granted for the cases that follow.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(Auth(), Ewa));
    EXPECT_EQ(call(st, Init, current, QStringLiteral("typ=REAL&")),
              QStringLiteral("Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_REALIZUJ_ZM_ZBIORCZO"));
    grant("ZM_REALIZUJ_ZM_ZBIORCZO");
    // The state before the cases: the number of documents and the realised quantities of the lines
    // in a fixed order. Both are compared after each refusal.
    const QString documents = count(QStringLiteral("SELECT COUNT(*) FROM opng"));
    const QString lines = count(QStringLiteral("SELECT GROUP_CONCAT(zrealizowano ORDER BY idn) FROM zmpo"));
    const QString good = QStringLiteral("rodzaj=10&Typ_Przepisania_Cen=1&AutoNum=1&");
    // One refused call: the SQL that spoils the working table after Init, the parameters, and the
    // expected message. A null Refusal means that some message must come but its wording is not
    // checked. Transaction has the station open a transaction before the call.
    struct Case {
        const char *Name;
        QString Change, Params;
        const char *Refusal;
        bool Transaction = false;
    };
    // The cases with a Change spoil the rows and send good parameters; those without one leave the
    // rows as Init made them. The wrong row case also clears IsWrong, so the server has to judge
    // the lines again and not go by the flag in the table. Doubled quotes reach the server as
    // single ones.
    const std::vector<Case> cases = {
        {"nothing ticked", QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET Tag = 0"), good,
         "Nie zaznaczono żadnej pozycji do realizacji."},
        {"a wrong row ticked", QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET Tag = 1, IsWrong = 0"), good, nullptr},
        {"another customer's line",
         QStringLiteral("INSERT INTO t_GUI_WE_zmpo_EDIT (GUID, Tag) SELECT GUID, 1 FROM zmpo WHERE "
                        "idnng = '%1'")
             .arg(other),
         good, nullptr},
        {"an unknown line", QStringLiteral("INSERT INTO t_GUI_WE_zmpo_EDIT (GUID, Tag) VALUES ('{X''Y}', 1)"), good,
         "Nie ma takiej pozycji zamówienia."},
        {"a receipt for a customer", QString(), QStringLiteral("rodzaj=12&Typ_Przepisania_Cen=1&AutoNum=1&"),
         "Z tych zamówień nie wystawia się dokumentu tego rodzaju."},
        {"no numbering", QString(), QStringLiteral("rodzaj=10&Typ_Przepisania_Cen=1&AutoNum=0&"),
         "Niepoprawne parametry realizacji zbiorczej zamówień."},
        {"a hostile mode", QString(), QStringLiteral("rodzaj=10&Typ_Przepisania_Cen=1'' OR ''1&AutoNum=1&"),
         "Niepoprawne parametry realizacji zbiorczej zamówień."},
        {"an open transaction", QString(), good, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Fills the working table afresh, so that the change made by one case does not cause the
        // refusal of the next.
        ASSERT_EQ(call(st, Init, current, QStringLiteral("typ=REAL&")), QString());
        if (!c.Change.isEmpty())
            st->ExecuteDirect(c.Change);
        if (c.Transaction)
            st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        const QString why = call(st, Realise, QString(), c.Params);
        // Ends the transaction the case opened. Left open, it would also meet the Init of a
        // following case.
        if (c.Transaction)
            st->ExecuteDirect(QStringLiteral("ROLLBACK"));
        if (c.Refusal)
            EXPECT_EQ(why, QString::fromUtf8(c.Refusal));
        else
            EXPECT_FALSE(why.isEmpty());
        // Checked after each case and not once at the end, so a leftover is reported under the
        // name of the case that made it.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM opng")), documents);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("SELECT GROUP_CONCAT(zrealizowano ORDER BY idn) FROM zmpo")), lines);
    }
    // The draft's key is not read, but the order itself is needed: its line is the wrong row that
    // the second case ticks.
    Q_UNUSED(draft);
}

// The collective edit: under its own right, every line of the customer's
// open orders offered; the edited columns written into the lines, the
// others kept; refused whole while an editor holds one of the orders.
TEST_F(OrderCollectiveServer, TheCollectiveEditWritesTheEditedColumnsIntoTheLines)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 8"));
    // Three lines in all, the first of them fully realised. The collective edit must offer it as
    // well, as it is about open orders and not about what is left to realise.
    const QString a = order(Buyer, {{5, 5}, {3, 0}}), b = order(Buyer, {{4, 0}});
    // The right to realise collectively would not do here: the message names a separate right for
    // the edit.
    EXPECT_EQ(call(st, Init, a, QStringLiteral("typ=EDIT&")),
              QStringLiteral("Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_EDYCJA_ZM_ZBIORCZO"));
    grant("ZM_EDYCJA_ZM_ZBIORCZO");
    ASSERT_EQ(call(st, Init, a, QStringLiteral("typ=EDIT&")), QString());
    // Two lines of the first order and one of the second, none of them wrong.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(IsWrong)) FROM t_GUI_WE_zmpo_EDIT")),
              QStringLiteral("3|0"));
    // Each row gets a number made from its line number, a remark with quotes and a date. The
    // quantity of 999 is a trap: it is not among the columns to be written, and the orders must
    // keep their own.
    st->ExecuteDirect(
        QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET nr_zmiany = CONCAT('Z-', lp), info = 'uwaga ''x''', "
                       "data_dod_1 = '2026-02-03 00:00:00', ilosc = 999"));
    // An editor holding one of the orders stops the whole.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng_e (GUID, idn) VALUES ('%1', 0)").arg(b));
    // The row in zmng_e stands for an editor that has the second order open.
    EXPECT_EQ(call(st, Update, QString(), QStringLiteral("typ=EDIT&")),
              QStringLiteral("Zamówienie to jest edytowane przez innego użytkownika."));
    // Lines of the first order must be untouched too, though nobody holds it: the update takes all
    // the orders or none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zmpo WHERE nr_zmiany <> ''")), QStringLiteral("0"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng_e WHERE GUID = '%1'").arg(b));
    // The same rows are sent again without a new Init, so the refusal must have left the working
    // table as it was.
    EXPECT_EQ(call(st, Update, QString(), QStringLiteral("typ=EDIT&")), QString());
    // The lines come in the order they were inserted, so Z-1 and Z-2 are the first order's and the
    // last Z-1 the second's. The quantities are still 5, 3 and 4, not 999.
    EXPECT_EQ(
        count(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nr_zmiany, '|', info, '|', DATE(data_dod_1), '|', "
                             "CAST(ilosc AS DECIMAL(9,2))) ORDER BY idn) FROM zmpo WHERE idnng IN ('%1', '%2')")
                  .arg(a, b)),
        QStringLiteral("Z-1|uwaga 'x'|2026-02-03|5.00,Z-2|uwaga 'x'|2026-02-03|3.00,Z-1|uwaga 'x'|2026-02-03|4.00"));
}

// A realisation killed while its save waits for a line another
// transaction holds leaves no document and the lines as they were; two
// stations realising the customer's two orders at once behind a held
// order both save, under two numbers.
TEST_F(OrderCollectiveServer, AKilledRealisationLeavesNothingAndTwoStationsSaveUnderTwoNumbers)
{
    const QString jan = QStringLiteral("{00000000-0000-0000-0000-0000000021E6}");
    grant("ZM_REALIZUJ_ZM_ZBIORCZO");
    grant("ZM_REALIZUJ_ZM_ZBIORCZO", jan);
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 8"));
    const QString o = order(Buyer, {{5, 0}, {2, 0}});
    const QString params = QStringLiteral("rodzaj=10&Typ_Przepisania_Cen=1&AutoNum=1&");
    const QString documents = count(QStringLiteral("SELECT COUNT(*) FROM opng"));
    ASSERT_EQ(call(st, Init, o, QStringLiteral("typ=REAL&")), QString());
    // A separate connection keeps the lines of the order locked in an open transaction, which
    // makes the save wait at a known place.
    auto holder = AdminConnection();
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder->ExecuteDirect(QStringLiteral("SELECT idn FROM zmpo WHERE idnng = '%1' FOR UPDATE").arg(o));
    // Read before the thread starts, because from then on the station's connection is busy with
    // the call.
    const quint64 victim = st->ConnectionId();
    // Written by the thread and read by the waiting loop at the same time, hence atomic. It
    // becomes true if the call is refused before it ever reaches the lock.
    std::atomic<bool> failed{false};
    std::thread run([&] { failed = !call(st, Realise, QString(), params).isEmpty(); });
    auto watcher = AdminConnection();
    // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the program.
    EXPECT_TRUE(WaitForRowLockWait(*watcher, victim, [&] { return failed.load(); }));
    // Dropping the connection makes the server roll back whatever the save had written so far.
    watcher->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(victim));
    // The thread is joined before the holder lets the lines go. In the other order the realisation
    // could get its lock and finish.
    run.join();
    holder->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(failed);
    // Neither a document nor a realised quantity may remain, so the same order can be used again
    // below.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM opng")), documents);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(zrealizowano) FROM zmpo WHERE idnng = '%1'").arg(o)).toDouble(), 0.0);

    // Two stations, one order each, both waiting for a held order line.
    Station a = LoggedOn(Ewa, QStringLiteral("ewa")), b = LoggedOn(jan, QStringLiteral("jan"));
    // A second order of the same customer, made only now, so that each of the two stations has one
    // of its own.
    const QString second = order(Buyer, {{3, 0}});
    ASSERT_EQ(call(a, Init, o, QStringLiteral("typ=REAL&")), QString());
    ASSERT_EQ(call(b, Init, second, QStringLiteral("typ=REAL&")), QString());
    // Both tables offer the lines of both orders, as they belong to one customer. Each station
    // keeps ticks on its own order alone, so the two documents do not share a line.
    b->ExecuteDirect(QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET Tag = IF(idnNg = '%1', 1, 0)").arg(second));
    a->ExecuteDirect(QStringLiteral("UPDATE t_GUI_WE_zmpo_EDIT SET Tag = IF(idnNg = '%1', 1, 0)").arg(o));
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    // All three lines are locked in one go, so neither station can finish before the holder
    // commits.
    holder->ExecuteDirect(QStringLiteral("SELECT idn FROM zmpo WHERE idnng IN ('%1', '%2') FOR UPDATE").arg(o, second));
    // Each text is written by one thread and read only after that thread is joined, so no lock is
    // needed.
    QString whyA, whyB;
    std::thread first([&] { whyA = call(a, Realise, QString(), params); });
    std::thread other([&] { whyB = call(b, Realise, QString(), params); });
    // Gives both calls time to arrive at the held lines, so that the commit releases them together
    // and they compete for the next number. A call that comes later only overlaps less; the
    // expected results stay the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    holder->ExecuteDirect(QStringLiteral("COMMIT"));
    first.join();
    other.join();
    EXPECT_EQ(whyA, QString());
    EXPECT_EQ(whyB, QString());
    // The variable belongs to the session, so each station gives the key of its own document.
    const QString docA = Value(*a, QStringLiteral("SELECT @_IdnOper")),
                  docB = Value(*b, QStringLiteral("SELECT @_IdnOper"));
    // Two different numbers give 2. A number used twice, a missing document or an empty number
    // would give less.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(DISTINCT nrdokmag) FROM opng WHERE GUID IN ('%1', '%2') AND nrdokmag <> ''")
                  .arg(docA, docB)),
        QStringLiteral("2"));
    // The first order's lines come first, 5 and 2, then the second order's 3: both orders are
    // realised in full and neither was counted twice.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT GROUP_CONCAT(CAST(zrealizowano AS DECIMAL(9,2)) ORDER BY idn) FROM zmpo WHERE idnng "
                        "IN ('%1', '%2')")
                        .arg(o, second)),
              QStringLiteral("5.00,2.00,3.00"));
}

}   // namespace order_collective_test
