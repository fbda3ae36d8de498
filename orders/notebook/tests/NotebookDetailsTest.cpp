// The notebook's details of its current item against the stored rows: the
// open supplier order positions and the five sales sums over generated
// orders and stock rows, hostile keys matching nothing; and the row
// commands that change the notebook only (zero rows of a special status,
// the supplier of the marked rows, the local filters).

#include "orders/notebook/NotebookDetails.h"

#include "support/WorkFixture.h"

#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Empties the three tables the queries read and renews two counterparties before each test, so
// that the results come only from rows the test inserts.
class NotebookDetails : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"zmng", "zmpo", "TowrPo"})
            exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
        // Only these two keys are removed, as the rest of kontrah does not matter here. A leftover
        // {K1} would clash with the insert or double every joined order line.
        exec(u"DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}')"_s);
        exec(u"INSERT INTO kontrah (GUID, Symbol, Nazwa) VALUES ('{K1}', 'K1', 'Dostawca pierwszy'), "
             "('{K2}', 'K2', 'Odbiorca drugi')"_s);
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
};

double round2(double v) { return std::round(v * 100) / 100; }

}   // namespace

// Builds random orders and decides in C++ which positions should show, then compares that with
// what the SQL returns. The fixed seed makes each run produce the same data.
TEST_F(NotebookDetails, OpenSupplierOrdersAreTheStoredOpenPositionsOfTheCurrentVersion)
{
    std::mt19937 rng(177);
    // Expected lines "nrzamw:ilosc:zrealizowano" of goods {A}.
    QStringList expected;
    int position = 0;
    for (int order = 1; order <= 40; ++order) {
        // 28 stands twice to come up more often; 27 and 52 are there to be filtered out.
        const int kinds[] = {27, 28, 52, 74, 28};
        const int kind = kinds[rng() % 5];
        const int version = 1 + int(rng() % 2);
        const int warehouse = 1 + int(rng() % 3);
        const QString number = u"ZM/%1"_s.arg(order, 3, 10, QChar(u'0'));
        // The day 1 + order % 28 stays within 1 to 28, so the dates are valid in both months.
        exec(u"INSERT INTO zmng (GUID, idn, rodzaj, kontrGUID, wersja, nrzamw, nrzamwkontr, datawystaw, "
             "terminrealizacji, idnmagazyn) VALUES ('{O%1}', %1, %2, '{K1}', %3, '%4', 'U%1', '2026-12-%5', "
             "'2027-01-%5', %6)"_s.arg(order)
                 .arg(kind)
                 .arg(version)
                 .arg(number)
                 .arg(1 + order % 28, 2, 10, QChar(u'0'))
                 .arg(warehouse));
        for (int line = 0, lines = 1 + int(rng() % 3); line < lines; ++line) {
            ++position;
            // About one position in four belongs to another version than its order and must not be
            // listed.
            const int posVersion = rng() % 4 == 0 ? version + 1 : version;
            const bool temporary = rng() % 6 == 0;
            const bool goodsA = rng() % 4 != 0;
            const double ilosc = double(1 + rng() % 5);   // often equal within an order
            // Delivered runs from 0 to 6 against 1 to 5 ordered, so partly, exactly and
            // over-delivered positions all can occur. Whole numbers also print the same on both
            // sides of the comparison.
            const double done = double(rng() % 7);
            exec(u"INSERT INTO zmpo (GUID, idn, idnNG, idntowr, ilosc, zrealizowano, wersja, tymczasowa, rodzaj) "
                 "VALUES ('{P%1}', %1, '{O%2}', '%3', %4, %5, %6, %7, %8)"_s.arg(position)
                     .arg(order)
                     .arg(goodsA ? u"{A}"_s : u"{B}"_s)
                     .arg(ilosc)
                     .arg(done)
                     .arg(posVersion)
                     .arg(temporary ? 1 : 0)
                     .arg(kind));
            // Mirrors the WHERE and JOIN conditions of the query; a change to one needs the same
            // change here.
            if (goodsA && !temporary && posVersion == version && ilosc > done && (kind == 28 || kind == 74))
                expected << u"%1:%2:%3"_s.arg(number).arg(ilosc).arg(done);
        }
    }
    const QList<TNotebookOpenOrder> shown = NotebookOpenSupplierOrders(conn.get(), u"{A}"_s);
    QStringList got;
    int lastWarehouse = 0;
    for (const TNotebookOpenOrder &o : shown) {
        got << u"%1:%2:%3"_s.arg(o.nrzamw).arg(o.ilosc).arg(o.zrealizowano);
        // Equal neighbours are allowed, since one warehouse has many lines.
        EXPECT_GE(o.idnmagazyn, lastWarehouse) << "in the order of the warehouse";
        lastWarehouse = o.idnmagazyn;
        EXPECT_TRUE(o.rodzaj == 28 || o.rodzaj == 74);
        EXPECT_EQ(o.Kontrahent, u"Dostawca pierwszy"_s);
        // The number was stored as U plus the order's idn, so a mix-up of columns or rows shows
        // here.
        EXPECT_EQ(o.nrzamwkontr, u"U%1"_s.arg(o.idn));
        EXPECT_TRUE(o.datawystaw.isValid() && o.terminrealizacji.isValid());
    }
    // Both lists are sorted because the query orders by warehouse first and the expected lines
    // follow creation. Repeats stay in, so two equal positions of one order must both be returned.
    got.sort();
    expected.sort();
    // Without this, a generator that yields no open position would let the comparison pass on two
    // empty lists.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(got, expected);
    // The first would match every row if it were pasted into the SQL, and the second would match
    // under LIKE; as bound values they equal no stored key.
    for (const QString &hostile : {u"{A}' OR '1'='1"_s, u"%"_s, QString()})
        EXPECT_TRUE(NotebookOpenSupplierOrders(conn.get(), hostile).isEmpty()) << hostile.toStdString();
}

