// The two price roads of a document position on the real server: the
// client's (RecalcPositionPrice and its neighbours) and the server's
// (TCenyObj over zelto_ceny_tool). The named cases and the generated ones
// are one table that both roads must pass to the grosz; the server's
// DECIMAL arithmetic judges the client's fixed-point rounding.

#include "goods/prices/C_Ceny.h"
#include "goods/prices/ExchangeRates.h"
#include "goods/prices/PositionPrices.h"
#include "goods/prices/PositionPricing.h"
#include "goods/prices/PriceFlags.h"

#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QRandomGenerator>

namespace {

// Runs generated and hand-made positions through client() and server(), each reduced to an Outcome
// so that one expected value can serve both. The fixture empties the price tables before each
// test, and small helpers insert rows as SQL while header() and positions() build the in-memory
// data sets that both roads price. Rows, settings, PriceFlags() and the queued screen answers are
// shared state, so a test puts them in place before it calls a road. A road prices the current
// record of the positions, and the result is read back from that same record.
const QString Goods = QStringLiteral("{T-1}");
const QString Kontr = QStringLiteral("{K-1}");
const QString Agent = QStringLiteral("{K-AGENT}");
constexpr int EUR = 978;
// The day on which the test documents are issued and sold. Rates and validity dates are placed
// relative to it: a rate dated Day - 1 is usable, one dated Day is not yet.
const TDateTime Day = EncodeDate(2026, 12, 10);

// Parses an amount with a dot whatever the separator used for display; ToString() writes the same
// amounts with a comma, as in 33,33 for C("33.33").
Currency C(const char *text)
{
    Currency c;
    Currency::TryParse(QLatin1StringView(text), u'.', c);
    return c;
}

// The document settings the pricing code asks for through Services. The precision is constant, and
// the printer switch is a plain field that a test can flip between two calls.
class FixedPointDocumentSettings : public IPriceDocumentSettings {
public:
    int CurrencyPricePrecision() const override { return 4; }
    bool FiscalPrinter() const override { return Fiscal; }
    bool Fiscal = false;
};

// What one road made of a position.
struct Outcome {
    // The road's own return value. It can be false while Discount and PriceClass have still been
    // written, so it says nothing about the other fields being untouched.
    bool Found = false;
    Currency Price;
    Currency Discount;
    // The starting -1 is a value no test expects; read() replaces it with the position's
    // idncennik.
    int PriceClass = -1;
    // The refusal text, empty when the road did not refuse. The client hands it over in an out
    // parameter, the server as an exception.
    QString Error;
    // Compares every field, so two roads that reach the same price with a different class or
    // refusal text still count as a disagreement.
    bool operator==(const Outcome &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison, so it has to stay in the namespace of Outcome.
std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    return os << (o.Found ? "found " : "none ") << o.Price.ToString().toStdString() << " rabat "
              << o.Discount.ToString().toStdString() << " klasa " << o.PriceClass << " " << o.Error.toStdString();
}

// Holds the database helpers and the two roads for the tests below. GoogleTest builds a new object
// for each test, so members such as docSettings start from their defaults, while the tables,
// Services and PriceFlags() outlive the object and are reset by hand.
class PositionPrices : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because clear() already sends SQL over its connection.
        WorkFixture::SetUp();
        clear();
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        // docSettings is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would call delete on memory that was not allocated on its own.
        Services::Install<IPriceDocumentSettings>(
            std::shared_ptr<IPriceDocumentSettings>(&docSettings, [](IPriceDocumentSettings *) {}));
        PriceFlags() = TPriceFlags();
    }
    void TearDown() override
    {
        // Services must let go of the pointer before the fixture object dies, as the empty deleter
        // does nothing to keep docSettings alive.
        Services::Install<IPriceDocumentSettings>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        PriceFlags() = TPriceFlags();
        WorkFixture::TearDown();
    }

