// A customer's order realised through a warehouse transfer on the real
// server: the reviewed pack list (quantities cut by hand, a substitute)
// becomes the transfer MM between the order's two warehouses and then the
// issue note WZ from the dispatch one, whose save realises the lines by the
// packed quantities; the issue date the user gives sets the due date by the
// payment method's days. Each hostile pack list or call is refused whole.

#include "trade/editors/tests/EditCopyServerFixture.h"

#include <QRandomGenerator>

#include <map>

#include <gtest/gtest.h>

namespace order_transfer_server {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000017E1}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000017E2}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000017C1}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000017F1}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000017F2}");
const QString Oat = QStringLiteral("{00000000-0000-0000-0000-0000000017F3}");   // the milk's substitute
const QString Salt = QStringLiteral("{00000000-0000-0000-0000-0000000017F4}");  // no one's substitute
const QString Closed = QStringLiteral("{00000000-0000-0000-0000-0000000017A1}");

// Seeding and read-back go through administrator connections, while the calls under test run on a
// station logged on as a user. A test usually makes an order, puts a pack list in the station's
// session, opens an empty edit copy, has the server fill it and compares the copy's rows as one
// string. Goods, stock and the customer are seeded once and shared by the tests, so a saved
// document changes the stock that later tests see.
class OrderTransferServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        // The method's key (1750) and its days (21) differ widely, so a due date computed from the
        // wrong column cannot pass by chance.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO platnosc (idn, nazwa, dni) VALUES (1750, 'Przelew 21 dni', 21)"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, sposplat) VALUES "
                                            "('%1', 'ODBIORCA', 'Odbiorca', 1750)")
                                 .arg(Buyer));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15), "
                                            "('%2', 'CHLEB', 'Chleb', 15), ('%3', 'OWSIANE', 'Napój owsiany', 15), "
                                            "('%4', 'SOL', 'Sól', 15)")
                                 .arg(Milk, Bread, Oat, Salt));
        // The only pair seeded is milk to oat. Salt is a real item with stock but no pair, so its
        // refusal comes from the missing pair and not from unknown goods.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zamienniki (idntowr, idntowr2) VALUES ('%1', '%2')").arg(Milk, Oat));
        // IGNORE keeps a warehouse row that is already there instead of failing on its key.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Wysyłka')"));
        // Stock is seeded in warehouse 1 only; what the first test finds in warehouse 2 has come
        // through its transfer.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000), ('%2', 1, 1000), "
                                            "('%3', 1, 1000), ('%4', 1, 1000)")
                                 .arg(Milk, Bread, Oat, Salt));
    }
    void SetUp() override { st = LoggedOn(Ewa, QStringLiteral("ewa")); }

    // A customer's order from warehouse 1 shipping from 2: a milk line of 10
    // and a bread line of 6 (2 realised already).
    QString order(const QString &extra = QString())
    {
        // The extra text is raw SQL for a SET clause, such as "status = 8", so a case can spoil
        // one column of an otherwise valid order. It changes the header only; both lines stay as
        // inserted.
        auto admin = AdminConnection();
        const QString g = NewGuid();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys) "
                                            "VALUES ('%1', 27, '%2', 'ZM %3', 1, 2)")
                                 .arg(g, Buyer, g.mid(1, 8)));
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        // A line's id is the first 30 characters of the order's GUID plus -M or -B, the same form
        // that line() builds. Milk has 10 - 0 = 10 left to realise and bread 6 - 2 = 4, the limits
        // the pack lists are measured against.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, ilosc, "
                                            "zrealizowano, towrnazwa, cenanet) VALUES ('%1-M', '%2', 1, '%3', 27, 2, 1, 10, 0, "
                                            "'Mleko', 3.5), ('%1-B', '%2', 2, '%4', 27, 2, 1, 6, 2, 'Chleb', 4.25)")
                                 .arg(g.left(30), g, Milk, Bread));
        return g;
    }
    // Must stay in step with the ids order() inserts. The final letter is also what positions()
    // shows after the > sign.
    static QString line(const QString &o, char which) { return o.left(30) + u'-' + QLatin1Char(which); }
    // The copy belongs to the station that opens it; the refusal test relies on this when another
    // user tries to fill it.
    QString newCopy(Station &s)
    {
        const QString g = NewGuid();
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        return g;
    }
    // The pack list in the station's own table: (line, quantity, goods, note).
    static void packList(Station &s, const std::vector<std::tuple<QString, QString, QString, QString>> &rows)
    {
        // A temporary table lives as long as its session, so the list of an earlier call has to go
        // before the next is created.
        s->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_zm_realizacja_mm"));
        // The quantity column is text, so values such as "3.0000" or "-1" reach the server just as
        // the test wrote them.
        s->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_zm_realizacja_mm (GUID VARCHAR(38), ilosc_zmpo VARCHAR(40), "
                                        "idntowr VARCHAR(38), ZamiennikUwagii VARCHAR(255))"));
        for (const auto &[l, q, t, u] : rows)
            s->ExecuteDirect(QStringLiteral("INSERT INTO t_zm_realizacja_mm VALUES ('%1', '%2', '%3', '%4')").arg(l, q, t, u));
    }
    // Gives the refusal's text, or an empty string when the call went through. The date may be
    // left empty. The transfer test leaves carry at 1 and finds the substitute notes in the
    // remarks; the issue note passes it empty and finds none.
    static QString realise(Station &s, const QString &action, const QString &copy, const QString &o,
                           const QString &date = QString(), const QString &carry = QStringLiteral("1"))
    {
        return Refused([&] {
            s->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set_from_another_doc('%1', '%2', '%3', '1', '%4', '%5')")
                                 .arg(action, copy, o, date, carry));
        });
    }
    // One string per copy, in line order: symbol=quantity@source warehouse, then > and the last
    // letter of the order line's id if the position is tied to one. OWSIANE=8.00@2>M is 8 of the
    // substitute from warehouse 2 for the milk line. GROUP_CONCAT over no rows gives NULL, which
    // IFNULL turns into the empty string that the refusal checks expect.
    static QString positions(const QString &copy)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(towrsymb, '=', CAST(ilosc AS DECIMAL(9,2)), '@', "
                                    "zmagazynu, IF(GUIDzm = '', '', CONCAT('>', RIGHT(GUIDzm, 1)))) ORDER BY lp), '') "
                                    "FROM oppo_e WHERE IdnOper_e = '%1'")
                         .arg(copy));
    }
    // Reads as kind|from>to|customer symbol|remarks. CONCAT is NULL as soon as one part is, hence
    // the IFNULL around the remarks.
    static QString header(const QString &copy)
    {
        return Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(rodzaj, '|', zmagazynu, '>', domagazynu, '|', "
                                                        "kontrsymbol, '|', IFNULL(uwagi, '')) FROM opng_e WHERE GUID = '%1'")
                                             .arg(copy));
    }
    // The realised quantities in line order, milk before bread: a fresh order reads 0.00,2.00.
    static QString realised(const QString &o)
    {
        return Value(*AdminConnection(), QStringLiteral("SELECT GROUP_CONCAT(CAST(zrealizowano AS DECIMAL(9,2)) ORDER BY lp) "
                                                        "FROM zmpo WHERE idnng = '%1'")
                                             .arg(o));
    }
    // Saves the copy and then clears it, so whatever a test expects of the copy's own rows is read
    // before this call. Neither call goes through Refused, as no refusal is expected here.
    void apply(const QString &copy)
    {
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(copy));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(copy));
    }

    // Copies, the pack list, shadowing tables and open transactions all hang on this one session,
    // so steps that depend on each other must run on it.
    Station st;
};

