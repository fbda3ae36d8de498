/*
 * Paints clickable labels of a picture and a text that stand for a QAction, and stacks them in a
 * box. SetAction makes the label follow the action's changed signal; a left click or the caption's
 * mnemonic triggers the action. Painting takes the picture from CurrentGlyph, places it with
 * glyphRect and gives the text what textRect leaves, while the size hints add up matching margins.
 * The hot state, set by the mouse, decides underline, colours and frame.
 */
#include "controls/JGlyphLabel.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// With the mnemonic flag an ampersand is drawn as an underline, so measuring the text needs the
// same flag to get the same width.
constexpr int TextFlagsBase = Qt::TextExpandTabs | Qt::TextShowMnemonic;

} // namespace

TGlyphLabel::TGlyphLabel(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    resize(width(), 20);
}

TGlyphLabel::~TGlyphLabel() = default;

void TGlyphLabel::SetAction(QAction *action)
{
    // Cuts the old action off first; otherwise its later changes would still call actionChanged.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (action)
        connect(action, &QAction::changed, this, &TGlyphLabel::actionChanged);
    actionChanged();
}

// Copies the action's state into the label. Without an action the caption, visibility and enabled
// state stay as they were.
void TGlyphLabel::actionChanged()
{
    if (m_action) {
        SetCaption(m_action->text());
        setVisible(m_action->isVisible());
        setEnabled(m_action->isEnabled());
        // A hint that only repeats the caption is dropped: the text "&Open" without its ampersand
        // equals the tool tip "Open", so the label shows none.
        setToolTip(m_action->toolTip() != QString(m_action->text()).remove(u'&') ? m_action->toolTip() : QString());
    }
    // Needed even if the caption stayed the same, because the icon may have changed and with it
    // the size.
    updateGeometry();
    update();
}

void TGlyphLabel::SetCaption(const QString &text)
{
    // actionChanged comes here at every change of the action; the early return keeps the shortcut
    // from being rebuilt each time.
    if (text == m_caption)
        return;
    m_caption = text;
    // The shortcut belongs to the old text. Left alive, the old letter would go on triggering the
    // action.
    delete m_accel;
    m_accel = nullptr;
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) {
        m_accel = new QShortcut(key, this);
        m_accel->setContext(Qt::WindowShortcut);
        connect(m_accel, &QShortcut::activated, this, [this] {
            // The action is looked up at the key press, not when the shortcut is made, so a later
            // SetAction takes effect here.
            if (m_action && m_action->isEnabled() && isVisible())
                m_action->trigger();
        });
    }
    updateGeometry();
    update();
}

void TGlyphLabel::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

// A picture set with SetGlyph goes before the action's icon; only the icon has a disabled form.
// The result may be null, which callers read as a label of text alone.
QPixmap TGlyphLabel::CurrentGlyph() const
{
    if (!m_glyph.isNull())
        return m_glyph;
    if (m_action && !m_action->icon().isNull()) {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        return m_action->icon().pixmap(QSize(side, side), devicePixelRatio(),
                                       m_action->isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    return QPixmap();
}

void TGlyphLabel::SetLayout(TTextLayout layout)
{
    m_layout = layout;
    updateGeometry();
    update();
}

void TGlyphLabel::SetGlyphCentered(bool on)
{
    m_glyphCentered = on;
    update();
}

void TGlyphLabel::SetDrawHitFrame(bool on)
{
    m_drawHitFrame = on;
    update();
}

void TGlyphLabel::SetHitFrameOnGlyph(bool on)
{
    m_hitFrameOnGlyph = on;
    update();
}

void TGlyphLabel::SetColorHit(const QColor &c)
{
    m_colorHit = c;
    update();
}

QColor TGlyphLabel::ColorBkgHit() const
{
    return m_colorBkgHit.isValid() ? m_colorBkgHit : palette().color(backgroundRole());
}

void TGlyphLabel::SetColorBkgHit(const QColor &c)
{
    m_colorBkgHit = c;
    update();
}

void TGlyphLabel::SetTransparent(bool on)
{
    m_transparent = on;
    update();
}

void TGlyphLabel::SetWordWrap(bool on)
{
    m_wordWrap = on;
    updateGeometry();
    update();
}

void TGlyphLabel::setHot(bool on)
{
    if (on == m_hot)
        return;
    m_hot = on;
    update();
}

// The layout names the place of the text against the picture: tlCenter puts the picture on the
// left, tlBottom above the text, tlTop below it.
QRect TGlyphLabel::glyphRect(const QPixmap &glyph) const
{
    if (glyph.isNull())
        return {};
    // The logical size keeps the layout equal on dense screens: 32 pixels at a ratio of 2 count as
    // 16.
    const QSize s = glyph.deviceIndependentSize().toSize();
    switch (m_layout) {
    case tlCenter:
        return {QPoint(2, m_glyphCentered ? (height() - s.height()) / 2 : 2), s};
    case tlBottom:
        return {QPoint((width() - s.width()) / 2, 2), s};
    case tlTop:
    default:
        return {QPoint((width() - s.width()) / 2, height() - 2 - s.height()), s};
    }
}

QRect TGlyphLabel::textRect(const QPixmap &glyph) const
{
    QRect r = rect();
    if (glyph.isNull())
        return r;
    const QRect g = glyphRect(glyph);
    if (m_layout == tlCenter)
        r.setLeft(g.right() + 1 + 6);
    else if (m_layout == tlBottom)
        r.setTop(g.bottom() + 2);
    return r;
}

// Measures the caption without wrapping. In tlCenter a picture 16 wide and a text of 50 give 16 +
// 8 + 50 + 4 = 78, of which textRect leaves 54 for the text.
QSize TGlyphLabel::sizeHint() const
{
    const QPixmap glyph = CurrentGlyph();
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextShowMnemonic, m_caption);
    const QSize g = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    if (m_layout == tlCenter)
        return {g.width() + (g.isEmpty() ? 0 : 8) + text.width() + 4, std::max({20, g.height() + 4, text.height() + 2})};
    return {std::max(text.width(), g.width()) + 4, std::max(20, text.height() + g.height() + 6)};
}

bool TGlyphLabel::hasHeightForWidth() const { return m_wordWrap && m_layout == tlCenter; }

int TGlyphLabel::heightForWidth(int width) const
{
    const QPixmap glyph = CurrentGlyph();
    const int glyphWidth = glyph.isNull() ? 0 : glyph.deviceIndependentSize().toSize().width() + 7;
    // Measures slightly narrower than textRect draws: width 100 with a picture of 16 gives 75
    // against 76, so the drawn text needs no more lines than were counted. The max keeps the width
    // positive in a very narrow label.
    const QRect lines = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, width - glyphWidth - 2), 100000),
                                                         Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption);
    return std::max({minimumHeight(), sizeHint().height(), lines.height() + 4});
}

