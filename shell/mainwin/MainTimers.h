#pragma once
// The main window's timers: the session keep-alive every 30 seconds, the
// update check every 10 minutes, and the idle lock that locks the program
// after the configured time without keyboard or mouse input until the
// logged user gives his password again.
//
// The unlock checks the password on the server (the logon's check mode,
// within the logged session): the client keeps no password nor digest to
// compare with, the typed password lives only for the one check, and the
// server's answer must name the logged user, so another user's valid login
// keeps the program locked.
//
// Time is read through an injected clock (milliseconds, monotonic), so that
// tests move it instead of waiting; the idle timer polls it once a second.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QTimer;
class TELoginDialog;

// The time since the last input, against the configured limit.
class TIdleWatch {
public:
    using TClock = std::function<qint64()>;
    // Without a clock the monotonic clock of the process is read.
    explicit TIdleWatch(TClock Clock = {});

    // Seconds without input before the lock; 0 (or less) never locks.
    void SetIntervalSeconds(int Seconds) { m_intervalMs = Seconds > 0 ? qint64(Seconds) * 1000 : 0; }
    qint64 IntervalMs() const { return m_intervalMs; }
    bool Running() const { return m_running; }
    // Counts from now (nothing with no interval).
    void Start();
    void Stop() { m_running = false; }
    // A key press, mouse-button press or mouse move: the count starts again,
    // unless the program is locked (then the watch stays stopped).
    void Input(bool Locked);
    // True once when the watch runs and the interval has passed since the
    // last start; the watch stops then.
    bool Due();

private:
    TClock m_clock;
    qint64 m_intervalMs = 0;
    qint64 m_startedAt = 0;
    bool m_running = false;
};

class TMainTimers : public QObject {
    Q_OBJECT
public:
    static constexpr int PingIntervalMs = 30'000;
    static constexpr int TimeCheckIntervalMs = 600'000;
    static constexpr int IdlePollMs = 1'000;
    // The setting of the idle limit in seconds (0: no lock by itself).
    static const QString IdleSettingKey;
    static const QString LockedMessage;
    // Said when the unlock is refused: a wrong password, another login.
    static const QString WrongPasswordMessage;
    static const QString OtherUserMessage;
    static const QString UnlockedMessage;
    static const QString SleepVerb;
    static const QString WakeUpVerb;

    // The timers are children of this object; the input watch is installed
    // on the application by InstallInputWatch.
    explicit TMainTimers(QObject *parent = nullptr, TIdleWatch::TClock Clock = {});
    ~TMainTimers() override;

    // The keep-alive statement for the server's logon version ("." the
    // decimal separator): below 2.15 the PING of the session tools, else the
    // session check; both name the session by its handle and prove it for
    // the connection.
    static QString KeepAliveSQL(const QString &LogonVersion, uint64_t ConnectionId);
    // The idle lock's notice to the server (SleepVerb or WakeUpVerb).
    static QString DoInfoSQL(const QString &Verb, uint64_t ConnectionId);

    // Reads the idle limit from the settings store (default 0) and starts
    // the keep-alive and update-check timers.
    void Start();
    void InstallInputWatch();

    // --- Timer events
    void PingTimerTimer();
    void TimeCheckItTimer();
    // The idle poll: locks when the watch is due.
    void BezczynnoscTimerTimer();
    // The idle refresh's part: the blink state of the update button toggles
    // while an update waits; answers the image to show (80 or 67), or -1.
    int UpdateButtonImage();

    // The lock ("Zablokuj program"): home page, the server told, the
    // information, then the login dialog until the logged user's password
    // checks on the server; the server told again, the information, unlocked.
    void ActionZablokujExecute();
    bool Locked() const { return m_locked; }
    bool UpdateWaiting() const { return m_updateWaiting; }

    TIdleWatch &Idle() { return m_idle; }
    QTimer *PingTimer() const { return m_pingTimer; }
    QTimer *TimeCheckit() const { return m_timeCheckit; }
    QTimer *BezczynnoscTimer() const { return m_idleTimer; }

    // --- What the window and the tests plug in
    // Shows the home page (the main window's GoHome).
    std::function<void()> GoHome;
    // The program was locked (true) or unlocked (false): the main window
    // hides its contents while locked.
    std::function<void(bool Locked)> LockChanged;
    // The login dialog with the login pre-filled: false when cancelled.
    std::function<bool(QString &Login, QString &Password)> LoginDialog;
    // Whether the login and password are the logged user's, asked of the
    // server; the default asks the logged session's check mode.
    std::function<bool(const QString &Login, const QString &Password)> CheckLoggedUser;
    // Runs a statement of the session (the default: the connection support).
    std::function<void(const QString &Sql)> Exec;
    // The server's logon version and the connection id (defaults: the
    // logged session's registration and the main connection).
    std::function<QString()> LogonVersion;
    std::function<uint64_t()> ConnectionId;
    // Whether a newer program file waits (default: the program folder's new\).
    std::function<bool()> IsUpdateWaiting;
    // Run after each keep-alive: the trade module's cached dataset closes.
    std::function<void()> AfterKeepAlive;

    // The lock's login dialog: captioned with the program's title, the
    // database shown, the login pre-filled (and editable).
    static void PrepareLockDialog(TELoginDialog &Dialog, const QString &DatabaseId);
    static bool LockLoginDialog(const QString &DatabaseId, QString &Login, QString &Password);

    // The logged user's check by default: the logon's check mode on the
    // logged session, whose registration is put back afterwards; true only
    // when the server verified the password of the logged person.
    static bool ServerCheckLoggedUser(const QString &Login, const QString &Password);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void exec(const QString &Sql);
    uint64_t connectionId() const;

    TIdleWatch m_idle;
    QTimer *m_pingTimer;
    QTimer *m_timeCheckit;
    QTimer *m_idleTimer;
    bool m_locked = false;
    bool m_updateWaiting = false;
    bool m_blink = false;
    bool m_unlocking = false;
};
