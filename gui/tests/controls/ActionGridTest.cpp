#include "controls/LVGridPersist.h"

#include "support/WindowFit.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Form {
    QWidget window;
    QLineEdit *before, *after;
    QList<QAction *> actions;
    TLVActions *grid;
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
        grid = CreateActionsGrid(panel, QStringLiteral("GridAkcji"), actions + QList<QAction *>{nullptr}, 2, 1, true);
        auto *fill = new QVBoxLayout(panel);
        fill->addWidget(grid);
        after = new QLineEdit(&window);
        column->addWidget(after);
        window.show();
        window.activateWindow();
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
    EXPECT_EQ(f.grid->columnCount(), 3);
    EXPECT_EQ(f.grid->ActionAt(0, 1), f.actions[1]);
    EXPECT_EQ(f.grid->ActionAt(2, 0), f.actions[4]);
    EXPECT_EQ(f.grid->ActionAt(2, 1), nullptr);
    f.actions[1]->setVisible(false);
    f.grid->Rebuild();
    EXPECT_EQ(f.grid->Items.size(), 4);
    EXPECT_EQ(f.grid->ActionAt(0, 1), f.actions[2]);
    EXPECT_EQ(f.grid->columnCount(), 2);
}

TEST(ActionGrid, ClickOrEnterRunsTheActionAndArrowsLeaveAtTheEnds)
{
    Form f(3);
    int clicked = 0;
    f.grid->OnItemClick = [&](TLVGridPersist *) { ++clicked; };
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->model()->index(1, 0)).center());
    EXPECT_EQ(f.ran, 1);
    EXPECT_EQ(clicked, 1);
    f.grid->setFocus();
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
    f.grid->TabOut = false;
    f.grid->setFocus();
    f.grid->setCurrentCell(0, 0);
    QTest::keyClick(f.grid, Qt::Key_Up);
    EXPECT_TRUE(f.grid->hasFocus());
}

TEST(ActionGrid, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"siatka akcji",
                      []() -> std::unique_ptr<QWidget> {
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
                          auto *grid = CreateActionsGrid(w.get(), QStringLiteral("GridAkcji"), actions, 3, 1, true);
                          column->addWidget(grid);
                          w->resize(360, 120);
                          return w;
                      },
                      "siatka_akcji"}},
                    opened);
}
