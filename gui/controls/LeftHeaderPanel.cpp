/*
 * Folds a section of a window and paints its header, caption and body frame. The toggle button, a
 * double click and the caption's accelerator all end in SetExpanded, which shows or hides the
 * panel or, for tkExplode, saves or restores its size and has the parent laid out again. Painting
 * takes its geometry from HeaderRect, while ClientInsets reserves the space the children must
 * leave free. The glyph follows m_alignPos but sizes and painting follow Align(), so SetAlignPos
 * sets both.
 */
#include "controls/LeftHeaderPanel.h"
#include "controls/JVclUtil.h"
#include "controls/Marlett.h"

#include "ui/AlignLayout.h"
#include "ui/Button.h"

#include <QKeySequence>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShortcutEvent>

TLeftHeaderPanel::TLeftHeaderPanel(QWidget *parent)
    : TCustomResizedPanel(parent),
      m_toggleButton(new TSpeedButton(this))
{
    m_headerFont = QFont(QStringLiteral("Tahoma"));
    m_headerFont.setBold(true);
    m_headerFontColor = ColorOf(clNavy);
    // All four stops start equal, so the first change of HeaderColor carries the three gradient
    // colours with it.
    for (QColor &c : m_header)
        c = ColorOf(clBtnFace);
    SetBevelOuter(bvNone);
    SetBorderWidth(2);
    SetAlignment(taLeftJustify);
    setMinimumSize(23, 20);
    resize(width(), 20);
    m_toggleButton->resize(14, 14);
    m_toggleButton->setAutoFillBackground(true);
    connect(m_toggleButton, &QToolButton::clicked, this, &TLeftHeaderPanel::Toggle);
    updateGlyph();
    placeButton();
    // Comes after SetBorderWidth because ClientInsets reads the border; a virtual call made in the
    // base constructor would not reach this class's ClientInsets.
    UpdateClientInsets();
}

TLeftHeaderPanel::~TLeftHeaderPanel() = default;

void TLeftHeaderPanel::SetHeaderHeight(int value)
{
    if (m_headerHeight == value)
        return;
    m_headerHeight = value;
    UpdateClientInsets();
}

void TLeftHeaderPanel::SetHeaderFont(const QFont &value)
{
    m_headerFont = value;
    update();
}

void TLeftHeaderPanel::SetHeaderFontColor(const QColor &value)
{
    m_headerFontColor = value;
    update();
}

// Later stops follow only while they still hold the changed one's old colour. From four greys,
// setting stop 1 to red gives grey, red, red, red; setting stop 0 to blue then changes stop 0
// alone.
void TLeftHeaderPanel::setHeaderStop(int index, const QColor &value)
{
    if (m_header[index] == value)
        return;
    const QColor old = m_header[index];
    m_header[index] = value;
    for (int i = index + 1; i < 4; ++i)
        if (m_header[i] == old)
            m_header[i] = value;
    update();
}

void TLeftHeaderPanel::SetHeaderColorUseGradient(bool value)
{
    if (m_useGradient == value)
        return;
    m_useGradient = value;
    update();
}

void TLeftHeaderPanel::SetFrameKinds(TFrameKinds value)
{
    if (m_frameKinds == value)
        return;
    m_frameKinds = value;
    update();
}

void TLeftHeaderPanel::SetAlignPos(TAlignPos value)
{
    // Indexed by TAlignPos, so the order must match that enumeration.
    static const TAlign aligns[] = {alNone, alLeft, alTop, alRight, alBottom, alClient};
    m_alignPos = value;
    SetAlign(aligns[value]);
    updateGlyph();
}

// isHidden reports the button's own state, so the answer does not depend on whether the panel is
// on screen.
bool TLeftHeaderPanel::BtnVisible() const { return !m_toggleButton->isHidden(); }

void TLeftHeaderPanel::SetBtnVisible(bool value) { m_toggleButton->setVisible(value); }

