// The batch realisation of standing orders on the real server: each order
// realised into its saved document by one call, compared with the order's
// lines over generated orders; the orders it does not realise left whole
// with their reasons in the session's problems text; the call as a station
// holding the program's account meets it (open and XA transactions, no
// session, temporary tables of the routine's names, hostile keys, several
// stations at once, a KILL in the middle, its own clock and zone).

#include "trade/documents/tests/SessionAccount.h"
#include "trade/editors/tests/EditCopyServerFixture.h"

#include <QRandomGenerator>

#include <thread>

#include <gtest/gtest.h>

namespace order_standing_test {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000022E1}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000022E2}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000022C1}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000022F1}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000022F2}");
// No person is ever put into this group: grant() gives a person only the group with the person's
// own key. An order carrying it in ugrpGUID is therefore one that the stations here have no access
// to.
const QString Group = QStringLiteral("{00000000-0000-0000-0000-0000000022A1}");

// Orders are written straight into the tables by order() on an admin connection, realised through
// a logged-on station by realise(), and read back on admin connections by lines() and
// documentsOf(). The station is thus judged by what it left in the tables, not by what it was
// told. Each test starts with a fresh Ewa station holding the right; a test that needs a second
// station logs Jan on itself and grants him the right when he has to realise.
class OrderStandingServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'STALY', 'Odbiorca stały')").arg(Buyer));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', "
                                            "15), ('%2', 'CHLEB', 'Chleb', 15)")
                                 .arg(Milk, Bread));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Sklep')"));
        // Warehouse 3 is the one inserted here with pozabilans = 1. The deposit test copies into
        // it and expects warehouse 1 to be refused as one on the balance.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, pozabilans) VALUES (3, 'Depozyt', 1)"));
        // A million of each article in warehouse 1 covers the few units the ordinary orders take,
        // while the 9000000 ordered in the refusal test exceeds it.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000000), "
                                            "('%2', 1, 1000000)")
                                 .arg(Milk, Bread));
    }
    void SetUp() override
    {
        st = LoggedOn(Ewa, QStringLiteral("ewa"));
        // Granted again before each test, because the refusal test lowers Ewa's level to 0 and the
        // row would otherwise keep that value.
        grant(Ewa);
    }
    // Can be repeated for the same person: the group row is ignored when it already exists, and
    // REPLACE overwrites the level, so grant(person, 0) withdraws the right that grant(person)
    // gave.
    static void grant(const QString &person, int level = 1)
    {
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2')").arg(Auth(), person));
        admin->ExecuteDirect(QStringLiteral("REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                                            "'ZM_REALIZUJ_ZM_PERMANENTNE', %3)")
                                 .arg(Auth(), person)
                                 .arg(level));
    }

    // A standing order of the kind with lines of (ordered, realised).
    static QString order(int rodzaj, const std::vector<std::pair<double, double>> &lines, const QString &extra = QString())
    {
        auto admin = AdminConnection();
        const QString g = NewGuid();
        // The order's number is built from its key: mid(1, 8) skips the opening brace and takes
        // the next eight characters, so orders can be told apart in the notes. zamwpermn = 1 makes
        // the order a standing one.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, kontrsymbol, nrzamw, idnmagazyn, "
                                            "magazynwys, zamwpermn) VALUES ('%1', %2, '%3', 'STALY', 'ZP %4', 1, 2, 1)")
                                 .arg(g)
                                 .arg(rodzaj)
                                 .arg(Buyer, g.mid(1, 8)));
        // The extra text is a raw list of SQL assignments, run after the insert so that it can
        // override what the insert set, as "zamwpermn = 0" does. Several columns go in one text,
        // separated by commas.
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        int lp = 0;
        for (const auto &[q, done] : lines) {
            ++lp;
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, "
                                                "ilosc, zrealizowano, towrnazwa, cenanet) VALUES ('%1', '%2', %3, '%4', %5, %8, "
                                                "1, %6, %7, 'x', %9)")
                                     .arg(NewGuid(), g)
                                     .arg(lp)
                                     .arg(lp % 2 ? Milk : Bread)
                                     .arg(rodzaj)
                                     .arg(q, 0, 'f', 4)
                                     .arg(done, 0, 'f', 4)
                                     .arg(rodzaj == 28 || rodzaj == 74 ? 0 : 2)
                                     .arg(1 + lp * 1.25, 0, 'f', 2));
        }
        return g;
    }
    // The call as the station makes it: Wynik 1 when the document was
    // saved, Komunikat the problem it noted (empty when none).
    static QHash<QString, QString> realise(const Station &s, const QString &doc, const QString &o,
                                          const QString &params = QString())
    {
        // The highest note number before the call. Only notes above it are taken as this call's,
        // so earlier problems of the same session are not reported again; an empty table gives 0.
        auto admin = AdminConnection();
        const QString before = Value(*admin, QStringLiteral("SELECT IFNULL(MAX(idn), 0) FROM %1._zm_realizacja_problemy")
                                                 .arg(Auth()));
        // Keys and parameters go in as quoted literals, so a hostile key reaches the routine as
        // plain text and it is the routine that has to refuse it.
        s->ExecuteDirect(QStringLiteral("CALL C_Zelto_TE_Proc('CREATE', 'Realizacja.ZM.From.zmng', 'OP', %1, %2, '', '', "
                                        "'', '' , %3)")
                             .arg(s->QuotedString(doc), s->QuotedString(o), s->QuotedString(params)));
        // The result is whether a document with this key exists, read on another connection, so a
        // save the station had not committed would not count. It also gives 1 when the key
        // belonged to an older document and the call was refused; a caller passing a used key
        // can't rely on Wynik.
        return {{QStringLiteral("Wynik"),
                 Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = %1").arg(admin->QuotedString(doc)))},
                {QStringLiteral("Komunikat"),
                 Value(*admin, QStringLiteral("SELECT IFNULL(MAX(tekst), '') FROM %1._zm_realizacja_problemy WHERE "
                                              "session_idn = %2 AND idn > %3")
                                   .arg(Auth())
                                   .arg(s.session)
                                   .arg(before))}};
    }
    // Answers for the session of the connection passed in, and the reading uses the notes up: a
    // second call returns an empty text. Keep the first answer if it is needed twice.
    static QString problems(TSQLConnection &c)
    {
        return Value(c, QStringLiteral("CALL C_Zelto_OPZM_Proc('Sys_Msg.SELECT.RealizacjaZM', '', '', '', '', '', '', '', '', "
                                       "'', @Params)"));
    }
    // The order's lines as "ordered/realised" in their order.
    static QString lines(const QString &o)
    {
        // The casts fix two decimals so that the result can be compared as text: lines of 4 and 2
        // with nothing realised read "4.00/0.00,2.00/0.00".
        auto admin = AdminConnection();
        return Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CAST(ilosc AS DECIMAL(12,2)), '/', "
                                            "CAST(zrealizowano AS DECIMAL(12,2)) ORDER BY lp) FROM zmpo WHERE idnng = '%1'")
                                 .arg(o));
    }
    static QString documentsOf(const QString &o)
    {
        // Counts documents, not lines: an order whose two lines went into one document gives 1.
        // The link runs from the document line's GUIDzm to the order line.
        auto admin = AdminConnection();
        return Value(*admin, QStringLiteral("SELECT COUNT(DISTINCT p.GUIDNg) FROM oppo p JOIN zmpo z ON z.GUID = p.GUIDzm "
                                            "WHERE z.idnng = '%1'")
                                 .arg(o));
    }

    Station st;
};

