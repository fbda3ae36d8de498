/*
 * Lets the user change a panel's size by dragging one edge. A press on the handle strip records
 * the grab offset and the size limits, moves work out a candidate size from both, and a release
 * ends the drag. In stLine mode the moves shift just the separate bar, and the release computes
 * the size from where the bar stands. In stFull mode each accepted move sets the geometry at once
 * and the release has nothing left to apply. The offset and limits are valid only while m_dragging
 * is set.
 */
#include "controls/ResizedPanel.h"

#include "ui/AlignLayout.h"

#include <QMouseEvent>
#include <QPainter>

TSlide::TSlide(QWidget *parent) : QWidget(parent)
{
    resize(TCustomResizedPanel::HandleStrip, TCustomResizedPanel::HandleStrip);
    hide();
}

void TSlide::paintEvent(QPaintEvent *)
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, y % 2 == 0 ? ColorOf(clBtnFace).rgb() : qRgb(0, 0, 0));
    QPainter p(this);
    p.fillRect(rect(), QBrush(pattern));
}

TCustomResizedPanel::TCustomResizedPanel(QWidget *parent) : TCustomPanel(parent), m_slide(new TSlide)
{
    m_minSize = FrameMinimum();
    // Without tracking, moves arrive only with a button held, and the cursor could not change over
    // the handle.
    setMouseTracking(true);
    // The bar lives as long as the panel, wherever it is parented.
    connect(this, &QObject::destroyed, m_slide, &QObject::deleteLater);
}

int TCustomResizedPanel::FrameMinimum() const
{
    return EdgeReserve + 2 * BorderWidth() + (BevelOuter() != bvNone ? 2 * BevelWidth() : 0) +
        (BevelInner() != bvNone ? 2 * BevelWidth() : 0);
}

QRect TCustomResizedPanel::HandleRect() const
{
    switch (m_handle) {
    case hpLeft: return QRect(0, 0, HandleStrip, height());
    case hpRight: return QRect(width() - HandleStrip, 0, HandleStrip, height());
    case hpTop: return QRect(0, 0, width(), HandleStrip);
    case hpBottom: return QRect(0, height() - HandleStrip, width(), HandleStrip);
    }
    return QRect();
}

// An edge alignment overwrites a handle set by hand; the other alignments leave it as it was.
void TCustomResizedPanel::RequestAlign()
{
    switch (Align()) {
    case alTop: m_handle = hpBottom; break;
    case alBottom: m_handle = hpTop; break;
    case alLeft: m_handle = hpRight; break;
    case alRight: m_handle = hpLeft; break;
    default: break;
    }
}

void TCustomResizedPanel::setVisible(bool visible)
{
    // isHidden() tells the panel's own state, so a hidden parent does not count and a repeated
    // value fires nothing.
    const bool was = !isHidden();
    TCustomPanel::setVisible(visible);
    if (was != visible)
        OnVisibleChanging(this);
}

void TCustomResizedPanel::applyGeometry(const QRect &r)
{
    setGeometry(r);
    RealignParent(this);
}

void TCustomResizedPanel::mousePressEvent(QMouseEvent *event)
{
    QWidget *parent = parentWidget();
    if (event->button() != Qt::LeftButton || !parent || !CanResize() ||
        !HandleRect().contains(event->position().toPoint())) {
        TCustomPanel::mousePressEvent(event);
        return;
    }
    const QPoint grab = mapToParent(event->position().toPoint() - QPoint(GrabInset, GrabInset));
    // The offset makes zero travel give the old size. With x 100, width 200 and a press at local x
    // 198, grab is 296 and the offset -196; a right handle then gets 200 + 296 - 196 - 100 = 200,
    // and 210 after ten pixels.
    m_offset = QPoint(x() - grab.x(), y() - grab.y());
    // Worked out at each press, as border and bevels may have changed since the constructor stored
    // MinSize.
    m_lower = std::max(FrameMinimum(), m_minSize);
    m_upper = vertical() ? parent->height() : parent->width();
    if (m_maxSize > 0 && m_maxSize >= m_minSize && m_maxSize < m_upper)
        m_upper = m_maxSize;
    m_dragging = true;
    if (m_slideType == stLine) {
        // setParent() hides a widget, so the bar has to be shown again after it.
        m_slide->setParent(parent);
        m_slide->setGeometry(vertical() ? QRect(x(), grab.y(), width(), HandleStrip)
                                        : QRect(grab.x(), y(), HandleStrip, height()));
        m_slide->show();
        m_slide->raise();
    }
}

void TCustomResizedPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint local = event->position().toPoint();
    if (!m_dragging) {
        if (CanResize() && HandleRect().contains(local))
            setCursor(vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
        else
            unsetCursor();
        TCustomPanel::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = mapToParent(local - QPoint(GrabInset, GrabInset));
    const int parentWidth = parentWidget()->width(), parentHeight = parentWidget()->height();
    const bool full = m_slideType == stFull;
    switch (m_handle) {
    case hpLeft: {
        const int w = x() + width() - p.x() - m_offset.x();
        // A size out of limits is dropped, not clamped: bar or panel stays at the last accepted
        // place.
        if (inLimits(w) && p.x() > 0) {
            if (full)
                applyGeometry(QRect(p.x() + m_offset.x(), y(), w, height()));
            else
                m_slide->move(p.x(), m_slide->y());
        }
        break;
    }
    case hpRight:
        if (full) {
            // The width is taken from the pointer alone, because width() changes during a live
            // drag and adding the travel to it would count the same movement twice.
            const int w = p.x() + EdgeReserve - x();
            if (inLimits(w) && p.x() < parentWidth - EdgeReserve)
                applyGeometry(QRect(x(), y(), w, height()));
        } else {
            // Here width() stays fixed until the release, so the travel can be added to it.
            const int w = width() + p.x() + m_offset.x() - x();
            if (inLimits(w) && p.x() < parentWidth - 8)
                m_slide->move(p.x(), m_slide->y());
        }
        break;
    case hpTop: {
        const int h = y() + height() - p.y() - m_offset.y();
        if (inLimits(h) && p.y() >= 1) {
            if (full)
                applyGeometry(QRect(x(), p.y() + m_offset.y(), width(), h));
            else
                m_slide->move(m_slide->x(), p.y());
        }
        break;
    }
    case hpBottom:
        if (full) {
            const int h = p.y() + EdgeReserve - y();
            if (inLimits(h) && p.y() < parentHeight - EdgeReserve)
                applyGeometry(QRect(x(), y(), width(), h));
        } else {
            const int h = height() + p.y() + m_offset.y() - y();
            if (inLimits(h) && p.y() < parentHeight - 8)
                m_slide->move(m_slide->x(), p.y());
        }
        break;
    }
}

void TCustomResizedPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        TCustomPanel::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    if (m_slideType != stLine || m_slide->isHidden())
        return;
    // The bar's place counts, not the pointer's, since refused moves never shifted the bar. The
    // formulas match those of the stLine moves, so a press without a move gives the old size back.
    const QPoint bar = m_slide->pos();
    switch (m_handle) {
    case hpLeft: {
        const int w = x() + width() - bar.x() - m_offset.x();
        applyGeometry(QRect(bar.x() + m_offset.x(), y(), w, height()));
        break;
    }
    case hpRight: applyGeometry(QRect(x(), y(), width() + bar.x() + m_offset.x() - x(), height())); break;
    case hpTop: {
        const int h = y() + height() - bar.y() - m_offset.y();
        applyGeometry(QRect(x(), bar.y() + m_offset.y(), width(), h));
        break;
    }
    case hpBottom: applyGeometry(QRect(x(), y(), width(), height() + bar.y() + m_offset.y() - y())); break;
    }
    m_slide->hide();
}

void TCustomResizedPanel::leaveEvent(QEvent *event)
{
    // During a drag the pointer may run off the panel, and the resize cursor must stay.
    if (!m_dragging)
        unsetCursor();
    TCustomPanel::leaveEvent(event);
}
