/*
 * Places a caption button and a close button above a client area that shows one of three
 * containers. headerHeight, which grows with the caption button's size hint, feeds the button
 * layout, the client insets and the painted frame, so the three agree. Closing only hides the
 * panel; SetActiveLeftConteners shows it again, even when the slot stays the same.
 */
#include "controls/LeftMainPanel.h"
#include "controls/Marlett.h"

#include "ui/AlignLayout.h"

#include <QMenu>
#include <QPainter>

TJvxSpeedButton::TJvxSpeedButton(QWidget *parent) : TSpeedButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
}

void TJvxSpeedButton::SetDropDownMenu(QMenu *menu)
{
    m_menu = menu;
    setMenu(menu);
}

TLeftMainPanel::TLeftMainPanel(QWidget *parent)
    : TResizePanel(parent),
      m_closeButton(new TSpeedButton(this)),
      m_captionButton(new TJvxSpeedButton(this))
{
    SetBevelOuter(bvNone);
    SetBevelInner(bvLowered);
    SetBorderWidth(2);
    SetAlignment(taLeftJustify);
    setMinimumSize(23, 20);
    resize(width(), 20);

    m_closeButton->resize(16, 16);
    QFont glyphFont = m_closeButton->font();
    glyphFont.setPointSize(7);
    m_closeButton->setFont(glyphFont);
    m_closeButton->setText(MarlettGlyph(QLatin1Char('r')));
    connect(m_closeButton, &QToolButton::clicked, this, [this] { hide(); });

    m_captionButton->resize(m_captionButton->width(), 20);
    m_captionButton->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 6px; }"));
    SetCaption(QStringLiteral("&Nawig"));
    placeButtons();
    UpdateClientInsets();
}

int TLeftMainPanel::headerHeight() const
{
    // 20 pixels, or what the caption needs at a larger font.
    return std::max(20, m_captionButton->sizeHint().height());
}

void TLeftMainPanel::placeButtons()
{
    m_closeButton->resize(m_closeButton->sizeHint().expandedTo(QSize(16, 16)));
    const int header = headerHeight();
    // The close button goes first, as the caption takes the width left of it. At width 200 with a
    // 16-pixel close button that one starts at 178 and the caption is 171 wide; in a very narrow
    // panel the caption shrinks to 0.
    m_closeButton->move(width() - 6 - m_closeButton->width(), 3 + (header - m_closeButton->height()) / 2);
    m_captionButton->setGeometry(3, 3, std::max(0, m_closeButton->x() - 4 - 3), header);
}

void TLeftMainPanel::resizeEvent(QResizeEvent *event)
{
    TResizePanel::resizeEvent(event);
    placeButtons();
}

QString TLeftMainPanel::Caption() const
{
    const QString text = m_captionButton->text().isEmpty() ? TResizePanel::Caption() : m_captionButton->text();
    // Reading the caption also refreshes the hint, so a text set directly on the caption button
    // gets there too.
    const_cast<TLeftMainPanel *>(this)->updateHint(text);
    return text;
}

void TLeftMainPanel::SetCaption(const QString &value)
{
    TResizePanel::SetCaption(value);
    m_captionButton->setText(value);
    updateHint(value);
}

void TLeftMainPanel::updateHint(const QString &caption) { setToolTip(QString(caption).remove(QLatin1Char('&'))); }

bool TLeftMainPanel::FlatCloseBtn() const { return m_closeButton->autoRaise(); }

void TLeftMainPanel::SetFlatCloseBtn(bool value) { m_closeButton->setAutoRaise(value); }

QMargins TLeftMainPanel::ClientInsets() const
{
    const int f = FrameWidth();
    return QMargins(f, headerHeight() + 2, f, f);
}

// A container for an inactive slot is only stored; it is reparented and hidden or shown when the
// active slot next changes. Null empties the slot.
void TLeftMainPanel::SetConteners(TLeftConteners slot, QWidget *container)
{
    m_conteners[slot] = container;
    // The active slot's container fills the panel at once.
    if (container && slot == m_active) {
        if (container->parentWidget() != this)
            container->setParent(this);
        SetControlAlign(container, alClient);
        // setParent leaves a widget hidden, so it has to be shown afterwards.
        container->show();
    }
}

void TLeftMainPanel::SetActiveLeftConteners(TLeftConteners value)
{
    if (value != m_active) {
        m_active = value;
        // All containers are aligned to the same area, so exactly the active one may be visible.
        for (int i = 0; i < int(m_conteners.size()); ++i) {
            QWidget *c = m_conteners[i];
            if (!c)
                continue;
            if (c->parentWidget() != this)
                c->setParent(this);
            c->raise();
            SetControlAlign(c, alClient);
            c->setVisible(i == int(m_active));
        }
    }
    setVisible(true);
}

void TLeftMainPanel::paintEvent(QPaintEvent *event)
{
    TResizePanel::paintEvent(event);
    QPainter p(this);
    // Four pixels taller than the caption button: with a header of 20 it covers rows 3 to 26. The
    // buttons, being children, are painted over it.
    QRect box(3, 3, width() - 6, headerHeight() + 4);
    Frame3D(p, box, ColorOf(clBtnHighlight), ColorOf(clBtnShadow), BevelWidth());
    Frame3D(p, box, Color(), Color(), BorderWidth());
}
