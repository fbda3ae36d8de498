/*
 * Arranges items in wrapping rows. Measuring and placing share one routine, place: heightForWidth
 * runs it without moving anything and setGeometry runs it again to move the items, so the height
 * promised to the parent layout matches the rows made for the same width.
 */
#include "ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *parent) : QLayout(parent) {}

TFlowLayout::~TFlowLayout()
{
    // takeAt answers nullptr once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *TFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int TFlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

QSize TFlowLayout::sizeHint() const
{
    int width = 0, height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? spacing() : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize TFlowLayout::minimumSize() const
{
    QSize least;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int TFlowLayout::place(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // The item's minimum wins over the area: in an area 100 wide, a hint of 150 with a minimum
        // of 120 gives 120.
        size.setWidth(std::max(std::min(size.width(), area.width()), item->minimumSize().width()));
        // right() is the last pixel inside, hence the + 1: in an area of 100 starting at 0, an
        // item of 40 at x 60 still fits. The first item of a row never wraps, so a too wide one
        // leaves no empty row above it.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins m = contentsMargins();
    // y already holds the top margin. With margins of 4, two rows of 20 and a gap of 5: 29 + 20 +
    // 4 = 53.
    return y + rowHeight - rect.y() + m.bottom();
}
