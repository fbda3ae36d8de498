/*
 * Keeps the server session alive, looks for a waiting program update and locks the program after a
 * spell without input. Start reads the idle limit and starts the two periodic timers; the idle
 * count begins with the first input the application-wide event filter sees, and a one-second poll
 * then asks TIdleWatch whether the limit has passed. A due watch and a direct call share one lock
 * routine, which repeats the login until the check succeeds. While m_locked is set, input does not
 * restart the watch. Statements, the login dialog and the password check go through replaceable
 * function members.
 */
#include "mainwin/MainTimers.h"

#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"
#include "logon/JConnectionObj.h"
#include "logon/Jdblogdlg.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "services/SessionProof.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sorvan/VersionCheck.h"
#include "user/IUser60.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcTimers, "tarnik.shell.timers")

// The logon version from which the session check replaces the PING.
constexpr double SessionCheckVersion = 2.15;
constexpr int UpdateImageOn = 80;
constexpr int UpdateImageOff = 67;

qint64 processClock()
{
    static QElapsedTimer clock;
    // Started by the first reading, so times count from that call and only differences between
    // readings mean anything.
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

TIUser60 *loggedUser()
{
    return dynamic_cast<TIUser60 *>(CurrentUser());
}
}   // namespace

// --- TIdleWatch ---------------------------------------------------------------

TIdleWatch::TIdleWatch(TClock Clock) : m_clock(Clock ? std::move(Clock) : TClock(processClock)) {}

void TIdleWatch::Start()
{
    // With a limit of 0 the watch does not run, so Due stays false.
    m_running = m_intervalMs > 0;
    m_startedAt = m_clock();
}

void TIdleWatch::Input(bool Locked)
{
    Stop();
    if (!Locked && m_intervalMs > 0)
        Start();
}

bool TIdleWatch::Due()
{
    // With a limit of 300 s (300000 ms) and a start at 10000, the watch is due from the reading
    // 310000 on.
    if (!m_running || m_clock() - m_startedAt < m_intervalMs)
        return false;
    m_running = false;
    return true;
}

// --- TMainTimers --------------------------------------------------------------

const QString TMainTimers::IdleSettingKey = QStringLiteral("KontrolaAktywnosciStanowiska");
const QString TMainTimers::LockedMessage = QStringLiteral("Aplikacja została zablokowana.");
const QString TMainTimers::WrongPasswordMessage = QStringLiteral("Niepoprawne hasło. Program pozostaje zablokowany.");
const QString TMainTimers::OtherUserMessage =
    QStringLiteral("Program może odblokować tylko zalogowany użytkownik. Program pozostaje zablokowany.");
const QString TMainTimers::UnlockedMessage = QStringLiteral("Aplikacja została odblokowana.");
const QString TMainTimers::SleepVerb = QStringLiteral("DO.SLEEP");
const QString TMainTimers::WakeUpVerb = QStringLiteral("DO.WAKE.UP");

// Prepares the timers without starting them and sets the default functions; GoHome, LockChanged,
// LoginDialog and AfterKeepAlive get no default and are tested before each call.
TMainTimers::TMainTimers(QObject *parent, TIdleWatch::TClock Clock)
    : QObject(parent), m_idle(std::move(Clock)), m_pingTimer(new QTimer(this)), m_timeCheckit(new QTimer(this)),
      m_idleTimer(new QTimer(this))
{
    m_pingTimer->setObjectName(QStringLiteral("PingTimer"));
    m_pingTimer->setInterval(PingIntervalMs);
    connect(m_pingTimer, &QTimer::timeout, this, &TMainTimers::PingTimerTimer);
    m_timeCheckit->setObjectName(QStringLiteral("TimeCheckit"));
    m_timeCheckit->setInterval(TimeCheckIntervalMs);
    connect(m_timeCheckit, &QTimer::timeout, this, &TMainTimers::TimeCheckItTimer);
    m_idleTimer->setObjectName(QStringLiteral("BezczynnoscTimer"));
    m_idleTimer->setInterval(IdlePollMs);
    connect(m_idleTimer, &QTimer::timeout, this, &TMainTimers::BezczynnoscTimerTimer);

    CheckLoggedUser = &TMainTimers::ServerCheckLoggedUser;
    // Without a connection support the statement is dropped without an error.
    Exec = [](const QString &Sql) {
        if (IConnectSupport *cs = ConnectSupport())
            cs->ExecSQLText(Sql);
    };
    LogonVersion = [] {
        const TIUser60 *user = loggedUser();
        TDBSessionPersist *session = user ? user->GetSessionObject() : nullptr;
        return session ? session->Registration()->LogonVersion : QString();
    };
    ConnectionId = [] {
        IConnectSupport *cs = ConnectSupport();
        TSQLConnection *conn = cs ? cs->GetConnection() : nullptr;
        return conn ? conn->ConnectionId() : uint64_t(0);
    };
    // The leading :: selects the free function; the plain name would mean the member being
    // assigned here.
    IsUpdateWaiting = [] { return ::IsUpdateWaiting(QCoreApplication::applicationFilePath()); };
}

