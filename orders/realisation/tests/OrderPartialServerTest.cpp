// The partial realisation of an order on the real server: the working rows
// the server offers (what the dialog shows) against the order's lines, the
// choice and quantities a station writes back, and the document saved from
// them against what the rows showed, over generated orders; the rows of one
// session kept from every other, and the refusals that leave the copy and
// the rows as they were.

#include "orders/realisation/OrderPartialRealisation.h"
#include "trade/editors/tests/EditCopyServerFixture.h"
#include "support/ServerReads.h"

#include <QRandomGenerator>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace order_partial_test {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000021E1}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000021E2}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000021C1}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000021F1}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000021F2}");

class OrderPartialServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'ODBIORCA', 'Odbiorca')")
                .arg(Buyer));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15), "
                           "('%2', 'CHLEB', 'Chleb', 15)")
                .arg(Milk, Bread));
        admin->ExecuteDirect(
            QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Sklep')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100000), "
                                            "('%2', 1, 100000)")
                                 .arg(Milk, Bread));
    }
    void SetUp() override { st = LoggedOn(Ewa, QStringLiteral("ewa")); }

    // An order of the kind with lines of (ordered, realised) quantities.
    QString order(int rodzaj, const std::vector<std::pair<double, double>> &lines, const QString &extra = QString())
    {
        auto admin = AdminConnection();
        const QString g = NewGuid();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys) "
                           "VALUES ('%1', %2, '%3', 'ZM %4', 1, 2)")
                .arg(g)
                .arg(rodzaj)
                .arg(Buyer, g.mid(1, 8)));
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        int lp = 0;
        for (const auto &[q, done] : lines) {
            ++lp;
            admin->ExecuteDirect(
                QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, towrsymb, rodzaj, MagTyp, "
                               "idnmagazyn, ilosc, zrealizowano, towrnazwa, cenanet, rabat, nr_zmiany) VALUES "
                               "('%1', '%2', %3, '%4', '%11', %5, %8, 1, %6, %7, 'x', %9, %10, 'Z%3')")
                    .arg(NewGuid(), g)
                    .arg(lp)
                    .arg(lp % 2 ? Milk : Bread)
                    .arg(rodzaj)
                    .arg(q, 0, 'f', 4)
                    .arg(done, 0, 'f', 4)
                    .arg(rodzaj == 28 || rodzaj == 74 ? 0 : 2)
                    .arg(1 + lp * 1.25, 0, 'f', 2)
                    .arg(lp % 3 ? 0 : 10)
                    .arg(lp % 2 ? QStringLiteral("MLEKO") : QStringLiteral("CHLEB")));
        }
        return g;
    }
    static QString call(Station &s, const char *action, const QString &orderGuid, const QString &doc)
    {
        return Refused([&] {
            s->ExecuteDirect(QStringLiteral("SET @IdnOper = '%1'").arg(doc));
            s->ExecuteDirect(
                QStringLiteral("CALL _zmng_Realizuj('%1', '%2', @IdnOper, -1, 0, NULL, 0, 0, FALSE, 0, '', '', '', "
                               "0, '', '', '', '')")
                    .arg(QLatin1String(action), orderGuid));
        });
    }
    // The copy of the new document doc started from the order (the road's
    // steps after the dialog), the chosen rows then moved into it.
    static QString startAndMove(Station &s, const QString &doc, const QString &orderGuid, const QString &mode)
    {
        const QString why = Refused([&] {
            s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(doc));
            s->ExecuteDirect(
                QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '%3', "
                               "'', '')")
                    .arg(doc, orderGuid, mode));
        });
        return why.isEmpty() ? call(s, "WIZ.A.WORLD.M->E", orderGuid, doc) : why;
    }
    static QString inCopy(const QString &copy)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDzm, '=', CAST(ilosc AS "
                                    "DECIMAL(19,4))) ORDER BY GUIDzm), '') FROM oppo_e WHERE IdnOper_e = '%1'")
                         .arg(copy));
    }
    static QString rowsOf(Station &s, const QString &doc)
    {
        return Value(
            *s,
            QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDZM, ':', Tag, ':', CAST(Ilosc AS DECIMAL(19,4))) "
                           "ORDER BY GUIDZM), '') FROM oppo_m WHERE IdnOper = '%1'")
                .arg(doc));
    }

    Station st;
};

