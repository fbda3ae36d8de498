#pragma once
// TCtrlTimer: a timer whose OnTimer runs when the program is idle (its event
// loop is about to wait), never in the middle of work that lets events run.
// Each tick only marks the timer pending; several ticks before the next idle
// moment give one OnTimer.

#include "core/Event.h"

#include <QObject>
#include <QTimer>

class TCtrlTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
public:
    explicit TCtrlTimer(QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    int Interval() const { return m_timer.interval(); }
    void SetInterval(int milliseconds);
    bool Pending() const { return m_pending; }

    TEvent<TCtrlTimer *> OnTimer;

private:
    void tick() { m_pending = true; }
    void idle();
    void update();

    QTimer m_timer;
    bool m_enabled = true;
    bool m_pending = false;
};