// The reviewed list: milk replaced by its substitute and cut to 8, bread
// packed at 3 of the 4 left. The MM moves what was packed and realises
// nothing; the WZ from the dispatch warehouse realises each line by what
// was packed, its remarks carrying the notes; the dates follow the day given.
TEST_F(OrderTransferServer, TheReviewedPackListBecomesTheTransferAndTheIssueNote)
{
    const QString o = order();
    packList(st, {{line(o, 'M'), QStringLiteral("8"), Oat, QStringLiteral("MLEKO 10 -> OWSIANE 8")},
                  {line(o, 'B'), QStringLiteral("3.0000"), Bread, QString()}});
    const QString mm = newCopy(st);
    // ASSERT and not EXPECT, as every later check needs a filled copy.
    ASSERT_EQ(realise(st, QStringLiteral("Realizacja.ZM.MM"), mm, o, QStringLiteral("2026-03-02")), QString());
    // The transfer's positions show no > part: they are not tied to the order's lines, which fits
    // with the save below realising nothing.
    EXPECT_EQ(positions(mm), QStringLiteral("OWSIANE=8.00@1,CHLEB=3.00@1"));
    EXPECT_EQ(header(mm), QStringLiteral("9|1>2||Zamienniki: \r\nMLEKO 10 -> OWSIANE 8"));
    apply(mm);
    // Still the seeded figures: the 2 of bread were there before the transfer.
    EXPECT_EQ(realised(o), QStringLiteral("0.00,2.00"));
    // Exactly 8 holds only while no earlier test has saved a transfer of this item into warehouse
    // 2, since stock is shared by the suite. The collective test, which saves one too, comes later
    // in the file.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 2").arg(Oat)),
              QStringLiteral("8"));

    // The pack list is not written again: the issue note is filled from the same session table, so
    // that table has to survive both the filling and the saving of the transfer.
    const QString wz = newCopy(st);
    ASSERT_EQ(realise(st, QStringLiteral("Realizacja.ZM.Spakowane"), wz, o, QStringLiteral("2026-03-02"), QString()), QString());
    // The same goods and quantities, now taken from warehouse 2 and tied to the order's lines, the
    // substitute to the milk line it replaces.
    EXPECT_EQ(positions(wz), QStringLiteral("OWSIANE=8.00@2>M,CHLEB=3.00@2>B"));
    EXPECT_EQ(header(wz), QStringLiteral("10|2>0|ODBIORCA|"));
    // The due date is the issue date plus the method's 21 days (not its key).
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(datawystaw, '|', datawplywu, '|', dataplatnosci) "
                                                       "FROM opng_e WHERE GUID = '%1'")
                                            .arg(wz)),
              QStringLiteral("2026-03-02|2026-03-02|2026-03-23"));
    // The line's price stays the customer's for the substitute too.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT GROUP_CONCAT(CAST(cenanet AS DECIMAL(9,2)) ORDER BY lp) FROM "
                                                       "oppo_e WHERE IdnOper_e = '%1'")
                                            .arg(wz)),
              QStringLiteral("3.50,4.25"));
    apply(wz);
    // Milk goes from 0 to 8 and bread from 2 to 2 + 3 = 5. The substitute counts towards the milk
    // line, which keeps 2 of its 10 open.
    EXPECT_EQ(realised(o), QStringLiteral("8.00,5.00"));
}