// Generated standing orders of every kind the trade documents realise: each
// becomes one saved, numbered document of its side's kind holding what was
// left of every line at the line's price, and every line is realised whole;
// no problem is noted.
TEST_F(OrderStandingServer, EachOrderBecomesOneSavedDocumentOfWhatWasLeft)
{
    auto admin = AdminConnection();
    // A fixed seed gives the same orders on every run, so a failure can be repeated.
    QRandomGenerator random(20261230);
    for (int i = 0; i < 15; ++i) {
        // Fifteen rounds over five kinds make three orders of each.
        const int kind = std::vector<int>{27, 52, 28, 74, 91}[i % 5];
        std::vector<std::pair<double, double>> lines;
        const int count = 1 + int(random.bounded(4));
        for (int l = 0; l < count; ++l) {
            // Quantities run from 1 to 10.75 in steps of a quarter. The second line, when there is
            // one, starts half realised: 2.25 ordered has 1.125 done and 1.125 left, which the
            // four decimals of the insert hold exactly.
            const double q = 1 + random.bounded(40) * 0.25;
            lines.emplace_back(q, l == 1 ? q / 2 : 0);
        }
        const QString o = order(kind, lines);
        // Must be read before the call, since afterwards nothing is left on the lines. The text is
        // document kind, line count, quantity left and net value, rounded per line and then
        // summed. For kind 27 with one line of 4 at 2.25 it is "10|1|4.0000|9.00".
        const QString expected = Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', %2, COUNT(*), "
                                                              "CAST(SUM(ilosc - zrealizowano) AS DECIMAL(12,4)), "
                                                              "CAST(SUM(ROUND((ilosc - zrealizowano) * cenanet, 2)) AS "
                                                              "DECIMAL(12,2))) FROM zmpo WHERE idnng = '%1'")
                                                   .arg(o)
                                                   .arg(kind == 27 || kind == 52 ? 10 : kind == 91 ? 9 : 12));
        const QString doc = NewGuid();
        const auto row = realise(st, doc, o);
        ASSERT_EQ(row[QStringLiteral("Wynik")], QStringLiteral("1")) << row[QStringLiteral("Komunikat")].toStdString();
        // The same four values taken from the document itself. With tymczasowa = 0 in the
        // condition, a document left as a draft would yield no row and fail the comparison.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, COUNT(p.idn), CAST(SUM(p.ilosc) AS "
                                               "DECIMAL(12,4)), CAST(h.netto AS DECIMAL(12,2))) FROM opng h JOIN oppo p ON "
                                               "p.GUIDNg = h.GUID WHERE h.GUID = '%1' AND h.tymczasowa = 0 GROUP BY h.GUID")
                            .arg(doc)),
                  expected);
        // The two numbers are joined because it is enough that one of them was given.
        EXPECT_NE(Value(*admin, QStringLiteral("SELECT CONCAT(nrdokfin, nrdokmag) FROM opng WHERE GUID = '%1'").arg(doc)),
                  QString());
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zmpo WHERE idnng = '%1' AND zrealizowano < ilosc").arg(o)),
                  QStringLiteral("0"));
    }
    // Read once after the loop: notes gather in the session, so this covers all fifteen calls.
    EXPECT_EQ(problems(*st), QString());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
}

