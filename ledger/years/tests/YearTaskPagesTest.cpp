// The year tasks' wizard pages over the real server: the new year page
// proposes the server's dates, makes the year with the chart and templates
// checked and writes each step's outcome; a copy page with no target year
// offers only "Anuluj". Pictures at both fonts within the small screen.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/years/windows/EOkresObrachunkowyZadania.h"

#include "support/Picture.h"
#include "support/WindowFit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Starts each test from a known ledger: 2026 is the last year, it keeps its accounts, and the one
// template is SPR. The tests drive the page through its public widgets and read the tables back
// with probe.
class YearTaskPages : public LedgerServer {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because conn and station are used right below.
        LedgerServer::SetUp();
        // Deleting the years after 2026 makes 2027 the next one to propose, and deleting their
        // plankont rows keeps leftovers out of the 2027 account count. Emptying the template
        // tables before the insert fixes the copied counts at 1 and 0.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn > 2026"), QStringLiteral("DELETE FROM plankont WHERE Rok > 2026"),
              QStringLiteral("DELETE FROM wzordekrpo"), QStringLiteral("DELETE FROM wzordekr"), QStringLiteral("DELETE FROM wzordekr_alokacje"),
              QStringLiteral("INSERT INTO wzordekr (GUID, symbol, nazwa, rok) VALUES ('{W1}', 'SPR', 'Sprzedaż', 2026)")})
            conn->ExecuteDirect(sql);
        nowak = station(QStringLiteral("E"));   // an administrator
    }
    // Owned here, while the pages get only the raw pointer; each page is a local of its test and
    // so is gone before this connection.
    std::unique_ptr<TSQLConnection> nowak;
};

}   // namespace

TEST_F(YearTaskPages, TheNewYearPageMakesTheYearWithItsChartAndTemplates)
{
    TEOkresObrachunkowyZadania page(nowak.get(), TEOkresObrachunkowyZadania::ymCreate);
    EXPECT_EQ(page.EditNazwa->text(), QStringLiteral("Rok 2027"));
    EXPECT_TRUE(page.LProposal->text().startsWith(QStringLiteral("2027-01-01 (zamknięty do 2026-12-31, koniec 2027-12-31)")));
    // Both boxes start checked because their source lists are not empty: 2026 has accounts and the
    // SPR template.
    EXPECT_TRUE(page.CheckPlan->isChecked() && page.CheckWzorce->isChecked());
    page.EditNazwa->setText(QStringLiteral("Rok obrachunkowy 2027"));
    EXPECT_TRUE(SavePicture(&page, QStringLiteral("EOkresObrachunkowyNowy.png")));
    // click() runs the task before it returns, so the outcome can be read on the next line without
    // waiting.
    page.BRun->click();
    EXPECT_TRUE(page.Changed());
    // No category lines appear, since that box starts unchecked.
    EXPECT_EQ(page.LResult->text(),
              QStringLiteral("Zakładam nowy okres obrachunkowy!\nPomyślnie założono nowy okres obrachunkowy!\n"
                             "Tworzenie planu kont... proszę czekać...\nPomyślnie zakończono tworzenie planu kont.\n"
                             "Tworzenie wzorców dekretacji... proszę czekać...\nSkopiowano wzorce dekretacji: 1.\n"
                             "Skopiowano wzorce alokacji: 0.\nPomyślnie zakończono tworzenie wzorców."));
    EXPECT_FALSE(page.BRun->isVisible());
    // Joins the stored name and the two row counts into one string, so a single comparison shows
    // that the typed name replaced the proposed one and that 6 accounts and 1 template reached
    // 2027.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '|', (SELECT COUNT(*) FROM plankont WHERE Rok = 2027), '|', "
                                   "(SELECT COUNT(*) FROM wzordekr WHERE rok = 2027)) FROM lata_obrachunkowe WHERE idn = 2027")),
              QStringLiteral("Rok obrachunkowy 2027|6|1"));
    EXPECT_TRUE(SaveLargePicture(&page, QStringLiteral("EOkresObrachunkowyNowy-large.png")));
    EXPECT_LE(page.width(), 1024);
    EXPECT_LE(page.height(), 600);
}

