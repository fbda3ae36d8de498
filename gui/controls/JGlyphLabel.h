#pragma once
// TGlyphLabel: a label with a picture that runs its action when clicked: it
// shows the action's text and icon (or its own Glyph), follows the
// action's visibility and enabled state, and while the mouse is over it
// (only when one of the program's windows is active) it is "hot": its text
// in ColorHit, underlined, on ColorBkgHit, framed when DrawHitFrame is on.
// The caption's accelerator (the letter after "&") runs the action too.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QAction;
class QShortcut;

class TGlyphLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool GlyphCentered READ GlyphCentered WRITE SetGlyphCentered)
    Q_PROPERTY(bool DrawHitFrame READ DrawHitFrame WRITE SetDrawHitFrame)
    Q_PROPERTY(bool HitFrameOnGlyph READ HitFrameOnGlyph WRITE SetHitFrameOnGlyph)
    Q_PROPERTY(QColor ColorHit READ ColorHit WRITE SetColorHit)
    Q_PROPERTY(QColor ColorBkgHit READ ColorBkgHit WRITE SetColorBkgHit)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    // Where the glyph stands: above the text (tlTop: centred, its bottom 2
    // pixels above the label's), at the left (tlCenter) or at the top with
    // the text under it (tlBottom).
    enum TTextLayout { tlTop, tlCenter, tlBottom };
    Q_ENUM(TTextLayout)

    explicit TGlyphLabel(QWidget *parent = nullptr);
    ~TGlyphLabel() override;

    // The action run by a click (not owned; forgotten when it is freed).
    void SetAction(QAction *action);
    QAction *Action() const { return m_action; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &text);
    // A picture of its own, before the action's icon (copied).
    const QPixmap &Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap &glyph);
    // The picture drawn: the own glyph, else the action's icon, else none.
    QPixmap CurrentGlyph() const;
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    bool GlyphCentered() const { return m_glyphCentered; }
    void SetGlyphCentered(bool on);
    bool DrawHitFrame() const { return m_drawHitFrame; }
    void SetDrawHitFrame(bool on);
    bool HitFrameOnGlyph() const { return m_hitFrameOnGlyph; }
    void SetHitFrameOnGlyph(bool on);
    QColor ColorHit() const { return m_colorHit; }
    void SetColorHit(const QColor &c);
    QColor ColorBkgHit() const;
    void SetColorBkgHit(const QColor &c);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    bool Hot() const { return m_hot; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A wrapped caption beside its glyph is as high as its lines at the width.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void actionChanged();
    void setHot(bool on);
    QRect glyphRect(const QPixmap &glyph) const;
    QRect textRect(const QPixmap &glyph) const;

    QPointer<QAction> m_action;
    QShortcut *m_accel = nullptr;
    QString m_caption;
    QPixmap m_glyph;
    TTextLayout m_layout = tlTop;
    bool m_glyphCentered = false;
    bool m_drawHitFrame = false;
    bool m_hitFrameOnGlyph = true;
    QColor m_colorHit = Qt::blue;
    QColor m_colorBkgHit;
    bool m_transparent = false;
    bool m_wordWrap = true;
    bool m_hot = false;
};

// Glyph labels of the actions (empty entries skipped), owned by the box and
// appended under its labels in the actions' order, each centred beside its
// glyph, 20 pixels high or heights[i] when that is above 0.
QList<TGlyphLabel *> CreateGlyphLabels(QWidget *box, const QList<QAction *> &actions,
                                       const QList<int> &heights = {});
// The same 26 pixels high, the last action on top.
QList<TGlyphLabel *> CreateGlyphLabelsReversed(QWidget *box, const QList<QAction *> &actions);