// What is not realised stays whole: no document, the lines as they were,
// and one line of the problems text each, with the order's number and the
// reason, in the order of the calls; the text is read once.
TEST_F(OrderStandingServer, OrdersNotRealisedAreLeftWholeWithTheirReasons)
{
    auto admin = AdminConnection();
    const QString existing = NewGuid();
    const QString used = order(27, {{1, 0}});
    // This document has to be saved before the cases run, because one of them offers its key again
    // for another order.
    ASSERT_EQ(realise(st, existing, used)[QStringLiteral("Wynik")], QStringLiteral("1"));
    const QString edited = order(27, {{2, 0}});
    // A row in zmng_e under the order's key is what marks it as open for editing. It is deleted at
    // the end of the test.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng_e (GUID) VALUES ('%1')").arg(edited));
    // Reason is a fragment expected in the note. The last case leaves it empty, and every text
    // contains an empty one, so there only the start of the note and the untouched order are
    // checked, not the wording.
    const struct {
        QString Order, Doc, Params, Reason;
    } cases[] = {
        {order(27, {{3, 0}}, QStringLiteral("zamwpermn = 0")), NewGuid(), {}, QStringLiteral("To nie jest zamówienie permanentne.")},
        {order(27, {{3, 0}}, QStringLiteral("status = 8")), NewGuid(), {}, QStringLiteral("status uniemożliwiający")},
        {order(27, {{3, 0}}, QStringLiteral("Tymczasowa = 1")), NewGuid(), {}, QStringLiteral("tymczasowe")},
        {order(27, {{3, 3}}), NewGuid(), {}, QStringLiteral("nie ma pozycji do realizacji")},
        {order(87, {{3, 0}}), NewGuid(), {}, QStringLiteral("Tego rodzaju zamówienia")},
        {order(27, {{3, 0}}, QStringLiteral("ugrpGUID = '%1'").arg(Group)), NewGuid(), {},
         QStringLiteral("nie masz do niego dostępu")},
        {edited, NewGuid(), {}, QStringLiteral("otwarte do edycji")},
        {order(27, {{3, 0}}), QStringLiteral("x' OR '1'='1"), {}, QStringLiteral("Niepoprawny identyfikator")},
        {order(27, {{3, 0}}), NewGuid() + QStringLiteral("x"), {}, QStringLiteral("Niepoprawny identyfikator")},
        {order(27, {{3, 0}}), existing, {}, QStringLiteral("już istnieje")},
        {order(27, {{3, 0}}), NewGuid(), QStringLiteral("&Tymczasowa=1&"), QStringLiteral("Nieznane parametry")},
        {order(27, {{9000000, 0}}), NewGuid(), {}, QString()},   // more than the stock holds
    };
    // Taken after the order used for the existing key was realised, so that document is already
    // counted and the number must stay the same through all the refusals.
    const QString documents = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng"));
    QStringList expected;
    for (const auto &c : cases) {
        const QString before = lines(c.Order);
        const auto row = realise(st, c.Doc, c.Order, c.Params);
        // With the existing key Wynik is 1 from the earlier document, so this case is judged by
        // its note, the unchanged lines and the absence of a document for the order.
        if (c.Doc != existing) {
            EXPECT_EQ(row[QStringLiteral("Wynik")], QStringLiteral("0")) << c.Reason.toStdString();
        }
        EXPECT_TRUE(row[QStringLiteral("Komunikat")].contains(c.Reason)) << row[QStringLiteral("Komunikat")].toStdString();
        EXPECT_EQ(lines(c.Order), before);
        EXPECT_EQ(documentsOf(c.Order), QStringLiteral("0"));
        const QString number = Value(*admin, QStringLiteral("SELECT nrzamw FROM zmng WHERE GUID = '%1'").arg(c.Order));
        // For an order the person has no access to, the note repeats only the key that was sent
        // and gives away neither its number nor the buyer's symbol.
        EXPECT_TRUE(row[QStringLiteral("Komunikat")].startsWith(
            c.Reason.contains(QStringLiteral("dostępu")) ? QStringLiteral("Zamówienie \"%1\": ").arg(c.Order)
                                                         : QStringLiteral("Zamówienie %1 (STALY): ").arg(number)))
            << row[QStringLiteral("Komunikat")].toStdString();
        // The full texts are kept as they came, to be compared below with what the session reads
        // in one piece.
        expected << row[QStringLiteral("Komunikat")];
    }
    // Without the right nothing is realised either.
    grant(Ewa, 0);
    const QString noRight = order(27, {{3, 0}});
    expected << QStringLiteral("Zamówienie %1 (STALY): Nie masz uprawnień do wykonania tej czynności Uprawnienie: "
                               "ZM_REALIZUJ_ZM_PERMANENTNE")
                    .arg(Value(*admin, QStringLiteral("SELECT nrzamw FROM zmng WHERE GUID = '%1'").arg(noRight)));
    EXPECT_EQ(realise(st, NewGuid(), noRight)[QStringLiteral("Komunikat")], expected.last());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng")), documents);
    // Another station reads none of them; this one reads them once.
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    // Jan reads first, which shows both that he sees nothing of Ewa's notes and that his reading
    // does not use them up.
    EXPECT_EQ(problems(*jan), QString());
    // Twelve cases and the call without the right make thirteen lines, in the order of the calls.
    // They are still there because realise() looks at the notes table directly instead of reading
    // them through the routine.
    EXPECT_EQ(problems(*st), expected.join(QStringLiteral("\r\n")));
    EXPECT_EQ(problems(*st), QString());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng_e WHERE GUID = '%1'").arg(edited));
}

