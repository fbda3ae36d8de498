// The buyers' relief information of the register's print menu ("ZFRON"):
// the month's numbered sales documents of the buyer with the relief the
// server computes from the two settings, summed; one print per buyer; over
// all rows only buyers employing 25 people or more; nothing printed is
// told once.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrintZfron.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "core/DateTime.h"
#include "grids/F_GridList.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

class ZfronRelief : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, NazwaMiasta, zatrudnienie) VALUES "
             "('{K1}', 'K1', 'Alfa Sp. z o.o.', 'Polna 1', '60-001', 'Poznań', '30'), "
             "('{K2}', 'K2', 'Beta', 'Leśna 2', '00-001', 'Warszawa', '24'), "
             "('{K3}', 'K3', 'Gamma', 'Długa 3', '80-001', 'Gdańsk', 'dużo'), "
             "('{K4}', 'K4', 'Delta', 'Krótka 4', '30-001', 'Kraków', ' 25 ')");
        // K1: two documents of March counted; a deleted one, an unnumbered
        // one, one of April and one of a kind outside the sales are not.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datawplywu, netto, vat, brutto) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FV/1/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-03-02', 1234.56, 0, 1234.56), "
             "(2, '{D2}', 1, 0, '{G1}', 'FV/2/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-03-31', 500, 0, 500), "
             "(3, '{D3}', 1, 0, '{G1}', 'FV/3/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-03-10', 700, 0, 700), "
             "(4, '{D4}', 1, 0, '{G1}', '', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-03-11', 800, 0, 800), "
             "(5, '{D5}', 1, 0, '{G1}', 'FV/5/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-04-01', 900, 0, 900), "
             "(6, '{D6}', 10, 0, '{G1}', 'WZ/6/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), '2026-03-12', 600, 0, 600), "
             "(7, '{D7}', 1, 0, '{G1}', 'FV/7/2026', '{K2}', 'Beta', CURDATE(), '2026-03-05', 100, 0, 100), "
             "(8, '{D8}', 1, 0, '{G1}', 'FV/8/2026', '{K3}', 'Gamma', CURDATE(), '2026-03-06', 100, 0, 100), "
             "(9, '{D9}', 1, 0, '{G1}', 'FV/9/2026', '{K4}', 'Delta', CURDATE(), '2026-03-07', 0, 0, 0)");
        exec("UPDATE opng SET deleted = 1 WHERE GUID = '{D3}'");
        setRelief(u"100000"_s, u"2000"_s);
        reg().WriteString(u"O_Pelna_nazwa"_s, u"Tarnik Sp. z o.o."_s, u"Owner"_s);
        reg().WriteString(u"O_Miasto"_s, u"Poznań"_s, u"Owner"_s);
        reg().WriteString(u"ZFRON_NrPFRON"_s, u"123456789"_s, u"Pliki_Wydrukow\\Place"_s);
        SetUpFixedPrint(u"informacja-zfron-%1"_s);
    }
    void setRelief(const QString &Sales, const QString &Index)
    {
        exec("DELETE FROM IReg WHERE IdKey IN ('Sprzedaz_ogolem_ulga_PFRON', 'wskaznik_wynagrodzen_ulga_PFRON')");
        if (!Sales.isEmpty())
            exec(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, ValueN) VALUES "
                 "('{R1}', 'Place', 'Sprzedaz_ogolem_ulga_PFRON', 0, 3, %1), "
                 "('{R2}', 'Place', 'wskaznik_wynagrodzen_ulga_PFRON', 0, 3, %2)"_s.arg(Sales, Index));
    }
    void run(TFDBCSprzedaz *w, int Id, const QString &OnRow, const QDate &Date)
    {
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(OnRow)));
        services.Screen->Values.push_back(Variant(QDateToDateTime(Date)));
        ExecuteOperacjeReport(w, Id, 1);
    }
};

