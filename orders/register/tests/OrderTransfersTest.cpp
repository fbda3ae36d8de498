// Transfer forms from orders on the real server: the months of a period,
// the orders read in chunks by bound keys, one transfer per order and
// month with the title prefix and the customer's individual account, and
// the register's road to the forms file.

#include "orders/register/OrderTransfers.h"

#include "support/WorkFixture.h"

#include <QDate>

using namespace Qt::StringLiterals;

// Runs the road from orders to transfer forms, first the month and account helpers alone, then the
// whole path on the server. The fixture empties the order tables and adds two customers, and the
// test adds its orders through the fixture. Orders read by key are multiplied by the months of a
// period into transfer rows, and those rows are printed into a forms file whose text is searched.
// Each stage takes the previous stage's result, so an early mistake shows in the later checks too.
TEST(OrderTransferMonths, FromTheFirstMonthToTheLast)
{
    // The first case crosses a year: after 12/2026 the month returns to 01 and the year moves on.
    struct {
        QDate from, to;
        QStringList months;
    } const cases[] = {
        {{2026, 11, 20}, {2027, 2, 3}, {u"11/2026"_s, u"12/2026"_s, u"01/2027"_s, u"02/2027"_s}},
        {{2026, 5, 31}, {2026, 5, 1}, {u"05/2026"_s}},   // only the month counts
        {{2026, 5, 1}, {2026, 4, 30}, {}},              // the last before the first
        {{2026, 12, 1}, {2027, 1, 1}, {u"12/2026"_s, u"01/2027"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TOrderTransfers::MonthPeriods(u"/"_s, c.from, c.to), c.months) << c.from.toString().toStdString();
    // Spaces, a dash and a dot between the 14 digits are accepted; nine digits, or eleven followed
    // by a letter, are not.
    EXPECT_TRUE(TOrderTransfers::BaseAccountValid(u"61 1090-1014.0000"_s));
    EXPECT_FALSE(TOrderTransfers::BaseAccountValid(u"61 1090 101"_s));
    EXPECT_FALSE(TOrderTransfers::BaseAccountValid(u"61109010140x"_s));
}

namespace {

// The same 26 digits go to ReadOrders with spaces, so the accounts compared below match only if
// the spacing makes no difference.
const QString Base = u"61109010140000071219812874"_s;

class OrderTransfers : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM kontrah WHERE GUID LIKE '{OT-%'"})
            conn->ExecuteDirect(QString::fromUtf8(sql));
        conn->ExecuteDirect(u"INSERT INTO kontrah (idn, GUID, symbol, nazwa, NazwaMiasta, ulica) VALUES "
                            "(9101, '{OT-K1}', 'LAN', 'Piekarnia Łan', 'Gdańsk', 'Długa 1'), "
                            "(9102, '{OT-K2}', 'SOP', 'Sklep Sopot', 'Sopot', 'Polna 2')"_s);
    }
    // Splits the gross over two positions, so the amount read back has to be their sum: 11.0 is
    // stored as 10.00 and 1.00. A gross of zero writes the order with no positions at all.
    void order(int idn, const QString &customer, double gross)
    {
        conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, nrzamw, kontrGUID, datawystaw, terminrealizacji) "
                            "VALUES (%1, '{OT-%1}', 27, 'ZM OO/%1/2026', '%2', '2026-11-02', '2026-11-30')"_s.arg(idn)
                                .arg(customer));
        if (gross != 0)
            conn->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, ilosc, wartbrt) VALUES ('{OT-P%1}', '{OT-%1}', 1, %2), "
                                "('{OT-Q%1}', '{OT-%1}', 1, 1.00)"_s.arg(idn)
                                    .arg(gross - 1.0, 0, 'f', 2));
    }
};

}   // namespace

