// The purchase price notebook on the real server: the document's positions
// folded per goods as the server rounds them, the price list beside them,
// the margin of the set price, and the writes of the checked rows that leave
// the list unfiltered on the row the user was on.

#include "trade/pricenotebook/PurchasePriceNotebook.h"

#include "goods/prices/D_CenyRabaty.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {
const QString Doc = u"{DOC-1}"_s;
const QString Kontr = u"{K-1}"_s;
constexpr int EUR = 978;

class PurchasePriceNotebookTest : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "oppo", "cennik", "oferty", "TowrNg", "IReg"})
            exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        prices = std::make_unique<TDCenyRabaty>();
        prices->AskYesNoAll = [](const QString &, const QString &, int) { return 2; };
        notebook.Prices = prices.get();
    }
    void TearDown() override
    {
        prices.reset();
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString value(const QString &sql)
    {
        const std::unique_ptr<TSQLResult> r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? r->Value(0, 0).ToString() : QString();
    }
    void document(int waluta)
    {
        exec(u"INSERT INTO opng (GUID, waluta, KontrGUID) VALUES ('%1', %2, '%3')"_s.arg(Doc).arg(waluta).arg(Kontr));
    }
    void position(const QString &goods, const char *ilosc, const char *wartnet, const char *kurs = "1")
    {
        exec(u"INSERT INTO oppo (GUIDNg, IdnTowr, towrsymb, TowrNazwa, kurs, ilosc, wartnet, rabat) "
             "VALUES ('%1', '%2', 'S%2', 'N%2', %3, %4, %5, 2.5)"_s.arg(
                 Doc, goods, QString::fromLatin1(kurs), QString::fromLatin1(ilosc), QString::fromLatin1(wartnet)));
    }
    double number(const QString &sql)
    {
        const std::unique_ptr<TSQLResult> r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? r->Value(0, 0).ToDouble() : -1;
    }
    double field(const char *name) { return notebook.List()->FieldByName(QString::fromLatin1(name))->AsFloat(); }
    QString goodsAt() { return notebook.List()->FieldByName(u"IdnTowr"_s)->AsString(); }
    void setPrice(double price)
    {
        TClientDataSet *list = notebook.List();
        list->Edit();
        list->FieldByName(u"CenaEdit"_s)->SetAsFloat(price);
        list->FieldByName(u"cenanet"_s)->SetAsFloat(price);
        list->Post();
    }

    std::shared_ptr<TDRegKelt> store;
    std::unique_ptr<TDCenyRabaty> prices;
    TPurchasePriceNotebook notebook;
};
}   // namespace