// The whole call is refused, noting nothing: without a session, inside the
// caller's transaction (plain, XA, autocommit off); the caller's temporary
// tables of the routine's names change nothing; the session's own clock and
// zone do not date the document.
TEST_F(OrderStandingServer, TheCallAsAStationHoldingTheAccountMeetsIt)
{
    auto admin = AdminConnection();
    const QString o = order(27, {{4, 0}, {2, 0}});
    auto anonymous = RoleConnection();
    EXPECT_EQ(Refused([&] {
                  anonymous->ExecuteDirect(QStringLiteral("CALL C_Zelto_TE_Proc('CREATE', 'Realizacja.ZM.From.zmng', "
                                                          "'OP', '%1', '%2', '', '', '', '' , '')")
                                               .arg(NewGuid(), o));
              }),
              QStringLiteral("Brak zalogowanej sesji programu na tym połączeniu."));
    const QString inside = QStringLiteral("Zamówień nie realizuje się wewnątrz otwartej transakcji.");
    // Each of the three states is ended before the next begins; otherwise the next refusal could
    // come from the transaction still open. An XA transaction needs XA END before it can be rolled
    // back.
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(Refused([&] { realise(st, NewGuid(), o); }), inside);
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    st->ExecuteDirect(QStringLiteral("XA START 'zp'"));
    EXPECT_EQ(Refused([&] { realise(st, NewGuid(), o); }), inside);
    st->ExecuteDirect(QStringLiteral("XA END 'zp'"));
    st->ExecuteDirect(QStringLiteral("XA ROLLBACK 'zp'"));
    // No transaction is started here: autocommit being off is enough for the refusal. It must be
    // on again before the successful call below.
    st->ExecuteDirect(QStringLiteral("SET autocommit = 0"));
    EXPECT_EQ(Refused([&] { realise(st, NewGuid(), o); }), inside);
    st->ExecuteDirect(QStringLiteral("SET autocommit = 1"));
    EXPECT_EQ(lines(o), QStringLiteral("4.00/0.00,2.00/0.00"));
    EXPECT_EQ(problems(*st), QString());
    // In MySQL a temporary table hides the real table of that name on its own connection. The
    // checks that follow use admin connections, which do not see these.
    for (const char *table : {"zmng", "zmpo", "opng", "_zm_realizacja_problemy", "_road_claims"})
        st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), zamwpermn INT)").arg(QLatin1String(table)));
    // The decoy row says the order is not a standing one, so a routine reading the temporary table
    // would refuse it instead of realising it.
    st->ExecuteDirect(QStringLiteral("INSERT INTO zmng VALUES ('%1', 0)").arg(o));
    // The account may not set its clock; its zone is its own.
    EXPECT_NE(Refused([&] { st->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2019-01-01')")); }), QString());
    // This zone often puts the session on the day before: at 05:00 UTC it reads 18:00 of the
    // previous day. The document's date is compared with _sys_now() on the admin connection, so a
    // date taken from the session's zone would show.
    st->ExecuteDirect(QStringLiteral("SET time_zone = '-11:00'"));
    const QString doc = NewGuid();
    EXPECT_EQ(realise(st, doc, o)[QStringLiteral("Wynik")], QStringLiteral("1"));
    EXPECT_EQ(lines(o), QStringLiteral("4.00/4.00,2.00/2.00"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT DATE(datawystaw) = DATE(_sys_now()) FROM opng WHERE GUID = '%1'").arg(doc)),
              QStringLiteral("1"));
}

// Several stations at once: each order realised exactly once (a second
// station's call on the same order finds nothing left and says so), the
// documents' numbers never given twice.
TEST_F(OrderStandingServer, StationsRealisingAtOnceRealiseEachOrderOnce)
{
    auto admin = AdminConnection();
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    // SetUp grants the right to Ewa only; without this each of Jan's calls would be refused for
    // lack of it.
    grant(Jan);
    std::vector<QString> orders;
    for (int i = 0; i < 12; ++i)
        orders.push_back(order(i % 2 ? 27 : 52, {{3, 0}, {5, 1}}));
    // One counter per thread, sized before the threads start. Each thread writes only its own
    // element, so no lock is needed.
    std::vector<int> realised(2, 0);
    std::vector<std::thread> threads;
    // Each thread keeps to its own station's connection, and realise() opens its own admin
    // connection, so no connection is shared. Both walk the same list in the same order, which
    // makes them meet on the same orders.
    Station *stations[] = {&st, &jan};
    for (int s = 0; s < 2; ++s)
        threads.emplace_back([&, s] {
            for (const QString &o : orders)
                if (realise(*stations[s], NewGuid(), o)[QStringLiteral("Wynik")] == QStringLiteral("1"))
                    ++realised[s];
        });
    // The counters and the orders may be read only after both threads have ended.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(realised[0] + realised[1], 12);
    for (const QString &o : orders) {
        EXPECT_EQ(lines(o), QStringLiteral("3.00/3.00,5.00/5.00"));
        EXPECT_EQ(documentsOf(o), QStringLiteral("1"));
    }
    // Rows less distinct numbers is 0 only when no number repeats. Kinds 27 and 52 both become
    // documents of kind 10, so one query covers both stations' documents.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT nrdokmag) FROM opng WHERE rodzaj = 10 AND "
                                           "nrdokmag <> ''")),
              QStringLiteral("0"));
    // Two stations times twelve orders make 24 calls: twelve save a document and the other twelve
    // must each leave one note, whichever station was the slower.
    const QString notes = problems(*st) + problems(*jan);
    EXPECT_EQ(notes.count(QStringLiteral("(STALY): ")), 12) << notes.toStdString();
}