TEST_F(NotebookDetails, SalesSummaryIsTheSumOfTheItemsStockRows)
{
    std::mt19937 rng(7);
    for (int goods = 0; goods < 12; ++goods) {
        const QString guid = u"{G%1}"_s.arg(goods);
        double e7 = 0, e14 = 0, e30 = 0, e60 = 0, e365 = 0;
        // n runs from 0 to 3, so some items may have no stock row at all and must come back as
        // zeros.
        for (int warehouse = 1, n = int(rng() % 4); warehouse <= n; ++warehouse) {
            const double sr7 = double(rng() % 10000) / 100, sr14 = double(rng() % 10000) / 100,
                         sr30 = double(rng() % 10000) / 100, sr60 = double(rng() % 10000) / 100,
                         sr365 = double(rng() % 10000) / 100;
            exec(u"INSERT INTO TowrPo (IdnTowr, Magazyn, sr7, sr14, sr30, sr31_60, sr365) VALUES ('%1', %2, %3, %4, "
                 "%5, %6, %7)"_s.arg(guid)
                     .arg(warehouse)
                     .arg(sr7)
                     .arg(sr14)
                     .arg(sr30)
                     .arg(sr60)
                     .arg(sr365));
            // The expected sums stay unrounded until the end, as in the query, which rounds the
            // sum and not each row. Rounding per row could drift: 0.004 three times is 0.01 summed
            // first, but 0 rounded first.
            e7 += sr7 * 7 / 30, e14 += sr14 * 14 / 30, e30 += sr30, e60 += sr60, e365 += sr365 * 365 / 30;
        }
        const TNotebookSales s = NotebookSalesSummary(conn.get(), guid);
        SCOPED_TRACE(guid.toStdString());
        // The tolerance is less than one unit of the second place, so a sum that is off by 0.01
        // fails.
        EXPECT_NEAR(s.Ilosc7, round2(e7), 0.006);
        EXPECT_NEAR(s.Ilosc14, round2(e14), 0.006);
        EXPECT_NEAR(s.Ilosc31, round2(e30), 0.006);
        EXPECT_NEAR(s.Ilosc90, round2(e60), 0.006);
        EXPECT_NEAR(s.Ilosc365, round2(e365), 0.006);
    }
    // No row matches, so the sums are NULL and read as 0; a pasted key would have summed the whole
    // table.
    const TNotebookSales none = NotebookSalesSummary(conn.get(), u"{G1}' OR '1'='1"_s);
    EXPECT_EQ(none.Ilosc365, 0);
}

