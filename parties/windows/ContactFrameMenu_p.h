#pragma once
// What the contact frames set up alike: their actions as the frame's
// context menu (over the grid's own), each key working anywhere in the
// frame, a double click on the grid running the frame's edit, and the
// contact editor the edit runs until a test replaces it.

#include "windows/EPimAdr.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>

template <typename Frame>
QAction *AddContactFrameAction(Frame *frame, const QString &text, const QKeySequence &key, void (Frame::*run)())
{
    auto *a = new QAction(text, frame);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, frame, run);
    frame->addAction(a);
    return a;
}

// The menu of the frame's actions, the double click running edit; answers
// the editor the frame starts with.
template <typename Frame>
TContactEditorRun UseContactFrameMenu(Frame *frame, QAbstractItemView *grid, void (Frame::*edit)())
{
    frame->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, frame, [frame, edit] { (frame->*edit)(); });
    return [](const QString &kind, const QString &key, const QString &current, const QString &mode) {
        return ExecuteContactEditor(kind, key, current, mode);
    };
}