bool TLeftHeaderPanel::FlatCloseBtn() const { return m_toggleButton->autoRaise(); }

void TLeftHeaderPanel::SetFlatCloseBtn(bool value) { m_toggleButton->setAutoRaise(value); }

void TLeftHeaderPanel::SetCaption(const QString &value)
{
    if (value == TCustomResizedPanel::Caption())
        return;
    // The base stores the caption first, since grabMnemonic reads it back from there.
    TCustomResizedPanel::SetCaption(value);
    setToolTip(QString(value).remove(QLatin1Char('&')));
    grabMnemonic();
}

void TLeftHeaderPanel::SetFullWidthHeader(bool value)
{
    if (m_fullWidthHeader == value)
        return;
    m_fullWidthHeader = value;
    update();
}

void TLeftHeaderPanel::SetExpanded(bool value)
{
    if (m_expanded == value)
        return;
    m_expanded = value;
    if (m_toggleKind == tkHide) {
        setVisible(value);
        return;
    }
    // The toggle button is left out: the folded header needs it to unfold again.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != m_toggleButton)
            w->setVisible(value);
    {
        // Stops paintEvent from drawing sizes in between; the flag falls back at the end of this
        // block, before update() asks for the final painting.
        const QScopedValueRollback suspend(m_paintSuspended, true);
        // Restores only the side that the alignment leaves free: an alTop panel folded at 300 by
        // 150 unfolds to its current width by 150. With alClient no size is set here.
        if (value) {
            if (Align() == alTop || Align() == alBottom)
                resize(width(), m_savedHeight);
            else if (Align() == alLeft || Align() == alRight)
                resize(m_savedWidth, height());
            else if (Align() == alNone)
                resize(m_savedWidth, m_savedHeight);
        } else {
            // Both are read before the resize below replaces them.
            m_savedHeight = height();
            m_savedWidth = width();
            resize(23, m_headerHeight);
        }
        RealignParent(this);
    }
    placeButton();
    updateGlyph();
    update();
}

// The corners are inclusive. With a header height of 20 the full-width header spans rows -1 to 17,
// the other one rows 2 to 18.
QRect TLeftHeaderPanel::HeaderRect() const
{
    if (m_fullWidthHeader)
        return QRect(QPoint(0, -1), QPoint(width() - 1, m_headerHeight - 3));
    QRect r(QPoint(2, 2), QPoint(width() - 3, m_headerHeight - 2));
    if (m_expanded && Align() == alLeft)
        r.setRight(r.right() - 1);
    if (m_expanded && Align() == alRight)
        r.setLeft(r.left() + 1);
    return r;
}

// With a border of 2 and a header of 20 the insets are 2 left, 22 top, 2 right and 5 bottom.
QMargins TLeftHeaderPanel::ClientInsets() const
{
    const int b = BorderWidth();
    return QMargins(b, m_headerHeight + b, b, 3 + b);
}

void TLeftHeaderPanel::placeButton()
{
    // At least 14 pixels square, else as large as its glyph needs (a large font).
    const QSize hint = m_toggleButton->sizeHint();
    const int w = std::max(14, hint.width()), h = std::max(14, hint.height());
    // Stays 4 pixels from the right edge. A 14-pixel button in a header of 20 sits at row 3; in
    // one of 40 the centred 13 is capped at 4, so it keeps near the top.
    m_toggleButton->setGeometry(width() - w - 4, std::clamp((m_headerHeight - h) / 2, 0, 4), w, h);
}

void TLeftHeaderPanel::resizeEvent(QResizeEvent *event)
{
    TCustomResizedPanel::resizeEvent(event);
    placeButton();
}

