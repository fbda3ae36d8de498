#pragma once
// The server-message timer of a document window on the edit copy: every 10
// seconds it asks the trade module's counters (M_Zelto, "CC_OP") whether
// server messages wait for documents on the edit copy; when some do, it
// stops, lets the edit copy's message protocol handle the document's
// messages (event "ALL": shown, asked), calls OnClose when their outcome
// says the editing is to end and starts again, also when the handling
// failed. The counters are closed after every poll, so the next one reads
// the server anew. Without the trade module nothing waits.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TNgERecMsgTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int Interval = 10000;

    TNgERecMsgTimer(const QString &Guid, std::function<void()> OnClose, QObject *parent = nullptr);

    void Start();
    void Stop();
    [[nodiscard]] bool IsActive() const { return m_timer.isActive(); }
    // One poll, as the timer runs it; true when the document's messages
    // were handled.
    bool Tick();

private:
    QString m_guid;
    std::function<void()> m_onClose;
    QTimer m_timer;
};
