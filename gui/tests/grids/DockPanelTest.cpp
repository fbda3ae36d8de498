/*
 * Exercises the dock panel that holds detail lists beside a main grid, and the slide collection
 * that shows one control of several in a panel. Lists join a panel through AddGridList and move
 * between their own frames and tab pages as the present mode changes, while dragging the caption
 * bar or calling DockAt changes the edge. Geometry is read from live widgets, so windows are shown
 * and events processed before sizes and positions are compared. The last test builds the same
 * arrangement for the check of window fit.
 */
#include "grids/FR_DP.h"

#include "controls/JPullSlide.h"
#include "controls/ResizedPanel.h"
#include "controls/SplitterInner.h"
#include "core/Exceptions.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "ui/AlignLayout.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A browse window's body: a grid filling it and a dock panel at the bottom
// with two detail lists.
struct Window {
    // Parent of the panel and the main grid, which are deleted with it.
    QWidget body;
    QTableWidget *main;
    TFRDP *panel;
    QTableWidget *positions, *payments;
    Window()
    {
        body.resize(640, 400);
        panel = CreateFRDP(&body, alBottom);
        panel->resize(640, 120);
        main = new QTableWidget(20, 4, &body);
        SetControlAlign(main, alClient);
        positions = list("GLPozycje", "Pozycje dokumentu");
        payments = list("GLRozrachunki", "Rozrachunki");
        body.show();
        // Lets the alignment take effect; before this the panel's position is not yet the docked
        // one that the drag test measures from.
        QCoreApplication::processEvents();
    }
    // The object name becomes part of the name of the list's frame, and the window title is its
    // caption unless AddGridList is given another. The list has no parent until a panel takes it.
    QTableWidget *list(const char *name, const char *title)
    {
        auto *t = new QTableWidget(5, 3);
        t->setObjectName(QString::fromLatin1(name));
        t->setWindowTitle(QString::fromUtf8(title));
        return t;
    }
    // Sends a press and a release straight to the caption bar, so the release counts even when its
    // point lies far outside the bar. There is no move in between: the docking is decided from the
    // distance between the two points.
    void drag(int dx, int dy)
    {
        QWidget *bar = panel->PanelHorizontal;
        const QPoint from = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(dx, dy));
        QCoreApplication::processEvents();
    }
};

// Separators are left out, so a position in this list can differ from the index in actions().
QStringList menuTexts(const QMenu *m)
{
    QStringList list;
    for (const QAction *a : m->actions())
        if (!a->isSeparator())
            list << a->text();
    return list;
}

} // namespace

TEST(DockPanel, ItemsJoinOnceWithTheirMenuToggles)
{
    Window w;
    w.panel->SetHeaderOrientation(TFRDP::hoHorizontal);
    EXPECT_EQ(w.panel->PresentMode(), TFRDP::pmNotSet);
    w.panel->AddGridList(w.positions);
    // Adding the same list again changes nothing, hence the count of 2 below.
    w.panel->AddGridList(w.positions);
    // The caption given here wins over the list's window title "Rozrachunki" and also names the
    // menu toggle.
    w.panel->AddGridList(w.payments, QStringLiteral("Płatności"));
    EXPECT_EQ(w.panel->ItemCount(), 2);
    EXPECT_EQ(w.panel->PresentMode(), TFRDP::pmSideBySide) << "the first item shows them side by side";
    // The item toggles come before the panel's own commands, with the list added last at the top.
    EXPECT_EQ(menuTexts(w.panel->PopupMenuFDRP),
              (QStringList{QStringLiteral("Płatności"), QStringLiteral("Pozycje dokumentu"),
                           QStringLiteral("Ustawienia kontenera"), QStringLiteral("Pozycje zakładek"),
                           QStringLiteral("Rozmieść..."), QStringLiteral("Pokazuj sąsiadująco"),
                           QStringLiteral("Pokazuj w zakładkach"), QStringLiteral("Zamknij panel")}));
    EXPECT_EQ(w.panel->PopupMenuFDRP->actions().at(1)->objectName(), QStringLiteral("MenuChild1"));
    EXPECT_EQ(w.panel->Splitter->Align(), alTop) << "a bottom panel's splitter lies on its top edge";
    EXPECT_TRUE(w.panel->Splitter->isVisible());

    // A toggle hides an item's frame and its list.
    TFRDP *sub = w.panel->SubFrame(w.payments);
    ASSERT_TRUE(sub);
    // Action 0 is the toggle of the payments list, as the order checked above shows.
    w.panel->PopupMenuFDRP->actions().at(0)->trigger();
    EXPECT_TRUE(sub->isHidden());
    EXPECT_FALSE(w.payments->isVisible()) << "a hidden list is told so (its data may close)";
}