    // Empties the tables that the helpers and tests write. IReg is among them, so settings go too,
    // and a store that has already read them needs a Reload() afterwards, as the generated cases
    // do.
    void clear()
    {
        for (const char *t : {"TowrNg", "cennik", "matrab", "tabrabat", "oferty", "kursy", "kontrah", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The pair of currency 0 with itself stays; the tests add and lose only pairs that include
        // another currency.
        exec("DELETE FROM kursy_calc WHERE NOT (idnwaluty1 = 0 AND idnwaluty2 = 0)");
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }

    // Writes one setting under the registry root, or under a path below it, and reloads the store
    // so that the next read sees the row. The boolean argument picks the column, ValueB or ValueI,
    // and must suit the type the pricing code reads.
    void setting(const QString &key, const QString &path, int value, bool boolean)
    {
        const QString idPath = path.isEmpty() ? RegKeltRoot : RegKeltRoot + u'\\' + path;
        const QString column = boolean ? QStringLiteral("ValueB") : QStringLiteral("ValueI");
        // Backslashes of the path are doubled because the server treats one in a string literal as
        // an escape. The four values go into one arg() call, which fills both uses of %1 and %4
        // and does not look for placeholders inside the values.
        exec(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), '%2', '%3', 0, %4) "
                            "ON DUPLICATE KEY UPDATE %1 = %4")
                 .arg(column, QString(idPath).replace(u'\\', QStringLiteral("\\\\")), key, QString::number(value)));
        store->Reload();
    }
    // Adds a goods row whose symbol equals its GUID. Further columns come in extra as names, an
    // equals sign and values in the same order, split at the first equals sign: "cena_minimalna,
    // cenazkpnet=10, 12" adds two columns to the column list and 10 and 12 to the values.
    void goods(const QString &guid, const QString &tree = QString(), int discountClass = 0,
               const QString &extra = QString())
    {
        // The tree is filled in before the later arg() calls run, so a tree with a percent sign
        // followed by a digit would be taken for a placeholder. The paths used here have "%|" or
        // "%x", which arg() leaves alone.
        exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, treenode, klasarabatowa%1) VALUES ('%2', '%2', '%3', %4%5)")
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 0, 0), guid, tree)
                 .arg(discountClass)
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 1)));
    }
    // Adds a counterparty. An agent is a row of the same table: its GUID goes into akwizytorGUID
    // of the counterparty, and its own discount into rabat of its own row.
    void kontr(const QString &guid, int discountClass = 0, const QString &agent = QString(), double rabat = 0)
    {
        exec(QStringLiteral("INSERT INTO kontrah (GUID, klasarabatowa, akwizytorGUID, rabat) VALUES ('%1', %2, '%3', %4)")
                 .arg(guid)
                 .arg(discountClass)
                 .arg(agent)
                 .arg(rabat));
    }
    // Adds one price list row; zakup 1 makes it a purchase price. The amounts are text, so they
    // reach the DECIMAL columns exactly as written and never pass through a double.
    void price(const QString &guid, int klasa, int waluta, const QString &cena, int zakup = 0,
               const QString &rabat = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, rabat) VALUES ('%1', %2, %3, "
                            "%4, %5, %6)")
                 .arg(guid)
                 .arg(zakup)
                 .arg(klasa)
                 .arg(waluta)
                 .arg(cena, rabat));
    }
    // Adds a dated rate in rate table 0. Cross rates live in kursy_calc, which the tests fill
    // directly; the two are separate sources, and a test that fills one can still be refused for
    // want of the other.
    void rate(int waluta, TDateTime day, const QString &kurs)
    {
        exec(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) VALUES (%1, '%2', %3, 0)")
                 .arg(waluta)
                 .arg(DateToSQLText(day), kurs));
    }
    // Adds a matrix row from a column list and a value list that are pasted in as they are, so the
    // caller quotes the strings. Columns left out take the table's defaults.
    void matrab(const QString &columns, const QString &values)
    {
        exec(QStringLiteral("INSERT INTO matrab (%1) VALUES (%2)").arg(columns, values));
    }
    // Pads month and day to two digits, so the ninth of December 2026 becomes 2026-12-09.
    static QString DateToSQLText(TDateTime d)
    {
        int y, m, dd;
        DecodeDate(d, y, m, dd);
        return QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QChar(u'0')).arg(dd, 2, 10, QChar(u'0'));
    }

    // A document header and one position of the goods.
    std::unique_ptr<TClientDataSet> header(int kind, int currency = 0, const QString &kontrGuid = Kontr,
                                           Currency kontrRabat = Currency(), int priceClass = 1)
    {
        // The data set lives in memory and has one posted record, which stays current. Both dates
        // are set to Day, so a result does not depend on which of them a road reads.
        auto h = std::make_unique<TClientDataSet>();
        h->FieldDefs().Add(QStringLiteral("Rodzaj"), ftInteger);
        h->FieldDefs().Add(QStringLiteral("KontrGUID"), ftString, 38);
        h->FieldDefs().Add(QStringLiteral("kontrrabat"), ftCurrency);
        h->FieldDefs().Add(QStringLiteral("Waluta"), ftInteger);
        h->FieldDefs().Add(QStringLiteral("datawystaw"), ftDate);
        h->FieldDefs().Add(QStringLiteral("datasprzed"), ftDate);
        h->FieldDefs().Add(QStringLiteral("Idn_tab_kurs"), ftInteger);
        h->FieldDefs().Add(QStringLiteral("kontrklasacenowa"), ftInteger);
        h->FieldDefs().Add(QStringLiteral("fvrudowz"), ftInteger);
        h->CreateDataSet();
        h->Append();
        h->FieldByName(QStringLiteral("Rodzaj"))->SetAsInteger(kind);
        h->FieldByName(QStringLiteral("KontrGUID"))->SetAsString(kontrGuid);
        h->FieldByName(QStringLiteral("kontrrabat"))->SetAsCurrency(kontrRabat);
        h->FieldByName(QStringLiteral("Waluta"))->SetAsInteger(currency);
        h->FieldByName(QStringLiteral("datawystaw"))->SetAsDateTime(Day);
        h->FieldByName(QStringLiteral("datasprzed"))->SetAsDateTime(Day);
        h->FieldByName(QStringLiteral("Idn_tab_kurs"))->SetAsInteger(0);
        // The header carries the price class as well as TPriceCounterparty. The server road gets
        // no counterparty object, so this field is where the two are kept equal.
        h->FieldByName(QStringLiteral("kontrklasacenowa"))->SetAsInteger(priceClass);
        h->FieldByName(QStringLiteral("fvrudowz"))->SetAsInteger(0);
        h->Post();
        return h;
    }
    // Builds count equal positions. The net price starts at 33.33, which serves as a marker:
    // finding it afterwards, with no such price in the tables, shows that the road left the price
    // alone.
    std::unique_ptr<TClientDataSet> positions(int kind, int count = 1, const QString &goodsGuid = Goods,
                                              Currency kurs = Currency(), Currency cenaNet = C("33.33"))
    {
        auto p = std::make_unique<TClientDataSet>();
        p->FieldDefs().Add(QStringLiteral("idntowr"), ftString, 38);
        p->FieldDefs().Add(QStringLiteral("TowrSymb"), ftString, 38);
        p->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
        p->FieldDefs().Add(QStringLiteral("kurs"), ftCurrency);
        p->FieldDefs().Add(QStringLiteral("CenaNet"), ftCurrency);
        p->FieldDefs().Add(QStringLiteral("CenaBrt"), ftCurrency);
        p->FieldDefs().Add(QStringLiteral("Rabat"), ftCurrency);
        p->FieldDefs().Add(QStringLiteral("idncennik"), ftInteger);
        p->FieldDefs().Add(QStringLiteral("Rodzaj_Przeliczenia"), ftInteger);
        p->CreateDataSet();
        for (int i = 0; i < count; ++i) {
            p->Append();
            p->FieldByName(QStringLiteral("idntowr"))->SetAsString(goodsGuid);
            p->FieldByName(QStringLiteral("TowrSymb"))->SetAsString(QStringLiteral("SYM-1"));
            p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(kind);
            p->FieldByName(QStringLiteral("kurs"))->SetAsCurrency(kurs);
            p->FieldByName(QStringLiteral("CenaNet"))->SetAsCurrency(cenaNet);
            p->FieldByName(QStringLiteral("CenaBrt"))->SetAsCurrency(Currency());
            p->FieldByName(QStringLiteral("Rabat"))->SetAsCurrency(Currency());
            p->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(0);
            p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(0);
            p->Post();
        }
        // Appending leaves the last record current, and a road prices the current record, so the
        // cursor is put back on the first.
        p->First();
        return p;
    }
    // Reads the current record, so it has to be called before the cursor moves. The found flag and
    // the error come from the caller, since the position does not hold them.
    static Outcome read(TDataSet &p, bool found, const QString &error = QString())
    {
        Outcome o;
        o.Found = found;
        o.Price = p.FieldByName(QStringLiteral("CenaNet"))->AsCurrency();
        o.Discount = p.FieldByName(QStringLiteral("Rabat"))->AsCurrency();
        o.PriceClass = p.FieldByName(QStringLiteral("idncennik"))->AsInteger();
        o.Error = error;
        return o;
    }

    // One test case as both roads take it. The members Currency, Kontr and Goods hide the type and
    // constants of the same names, hence the leading :: on those.
    struct Doc {
        // Other kinds used in the tests are 0 for a receipt, 11 for an internal issue, 12 for a
        // goods receipt, 13 for an internal receipt and 73 for a production order.
        int Kind = 1;            // a sales invoice
        int Currency = 0;
        QString Kontr = ::Kontr;
        ::Currency KontrRabat;
        int PriceClass = 1;
        // Used by client() alone, like Agent. The server road has to find both in the kontrah row,
        // so a test that sets one here must give kontr() the same value, or the roads price
        // different cases.
        int KontrDiscountClass = 0;
        QString Agent;
        QString Goods = ::Goods;
        ::Currency Kurs;         // the position's rate
    };

    // Builds a new header and position on each call, so nothing written by one road can reach the
    // other. The counterparty's data is handed over in memory, and a refusal comes back as text in
    // missing.
    Outcome client(const Doc &d)
    {
        auto h = header(d.Kind, d.Currency, d.Kontr, d.KontrRabat, d.PriceClass);
        auto p = positions(d.Kind, 1, d.Goods, d.Kurs);
        TPriceCounterparty cp;
        cp.Discount = d.KontrRabat;
        cp.DiscountClass = d.KontrDiscountClass;
        cp.PriceClass = d.PriceClass;
        cp.AgentGUID = d.Agent;
        QString missing;
        const bool found = RecalcPositionPrice(DecideSalePricing(d.Kind, d.PriceClass), p.get(), h.get(), cp, &missing);
        return read(*p, found, missing);
    }
    // Prices the same case through TCenyObj, which gets the two data sets and no counterparty
    // object. A thrown refusal becomes the Error text, which makes it comparable with the
    // client's.
    Outcome server(const Doc &d)
    {
        auto h = header(d.Kind, d.Currency, d.Kontr, d.KontrRabat, d.PriceClass);
        auto p = positions(d.Kind, 1, d.Goods, d.Kurs);
        TCenyObj ceny;
        try {
            const bool found = ceny.CalcPositionPrice(p.get(), h.get(), false);
            return read(*p, found);
        } catch (const std::exception &e) {
            // The position is read after the exception too, so a test also sees whether the
            // refusal left the price, discount and class unchanged.
            return read(*p, false, QString::fromUtf8(e.what()));
        }
    }

    // The same object that is installed in Services. The fixture keeps its own pointer so that
    // setting() can call Reload() on it.
    std::shared_ptr<TDRegKelt> store;
    FixedPointDocumentSettings docSettings;
};

