/*
 * Paints a panel and keeps its children inside its frames. The setters for bevels and border go
 * through UpdateClientInsets, which turns the frame widths into contents margins and repaints;
 * PaintFrames then shrinks its rectangle by the same widths, so margins and painted frames must be
 * changed together.
 */
#include "ui/Panel.h"
#include "ui/AlignLayout.h"

#include <QLayout>
#include <QPaintEvent>
#include <QPainter>

TCustomPanel::TCustomPanel(QWidget *parent) : QWidget(parent)
{
    resize(185, 41);
    // In a constructor the virtual ClientInsets resolves to this class's own, so a descendant with
    // other insets has to call UpdateClientInsets again from its own constructor.
    UpdateClientInsets();
}

TAlignLayout *TCustomPanel::AlignLayout() { return AlignLayoutOf(this); }

void TCustomPanel::SetAlign(TAlign value)
{
    if (m_align == value)
        return;
    // Stored before the two calls below, so that whatever reads Align from them sees the new
    // value.
    m_align = value;
    RequestAlign();
    RealignParent(this);
}

void TCustomPanel::SetCaption(const QString &value)
{
    m_caption = value;
    update();
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    m_alignment = value;
    update();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    m_bevelOuter = value;
    UpdateClientInsets();
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    m_bevelInner = value;
    UpdateClientInsets();
}

void TCustomPanel::SetBevelWidth(int value)
{
    m_bevelWidth = value;
    UpdateClientInsets();
}

void TCustomPanel::SetBorderWidth(int value)
{
    m_borderWidth = value;
    UpdateClientInsets();
}

// An invalid colour means none is set, so SetColor(QColor()) returns the panel to the palette's
// button colour.
QColor TCustomPanel::Color() const { return m_color.isValid() ? m_color : ColorOf(clBtnFace); }

void TCustomPanel::SetColor(const QColor &value)
{
    m_color = value;
    update();
}

int TCustomPanel::FrameWidth() const
{
    // BevelWidth counts once for each bevel present: a border of 2 with both bevels at width 1
    // gives 4. bvSpace counts as present.
    return m_borderWidth + (m_bevelOuter != bvNone ? m_bevelWidth : 0) + (m_bevelInner != bvNone ? m_bevelWidth : 0);
}

QMargins TCustomPanel::ClientInsets() const
{
    const int f = FrameWidth();
    return QMargins(f, f, f, f);
}

void TCustomPanel::UpdateClientInsets()
{
    // The widget's contents margins: every Qt layout keeps inside them.
    setContentsMargins(ClientInsets());
    if (layout())
        layout()->invalidate();
    // Needed even when the margins stay equal: going from bvRaised to bvLowered keeps the width
    // but swaps the colours.
    update();
}

void Frame3D(QPainter &p, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width)
{
    // Each pass draws a ring one pixel wide and steps inwards, so a width of 2 turns a 10 x 10
    // rectangle into 6 x 6. The second colour is drawn last and takes the top-right and
    // bottom-left corners. A width of 0 leaves r alone.
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.setPen(bottomRight);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

QRect TCustomPanel::PaintFrames(QPainter &p) const
{
    QRect r = rect();
    const QColor light = ColorOf(clBtnHighlight), shadow = ColorOf(clBtnShadow), fill = Color();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        if (cut == bvSpace)
            Frame3D(p, r, fill, fill, m_bevelWidth);
        else if (cut == bvRaised)
            Frame3D(p, r, light, shadow, m_bevelWidth);
        else
            Frame3D(p, r, shadow, light, m_bevelWidth);
    };
    // The order sets the nesting, from the edge inwards, because each step shrinks r for the next.
    // A new panel of 185 x 41 with its single bevel of 1 leaves 183 x 39.
    bevel(m_bevelOuter);
    Frame3D(p, r, fill, fill, m_borderWidth);
    bevel(m_bevelInner);
    p.fillRect(r, fill);
    return r;
}

void TCustomPanel::PaintCaption(QPainter &p, const QRect &r, const QString &text) const
{
    if (text.isEmpty())
        return;
    // With TextShowMnemonic an ampersand underlines the next character instead of being drawn.
    int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    flags |= m_alignment == taLeftJustify ? Qt::AlignLeft
        : m_alignment == taRightJustify   ? Qt::AlignRight
                                          : Qt::AlignHCenter;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    p.drawText(r, flags, text);
}

void TCustomPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = PaintFrames(p);
    // Caption() is virtual, so a descendant that answers an empty text gets no caption painted
    // here.
    PaintCaption(p, r, Caption());
}