// The order's own road takes the issue date too: the due date by days.
TEST_F(OrderTransferServer, TheOrdersDocumentTakesTheIssueDateAndTheDueDateByTheMethodsDays)
{
    const QString o = order();
    const QString copy = newCopy(st);
    // This action needs no pack list; none is made in this test.
    ASSERT_EQ(realise(st, QStringLiteral("Realizacja.ZM.Edit"), copy, o, QStringLiteral("2026-01-30")), QString());
    // Crossing a month end: 30 January plus 21 days is 20 February. The third part is the earliest
    // issue date among the positions; without any dated position it would be NULL and blank the
    // whole CONCAT, so the check also proves that positions were made.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(h.datawystaw, '|', h.dataplatnosci, '|', "
                                                       "(SELECT MIN(e.datawystaw) FROM oppo_e e WHERE e.IdnOper_e = h.GUID)) "
                                                       "FROM opng_e h WHERE h.GUID = '%1'")
                                            .arg(copy)),
              QStringLiteral("2026-01-30|2026-02-20|2026-01-30"));
    // A month and day out of range, a day February lacks, another notation, and text with quotes.
    // The doubled quotes are SQL escapes, so the server receives 2026-01-30' OR '1 as the argument
    // itself, not as part of the CALL statement.
    for (const char *bad : {"2026-13-45", "2026-02-30", "30.01.2026", "2026-01-30'' OR ''1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.Edit"), newCopy(st), o, QString::fromLatin1(bad)),
                  QStringLiteral("Niepoprawna data wystawienia dokumentu."));
    }
}

