// The order document: its pure rules, and the controller's save on the real
// server (numbered by the kind's mask, totals, VAT table and stock booked by
// the server and equal to what the controller showed), its copies, clones
// and renewals.

#include "orders/documents/INgPoCOMZamowienia.h"
#include "orders/documents/OrderState.h"
#include "orders/documents/ShlEZmPo.h"
#include "orders/documents/SubOperZamowienia.h"

#include "trade/documents/OPNGInfo.h"

#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QRandomGenerator>
#include <QHash>

namespace {

// Pins the realisation state, the realised count and the text apart, because they do not follow
// each other. 9.9999999 of 10 is still partly realised by its state yet counts as realised, while
// 12 of 10 is over and does not count. A quantity of 0 is closed and counts.
TEST(OrderStateTest, RealisationStatesTextsAndTheRealisedCount)
{
    const struct {
        double Ilosc, Zreal;
        int State;
        bool Counted;
        const char *Text;   // MagTyp 2, no Status field
    } cases[] = {{0, 0, orsClosed, true, "ZAMKNIĘTA"},
                 {10, 0, orsNone, false, "ZREALIZOWANA CZĘŚCIOWO"},
                 {10, 5, orsPartly, false, "ZREALIZOWANA CZĘŚCIOWO"},
                 {10, 10, orsRealised, true, "ZREALIZOWANA"},
                 {10, 12, orsOver, false, "Real. > Ilość!!!"},
                 {10, 9.9999999, orsPartly, true, "ZREALIZOWANA CZĘŚCIOWO"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Zreal);
        EXPECT_EQ(RealizationState(c.Ilosc, c.Zreal), c.State);
        EXPECT_EQ(CountsAsRealised(c.Ilosc, c.Zreal), c.Counted);
        EXPECT_EQ(PozycjaStanText(c.Ilosc, c.Zreal, 2, false, 0), QString::fromUtf8(c.Text));
    }
    // With a Status field the status can outrank the quantities: 10 of 10 would read as realised,
    // but status 32 gives its own text. With MagTyp 0, status 2 gives a different text from the
    // one it has with MagTyp 2 in the table below.
    EXPECT_EQ(PozycjaStanText(10, 10, 2, true, 32), QStringLiteral("PAKOWANIE"));
    EXPECT_EQ(PozycjaStanText(10, 5, 0, true, 2), QStringLiteral("Przychód"));
    // The quantities stay at 5 of 10 for each row, so only the status makes the difference; 7
    // stands for a status without a text.
    const struct {
        int Status;
        const char *Text;
    } statuses[] = {{2, "Gotowa do realizacji"}, {1, "Częściowo do realizacji"}, {0, "Brak towaru do realizacji"}, {7, "-"}};
    for (const auto &s : statuses)
        EXPECT_EQ(PozycjaStanText(10, 5, 2, true, s.Status), QString::fromUtf8(s.Text));
}

// Checks the quantity arithmetic without a dataset. In the first row 10 - 3 - 8 falls below zero:
// the quantity stops at 0, but the paid return stays 8, since it is limited by the return and not
// by what was ordered. The last two rows differ only in precision: 6 keeps 1.123456, 2 still
// rounds to 4 decimals.
TEST(OrderStateTest, QuantityFromItsChangesAndReturns)
{
    const struct {
        TOrderQuantityChanges In;
        int Precision;
        double Ilosc, ZwrotPlatny;
    } cases[] = {{{10, -3, 0, 8, 8}, 2, 0, 8},      // -1 becomes 0
                 {{10, 0, 0, 2, 5}, 2, 8, 2},       // the paid return cut to the return first
                 {{10, 2.5, 1, 0, 0}, 2, 13.5, 0},
                 {{1.123456, 0, 0, 0, 0}, 6, 1.123456, 0},
                 {{1.123456, 0, 0, 0, 0}, 2, 1.1235, 0}};
    for (const auto &c : cases) {
        const TOrderQuantityResult r = TSubOper_PozycjeZM::RecalcIloscFromChanges(c.In, c.Precision);
        EXPECT_DOUBLE_EQ(r.Ilosc, c.Ilosc) << c.In.Pierwotna << " " << c.In.Zmiana;
        EXPECT_DOUBLE_EQ(r.ZwrotPlatny, c.ZwrotPlatny);
    }
}

// Two returns of one position: the second takes only what the first left.
TEST(OrderStateTest, ASecondReturnTakesWhatTheFirstLeft)
{
    // The running total is what links the calls. The position owes 12 - (4 - 1 + 0) = 9; after 4
    // came back 5 are left, and after 5 more the total is 9 and nothing is left. Were only the
    // last return kept, the third call would give 12 - 3 - 5 = 4.
    double realised = 0;
    const double first = TSubOper_PozycjeZM::QuantityToReturn(12, 4, -1, 0, realised);
    EXPECT_DOUBLE_EQ(first, 9);
    realised = TSubOper_PozycjeZM::ReturnRealisedAfter(realised, 4);   // 4 of the 9 came back
    EXPECT_DOUBLE_EQ(TSubOper_PozycjeZM::QuantityToReturn(12, 4, -1, 0, realised), 5);
    realised = TSubOper_PozycjeZM::ReturnRealisedAfter(realised, 5);
    EXPECT_DOUBLE_EQ(TSubOper_PozycjeZM::QuantityToReturn(12, 4, -1, 0, realised), 0);
}

TEST(OrderStateTest, KindsOfCopiesWarehousesAndRenewedDueDates)
{
    // Two kinds change when copied: 74 becomes 28 and 106 becomes 73. The other kinds listed keep
    // their own.
    const struct {
        int Source, Target;
    } copies[] = {{74, 28}, {28, 28}, {27, 27}, {52, 52}, {87, 87}, {91, 91}, {108, 108}, {106, 73}, {73, 73}};
    for (const auto &c : copies)
        EXPECT_EQ(TINgPoCOMZamowienia::CopyTargetKind(c.Source), c.Target) << c.Source;
    TNgTransact params;
    // Different numbers for the two warehouses show which one a kind takes: 27 the source, 28 and
    // 74 the destination, and 98 neither, answered by -1.
    params.ZMagazynu = 3;
    params.DoMagazynu = 5;
    EXPECT_EQ(TINgPoCOMZamowienia::NewOrderWarehouse(27, params), 3);
    EXPECT_EQ(TINgPoCOMZamowienia::NewOrderWarehouse(28, params), 5);
    EXPECT_EQ(TINgPoCOMZamowienia::NewOrderWarehouse(74, params), 5);
    EXPECT_EQ(TINgPoCOMZamowienia::NewOrderWarehouse(98, params), -1);
    // The cycle counts months. A day the target month lacks becomes its last day, so 31 January
    // gives 28 February, or 29 in the leap year 2028, and 31 March plus three months gives 30
    // June. The last row crosses the end of a year.
    const struct {
        QDate Due;
        int Cycle;
        QDate Renewed;
    } dues[] = {{{2027, 1, 31}, 1, {2027, 2, 28}}, {{2028, 1, 31}, 1, {2028, 2, 29}}, {{2027, 3, 31}, 3, {2027, 6, 30}},
                {{2027, 11, 15}, 2, {2028, 1, 15}}};
    for (const auto &d : dues)
        EXPECT_EQ(DateTimeToQDate(TINgPoCOMZamowienia::RenewedDueDate(QDateToDateTime(d.Due), d.Cycle)), d.Renewed);
}

// ---------------------------------------------------------------- the controller on the server

class OrderUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("jan"); }
    // Level 5 answers for keys a test has not put into Levels.
    int GetLevel(const QString &key) const override { return Levels.value(key, 5); }
    bool IsAdministrator() const override { return false; }
    QHash<QString, int> Levels;
};

