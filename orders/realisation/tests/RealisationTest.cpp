// The realisation of orders on the real server: the PW rule of a
// production order, the notes of a realisation into a transfer and the
// substitute's stock, and the orders a saved document's positions realise.

#include "orders/realisation/OrderRealisation.h"

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"

namespace {

// Each test starts from empty order, goods, stock and position tables and inserts just the rows it
// needs, so short made-up keys such as {Z1} cannot clash between tests.
class OrderRealisationRules : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since exec() needs its connection.
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM TowrPo",
                                "DELETE FROM oppo"})
            exec(sql);
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
};

// Only lines with MagTyp 2 count. {Z1} has its one such line realised 5 of 5, and its open MagTyp
// 0 line is ignored; {Z2} stands at 4 of 5 and blocks; {Z3} has no such line at all.
TEST_F(OrderRealisationRules, PwIsRefusedWhileIssuePositionsAreUnrealised)
{
    exec("INSERT INTO zmpo (GUID, idnng, MagTyp, ilosc, zrealizowano) VALUES ('{P1}', '{Z1}', 2, 5, 5), "
         "('{P2}', '{Z1}', 0, 5, 0), ('{P3}', '{Z2}', 2, 5, 4), ('{P4}', '{Z3}', 0, 1, 0)");
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z1}")));
    EXPECT_TRUE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z2}")));
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z3}")));
    // The whole text is taken as an id and matches no order; read as a condition it would have met
    // the open line of {Z2} and given true.
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z2}' OR '1'='1")));
}

TEST_F(OrderRealisationRules, TransferRealisationNotesAndTheSubstitutesStock)
{
    // No note when the full quantity is realised, however much is available. A part gives both
    // figures, with a decimal comma and a closing space, and zero gives the shortage text.
    const struct {
        double Ordered, ToRealise, Available;
        const char *Note;
    } first[] = {{5, 5, 5, ""}, {5, 5, 9, ""}, {5, 3, 3, "Z A-1 ilość 5 zrealizowano 3 "}, {5, 0, 0, "A-1 brak towaru do realizacji"},
                 {2.5, 1.25, 1.25, "Z A-1 ilość 2,5 zrealizowano 1,25 "}};
    for (const auto &c : first)
        EXPECT_EQ(RealisationFirstNote(QStringLiteral("A-1"), c.Ordered, c.ToRealise, c.Available), QString::fromUtf8(c.Note));
    EXPECT_EQ(RealisationSubstituteNote(QStringLiteral("A-1"), QStringLiteral("3"), QStringLiteral("B-2"), 5),
              QStringLiteral("Z A-1 ilość 3 szt. na B-2 ilość 5 szt."));
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 5), QString());
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 2),
              QStringLiteral(" Z A-1 ilość 5 zrealizowano 2 (ręczna zmiana ilości) "));
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 0),
              QStringLiteral(" A-1 brak towaru do realizacji (ręczna zmiana ilości) "));

    exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{B}', 'B-2', 'Zamiennik'), ('{C}', 'C-3', 'Bez stanu')");
    // With Reserve 0 the reserved 4 are taken off, 10 - 4 = 6; with Reserve 1 the full 10 are
    // available.
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{B}', 1, 10, 4), ('{B}', 2, 1, 0)");
    const struct {
        int Reserve, Warehouse;
        const char *Goods;
        double Available;
    } stock[] = {{0, 1, "{B}", 6}, {1, 1, "{B}", 10}, {0, 2, "{B}", 1}, {0, 3, "{B}", 0}, {0, 1, "{C}", 0}};
    for (const auto &c : stock) {
        const auto row = ReadSubstituteStock(c.Reserve, c.Warehouse, QString::fromLatin1(c.Goods));
        // Goods without a stock row, {C} or {B} in warehouse 3, still give a result with 0
        // available. No result at all is kept for unknown goods, as the last check shows.
        ASSERT_TRUE(row) << c.Goods;
        EXPECT_DOUBLE_EQ(row->Available, c.Available) << c.Goods << c.Warehouse << c.Reserve;
    }
    EXPECT_EQ(ReadSubstituteStock(0, 1, QStringLiteral("{B}"))->Symbol, QStringLiteral("B-2"));
    EXPECT_FALSE(ReadSubstituteStock(0, 1, QStringLiteral("{B}' OR ''='")));
}

// The orders whose lines a document's positions realise: each order once,
// lines of no order and other documents' positions left out.
TEST_F(OrderRealisationRules, TheOrdersADocumentRealisesAreEachNamedOnce)
{
    // {L1} and {L2} share order {Z1}, which must come back once; {L4} has no order, {P5} names no
    // line and {P6} belongs to another document.
    exec("INSERT INTO zmpo (GUID, idnng) VALUES ('{L1}', '{Z1}'), ('{L2}', '{Z1}'), ('{L3}', '{Z2}'), ('{L4}', ''), "
         "('{L5}', '{Z3}')");
    exec("INSERT INTO oppo (GUID, GUIDNg, GUIDzm) VALUES ('{P1}', '{D1}', '{L1}'), ('{P2}', '{D1}', '{L2}'), "
         "('{P3}', '{D1}', '{L3}'), ('{P4}', '{D1}', '{L4}'), ('{P5}', '{D1}', ''), ('{P6}', '{D2}', '{L5}')");
    TOrderRealisation realisation;
    QStringList orders = realisation.OrdersRealisedBy(QStringLiteral("{D1}"));
    // Sorted because the test does not rely on the order in which the ids are returned.
    orders.sort();
    EXPECT_EQ(orders, (QStringList{QStringLiteral("{Z1}"), QStringLiteral("{Z2}")}));
    EXPECT_EQ(realisation.OrdersRealisedBy(QStringLiteral("{D1}' OR '1'='1")), QStringList());
}

}   // namespace
