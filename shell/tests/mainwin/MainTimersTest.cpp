// The main window's timers against the real server: the keep-alive chosen
// by the logon version, the idle lock on an injected clock, and the unlock
// that only the logged user's password, checked by the server, gives.

#include "../logon/LogonSuite.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "logon/JConnectionObj.h"
#include "logon/Jdblogdlg.h"
#include "mainwin/MainTimers.h"
#include "services/ShellServices.h"
#include "support/FakeServices.h"
#include "user/IUser60.h"

#include "support/Picture.h"

#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWidget>

namespace {

// Each test gets a live session of the user ewa, logged on through TJConnectionObj, with the user
// and the connection installed as services before the timers are made. Time is the member now,
// moved by assignment, and the login dialog is a lambda that takes its answers from typed. What
// the timers did is then read from the homes and prefilled members, the recorded screen messages
// and the session's row in _db_logons, fetched over a separate administrator's connection.
class MainTimers : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        // This static function hides the base suite's one, so the base setup has to be called by
        // name, and before the accounts are added.
        LogonSuite::SetUpTestSuite();
        AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        // The second account lets a test offer a login and password that are valid but belong to
        // somebody else.
        AddAccount(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.66"));
    }

protected:
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = StationConnection();
        session = std::make_unique<TJConnectionObj>(conn.get());
        session->ReadSystemInfo();
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(session->Authorize(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"), TJConnectionObj::amLogOn));
        user = std::make_shared<TIUser60>();
        user->SetSessionObject(session.get());
        user->SetLogin(QStringLiteral("ewa"));
        // The GUID is known only after the logon above has filled the registration.
        user->SetPersonGUID(session->Registration()->UserGUID);
        Services::Install<IUser>(user);
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);

        // The clock counts in milliseconds and reads the member at each call, so an assignment to
        // now is seen at once.
        timers = std::make_unique<TMainTimers>(nullptr, [this] { return now; });
        timers->GoHome = [this] { ++homes; };
        timers->LoginDialog = [this](QString &login, QString &password) {
            // The login shown is recorded before the script is looked at, so a dialog that ends as
            // cancelled for want of answers is counted too.
            prefilled << login;
            if (typed.isEmpty())
                return false;
            login = typed.takeFirst();
            password = typed.takeFirst();
            return true;
        };
    }
    void TearDown() override
    {
        // The timers go first, since their callbacks use this fixture; the services that point to
        // the session and the connection are uninstalled after them.
        timers.reset();
        Services::Install<IConnectSupport>(nullptr);
        Services::Install<IUser>(nullptr);
        SessionKey().clear();
    }

    // The argument is pasted in as an SQL expression, so a condition works as well as a column
    // name: "asleep_since IS NOT NULL" answers "1" or "0". A NULL comes back as the text NULL.
    QString SessionValue(const QString &column) const
    {
        return Value(*AdminConnection(), QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM %2._db_logons "
                                                        "WHERE session_key_sha = SHA2('%3', 256)")
                                             .arg(column, Auth(), SessionKey()));
    }
    // Ten minutes back is well outside the one minute that Fresh accepts, so Fresh can hold
    // afterwards only if last_seen was written again.
    void Age() const
    {
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE %1._db_logons SET last_seen = NOW() - INTERVAL 10 MINUTE "
                                                        "WHERE session_key_sha = SHA2('%2', 256)")
                                             .arg(Auth(), SessionKey()));
    }
    bool Fresh() const
    {
        return SessionValue(QStringLiteral("last_seen >= NOW() - INTERVAL 1 MINUTE")) == QStringLiteral("1");
    }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    // Declared after conn, and so destroyed before it, because it keeps working on the raw pointer
    // it was given.
    std::unique_ptr<TJConnectionObj> session;
    std::shared_ptr<TIUser60> user;
    std::shared_ptr<TSqlWork> work;
    std::unique_ptr<TMainTimers> timers;
    qint64 now = 0;
    int homes = 0;
    QStringList typed;       // login, password, login, password, ...
    QStringList prefilled;   // the login each dialog showed
};

TEST_F(MainTimers, TheKeepAliveFollowsTheLogonVersionAndKeepsTheSessionSeen)
{
    // The versions compare as decimal numbers, with a comma read as the point: 2.2 is above 2.15
    // and takes the newer call, though part by part 2 would be below 15. The change comes exactly
    // at 2.15, as 2.14 still pings.
    struct Case {
        const char *version;
        const char *procedure;
    } cases[] = {
        {"2.1", "_sys_db_logons_Tools('PING'"},
        {"2,1", "_sys_db_logons_Tools('PING'"},
        {"2.14", "_sys_db_logons_Tools('PING'"},
        {"2.15", "_sessions_APP('Check.and.SET.Client.Session'"},
        {"2.2", "_sessions_APP('Check.and.SET.Client.Session'"},
        {"3", "_sessions_APP('Check.and.SET.Client.Session'"},
    };
    QStringList sent;
    work->GetConnection()->TraceCallback = [&](const QString &sql) { sent << sql; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        timers->LogonVersion = [&] { return QString::fromLatin1(c.version); };
        bool closed = false;
        timers->AfterKeepAlive = [&] { closed = true; };
        // Ageing runs on the administrator's connection, so it leaves nothing in the traced list.
        Age();
        sent.clear();
        timers->PingTimerTimer();
        // Stability checks may be sent beside the keep-alive; they are dropped so that the count
        // below concerns the keep-alive alone.
        sent.removeIf([](const QString &sql) { return sql.contains(QLatin1String("CHECK.stability")); });
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].startsWith(QStringLiteral(" CALL ") + QLatin1String(c.procedure))) << sent[0].toStdString();
        EXPECT_FALSE(sent[0].contains(SessionKey()));
        EXPECT_TRUE(Fresh());
        EXPECT_TRUE(closed);
    }
}

