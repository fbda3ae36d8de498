#pragma once
// The program's key shortcuts must never be ambiguous: when two actions that
// are active together share a key sequence, Qt fires neither. These routines
// find such pairs, so that a test can walk every action of the program.
//
// Two actions clash when they share a key sequence and their scopes meet:
// an action with Qt::ApplicationShortcut, or one that belongs to no window
// (the actions of data modules), is active everywhere; any other is active
// in the window of the widgets it is added to (through the menus it is in),
// else in the window of its parent widget.

#include <QKeySequence>
#include <QList>

class QAction;
class QWidget;

struct TShortcutClash {
    QKeySequence Sequence;
    QList<QAction *> Actions;   // two or more, in the order found
};

// Every action in the trees of the application's top-level widgets.
QList<QAction *> ProgramActions();
// The window in which the action's shortcut is active; nullptr for the whole program.
QWidget *ShortcutScope(const QAction *action);
QList<TShortcutClash> FindShortcutClashes(const QList<QAction *> &actions);