// A call killed while its save waits for the stock rows leaves neither the
// document nor a line realised; the next call realises the order.
TEST_F(OrderStandingServer, AKilledCallLeavesNothingHalfWritten)
{
    auto admin = AdminConnection();
    const QString o = order(27, {{4, 0}});
    // The call to be killed runs on a station of its own, so that st is still usable for the call
    // that follows.
    Station victim = LoggedOn(Jan, QStringLiteral("jan"));
    grant(Jan);
    const QString doc = NewGuid();
    EXPECT_EQ(KillCallWaitingForTable(*admin, *victim, QStringLiteral("TowrPo"),
                            QStringLiteral("CALL C_Zelto_TE_Proc('CREATE', 'Realizacja.ZM.From.zmng', 'OP', '%1', '%2', '', "
                                           "'', '', '' , '')")
                                .arg(doc, o)),
              QString());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(doc)), QStringLiteral("0"));
    EXPECT_EQ(lines(o), QStringLiteral("4.00/0.00"));
    // Made by another station under a new document key, this shows that the killed call left
    // nothing behind that keeps the order from being realised.
    EXPECT_EQ(realise(st, NewGuid(), o)[QStringLiteral("Wynik")], QStringLiteral("1"));
    EXPECT_EQ(lines(o), QStringLiteral("4.00/4.00"));
}