// What a caller holding the program's account may try: each refusal leaves
// the copy without positions and the order's lines as they were.
TEST_F(OrderTransferServer, HostilePackListsAndOrdersAreRefusedWhole)
{
    auto admin = AdminConnection();
    const QString o = order();
    // A second valid order, first lending its line to a foreign pack list and later standing as
    // the one held in an edit copy.
    const QString other = order();
    using Rows = std::vector<std::tuple<QString, QString, QString, QString>>;
    // An empty List means that the order itself is at fault; the loop then supplies a valid list,
    // so the refusal can only come from the order.
    const struct Case {
        const char *Name;
        QString Order;
        Rows List;
        const char *Refusal;
    } cases[] = {
        {"more than is left", o, {{line(o, 'B'), QStringLiteral("4.5"), Bread, QString()}},
         "Ilość spakowana jest większa od ilości przeznaczonej do realizacji."},
        {"a negative quantity", o, {{line(o, 'M'), QStringLiteral("-1"), Milk, QString()}},
         "Ilość spakowana jest większa od ilości przeznaczonej do realizacji."},
        {"another order's line", o, {{line(other, 'M'), QStringLiteral("1"), Milk, QString()}},
         "Lista pakowania zawiera pozycję, której to zamówienie nie ma do realizacji."},
        {"goods that are no substitute", o, {{line(o, 'M'), QStringLiteral("1"), Salt, QString()}},
         "Towar na liście pakowania nie jest zamiennikiem towaru zamówienia."},
        {"goods that do not exist", o, {{line(o, 'M'), QStringLiteral("1"), QStringLiteral("{NO-GOODS}"), QString()}},
         "Towar na liście pakowania nie jest zamiennikiem towaru zamówienia."},
        {"one line twice", o,
         {{line(o, 'M'), QStringLiteral("5"), Milk, QString()}, {line(o, 'M'), QStringLiteral("5"), Milk, QString()}},
         "Pozycja zamówienia występuje na liście pakowania więcej niż raz."},
        {"nothing packed", o, {{line(o, 'M'), QStringLiteral("0"), Milk, QString()}}, "Brak pozycji do realizacji!"},
        {"another group's order", order(QStringLiteral("ugrpGUID = '%1'").arg(Closed)),
         {}, "Nie ma takiego zamówienia albo nie masz do niego dostępu."},
        {"a draft", order(QStringLiteral("Tymczasowa = 1")), {}, "Nie można realizować zamówienia tymczasowego!"},
        {"closed", order(QStringLiteral("status = 8")), {}, "Zamówienie posiada status uniemożliwiający realizację."},
        {"one warehouse", order(QStringLiteral("magazynwys = 1")), {},
         "Magazyn wysyłkowy nie jest określony lub jest magazynem zamówienia,\rdokument przesunięcia międzymagazynowego MM "
         "nie będzie wystawiony.\rOperacja będzie przerwana!"},
        {"a supplier's order", order(QStringLiteral("rodzaj = 28")), {},
         "Przez przesunięcie MM realizuje się tylko zamówienia od odbiorców."},
    };
    // Taken after the cases are built, because building them inserts further orders and their
    // lines. The comparison at the end of the test covers the lines of every order, not just those
    // of this one.
    const QString before = Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, zrealizowano)) FROM zmpo"));
    for (const Case &c : cases) {
        // Both actions must refuse with the same text, even where that text speaks of the MM.
        for (const char *action : {"Realizacja.ZM.MM", "Realizacja.ZM.Spakowane"}) {
            SCOPED_TRACE(std::string(c.Name) + " " + action);
            Rows list = c.List;
            // One piece of milk on the order's own line, which a sound order would accept.
            if (list.empty())
                list = {{line(c.Order, 'M'), QStringLiteral("1"), Milk, QString()}};
            packList(st, list);
            // A fresh copy for each attempt, so the check for no positions speaks of this call
            // alone.
            const QString copy = newCopy(st);
            EXPECT_EQ(realise(st, QString::fromLatin1(action), copy, c.Order), QString::fromUtf8(c.Refusal));
            EXPECT_EQ(positions(copy), QString());
        }
    }
    // An order another station holds in its edit copy is not realised here.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng_e (GUID) VALUES ('%1')").arg(other));
    packList(st, {{line(other, 'M'), QStringLiteral("1"), Milk, QString()}});
    EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.MM"), newCopy(st), other),
              QStringLiteral("Zamówienie to jest realizowane przez innego użytkownika."));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng_e WHERE GUID = '%1'").arg(other));

    // Another station's copy is not filled; the inner routines are not the
    // program account's to call.
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    // Jan needs a valid list in his own session, as temporary tables are not shared; otherwise the
    // call could fail for want of the table and prove nothing about the copy's owner.
    packList(jan, {{line(o, 'M'), QStringLiteral("1"), Milk, QString()}});
    const QString mine = newCopy(st);
    // Only the fact of a refusal is checked here and in the two calls below, not its wording.
    EXPECT_FALSE(realise(jan, QStringLiteral("Realizacja.ZM.MM"), mine, o).isEmpty());
    EXPECT_EQ(positions(mine), QString());
    EXPECT_FALSE(Refused([&] {
                     st->ExecuteDirect(QStringLiteral("CALL _zm_realizacja_daty('%1', '2020-01-01')").arg(mine));
                 }).isEmpty());
    EXPECT_FALSE(Refused([&] {
                     st->ExecuteDirect(QStringLiteral("CALL _zm_realizacja_spakowane_e('%1', '%2', 'MM', '1', '', '')")
                                           .arg(mine, o));
                 }).isEmpty());

    // Tables of the orders' names in the station's session stand in for
    // nothing: a line only they hold is no line of the order.
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE zmpo AS SELECT * FROM zmpo WHERE idnng = '%1'").arg(o));
    // Must follow the CREATE on the same session, or it would rewrite the real lines. Both copied
    // rows may take the same GUID because CREATE ... SELECT does not carry over the indexes.
    st->ExecuteDirect(QStringLiteral("UPDATE zmpo SET GUID = '{FAKE-LINE}', ilosc = 1000"));
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE zamienniki (idntowr VARCHAR(38), idntowr2 VARCHAR(38), typ "
                                     "VARCHAR(20))"));
    // Pairs milk with salt in the session's table only; the real table still has just milk and
    // oat.
    st->ExecuteDirect(QStringLiteral("INSERT INTO zamienniki VALUES ('%1', '%2', 'ZAMIENNIK')").arg(Milk, Salt));
    // 500 is below the 1000 on the false line, so quantity would be no reason to refuse if that
    // line were believed.
    packList(st, {{QStringLiteral("{FAKE-LINE}"), QStringLiteral("500"), Milk, QString()}});
    EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.MM"), newCopy(st), o),
              QStringLiteral("Lista pakowania zawiera pozycję, której to zamówienie nie ma do realizacji."));
    // Now a real line of the order with goods that only the session's table calls a substitute.
    packList(st, {{line(o, 'M'), QStringLiteral("1"), Salt, QString()}});
    EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.MM"), newCopy(st), o),
              QStringLiteral("Towar na liście pakowania nie jest zamiennikiem towaru zamówienia."));
    // With TEMPORARY the statement can drop only the session's table, never the real one. Both
    // must go so that the calls below meet the real names again.
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE zmpo"));
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE zamienniki"));

    // Inside the caller's transaction, plain or XA, the whole goes with its rollback.
    packList(st, {{line(o, 'M'), QStringLiteral("2"), Milk, QString()}});
    // Opened before the transaction starts, so the rollback undoes the filling and not the opening
    // of the copy.
    const QString tx = newCopy(st);
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.Spakowane"), tx, o), QString());
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(positions(tx), QString());
    const QString xa = newCopy(st);
    // Within an XA transaction the server rejects plain COMMIT, ROLLBACK and START TRANSACTION, so
    // this call succeeds only if the routine issues none of them there. XA END has to come before
    // XA ROLLBACK.
    st->ExecuteDirect(QStringLiteral("XA START 'mm'"));
    EXPECT_EQ(realise(st, QStringLiteral("Realizacja.ZM.MM"), xa, o), QString());
    st->ExecuteDirect(QStringLiteral("XA END 'mm'"));
    st->ExecuteDirect(QStringLiteral("XA ROLLBACK 'mm'"));
    EXPECT_EQ(positions(xa), QString());
    // Nothing in this test is saved with apply(), so even the accepted calls must leave the
    // realised quantities as they were.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, zrealizowano)) FROM zmpo")), before);
}

