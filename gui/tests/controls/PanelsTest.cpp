/*
 * Drives the panels and splitters with synthetic mouse and key events and checks the sizes,
 * alignment and visibility that result. Most tests build their controls under a frame of 400 by
 * 300 pixels, run its layout by hand and only then send events, because the grab points depend on
 * the laid-out positions. A drag is a press, one move and a release, which lets a test tell a size
 * applied during the move from one applied at the end. The remaining tests check properties that
 * follow from one another, such as captions and header colours.
 */
#include "controls/ControlBox.h"
#include "controls/LeftHeaderPanel.h"
#include "controls/LeftMainPanel.h"
#include "controls/SplitterInner.h"
#include "controls/WinChldPanel.h"

#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Frame.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTest>

namespace {
// A host frame of a known size that lays its children out at once.
struct PanelHost {
    TFrame frame;
    PanelHost(int w = 400, int h = 300) { frame.resize(w, h); }
    // Calling the layout directly places the children at once, without showing the frame or
    // waiting for the event loop.
    void layout() { frame.AlignLayout()->setGeometry(frame.rect()); }
};

void hover(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Both points are in w's own coordinates, and the second may lie outside it or be negative. There
// is a single move, so no intermediate positions are reported on the way.
void drag(QWidget *w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}
}   // namespace

TEST(ResizedPanel, HandleFollowsAlignment)
{
    PanelHost host;
    auto *panel = new TResizePanel(&host.frame);
    EXPECT_EQ(panel->MinSize(), 8) << "the frame minimum of a raised panel";
    // The handle sits on the edge opposite the aligned one, the side that faces the free space.
    // One panel serves all cases, so each starts from the alignment of the case before.
    const struct {
        TAlign align;
        THandlePosition handle;
    } cases[] = {{alTop, hpBottom}, {alBottom, hpTop}, {alLeft, hpRight}, {alRight, hpLeft}, {alClient, hpLeft}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.align));
        panel->SetAlign(c.align);
        EXPECT_EQ(panel->HandlePosition(), c.handle);
    }

    // Client-aligned: no split cursor and no drag.
    host.layout();
    const QSize before = panel->size();
    hover(panel, QPoint(1, 50));
    EXPECT_NE(panel->cursor().shape(), Qt::SplitHCursor);
    drag(panel, QPoint(1, 50), QPoint(60, 50));
    EXPECT_EQ(panel->size(), before);
    EXPECT_FALSE(panel->Slide()->isVisible());
}

// An hpRight drag: with MaxSize 0, or a MaxSize below MinSize, only the
// parent's width limits it; a MaxSize in range does.
TEST(ResizedPanel, DragLimits)
{
    // The panel starts 100 wide and is pulled by 50. With MaxSize 120 the single move asks for
    // 150, and the width stays at 100 instead of stopping at 120. MaxSize 5 is below the MinSize
    // of 20 and so counts as no limit. For the same pull stFull ends two pixels wider than stLine.
    const struct {
        const char *name;
        int maxSize;
        TSlideType slide;
        int expected;
    } cases[] = {
        {"line, no limit of its own", 0, stLine, 150},
        {"line, MaxSize below MinSize", 5, stLine, 150},
        {"line, MaxSize 120", 120, stLine, 100},
        {"full, no limit", 0, stFull, 152},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PanelHost host;
        auto *panel = new TResizePanel(&host.frame);
        panel->resize(100, 100);
        panel->SetAlign(alLeft);
        panel->SetMinSize(20);
        panel->SetMaxSize(c.maxSize);
        panel->SetSlideType(c.slide);
        host.layout();
        hover(panel, QPoint(98, 10));
        EXPECT_EQ(panel->cursor().shape(), Qt::SplitHCursor);
        // Grab the right edge and pull it 50 pixels.
        drag(panel, QPoint(98, 10), QPoint(148, 10));
        EXPECT_EQ(panel->width(), c.expected);
        EXPECT_FALSE(panel->Slide()->isVisible());
        // A pull beyond the parent is not applied.
        const int w = panel->width();
        // The grab point is taken from the current width, again two pixels inside the right edge,
        // because the first drag may have moved that edge.
        drag(panel, QPoint(w - 2, 10), QPoint(w + 400, 10));
        EXPECT_EQ(panel->width(), w);
    }
}