QSize TGlyphLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Lets a layout squeeze the label to about eight characters, where the text is elided or
    // wrapped; a shorter label keeps its own width.
    return {std::min(hint.width(), fontMetrics().averageCharWidth() * 8), hint.height()};
}

void TGlyphLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A transparent label paints no background, hot or not, and so leaves what lies behind it
    // visible.
    if (!m_transparent)
        p.fillRect(rect(), m_hot ? ColorBkgHit() : palette().color(backgroundRole()));
    const QPixmap glyph = CurrentGlyph();
    const QRect g = glyphRect(glyph);
    if (!glyph.isNull()) {
        p.save();
        p.setClipRect(g);
        p.drawPixmap(g.topLeft(), glyph);
        p.restore();
    }
    QFont f = font();
    f.setUnderline(m_hot);
    p.setFont(f);
    const QRect tr = textRect(glyph);
    const int flags = TextFlagsBase | (m_wordWrap ? Qt::TextWordWrap : 0) |
                      (m_layout == tlCenter ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
    // Elided with the font that is drawn, underline included, and with the mnemonic flag so that
    // the ampersand takes no room.
    const QString shown =
        m_wordWrap ? m_caption : QFontMetrics(f).elidedText(m_caption, Qt::ElideRight, tr.width(), Qt::TextShowMnemonic);
    if (!isEnabled()) {
        // A light copy one pixel to the right and down, under the dark text drawn last, makes
        // disabled text look engraved.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(tr.translated(1, 1), flags, shown);
        p.setPen(palette().color(QPalette::Dark));
    } else {
        p.setPen(m_hot ? m_colorHit : palette().color(foregroundRole()));
    }
    p.drawText(tr, flags, shown);
    if (m_hot && m_drawHitFrame) {
        const QRect frame = !glyph.isNull() && m_hitFrameOnGlyph ? g.adjusted(-2, -2, 1, 1) : rect().adjusted(0, 0, -1, -1);
        // Light at the top and left, black at the bottom and right, gives a raised edge.
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(Qt::black);
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        p.drawLine(frame.topRight(), frame.bottomRight());
    }
}

void TGlyphLabel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Without an active window the application is in the background, and the label stays plain
    // under the mouse.
    if (isEnabled() && QApplication::activeWindow())
        setHot(true);
}

void TGlyphLabel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHot(false);
}

void TGlyphLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The label still gets the release when the button was pressed on it and let go elsewhere; the
    // test of the position lets the user cancel that way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action &&
        m_action->isEnabled())
        m_action->trigger();
}

void TGlyphLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A label disabled under the mouse would otherwise stay hot until the mouse leaves.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setHot(false);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

namespace {

QList<TGlyphLabel *> createLabels(QWidget *box, const QList<QAction *> &actions, const QList<int> &heights,
                                  int defaultHeight, bool reversed)
{
    QList<TGlyphLabel *> made;
    // An existing column is used again, so a further call adds its labels below the earlier ones.
    auto *column = qobject_cast<QVBoxLayout *>(box->layout());
    if (!column) {
        column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addStretch();
    }
    for (int n = 0; n < actions.size(); ++n) {
        // Reversed, three actions are taken as 2, 1, 0.
        const int i = reversed ? int(actions.size()) - 1 - n : n;
        QAction *action = actions.at(i);
        if (!action)
            continue;
        auto *label = new TGlyphLabel(box);
        label->SetAction(action);
        label->SetLayout(TGlyphLabel::tlCenter);
        label->SetGlyphCentered(true);
        // Heights go by the action's place in the list, not by the order on screen, and a null
        // action still uses up its entry. With the default 20, {0, 32} for three actions gives 20,
        // 32 and 20.
        const int h = i < heights.size() && heights.at(i) > 0 ? heights.at(i) : defaultHeight;
        label->setMinimumHeight(h);
        // Appended at the bottom of the labels, above a closing stretch.
        const int last = column->count() - 1;
        // Inserting at the stretch's own index pushes it down, so it stays last and the labels
        // stay together at the top.
        if (last >= 0 && column->itemAt(last)->spacerItem())
            column->insertWidget(last, label);
        else
            column->addWidget(label);
        made << label;
    }
    return made;
}

} // namespace

QList<TGlyphLabel *> CreateGlyphLabels(QWidget *box, const QList<QAction *> &actions, const QList<int> &heights)
{
    return createLabels(box, actions, heights, 20, false);
}

QList<TGlyphLabel *> CreateGlyphLabelsReversed(QWidget *box, const QList<QAction *> &actions)
{
    // With no heights given, each label takes the default of 26.
    return createLabels(box, actions, {}, 26, true);
}