// One order document as a test uses it: the two datasets, the controller and the positions' shell,
// bound together on one connection. The tests make a new one for each document; create starts an
// order, setH and position fill it, and save sends it. The same object can be saved again after a
// refusal or a failure, which several tests rely on.
struct Order {
    explicit Order(TSQLConnection *c) { BindOrderDataSets(c, header, positions, ctrl, po); ctrl.ShowSaveProgress = false; }
    TField *h(const char *name) { return header.FieldByName(QString::fromLatin1(name)); }
    TField *p(const char *name) { return positions.FieldByName(QString::fromLatin1(name)); }
    // Posts after each value, so the header is out of edit before the next step. The edit is
    // started only when needed, which lets it work on a header still being inserted as well.
    void setH(const char *name, const Variant &v)
    {
        if (header.State() != dsEdit && header.State() != dsInsert)
            header.Edit();
        h(name)->SetValue(v);
        header.Post();
    }
    // Action 17 starts a new order. Warehouse 1 is the source and 2 the destination, so the
    // warehouse found in the header tells which of them the kind took. Other NewParams set before
    // the call are left alone.
    bool create(int kind)
    {
        ctrl.NewParams.Rodzaj = kind;
        ctrl.NewParams.ZMagazynu = 1;
        ctrl.NewParams.DoMagazynu = 2;
        return ctrl.ExecuteAction(17, Variant(), false);
    }
    // Appends and posts one line, which stays the current row. The goods come first and their
    // lookup is run by hand; the quantity and amounts follow, so values the lookup may bring
    // cannot replace the test's own.
    void position(const char *goods, double ilosc, double net, double vat, int reserve = 0)
    {
        positions.Append();
        p("idntowr")->SetAsString(QString::fromLatin1(goods));
        po.ServerLookupField(p("idntowr"));   // as the goods' choice does
        p("ilosc")->SetAsFloat(ilosc);
        p("wartnet")->SetAsFloat(net);
        p("wartvat")->SetAsFloat(vat);
        p("wartbrt")->SetAsFloat(net + vat);
        // The rate follows from the VAT amount: 0 gives rate 1, as goods C have, anything else
        // rate 15, as goods A and B have.
        p("idnvat")->SetAsInteger(vat == 0 ? 1 : 15);
        p("reserve")->SetAsInteger(reserve);
        positions.Post();
    }
    // The result is read from the controller after the call, so a test can assert on it and print
    // the shown messages when it fails.
    bool save()
    {
        ctrl.ApplyChanges(-1);
        return ctrl.ApplySucceeded;
    }
    // Members are destroyed in reverse order, so the shell and the controller go before the
    // datasets they are bound to. Keep the datasets declared first.
    TJSQLClientDataSet header, positions;
    TINgPoCOMZamowienia ctrl;
    TShlEZmPo po;
};