TEST_F(MainTimers, NoInputForTheSetTimeLocksAndAnInputRestartsTheCount)
{
    TIdleWatch watch([this] { return now; });
    watch.SetIntervalSeconds(300);
    // The flag tells whether the program is locked; this input starts the count at 0.
    watch.Input(false);
    now = 299'000;
    EXPECT_FALSE(watch.Due());
    watch.Input(false);   // a key press at 4:59
    // The count restarted at 299,000, so the lock falls due at 299,000 + 300,000 = 599,000 and not
    // one millisecond sooner.
    now = 598'999;
    EXPECT_FALSE(watch.Due());
    now = 599'000;
    EXPECT_TRUE(watch.Due());
    EXPECT_FALSE(watch.Due()) << "fires once";

    // No setting (0) never locks; while locked an input does not count.
    TIdleWatch off([this] { return now; });
    off.SetIntervalSeconds(0);
    off.Input(false);
    now += 10'000'000;
    EXPECT_FALSE(off.Due());
    // The watch stopped when it fired, and an input made while locked must not start it again.
    watch.Input(true);
    EXPECT_FALSE(watch.Running());

    // The window's watch: a real key press starts it, 300 s later the poll
    // locks; the logged user's password unlocks.
    now = 0;
    timers->Idle().SetIntervalSeconds(300);
    QWidget w;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    timers->InstallInputWatch();
    // The widget has no tie to the timers, so the key press can reach them only through a watch
    // over the whole application.
    QCoreApplication::sendEvent(&w, &key);
    EXPECT_TRUE(timers->BezczynnoscTimer()->isActive());
    now = 299'999;
    timers->BezczynnoscTimerTimer();
    EXPECT_FALSE(timers->Locked());
    // The answers must be ready beforehand: the poll at 300,000 locks, asks and unlocks before it
    // returns. Locked is therefore false again afterwards, and the visit home and the two messages
    // are the proof of the lock.
    typed = {QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")};
    now = 300'000;
    timers->BezczynnoscTimerTimer();
    EXPECT_FALSE(timers->Locked());
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(services.Screen->Calls, (QStringList{QStringLiteral("Info:Aplikacja została zablokowana."),
                                                   QStringLiteral("Info:Aplikacja została odblokowana.")}));
    EXPECT_TRUE(timers->BezczynnoscTimer()->isActive());
}

TEST_F(MainTimers, OnlyTheLoggedUsersPasswordCheckedByTheServerUnlocks)
{
    int dialogsWhileLocked = 0;
    QString asleepWhileLocked;
    typed = {QStringLiteral("jan"), QStringLiteral("Jan.Haslo.66"),    // another user's valid login
             QStringLiteral("Ewa"), QStringLiteral("Ewa.Haslo.55"),    // the login's case differs
             QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.5"),     // a wrong password
             QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")};
    // A copy of the fixture's dialog is kept, because the assignment below replaces it.
    auto dialog = timers->LoginDialog;
    timers->LoginDialog = [&](QString &login, QString &password) {
        ++dialogsWhileLocked;
        EXPECT_TRUE(timers->Locked());
        // The row is read once, at the first dialog, which shows that the server knew of the lock
        // before anyone was asked.
        if (asleepWhileLocked.isEmpty())
            asleepWhileLocked = SessionValue(QStringLiteral("asleep_since IS NOT NULL"));
        if (dialogsWhileLocked == 1)
            return false;   // cancelled
        return dialog(login, password);
    };
    timers->ActionZablokujExecute();
    // One cancelled dialog and four scripted ones make five; the cancelled one never reached the
    // fixture's lambda, so prefilled holds four.
    EXPECT_EQ(dialogsWhileLocked, 5);
    EXPECT_EQ(prefilled, QStringList(4, QStringLiteral("ewa")));
    EXPECT_EQ(asleepWhileLocked, QStringLiteral("1"));
    EXPECT_FALSE(timers->Locked());
    EXPECT_EQ(SessionValue(QStringLiteral("asleep_since")), QStringLiteral("NULL"));
    // Each refused try said why before the dialog came back; a cancel did not.
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Warning:")),
              (QStringList{QStringLiteral("Warning:") + TMainTimers::OtherUserMessage,
                           QStringLiteral("Warning:") + TMainTimers::OtherUserMessage,
                           QStringLiteral("Warning:") + TMainTimers::WrongPasswordMessage}));

    // The server's check names the person: another user's valid password is
    // refused even when asked directly, and the session's registration keeps
    // the logged user and no password.
    EXPECT_FALSE(TMainTimers::ServerCheckLoggedUser(QStringLiteral("jan"), QStringLiteral("Jan.Haslo.66")));
    EXPECT_TRUE(TMainTimers::ServerCheckLoggedUser(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")));
    EXPECT_EQ(session->Registration()->Login, QStringLiteral("ewa"));
    EXPECT_EQ(session->Registration()->UserGUID, user->GetPersonGUID());
    EXPECT_TRUE(session->Registration()->Password.isEmpty());

    // The lock screen: the login dialog over the program's title.
    TELoginDialog lock;
    TMainTimers::PrepareLockDialog(lock, QStringLiteral("tarnik_demo"));
    lock.UserName->setText(QStringLiteral("ewa"));
    lock.show();
    // The caption is the title set in SetUp, not the name passed to PrepareLockDialog.
    EXPECT_EQ(lock.windowTitle(), QStringLiteral("Tarnik"));
    EXPECT_TRUE(SavePicture(&lock, QStringLiteral("lock-screen.png")));
    EXPECT_TRUE(SaveLargePicture(&lock, QStringLiteral("lock-screen-large.png")));
}

}   // namespace