// The collective document of a day over generated orders: the transfer
// sums the ordered quantities of the customers' and export orders due that
// day from the dispatch warehouse, the returns receipt the unpaid returns
// of the lines realised whole; each compared with the sums the test makes.
TEST_F(OrderTransferServer, TheCollectiveDocumentOfADaySumsTheDaysOrdersByGoods)
{
    auto admin = AdminConnection();
    // The fixed seed gives the same orders on each run, so a failure can be repeated.
    QRandomGenerator random(1750);
    const QString goods[] = {Milk, Bread, Oat};
    const QString symbols[] = {QStringLiteral("MLEKO"), QStringLiteral("CHLEB"), QStringLiteral("OWSIANE")};
    std::map<QString, double> transfer, returns;
    for (int i = 0; i < 40; ++i) {
        // Only 27 and 52 count towards the expected sums; 28 and 91 are there to be left out.
        const int kinds[] = {27, 52, 28, 91};
        const int kind = kinds[random.bounded(4)];
        const QString day = random.bounded(3) ? QStringLiteral("2026-04-10") : QStringLiteral("2026-04-11");
        const int wys = 2 + int(random.bounded(2));   // 2 the day's dispatch warehouse, 3 another
        const bool draft = random.bounded(8) == 0;
        const QString g = NewGuid();
        // Each arg() fills the lowest-numbered markers still left, so the order of this chain must
        // follow the numbering.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys, "
                                            "terminrealizacji, Tymczasowa) VALUES ('%1', %2, '%3', 'ZB %4', 1, %5, '%6', %7)")
                                 .arg(g)
                                 .arg(kind)
                                 .arg(Buyer, g.mid(1, 8))
                                 .arg(wys)
                                 .arg(day)
                                 .arg(draft ? 1 : 0));
        for (int l = 0; l < 3; ++l) {
            // The same goods may fall on several lines of one order, so the document has to add up
            // lines and not just orders.
            const int t = int(random.bounded(3));
            // From 1 to 20.5 in steps of a half. Halves are exact in a double, so the test's sums
            // match the server's decimals without a tolerance.
            const double q = 1 + random.bounded(40) / 2.0;
            const bool whole = random.bounded(2);
            // Zero on about a third of the lines, otherwise 0 to 4.5 in halves. One piece counts
            // as paid once the return exceeds 1: a return of 3 leaves 2 unpaid, a return of 1
            // leaves 1.
            const double zwrot = random.bounded(3) ? random.bounded(10) / 2.0 : 0;
            const double paid = zwrot > 1 ? 1 : 0;
            // %6 stands twice, so the ordered quantity also becomes ilosc_pierwotna.
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, ilosc, "
                                                "zrealizowano, zwrot, zwrot_platny, ilosc_pierwotna) VALUES ('%1', '%2', %3, "
                                                "'%4', %5, 2, 1, %6, %7, %8, %9, %6)")
                                     .arg(NewGuid(), g)
                                     .arg(l + 1)
                                     .arg(goods[t])
                                     .arg(kind)
                                     .arg(q, 0, 'f', 4)
                                     .arg(whole ? q : q / 2, 0, 'f', 4)
                                     .arg(zwrot, 0, 'f', 4)
                                     .arg(paid, 0, 'f', 4));
            // The test's own statement of which orders belong: kind, day, dispatch warehouse and
            // not a draft. The transfer takes the full ordered quantity even where part is
            // realised; returns count only from lines realised whole.
            if ((kind == 27 || kind == 52) && day == QLatin1String("2026-04-10") && wys == 2 && !draft) {
                transfer[symbols[t]] += q;
                if (whole && zwrot - paid > 0)
                    returns[symbols[t]] += zwrot - paid;
            }
        }
    }
    // Writes the sums in the form made() reads from the copy: sorted by symbol, two decimals, zero
    // sums left out.
    const auto expected = [](const std::map<QString, double> &sums) {
        QStringList parts;
        for (const auto &[symbol, q] : sums)
            if (q != 0)
                parts << symbol + u'=' + QString::number(q, 'f', 2);
        parts.sort();
        return parts.join(u',');
    };
    const auto made = [](const QString &copy) {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(towrsymb, '=', CAST(ilosc AS DECIMAL(19,2))) ORDER BY "
                                    "towrsymb), '') FROM oppo_e WHERE IdnOper_e = '%1'")
                         .arg(copy));
    };
    // The same routine as in realise() with its arguments put to other use: the day stands in the
    // order's place, then come the document kind and the two warehouses.
    const auto collective = [this](const QString &copy, const QString &day, const QString &kind, const QString &from,
                                   const QString &to) {
        return Refused([&] {
            st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.MM.Zbiorcza', '%1', '%2', "
                                             "'%3', '%4', '%5')")
                                  .arg(copy, day, kind, from, to));
        });
    };
    const QString mm = newCopy(st);
    ASSERT_EQ(collective(mm, QStringLiteral("2026-04-10"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("2")),
              QString());
    EXPECT_EQ(made(mm), expected(transfer));
    EXPECT_EQ(header(mm), QStringLiteral("9|1>2||"));
    // Compares totals over the whole document: as much is marked packed as is moved. The "1" is
    // SQL's true.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CAST(SUM(spakowano) AS DECIMAL(19,2)) = CAST(SUM(ilosc) AS DECIMAL(19,2)) "
                                           "FROM oppo_e WHERE IdnOper_e = '%1'")
                                .arg(mm)),
              QStringLiteral("1"));
    const QString pz = newCopy(st);
    // Sums above zero alone enter the map, so an empty map means there is nothing to receive and
    // the call must refuse instead of making an empty document.
    if (returns.empty()) {
        EXPECT_EQ(collective(pz, QStringLiteral("2026-04-10"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("2")),
                  QStringLiteral("Brak zamówień na ten dzień do dokumentu zbiorczego."));
    } else {
        ASSERT_EQ(collective(pz, QStringLiteral("2026-04-10"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("2")),
                  QString());
        EXPECT_EQ(made(pz), expected(returns));
        EXPECT_EQ(header(pz), QStringLiteral("12|0>2||"));
    }
    // A day without orders from the warehouse, and hostile arguments.
    const struct {
        // The first row is a day no generated order has. The others spoil one argument each: a
        // kind other than 9 or 12, equal warehouses, a warehouse that is not a number, one that
        // was not seeded, a day not in the calendar and one with quotes in it.
        const char *Day, *Kind, *From, *To, *Refusal;
    } refusals[] = {{"2026-04-12", "9", "1", "2", "Brak zamówień na ten dzień do dokumentu zbiorczego."},
                    {"2026-04-10", "10", "1", "2", "Dokument zbiorczy z zamówień jest przesunięciem MM albo przyjęciem PZ zwrotów."},
                    {"2026-04-10", "9", "2", "2", "Niepoprawny magazyn dokumentu zbiorczego."},
                    {"2026-04-10", "9", "1 OR 1", "2", "Niepoprawny magazyn dokumentu zbiorczego."},
                    {"2026-04-10", "9", "1", "99", "Niepoprawny magazyn dokumentu zbiorczego."},
                    {"2026-02-31", "9", "1", "2", "Niepoprawny dzień realizacji zamówień."},
                    {"2026-04-10'' OR ''1", "9", "1", "2", "Niepoprawny dzień realizacji zamówień."}};
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.Refusal);
        const QString copy = newCopy(st);
        EXPECT_EQ(collective(copy, QString::fromLatin1(r.Day), QString::fromLatin1(r.Kind), QString::fromLatin1(r.From),
                             QString::fromLatin1(r.To)),
                  QString::fromUtf8(r.Refusal));
        EXPECT_EQ(made(copy), QString());
    }
    // Another group's orders are not summed; the saved transfer realises no line.
    admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET ugrpGUID = '%1' WHERE nrzamw LIKE 'ZB %' AND terminrealizacji = "
                                        "'2026-04-10'")
                             .arg(Closed));
    // The same arguments that filled the transfer above; the group alone has changed.
    EXPECT_EQ(collective(newCopy(st), QStringLiteral("2026-04-10"), QStringLiteral("9"), QStringLiteral("1"),
                         QStringLiteral("2")),
              QStringLiteral("Brak zamówień na ten dzień do dokumentu zbiorczego."));
    const QString lines = Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(zrealizowano ORDER BY GUID) FROM zmpo"));
    // The transfer was filled before the orders changed group and is saved from its copy. Unlike
    // the issue note, its save must leave each line's realised quantity as it was.
    apply(mm);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(zrealizowano ORDER BY GUID) FROM zmpo")), lines);
}

}   // namespace order_transfer_server
