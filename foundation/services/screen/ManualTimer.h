#pragma once
// TManualTimer: the timer of the scripted screen service; it ticks only when
// the test says so.

#include "services/AppServices.h"

#include <functional>

class TManualTimer : public ITimer {
public:
    bool GetEnabled() const override { return Enabled; }
    int GetInterval() const override { return Interval; }
    std::function<void()> GetOnTimer() const override { return OnTimer; }
    void SetEnabled(bool Value) override { Enabled = Value; }
    void SetInterval(int Milliseconds) override { Interval = Milliseconds; }
    void SetOnTimer(std::function<void()> Handler) override { OnTimer = std::move(Handler); }
    // One tick: the handler runs when the timer is enabled.
    void Fire()
    {
        if (Enabled && OnTimer)
            OnTimer();
    }

    bool Enabled = true;
    int Interval = 1000;
    std::function<void()> OnTimer;
};
