#include "ui/Form.h"
#include "ui/Shortcuts.h"

#include <QAction>
#include <QMenu>

namespace {
QAction *actionIn(QWidget *w, const QString &keys, Qt::ShortcutContext context = Qt::WindowShortcut)
{
    auto *a = new QAction(w);
    a->setShortcut(QKeySequence(keys));
    a->setShortcutContext(context);
    w->addAction(a);
    return a;
}
}   // namespace

// Only actions that can be active together clash.
TEST(Shortcuts, ClashesByScope)
{
    TForm one, two;
    QAction *save1 = actionIn(&one, QStringLiteral("Ctrl+S"));
    QAction *save2 = actionIn(&two, QStringLiteral("Ctrl+S"));
    EXPECT_TRUE(FindShortcutClashes({save1, save2}).isEmpty()) << "two windows do not meet";

    QAction *again = actionIn(&one, QStringLiteral("Ctrl+S"));
    auto clashes = FindShortcutClashes({save1, save2, again});
    ASSERT_EQ(clashes.size(), 1);
    EXPECT_EQ(clashes[0].Actions, (QList<QAction *>{save1, again}));

    // An application-wide action meets every window; so does one without a window.
    QAction *global = actionIn(&two, QStringLiteral("F5"), Qt::ApplicationShortcut);
    QAction *local = actionIn(&one, QStringLiteral("F5"));
    EXPECT_EQ(FindShortcutClashes({global, local}).size(), 1);
    QAction loose;
    loose.setShortcut(QKeySequence(QStringLiteral("F6")));
    QAction *f6 = actionIn(&one, QStringLiteral("F6"));
    EXPECT_EQ(FindShortcutClashes({&loose, f6}).size(), 1);

    // A menu's item belongs to the window the menu is shown in.
    auto *menu = new QMenu(&two);
    auto *item = menu->addAction(QStringLiteral("Zapisz"));
    item->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(ShortcutScope(item), &two);
    EXPECT_EQ(FindShortcutClashes({save2, item}).size(), 1);
    EXPECT_TRUE(FindShortcutClashes({save1, item}).isEmpty());
    EXPECT_TRUE(ProgramActions().contains(item));
}
