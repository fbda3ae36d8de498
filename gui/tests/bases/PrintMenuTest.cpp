// The print choice of a place over its sys_menu rows on the real server:
// invisible and hidden rows, titles from scenarios, a missing parent, the
// dialog's title per type, a cancel, and the place's GUID bound as data.

#include "bases/PrintMenu.h"

#include "dialogs/EChoicePrintReport.h"
#include "services/ScriptedScreenApplication.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The rows added by the tests all carry a place or scenario GUID that starts with {PM-, the prefix
// SetUp deletes by. A new test has to keep to that prefix, or its rows escape the clean-up.
const QString Place = u"{PM-PLACE-2030}"_s;

class PrintMenuTest : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the deletes then remove leftover test rows, so the fixed idn
        // values can be inserted again.
        WorkFixture::SetUp();
        conn->ExecuteDirect(u"DELETE FROM sys_menu WHERE miejsceguid LIKE '{PM-%'"_s);
        conn->ExecuteDirect(u"DELETE FROM rep_scenariusze WHERE GUID LIKE '{PM-%'"_s);
    }
    // Values go into the statement text as they are, so the texts passed here must hold no single
    // quote. An empty parent or scenario is stored as an empty string, not as NULL.
    void add(int idn, const QString &guid, const QString &parent, const QString &caption, const QString &scenario,
             int lp, int visible = 1, int noPresent = 0, const QString &place = Place)
    {
        // The five-text arg call fills %2 to %6 in one pass. The later calls take the lowest
        // marker left, so a text holding something like %1 would swallow lp.
        conn->ExecuteDirect(u"INSERT INTO sys_menu (idn, GUID, parentGUID, miejsceguid, caption, scenario, lp, "
                            "Visible, NoPresent) VALUES (%1, '%2', '%3', '%4', '%5', '%6', %7, %8, %9)"_s.arg(idn)
                                .arg(guid, parent, place, caption, scenario)
                                .arg(lp)
                                .arg(visible)
                                .arg(noPresent));
    }
    std::shared_ptr<FakeScreen> screen = services.Screen;
};

// Makes a menu level comparable as plain strings: the " · " separator is cut out and an entry with
// a submenu gets a trailing slash, so "Zestawienia" with children reads "Zestawienia/".
QStringList titles(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions)
        list << a->text().remove(u" · "_s) + (a->menu() ? u"/"_s : QString());
    return list;
}

}   // namespace

TEST_F(PrintMenuTest, AllRowsHiddenGiveTheMessageAndFalse)
{
    // Each row drops out for one reason only: this one has Visible 0, the next is visible but has
    // NoPresent 1.
    add(920301, u"{PM-1}"_s, QString(), u"Niewidoczny"_s, QString(), 1, 0, 0);
    add(920302, u"{PM-2}"_s, QString(), u"Bez prezentacji"_s, QString(), 2, 1, 1);
    TPrintMenu menu;
    menu.ChosenEntry = 77;
    // An answer is queued although no dialog should open: were it used, ChosenEntry would turn
    // from 77 into 920301.
    screen->Values.push_back(Variant(920301));
    EXPECT_FALSE(menu.ShowPrintMenu(Place, 2));
    EXPECT_EQ(menu.ChosenEntry, 77);
    EXPECT_TRUE(screen->Calls.contains(u"Info:"_s + TPrintMenu::NoRowsMessage)) << screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(screen->Calls.filter(u"ChoosePrintReport"_s).isEmpty());
}

TEST_F(PrintMenuTest, EntriesTitlesParentsAndChoice)
{
    // The first scenario has a name that replaces the row's caption, the second an empty one.
    // {PM-NONE}, used further down, is not inserted at all, and its row falls back to the caption
    // too.
    conn->ExecuteDirect(u"INSERT INTO rep_scenariusze (GUID, nazwa) VALUES ('{PM-S1}', 'Zamówienie z cenami'), "
                        "('{PM-S2}', '')"_s);
    add(920311, u"{PM-G}"_s, QString(), u"Zestawienia"_s, QString(), 1);
    add(920312, u"{PM-A}"_s, u"{PM-G}"_s, u"Podpis wiersza"_s, u"{PM-S1}"_s, 2);   // the scenario's name
    add(920313, u"{PM-B}"_s, u"{PM-G}"_s, u"Własny podpis"_s, u"{PM-S2}"_s, 1);    // empty name: caption
    add(920314, u"{PM-C}"_s, u"{PM-BRAK}"_s, u"Sierota"_s, u"{PM-NONE}"_s, 5);     // parent missing: top level
    // Same lp as the group but another place, so it must stay out of the menu built for Place.
    add(920315, u"{PM-D}"_s, QString(), u"Cudzy"_s, QString(), 1, 1, 0, u"{PM-OTHER}"_s);
    TPrintMenu menu;
    QMenu built;
    ASSERT_TRUE(menu.FillMenu(Place, built));
    EXPECT_EQ(titles(built.actions()), (QStringList{u"Zestawienia/"_s, u"Sierota"_s}));
    ASSERT_TRUE(built.actions().value(0) && built.actions()[0]->menu());
    // Ordered by lp, not by insertion: {PM-B} has lp 1 and comes before {PM-A} with lp 2.
    EXPECT_EQ(titles(built.actions()[0]->menu()->actions()), (QStringList{u"Własny podpis"_s, u"Zamówienie z cenami"_s}));
    {
        TEChoicePrintReport dialog;
        dialog.SetCaption(TPrintMenu::TitleFor(1));
        dialog.SetMenu(&built);
        EXPECT_TRUE(SavePicture(&dialog, u"print_menu_place.png"_s));
        EXPECT_TRUE(SaveLargePicture(&dialog, u"print_menu_place_large.png"_s));
    }
    // The place's GUID is bound: a quote in it is data, not statement text.
    Trace.clear();
    QMenu none;
    EXPECT_FALSE(menu.FillMenu(u"x' OR '1'='1"_s, none));
    EXPECT_EQ(traced(u"OR '1'='1"_s), 0);

    struct {
        int type;
        const char *title;
    } const types[] = {{1, "Wybierz podgląd wydruku"}, {2, "Wybierz wydruk"}, {3, "Wybierz wydruk do eksportu do PDF"},
                       {0, "Wybierz wydruk"}};
    for (const auto &t : types) {
        screen->Calls.clear();
        // One answer is queued for each round and used up by it, so after the loop the queue is
        // empty and the next ShowPrintMenu gets a cancel.
        screen->Values.push_back(Variant(920314));
        EXPECT_TRUE(menu.ShowPrintMenu(Place, t.type));
        // Type 0 has no title of its own and shares the one of type 2.
        EXPECT_EQ(screen->Calls.filter(u"ChoosePrintReport:"_s).value(0), u"ChoosePrintReport:"_s + QString::fromUtf8(t.title));
        EXPECT_EQ(menu.ChosenEntry, 920314);
    }
    // A cancel keeps the entry chosen before.
    EXPECT_FALSE(menu.ShowPrintMenu(Place, 2));
    EXPECT_EQ(menu.ChosenEntry, 920314);
}