// Positions of one goods fold into one row whose price is the server's
// rounding of Σwartnet/Σilosc; the price list row of the document's
// currency stands beside it, other currencies' rows do not.
TEST_F(PurchasePriceNotebookTest, PositionsOfOneGoodsFoldIntoOneRow)
{
    document(EUR);
    struct Case {
        const char *goods, *ilosc, *wartnet;
    };
    for (const Case c : {Case{"{G-1}", "2", "10.00"}, Case{"{G-2}", "7", "1.00"}, Case{"{G-1}", "1", "5.01"},
                         Case{"{G-3}", "3", "10.00"}, Case{"{G-3}", "0.5", "0.01"}, Case{"{G-4}", "8", "1.00"}})
        position(QString::fromLatin1(c.goods), c.ilosc, c.wartnet, "4.25");
    exec(u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, wsp) VALUES "
         "('{G-1}', 1, 1, %1, 4.8, 1.25), ('{G-1}', 1, 2, 0, 99, 9), ('{G-2}', 0, 1, %1, 77, 7)"_s.arg(EUR));
    notebook.Load(Doc);
    EXPECT_EQ(notebook.Waluta(), EUR);
    EXPECT_EQ(notebook.KontrGuid(), Kontr);
    TClientDataSet *list = notebook.List();
    ASSERT_EQ(list->RecordCount(), 4);
    for (list->First(); !list->Eof(); list->Next()) {
        SCOPED_TRACE(goodsAt().toStdString());
        const QString where = u" FROM oppo WHERE IdnTowr = '%1'"_s.arg(goodsAt());
        EXPECT_EQ(number(u"SELECT SUM(ilosc)"_s + where), field("Ilosc"));
        EXPECT_EQ(number(u"SELECT _Rnd2(SUM(wartnet) / SUM(ilosc))"_s + where), field("Cena"));
        EXPECT_EQ(field("CenaEdit"), field("Cena"));
        EXPECT_EQ(field("cenanet"), field("Cena"));
        EXPECT_EQ(list->FieldByName(u"Checked"_s)->AsString(), u"1"_s);
        EXPECT_EQ(field("Marza"), 0.0);
        const bool listed = goodsAt() == u"{G-1}"_s;
        EXPECT_EQ(field("CenaCennika"), listed ? 4.8 : 0.0);
        EXPECT_EQ(field("Wspolczynnik"), listed ? 1.25 : 0.0);
    }
    list->First();
    EXPECT_EQ(goodsAt(), u"{G-1}"_s);
    EXPECT_EQ(field("Ilosc"), 3.0);
    EXPECT_EQ(field("Cena"), 5.0);
    EXPECT_EQ(field("Kurs"), 4.25);
    EXPECT_EQ(field("Rabat"), 2.5);

    // A key that is not a document (typed text changes nothing of the statement) gives an empty list.
    notebook.Load(u"x' OR '1'='1"_s);
    EXPECT_EQ(list->RecordCount(), 0);
    EXPECT_EQ(notebook.Waluta(), 0);
    EXPECT_EQ(notebook.KontrGuid(), QString());
}

// The margin of the set price over the document's price; a set price of 0 has none.
TEST_F(PurchasePriceNotebookTest, MarginOfTheSetPrice)
{
    document(0);
    position(u"{G-1}"_s, "4", "32.00");
    notebook.Load(Doc);
    struct Case {
        double set, margin;
    };
    for (const Case c : {Case{10, 20}, Case{8, 0}, Case{0, 0}, Case{4, -100}}) {
        SCOPED_TRACE(c.set);
        setPrice(c.set);
        EXPECT_DOUBLE_EQ(field("Marza"), c.margin);
    }
    // Refresh gives the document's price back and checks every row again.
    notebook.Tag(false);
    notebook.Refresh();
    EXPECT_EQ(field("cenanet"), 8.0);
    EXPECT_EQ(notebook.List()->FieldByName(u"Checked"_s)->AsString(), u"1"_s);
}

// Only the checked rows are written; afterwards the list is whole again and
// on the row the user was on.
TEST_F(PurchasePriceNotebookTest, WritesTheCheckedRowsAndRestoresTheList)
{
    document(0);
    for (const char *g : {"{G-1}", "{G-2}", "{G-3}"})
        position(QString::fromLatin1(g), "1", "10.00");
    notebook.Load(Doc);
    TClientDataSet *list = notebook.List();
    list->First();
    notebook.Tag(true);    // G-1 stays checked, now on G-2
    notebook.Tag(false);   // G-2 unchecked, now on G-3
    setPrice(12.5);
    ASSERT_EQ(goodsAt(), u"{G-3}"_s);

    notebook.WriteToPurchasePriceList();
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(list->RecordCount(), 3);
    EXPECT_EQ(goodsAt(), u"{G-3}"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(idntowr, ':', cena) ORDER BY idntowr) FROM cennik "
                    "WHERE czyzakup = 1"_s),
              u"{G-1}:10,{G-3}:12.5"_s);

    list->First();
    notebook.WriteToOffer();
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(goodsAt(), u"{G-1}"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(idntowr, ':', kontrGUID, ':', cena, ':', Symbol) ORDER BY idntowr) "
                    "FROM oferty"_s),
              u"{G-1}:{K-1}:10:S{G-1},{G-3}:{K-1}:12.5:S{G-3}"_s);
}