// Hierarchical discounts off: the discount-class table prices the position
// from class 2 (in EUR, converted to the grosz); no special price counts.
TEST_F(PositionPrices, DiscountClassTablePricesFromItsClass)
{
    // The row for counterparty class 3 and goods class 5 points to price class 2. The rate 4.32115
    // is held to four decimals as 4.3212, 10 euro become 43.212, and the grosz rounding gives
    // 43.21. The list price 50 or the special price 1 would show up at once if either were taken.
    goods(Goods, QStringLiteral("A|B"), 5);
    kontr(Kontr, 3);
    price(Goods, 1, 0, QStringLiteral("50"));
    price(Goods, 2, EUR, QStringLiteral("10"));
    rate(EUR, Day - 1, QStringLiteral("4.32115"));
    exec("INSERT INTO tabrabat (klasarabatkontrah, klasarabattowar, procent, cennik) VALUES (3, 5, 12, 2)");
    exec(QStringLiteral("INSERT INTO oferty (idntowr, kontrGUID, cena) VALUES ('%1', '%2', 1)").arg(Goods, Kontr));
    PriceFlags().HierarchicalDiscounts = false;
    Doc d;
    d.KontrDiscountClass = 3;
    const Outcome want{true, C("43.21"), C("12"), 2, QString()};
    EXPECT_EQ(client(d), want);
    EXPECT_EQ(server(d), want);

    // No list price in the counterparty's class: the price stays, the class
    // table's discount and class are still written (the client's road).
    exec("DELETE FROM cennik WHERE klasa = 1");
    EXPECT_EQ(client(d), (Outcome{false, C("33.33"), C("12"), 2, QString()}));
}

// Priority first, then the lower discounted price; the older row on a tie.
// A class-table row counts up to its validity date on both roads: after
// it the position is priced as if the row were not there.
TEST_F(PositionPrices, DiscountClassTableRowEndsOnItsDate)
{
    goods(Goods, QStringLiteral("A|B"), 5);
    kontr(Kontr, 3);
    price(Goods, 1, 0, QStringLiteral("50"));
    price(Goods, 2, 0, QStringLiteral("40"));
    PriceFlags().HierarchicalDiscounts = false;
    Doc d;
    d.KontrDiscountClass = 3;
    // The result before the class row exists is taken from the client instead of being written
    // out, and the ASSERT makes sure that the server agrees before it is used as the expected
    // value.
    const Outcome without = client(d);
    ASSERT_EQ(server(d), without);
    exec("INSERT INTO tabrabat (klasarabatkontrah, klasarabattowar, procent, cennik, waznosc) "
         "VALUES (3, 5, 12, 2, '2026-12-10')");
    const Outcome valid{true, C("40"), C("12"), 2, QString()};
    // The first date is the document's own day, on which the row still counts; the second is one
    // day earlier, so the row has run out.
    for (const char *date : {"2026-12-10", "2026-12-09"}) {
        SCOPED_TRACE(date);
        exec(QStringLiteral("UPDATE tabrabat SET waznosc = '%1'").arg(QString::fromLatin1(date)));
        const Outcome want = QLatin1StringView(date) == QLatin1StringView("2026-12-10") ? valid : without;
        EXPECT_EQ(client(d), want);
        EXPECT_EQ(server(d), want);
    }
}

// The two roads must choose among matrix rows by priority before price: a row of 5 percent at
// priority 2 beats one of 50 percent at priority 1.
TEST_F(PositionPrices, MatrixRowsByPriorityThenDiscountedPrice)
{
    goods(Goods, QStringLiteral("A|B"));
    kontr(Kontr);
    price(Goods, 1, 0, QStringLiteral("100"));
    price(Goods, 2, 0, QStringLiteral("80"));
    const QString cols = QStringLiteral("GuidT, GuidK, cennik, procent, priorytet");
    matrab(cols, QStringLiteral("'%1', '%2', 1, 5, 2").arg(Goods, Kontr));    // 95 at priority 2
    matrab(cols, QStringLiteral("'%1', '%2', 1, 50, 1").arg(Goods, Kontr));   // 50 at priority 1
    Doc d;
    // The position keeps the undiscounted price and the percentage apart, so the winner shows as
    // 100 with 5, not as 95.
    const Outcome high{true, C("100"), C("5"), 1, QString()};
    EXPECT_EQ(client(d), high);
    EXPECT_EQ(server(d), high);

    exec("DELETE FROM matrab");
    matrab(cols, QStringLiteral("'%1', '%2', 1, 10, 1").arg(Goods, Kontr));   // 90
    matrab(cols, QStringLiteral("'%1', '%2', 2, 0, 1").arg(Goods, Kontr));    // 80
    // At equal priority the amounts after discount decide. 100 less 10 percent is 90 and 80 less
    // nothing is 80, so class 2 wins although its percentage is the smaller one.
    const Outcome lower{true, C("80"), C("0"), 2, QString()};
    EXPECT_EQ(client(d), lower);
    EXPECT_EQ(server(d), lower);
}

// A tree path of the matrix is a literal prefix: its % and _ match only
// themselves.
TEST_F(PositionPrices, MatrixTreePathsAreLiteralPrefixes)
{
    kontr(Kontr);
    matrab(QStringLiteral("towar, GuidK, cennik, procent"), QStringLiteral("'A_%', '%1', 1, 10").arg(Kontr));
    struct Case {
        const char *tree;
        bool matches;
    };
    // As a LIKE pattern "A_%" would also match "AB|C". "A_" is shorter than the prefix and fails,
    // while "a_%x" shows that letter case is ignored and that the prefix need not end at a tree
    // separator.
    for (const Case &c : {Case{"AB|C", false}, Case{"A_%|C", true}, Case{"A_", false}, Case{"a_%x", true}}) {
        SCOPED_TRACE(c.tree);
        exec("DELETE FROM TowrNg");
        exec("DELETE FROM cennik");
        goods(Goods, QString::fromUtf8(c.tree));
        price(Goods, 1, 0, QStringLiteral("100"));
        // The discount alone tells whether the row matched: the list price of 100 is the same
        // either way, and the document brings no discount of its own.
        const Currency want = c.matches ? C("10") : Currency();
        EXPECT_EQ(client(Doc()).Discount, want);
        EXPECT_EQ(server(Doc()).Discount, want);
    }
}