// Gives each test empty order, stock and link tables, three goods, and its own settings store and
// user.
class OrderController : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The tests count whole tables and expect the first number of a series, so rows left by an
        // earlier test would break them.
        for (const char *t : {"zmng", "zmpo", "zmng_vat", "TowrPo", "TowrNg", "IReg", "crm_obj_links"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{A}', 'A', 'Towar A', 15), "
             "('{B}', 'B', 'Towar B', 15), ('{C}', 'C', 'Towar C', 1)");
        store = std::make_shared<TDRegKelt>();
        // Installed before a test builds its Order, so the controller finds these services from
        // the start.
        Services::Install<IRegKelt>(store);
        user = std::make_shared<OrderUser>();
        Services::Install<IUser>(user);
    }
    void TearDown() override
    {
        // The services are taken out before the base fixture closes down, so neither the settings
        // nor the user reaches a later test.
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString value(const QString &sql) { return probe(sql); }
    // Everything the screen was asked to show, one call a line, for searching and for failure
    // messages.
    QString shown() const { return services.Screen->Calls.join(QStringLiteral("\n")); }

    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<OrderUser> user;
};

// A customer order of three positions saved through the controller: the
// server numbers it by the kind's mask and counts what the controller
// showed; its VAT table and the stock its lines book follow.
TEST_F(OrderController, ACustomerOrderIsNumberedTotalledAndBookedByTheServer)
{
    Order o(conn.get());
    ASSERT_TRUE(o.create(27));
    EXPECT_EQ(o.h("lang_id")->AsString(), QStringLiteral("pl"));
    EXPECT_EQ(o.h("idnmagazyn")->AsInteger(), 1);
    // A fixed issue date makes the year in the expected number, 2026, independent of the day the
    // test runs.
    o.setH("datawystaw", QDateToDateTime(QDate(2026, 12, 1)));
    // The three lines give net 100 + 40.5 + 8 = 148.5 and VAT 23 + 9.32 + 0 = 32.32, so gross
    // 180.82. Only the first reserves stock, and the third has the other VAT rate.
    o.position("{A}", 10, 100, 23, 1);
    o.position("{B}", 4, 40.5, 9.32);
    o.position("{C}", 2, 8, 0);
    // The goods' row came from the server with the goods.
    EXPECT_EQ(o.p("towrsymb")->AsString() + u'|' + o.p("towrnazwa")->AsString(), QStringLiteral("C|Towar C"));
    // The next-order quantities from the quantities, when the user agrees.
    services.Screen->Answers = {true};
    EXPECT_TRUE(o.po.FillNaPrzyszlym(false));
    EXPECT_TRUE(shown().contains(TShlEZmPo::FillNaPrzyszlymQuestion));
    // The current row is still the last one added, goods C with quantity 2.
    EXPECT_DOUBLE_EQ(o.p("ilosc_na_przyszlym")->AsFloat(), 2);
    EXPECT_FALSE(o.po.FillNaPrzyszlym(false)) << "asked only while every one is 0";
    ASSERT_TRUE(o.save()) << shown().toStdString() << o.ctrl.FailureText.toStdString();
    const QString guid = o.h("GUID")->AsString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', nrzamw, ilepoz, netto, brutto) FROM zmng WHERE GUID = '%1'").arg(guid)),
              QStringLiteral("ZO/000001/2026|3|148.5000|180.8200"));
    // The header shows the number given by the server without being opened again.
    EXPECT_EQ(o.h("nrzamw")->AsString(), QStringLiteral("ZO/000001/2026"));
    EXPECT_TRUE(o.ctrl.IsRecordOwner());
    // One row for each rate: the 8 of goods C under 1, and 100 + 40.5 with 23 + 9.32 from two
    // lines under 15.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', IdVat, Netto, Vat, OperCount) ORDER BY IdVat) "
                                   "FROM zmng_vat WHERE IdnOper = '%1'").arg(guid)),
              QStringLiteral("1:8.0000:0.0000:1,15:140.5000:32.3200:2"));
    // The ordered quantity is booked for each line, the reserved one only for goods A, whose line
    // had reserve 1.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', IdnTowr, zamowiono_OO, zarezerwowano) ORDER BY "
                                   "IdnTowr) FROM TowrPo WHERE Magazyn = 1")),
              QStringLiteral("{A}:10:10,{B}:4:0,{C}:2:0"));
    // Saved again with a line changed: the stock follows the difference only.
    ASSERT_TRUE(o.ctrl.ExecuteAction(18, Variant(guid), false));
    ASSERT_TRUE(o.positions.Locate(QStringLiteral("idntowr"), Variant(QStringLiteral("{A}")), {}));
    o.positions.Edit();
    o.p("ilosc")->SetAsFloat(7);
    o.positions.Post();
    ASSERT_TRUE(o.save()) << shown().toStdString();
    // 10 lowered to 7 must book -3. Booking the whole line again would leave 17.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS(':', zamowiono_OO, zarezerwowano) FROM TowrPo WHERE IdnTowr = '{A}'")),
              QStringLiteral("7:7"));
    // Saving again must not use up another number.
    EXPECT_EQ(value(QStringLiteral("SELECT nrzamw FROM zmng WHERE GUID = '%1'").arg(guid)), QStringLiteral("ZO/000001/2026"));
}

