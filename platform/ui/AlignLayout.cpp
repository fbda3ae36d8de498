/*
 * Cuts strips for aligned children off a shrinking rectangle and hands the rest to the client
 * controls. Children enter the item list through adopt(), at construction and later from an event
 * filter on the parent; setGeometry() walks that list once per alignment, and total() walks it for
 * both size answers. The alignment lives on the control as a property, so SetControlAlign() writes
 * it first and RealignParent() then creates the layout if needed and runs it at once.
 */
#include "ui/AlignLayout.h"

#include <QChildEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {
// isHidden(), unlike !isVisible(), still counts a control whose window is not shown yet, so a form
// can be laid out before it appears. Items without a widget give null here.
bool takesPart(const QWidget *w) { return w && !w->isHidden() && !w->isWindow(); }

// The control's least size: its minimum size, else what its own layout or
// contents need (a panel's buttons, a label's text).
QSize leastSize(const QWidget *w)
{
    // A widget without a hint answers (-1, -1), which becomes zero here. A set minimum then
    // replaces the hint even when it is smaller: hint 80 with minimum 30 gives 30.
    QSize s = w->minimumSizeHint().expandedTo(QSize(0, 0));
    if (w->minimumWidth() > 0)
        s.setWidth(w->minimumWidth());
    if (w->minimumHeight() > 0)
        s.setHeight(w->minimumHeight());
    return s;
}

// The control's own size along the edge it is aligned to: what code or the
// user gave it, else what it asks for; never less than it needs.
int ownHeight(const QWidget *w)
{
    // WA_Resized is set by any resize() or setGeometry(), including those of this layout, so from
    // the second pass on the current height counts and not the hint.
    const int h = w->testAttribute(Qt::WA_Resized) || !w->sizeHint().isValid() ? w->height() : w->sizeHint().height();
    // std::clamp needs its low bound not above the high one: with a least height of 40 and a
    // maximum of 30 both bounds become 40.
    return std::clamp(h, leastSize(w).height(), std::max(leastSize(w).height(), w->maximumHeight()));
}

int ownWidth(const QWidget *w)
{
    const int v = w->testAttribute(Qt::WA_Resized) || !w->sizeHint().isValid() ? w->width() : w->sizeHint().width();
    return std::clamp(v, leastSize(w).width(), std::max(leastSize(w).width(), w->maximumWidth()));
}
}   // namespace

TAlignLayout::TAlignLayout(QWidget *parent) : QLayout(parent)
{
    // Otherwise the style's default margins would inset the strips.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // A top-level window cannot be made smaller than its controls need.
    setSizeConstraint(QLayout::SetDefaultConstraint);
    // Children that exist already send no further ChildAdded, so the event filter would miss them.
    for (QObject *o : parent->children())
        if (o->isWidgetType())
            adopt(static_cast<QWidget *>(o));
    parent->installEventFilter(this);
}

TAlignLayout::~TAlignLayout()
{
    // This frees the layout items only; a QWidgetItem does not own its widget, which stays with
    // its parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TAlignLayout::adopt(QWidget *w)
{
    if (w->isWindow())
        return;
    // A control listed twice would take two strips.
    for (QLayoutItem *item : std::as_const(m_items))
        if (item->widget() == w)
            return;
    m_items.append(new QWidgetItem(w));
    invalidate();
    // A control made on a window already shown shows too (once it is built),
    // unless its code hides it, as a designed control does.
    if (parentWidget() && parentWidget()->isVisible())
        QMetaObject::invokeMethod(
            w,
            [w] {
                // Checked when the queued call runs, since the control's own constructor may still
                // be running in adopt(). The control is the call's context, so the call is dropped
                // if it is destroyed first.
                if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    w->show();
            },
            Qt::QueuedConnection);
}

bool TAlignLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The child may be only partly constructed here: its widget type is already known, but
        // nothing beyond QWidget may be used on it.
        if (child->isWidgetType())
            adopt(static_cast<QWidget *>(child));
    }
    return QLayout::eventFilter(watched, event);
}

void TAlignLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *TAlignLayout::itemAt(int index) const { return index >= 0 && index < count() ? m_items[index] : nullptr; }