TMainTimers::~TMainTimers()
{
    // The application object may already be gone when the timers are destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QString TMainTimers::KeepAliveSQL(const QString &LogonVersion, uint64_t ConnectionId)
{
    bool ok = false;
    // A decimal comma is accepted too: "2,14" reads as 2.14 and gives the PING, "2.15" gives the
    // session check. The version compares as a number, so "2.10" counts as 2.1 and is below 2.15.
    const double version = QString(LogonVersion).trimmed().replace(u',', u'.').toDouble(&ok);
    const QString handle = SessionHandle(SessionKey());
    // An empty or unreadable version leaves ok false and falls through to the session check. The
    // small tolerance keeps rounding from putting 2.15 below the limit.
    if (ok && version < SessionCheckVersion - 1e-9) {
        const QString action = QStringLiteral("PING");
        return QStringLiteral(" CALL _sys_db_logons_Tools('%1', '%2', 0, '', '%3', '', '', '', '', '') ")
            .arg(action, handle, SessionProof(SessionKey(), action, ConnectionId, QString()));
    }
    const QString action = QStringLiteral("Check.and.SET.Client.Session");
    return QStringLiteral(" CALL _sessions_APP('%1', '%2', '%3', '', '', '', '') ")
        .arg(action, handle, SessionProof(SessionKey(), action, ConnectionId, QString()));
}

QString TMainTimers::DoInfoSQL(const QString &Verb, uint64_t ConnectionId)
{
    // The proof binds the verb, so a proof of the sleep cannot wake.
    const QString action = QStringLiteral("rec.Do_Info");
    // For the sleep notice the proof is made over "rec.Do_Info:DO.SLEEP", while the statement
    // carries the action and the verb as separate arguments.
    return QStringLiteral("CALL _sessions_APP('%1', '%2', '%3', '%4', '', '' , '')")
        .arg(action, SessionHandle(SessionKey()), Verb,
             SessionProof(SessionKey(), action + u':' + Verb, ConnectionId, QString()));
}

void TMainTimers::Start()
{
    int seconds = 0;
    if (IRegKelt *reg = RegKelt()) {
        try {
            // If the read throws, seconds stays 0: the idle lock is off, but both timers below
            // still start.
            seconds = reg->ReadInteger(IdleSettingKey, 0);
        } catch (const std::exception &e) {
            qCWarning(lcTimers) << "the idle limit could not be read:" << e.what();
        }
    }
    m_idle.SetIntervalSeconds(seconds);
    // Checked at once, because the timer's first check comes only after its full interval. The
    // result is kept, so UpdateButtonImage can be called often without repeating the check.
    m_updateWaiting = IsUpdateWaiting && IsUpdateWaiting();
    m_pingTimer->start();
    m_timeCheckit->start();
}

void TMainTimers::InstallInputWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

uint64_t TMainTimers::connectionId() const
{
    return ConnectionId ? ConnectionId() : 0;
}

void TMainTimers::exec(const QString &Sql)
{
    // The connection's own handling has run its lost-connection rounds; what
    // still fails is the application's error, and the timers go on.
    try {
        if (Exec)
            Exec(Sql);
    } catch (const std::exception &e) {
        Screen().Errors().ShowException(e);
    }
}

void TMainTimers::PingTimerTimer()
{
    exec(KeepAliveSQL(LogonVersion ? LogonVersion() : QString(), connectionId()));
    // Runs even when the statement failed, since exec reports standard exceptions and returns
    // normally.
    if (AfterKeepAlive)
        AfterKeepAlive();
}

void TMainTimers::TimeCheckItTimer()
{
    m_updateWaiting = IsUpdateWaiting && IsUpdateWaiting();
}

void TMainTimers::BezczynnoscTimerTimer()
{
    if (!m_idle.Due())
        return;
    // The poll stops before the lock begins, because the lock waits in dialogs; it starts again
    // after the unlock or with later input.
    m_idleTimer->stop();
    ActionZablokujExecute();
}

int TMainTimers::UpdateButtonImage()
{
    if (!m_updateWaiting)
        return -1;
    // The first call with an update waiting answers 80, the next 67, then 80 again; without an
    // update the blink state is left alone.
    m_blink = !m_blink;
    return m_blink ? UpdateImageOn : UpdateImageOff;
}

// Installed on the application, this sees the events of its objects before they do. It only
// observes: the result comes from the base class, so input still reaches its target.
bool TMainTimers::eventFilter(QObject *watched, QEvent *event)
{
    bool input = false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
        input = true;
        break;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        input = button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
        break;
    }
    default:
        break;
    }
    if (input) {
        m_idle.Input(m_locked);
        // The poll is started only if Input left the watch running, which it does not while locked
        // or with a limit of 0.
        if (m_idle.Running() && !m_idleTimer->isActive())
            m_idleTimer->start();
    }
    return QObject::eventFilter(watched, event);
}

