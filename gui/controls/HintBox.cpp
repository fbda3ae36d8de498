/*
 * Shows a frameless tooltip window at a given place and takes it away when a one-shot timer runs
 * out. Each activation sets text and geometry anew and restarts that timer; hiding, by the timer
 * or by a caller, stops it.
 */
#include "controls/HintBox.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

THintBox::THintBox(QWidget *parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HintBox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { HideHint(); });
}

void THintBox::ActivateHint(const QRect &Rect, const QString &Text)
{
    m_autoHide = true;
    m_text = Text;
    QRect r = Rect;
    // The screen is the one under the rectangle's centre, or the primary one when the centre lies
    // off every screen.
    const QScreen *screen = QGuiApplication::screenAt(r.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
        if (r.right() > area.right())
            r.moveRight(area.right());
        // Left and top are checked last so that they win for an oversized box: one 1200 wide on a
        // screen 1000 wide starts at the left edge and runs off the right.
        if (r.left() < area.left())
            r.moveLeft(area.left());
        if (r.top() < area.top())
            r.moveTop(area.top());
    }
    setGeometry(r);
    show();
    raise();
    update();
    restartTimer();
    m_shown = true;
}

void THintBox::HideHint()
{
    hide();
    m_autoHide = false;
    m_timer.stop();
    m_shown = false;
}

void THintBox::restartTimer()
{
    m_timer.stop();
    if (m_hideDelay > 0 && m_autoHide)
        m_timer.start(m_hideDelay);
}

void THintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(rect().adjusted(1, 0, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
    if (OnPaint)
        OnPaint(this, painter);
}