TEST(LeftHeaderPanel, FoldingByKind)
{
    PanelHost host;
    auto *hiding = new TLeftHeaderPanel(&host.frame);
    hiding->SetCaption(QStringLiteral("&Szczegóły"));
    EXPECT_EQ(hiding->toolTip(), QStringLiteral("Szczegóły"));
    hiding->ToggleButton()->click();
    EXPECT_FALSE(hiding->Expanded());
    EXPECT_TRUE(hiding->isHidden()) << "tkHide hides the whole panel";

    auto *exploding = new TLeftHeaderPanel(&host.frame);
    auto *inside = new QWidget(exploding);
    exploding->SetToggleKind(tkExplode);
    exploding->resize(400, 120);
    exploding->SetAlignPos(apBottom);
    EXPECT_EQ(exploding->Align(), alBottom);
    host.layout();
    exploding->ToggleButton()->click();
    EXPECT_EQ(exploding->height(), exploding->HeaderHeight());
    // The host is never shown, so isVisible() would be false for the children in either state;
    // isHidden() tells whether the widget itself was hidden. The toggle button has to stay, or the
    // panel could not be unfolded again.
    EXPECT_TRUE(inside->isHidden());
    EXPECT_FALSE(exploding->ToggleButton()->isHidden());
    EXPECT_EQ(exploding->SavedHeight(), 120);
    exploding->ToggleButton()->click();
    EXPECT_EQ(exploding->height(), 120);
    EXPECT_FALSE(inside->isHidden());
}

// Changing a header colour drags the later ones that still equal it.
TEST(LeftHeaderPanel, HeaderColoursDrag)
{
    TLeftHeaderPanel panel;
    const QColor red(Qt::red), blue(Qt::blue), green(Qt::green);
    // The four colours start equal. Setting the third gradient colour takes it out of the chain,
    // so red reaches only the first two. Green then replaces red in the second, while the header
    // colour, which comes earlier, keeps its value.
    panel.SetHeaderColorGrad3(blue);
    panel.SetHeaderColor(red);
    EXPECT_EQ(panel.HeaderColorGrad1(), red);
    EXPECT_EQ(panel.HeaderColorGrad2(), red);
    EXPECT_EQ(panel.HeaderColorGrad3(), blue) << "no longer equal to the old colour";
    panel.SetHeaderColorGrad1(green);
    EXPECT_EQ(panel.HeaderColor(), red);
    EXPECT_EQ(panel.HeaderColorGrad2(), green);
    EXPECT_EQ(panel.HeaderColorGrad3(), blue);
}

TEST(LeftMainPanel, CaptionContainersAndClose)
{
    PanelHost host;
    auto *panel = new TLeftMainPanel(&host.frame);
    panel->SetAlign(alLeft);
    EXPECT_EQ(panel->Caption(), QStringLiteral("&Nawig"));
    EXPECT_EQ(panel->toolTip(), QStringLiteral("Nawig"));
    panel->SetCaption(QStringLiteral("&Kartoteki"));
    EXPECT_EQ(panel->CaptionButton()->text(), QStringLiteral("&Kartoteki"));

    auto *tree = new QWidget, *view = new QWidget;
    panel->SetConteners(lcMain, tree);
    panel->SetConteners(lcViewData, view);
    panel->SetActiveLeftConteners(lcViewData);
    EXPECT_EQ(view->parentWidget(), panel);
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(tree->isHidden());
    // The container is deleted from outside, and the panel must drop its pointer by itself, or the
    // next choice of a container would reach freed memory.
    delete view;
    EXPECT_EQ(panel->Conteners(lcViewData), nullptr);

    panel->CloseButton()->click();
    EXPECT_TRUE(panel->isHidden());
    panel->SetActiveLeftConteners(lcMain);
    EXPECT_FALSE(panel->isHidden()) << "choosing a container shows the panel";
}

// Without Ctl3D the lines take ColorNoCtrl3D; the background keeps the box's colour.
TEST(ControlBox, FlatLines)
{
    TControlBox box;
    box.resize(120, 60);
    box.SetCtl3D(false);
    box.SetColor(QColor(240, 240, 200));
    box.SetFrameKinds(fkTop | fkBottom);
    // grab() renders the box without showing it. The points lie at half the width or half the
    // height, clear of the corners where lines could meet.
    const QImage img = box.grab().toImage();
    const QRect f = box.FrameRect();
    EXPECT_EQ(img.pixelColor(60, f.top()), box.ColorNoCtrl3D());
    EXPECT_EQ(img.pixelColor(60, f.bottom()), box.ColorNoCtrl3D());
    EXPECT_EQ(img.pixelColor(f.left() + 1, 30), QColor(240, 240, 200)) << "no left line";
    EXPECT_EQ(img.pixelColor(60, 30), QColor(240, 240, 200));
}