// The agent's discount raises the counterparty's even without a price;
// the price stays.
TEST_F(PositionPrices, AgentDiscountRaisesTheCounterpartys)
{
    // The counterparty has 5 percent and its agent 7, so 7 must come out. No price exists at
    // first, which shows that the client settles the discount apart from the price.
    goods(Goods);
    kontr(Kontr, 0, Agent);
    kontr(Agent, 0, QString(), 7);
    Doc d;
    d.KontrRabat = C("5");
    d.Agent = Agent;
    for (bool hier : {true, false}) {
        // The loop ends with the flag false, so the later comparison with a list price runs with
        // hierarchical discounts off.
        PriceFlags().HierarchicalDiscounts = hier;
        EXPECT_EQ(client(d), (Outcome{false, C("33.33"), C("7"), 1, QString()}));
    }
    // With a list price both roads give the agent's discount.
    price(Goods, 1, 0, QStringLiteral("20"));
    const Outcome want{true, C("20"), C("7"), 1, QString()};
    EXPECT_EQ(client(d), want);
    EXPECT_EQ(server(d), want);
}

// A foreign document: the base-currency price divided by the position's
// rate; the rate of a day is used only after that day.
TEST_F(PositionPrices, PositionRateConvertsIntoTheDocumentCurrency)
{
    goods(Goods);
    kontr(Kontr);
    price(Goods, 1, 0, QStringLiteral("100"));
    rate(EUR, Day - 3, QStringLiteral("4"));
    rate(EUR, Day, QStringLiteral("3.9"));
    Doc d;
    d.Currency = EUR;
    d.Kurs = C("4");
    // 100 divided by the position's rate of 4 is 25; the 3.9 dated on the document's day would
    // have given 25.64.
    const Outcome want{true, C("25"), C("0"), 1, QString()};
    EXPECT_EQ(client(d), want);
    EXPECT_EQ(server(d), want);
    // The lookup takes the latest rate dated strictly before the given day: for Day that is the 4
    // from three days earlier, and from Day + 1 on it is the 3.9.
    EXPECT_EQ(GetLastKursBefore(EUR, 0, Day), C("4"));
    EXPECT_EQ(GetLastKursBefore(EUR, 0, Day + 1), C("3.9"));
    EXPECT_EQ(GetLastRateDateBefore(EUR, 0, Day), Day - 3);
}

// A rate the database lacks is never 1 and never 0: both roads refuse with
// the currency and the day, and the position keeps its price.
TEST_F(PositionPrices, MissingRateIsRefusedNotPricedAtZero)
{
    goods(Goods);
    kontr(Kontr);
    price(Goods, 1, EUR, QStringLiteral("10"));
    const QString text = QStringLiteral("Brak kursu waluty EUR na dzień 2026-12-10: cena nie zostanie ustalona.");
    // The full Outcome is compared, so a refusal must also leave the discount and the price class
    // as they were, both 0.
    const Outcome refused{false, C("33.33"), C("0"), 0, text};
    EXPECT_EQ(client(Doc()), refused);
    EXPECT_EQ(server(Doc()), refused);

    // A special price in euro with no cross rate into złoty.
    exec("DELETE FROM cennik");
    exec(QStringLiteral("INSERT INTO oferty (idntowr, kontrGUID, cena, waluta) VALUES ('%1', '%2', 5, %3)")
             .arg(Goods, Kontr)
             .arg(EUR));
    EXPECT_EQ(client(Doc()), refused);
    EXPECT_EQ(server(Doc()), refused);
    // The helpers throw instead of returning a value, so a caller cannot go on with a made-up
    // rate. Currency 0 is the base currency and needs no rate, so its amount comes back unchanged.
    EXPECT_THROW(GetLastKursBefore(EUR, 0, Day), ERateMissing);
    EXPECT_THROW(ConvertFromBaseCurrency(EUR, 0, C("10")), ERateMissing);
    EXPECT_EQ(ConvertFromBaseCurrency(0, 0, C("10")), C("10"));
}

// The lowest price allowed depends on the goods' minimum, the purchase price and two settings.
// Each step changes one of them and asks again, so the order matters: a setting written early
// stays in force to the end.
TEST_F(PositionPrices, BelowCostCheckAgainstMinimumAndPurchasePrice)
{
    // With a minimum of 10 and a purchase price of 12, a price of 11 passes the first and fails
    // the second, so the warning names 12,00.
    goods(Goods, QString(), 0, QStringLiteral("cena_minimalna, cenazkpnet=10, 12"));
    auto p = positions(1, 1, Goods, Currency(), C("11"));
    services.Screen->Calls.clear();
    EXPECT_FALSE(CheckPricesBelowCost(p.get(), false));
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_EQ(services.Screen->Calls[0],
              QStringLiteral("Warning:Uwaga wartość ceny sprzedaży po rabacie jest mniejsza od ceny zakupu lub od ceny "
                             "minimalnej\nPozycja dla towaru: 'SYM-1'\ncena po rabacie: 11,00\ncena: 12,00"));
    // With sales below the purchase price allowed, just the minimum of 10 is left to hold, and 11
    // passes.
    setting(QStringLiteral("Sprzedaz_ponizej_ceny_zakupu"), PriceSettingsPath, 1, true);
    EXPECT_TRUE(CheckPricesBelowCost(p.get(), false));

    // Net 10.00 at rate 4 is compared as 40.00.
    auto q = positions(1, 1, Goods, C("4"), C("10"));
    EXPECT_TRUE(CheckPricesBelowCost(q.get(), true));
    auto r = positions(1, 1, Goods, Currency(), C("9.99"));
    EXPECT_FALSE(CheckPricesBelowCost(r.get(), true));

    // Thresholds 0: the highest purchase price counts, a złoty one too.
    exec("UPDATE TowrNg SET cena_minimalna = 0, cenazkpnet = 0");
    EXPECT_TRUE(CheckPricesBelowCost(r.get(), true));
    price(Goods, 1, 0, QStringLiteral("10.5"), 1);
    // 9.99 is below the purchase price of 10.5 and is refused, even though the setting that allows
    // sales below the purchase price is still on from the earlier step.
    EXPECT_FALSE(CheckPricesBelowCost(r.get(), true));
    // An internal issue with the check of warehouse documents off passes.
    setting(QStringLiteral("Kontrola_cen_sprzed_w_dok_mag"), PriceSettingsPath, 0, true);
    EXPECT_TRUE(CheckPriceBelowCost(Goods, QStringLiteral("SYM-1"), 11, C("1")));
}