void TMainTimers::ActionZablokujExecute()
{
    // The login dialog can let other events through, so a second lock request may arrive while
    // this one waits; it is ignored instead of opening another dialog.
    if (m_unlocking)
        return;
    const QScopedValueRollback<bool> guard(m_unlocking, true);
    // Skipped when an earlier call returned still locked for want of a login dialog; such a call
    // goes straight to the login.
    if (!m_locked) {
        if (GoHome)
            GoHome();
        // A failing notice is shown by exec and does not prevent the lock.
        exec(DoInfoSQL(SleepVerb, connectionId()));
        ScreenInfo(LockedMessage);
        m_locked = true;
        if (LockChanged)
            LockChanged(true);
        // Input that arrived during the steps above, before m_locked was set, may have restarted
        // the watch, so both are stopped here.
        m_idle.Stop();
        m_idleTimer->stop();
    }
    const IUser *user = CurrentUser();
    const QString loggedLogin = user ? user->GetLogin() : QString();
    for (;;) {
        // Each round offers the logged login afresh, whatever was typed before. Another login
        // fails the exact comparison below and is refused without asking CheckLoggedUser.
        QString login = loggedLogin;
        QString password;
        const bool entered = LoginDialog && LoginDialog(login, password);
        // The typed password lives only for the one check.
        const bool ok = entered && login == loggedLogin && CheckLoggedUser && CheckLoggedUser(login, password);
        // Overwritten first, because clear() alone would release the string without erasing its
        // characters.
        password.fill(QChar(0));
        password.clear();
        if (ok)
            break;
        // A cancelled dialog does not end the loop: it comes back without a warning.
        if (!LoginDialog)
            return;   // nothing can unlock: stays locked
        // A refused try is told before the dialog comes back.
        if (entered)
            ScreenWarning(login == loggedLogin ? WrongPasswordMessage : OtherUserMessage, QString());
    }
    exec(DoInfoSQL(WakeUpVerb, connectionId()));
    ScreenInfo(UnlockedMessage);
    m_locked = false;
    if (LockChanged)
        LockChanged(false);
    // Counting resumes at once, without waiting for the first input after the unlock.
    m_idle.Start();
    if (m_idle.Running())
        m_idleTimer->start();
}

void TMainTimers::PrepareLockDialog(TELoginDialog &Dialog, const QString &DatabaseId)
{
    IApplicationSupport *support = ApplicationSupport();
    const QString title = support ? support->GetTitle() : QCoreApplication::applicationName();
    Dialog.SetCaption(title);
    Dialog.LDBName->setText(QStringLiteral("Baza danych: %1").arg(DatabaseId));
    Dialog.LDBName->setVisible(!DatabaseId.isEmpty());
    Dialog.LOpis->setText(LockedMessage);
}

bool TMainTimers::LockLoginDialog(const QString &DatabaseId, QString &Login, QString &Password)
{
    TELoginDialog dialog;
    PrepareLockDialog(dialog, DatabaseId);
    return dialog.Run(Login, Password);
}

bool TMainTimers::ServerCheckLoggedUser(const QString &Login, const QString &Password)
{
    TIUser60 *user = loggedUser();
    auto *session = user ? dynamic_cast<TJConnectionObj *>(user->GetSessionObject()) : nullptr;
    if (!session)
        return false;
    TSessionRegistrationPersist *r = session->Registration();
    // Authorize works on the live registration of the session, so its state is copied first and a
    // check, passed or failed, leaves the logged session as it was.
    const TSessionRegistrationPersist kept = *r;
    const bool keptAdministrator = session->VerifiedAdministrator;
    // Runs on each way out, including an exception. The password is emptied after the copy goes
    // back, so one held in the saved registration does not return.
    auto restore = qScopeGuard([&] {
        *r = kept;
        r->Password.clear();
        session->VerifiedAdministrator = keptAdministrator;
    });
    try {
        const bool ok = session->Authorize(Login, Password, TJConnectionObj::amCheck);
        // Compared before the guard restores the registration, so UserGUID is still the one left
        // by this check. An empty id is refused, as two empty ids would otherwise match.
        return ok && !r->UserGUID.isEmpty() && r->UserGUID == user->GetPersonGUID();
    } catch (const std::exception &e) {
        // The connection's own handling has shown the error; the dialog repeats.
        qCWarning(lcTimers) << "the unlock check failed:" << e.what();
        return false;
    }
}