// What the controller totals equals what the server stores, over generated orders.
TEST_F(OrderController, TheControllersTotalsAreTheServersOverGeneratedOrders)
{
    // The fixed seed gives the same twelve orders on every run, so a failure can be repeated.
    QRandomGenerator random(168);
    for (int n = 0; n < 12; ++n) {
        Order o(conn.get());
        ASSERT_TRUE(o.create(n % 2 ? 28 : 27));
        const int lines = 1 + int(random.bounded(6));
        for (int i = 0; i < lines; ++i) {
            // Net amounts are whole hundredths from 0 to 9999.99, and the VAT is 23 per cent
            // rounded to hundredths: 40.50 gives 931.5, rounded to 932, so 9.32. A net of 0 has no
            // VAT and falls under the other rate.
            const double net = double(random.bounded(1000000)) / 100.0;
            o.position(i % 2 ? "{A}" : "{B}", 1 + random.bounded(50), net, std::round(net * 23) / 100.0);
        }
        // Totals are taken before the save, so the text below holds the controller's own figures
        // and not ones read back from the server.
        o.ctrl.CalcNgTotals();
        // Four decimals match the way the server writes these columns, so the two can be compared
        // as text.
        const QString shownTotals = QStringLiteral("%1|%2|%3")
                                        .arg(o.h("ilepoz")->AsInteger())
                                        .arg(o.h("netto")->AsFloat(), 0, 'f', 4)
                                        .arg(o.h("brutto")->AsFloat(), 0, 'f', 4);
        ASSERT_TRUE(o.save()) << shown().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', ilepoz, netto, brutto) FROM zmng WHERE GUID = '%1'")
                            .arg(o.h("GUID")->AsString())),
                  shownTotals);
        // The VAT table must add up to the same count and amounts as the header, whatever way the
        // lines fall between the rates.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', SUM(OperCount), SUM(Netto), SUM(Brutto)) FROM zmng_vat "
                                       "WHERE IdnOper = '%1'").arg(o.h("GUID")->AsString())),
                  shownTotals);
    }
}