// Generated orders of a customer, a supplier and an internal one, lines
// partly realised already: the rows offer every open line at what is left
// (as the lines store it); random choices and quantities written back as
// the dialog writes them; the saved document holds exactly the chosen
// lines at the chosen quantities and, in price mode 0, at the net values
// the rows showed; the lines are realised by those quantities.
TEST_F(OrderPartialServer, TheSavedDocumentHoldsWhatTheRowsShowedAndRealisesTheChosenQuantities)
{
    QRandomGenerator random(2150);
    for (int round = 0; round < 4; ++round) {
        for (const int kind : {27, 28, 91}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(kind).arg(round).toStdString());
            std::vector<std::pair<double, double>> lines;
            const int n = 2 + int(random.bounded(4));
            for (int i = 0; i < n; ++i) {
                const double q = 1 + random.bounded(400) / 4.0;
                const int state = int(random.bounded(3));
                lines.emplace_back(q, state == 0 ? 0 : state == 1 ? q / 4 : q);
            }
            lines.emplace_back(7.5, 0);
            const QString o = order(kind, lines);
            const QString doc = NewGuid();
            ASSERT_EQ(call(st, "WIZ.A.INIT", o, doc), QString());
            // What the dialog shows of each line is what the line stores.
            auto admin = AdminConnection();
            const auto shown =
                Rows(*st,
                     QStringLiteral("SELECT p.GUID, p.GUIDZM, p.Tag, CAST(zp.ilosc AS DECIMAL(19,4)) AS "
                                    "zamowiono, CAST(zp.zrealizowano AS DECIMAL(19,4)) AS zreal, CAST(p.Ilosc "
                                    "AS DECIMAL(19,4)) AS ilosc, zp.nr_zmiany FROM oppo_m p JOIN zmpo zp ON "
                                    "zp.GUID = p.GUIDZM WHERE p.IdnOper = '%1' ORDER BY p.lp")
                         .arg(doc));
            EXPECT_EQ(
                QString::number(shown.size()),
                Value(*admin,
                      QStringLiteral("SELECT COUNT(*) FROM zmpo WHERE idnng = '%1' AND zrealizowano < ilosc").arg(o)));
            std::map<QString, double> chosen;
            for (const auto &row : shown) {
                EXPECT_EQ(row[QStringLiteral("Tag")], QStringLiteral("0"));
                EXPECT_EQ(row[QStringLiteral("ilosc")],
                          Value(*admin,
                                QStringLiteral("SELECT CAST(ilosc - zrealizowano AS DECIMAL(19,4)) FROM zmpo WHERE "
                                               "GUID = '%1'")
                                    .arg(row[QStringLiteral("GUIDZM")])));
                // Each row chosen or not, at what is left or a part of it.
                const bool take = random.bounded(3) != 0 || row == shown.back();
                const double left = row[QStringLiteral("ilosc")].toDouble();
                const double q =
                    random.bounded(2) ? left : std::max(0.25, std::floor(left * random.bounded(100) / 25) / 4);
                st->ExecuteDirect(
                    QStringLiteral("update oppo_m set Tag = %1, Ilosc = %2 where guid = '%3' and IdnOper = '%4'")
                        .arg(take ? 0 : 1)
                        .arg(TOrderPartialRealisation::QuantityText(q), row[QStringLiteral("GUID")], doc));
                if (take)
                    chosen[row[QStringLiteral("GUIDZM")]] = q;
            }
            // The values the dialog shows after the choice, by line.
            std::map<QString, QString> values;
            for (const auto &row : Rows(*st,
                                        QStringLiteral("SELECT GUIDZM, CAST(WartNet AS DECIMAL(19,2)) AS w FROM oppo_m "
                                                       "WHERE IdnOper = '%1' AND Tag = 0")
                                            .arg(doc)))
                values[row[QStringLiteral("GUIDZM")]] = row[QStringLiteral("w")];
            const QString before = Value(*admin,
                                         QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, '=', zrealizowano) ORDER BY "
                                                        "GUID) FROM zmpo WHERE idnng = '%1'")
                                             .arg(o));
            ASSERT_EQ(startAndMove(st, doc, o, QStringLiteral("0")), QString());
            QStringList expected;
            for (const auto &[line, q] : chosen)
                expected << QStringLiteral("%1=%2").arg(line, QString::number(q, 'f', 4));
            EXPECT_EQ(inCopy(doc), expected.join(u','));
            EXPECT_EQ(rowsOf(st, doc), QString()) << "the move takes the rows";
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(doc));
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(doc));
            // The stored positions: the chosen quantities at the values shown.
            for (const auto &row : Rows(*admin,
                                        QStringLiteral("SELECT GUIDzm, CAST(ilosc AS DECIMAL(19,4)) AS q, CAST(wartnet "
                                                       "AS DECIMAL(19,2)) AS w FROM oppo WHERE GUIDNg = '%1'")
                                            .arg(doc))) {
                const QString line = row[QStringLiteral("GUIDzm")];
                ASSERT_TRUE(chosen.count(line)) << line.toStdString();
                EXPECT_NEAR(row[QStringLiteral("q")].toDouble(), chosen[line], 0.00005);
                EXPECT_EQ(row[QStringLiteral("w")], values[line]) << line.toStdString();
            }
            // Each line realised by its chosen quantity, the others as they were.
            for (const QString &pair : before.split(u',')) {
                const QString line = pair.section(u'=', 0, 0);
                const double was = pair.section(u'=', 1).toDouble();
                const double now =
                    Value(*admin, QStringLiteral("SELECT zrealizowano FROM zmpo WHERE GUID = '%1'").arg(line))
                        .toDouble();
                EXPECT_NEAR(now, was + (chosen.count(line) ? chosen[line] : 0.0), 0.00005) << line.toStdString();
            }
        }
    }
}