TEST_F(YearTaskPages, ACopyPageWithoutATargetOffersOnlyCancel)
{
    {
        // No year lacks a chart here, so the target list is empty and the page explains itself in
        // LResult. isHidden is asked because this page is not shown, and isVisible would be false
        // for its buttons in any case.
        TEOkresObrachunkowyZadania page(nowak.get(), TEOkresObrachunkowyZadania::ymCopyChart);
        EXPECT_TRUE(page.BRun->isHidden());
        EXPECT_TRUE(page.LResult->text().startsWith(QStringLiteral("Założenie planu kont nie jest możliwe.")));
    }
    // Gives the template copy a target: 2027 now exists with no templates. A page reads its lists
    // when it is built, hence a fresh one after this insert.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
                                       "(2027, 'Rok 2027', '2027-01-01', '2026-12-31', '2027-12-31')"));
    TEOkresObrachunkowyZadania page(nowak.get(), TEOkresObrachunkowyZadania::ymCopyTemplates);
    ASSERT_FALSE(page.BRun->isHidden());
    EXPECT_EQ(page.ComboTarget->currentData().toInt(), 2027);
    page.BRun->click();
    EXPECT_TRUE(page.LResult->text().contains(QStringLiteral("Pomyślnie zakończono tworzenie wzorców."))) << page.LResult->text().toStdString();
    EXPECT_TRUE(SavePicture(&page, QStringLiteral("EOkresObrachunkowyWzorce.png")));
    EXPECT_TRUE(SaveLargePicture(&page, QStringLiteral("EOkresObrachunkowyWzorce-large.png")));
    EXPECT_LE(page.width(), 1024);
    EXPECT_LE(page.height(), 600);
}

TEST_F(YearTaskPages, TheEditPageChangesTheYearAndShowsWhatMayBeChanged)
{
    TEOkresObrachunkowyZadania page(nowak.get(), TEOkresObrachunkowyZadania::ymModify);
    EXPECT_EQ(page.EditNazwa->text(), QStringLiteral("2026"));
    EXPECT_EQ(page.ComboMonths->currentText(), QStringLiteral("2 miesiące"));
    EXPECT_EQ(page.LZakresMod->text(), QStringLiteral("od 2026-03-01 do 2026-04-30"));
    page.EditDataZamkniecia->setDate(QDate(2026, 3, 31));
    page.ComboMonths->setCurrentIndex(0);
    // Closing on 2026-03-31 opens the range on the next day, and index 0 means one month, so it
    // ends on 2026-04-30. The label follows the two setters through their signals, before anything
    // is saved.
    EXPECT_EQ(page.LZakresMod->text(), QStringLiteral("od 2026-04-01 do 2026-04-30"));
    EXPECT_TRUE(SavePicture(&page, QStringLiteral("EOkresObrachunkowyEdycja.png")));
    page.BRun->click();
    EXPECT_EQ(page.LResult->text(), QStringLiteral("Zmieniono okres obrachunkowy."));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(datazamkniecia, '|', miesiace_otwarte) FROM lata_obrachunkowe WHERE idn = 2026")),
              QStringLiteral("2026-03-31|1"));
    EXPECT_TRUE(SaveLargePicture(&page, QStringLiteral("EOkresObrachunkowyEdycja-large.png")));
    EXPECT_LE(page.width(), 1024);
    EXPECT_LE(page.height(), 600);
}

TEST_F(YearTaskPages, EveryPageFitsTheSmallScreen)
{
    QList<TWindowSample> samples;
    for (const auto &[mode, picture] : {std::pair{TEOkresObrachunkowyZadania::ymModify, "fit_okres_edycja"},
                                        std::pair{TEOkresObrachunkowyZadania::ymCreate, "fit_okres_nowy"},
                                        std::pair{TEOkresObrachunkowyZadania::ymCopyChart, "fit_okres_plan_kont"},
                                        std::pair{TEOkresObrachunkowyZadania::ymCopyTemplates, "fit_okres_wzorce"}})
        samples.append({"TEOkresObrachunkowyZadania",
                        [this, m = mode] {
                            // The page is built only when the sample is called, so m holds its own
                            // copy of the mode rather than the loop's reference.
                            return std::unique_ptr<QWidget>(std::make_unique<TEOkresObrachunkowyZadania>(nowak.get(), m));
                        },
                        picture});
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("ledger/years")}, opened);
}
