// The stock-taking sheet of the register's print menu ("Wydruk
// inwentaryzacji (FR3)"): the current document's positions with the
// quantities the books hold, by the goods' symbol, its warehouse and date;
// a document without positions is told and prints nothing.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrintArkusz.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "shells/PersistentDataSetBrowseShell.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Both documents are of one kind and one warehouse; only the first has positions. The second
// therefore differs from it by number and by its lack of positions.
class StockTakingSheet : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        // Only number 7 is cleared, so that the insert below can't clash with a row already
        // holding it.
        exec("DELETE FROM Magazyny WHERE IdnMagazynu = 7");
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis) VALUES (7, 'Magazyn surowców')");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T1}', 'MKA', 'Mąka żytnia'), "
             "('{T2}', 'CUK', 'Cukier biały')");
        // The dates come from the server's CURDATE(), while the test looks for the client's
        // current date on the page, so both clocks must give the same day.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, zmagazynu, datawystaw, "
             "datasprzed, datawplywu) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', '', 'IN/4/2026', 7, CURDATE(), CURDATE(), CURDATE()), "
             "(2, '{D2}', 1, 0, '{G1}', '', 'IN/5/2026', 7, CURDATE(), CURDATE(), CURDATE())");
        // The flour has lp 1 and the sugar lp 2, the reverse of their symbols' order, so a sheet
        // sorted by lp would fail the test. The row with deleted = 1 has a name of its own, which
        // lets its absence be checked even though it shares the symbol CUK with a live row.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, idntowr, towrsymb, towrnazwa, jednostka, iloscbylo, deleted) "
             "VALUES ('{P1}', '{D1}', 1, 1, '{T1}', 'MKA', 'Mąka żytnia', 'kg', 125.5, 0), "
             "('{P2}', '{D1}', 1, 2, '{T2}', 'CUK', 'Cukier biały', 'kg', 40, 0), "
             "('{P3}', '{D1}', 1, 3, '{T2}', 'CUK', 'Cukier usunięty', 'kg', 999, 1)");
        SetUpFixedPrint(u"arkusz-spisowy-%1"_s);
    }
};

TEST_F(StockTakingSheet, TheDocumentsPositionsWithTheBooksQuantities)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokmag"_s, Variant(u"IN/4/2026"_s)));
    // The report works on the row Locate made current. The last argument comes back through
    // Kinds(), hence the 2 expected there.
    ExecuteOperacjeReport(w.get(), OperacjeReports::ArkuszSpisowy, 2);
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 2);
    const QString page = Texts().value(0);
    for (const QString &part : {u"ARKUSZ SPISU Z NATURY"_s, u"IN/4/2026"_s, u"Magazyn surowców"_s,
                                QDate::currentDate().toString(u"yyyy-MM-dd"_s), u"125,5"_s, u"Mąka żytnia"_s,
                                u"Cukier biały"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(u"usunięty"_s));
    // By the goods' symbol: the sugar before the flour.
    EXPECT_LT(page.indexOf(u"CUK"_s), page.indexOf(u"MKA"_s));

    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokmag"_s, Variant(u"IN/5/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::ArkuszSpisowy, 1);
    // Still 1 is the page of the first print: the second call added no text, and its one trace is
    // the message counted next.
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(shownCount(TRArkuszSpisowy::NoPositions), 1) << shown().toStdString();
}

}   // namespace
