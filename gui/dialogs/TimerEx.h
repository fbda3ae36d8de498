#pragma once
// TTimerEx: the screen service's timer (ITimer) over a Qt timer it owns; the
// handler runs on the main thread at each tick while it is enabled. Enabled
// from the start, 1000 ms, as a new timer of the platform was.

#include "services/AppServices.h"

#include <QTimer>

class TTimerEx : public ITimer {
public:
    TTimerEx();
    bool GetEnabled() const override { return m_enabled; }
    int GetInterval() const override { return m_timer.interval(); }
    std::function<void()> GetOnTimer() const override { return m_onTimer; }
    void SetEnabled(bool Value) override;
    void SetInterval(int Milliseconds) override;
    void SetOnTimer(std::function<void()> Handler) override;

private:
    void update();

    QTimer m_timer;
    bool m_enabled = true;
    std::function<void()> m_onTimer;
};