// The rows are the session's own: another station neither sees nor
// changes them, and no station writes more than the choice and the
// quantity, nor adds or removes rows but through the server's routine.
TEST_F(OrderPartialServer, TheWorkingRowsAreTheSessionsOwnAndOnlyTheirChoiceIsWritten)
{
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString o = order(27, {{5, 0}, {3, 1}});
    const QString doc = NewGuid();
    ASSERT_EQ(call(st, "WIZ.A.INIT", o, doc), QString());
    const QString mine = rowsOf(st, doc);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(rowsOf(jan, doc), QString());
    jan->ExecuteDirect(QStringLiteral("UPDATE oppo_m SET Tag = 1, Ilosc = 99 WHERE IdnOper = '%1'").arg(doc));
    EXPECT_EQ(call(jan, "WIZ.A.CLEAR", QString(), doc), QString());
    EXPECT_EQ(rowsOf(st, doc), mine);
    for (const QString &sql :
         {QStringLiteral("UPDATE oppo_m SET GUIDZM = 'x' WHERE IdnOper = '%1'"),
          QStringLiteral("UPDATE oppo_m SET IdnOper = 'x' WHERE IdnOper = '%1'"),
          QStringLiteral("DELETE FROM oppo_m WHERE IdnOper = '%1'"),
          QStringLiteral("INSERT INTO oppo_m (GUID, IdnOper, GUIDZM, Tag, Ilosc) VALUES ('{X}', '%1', "
                         "'{Y}', 0, 1000)"),
          QStringLiteral("UPDATE %2._oppo_m SET Ilosc = 1000 WHERE IdnOper = '%1'")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(Refused([&] {
                         st->ExecuteDirect(
                             QString(sql).replace(QStringLiteral("%1"), doc).replace(QStringLiteral("%2"), Auth()));
                     }).isEmpty());
    }
    EXPECT_EQ(rowsOf(st, doc), mine);
    // The session's own cancel drops them.
    EXPECT_EQ(call(st, "WIZ.A.CLEAR", QString(), doc), QString());
    EXPECT_EQ(rowsOf(st, doc), QString());
}

// What the server refuses, the copy then as the order's start left it and
// the rows as they were: nothing chosen, a quantity above what is left or
// below 0, another order's key, another station's copy, the routine's keys
// out of turn; the order's own refusals at the start.
TEST_F(OrderPartialServer, RefusalsLeaveTheCopyAndTheRowsAsTheyWere)
{
    auto admin = AdminConnection();
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString o = order(27, {{5, 0}, {3, 1}});
    const QString other = order(27, {{4, 0}});
    struct Case {
        const char *Name, *Update, *Refusal;
        bool OtherOrder = false, OtherStation = false;
    };
    const Case cases[] = {
        {"nothing chosen", "Tag = 1", "Nie wybrano żadnej pozycji do realizacji."},
        {"a zero quantity", "Ilosc = 0", "Nie wybrano żadnej pozycji do realizacji."},
        {"more than is left", "Ilosc = Ilosc + 0.0001", nullptr},
        {"a negative quantity", "Ilosc = IF(lp = 1, -1, Ilosc)", nullptr},
        {"another order's key", "Tag = 0", "Pozycje wybrane do realizacji nie należą do tego zamówienia.", true},
        {"another station's copy", "Tag = 0", "Kopia edycyjna dokumentu nie należy do tej sesji programu.", false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString doc = NewGuid();
        ASSERT_EQ(call(st, "WIZ.A.INIT", o, doc), QString());
        st->ExecuteDirect(
            QStringLiteral("UPDATE oppo_m SET %1 WHERE IdnOper = '%2'").arg(QLatin1String(c.Update), doc));
        const QString rows = rowsOf(st, doc);
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(doc));
        st->ExecuteDirect(
            QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '0', '', '')")
                .arg(doc, o));
        const QString copy = inCopy(doc);
        const QString why = call(c.OtherStation ? jan : st, "WIZ.A.WORLD.M->E", c.OtherOrder ? other : o, doc);
        if (c.Refusal)
            EXPECT_EQ(why, QString::fromUtf8(c.Refusal));
        else
            EXPECT_TRUE(why.startsWith(QStringLiteral("Ilość do realizacji towaru \"MLEKO\" jest niepoprawna")))
                << why.toStdString();
        EXPECT_EQ(inCopy(doc), copy);
        EXPECT_EQ(rowsOf(st, doc), rows);
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(doc));
    }
    // The start's refusals: a closed order, a draft, one with nothing left,
    // a document that exists already, no such order.
    const QString saved = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj) VALUES ('%1', 10)").arg(saved));
    const struct {
        const char *Name;
        QString Order, Doc;
        const char *Refusal;
    } starts[] = {
        {"closed", order(27, {{5, 0}}, QStringLiteral("status = 8")), NewGuid(),
         "Zamówienie posiada status uniemożliwiający realizację."},
        {"a draft", order(27, {{5, 0}}, QStringLiteral("Tymczasowa = 1")), NewGuid(),
         "Zamówienie tymczasowe nie może być realizowane."},
        {"nothing left", order(27, {{5, 5}}), NewGuid(), "Zamówienie nie ma pozycji do realizacji."},
        {"an offer", order(87, {{5, 0}}), NewGuid(), "Tego rodzaju zamówienia nie realizuje się dokumentem handlowym."},
        {"a hostile key", QStringLiteral("x' OR '1'='1"), NewGuid(),
         "Nie ma takiego zamówienia albo nie masz do niego dostępu."},
        {"a saved document", o, saved, "Zamówienie realizuje się w nowym dokumencie."},
    };
    for (const auto &c : starts) {
        SCOPED_TRACE(c.Name);
        const QString why = Refused([&] {
            st->ExecuteDirect(QStringLiteral("SET @IdnOper = '%1'").arg(c.Doc));
            st->ExecuteDirect(
                QStringLiteral("CALL _zmng_Realizuj('WIZ.A.INIT', %1, @IdnOper, -1, 0, NULL, 0, 0, FALSE, 0, '', "
                               "'', '', 0, '', '', '', '')")
                    .arg(st->QuotedString(c.Order)));
        });
        EXPECT_EQ(why, QString::fromUtf8(c.Refusal));
        EXPECT_EQ(rowsOf(st, c.Doc), QString());
    }

    // Inside the caller's transaction the move goes with its rollback.
    const QString doc = NewGuid();
    ASSERT_EQ(call(st, "WIZ.A.INIT", o, doc), QString());
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_m SET Ilosc = 1 WHERE IdnOper = '%1'").arg(doc));
    const QString rows = rowsOf(st, doc);
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(doc));
    st->ExecuteDirect(
        QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '0', '', '')")
            .arg(doc, o));
    const QString copy = inCopy(doc);
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(call(st, "WIZ.A.WORLD.M->E", o, doc), QString());
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(inCopy(doc), copy);
    EXPECT_EQ(rowsOf(st, doc), rows);
    // Outside it the move is whole: both lines at 1.
    EXPECT_EQ(call(st, "WIZ.A.WORLD.M->E", o, doc), QString());
    EXPECT_TRUE(inCopy(doc).contains(QStringLiteral("=1.0000"))) << inCopy(doc).toStdString();
    EXPECT_EQ(
        Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1' AND ilosc = 1").arg(doc)),
        QStringLiteral("2"));
}

