#include "controls/CtrlTimer.h"

#include <QAbstractEventDispatcher>

TCtrlTimer::TCtrlTimer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TCtrlTimer::tick);
    // The loop is about to wait for events: the program is idle.
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &TCtrlTimer::idle);
    update();
}

void TCtrlTimer::SetEnabled(bool value)
{
    m_enabled = value;
    // A stopped timer has nothing left to run.
    if (!value)
        m_pending = false;
    update();
}

void TCtrlTimer::SetInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
    update();
}

void TCtrlTimer::update()
{
    if (m_enabled && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}

void TCtrlTimer::idle()
{
    if (!m_pending)
        return;
    m_pending = false;
    OnTimer(this);
}
