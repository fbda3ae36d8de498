/*
 * Creates an action owned by the window, so deleted with it, and adds it there to make its
 * shortcut work.
 */
#include "controls/WindowAction.h"

#include <QAction>
#include <QWidget>

QAction *AddWindowAction(QWidget *window, const QString &text, const QKeySequence &key)
{
    auto *action = new QAction(text, window);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    window->addAction(action);
    return action;
}
