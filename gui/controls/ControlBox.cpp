/*
 * Paints a captioned frame and keeps the widget's contents margins in step with its font. The
 * setters store a value and ask for a repaint, except SetAlign, which has the parent realigned.
 * paintEvent works from back to front, with the background first, then the chosen edges along
 * FrameRect, then the caption over them, so that order must be kept.
 */
#include "controls/ControlBox.h"

#include "ui/AlignLayout.h"

#include <QEvent>
#include <QPainter>

TControlBox::TControlBox(QWidget *parent) : QWidget(parent)
{
    m_colorNoCtrl3D = ColorOf(clTeal);
    resize(185, 105);
    updateInsets();
}

void TControlBox::SetAlign(TAlign value)
{
    m_align = value;
    RealignParent(this);
}

void TControlBox::SetCaption(const QString &value)
{
    m_caption = value;
    update();
}

void TControlBox::SetFrameKind(TBevelShape value)
{
    m_frameKind = value;
    update();
}

void TControlBox::SetFrameKinds(TFrameKinds value)
{
    m_frameKinds = value;
    update();
}

void TControlBox::SetColorNoCtrl3D(const QColor &value)
{
    m_colorNoCtrl3D = value;
    update();
}

void TControlBox::SetCtl3D(bool value)
{
    m_ctl3D = value;
    update();
}

// An unset colour is an invalid QColor and follows clBtnFace; SetColor(QColor()) goes back to
// that.
QColor TControlBox::Color() const { return m_color.isValid() ? m_color : ColorOf(clBtnFace); }

void TControlBox::SetColor(const QColor &value)
{
    m_color = value;
    update();
}

// The sides are 1 + 4 = 5, the top is textHeight + 1 + 4 - 2 and the bottom 1 + 4 + 2 = 7, so a
// text height of 16 gives 5, 19, 5, 7.
void TControlBox::updateInsets()
{
    // The group box's client area (below the caption line, inside a 1-pixel
    // frame) inset by 4 and moved up by 2.
    const int textHeight = fontMetrics().height();
    // The widget's contents margins, so that any layout keeps inside them.
    setContentsMargins(5, textHeight + 3, 5, 7);
}

QRect TControlBox::FrameRect() const
{
    // A QRect made from two points includes both corners, hence the extra -1. At 185 x 105 with h
    // = 16 the frame runs from (4, 7) to (180, 100).
    const int h = fontMetrics().boundingRect(QStringLiteral("0")).height();
    return QRect(QPoint(4, h / 2 - 1), QPoint(width() - 4 - 1, height() - 4 - 1));
}

void TControlBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::FontChange)
        updateInsets();
}

void TControlBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Color());
    const QRect f = FrameRect();
    const int l = f.left(), t = f.top(), r = f.right() + 1, b = f.bottom() + 1;
    // An edge is a strip two pixels thick. In 3D the highlight goes one pixel right and down and
    // the shadow then covers part of it: a top edge at t = 7 leaves shadow on rows 7 and 8 and
    // highlight on row 9.
    auto line = [&](const QRect &edge) {
        if (m_ctl3D) {
            p.setPen(ColorOf(clBtnHighlight));
            p.drawRect(edge.translated(1, 1).adjusted(0, 0, -1, -1));
            p.setPen(ColorOf(clBtnShadow));
            p.drawRect(edge.adjusted(0, 0, -1, -1));
        } else {
            p.setPen(m_colorNoCtrl3D);
            p.drawRect(edge.adjusted(0, 0, -1, -1));
        }
    };
    if (m_frameKinds & fkLeft)
        line(QRect(QPoint(l, t), QPoint(l + 2 - 1, b - 1)));
    if (m_frameKinds & fkTop)
        line(QRect(QPoint(l, t), QPoint(r - 1, t + 2 - 1)));
    if (m_frameKinds & fkRight)
        line(QRect(QPoint(r - 2, t), QPoint(r - 1, b - 1)));
    if (m_frameKinds & fkBottom)
        line(QRect(QPoint(l, b - 2), QPoint(r - 1, b - 1)));

    if (m_caption.isEmpty())
        return;
    const QString text = QLatin1Char(' ') + m_caption + QLatin1Char(' ');
    const QFontMetrics fm = fontMetrics();
    // The '&' marks the mnemonic and is not drawn, so it is left out of the width.
    const int w = fm.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    const QRect textRect = layoutDirection() == Qt::RightToLeft ? QRect(f.right() - 16 - w, 0, w, fm.height())
                                                                : QRect(16, 0, w, fm.height());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    p.fillRect(textRect, Color());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, flags, text);
    } else {
        p.setPen(ColorOf(clBtnHighlight));
        p.drawText(textRect.translated(1, 1), flags, text);
        p.setPen(ColorOf(clBtnShadow));
        p.drawText(textRect, flags, text);
    }
}
