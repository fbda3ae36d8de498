#include "grids/GridListDropTarget.h"

#include "grids/JDBGrid.h"

#include <QDragMoveEvent>
#include <QDropEvent>

TGridListDropTarget::TGridListDropTarget(TGridList *grid) : QObject(grid), m_grid(grid)
{
    grid->viewport()->installEventFilter(this);
}

// The grid's viewport forgets the filter by itself when either goes.
TGridListDropTarget::~TGridListDropTarget() = default;

void TGridListDropTarget::SetActive(bool on)
{
    m_active = on;
    if (m_grid)
        m_grid->viewport()->setAcceptDrops(on);
}

bool TGridListDropTarget::CanDrop() const { return m_active && OnDrop && !m_grid.isNull(); }

int TGridListDropTarget::Drop(const QMimeData *data, Qt::DropAction action, const QPoint &globalPoint)
{
    if (!CanDrop())
        return 0;
    return OnDrop(data, action, m_grid->mapFromGlobal(globalPoint));
}

bool TGridListDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    // Drag events only, and the grid's liveness without a cast: while the grid
    // is destroyed its viewport still sends events here, and the grid is then
    // no TGridList any more.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: break;
    default: return QObject::eventFilter(watched, event);
    }
    if (!m_active || m_grid.isNull() || watched != m_grid->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!OnDrop) {
            drag->ignore();
            return true;
        }
        m_grid->DragOverScroll(m_grid->viewport()->mapTo(m_grid, drag->position().toPoint()));
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave: return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QPoint point = m_grid->viewport()->mapTo(m_grid, drop->position().toPoint());
        if (OnDrop && OnDrop(drop->mimeData(), drop->dropAction(), point) != 0)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
