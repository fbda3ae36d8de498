// The allocation runs as the register starts them, on the real server: the
// month asked again while it is closed, the earlier posting's question, the
// preview whose result page shows the lines the server then stores, a
// cancelled preview writing nothing, the marked templates' run; the
// preview as a picture at both fonts, within the small screen.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/allocation/windows/AllocationCommands.h"
#include "ledger/allocation/windows/ETestAlokacji.h"
#include "ledger/chart/M_FK.h"

#include "core/DateTime.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

namespace {

// Sets up a small ledger for March 2026 whose split can be worked out by hand, with a scripted
// screen that supplies the dates and answers and records the calls made to it.
class AllocationWindows : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // The accounts come before the entries and before fk starts the year 2026. AL1 takes its
        // keys from the accounts 7-..., while AL2 has fixed keys 1 and 1 and a single target
        // account, 5-01.
        for (const QString &sql :
             {QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID) VALUES "
                             "('{P4-01}', 2026, '*|4|01', '4-01', 'Koszty A', 2, 0, 'ALL'), "
                             "('{P7}', 2026, '*|7', '7', 'Klucze', 1, 2, 'ALL'), "
                             "('{P7-01}', 2026, '*|7|01', '7-01', 'Klucz 1', 2, 0, 'ALL'), "
                             "('{P7-02}', 2026, '*|7|02', '7-02', 'Klucz 2', 2, 0, 'ALL'), "
                             "('{P5}', 2026, '*|5', '5', 'Koszty wg typów', 1, 2, 'ALL'), "
                             "('{P490}', 2026, '*|490', '490', 'Rozliczenie kosztów', 1, 0, 'ALL')"),
              QStringLiteral("DELETE FROM wzordekr_alokacje"),
              QStringLiteral("INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, A_konto, B_konto, C_konto, X_konto, Y_konto, "
                             "A_kwota, B_kwota, C_kwota, rok) VALUES "
                             "('{AL1}', 'KOSZTY', 'Rozdzielenie kosztów', '4-%a', '7-%b', '7-*', '5-%b', '490', 0, 0, 0, 2026), "
                             "('{AL2}', 'STALE', 'Stałe klucze', '4-%a', '', '', '5-01', '490', 0, 1, 1, 2026)"),
              QStringLiteral("INSERT INTO `%1_auth`.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'FK_PLAN_KONT_FK', 2)")
                  .arg(Db().Name())})
            conn->ExecuteDirect(sql);
        // The cost to split is 100 on 4-01, and the keys are 1 on 7-01 and 3 on 7-02, giving
        // shares of 1/4 and 3/4. The 104 on the other side makes the document balance: 100 + 1 +
        // 3.
        ownerLine(QStringLiteral("{Z1}"), QStringLiteral("{D1}"), QStringLiteral("*|4|01"), 1, QStringLiteral("100"), QStringLiteral("2026-03-05"));
        ownerLine(QStringLiteral("{Z2}"), QStringLiteral("{D1}"), QStringLiteral("*|7|01"), 1, QStringLiteral("1"), QStringLiteral("2026-03-05"));
        ownerLine(QStringLiteral("{Z3}"), QStringLiteral("{D1}"), QStringLiteral("*|7|02"), 1, QStringLiteral("3"), QStringLiteral("2026-03-05"));
        ownerLine(QStringLiteral("{Z4}"), QStringLiteral("{D1}"), QStringLiteral("*|100"), 0, QStringLiteral("104"), QStringLiteral("2026-03-05"));
        nowak = station(QStringLiteral("N"));
        // fk works on the raw pointer of nowak, so the station has to exist first and outlive it.
        fk = std::make_unique<TM_FK>(nowak.get());
        fk->Start(2026);
        Services::Install<TScreenApplication>(screen);
    }
    void TearDown() override
    {
        // The screen is taken out of the registry first, so the next test does not find this one's
        // script. Then fk goes before nowak, whose connection it uses, and the base class cleans
        // up last.
        Services::Install<TScreenApplication>(nullptr);
        fk.reset();
        nowak.reset();
        LedgerServer::TearDown();
    }
    // Joins the stored lines of one posting into a single text, sorted by account so that the
    // order of insertion does not matter. Amounts come as the database prints them, with four
    // decimals.
    QString stored(const char *key)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), kwota) ORDER BY konto) FROM "
                                    "zapisy WHERE idnoper = '%1'").arg(QString::fromLatin1(key)));
    }
    std::unique_ptr<TSQLConnection> nowak;
    std::unique_ptr<TM_FK> fk;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

// Reads the grid through its model, so the text is what the user sees. Column 0, the ordinal, is
// skipped, and columns 1 to 3 give account, side and amount, as in "5-01 WN 25,00"; rows are
// joined by a comma, which is also the decimal sign.
QString gridText(QTableView *grid)
{
    QStringList rows;
    QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < 4; ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(u' ');
    }
    return rows.join(u',');
}

}   // namespace

