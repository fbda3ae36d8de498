/*
 * Collects actions and finds those whose shortcuts collide. ProgramActions gathers the list,
 * FindShortcutClashes pairs each key sequence with the window that ShortcutScope gives for its
 * action, then compares the pairs. A null scope stands for the whole program and so meets every
 * other scope.
 */
#include "ui/Shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QWidget>

QList<QAction *> ProgramActions()
{
    QList<QAction *> all;
    QSet<QAction *> seen;
    // An action can turn up several times, as one that a widget both owns and lists among its
    // actions. The set drops the repeats and the list keeps the order found.
    auto add = [&](QAction *a) {
        if (!seen.contains(a)) {
            seen.insert(a);
            all.append(a);
        }
    };
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAction *a : top->actions())
            add(a);
        for (QAction *a : top->findChildren<QAction *>())
            add(a);
    }
    return all;
}

namespace {
QWidget *windowOfAssociated(const QAction *action, int depth)
{
    // Menus can be nested, and the limit ends the recursion even if a chain of menus leads back to
    // itself.
    if (depth > 16)
        return nullptr;
    for (QObject *o : action->associatedObjects()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (auto *menu = qobject_cast<QMenu *>(w)) {
            // A menu's items are active where the menu itself is shown from.
            if (QWidget *viaMenu = windowOfAssociated(menu->menuAction(), depth + 1))
                return viaMenu;
            // A menu is a window of its own, so its parent's window is taken. A menu without a
            // parent decides nothing, and the search goes on with the next object.
            if (menu->parentWidget())
                return menu->parentWidget()->window();
            continue;
        }
        return w->window();
    }
    return nullptr;
}
}   // namespace

QWidget *ShortcutScope(const QAction *action)
{
    if (action->shortcutContext() == Qt::ApplicationShortcut)
        return nullptr;
    // The widgets an action was added to come before its parent, which may merely own it.
    if (QWidget *w = windowOfAssociated(action, 0))
        return w;
    if (auto *parent = qobject_cast<QWidget *>(action->parent()))
        return qobject_cast<QMenu *>(parent) && parent->parentWidget() ? parent->parentWidget()->window()
                                                                       : parent->window();
    return nullptr;
}

QList<TShortcutClash> FindShortcutClashes(const QList<QAction *> &actions)
{
    struct Entry {
        QKeySequence sequence;
        QAction *action;
        QWidget *scope;
    };
    QList<Entry> entries;
    for (QAction *a : actions)
        for (const QKeySequence &k : a->shortcuts())
            if (!k.isEmpty())
                entries.append({k, a, ShortcutScope(a)});
    QList<TShortcutClash> clashes;
    QSet<int> reported;
    for (int i = 0; i < entries.size(); ++i) {
        if (reported.contains(i))
            continue;
        TShortcutClash clash{entries[i].sequence, {entries[i].action}};
        for (int j = i + 1; j < entries.size(); ++j) {
            // Entries of the same action are passed over, so an action does not clash with itself.
            if (entries[j].sequence != entries[i].sequence || entries[j].action == entries[i].action)
                continue;
            // F5 in two different windows is no clash; F5 in one window and on a program-wide
            // action is.
            const bool meet = !entries[i].scope || !entries[j].scope || entries[i].scope == entries[j].scope;
            if (meet) {
                clash.Actions.append(entries[j].action);
                reported.insert(j);
            }
        }
        // The list starts with the entry's own action, so a size of 1 means that nothing met it.
        if (clash.Actions.size() > 1)
            clashes.append(clash);
    }
    return clashes;
}
