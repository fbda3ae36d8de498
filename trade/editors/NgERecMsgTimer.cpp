#include "trade/editors/NgERecMsgTimer.h"

#include "trade/editors/C_OpngE.h"

#include "trade/documents/M_Zelto.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcNgEMsgTimer, "tarnik.trade.editcopy.timer")

TNgERecMsgTimer::TNgERecMsgTimer(const QString &Guid, std::function<void()> OnClose, QObject *parent)
    : QObject(parent), m_guid(Guid), m_onClose(std::move(OnClose))
{
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

void TNgERecMsgTimer::Start() { m_timer.start(); }

void TNgERecMsgTimer::Stop() { m_timer.stop(); }

bool TNgERecMsgTimer::Tick()
{
    IM_Zelto *trade = M_Zelto();
    if (!trade)
        return false;
    // Every poll reads the server anew.
    if (trade->GetCounter(u"CC_OP"_s) <= 0) {
        trade->CloseCounters();
        return false;
    }
    const bool running = m_timer.isActive();
    m_timer.stop();
    int outcome = 0;
    bool handled = true;
    try {
        outcome = TShellOpngE::HandleServerMessage(m_guid, u"ALL"_s);
    } catch (const std::exception &e) {
        qCWarning(lcNgEMsgTimer) << "server messages of" << m_guid << "not read:" << e.what();
        handled = false;
    }
    // The counters are read anew and the timer runs again whatever the
    // handling did; the window closes last (it may free the timer).
    trade->CloseCounters();
    if (running)
        m_timer.start();
    if (handled && outcome == 2 && m_onClose)
        m_onClose();
    return handled;
}