TEST_F(AllocationWindows, TheSelectedRunShowsWhatItWritesAndACancelWritesNothing)
{
    TAllocationCommands commands(nowak.get(), [this] { return fk.get(); });
    // February is closed: asked again; March is taken.
    screen->Values = {Variant(QDateToDateTime(QDate(2026, 2, 10))), Variant(QDateToDateTime(QDate(2026, 3, 10)))};
    QString shown;
    // The handler has to be set before RunSelected, because that call blocks in the preview's exec
    // until a button is clicked.
    WhenModalShown([&](QWidget *w) {
        auto *preview = qobject_cast<TETestAlokacji *>(w);
        ASSERT_NE(preview, nullptr);
        shown = gridText(preview->GridWynik);
        EXPECT_EQ(preview->LSums->text(), QStringLiteral("Zapisów: 3    WN: 100,00    MA: 100,00"));
        EXPECT_TRUE(SavePicture(preview, QStringLiteral("ETestAlokacji.png")));
        EXPECT_LE(preview->width(), 1024);
        EXPECT_LE(preview->height(), 600);
        EXPECT_TRUE(SaveLargePicture(preview, QStringLiteral("ETestAlokacji-large.png")));
        // The size is checked again because the picture at the larger font may have made the
        // window grow.
        EXPECT_LE(preview->width(), 1024);
        EXPECT_LE(preview->height(), 600);
        preview->BOk->click();
    });
    EXPECT_TRUE(commands.RunSelected(nullptr, QStringLiteral("{AL1}")));
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Wybrany miesiąc musi być większy niż miesiąc zamknięcia.")).size(), 1);
    // Account 5-01 gets 100 * 1/4 = 25 and 5-02 gets 100 * 3/4 = 75, while 490 takes the whole 100
    // on the other side.
    EXPECT_EQ(shown, QStringLiteral("5-01 WN 25,00,490 MA 100,00,5-02 WN 75,00"));
    // The idnoper that AllocationPostingKey gives for {AL1} in March 2026.
    const char *key = "AL132626";
    EXPECT_EQ(stored(key), QStringLiteral("*|490 MA 100.0000,*|5|01 WN 25.0000,*|5|02 WN 75.0000"));

    // Again for March: the question first; No ends with nothing changed, a
    // cancelled preview after Yes leaves the posting whole.
    conn->ExecuteDirect(QStringLiteral("UPDATE zapisy SET kwota = 200 WHERE GUID = '{Z1}'"));
    screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 10)))};
    // No handler waits for a window here: after the answer No the run has to return before any
    // preview opens.
    screen->Answers = {false};
    EXPECT_FALSE(commands.RunSelected(nullptr, QStringLiteral("{AL1}")));
    screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 10)))};
    screen->Answers = {true};
    // This time the answer is Yes, so the preview opens and is closed by Cancel, before Save is
    // reached.
    WhenModalShown([](QWidget *w) { qobject_cast<TETestAlokacji *>(w)->BCancel->click(); });
    EXPECT_FALSE(commands.RunSelected(nullptr, QStringLiteral("{AL1}")));
    // With 4-01 now at 200, a rewritten posting would read 200, 50 and 150. The old amounts show
    // that neither run touched it.
    EXPECT_EQ(stored(key), QStringLiteral("*|490 MA 100.0000,*|5|01 WN 25.0000,*|5|02 WN 75.0000"));
    // Two questions for three runs: the first run found no earlier lines, so it had nothing to
    // ask.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Czy usunąć istniejące zapisy ?")).size(), 2);
}

TEST_F(AllocationWindows, TheMarkedTemplatesRunOneAfterAnotherWithoutAPreview)
{
    TAllocationCommands commands(nowak.get(), [this] { return fk.get(); });
    // The second pass repeats the same month. If it added lines instead of replacing them, the
    // texts below would show each account twice.
    for (int run = 0; run < 2; ++run) {
        // Any day of March would do, since just the month and year of the date are used. The value
        // is queued again in each pass because each run asks once.
        screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 31)))};
        // The result counts the templates written, so 2 means that neither was skipped nor
        // refused.
        EXPECT_EQ(commands.RunMarked(nullptr, {QStringLiteral("{AL1}"), QStringLiteral("{AL2}")}), 2);
    }
    EXPECT_EQ(stored("AL132626"), QStringLiteral("*|490 MA 100.0000,*|5|01 WN 25.0000,*|5|02 WN 75.0000"));
    // The fixed keys post A's amount once; A's account lines of the first
    // template do not count in A (its pattern is 4-...).
    EXPECT_EQ(stored("AL232626"), QStringLiteral("*|490 MA 100.0000,*|5|01 WN 100.0000"));
    // One match for each of the two passes, with both the position and the total counted over the
    // marked list.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Zapis (2 z 2) o symbolu: 'STALE'")).size(), 2) << screen->Calls.join(u'\n').toStdString();
}

TEST_F(AllocationWindows, ThePreviewFitsTheSmallScreen)
{
    // The preview is computed straight from the run, without the commands and without Save, as the
    // window needs nothing but the data.
    TAllocationRun run(nowak.get(), fk->ActiveYear());
    TAllocationTemplate t;
    ASSERT_TRUE(run.ReadTemplate(QStringLiteral("{AL1}"), t));
    const TAllocationPreview preview = run.Compute(t, 3, 2026);
    // The sample holds preview by reference and builds the window later, so preview has to live
    // until the checks are done.
    const QList<TWindowSample> samples{
        {"TETestAlokacji", [&preview] { return std::unique_ptr<QWidget>(std::make_unique<TETestAlokacji>(preview)); },
         "fit_podglad_alokacji"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // Comes after CheckWindowsFit because it judges the list in opened, which that call is given
    // to fill.
    ExpectEveryWindowClassOpened({QStringLiteral("ledger/allocation")}, opened);
}
