#pragma once
// What the contact frames set up alike: their actions as the frame's
// context menu (over the grid's own), each key working anywhere in the
// frame, a double click on the grid running the frame's edit, and the
// contact editor the edit runs until a test replaces it.

#include "parties/commaddr/windows/EPimAdr.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>
#include <QMouseEvent>

#include <functional>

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

// Runs an action on a double click on the free space of a list's view
// (below its rows, or an empty list, which asks for one); owned by the view.
class TFreeSpaceDoubleClick : public QObject {
public:
    TFreeSpaceDoubleClick(QAbstractItemView *view, std::function<void()> action)
        : QObject(view), m_view(view), m_action(std::move(action))
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && watched == m_view->viewport() &&
            !m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid()) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView *m_view;
    std::function<void()> m_action;
};

// The menu of the frame's actions, the double click (on a row or the free
// space) running edit; answers
// the editor the frame starts with.
template <typename Frame>
TContactEditorRun UseContactFrameMenu(Frame *frame, QAbstractItemView *grid, void (Frame::*edit)())
{
    frame->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, frame, [frame, edit] { (frame->*edit)(); });
    new TFreeSpaceDoubleClick(grid, [frame, edit] { (frame->*edit)(); });
    return [](const QString &kind, const QString &key, const QString &current, const QString &mode) {
        return ExecuteContactEditor(kind, key, current, mode);
    };
}