TEST_F(OrderTransfers, OrdersAreReadInChunksAndGiveOneTransferPerMonth)
{
    QStringList guids;
    for (int i = 1; i <= 85; ++i) {
        // Odd orders go to the first customer and even ones to the second; 84 names a customer
        // that does not exist and 85 has no positions.
        order(i, i == 84 ? u"{OT-BRAK}"_s : i % 2 ? u"{OT-K1}"_s : u"{OT-K2}"_s, i == 85 ? 0.0 : 10.0 + i);
        guids.prepend(u"{OT-%1}"_s.arg(i));   // checked from the last to the first
    }
    guids << u"{OT-1}"_s << u"{OT-BRAK}"_s << u"x' OR '1'='1"_s;   // again, none, hostile
    int chunks = 0;
    const auto orders = TOrderTransfers::ReadOrders(*work, guids, u"61 1090 1014 0000 0712 1981 2874"_s, &chunks);
    EXPECT_EQ(chunks, 3);
    // The 88 keys give 85 orders: the repeated key adds no second one and the two unknown keys add
    // none.
    ASSERT_EQ(orders.size(), 85u);
    EXPECT_EQ(orders.front().Brutto.ToDouble(), 0.0) << "order 85 has no positions";
    // The result keeps the order of the keys, so index 1 is order 84 with 10 + 84 = 94, and the
    // last is order 1.
    EXPECT_EQ(orders[1].Brutto.ToDouble(), 94.0);
    EXPECT_EQ(orders.back().Brutto.ToDouble(), 11.0);
    EXPECT_EQ(orders.back().Adres, u"Gdańsk Długa 1"_s);
    EXPECT_EQ(orders[1].Adres, QString()) << "an order without its customer has no address";
    EXPECT_EQ(orders[3].Adres, u"Sopot Polna 2"_s);
    EXPECT_EQ(orders.back().KontrIdn, 9101);
    const QString account = probe(u"SELECT GetNRBbyIDN('%1', 9101, FALSE)"_s.arg(Base));
    // The length is checked as well, so an empty answer from the server cannot pass by matching an
    // empty account.
    EXPECT_EQ(account.size(), 26);
    EXPECT_EQ(orders.back().Konto, account);
    // The payment date is the order's due date, not its issue date of 2 November.
    EXPECT_EQ(orders.back().DataPlatnosci, QDate(2026, 11, 30));

    // Two orders of one customer over three months: six transfers by order.
    const std::vector<TOrderTransfers::TOrder> two(orders.end() - 2, orders.end());
    const auto rows = TOrderTransfers::TransferRows(
        two, TOrderTransfers::MonthPeriods(u"/"_s, {2026, 11, 1}, {2027, 1, 1}), TOrderTransfers::DefaultTitle);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].NrDokFin, u"Opłata za dostęp do internetu mc:  11/2026"_s);
    EXPECT_EQ(rows[2].NrDokFin, u"Opłata za dostęp do internetu mc:  01/2027"_s);
    // Rows 0 to 2 belong to order 2 and rows 3 to 5 to order 1; each month carries the full
    // amount, not a share of it.
    EXPECT_EQ(rows[3].Brutto.ToDouble(), 11.0);
    QStringList errors;
    const TFormsFile file = TTransferForms::PrintTransferFormsIndividualAccount(
        rows, {u"Tarnik sp. z o.o."_s, u"5840000000"_s, u"Gdańsk"_s, u"Morska 5"_s}, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ASSERT_EQ(file.Forms.size(), 6u);
    const QString text = file.Text();
    EXPECT_TRUE(text.contains(u"Count=6"_s));
    EXPECT_TRUE(text.contains(u"Symbol=bpw4_1"_s));
    EXPECT_TRUE(text.contains(u"p11=Opłata za dostęp do internetu mc:  12/2026"_s));
    EXPECT_TRUE(text.contains(u"p6=001"_s));
    // A last month before the first: no transfers, the file still written empty.
    EXPECT_TRUE(TOrderTransfers::TransferRows(two, TOrderTransfers::MonthPeriods(u"/"_s, {2027, 2, 1}, {2026, 1, 1}),
                                              TOrderTransfers::DefaultTitle)
                    .empty());
}