TEST(DockPanel, DraggingTheCaptionPastHalfDocksAtTheOtherEdge)
{
    Window w;
    w.panel->SetHeaderOrientation(TFRDP::hoHorizontal);
    ASSERT_EQ(w.panel->Dock(), alBottom);
    const int top = w.panel->y();
    // The limit is the panel's top edge at half its height. With top at 280 and a height of 120,
    // the limit lies 280 - 60 = 220 up: a drag of -210 leaves the edge at 70 and the panel stays.
    w.drag(0, -(top - w.panel->height() / 2) + 10);
    EXPECT_EQ(w.panel->Dock(), alBottom) << "not past half its height from the top";
    // The panel went back to its place after the first drag, so the same top still holds. With the
    // numbers above, -230 brings the edge to 50, under 60, and the panel changes sides.
    w.drag(0, -(top - w.panel->height() / 2) - 10);
    EXPECT_EQ(w.panel->Dock(), alTop);
    EXPECT_EQ(w.panel->y(), 0);
    EXPECT_EQ(w.panel->Splitter->Align(), alBottom);
    w.drag(0, w.body.height());
    EXPECT_EQ(w.panel->Dock(), alBottom);

    // The header was fixed as horizontal, so drag can go on using the same bar while the panel is
    // docked at a side.
    w.panel->DockAt(alLeft);
    w.drag(w.body.width(), 0);
    EXPECT_EQ(w.panel->Dock(), alRight);
    w.drag(-w.body.width(), 0);
    EXPECT_EQ(w.panel->Dock(), alLeft);
}

TEST(DockPanel, TabsAndBackToTheirOwnFrames)
{
    Window w;
    w.panel->AddGridList(w.positions);
    w.panel->SetPresentMode(TFRDP::pmTabs);
    QTabBar *bar = w.panel->PageControlItems->tabBar();
    ASSERT_EQ(w.panel->PageControlItems->count(), 1);
    EXPECT_TRUE(w.panel->PageControlItems->isVisible());
    // The low bar still grows with the font, so a large font is not cut off.
    EXPECT_EQ(bar->height(), std::max(TFRDP::SingleTabHeight, bar->fontMetrics().height()))
        << "one tab keeps the low bar";
    // The second list joins in side-by-side mode, so the next switch has to move two frames into
    // tabs at once.
    w.panel->SetPresentMode(TFRDP::pmSideBySide);
    w.panel->AddGridList(w.payments);
    w.panel->SetPresentMode(TFRDP::pmTabs);
    ASSERT_EQ(w.panel->PageControlItems->count(), 2);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->height(), TFRDP::SingleTabHeight) << "two tabs get the style's height";
    // QWIDGETSIZE_MAX is Qt's value for no limit: the height cap set for a single tab has to be
    // lifted, or two tabs would stay squeezed.
    EXPECT_EQ(bar->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_FALSE(w.panel->SubFrame(w.positions)->isVisible());
    SavePicture(&w.body, QStringLiteral("panel_dokowany_zakladki_100.png"));

    w.panel->SetPresentMode(TFRDP::pmSideBySide);
    EXPECT_EQ(w.panel->PageControlItems->count(), 0) << "the pages are freed";
    EXPECT_FALSE(w.panel->PageControlItems->isVisible());
    // Freeing the pages must not take the lists along: both are back inside frames of their own,
    // under the same names and captions.
    for (QTableWidget *list : {w.positions, w.payments}) {
        TFRDP *sub = w.panel->SubFrame(list);
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->objectName(), QStringLiteral("FRDP_") + list->objectName());
        EXPECT_TRUE(sub->isAncestorOf(list));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(sub->Caption(), list->windowTitle());
    }
}

TEST(DockPanel, ClosingHidesThePanelOrTheResizePanelHoldingIt)
{
    Window w;
    w.panel->SetHeaderOrientation(TFRDP::hoHorizontal);
    // Closing hides the panel and does not delete it, so show() below brings back the same object.
    w.panel->BtnPanelClose->click();
    EXPECT_TRUE(w.panel->isHidden());
    w.panel->show();
    QTest::mouseDClick(w.panel->PanelHorizontal, Qt::LeftButton);
    EXPECT_TRUE(w.panel->isHidden()) << "a double click on the caption bar closes";

    // In a resize panel the resize panel goes, so no empty strip stays.
    auto *holder = new TResizePanel(&w.body);
    SetControlAlign(holder, alBottom);
    TFRDP *inner = CreateFRDP(holder, alClient);
    inner->SetHeaderOrientation(TFRDP::hoVertical);
    holder->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(inner->isVisible());
    inner->BtnPanelPulpit->click();
    EXPECT_TRUE(holder->isHidden());
    // isHidden tells whether the widget itself was hidden, while isVisible would be false here too
    // because of the hidden holder.
    EXPECT_FALSE(inner->isHidden()) << "it shows again with its holder";
}