// A move killed while it waits for a position another transaction holds
// (after it took the lines not chosen out of the copy) leaves the copy and
// the rows whole: the move is one transaction.
TEST_F(OrderPartialServer, AKilledMoveLeavesTheCopyAndTheRowsAsTheyWere)
{
    const QString o = order(27, {{5, 0}, {3, 0}});
    const QString doc = NewGuid();
    ASSERT_EQ(call(st, "WIZ.A.INIT", o, doc), QString());
    st->ExecuteDirect(
        QStringLiteral("UPDATE oppo_m SET Tag = IF(lp = 1, 1, 0), Ilosc = 2 WHERE IdnOper = '%1'").arg(doc));
    const QString rows = rowsOf(st, doc);
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(doc));
    st->ExecuteDirect(
        QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '0', '', '')")
            .arg(doc, o));
    const QString copy = inCopy(doc);
    auto holder = AdminConnection();
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder->ExecuteDirect(
        QStringLiteral("SELECT idn FROM oppo_e WHERE IdnOper_e = '%1' AND lp = 2 FOR UPDATE").arg(doc));
    const quint64 victim = st->ConnectionId();
    std::atomic<bool> failed{false};
    std::thread run([&] { failed = !call(st, "WIZ.A.WORLD.M->E", o, doc).isEmpty(); });
    auto watcher = AdminConnection();
    EXPECT_TRUE(WaitForRowLockWait(*watcher, victim, [&] { return failed.load(); }));
    watcher->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(victim));
    run.join();
    holder->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(failed);
    EXPECT_EQ(inCopy(doc), copy);
    EXPECT_EQ(Value(*AdminConnection(),
                    QStringLiteral("SELECT COUNT(*) FROM %1._oppo_m WHERE IdnOper = '%2'").arg(Auth(), doc)),
              QStringLiteral("2"));
    Q_UNUSED(rows);
}

TEST(OrderPartialQuantities, QuantitiesGoToTheServerWithADotAndSixDecimals)
{
    EXPECT_EQ(TOrderPartialRealisation::QuantityText(2.5), QStringLiteral("2.500000"));
    EXPECT_EQ(TOrderPartialRealisation::QuantityText(1234.1234567), QStringLiteral("1234.123457"));
    EXPECT_EQ(TOrderPartialRealisation::QuantityText(0), QStringLiteral("0.000000"));
}

}   // namespace order_partial_test