TEST_F(OrderController, NewOrdersTakeTheirWarehousesDraftsAndDueDates)
{
    // Each case asks for a draft, and kind 73 does not take it. Kind 91 shows that the order's
    // warehouse and the shipping warehouse are chosen apart: 1 and 2.
    const struct {
        int Kind, Warehouse, Shipping, Tymczasowa;
    } cases[] = {{27, 1, 1, 1}, {28, 2, 2, 1}, {91, 1, 2, 1}, {73, 1, 1, 0}, {87, 1, 1, 1}};
    // One kind gets another language, to show that a new order takes it from its kind's row in
    // operdoc.
    exec("UPDATE operdoc SET lang_id = 'en' WHERE rodzaj = 87");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        Order o(conn.get());
        // Set before create, which starts the order from these parameters; the default is switched
        // off so that the 1 given here is what counts.
        o.ctrl.NewParams.Tymczasowa = 1;
        o.ctrl.NewParams.TakeDefaultTymczasowa = false;
        ASSERT_TRUE(o.create(c.Kind));
        EXPECT_EQ(o.h("idnmagazyn")->AsInteger(), c.Warehouse);
        EXPECT_EQ(o.h("magazynwys")->AsInteger(), c.Shipping);
        EXPECT_EQ(o.h("Tymczasowa")->AsInteger(), c.Tymczasowa);
        EXPECT_FALSE(o.h("terminrealizacji")->IsNull());
        EXPECT_EQ(o.h("lang_id")->AsString(), c.Kind == 87 ? QStringLiteral("en") : QStringLiteral("pl"));
    }
}