// The purchase and warehouse road: the evidence price for internal
// receipts when the setting says so, else the special price, else the
// purchase price in the document's currency with its discount; nothing
// found leaves the price and sets the discount to 0.
TEST_F(PositionPrices, PurchaseRoadEvidenceSpecialAndPurchasePrices)
{
    // The evidence price of 7.25 is there from the start and must stay unused until the setting at
    // the end turns it on.
    goods(Goods, QString(), 0, QStringLiteral("cenaewid=7.25"));
    kontr(Kontr);
    Doc d;
    d.Kind = 12;   // a goods receipt
    d.KontrRabat = C("5");
    // The counterparty's 5 percent does not count on this road: the client writes a discount of 0.
    // For the server just the missing answer is checked.
    EXPECT_EQ(client(d), (Outcome{false, C("33.33"), C("0"), 0, QString()}));
    EXPECT_FALSE(server(d).Found);

    price(Goods, 1, 0, QStringLiteral("6.5"), 1, QStringLiteral("3"));
    const Outcome purchase{true, C("6.5"), C("3"), 0, QString()};
    EXPECT_EQ(client(d), purchase);
    EXPECT_EQ(server(d), purchase);

    // A special price counts before the purchase price (its condition is
    // not asked on this road) and keeps the position's price class.
    exec(QStringLiteral("INSERT INTO oferty (idntowr, kontrGUID, cena, cenazaile, rabat, warunek) VALUES ('%1', '%2', "
                        "10, 4, 1, 'Paleta')")
             .arg(Goods, Kontr));
    services.Screen->Calls.clear();
    // The special price is given for a quantity: 10 for 4 pieces makes 2.5 each. Its own discount
    // of 1 replaces the 3 of the purchase row.
    const Outcome special{true, C("2.5"), C("1"), 0, QString()};
    EXPECT_EQ(client(d), special);
    EXPECT_EQ(server(d), special);
    // The row has a condition, yet no question may reach the screen here.
    EXPECT_TRUE(services.Screen->Calls.isEmpty());

    // An internal receipt with PrzypisywacCenyEwidDoPW: the evidence price.
    setting(QStringLiteral("PrzypisywacCenyEwidDoPW"), QString(), 1, true);
    d.Kind = 13;
    d.PriceClass = 0;
    // The special and purchase prices are still in the tables, so 7.25 also shows that the
    // evidence price goes before both.
    const Outcome evidence{true, C("7.25"), C("0"), 0, QString()};
    EXPECT_EQ(client(d), evidence);
    EXPECT_EQ(server(d), evidence);
}

// The lookups the positions editor and the controllers call.
TEST_F(PositionPrices, PriceInDocumentCurrencyAndRateHelpers)
{
    goods(Goods);
    price(Goods, 1, EUR, QStringLiteral("10"));
    EXPECT_THROW(GetPriceInDocumentCurrency(Goods, 1, 0, 0, false), ERateMissing);
    exec(QStringLiteral("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (%1, 0, 0, 4.31255)")
             .arg(EUR));
    // The stored rate reads as 4.3126 (half away from zero at the fifth decimal).
    EXPECT_EQ(GetPriceInDocumentCurrency(Goods, 1, 0, 0, false), C("43.126"));
    // A price already in the wanted currency is returned as it is. A class without a price gives
    // zero and no exception, so a caller cannot tell it from a price of zero.
    EXPECT_EQ(GetPriceInDocumentCurrency(Goods, 1, EUR, 0, false), C("10"));
    EXPECT_EQ(GetPriceInDocumentCurrency(Goods, 2, 0, 0, false), Currency());
    EXPECT_EQ(GetPriceInDocumentCurrency(Goods, 1, 0, 0, true), Currency());

    exec(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES (%1, '2026-12-09', "
                        "4.2, 0, '238/A/NBP/2026')")
             .arg(EUR));
    // The table number follows the same strict rule as the rate: Day sees the row dated
    // 2026-12-09, while Day - 1 is that very date and gets an empty string.
    EXPECT_EQ(GetLastRateTableNumberBefore(EUR, 0, Day), QStringLiteral("238/A/NBP/2026"));
    EXPECT_EQ(GetLastRateTableNumberBefore(EUR, 0, Day - 1), QString());
    EXPECT_EQ(GetLastRateTableNumberBefore(0, 0, Day), QString());
    // Multiplies by the third argument and divides by the second: 10 times 2 over 3 is 6.6667 at
    // four decimals. A zero divisor returns the amount unchanged.
    EXPECT_EQ(ScaleAmount(C("10"), C("3"), C("2")), C("6.6667"));
    EXPECT_EQ(ScaleAmount(C("10"), Currency(), C("2")), C("10"));
    // Both conversions use the dated rate 4.2, not the 4.3126 of the cross rates: 2.5 times 4.2 is
    // 10.5, and 10 divided by 4.2 is 2.381 at four decimals.
    EXPECT_EQ(ConvertToBaseCurrency(EUR, 0, C("2.5")), C("10.5"));
    EXPECT_EQ(ConvertFromBaseCurrency(EUR, 0, C("10")), C("2.381"));
}

// The price a position is entitled to when the user types a discount: the
// matrix or list price by the position's rate to the grosz; on the
// purchase road the purchase price with no discount.
TEST_F(PositionPrices, EntitledPriceAndDiscount)
{
    goods(Goods, QStringLiteral("A|B"));
    kontr(Kontr);
    price(Goods, 1, 0, QStringLiteral("100"));
    price(Goods, 1, 0, QStringLiteral("61"), 1, QStringLiteral("8"));
    matrab(QStringLiteral("GuidT, GuidK, cennik, procent"), QStringLiteral("'%1', '%2', 1, 15").arg(Goods, Kontr));
    auto h = header(1);
    auto p = positions(1, 1, Goods, C("3"));
    TPriceCounterparty cp;
    cp.PriceClass = 1;
    // The discount goes in with a value and comes out replaced, so it starts at 2, which is
    // neither of the expected results. The price starts at zero and lies outside the position, so
    // a 33.33 found in it was calculated.
    Currency discount = C("2");
    Currency price;
    EXPECT_TRUE(GetEntitledPriceAndDiscount(true, p.get(), h.get(), Day, discount, price, cp));
    // The list price of 100 at the position's rate of 3 is 33.3333, cut to the grosz as 33.33; the
    // 15 percent stays apart in discount.
    EXPECT_EQ(price, C("33.33"));
    EXPECT_EQ(discount, C("15"));
    discount = C("2");
    EXPECT_TRUE(GetEntitledPriceAndDiscount(false, p.get(), h.get(), Day, discount, price, cp));
    // On the purchase road the 61 is not divided by the position's rate, and the 8 percent of the
    // price row is not passed on.
    EXPECT_EQ(price, C("61"));
    EXPECT_EQ(discount, Currency());
}

// Pricing on the server road first leaves the check of warehouse
// documents on (the store keeps the default of the first read).
TEST_F(PositionPrices, ServerRoadKeepsTheWarehouseCheckOn)
{
    goods(Goods, QString(), 0, QStringLiteral("cena_minimalna=10"));
    kontr(Kontr);
    auto h = header(1);
    auto p = positions(1);
    TCenyObj ceny;
    // The order matters: pricing reads the settings first, with no row for them in the table, and
    // the check below must then still see the warehouse control as on. Whether a price was found
    // plays no part.
    ceny.CalcPositionPrice(p.get(), h.get(), false);
    EXPECT_TRUE(ceny.Settings().KontrolaCenSprzedWDokMag);
    // Kind 11 is a warehouse document and 9 is below the minimum of 10, so the refusal proves that
    // the control is active.
    EXPECT_FALSE(CheckPriceBelowCost(Goods, QStringLiteral("SYM-1"), 11, C("9")));
}