void TLeftHeaderPanel::updateGlyph()
{
    // Indexed by TAlignPos: the arrow points the way the panel unfolds, right for apLeft, down for
    // apTop.
    static const char folded[] = {'0', '4', '6', '3', 't', '0'};
    QFont f = m_toggleButton->font();
    f.setBold(!m_expanded);
    f.setPointSize(m_expanded ? 7 : 8);
    m_toggleButton->setFont(f);
    m_toggleButton->setText(MarlettGlyph(QLatin1Char(m_expanded ? 'r' : folded[m_alignPos])));
}

// Gives back the old shortcut before taking a new one, so one accelerator at most is held; an id
// of 0 means none.
void TLeftHeaderPanel::grabMnemonic()
{
    if (m_mnemonicId)
        releaseShortcut(m_mnemonicId);
    m_mnemonicId = 0;
    const QKeySequence key = QKeySequence::mnemonic(TCustomResizedPanel::Caption());
    if (!key.isEmpty())
        m_mnemonicId = grabShortcut(key);
}

bool TLeftHeaderPanel::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(e)->shortcutId() == m_mnemonicId) {
        if (!isEnabled())
            return false;
        // Unfolding comes first, because a target inside the folded panel is hidden and would fail
        // the isVisible test below.
        SetExpanded(true);
        QWidget *target = FocusControl2 ? FocusControl2.data() : FocusControl1.data();
        if (target && target->hasFocus() && NextFocusControl)
            target = NextFocusControl;
        if (target && target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
            target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return TCustomResizedPanel::event(e);
}

void TLeftHeaderPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    Toggle();
    event->accept();
}

void TLeftHeaderPanel::paintEvent(QPaintEvent *)
{
    if (m_paintSuspended)
        return;
    QPainter p(this);
    p.fillRect(rect(), ColorOf(clWindow));
    const QRect header = HeaderRect();
    // The gradient needs the first two stops to differ; a difference in later stops alone still
    // paints flat.
    if (m_useGradient && m_header[0] != m_header[1])
        FillMultiGradient(p, header, {m_header[0], m_header[1], m_header[2], m_header[3]}, 64);
    else
        p.fillRect(header, m_header[0]);

    QString caption = QLatin1Char(' ') + Caption();
    // A handler changes only the text drawn here; the tooltip and the accelerator keep the stored
    // caption.
    OnGetCaption(this, caption);
    p.setFont(m_headerFont);
    p.setPen(m_headerFontColor);
    const int lineHeight = QFontMetrics(m_headerFont).height();
    QRect textRect = header.adjusted(2, 0, -10, 0);
    textRect.setTop(header.top() + (header.height() - lineHeight) / 2);
    textRect.setHeight(lineHeight);
    const Qt::Alignment h = Alignment() == taRightJustify ? Qt::AlignRight
        : Alignment() == taCenter                         ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    p.drawText(textRect, int(h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic),
               QFontMetrics(m_headerFont).elidedText(caption, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic));

    if (!m_expanded)
        return;
    // At 200 by 100 with a header of 20, border 2 and no side alignment, the body starts as (2,
    // 19) to (197, 99) and shrinks to (3, 20) to (196, 98).
    QRect body(QPoint(header.left(), header.bottom() + 1), QPoint(header.right(), height() - 1));
    if (m_fullWidthHeader) {
        body.setBottom(body.bottom() - 5);
        body.setRight(body.right() - 1);
    } else {
        body.adjust(1, 1, -1, -1);
        if (BorderWidth() > 2)
            body.adjust(0, 1, 0, -1);
    }
    p.setPen(m_header[0]);
    // Anticlockwise from the top-left corner: left, bottom, right, top.
    if (m_frameKinds & fkLeft)
        p.drawLine(body.topLeft(), body.bottomLeft());
    if (m_frameKinds & fkBottom)
        p.drawLine(body.bottomLeft(), body.bottomRight() + QPoint(1, 0));
    if (m_frameKinds & fkRight)
        p.drawLine(body.bottomRight(), body.topRight());
    if (m_frameKinds & fkTop)
        p.drawLine(body.topRight(), body.topLeft());
}
