/*
 * Resizes a neighbouring control, or the dock panel around the splitter, by mouse. A press finds
 * the control and the largest size it may take, moves turn the pointer's travel into a size and a
 * line position, and the release applies the last accepted size. m_control is set only from press
 * to end of drag, and the handlers use it to tell whether one is running. An application-wide
 * event filter is installed for the same span and removed by stopSizing(), which both the release
 * and Escape go through.
 */
#include "controls/SplitterInner.h"

#include "ui/AlignLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
bool sideways(TAlign a) { return a == alLeft || a == alRight; }

// A layout's margins are taken off too, since its controls cannot use that space.
QRect clientArea(const QWidget *w)
{
    return w->layout() ? w->contentsRect().marginsRemoved(w->layout()->contentsMargins()) : w->contentsRect();
}

// The line drawn on the parent during a drag: plain, or patterned for rsPattern.
class TSplitLine : public QWidget {
public:
    TSplitLine(QWidget *parent, bool pattern) : QWidget(parent), m_pattern(pattern)
    {
        // The line lies near the pointer and must not take mouse events meant for the widgets
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_pattern ? QBrush(Qt::black, Qt::Dense4Pattern) : QBrush(Qt::darkGray));
    }

private:
    bool m_pattern;
};
}   // namespace

TSplitterInner::TSplitterInner(QWidget *parent) : QWidget(parent)
{
    resize(3, 100);
    SetAlign(alLeft);
}

// The line is a child of the host widget, not of the splitter, so it has to be deleted here. The
// QPointer is null if the host has deleted it already.
TSplitterInner::~TSplitterInner() { delete m_line; }

void TSplitterInner::SetAlign(TAlign value)
{
    m_align = value;
    setCursor(value == alTop || value == alBottom ? Qt::SplitVCursor : Qt::SplitHCursor);
    if (value == alTop || value == alBottom)
        resize(width(), 3);
    else if (value == alLeft || value == alRight)
        resize(3, height());
    RealignParent(this);
}

void TSplitterInner::SetBeveled(bool value)
{
    m_beveled = value;
    update();
}

void TSplitterInner::SetDockPanel(QWidget *panel) { m_dockPanel = panel; }

// Only the drag arithmetic uses this; cursor, placement, bevel and the search for the neighbour go
// by m_align itself.
TAlign TSplitterInner::EffectiveAlign() const
{
    if (!m_inner)
        return m_align;
    switch (m_align) {
    case alTop: return alBottom;
    case alBottom: return alTop;
    case alLeft: return alRight;
    case alRight: return alLeft;
    default: return m_align;
    }
}

// Positions are in the dock panel's own coordinates: a splitter 3 high at the bottom of a panel
// 200 high goes to y 197.
void TSplitterInner::AlignToDockPanel()
{
    if (!m_dockPanel)
        return;
    switch (m_align) {
    case alTop: move(x(), 0); break;
    case alBottom: move(x(), m_dockPanel->height() - height()); break;
    case alLeft: move(0, y()); break;
    case alRight: move(m_dockPanel->width() - width(), y()); break;
    case alClient: hide(); break;
    default: break;
    }
}

QWidget *TSplitterInner::findControl() const
{
    if (m_inner && m_dockPanel)
        return m_dockPanel;
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    // Probes one point just beyond the splitter's edge. A left-aligned splitter at x 150 tests x
    // 149, which lies in a control covering 0 to 150.
    QPoint p;
    switch (m_align) {
    case alTop: p = QPoint(x(), y() - 1); break;
    case alBottom: p = QPoint(x(), y() + height()); break;
    case alLeft: p = QPoint(x() - 1, y()); break;
    case alRight: p = QPoint(x() + width(), y()); break;
    default: return nullptr;
    }
    const bool towardsStart = m_align == alTop || m_align == alLeft;
    for (QWidget *w : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == this || w->isWindow() || w->isHidden() || !w->isEnabled())
            continue;
        // Edges as the platform counts them: right and bottom exclusive.
        int l = w->x(), t = w->y(), r = w->x() + w->width(), b = w->y() + w->height();
        // A control snapped to size 0 covers no point. Widening it by one pixel towards the
        // splitter lets it be found and dragged open again: at x 150 with width 0 it counts as 149
        // to 150.
        if (r == l)
            towardsStart ? --l : ++r;
        if (b == t)
            towardsStart ? --t : ++b;
        if (p.x() >= l && p.x() < r && p.y() >= t && p.y() < b)
            return w;
    }
    return nullptr;
}

void TSplitterInner::calcSplitSize(const QPoint &at, int &newSize, int &split) const
{
    const TAlign a = EffectiveAlign();
    // The travel is measured in the splitter's own coordinates and added to the control's current
    // size, so under rsUpdate the splitter has to move along with the control.
    split = sideways(a) ? at.x() - m_downPos.x() : at.y() - m_downPos.y();
    int s = 0;
    switch (a) {
    case alLeft: s = m_control->width() + split; break;
    case alRight: s = m_control->width() - split; break;
    case alTop: s = m_control->height() + split; break;
    case alBottom: s = m_control->height() - split; break;
    default: break;
    }
    newSize = s < m_minSize ? m_minSize : s > m_maxSize ? m_maxSize : s;
    // Takes the clipped part back out of the travel so that the line stops at the limit. Aligned
    // left with width 100, MinSize 10 and travel -120, s is -20, the size becomes 10 and split
    // -120 + 30 = -90.
    if (s != newSize)
        split += a == alRight || a == alBottom ? s - newSize : newSize - s;
}