TEST(DockPanel, SlidesShowOneControlAtATime)
{
    QWidget window;
    window.resize(300, 400);
    auto *panel = new QWidget(&window);
    SetControlAlign(panel, alClient);
    TSlideCollection *slides = CreateSlideCollection(&window, panel, alTop);
    auto *tasks = new QLabel(QStringLiteral("Zadania"));
    auto *views = new QLabel(QStringLiteral("Widoki"));
    TSlideItem *first = slides->AddSlide(tasks, QStringLiteral("Zadania i szczegóły"));
    slides->AddSlide(views, QStringLiteral("Widoki filtrowane..."));
    TSlideItem *empty = slides->AddSlide(nullptr, QStringLiteral("Pusty"));
    // Moves the labels into the panel and hides them; until this call they have no parent.
    slides->BindControls();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tasks->parentWidget(), panel);
    EXPECT_TRUE(tasks->isHidden() && views->isHidden()) << "bound controls wait hidden";
    EXPECT_TRUE(empty->Button()->isHidden()) << "a slide without a control has no button";
    EXPECT_FALSE(first->Button()->isHidden());
    EXPECT_EQ(first->Button()->text(), QStringLiteral("Zadania i szczegóły"));

    slides->ShowSlide(QStringLiteral("Zadania i szczegóły"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tasks->isVisible());
    EXPECT_EQ(slides->ShownControl(), tasks);
    EXPECT_TRUE(first->Button()->isChecked());
    EXPECT_GT(tasks->height(), panel->height() / 2) << "the shown slide fills the panel";

    // A caption of no slide, of a slide without a control, or in another letter case: nothing.
    for (const char *caption : {"Nieznany", "Pusty", "zadania i szczegóły"}) {
        slides->ShowSlide(QString::fromUtf8(caption));
        EXPECT_EQ(slides->ShownControl(), tasks) << caption;
    }
    // The button shows its slide.
    slides->Item(1)->Button()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(slides->ShownControl(), views);
    EXPECT_TRUE(views->isVisible());
    EXPECT_TRUE(tasks->isHidden());
    EXPECT_FALSE(first->Button()->isChecked());
    SavePicture(&window, QStringLiteral("slajdy_100.png"));
    SaveLargePicture(&window, QStringLiteral("slajdy_150.png"));

    // Names are unique whatever the letter case; its own name in another case is fine.
    first->SetName(QStringLiteral("Zadania"));
    first->SetName(QStringLiteral("ZADANIA"));
    // The refused name is not stored: the slide keeps the empty name it had.
    EXPECT_THROW(slides->Item(1)->SetName(QStringLiteral("zadania")), EListError);
    EXPECT_EQ(slides->Item(1)->Name(), QString());

    // The buttons move with the alignment; the collection goes with its window.
    slides->SetButtonsAlign(alBottom);
    EXPECT_EQ(ControlAlign(first->Button()), alBottom);
    // A QPointer turns null when its object is deleted, so it can be asked after the delete. The
    // button goes with the panel, while the collection belongs to the window and survives. The
    // labels were moved into the panel, so tasks and views must not be used after this.
    QPointer<TSlideCollection> guard(slides);
    QPointer<QToolButton> button(first->Button());
    delete panel;
    EXPECT_TRUE(button.isNull());
    EXPECT_FALSE(guard.isNull());
}

TEST(DockPanel, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"panel dokowany",
                      []() -> std::unique_ptr<QWidget> {
                          auto body = std::make_unique<QWidget>();
                          body->setWindowTitle(QStringLiteral("Dokumenty"));
                          body->resize(640, 400);
                          TFRDP *panel = CreateFRDP(body.get(), alBottom);
                          panel->resize(640, 150);
                          auto *grid = new QTableWidget(10, 4, body.get());
                          SetControlAlign(grid, alClient);
                          for (const char *title : {"Pozycje dokumentu", "Rozrachunki"}) {
                              auto *t = new QTableWidget(4, 3);
                              // The first three letters are enough to tell the lists apart: "Poz"
                              // and "Roz".
                              t->setObjectName(QString::fromUtf8(title).left(3));
                              t->setWindowTitle(QString::fromUtf8(title));
                              panel->AddGridList(t);
                          }
                          return body;
                      },
                      "panel_dokowany"}},
                    opened);
}
