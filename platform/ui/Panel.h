#pragma once
// TCustomPanel: the panel control of designed forms. It paints its outer
// bevel, a border of BorderWidth in its colour, its inner bevel, its colour
// and its caption (one line, vertically centred, aligned by Alignment). Its
// frames are its contents margins, so whatever layout it has (the alignment
// layout its first aligned child gives it, or a Qt layout set by code) keeps
// inside them. TPanel publishes it.

#include "ui/UiTypes.h"

#include <QWidget>

class TAlignLayout;

class TCustomPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TCustomPanel(QWidget *parent = nullptr);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    // The text reads back what was set; descendants that show it elsewhere
    // (a caption button) override both.
    virtual QString Caption() const { return m_caption; }
    virtual void SetCaption(const QString &value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    // The panel's colour; clBtnFace of the palette until one is set.
    QColor Color() const;
    void SetColor(const QColor &value);

    // The alignment layout, made on first use; nullptr with another layout.
    TAlignLayout *AlignLayout();
    // Widths of the frames inside the edge: border plus the bevels present.
    int FrameWidth() const;

protected:
    // Called after Align changed (the handle of resizable panels follows it).
    virtual void RequestAlign() {}
    // The client area's insets from the panel's edges, where its children
    // are laid out. The base: FrameWidth on every side.
    virtual QMargins ClientInsets() const;
    // Re-reads ClientInsets into the contents margins; call after a change
    // that moves them.
    void UpdateClientInsets();
    void paintEvent(QPaintEvent *event) override;
    // Paints bevels, border and fill, and answers the rectangle left inside
    // them (where the caption goes).
    QRect PaintFrames(class QPainter &p) const;
    void PaintCaption(class QPainter &p, const QRect &r, const QString &text) const;

private:
    TAlign m_align = alNone;
    QString m_caption;
    TAlignment m_alignment = taCenter;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    QColor m_color;
};

class TPanel : public TCustomPanel {
    Q_OBJECT
public:
    using TCustomPanel::TCustomPanel;
};

// Draws a 3D frame of the given width around r, top-left in one colour and
// bottom-right in the other, and shrinks r by that width.
void Frame3D(class QPainter &p, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width);