TEST_F(ZfronRelief, TheCurrentBuyersMonthPrintsItsDocumentsAndTheSummedRelief)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    run(w.get(), OperacjeReports::ZfronWskazany, u"FV/2/2026"_s, QDate(2026, 3, 15));
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 1);
    const QString page = Texts().value(0);
    // Each document's relief as the server computes it, summed.
    const QString relief = probe(
        u"SELECT REPLACE(FORMAT(SUM(ROUND(ROUND(netto / 100000, 4) * 2000, 4)), 2, 'en_US'), '.', ',') FROM opng "
        "WHERE GUID IN ('{D1}', '{D2}')"_s);
    EXPECT_EQ(relief, u"34,60"_s);
    for (const QString &part :
         {u"Alfa Sp. z o.o."_s, u"Polna 1, 60-001 Poznań"_s, u"FV/1/2026"_s, u"FV/2/2026"_s, u"24,6000"_s,
          u"10,0000"_s, u"marzec 2026"_s, u"Tarnik Sp. z o.o."_s, u"123456789"_s, relief + u" zł"_s,
          u"trzydzieści cztery"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    for (const char *not_counted : {"FV/3/2026", "FV/5/2026", "WZ/6/2026", "FV/7/2026"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(not_counted))) << not_counted;
    EXPECT_TRUE(shown().contains(TRZFRON::DateCaption)) << shown().toStdString();

    // A month without the buyer's documents: nothing printed, told once.
    run(w.get(), OperacjeReports::ZfronWskazany, u"FV/2/2026"_s, QDate(2026, 2, 1));
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(shownCount(TRZFRON::NothingPrinted), 1) << shown().toStdString();
    // The date dialog cancelled: nothing at all.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV/2/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::ZfronWskazany, 1);
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(shownCount(TRZFRON::NothingPrinted), 1);

    // Without the settings (or a total of 0) the relief cannot be computed:
    // said, nothing printed.
    for (const auto &[sales, index] : {std::pair{QString(), QString()}, std::pair{u"0"_s, u"2000"_s}}) {
        setRelief(sales, index);
        run(w.get(), OperacjeReports::ZfronWskazany, u"FV/2/2026"_s, QDate(2026, 3, 1));
        EXPECT_EQ(Texts().size(), 1);
    }
    EXPECT_EQ(shownCount(TRZFRON::MissingSettings), 2) << shown().toStdString();
}

TEST_F(ZfronRelief, AllRowsPrintEachBuyerOnceAndOnlyWithTwentyFiveEmployed)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    // Employment as the server stores it: 30, 24, not a number, " 25 ".
    EXPECT_EQ(TRZFRON::Employment(u"{K1}"_s), 30);
    EXPECT_EQ(TRZFRON::Employment(u"{K2}"_s), 24);
    EXPECT_EQ(TRZFRON::Employment(u"{K3}"_s), -1);
    EXPECT_EQ(TRZFRON::Employment(u"{K4}"_s), 25);
    run(w.get(), OperacjeReports::ZfronWszystkie, u"FV/7/2026"_s, QDate(2026, 3, 20));
    ASSERT_EQ(Texts().size(), 2) << shown().toStdString();
    QStringList buyers;
    for (const QString &page : Texts())
        buyers << (page.contains(u"Alfa Sp. z o.o."_s) ? u"Alfa"_s : page.contains(u"Delta"_s) ? u"Delta"_s : page);
    buyers.sort();
    EXPECT_EQ(buyers, (QStringList{u"Alfa"_s, u"Delta"_s}));
    EXPECT_EQ(shownCount(TRZFRON::NothingPrinted), 0);
    // The register stays on its row.
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"FV/7/2026"_s);

    // The checked rows: their buyers whatever they employ, each once.
    for (const char *number : {"FV/7/2026", "FV/8/2026", "FV/1/2026", "FV/2/2026"}) {
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(QString::fromLatin1(number))));
        w->FGL->ToggleCheck(false);
    }
    run(w.get(), OperacjeReports::ZfronZaznaczone, u"FV/7/2026"_s, QDate(2026, 3, 20));
    ASSERT_EQ(Texts().size(), 5) << shown().toStdString();
    // In the order the documents were made.
    EXPECT_TRUE(Texts().value(2).contains(u"Alfa Sp. z o.o."_s));
    EXPECT_TRUE(Texts().value(3).contains(u"Beta"_s));
    EXPECT_TRUE(Texts().value(4).contains(u"Gamma"_s));
}

}   // namespace
