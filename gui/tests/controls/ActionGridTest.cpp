/*
 * Checks the grid that shows a list of actions as cells and runs them by mouse or keyboard. Items
 * fill a column from top to bottom before the next one starts; null entries and invisible actions
 * are left out when the grid is rebuilt. The tests cover that layout, the way arrow keys wrap
 * between columns and hand the focus on, and where a cell's picture comes from. Colours are read
 * back from a grab of the viewport, so the picture checks need a shown window.
 */
#include "controls/LVGridPersist.h"

#include "bases/JAction.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "ui/ImageList.h"

#include <QAction>
#include <QHeaderView>
#include <QPainter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a grid between two edits, so that focus leaving the grid has somewhere to go on
// either side. All widgets and actions are children of the window, so the raw pointers stay valid
// as long as the form does. The lambdas hold this, so a form must stay where it was made.
struct Form {
    QWidget window;
    QLineEdit *before, *after;
    QList<QAction *> actions;
    TLVActions *grid;
    // Counts the triggers of all actions together; it does not tell which of them ran.
    int ran = 0;
    explicit Form(int count)
    {
        // Made in the focus order: the edit before, the grid, the edit after.
        auto *column = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        column->addWidget(before);
        auto *panel = new QWidget(&window);
        column->addWidget(panel);
        for (int i = 0; i < count; ++i) {
            auto *a = new QAction(QStringLiteral("Zadanie %1").arg(i + 1), &window);
            QObject::connect(a, &QAction::triggered, [this] { ++ran; });
            actions << a;
        }
        // The null entry at the end is there to be skipped: Form(5) hands over six entries and the
        // grid keeps five items. The 2 is the number of rows.
        grid = CreateActionsGrid(panel, QStringLiteral("GridAkcji"), actions + QList<QAction *>{nullptr}, 2, 1, true);
        auto *fill = new QVBoxLayout(panel);
        fill->addWidget(grid);
        after = new QLineEdit(&window);
        column->addWidget(after);
        window.show();
        window.activateWindow();
        // hasFocus is true only in the active window, so the focus checks would fail without this
        // wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

TEST(ActionGrid, ItemsFillColumnsAndInvisibleActionsDropOut)
{
    TLVGridPersist empty;
    empty.Rebuild();
    EXPECT_EQ(empty.columnCount(), 1) << "no items keep one column";
    Form f(5);
    EXPECT_EQ(f.grid->Items.size(), 5) << "the empty entry is skipped";
    EXPECT_EQ(f.grid->rowCount(), 2);
    // Five items over two rows need three columns, the last one half filled.
    EXPECT_EQ(f.grid->columnCount(), 3);
    EXPECT_EQ(f.grid->ActionAt(0, 1), f.actions[1]);
    // ActionAt takes the column first, the reverse of Qt's model index. Column 2, row 0 is item 2
    // * 2 + 0 = 4.
    EXPECT_EQ(f.grid->ActionAt(2, 0), f.actions[4]);
    EXPECT_EQ(f.grid->ActionAt(2, 1), nullptr);
    f.actions[1]->setVisible(false);
    f.grid->Rebuild();
    EXPECT_EQ(f.grid->Items.size(), 4);
    // With the second action hidden the later ones move up by one place, and four items fit in two
    // columns.
    EXPECT_EQ(f.grid->ActionAt(0, 1), f.actions[2]);
    EXPECT_EQ(f.grid->columnCount(), 2);
}

TEST(ActionGrid, ClickOrEnterRunsTheActionAndArrowsLeaveAtTheEnds)
{
    Form f(3);
    int clicked = 0;
    f.grid->OnItemClick = [&](TLVGridPersist *) { ++clicked; };
    // The index is row 1, column 0, which is the second action.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->model()->index(1, 0)).center());
    EXPECT_EQ(f.ran, 1);
    EXPECT_EQ(clicked, 1);
    f.grid->setFocus();
    // Qt's order again, row 0 and column 1: the third and last action, with an empty cell below
    // it.
    f.grid->setCurrentCell(0, 1);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.ran, 2);

    // Up in row 0 goes to the last row of the previous column.
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_EQ(f.grid->currentColumn(), 0);
    EXPECT_EQ(f.grid->currentRow(), 1);
    // Down in the last row goes to the next column; onto an empty cell it leaves.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->currentColumn(), 1);
    EXPECT_EQ(f.grid->currentRow(), 0);
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_TRUE(f.after->hasFocus()) << "down past the last item";

    // TabOut: Up on the first cell moves the focus away.
    f.grid->setFocus();
    f.grid->setCurrentCell(0, 0);
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_TRUE(f.before->hasFocus());
    // With TabOut off, the same key on the same cell has to leave the focus in the grid.
    f.grid->TabOut = false;
    f.grid->setFocus();
    f.grid->setCurrentCell(0, 0);
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_TRUE(f.grid->hasFocus());
}

namespace {

// One solid colour, so a single pixel is enough to tell which picture was drawn.
QIcon square(int side, Qt::GlobalColor colour)
{
    QPixmap p(side, side);
    p.fill(colour);
    return QIcon(p);
}

// The colour in the middle of a cell's picture, which starts 1 pixel from its left.
QColor pictureColour(TLVGridPersist &grid, int col, int row, int side)
{
    // The sample lies half a picture to the right of the picture's start: 17 pixels from the
    // cell's left edge for a side of 32, 9 for 16. The cell's coordinates are used as image
    // pixels, which holds at a device pixel ratio of 1.
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    const QImage shot = grid.viewport()->grab().toImage();
    return shot.pixelColor(cell.left() + 1 + side / 2, cell.center().y());
}

} // namespace

TEST(ActionGrid, PicturesComeFromTheImageListLargeOrSmall)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    TImageList large;
    large.SetIconSize(QSize(32, 32));
    // Index 0 is red and index 1 dark green; both differ from the actions' own icons, so the
    // colour found names the source.
    large.Add(square(32, Qt::red));
    large.Add(square(32, Qt::darkGreen));
    auto *grid = new TLVActions(&window);
    column->addWidget(grid);
    grid->setRowCount(2);
    grid->setColumnCount(1);
    // A plain QAction has no large image index at all, so it stands for the action without a
    // picture once a list is set.
    auto *plain = new QAction(QStringLiteral("Nowa notatka"), &window);
    plain->setIcon(square(16, Qt::blue));
    auto *kelt = new TActionKeltNET(&window);
    kelt->setText(QStringLiteral("Nowe spotkanie"));
    kelt->setIcon(square(16, Qt::magenta));
    kelt->SetImageIndexLarge(1);
    grid->AddAction(plain);
    grid->AddAction(kelt);
    window.resize(300, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // No list: each action's own icon.
    EXPECT_EQ(pictureColour(*grid, 0, 0, 16), QColor(Qt::blue));
    EXPECT_EQ(pictureColour(*grid, 0, 1, 16), QColor(Qt::magenta));

    // The grid's list: the large picture by ImageIndexLarge; an action
    // without one shows none; the rows grow to the pictures.
    grid->SetImages(&large);
    // Lets the posted layout work finish before the row heights are measured and the cells are
    // sampled.
    QCoreApplication::processEvents();
    // The 32-pixel picture with two pixels to spare.
    EXPECT_GE(grid->rowHeight(0), 34);
    EXPECT_EQ(pictureColour(*grid, 0, 1, 32), QColor(Qt::darkGreen));
    EXPECT_NE(pictureColour(*grid, 0, 0, 32), QColor(Qt::blue));
    SavePicture(&window, QStringLiteral("siatka_akcji_duze_100.png"));
    SaveLargePicture(&window, QStringLiteral("siatka_akcji_duze_150.png"));

    // A list that is freed is forgotten.
    {
        TImageList gone;
        gone.Add(square(16, Qt::yellow));
        grid->SetImages(&gone);
        EXPECT_EQ(grid->Images(), &gone);
    }
    // The list left its scope while still set on the grid. The grid must drop the pointer by
    // itself and go back to the actions' own icons, as the magenta below shows.
    EXPECT_EQ(grid->Images(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(pictureColour(*grid, 0, 1, 16), QColor(Qt::magenta));
}

TEST(ActionGrid, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"siatka akcji",
                      []() -> std::unique_ptr<QWidget> {
                          // The actions get this window as parent, so they live and die with the
                          // widget that is handed over.
                          auto w = std::make_unique<QWidget>();
                          w->setWindowTitle(QStringLiteral("Zdarzenia"));
                          auto *column = new QVBoxLayout(w.get());
                          QList<QAction *> actions;
                          for (const char *text : {"Nowe zadanie", "Nowe spotkanie", "Nowy telefon", "Notatka",
                                                   "Wyślij e-mail"}) {
                              auto *a = new QAction(QString::fromUtf8(text), w.get());
                              QPixmap p(16, 16);
                              p.fill(Qt::darkCyan);
                              a->setIcon(QIcon(p));
                              actions << a;
                          }
                          // Five actions over three rows: the picture shows a second column that
                          // ends in an empty cell.
                          auto *grid = CreateActionsGrid(w.get(), QStringLiteral("GridAkcji"), actions, 3, 1, true);
                          column->addWidget(grid);
                          w->resize(360, 120);
                          return w;
                      },
                      "siatka_akcji"}},
                    opened);
}