QLayoutItem *TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

void TAlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect r = rect.marginsRemoved(contentsMargins());
    // The order of the passes decides the corners: top and bottom strips span the full width, and
    // side strips get only the height left between them.
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QLayoutItem *item : std::as_const(m_items)) {
            QWidget *w = item->widget();
            if (!takesPart(w) || ControlAlign(w) != pass)
                continue;
            switch (pass) {
            case alTop: {
                const int h = ownHeight(w);
                w->setGeometry(r.left(), r.top(), std::max(0, r.width()), h);
                r.setTop(r.top() + h);
                break;
            }
            case alBottom: {
                const int h = ownHeight(w);
                // QRect::bottom() is top + height - 1, hence the + 1. In a rectangle of rows 0 to
                // 99 a strip of height 20 starts at 80, and the new bottom is 79.
                w->setGeometry(r.left(), r.bottom() + 1 - h, std::max(0, r.width()), h);
                r.setBottom(r.bottom() - h);
                break;
            }
            case alLeft: {
                const int v = ownWidth(w);
                w->setGeometry(r.left(), r.top(), v, std::max(0, r.height()));
                r.setLeft(r.left() + v);
                break;
            }
            case alRight: {
                const int v = ownWidth(w);
                w->setGeometry(r.right() + 1 - v, r.top(), v, std::max(0, r.height()));
                r.setRight(r.right() - v);
                break;
            }
            // The rectangle is not reduced here, so several client controls get the same area.
            case alClient: w->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height())); break;
            case alNone: break;
            }
        }
    }
    // Strips larger than the room leave a negative size, which is stored as zero.
    m_clientRect = QRect(r.topLeft(), QSize(std::max(0, r.width()), std::max(0, r.height())));
}

QSize TAlignLayout::total(bool minimum) const
{
    int edgeHeight = 0, edgeWidth = 0, sideWidth = 0, sideHeight = 0, clientWidth = 0, clientHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QWidget *w = item->widget();
        if (!takesPart(w))
            continue;
        const QSize s = minimum ? leastSize(w) : w->sizeHint().expandedTo(leastSize(w));
        switch (ControlAlign(w)) {
        case alTop:
        case alBottom:
            // An edge strip keeps its own height; its width is shared.
            edgeHeight += ownHeight(w);
            edgeWidth = std::max(edgeWidth, s.width());
            break;
        case alLeft:
        case alRight:
            sideWidth += ownWidth(w);
            sideHeight = std::max(sideHeight, s.height());
            break;
        case alClient:
            clientWidth = std::max(clientWidth, s.width());
            clientHeight = std::max(clientHeight, s.height());
            break;
        case alNone: break;
        }
    }
    const QMargins m = contentsMargins();
    // Strips above each other add heights, those side by side add widths. A top strip 30 high, a
    // left one 50 wide and a 200 x 100 client need 250 x 130, if no edge strip is wider and the
    // left one is no higher than 100.
    return QSize(std::max(edgeWidth, sideWidth + clientWidth) + m.left() + m.right(),
                 edgeHeight + std::max(sideHeight, clientHeight) + m.top() + m.bottom());
}

QSize TAlignLayout::sizeHint() const { return total(false); }

QSize TAlignLayout::minimumSize() const { return total(true); }

TAlign ControlAlign(const QWidget *control)
{
    const QVariant v = control->property("Align");
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void SetControlAlign(QWidget *control, TAlign align)
{
    control->setProperty("Align", QVariant::fromValue(align));
    RealignParent(control);
}

void RealignParent(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    // An alNone control does not bring a layout into being, but a layout already there still runs
    // below.
    if (ControlAlign(control) != alNone)
        AlignLayoutOf(parent);
    if (!parent->layout())
        return;
    // Qt's box and grid layouts skip a rectangle they already have unless they were invalidated.
    parent->layout()->invalidate();
    parent->layout()->setGeometry(parent->contentsRect());
}

TAlignLayout *AlignLayoutOf(QWidget *parent)
{
    if (!parent)
        return nullptr;
    if (QLayout *l = parent->layout())
        return qobject_cast<TAlignLayout *>(l);
    return new TAlignLayout(parent);
}
