// The order turnover against the real server through the program's
// account: the rows of each view (open by more than the rounding, the
// supplier and the customer side, no position of quantity 0 and none of
// an older version), the purchase prices the server hides without the
// right, the orders of the session person's groups only, and the window of
// node 2080 as a picture.

#include "orders/turnover/C_ZObrotyZamowien.h"
#include "orders/turnover/windows/F_DBCZObrotyZamowien.h"

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

#include "support/Picture.h"
#include "support/WindowFit.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

class OrderTurnover : public ProgramAccountSuite<OrderTurnover> {
public:
    static QString AccountPrefix() { return u"ordt"_s; }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"zmng", "zmpo"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
        admin->ExecuteDirect(u"INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', 'Nowak')"_s);
        admin->ExecuteDirect(u"INSERT IGNORE INTO TowrNg (GUID, symbol, nazwa) VALUES ('{A}', 'A', 'A')"_s);
        // A customer order (issue lines), a supplier order (receipt lines)
        // of version 2 with a line left of version 1, and an order of a
        // group Jan is not in.
        admin->ExecuteDirect(u"INSERT INTO zmng (GUID, rodzaj, nrzamw, wersja, ugrpGUID) VALUES ('{O1}', 27, 'ZO/1', 0, ''), "
                             "('{D1}', 28, 'ZD/1', 2, '{SKLEP}'), ('{X1}', 27, 'ZO/2', 0, '{OBCA}')"_s);
        admin->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, idntowr, wersja, lp, MagTyp, ilosc, zrealizowano, cenanet, "
                             "wartnet) VALUES "
                             "('{O1a}', '{O1}', '{A}', 0, 1, 2, 10, 9.99999, 5, 50), "
                             "('{O1b}', '{O1}', '{A}', 0, 2, 2, 10, 9.9999, 5, 50), "
                             "('{O1c}', '{O1}', '{A}', 0, 3, 2, 0, 0, 5, 0), "
                             "('{D1a}', '{D1}', '{A}', 2, 1, 0, 4, 1, 7, 28), "
                             "('{D1old}', '{D1}', '{A}', 1, 1, 0, 4, 0, 7, 28), "
                             "('{X1a}', '{X1}', '{A}', 0, 1, 2, 1, 0, 1, 1)"_s);
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, u"{JAN}"_s, u"jan"_s);
        InstallStation(std::move(jan));
    }
    // The rows of the view: GUID:cenanet:wartnet_dd, in the statement's order.
    QString rows(TZObrotyZamowienData &data, int view)
    {
        data.Shell()->SetViewMode(view, false);
        data.Shell()->Refresh(false);
        TDataSet *ds = data.DataSet();
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(u"GUID"_s)->AsString() + u':' + ds->FieldByName(u"cenanet"_s)->AsString() + u':' +
                       ds->FieldByName(u"Zpozostalo_oo"_s)->AsString() + u'/' + ds->FieldByName(u"Zpozostalo_dd"_s)->AsString();
        out.sort();
        return out.join(u' ');
    }
};

TEST_F(OrderTurnover, TheViewsListTheServersRowsWithItsRights)
{
    TZObrotyZamowienData data;
    struct Case {
        const char *name;
        int view;
        const char *expected;
    } cases[] = {
        {"every position of a current version with a quantity, of Jan's groups", 0,
         "{D1a}:0:0/3 {O1a}:5:0/0 {O1b}:5:0,0001/0"},
        {"open by more than the rounding", 1, "{D1a}:0:0/3 {O1b}:5:0,0001/0"},
        {"open supplier orders", 2, "{D1a}:0:0/3"},
        {"open customer orders", 3, "{O1b}:5:0,0001/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(data, c.view), QString::fromLatin1(c.expected));
    }
    // With the purchase-price right the supplier's price shows.
    GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, TShellZObrotyZamowien::PriceRightKey, 1);
    EXPECT_EQ(rows(data, 2), u"{D1a}:7:0/3"_s);
    // The row's filter of a goods item or a counterparty is a bound literal.
    data.Shell()->Mode = TShellZObrotyZamowien::zmTowar;
    data.Shell()->TowarGUID = u"{A}' OR '1'='1"_s;
    EXPECT_EQ(rows(data, 0), QString());
    data.Shell()->TowarGUID = u"{A}"_s;
    EXPECT_EQ(rows(data, 0).count(u'{'), 3);
}

TEST_F(OrderTurnover, TheWindowOfNode2080ShowsTheStatement)
{
    TZObrotyZamowienData data;
    data.Shell()->OpenIfClosed(false);
    std::unique_ptr<TFDBCZObrotyZamowien> window(TFDBCZObrotyZamowien::CreateBrowsing(&data));
    window->resize(1024, 600);
    window->show();
    window->CBView->setCurrentIndex(1);
    emit window->CBView->activated(1);
    EXPECT_EQ(data.DataSet()->RecordCount(), 2);
    EXPECT_TRUE(SavePicture(window.get(), u"orders_turnover.png"_s));
    EXPECT_TRUE(SaveLargePicture(window.get(), u"orders_turnover_large.png"_s));
}

TEST_F(OrderTurnover, TheWindowFitsAtBothFonts)
{
    TZObrotyZamowienData data;
    data.Shell()->OpenIfClosed(false);
    const QList<TWindowSample> samples{
        {"order turnover",
         [&data] { return std::unique_ptr<QWidget>(TFDBCZObrotyZamowien::CreateBrowsing(&data)); }, "fit_obroty_zamowien"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"orders/turnover"_s}, opened);
}