TEST_F(OrderController, AnOrderWithoutADueDateIsRefusedAndOneWithoutAWarehouseIsNumberedInTheFirst)
{
    Order o(conn.get());
    ASSERT_TRUE(o.create(27));
    // Creating the order fills the due date, so it has to be emptied to reach the refusal.
    o.setH("terminrealizacji", Variant::Null());
    o.position("{A}", 1, 10, 2.3);
    EXPECT_FALSE(o.save());
    EXPECT_TRUE(shown().contains(QStringLiteral("Znaleziono następujące błędy:\rNie nadano pola: Termin realizacji\r")));
    // The refusal comes before anything is written.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zmng")), QStringLiteral("0"));
    // This mask puts the warehouse into the number, which makes visible which one was used: with 0
    // in the header the number still begins with 1.
    exec("UPDATE operdoc SET mask = '%M/%NNNN' WHERE rodzaj = 27");
    o.setH("terminrealizacji", QDateToDateTime(QDate(2027, 1, 10)));
    o.setH("idnmagazyn", 0);
    // The same order goes out after the refusal, with its line not entered again.
    EXPECT_TRUE(o.save()) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT nrzamw FROM zmng")), QStringLiteral("1/0001"));
}

// A failed write leaves nothing and the controller's changes go out again.
TEST_F(OrderController, AFailedWriteLeavesNothingAndTheNextSaveSendsItAll)
{
    Order o(conn.get());
    ASSERT_TRUE(o.create(27));
    o.position("{A}", 3, 30, 6.9);
    exec("UPDATE operdoc SET mask = '%NNNN' WHERE rodzaj = 27");
    exec("DELETE FROM operdoc WHERE rodzaj = 27");   // the number cannot be given
    EXPECT_FALSE(o.save());
    // Header and lines are counted together: neither may be left behind when the number cannot be
    // given.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(COUNT(*), '/', (SELECT COUNT(*) FROM zmpo)) FROM zmng")),
              QStringLiteral("0/0"));
    EXPECT_TRUE(shown().contains(QStringLiteral("Zamówienie nie zostało zapisane.")));
    // The server's two calls ran in the save and again after its failure.
    EXPECT_EQ(traced(QStringLiteral("ZMNG.after.apply")), 2);
    EXPECT_EQ(traced(QStringLiteral("Update.zam")), 2);
    // With the kind's row back the save can succeed. Nothing is entered again, so the stored line
    // proves that the failed save kept the changes waiting.
    exec("INSERT INTO operdoc (rodzaj, nazwa, grupa, rodzaj_op_numeracji, mask) VALUES (27, 'ZM OO', 7, 27, 'Z%NNNN')");
    ASSERT_TRUE(o.save()) << shown().toStdString();
    // Only the first two characters of the number are compared, the mask's letter and a leading
    // zero, so the test does not depend on the counter after the failed attempt.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(LEFT(nrzamw, 2), '/', ilepoz, '/', (SELECT COUNT(*) FROM zmpo)) FROM zmng")),
              QStringLiteral("Z0/1/1"));
}