// The deposit of a realised order: a new order of its kind with its lines
// again, nothing realised, in the off-balance warehouse on the header and
// every line, due on the day given; refused whole for an order not
// realised, a warehouse on the balance, a bad date, another person's group
// and without a session.
TEST_F(OrderStandingServer, TheDepositCopiesARealisedOrderIntoTheOffBalanceWarehouse)
{
    auto admin = AdminConnection();
    const QString o = order(27, {{4, 4}, {2.5, 2.5}}, QStringLiteral("status = 2"));
    // The key of the new order comes back in the session variable @IdnOper. It is cleared first so
    // that a refused call can't leave an earlier key to be taken for its own. The date is quoted,
    // so malformed text reaches the routine as a value.
    const auto deposit = [](const Station &s, const QString &order, const QString &mag, const QString &date) {
        return Refused([&] {
            s->ExecuteDirect(QStringLiteral("SET @IdnOper = ''"));
            s->ExecuteDirect(QStringLiteral("CALL _ZAM_Kopiuj('', %1, @IdnOper, -1, 0, NULL, %2, 0, NULL, NULL, NULL, %3, "
                                            "FALSE, 'DEPOZYT', '', '')")
                                 .arg(s->QuotedString(order), mag, s->QuotedString(date)));
        });
    };
    const QString count = QStringLiteral("SELECT COUNT(*) FROM zmng");
    // The cases on o differ from the accepted call below in the warehouse or the date alone, so
    // the refusal can only come from that. The first and last cases bring orders of their own: one
    // not realised, one in a foreign group.
    const struct {
        QString Order, Mag, Date, Told;
    } refusals[] = {
        {order(27, {{4, 0}}), QStringLiteral("3"), QStringLiteral("2026-02-01"), QStringLiteral("tylko z zamówienia zrealizowanego")},
        {o, QStringLiteral("1"), QStringLiteral("2026-02-01"), QStringLiteral("tylko magazyn pozabilansowy")},
        {o, QStringLiteral("3"), QStringLiteral("2026-13-45"), QStringLiteral("Nieprawidłowy termin")},
        {o, QStringLiteral("3"), QStringLiteral("jutro' OR '1"), QStringLiteral("Nieprawidłowy termin")},
        {order(27, {{4, 4}}, QStringLiteral("status = 2, ugrpGUID = '%1'").arg(Group)), QStringLiteral("3"),
         QStringLiteral("2026-02-01"), QStringLiteral("nie masz do niego dostępu")},
    };
    // Counted after the cases are built, because building them inserts two orders.
    const QString before = Value(*admin, count);
    for (const auto &r : refusals)
        EXPECT_TRUE(deposit(st, r.Order, r.Mag, r.Date).contains(r.Told)) << r.Told.toStdString();
    EXPECT_EQ(Value(*admin, count), before);
    auto anonymous = RoleConnection();
    EXPECT_NE(Refused([&] {
                  anonymous->ExecuteDirect(QStringLiteral("CALL _ZAM_Kopiuj('', '%1', @x, -1, 0, NULL, 3, 0, NULL, NULL, "
                                                          "NULL, '2026-02-01', FALSE, 'DEPOZYT', '', '')")
                                               .arg(o));
              }),
              QString());
    ASSERT_EQ(deposit(st, o, QStringLiteral("3"), QStringLiteral("2026-02-01")), QString());
    // Read on the station's own connection, since a user variable is not visible on another.
    const QString made = Value(*st, QStringLiteral("SELECT @IdnOper"));
    ASSERT_FALSE(made.isEmpty());
    // Kind and buyer are carried over, while the warehouse, due date and status are the copy's
    // own: the source has warehouse 1 and status 2, the copy 3 and 0. The number is checked only
    // for being filled.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', rodzaj, idnmagazyn, DATE(terminrealizacji), status, "
                                           "nrzamw <> '', kontrGUID = '%2') FROM zmng WHERE GUID = '%1'")
                        .arg(made, Buyer)),
              QStringLiteral("27|3|2026-02-01|0|1|1"));
    // The full ordered quantities are copied and the realised ones start again at zero, though the
    // source was realised whole.
    EXPECT_EQ(lines(made), QStringLiteral("4.00/0.00,2.50/0.00"));
    // DISTINCT folds equal values, so a plain "3" means that no line stayed in the source's
    // warehouse 1.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(DISTINCT idnmagazyn) FROM zmpo WHERE idnng = '%1'").arg(made)),
              QStringLiteral("3"));
    EXPECT_EQ(lines(o), QStringLiteral("4.00/4.00,2.50/2.50"));
}

}   // namespace order_standing_test