bool TSplitterInner::doCanResize(int &newSize)
{
    bool accept = true;
    OnCanResize(this, newSize, accept);
    // Runs after the handler, so a size it lowered snaps as well. Reaching MinSize is enough: with
    // MinSize 10, a size of 10 becomes 0.
    if (accept && newSize <= m_minSize && m_autoSnap)
        newSize = 0;
    return accept;
}

void TSplitterInner::showLine()
{
    if (m_resizeStyle != rsLine && m_resizeStyle != rsPattern)
        return;
    // In inner mode the line goes on the dock panel's parent, moved by the
    // dock panel's place there.
    QWidget *host = m_inner && m_dockPanel ? m_dockPanel->parentWidget() : parentWidget();
    if (!host)
        return;
    // The splitter's position is relative to the dock panel, hence the sum. With the panel at y
    // 300, the splitter at 0 and a split of -40, the line is drawn at y 260.
    const QPoint origin = m_inner && m_dockPanel ? m_dockPanel->pos() + pos() : pos();
    if (!m_line)
        m_line = new TSplitLine(host, m_resizeStyle == rsPattern);
    const bool vertical = sideways(EffectiveAlign());
    m_line->setGeometry(vertical ? QRect(origin.x() + m_split, origin.y(), width(), height())
                                 : QRect(origin.x(), origin.y() + m_split, width(), height()));
    m_line->show();
    m_line->raise();
}

void TSplitterInner::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_control = findControl();
    m_downPos = event->position().toPoint();
    if (!m_control)
        return;
    const QWidget *room = m_control->parentWidget();
    const TAlign a = EffectiveAlign();
    const bool across = sideways(a);
    const QRect client = room ? clientArea(room) : QRect();
    // MinSize is held back for whatever fills the rest. In a client 600 wide with MinSize 10 and
    // left-aligned controls of 100 (the dragged one) and 150, the limit is 600 - 10 - 100 - 150 +
    // 100 = 440.
    m_maxSize = (across ? client.width() : client.height()) - m_minSize;
    if (room)
        for (QWidget *w : room->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() || w->isHidden())
                continue;
            const TAlign wa = ControlAlign(w);
            if (across && (wa == alLeft || wa == alRight))
                m_maxSize -= w->width();
            else if (!across && (wa == alTop || wa == alBottom))
                m_maxSize -= w->height();
        }
    // The loop subtracted the dragged control with the others; its present size is room it may
    // keep.
    m_maxSize += across ? m_control->width() : m_control->height();
    // Zero travel gives the control's current size within the limits, so a release without a move
    // does not use a size left from an earlier drag.
    calcSplitSize(m_downPos, m_newSize, m_split);
    // Escape anywhere ends the drag.
    qApp->installEventFilter(this);
    showLine();
}

void TSplitterInner::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !m_control)
        return;
    int newSize = 0, split = 0;
    calcSplitSize(event->position().toPoint(), newSize, split);
    // A refused move keeps the last accepted size and line position, which the release then
    // applies.
    if (!doCanResize(newSize))
        return;
    m_newSize = newSize;
    m_split = split;
    if (m_resizeStyle == rsUpdate)
        updateControlSize();
    showLine();
}

void TSplitterInner::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_control)
        return;
    updateControlSize();
    stopSizing();
}

void TSplitterInner::updateControlSize()
{
    // m_oldSize is the size applied last, so moves that leave the size alone cause no new layout
    // and no OnMoved.
    if (m_newSize == m_oldSize || !m_control)
        return;
    QWidget *c = m_control;
    switch (EffectiveAlign()) {
    case alLeft: c->resize(m_newSize, c->height()); break;
    case alTop: c->resize(c->width(), m_newSize); break;
    // The far edge stays in place: x 500 and width 100 resized to 130 gives x 470, with the right
    // edge still at 600.
    case alRight: c->setGeometry(c->x() + c->width() - m_newSize, c->y(), m_newSize, c->height()); break;
    case alBottom: c->setGeometry(c->x(), c->y() + c->height() - m_newSize, c->width(), m_newSize); break;
    default: break;
    }
    RealignParent(c);
    OnMoved(this);
    m_oldSize = m_newSize;
}

void TSplitterInner::stopSizing()
{
    if (m_line)
        m_line->hide();
    // Cleared before OnMoved, so a handler asking Sizing() gets false. After a release that
    // changed the size this is the second OnMoved.
    m_control = nullptr;
    qApp->removeEventFilter(this);
    OnMoved(this);
}

bool TSplitterInner::eventFilter(QObject *watched, QEvent *event)
{
    if (m_control && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        stopSizing();
        // Swallows the key, so that Escape does not also close a dialog, for instance.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSplitterInner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (m_beveled) {
        const bool across = sideways(m_align);
        p.setPen(ColorOf(clBtnHighlight));
        across ? p.drawLine(0, 0, 0, height() - 1) : p.drawLine(0, 0, width() - 1, 0);
        p.setPen(ColorOf(clBtnShadow));
        across ? p.drawLine(width() - 1, 0, width() - 1, height() - 1)
               : p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    // Fired last, so a handler draws over the background and bevel.
    OnPaint(this, p);
}