// What the server road sends and how it writes the answer.
TEST_F(PositionPrices, ServerRoadWritesTheAcceptedRow)
{
    goods(Goods);
    kontr(Kontr);
    price(Goods, 2, 0, QStringLiteral("10"));
    price(Goods, 1, 0, QStringLiteral("7"), 1);

    // A goods receipt: '0' is sent and the price class becomes 0.
    {
        auto h = header(12);
        auto p = positions(12);
        p->Edit();
        // The class starts at 5, a value that no price row has, so the 0 read afterwards must have
        // been written by the road.
        p->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(5);
        p->Post();
        TCenyObj ceny;
        // The trace is emptied just before the call, so the count covers this one pricing.
        Trace.clear();
        ASSERT_TRUE(ceny.CalcPositionPrice(p.get(), h.get(), false));
        EXPECT_EQ(traced(QStringLiteral("'CALC_CENA_RABAT_CALC_ALL', 0, '', '0'")), 1);
        EXPECT_EQ(p->FieldByName(QStringLiteral("idncennik"))->AsInteger(), 0);
        EXPECT_EQ(p->FieldByName(QStringLiteral("CenaNet"))->AsCurrency(), C("7"));
    }
    // A special price (discount type 8) keeps the position's price class.
    exec(QStringLiteral("INSERT INTO oferty (idntowr, kontrGUID, cena) VALUES ('%1', '%2', 4)").arg(Goods, Kontr));
    {
        auto h = header(1, 0, Kontr, Currency(), 2);
        auto p = positions(1);
        p->Edit();
        // The 9 is neither the header's class 2 nor 0, so it tells an untouched class from one
        // that was written with either.
        p->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(9);
        p->Post();
        TCenyObj ceny;
        ASSERT_TRUE(ceny.CalcPositionPrice(p.get(), h.get(), false));
        EXPECT_EQ(ceny.RabatType(), 8);
        EXPECT_EQ(p->FieldByName(QStringLiteral("idncennik"))->AsInteger(), 9);
        EXPECT_EQ(p->FieldByName(QStringLiteral("CenaNet"))->AsCurrency(), C("4"));
    }
    // A receipt with the fiscal printer and a net answer counts from gross.
    exec("DELETE FROM oferty");
    for (bool fiscal : {true, false}) {
        // The pricing code reaches this object through Services, so the change holds at once
        // without installing it again.
        docSettings.Fiscal = fiscal;
        auto h = header(0, 0, Kontr, Currency(), 2);
        auto p = positions(0);
        TCenyObj ceny;
        ASSERT_TRUE(ceny.CalcPositionPrice(p.get(), h.get(), false));
        EXPECT_EQ(p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->AsInteger(), fiscal ? 3 : 0);
    }
    // Row 1 needs consent and is refused; row 2 needs none and is applied.
    price(Goods, 1, 0, QStringLiteral("50"));
    matrab(QStringLiteral("GuidT, GuidK, cennik, procent, priorytet, warunek"),
           QStringLiteral("'%1', '%2', 1, 10, 2, 'Zakup 10 szt.'").arg(Goods, Kontr));
    {
        auto h = header(1, 0, Kontr, C("3"), 2);
        auto p = positions(1);
        // One answer is queued for the one question expected: the matrix row of 10 percent on the
        // list price of 50.
        services.Screen->Answers = {false};
        services.Screen->Calls.clear();
        TCenyObj ceny;
        ASSERT_TRUE(ceny.CalcPositionPrice(p.get(), h.get(), false));
        EXPECT_EQ(services.Screen->Calls,
                  QStringList{QStringLiteral("Question:Warunek udzielenia rabatu:\n\"Zakup 10 szt.\"\nCzy przepisać "
                                             "następujące wartości:\nRabat: 10%\nCena: 50 ?")});
        // After the refusal the position falls back to the list price in the header's class 2,
        // which is 10, with the counterparty's own 3 percent.
        EXPECT_EQ(read(*p, true), (Outcome{true, C("10"), C("3"), 2, QString()}));
    }
    // A nested call (from the position's change events) does nothing.
    {
        auto h = header(1, 0, Kontr, C("3"), 2);
        auto p = positions(1);
        TCenyObj outer;
        TCenyObj inner;
        bool nested = false;
        // Writing the net price fires this handler in the middle of the outer call. The inner call
        // uses another TCenyObj, so the guard against nesting has to work across objects and not
        // within one.
        p->FieldByName(QStringLiteral("CenaNet"))->OnChange = [&](TField *) {
            nested = inner.CalcPositionPrice(p.get(), h.get(), false);
        };
        services.Screen->Answers = {false};
        ASSERT_TRUE(outer.CalcPositionPrice(p.get(), h.get(), false));
        // The nested call reports true although it prices nothing, so a handler that checks the
        // result does not take it for a failure.
        EXPECT_TRUE(nested);
        EXPECT_EQ(p->FieldByName(QStringLiteral("CenaNet"))->AsCurrency(), C("10"));
    }
}