TEST_F(OrderController, ClonesIntoAnOfferAndAProductionOrderAndAPermanentOrderRenewed)
{
    Order src(conn.get());
    ASSERT_TRUE(src.create(27));
    src.setH("nrzamwkontr", QStringLiteral("K/77"));
    src.setH("uwagi", QStringLiteral("pilne"));
    src.position("{A}", 5, 50, 11.5);
    src.position("{B}", 2, 20, 4.6);
    ASSERT_TRUE(src.save());
    // Kept because the production order's number is made from it.
    const QString number = src.h("nrzamw")->AsString();
    const QDate due(2027, 3, 15);
    {
        Order o(conn.get());
        QString key;
        // Without a kind (-1) and with the flag after it true, the clone becomes an offer, kind
        // 87, marked as a draft. It has both lines, the due date passed in and a number; key
        // receives the new order's GUID.
        ASSERT_TRUE(o.ctrl.CloneOrder(&src.header, &src.positions, QString(), -1, true, QString(), key,
                                      QDateToDateTime(due), 1, 0, false))
            << shown().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', rodzaj, Tymczasowa, ilepoz, terminrealizacji, nrzamw <> '') "
                                       "FROM zmng WHERE GUID = '%1'").arg(key)),
                  QStringLiteral("87|1|2|2027-03-15|1"));
    }
    {
        Order o(conn.get());
        QString key;
        // An explicit kind of 73 is used as given. The number is the source's behind three
        // asterisks, and the customer's own number is carried over.
        ASSERT_TRUE(o.ctrl.CloneOrder(&src.header, &src.positions, QString(), 73, false, QString(), key,
                                      QDateToDateTime(due), 1, 0, false))
            << shown().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', rodzaj, nrzamw, nrzamwkontr) FROM zmng WHERE GUID = '%1'").arg(key)),
                  QStringLiteral("73|*** %1|K/77").arg(number));
    }
    // A copy keeps its source's key: of an order stored already it is refused.
    {
        Order copy(conn.get());
        // The result 0 together with the message marks the refusal.
        EXPECT_EQ(copy.ctrl.CreateFromOther(-1, &src.ctrl), 0);
        EXPECT_TRUE(shown().contains(TINgPoCOMZamowienia::CopyExistsText));
    }
    Order p(conn.get());
    ASSERT_TRUE(p.create(27));
    // A permanent order with a cycle of one month. The end of January is chosen so that the
    // renewal has to shorten the day.
    p.setH("zamwpermn", 1);
    p.setH("permanentne_cykl", 1);
    p.setH("terminrealizacji", QDateToDateTime(QDate(2027, 1, 31)));
    p.position("{A}", 1, 10, 2.3);
    ASSERT_TRUE(p.save());
    // The order is opened from the server first, and the renewed date is then read from the table,
    // so it is the stored one that is checked.
    ASSERT_TRUE(p.ctrl.ExecuteAction(18, Variant(p.h("GUID")->AsString()), false));
    ASSERT_TRUE(p.ctrl.RenewPermanentOrder(false)) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT terminrealizacji FROM zmng WHERE GUID = '%1'").arg(p.h("GUID")->AsString())),
              QStringLiteral("2027-02-28"));
}

// An offer linked to a CRM record keeps its old positions as a version
// each time its positions are edited with its header; only the last counts.
TEST_F(OrderController, ACrmLinkedOfferKeepsItsOldVersions)
{
    // The unlinked offer goes through the same edits and shows that the versions come from the
    // link alone.
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        Order o(conn.get());
        ASSERT_TRUE(o.create(87));
        o.position("{A}", 2, 20, 4.6);
        ASSERT_TRUE(o.save());
        const QString guid = o.h("GUID")->AsString();
        // The link needs the stored offer's GUID, so it is made after the first save; that save
        // therefore gives version 0 in both cases.
        if (linked)
            exec(QStringLiteral("INSERT INTO crm_obj_links (crmGUID, Tabela, klucz) VALUES ('{CRM}', 'zmng', '%1')").arg(guid));
        for (int edit = 0; edit < 2; ++edit) {
            ASSERT_TRUE(o.ctrl.ExecuteAction(18, Variant(guid), false));
            o.positions.Last();
            o.positions.Edit();
            // The net amount differs in each round, 30 and then 31, so the header's total shows
            // which version was counted.
            o.p("wartnet")->SetAsFloat(30 + edit);
            o.positions.Post();
            ASSERT_TRUE(o.save()) << shown().toStdString();
        }
        // Two edits of a linked offer leave versions 0, 1 and 2 among its lines, yet the header
        // has a net of 31 and one position. Unlinked, the line is changed in place and the version
        // stays 0.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', z.wersja, (SELECT GROUP_CONCAT(DISTINCT wersja ORDER BY wersja) "
                                       "FROM zmpo WHERE idnng = z.GUID), z.netto, z.ilepoz) FROM zmng z WHERE GUID = '%1'")
                            .arg(guid)),
                  linked ? QStringLiteral("2|0,1,2|31.0000|1") : QStringLiteral("0|0|31.0000|1"));
    }
}

}   // namespace