TEST_F(NotebookDetails, SupplierNamesAreReadByTheBoundKey)
{
    QString symbol, name;
    ASSERT_TRUE(NotebookSupplierNames(conn.get(), u"{K2}"_s, symbol, name));
    EXPECT_EQ(symbol + u'|' + name, u"K2|Odbiorca drugi"_s);
    // The text contains a real key, so only a comparison of the whole value finds nothing.
    EXPECT_FALSE(NotebookSupplierNames(conn.get(), u"{K2}' OR '1'='1"_s, symbol, name));
}

TEST(NotebookRowCommands, ZeroRowsOfASpecialStatusTheSupplierOfMarkedRowsAndTheLocalFilters)
{
    TNotebook n;
    // status, Ile, styl, checked, treenode
    const struct {
        // The rows sit on the edges of the rules: statuses 4 and 9 lie just outside 5 to 8, 0.0001
        // is small but not zero, and "SPOZYWCZE" begins like "SPOZ" without being in its branch.
        int status;
        double ile;
        int styl;
        bool checked;
        const char *tree;
    } rows[] = {{5, 0, 0, true, "SPOZ|NAB"}, {8, 0, 8, false, "SPOZ"}, {4, 0, 0, true, "SPOZ|PIE"},
                {9, 0, 0, false, "CHEM"},    {6, 0.0001, 0, true, "CHEM|FARBY"}, {7, 0, 0, false, "SPOZYWCZE"}};
    for (const auto &r : rows) {
        TNotebookRow row;
        row.promocja_status = r.status;
        row.Ile = r.ile;
        row.styl = r.styl;
        row.checked = r.checked;
        row.treenode = QString::fromLatin1(r.tree);
        row.DostawcaGUID = u"{OLD}"_s;
        n.Rows << row;
    }
    // Rows 2 and 3 fail on status and row 4 on its quantity.
    EXPECT_EQ(NotebookZeroStatusRows(n, {0, 1, 2, 3, 4, 5}), (QList<int>{0, 1, 5}));
    EXPECT_EQ(NotebookZeroStatusRows(n, {2, 3, 4, 5}), QList<int>{5}) << "only the rows given (the rows shown)";

    // Local filters: tree branch by whole segments, non-zero, withdrawn.
    QList<int> spoz, nonZero, kept;
    for (int i = 0; i < n.Rows.size(); ++i) {
        if (NotebookRowPasses(n.Rows[i], u"SPOZ"_s, false, false))
            spoz << i;
        if (NotebookRowPasses(n.Rows[i], QString(), true, false))
            nonZero << i;
        if (NotebookRowPasses(n.Rows[i], QString(), false, true))
            kept << i;
    }
    // Row 5 stays out because the branch matches by whole segments.
    EXPECT_EQ(spoz, (QList<int>{0, 1, 2}));
    EXPECT_EQ(nonZero, QList<int>{4});
    // Only row 1 has the withdrawn style.
    EXPECT_EQ(kept, (QList<int>{0, 2, 3, 4, 5}));

    // The marked rows among those given get the supplier.
    n.Saved = true;
    // Of the four rows given, 0 and 2 are marked. Row 4 is marked too but not given, so it keeps
    // its old supplier below.
    EXPECT_EQ(NotebookChangeSupplierOfChecked(n, {0, 1, 2, 3}, u"{NEW}"_s, u"NEW"_s, u"Nowy"_s), 2);
    EXPECT_FALSE(n.Saved);
    QStringList suppliers;
    for (const TNotebookRow &r : n.Rows)
        suppliers << r.DostawcaGUID;
    EXPECT_EQ(suppliers, (QStringList{u"{NEW}"_s, u"{OLD}"_s, u"{NEW}"_s, u"{OLD}"_s, u"{OLD}"_s, u"{OLD}"_s}));

    // 0 is given twice but removes one row, and 99 is outside the list, so 5, 1 and 0 go. The
    // former rows 2, 3 and 4 remain, which puts status 4 first.
    EXPECT_EQ(NotebookRemoveRows(n, {5, 0, 1, 0, 99}), 3);
    ASSERT_EQ(n.Rows.size(), 3);
    EXPECT_EQ(n.Rows[0].promocja_status, 4);
}