// After a change of counterparty: no question for receipts and production
// orders, a warning for an invoice of warehouse documents; every position
// re-priced in the header's price class, missing rates told once.
TEST_F(PositionPrices, AllPositionsAfterACounterpartyChange)
{
    goods(Goods);
    goods(QStringLiteral("{T-EUR}"));
    kontr(Kontr);
    price(Goods, 2, 0, QStringLiteral("8"));
    price(QStringLiteral("{T-EUR}"), 2, EUR, QStringLiteral("3"));
    TPriceCounterparty cp;
    cp.PriceClass = 2;
    // Both entry points are tried, the client's and the server's, and neither may put anything on
    // the screen for these kinds.
    for (int kind : {12, 73}) {
        auto h = header(kind);
        auto p = positions(kind);
        services.Screen->Calls.clear();
        RecalcPricesOnContractorChange(true, p.get(), h.get(), cp);
        TCenyObj ceny;
        EXPECT_FALSE(ceny.RecalcAllPositions(p.get(), h.get()));
        EXPECT_TRUE(services.Screen->Calls.isEmpty()) << kind;
    }
    {
        auto h = header(1);
        h->Edit();
        // This flag marks an invoice made from warehouse documents; the prices then stay and the
        // user gets a warning in place of the question.
        h->FieldByName(QStringLiteral("fvrudowz"))->SetAsInteger(1);
        h->Post();
        auto p = positions(1);
        services.Screen->Calls.clear();
        RecalcPricesOnContractorChange(true, p.get(), h.get(), cp);
        EXPECT_EQ(services.Screen->Calls,
                  QStringList{QStringLiteral("Warning:Zmienił się kontrahent\nCeny nie zostaną przeliczone")});
    }
    auto h = header(1, 0, Kontr, Currency(), 2);
    auto p = positions(1, 4);
    // Positions 2 and 4 get goods priced in euro, for which no rate exists, so priced and refused
    // positions alternate and the walk has to go on after a refusal.
    p->SetRecNo(2);
    p->Edit();
    p->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{T-EUR}"));
    p->Post();
    p->SetRecNo(4);
    p->Edit();
    p->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{T-EUR}"));
    p->Post();
    // The cursor is left on a record in the middle, so that the later check of RecNo shows it was
    // put back and did not just stay at either end.
    p->SetRecNo(3);
    services.Screen->Answers = {true};
    services.Screen->Calls.clear();
    RecalcPricesOnContractorChange(true, p.get(), h.get(), cp);
    // The calls are compared in order: the busy window closes before the warning opens, and two
    // refused positions give a single warning.
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("Question:Przypisano kontrahenta lub się on zmienił\nCzy przeliczyć dla niego "
                                          "ceny?"),
                           QStringLiteral("Busy:Przeliczanie cen pozycji"), QStringLiteral("CloseBusy"),
                           QStringLiteral("Warning:Brak kursu waluty EUR na dzień 2026-12-10: cena nie zostanie "
                                          "ustalona.")}));
    EXPECT_EQ(p->RecNo(), 3);
    QStringList prices;
    for (p->First(); !p->Eof(); p->Next())
        prices << p->FieldByName(QStringLiteral("CenaNet"))->AsCurrency().ToString();
    // The refused positions keep their starting 33.33, and the others get the class 2 price of 8.
    EXPECT_EQ(prices, (QStringList{QStringLiteral("8"), QStringLiteral("33,33"), QStringLiteral("8"),
                                   QStringLiteral("33,33")}));

    // The server's road: a position with its own price class is priced in
    // the header's; the walk stops at a missing rate, back on its position.
    exec("DELETE FROM cennik WHERE waluta <> 0");
    price(Goods, 3, 0, QStringLiteral("6"));
    auto q = positions(1, 2);
    q->First();
    q->Edit();
    // Class 3 has a price of 6, so taking the position's own class would show as 6 and not as the
    // expected 8.
    q->FieldByName(QStringLiteral("idncennik"))->SetAsInteger(3);
    q->Post();
    services.Screen->Answers = {true};
    TCenyObj ceny;
    ASSERT_TRUE(ceny.RecalcAllPositions(q.get(), h.get()));
    for (q->First(); !q->Eof(); q->Next())
        EXPECT_EQ(read(*q, true), (Outcome{true, C("8"), C("0"), 2, QString()}));
}

// The controller's one call chooses the road by NewPriceFetching.
TEST_F(PositionPrices, PricingChoosesTheRoadBySwitch)
{
    goods(Goods);
    kontr(Kontr);
    price(Goods, 1, 0, QStringLiteral("15"));
    TPositionPricing pricing;
    TPriceCounterparty cp;
    cp.PriceClass = 1;
    // The data sets are built anew for each road, so the second run does not start from the result
    // of the first.
    for (bool server : {false, true}) {
        SCOPED_TRACE(server);
        PriceFlags().NewPriceFetching = server;
        auto h = header(1);
        auto p = positions(1);
        p->Edit();
        // Neither the header nor the counterparty carries a discount, so the 4 found after pricing
        // can only be the one already on the position.
        p->FieldByName(QStringLiteral("Rabat"))->SetAsCurrency(C("4"));
        p->Post();
        Trace.clear();
        EXPECT_TRUE(pricing.PricePosition(p.get(), h.get(), cp, true));
        EXPECT_EQ(read(*p, true), (Outcome{true, C("15"), C("4"), 1, QString()}));
        // The server road sends the header and the position again just before
        // the calculation: five calls.
        EXPECT_EQ(traced(QStringLiteral("zelto_ceny_tool")), server ? 5 : 0);
    }
}