// Escape ends a drag of an inner splitter at the size applied last.
TEST(SplitterInner, EscapeKeepsLastAppliedSize)
{
    for (TResizeStyle style : {rsUpdate, rsPattern}) {
        SCOPED_TRACE(int(style));
        PanelHost host;
        auto *dock = new TFrame(&host.frame);
        dock->resize(400, 100);
        SetControlAlign(dock, alBottom);
        auto *splitter = new TSplitterInner(dock);
        // The splitter lies along the top edge inside the dock but resizes the dock itself, so the
        // direction comes from the dock's alignment: with alBottom, moving up makes it taller.
        splitter->SetAlign(alTop);
        splitter->SetInner(true);
        splitter->SetDockPanel(dock);
        splitter->SetResizeStyle(style);
        host.layout();
        EXPECT_EQ(splitter->EffectiveAlign(), alBottom);

        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 1));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, -19), splitter->mapToGlobal(QPointF(5, -19)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &move);
        // The mouse went from y 1 to y -19, 20 pixels up. rsUpdate resizes during the move, 100 to
        // 120, while rsPattern waits for the release and still has 100.
        const int applied = style == rsUpdate ? 120 : 100;
        EXPECT_EQ(dock->height(), applied);
        // The key goes to the frame, not to the splitter, so the splitter has to notice it there
        // while dragging. The release that follows, further up, must then change nothing.
        QTest::keyClick(&host.frame, Qt::Key_Escape);
        EXPECT_FALSE(splitter->Sizing());
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, -40));
        EXPECT_EQ(dock->height(), applied);

        // A whole drag applies its size on release.
        drag(splitter, QPoint(5, 1), QPoint(5, -29));
        EXPECT_EQ(dock->height(), applied + 30);
    }
}

// A splitter between a left panel and the client area resizes the panel.
TEST(SplitterInner, ResizesTheControlBeside)
{
    PanelHost host;
    auto *left = new TPanel(&host.frame);
    left->resize(100, 10);
    left->SetAlign(alLeft);
    auto *splitter = new TSplitterInner(&host.frame);
    splitter->SetAlign(alLeft);
    splitter->SetResizeStyle(rsLine);
    auto *client = new TPanel(&host.frame);
    client->SetAlign(alClient);
    host.layout();
    // The splitter must start right behind the panel. Pulled by 40 it gives 100 + 40 = 140, and
    // the client begins at 143, after the splitter's 3 pixels.
    ASSERT_EQ(splitter->x(), 100);

    int moved = 0;
    splitter->OnMoved = [&](QObject *) { ++moved; };
    drag(splitter, QPoint(1, 10), QPoint(41, 10));
    EXPECT_EQ(left->width(), 140);
    EXPECT_EQ(client->x(), 143);
    EXPECT_EQ(moved, 2) << "after the change and at the end of the drag";

    // Down to MinSize or below snaps it shut.
    drag(splitter, QPoint(1, 10), QPoint(-135, 10));
    // The pull is 136 to the left, which would leave 140 - 136 = 4 pixels; the panel closes to 0
    // instead.
    EXPECT_EQ(left->width(), 0);
}

TEST(WinChldPanel, CaptionFallsBackToTheWindow)
{
    TForm form;
    form.SetCaption(QStringLiteral("Kartoteka towarów"));
    auto *bar = new TWinChldPanel(&form);
    EXPECT_EQ(bar->ShownCaption(), QStringLiteral("Kartoteka towarów"));
    bar->SetCaption(QStringLiteral("Towary"));
    EXPECT_EQ(bar->ShownCaption(), QStringLiteral("Towary"));
    // Switching caption drawing on also sets the alignment and removes the outer bevel, so the
    // test sets neither.
    bar->SetDrawCaption(true);
    EXPECT_EQ(bar->Align(), alTop);
    EXPECT_EQ(bar->BevelOuter(), bvNone);
}
