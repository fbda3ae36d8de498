#include "dialogs/TimerEx.h"

TTimerEx::TTimerEx()
{
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_onTimer)
            m_onTimer();
    });
}

void TTimerEx::SetEnabled(bool Value)
{
    m_enabled = Value;
    update();
}

void TTimerEx::SetInterval(int Milliseconds)
{
    m_timer.setInterval(Milliseconds);
    update();
}

void TTimerEx::SetOnTimer(std::function<void()> Handler)
{
    m_onTimer = std::move(Handler);
    update();
}

void TTimerEx::update()
{
    // As the platform's timer: it ticks only when enabled, with an interval
    // and a handler.
    if (m_enabled && m_timer.interval() > 0 && m_onTimer)
        m_timer.start();
    else
        m_timer.stop();
}