// The context belongs to the connection; a call inside the caller's
// transaction leaves it open and writes nothing.
TEST_F(PositionPrices, ServerContextIsPerConnection)
{
    goods(Goods);
    kontr(Kontr);
    price(Goods, 1, 0, QStringLiteral("12.5"));
    // The two SET calls store the header and the position on the server for this connection; the
    // CALC calls below carry neither and depend on them.
    conn->ExecuteDirect(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', '%1', 1, 1, 1, '2026-12-10', '', '')")
                            .arg(Kontr));
    conn->ExecuteDirect(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_PO', '%1', 1, 0, 0.0, 0, '', '')")
                            .arg(Goods));
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    // The second connection uses the same parameters but has sent no header or position, so the
    // calculation must fail there and not pick up the data of the first.
    EXPECT_THROW(other.ExecuteQuery(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', 0, '', '1', '', '', '', '')")),
                 std::exception);
    conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    auto r = conn->ExecuteQuery(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', 0, '', '1', '', '', '', '')"));
    ASSERT_TRUE(r && r->RowCount() == 1);
    // The fourth column of the answer holds the price, here the 12.5 of the list.
    EXPECT_EQ(r->Value(0, 3).ToDouble(), 12.5);
    r.reset();
    // A statement that commits implicitly inside the procedure would have ended the transaction
    // and turned this to 0.
    auto inTx = conn->ExecuteQuery(QStringLiteral("SELECT @@in_transaction"));
    EXPECT_EQ(VarToStr(inTx->Value(0, 0)), QStringLiteral("1"));
    conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Inside an XA transaction too: nothing is written, the branch stays.
    conn->ExecuteDirect(QStringLiteral("XA START 'ceny'"));
    // The server rejects statements that commit implicitly while an XA branch is active, so this
    // call succeeds only if the procedure runs none.
    r = conn->ExecuteQuery(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', 0, '', '1', '', '', '', '')"));
    ASSERT_TRUE(r && r->RowCount() == 1);
    r.reset();
    // An XA branch has to be ended before it can be rolled back.
    conn->ExecuteDirect(QStringLiteral("XA END 'ceny'"));
    conn->ExecuteDirect(QStringLiteral("XA ROLLBACK 'ceny'"));
    // Bad arguments, such as a word in place of the date, must raise an error and not be stored in
    // the context.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', 'x', 500, 1, 1, 'jutro', '', '')")),
                 std::exception);
}

// One table for both roads: random price lists, matrices, class tables,
// special prices, rates, settings and questions answered Yes or No; the
// client and the server must agree on every position to the grosz.
TEST_F(PositionPrices, GeneratedCasesAgreeOnBothRoads)
{
    // The seed is fixed, so a failing case number can be run again. Adding or removing a draw
    // shifts the cases after it and may move the totals checked at the end.
    QRandomGenerator rnd(77);
    // Makes amounts with five decimals, one more than Currency holds, so that rounding is put to
    // work in both roads. A whole part of 12 and a fraction of 345 give 12.00345.
    auto money = [&](int maxWhole) {
        const int whole = int(rnd.bounded(maxWhole));
        const int frac = int(rnd.bounded(100000));
        return QStringLiteral("%1.%2").arg(whole).arg(frac, 5, 10, QChar(u'0'));
    };
    const QStringList trees{QStringLiteral("A|B"), QStringLiteral("A|C"), QStringLiteral("D")};
    int compared = 0, found = 0, refused = 0;
    for (int n = 0; n < 160; ++n) {
        SCOPED_TRACE(n);
        clear();
        // clear() has just emptied the settings table, so the store must drop what it read in the
        // last round before new settings are written.
        store->Reload();
        PriceFlags() = TPriceFlags();
        PriceFlags().HierarchicalDiscounts = rnd.bounded(4) != 0;
        PriceFlags().AskDiscountCondition = true;
        PriceFlags().DiscountQuestionsSuppressed = false;
        setting(QStringLiteral("CenyPrecisionWalutowe"), PriceSettingsPath, 2 + int(rnd.bounded(3)), false);
        setting(QStringLiteral("CenyPrecisionPLN"), PriceSettingsPath, 2, false);
        setting(QStringLiteral("Pobieraj_cene_z_najwyzszej_klasy_cen"), PriceSettingsPath, int(rnd.bounded(2)), true);
        setting(QStringLiteral("Ceny_promocyjne_aktywne"), QString(), int(rnd.bounded(2)), true);
        const int goodsClass = int(rnd.bounded(3));
        goods(Goods, trees[int(rnd.bounded(3))], goodsClass);
        const int kontrClass = rnd.bounded(2) ? 3 : 0;
        const bool agent = rnd.bounded(2);
        kontr(Kontr, kontrClass, agent ? Agent : QString());
        // The agent's row exists in each round, even when the counterparty is not linked to it,
        // because matrix rows may name the agent too.
        kontr(Agent, 0, QString(), double(rnd.bounded(15)));
        // About one round in five has no dated euro rate, and on a separate draw no cross rate.
        // These rounds are where refusals come from.
        if (rnd.bounded(5) != 0)
            rate(EUR, Day - 1 - int(rnd.bounded(3)), QStringLiteral("4.%1").arg(rnd.bounded(10000), 4, 10, QChar(u'0')));
        if (rnd.bounded(5) != 0)
            exec(QStringLiteral("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (%1, 0, 0, "
                                "4.%2), (0, %1, 0, 0.2%3)")
                     .arg(EUR)
                     .arg(rnd.bounded(10000), 4, 10, QChar(u'0'))
                     .arg(rnd.bounded(1000), 3, 10, QChar(u'0')));
        // Each of the three classes has a price in about two rounds of three. Half of the rows run
        // out on 2026-06-30, before the document's day, so their validity must be noticed.
        for (int klasa = 1; klasa <= 3; ++klasa)
            if (rnd.bounded(3) != 0)
                exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, Cena_promocyjna, "
                                    "waznoscod, waznoscdo) VALUES ('%1', 0, %2, %3, %4, %5, '2026-01-01', '%6')")
                         .arg(Goods)
                         .arg(klasa)
                         .arg(rnd.bounded(3) == 0 ? EUR : 0)
                         .arg(money(500), money(500), rnd.bounded(2) ? QStringLiteral("2026-12-31") : QStringLiteral("2026-06-30")));
        if (rnd.bounded(2))
            price(Goods, 1, rnd.bounded(2) ? EUR : 0, money(300), 1, QString::number(rnd.bounded(20)));
        const int rows = int(rnd.bounded(4));
        for (int i = 0; i < rows; ++i) {
            // A row names the goods in one way: by the tree prefix "A|", by GUID or by discount
            // class, with the other two left blank or 0. The prefix fits two of the three trees,
            // so some rows do not match.
            const int who = int(rnd.bounded(3));
            matrab(QStringLiteral("towar, GuidT, klasarabattowar, GuidK, cennik, procent, priorytet, warunek"),
                   QStringLiteral("'%1', '%2', %3, '%4', %5, %6, %7, '%8'")
                       .arg(who == 0 ? QStringLiteral("A|") : QString(), who == 1 ? Goods : QString())
                       .arg(who == 2 ? goodsClass : 0)
                       .arg(rnd.bounded(4) ? Kontr : Agent)
                       .arg(1 + rnd.bounded(3))
                       .arg(QStringLiteral("%1.%2").arg(rnd.bounded(40)).arg(rnd.bounded(100)))
                       .arg(rnd.bounded(3))
                       .arg(rnd.bounded(3) == 0 ? QStringLiteral("Warunek %1").arg(i) : QString()));
        }
        // Class rows are written for counterparty class 3, so they are added only in rounds where
        // the counterparty has that class.
        if (kontrClass && rnd.bounded(2))
            exec(QStringLiteral("INSERT INTO tabrabat (klasarabatkontrah, klasarabattowar, procent, cennik) VALUES (3, %1, "
                                "%2, %3)")
                     .arg(goodsClass)
                     .arg(rnd.bounded(30))
                     .arg(1 + rnd.bounded(3)));
        // Some special prices are for 3 pieces, and that division seldom comes out even, which
        // tests the rounding again.
        if (rnd.bounded(4) == 0)
            exec(QStringLiteral("INSERT INTO oferty (idntowr, kontrGUID, cena, cenazaile, waluta, rabat, warunek) VALUES "
                                "('%1', '%2', %3, %4, %5, %6, '%7')")
                     .arg(Goods, Kontr, money(100))
                     .arg(rnd.bounded(3) == 0 ? 3 : 0)
                     .arg(rnd.bounded(2) ? EUR : 0)
                     .arg(rnd.bounded(10))
                     .arg(rnd.bounded(2) ? QStringLiteral("Odbiór własny") : QString()));
        store->Reload();

        Doc d;
        d.Kind = rnd.bounded(5) == 0 ? 12 : 1;
        d.Currency = rnd.bounded(3) == 0 ? EUR : 0;
        d.KontrRabat = Currency::FromInt(int64_t(rnd.bounded(10)));
        // Runs from 1 to 4, while the price list stops at class 3, so class 4 asks for a price
        // that is not there.
        d.PriceClass = 1 + int(rnd.bounded(4));
        d.KontrDiscountClass = kontrClass;
        d.Agent = agent ? Agent : QString();
        if (d.Currency == EUR) {
            try {
                d.Kurs = GetLastKursBefore(EUR, 0, Day);
            } catch (const ERateMissing &) {
                // With no rate to be had, the position goes into both roads with a rate of 0, and
                // they must handle that alike.
                d.Kurs = Currency();
            }
        }
        const bool yes = rnd.bounded(2);
        // Answers are used up as questions are asked, so the queue is filled again before the
        // second road. Eight is enough: a round has at most three matrix rows and one special
        // price that carry a condition.
        services.Screen->Answers = std::deque<bool>(8, yes);
        const Outcome c = client(d);
        services.Screen->Answers = std::deque<bool>(8, yes);
        const Outcome s = server(d);
        // A priced or refused position must match in full. Without either, the client may still
        // write a discount and a class where the server writes nothing, so there the server is
        // checked on its own for an unchanged price and no error.
        if (c.Found || !c.Error.isEmpty()) {
            EXPECT_EQ(c, s);
        } else {
            // Nothing priced: the server answers no row and writes nothing.
            EXPECT_FALSE(s.Found);
            EXPECT_EQ(s.Price, C("33.33"));
            EXPECT_EQ(s.Error, QString());
        }
        ++compared;
        found += c.Found ? 1 : 0;
        refused += c.Error.isEmpty() ? 0 : 1;
    }
    // The table covers priced, unpriced and refused positions.
    EXPECT_GT(found, 60);
    EXPECT_GT(refused, 5);
    EXPECT_GT(compared - found - refused, 5);
}

}   // namespace
