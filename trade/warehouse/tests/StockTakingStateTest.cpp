// The book stock of a warehouse on a stock-taking date: the date asked at
// each refresh (a cancel refuses it), the lower bound of the opening
// balance or none without one, temporary movements and other
// warehouses left out, both dates included; the sums the list shows are
// the server's.

#include "trade/warehouse/ShellStanInwentaryzacji.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"

#include "support/WorkFixture.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

class StockTakingState : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "oppo", "oppo_mag", "TowrNg"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conn->ExecuteDirect(u"INSERT INTO TowrNg (GUID, Symbol, Nazwa, cenazkpnet, cenaewid, lokalizacja1, lokalizacja2) "
                            "VALUES ('{G1}', 'G1', 'Gwoździe', 2.5, 3, 'A', '7'), ('{G2}', 'G2', 'Śruby', 1, 1, '', '')"_s);
    }
    // A position moving the goods into (quantity > 0) or out of the
    // warehouse on the day; its movement rows follow from the triggers.
    void moved(const char *guid, const char *goods, int magazyn, double qty, const char *day, int kind = 5,
               int temporary = 0)
    {
        conn->ExecuteDirect(u"INSERT INTO oppo SET GUID = '%1', IdnTowr = '%2', rodzaj = %3, ilosc = %4, %5 = %6, "
                            "datawplywu = '%7', tymczasowa = %8"_s.arg(QString::fromLatin1(guid), QString::fromLatin1(goods))
                                .arg(kind)
                                .arg(std::abs(qty))
                                .arg(qty > 0 ? u"domagazynu"_s : u"zmagazynu"_s)
                                .arg(magazyn)
                                .arg(QString::fromLatin1(day))
                                .arg(temporary));
    }
    // The state as the list shows it: "goods:quantity" by goods.
    QString state(TShellStanInwentaryzacji &shell)
    {
        TJSQLClientDataSet ds;
        ds.SetSQLConnection(conn.get());
        ds.SetCommandText(shell.DefaultSQL + u" ORDER BY o.idntowr"_s);
        ds.Open();
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << u"%1:%2"_s.arg(ds.FieldByName(u"symbol"_s)->AsString())
                       .arg(ds.FieldByName(u"ilosc"_s)->AsFloat());
        return out.join(u' ');
    }
};

TEST_F(StockTakingState, TheStockCountsTheWarehousesMovementsBetweenTheBounds)
{
    moved("{A}", "{G1}", 1, 10, "1966-12-31");   // before any date a firm could have begun
    moved("{B}", "{G1}", 1, -3, "2026-05-31");
    moved("{C}", "{G1}", 1, 4, "2026-06-01");   // on the stock-taking day: counted
    moved("{D}", "{G1}", 1, 100, "2026-06-02");   // after it
    moved("{E}", "{G1}", 1, 50, "2026-05-01", 5, 1);   // temporary
    moved("{F}", "{G1}", 2, 70, "2026-05-01");   // another warehouse
    moved("{H}", "{G2}", 1, 5, "2026-05-01");

    TShellStanInwentaryzacji shell;
    shell.Magazyn = 1;
    shell.StockTakingDate = QDateToDateTime(QDate(2026, 5, 15));
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 6, 1)))};
    shell.Data_PrepareSQLBeforeFilter();
    ASSERT_FALSE(shell.Aborted);
    EXPECT_EQ(services.Screen->Calls, QStringList{u"EditDate:Podaj datę inwentaryzacji|2026-05-15"_s});
    EXPECT_EQ(DateTimeToQDate(shell.OpeningDate), QDate(1967, 4, 17)) << "no opening balance";
    EXPECT_FALSE(shell.HasOpeningBalance);
    EXPECT_EQ(state(shell), u"G1:11 G2:5"_s);

    // An opening balance on 2026-05-01 starts the count there.
    moved("{BO}", "{G1}", 1, 2, "2026-05-01", 51);
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 6, 1)))};
    shell.Data_PrepareSQLBeforeFilter();
    EXPECT_EQ(DateTimeToQDate(shell.OpeningDate), QDate(2026, 5, 1));
    EXPECT_EQ(state(shell), u"G1:3 G2:5"_s);

    // A cancelled date refuses the refresh and keeps the statement.
    const QString before = shell.DefaultSQL;
    services.Screen->Values.clear();
    shell.Data_PrepareSQLBeforeFilter();
    EXPECT_TRUE(shell.Aborted);
    EXPECT_EQ(shell.DefaultSQL, before);
}

}   // namespace
