// The left-panel pages of browse windows: the tasks page's sections by its
// flags, the links' heights and order, the slides built from the pages.

#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/FLP_Zestawienia.h"
#include "leftpanel/LeftPanelSlides.h"

#include "bases/F_Child.h"
#include "controls/JGlyphLabel.h"
#include "controls/JPullSlide.h"
#include "controls/LeftHeaderPanel.h"
#include "support/FakeServices.h"
#include "ui/AlignLayout.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>

#include <gtest/gtest.h>

TEST(LeftPanelPages, TasksPageShowsItsSectionsByTheFlags)
{
    FakeServicesScope services;
    TFChild window;
    window.resize(700, 500);
    auto *panel = new QWidget(&window);
    // Only the middle flag is set, and only the details section may be left unhidden.
    TFLP_Default *page = AddLPTasksPage(&window, panel, false, true, false);
    EXPECT_EQ(page->Caption(), QStringLiteral("Zadania i szczegóły"));
    // The window is not shown in this test, so isVisible would be false for every section.
    // isHidden tells what was set on the section itself.
    EXPECT_TRUE(page->LHPZadania->isHidden());
    EXPECT_FALSE(page->LHPSzczegoly->isHidden());
    EXPECT_TRUE(page->LHPAdd->isHidden());
    // The five standard links exist though their section is hidden.
    EXPECT_EQ(page->BoxZadania->findChildren<TGlyphLabel *>().size(), 5);
}

TEST(LeftPanelPages, LinksTakeTheirHeightsInOrderAndSkipMissingActions)
{
    TFLP_Default page;
    QAction a(QStringLiteral("Pierwsza")), b(QStringLiteral("Druga")), c(QStringLiteral("Trzecia"));
    // Heights are matched to the actions by position, counting the null one. The third action has
    // height 0 and gets the usual 20, and the fourth gets 32. If the null were dropped before
    // matching, the last link would take the third height and also end up at 20.
    const QList<TGlyphLabel *> links = page.AddTaskActions({&a, nullptr, &b, &c}, {29, 0, 0, 32});
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0]->Action(), &a);
    EXPECT_EQ(links[0]->minimumHeight(), 29);
    EXPECT_EQ(links[1]->minimumHeight(), 20);
    EXPECT_EQ(links[2]->minimumHeight(), 32);
    // A hidden action hides its link.
    page.show();
    b.setVisible(false);
    // Waiting events are run first, so the check does not depend on whether the link follows its
    // action at once or a moment later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(links[1]->isHidden());
    EXPECT_FALSE(links[0]->isHidden());
}

TEST(LeftPanelPages, SlidesOfThePagesGivenTheFirstShown)
{
    QWidget window;
    window.resize(300, 400);
    auto *panel = new QWidget(&window);
    SetControlAlign(panel, alClient);
    // The shell is the null argument here, and the page must be usable without one.
    auto *views = CreateLPFiltersPage(nullptr, panel, nullptr);
    // Without a shell the views list is empty and its links do nothing.
    EXPECT_EQ(views->GL->count(), 0);
    views->ChooseView(0, false);
    // Null pages are passed over, so three entries give one slide. No page is named to be shown,
    // and ShownControl stays null.
    TSlideCollection *only = BuildLeftPanelSlides(&window, panel, {nullptr, nullptr, views});
    ASSERT_EQ(only->Count(), 1);
    EXPECT_EQ(only->Item(0)->Name(), QStringLiteral("Widoki filtrowane..."));
    EXPECT_EQ(only->ShownControl(), nullptr);

    // The second set gets its own window and panel, as the first panel already carries slides.
    QWidget other;
    auto *otherPanel = new QWidget(&other);
    auto *tasks = CreateLPDefaultPage(nullptr, otherPanel);
    tasks->SetCaption(QStringLiteral("Zadania i szczegóły"));
    auto *statements = CreateLPStatementsPage(nullptr, otherPanel, nullptr);
    // The slides keep the order of the list, which puts the statements second. The last argument
    // picks the page that is open from the start.
    TSlideCollection *both = BuildLeftPanelSlides(&other, otherPanel, {tasks, statements}, tasks);
    ASSERT_EQ(both->Count(), 2);
    EXPECT_EQ(both->Item(1)->Caption(), QStringLiteral("Zestawienia"));
    EXPECT_EQ(both->ShownControl(), tasks);
}
