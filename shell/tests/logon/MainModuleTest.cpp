// The main data module and its start-up connector: the choice of the
// database from the station's list or the connections file, the schema
// chosen on the server once a run, the database account by server type, the
// session variables of a new session, the log-off calls and the name of the
// SQL error log.

#include "LogonSuite.h"

#include "logon/C_Main.h"
#include "logon/D_Main.h"
#include "logon/FR_Login.h"
#include "logon/F_SorvanHello.h"
#include "logon/JConnectionObj.h"

#include "services/AppServices.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "settings/RegistryWin.h"
#include "support/FakeServices.h"
#include "ui/Button.h"
#include "user/IUser60.h"
#include "user/c_User60.h"
#include "support/MemoryRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <optional>

namespace {
// The station's stores of one test: registry, connections file, the run's
// remembered schema and start flags, the fake services.
struct StationScope {
    // The registry, the file name and the remembered schema are process-wide, so each test gets
    // its own. The old file name is saved before it is overwritten through the reference. A schema
    // remembered from an earlier test would let the next one connect without its dialog.
    StationScope()
    {
        registry = std::make_shared<TMemoryRegistry>();
        Services::Install<IRegistryWin>(registry);
        savedFile = ConnectionsFileName();
        ConnectionsFileName() = dir.filePath(QStringLiteral("dbxconnections.ini"));
        ForgetServerDatabase();
    }
    // Undoes the set-up and also empties the default database account, which the tests set along
    // the way and a later one would otherwise inherit.
    ~StationScope()
    {
        Services::Install<IRegistryWin>(nullptr);
        ConnectionsFileName() = savedFile;
        ForgetServerDatabase();
        SetDefaultDatabaseAccount(QString(), QString());
    }
    // Writes the connections file, owner-only, from "[section]" and "name=value" lines.
    void WriteConnections(const QStringList &lines)
    {
        QFile f(ConnectionsFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(u'\n').toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The members are built before the constructor's body and destroyed after the destructor's.
    // The folder therefore has its path when the file name is set, and lasts until that name
    // points elsewhere again.
    QTemporaryDir dir;
    std::shared_ptr<TMemoryRegistry> registry;
    FakeServicesScope services;
    QString savedFile;
};
}   // namespace

// --- The choice of the database --------------------------------------------

TEST(DatabaseChoiceTest, TheStoredNameAndTheListsDecideWhetherAndWhatIsOffered)
{
    // The fields stored, own and family are what the registry holds at the start; an empty one is
    // not written at all. The two After fields are read back from the station's own key, never
    // from the family's.
    struct Case {
        const char *name;
        QString stored, own, family;
        // An answer may be the text of an entry or its index from 0: Variant(1) on the list A;B
        // picks B.
        Variant answer;   // the dialog's answer; Null cancels
        QString chosen;
        QString offered;   // the dialog's call, empty when none
        QString storedAfter, listAfter;
        bool aborted;
    };
    const QString caption = QStringLiteral("Wybierz bazę (serwer) danych: ");
    const QString none;
    // A choice moves to the front and the others keep their order: C out of A;B;C is stored as C,
    // A, B, parted by line ends even where semicolons were read. A choice from the family list is
    // stored in the station's own list. Without a stored name the sections of the file are offered
    // and nothing is written.
    const Case cases[] = {
        {"stored name, list of one: no dialog", "A", "A", "X;Y", Variant(), "A", none, "A", "A", false},
        {"stored name, no lists: no dialog", "A", "", "", Variant(), "A", none, "A", "", false},
        {"stored name, list of three: chosen first", "A", "A;B;C", "", Variant(QStringLiteral("C")), "C",
         caption + "|A;B;C", "C", "C\r\nA\r\nB", false},
        {"stored name, own list empty: the family list", "A", "", "A;B", Variant(1), "B", caption + "|A;B", "B",
         "B\r\nA", false},
        {"stored name, list by lines, cancelled", "A", "A\r\nB", "", Variant::Null(), "A", caption + "|A;B", "A",
         "A\r\nB", true},
        {"no stored name: the file's sections even with a list", "", "X;Y", "", Variant(QStringLiteral("Druga")),
         "Druga", caption + "|Demo;Druga", "", "X;Y", false},
        {"no stored name, cancelled", "", "", "", Variant::Null(), "", caption + "|Demo;Druga", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StationScope station;
        station.WriteConnections({"[Demo]", "Database=demo", "[Druga]", "Database=druga"});
        if (!c.stored.isEmpty())
            station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", c.stored);
        if (!c.own.isEmpty())
            station.registry->Values.insert(DatabaseListKey() + "|ALL DATABASE NAME", c.own);
        if (!c.family.isEmpty())
            station.registry->Values.insert(FamilyDatabaseListKey() + "|ALL DATABASE NAME", c.family);
        // Null is queued as well, since it is the answer that cancels the dialog.
        if (c.answer.HasValue() || c.answer.IsNull())
            station.services.Screen->Values.push_back(c.answer);
        // Counted after the starting values are in place, so the difference is the work of
        // ChooseDatabase alone.
        const int writesBefore = station.registry->Writes;
        QString name;
        ChooseDatabase(name);
        EXPECT_EQ(StartAborted(), c.aborted);
        // After a cancel the start is off, so the name is not compared.
        if (!c.aborted) {
            EXPECT_EQ(name, c.chosen);
        }
        EXPECT_EQ(station.services.Screen->Calls,
                  c.offered.isEmpty() ? QStringList() : QStringList{"RadioChoice:" + c.offered});
        EXPECT_EQ(station.registry->Value(DatabaseListKey(), "DATABASE NAME"), c.storedAfter);
        EXPECT_EQ(station.registry->Value(DatabaseListKey(), "ALL DATABASE NAME"), c.listAfter);
        // The registry is written only when one stored name gives way to another. The same choice,
        // a cancel and a missing stored name must each leave the count as it was.
        if (c.chosen == c.stored || c.aborted || c.stored.isEmpty()) {
            EXPECT_EQ(station.registry->Writes, writesBefore) << "nothing is stored";
        }
    }
}

TEST(DatabaseChoiceTest, TheAccountFollowsTheServerType)
{
    StationScope station;
    // The user and password in this section differ from the fixed accounts below, so the test can
    // tell which source was used.
    station.WriteConnections(
        {"[Demo]", "HostName=db.firma.local", "User_Name=stacja", "Password=tajne", "SysdbaPassword="});
    struct Case {
        int serverType;
        QString user, password;
    } cases[] = {{0, "root", ""}, {4, "sysdba", "masterkey"}, {2, "stacja", "tajne"}, {1, "stacja", "tajne"}};
    TIUser60 user;
    user.SetDatabase(QStringLiteral("Demo"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serverType);
        user.SetServerType(c.serverType);
        // The name is in capitals and the value is another user's. If the line were matched with
        // case, a second user line would be added and the list would have four lines, not three.
        QStringList params{"HostName=db.firma.local", "USER_NAME=inny"};
        user.FillCredentials(params);
        EXPECT_EQ(ParamLineValue(params, "User_Name"), c.user);
        EXPECT_EQ(ParamLineValue(params, "Password"), c.password);
        EXPECT_EQ(params.size(), 3) << "the user line is replaced, not added";
    }
}

TEST(DatabaseChoiceTest, TheErrorLogIsNamedAfterTheLogin)
{
    QTemporaryDir dir;
    // A fixed time makes the name predictable and shows the leading zeros: month 3, day 9 and 7:05
    // become 03-09_07-05.
    const QDateTime now(QDate(2026, 3, 9), QTime(7, 5));
    struct Case {
        QString login, ending;
    } cases[] = {{"a.b/c", "/log/ErrLog_2026-03-09_07-05_a_b_c.sql"},
                 {"", "/log/ErrLog_2026-03-09_07-05_SU.sql"},
                 {"x,y-z\\w", "/log/ErrLog_2026-03-09_07-05_x_y_z_w.sql"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.toStdString());
        const QString name = ErrorLogFileName(c.login, now, dir.path());
        EXPECT_EQ(name, dir.path() + c.ending);
        // The folder did not exist before the first call, so the function itself has made it.
        EXPECT_TRUE(QFileInfo(dir.filePath("log")).isDir());
    }
    // A plain file stands where the folder should be, so no log folder can be made under it. The
    // login is then left out of the name too.
    QFile blocker(dir.filePath("plik"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_EQ(ErrorLogFileName("jan", now, blocker.fileName()), "ErrLog_2026-03-09_07-05.sql")
        << "no log folder: the time alone, in the current folder";
}

TEST(DatabaseChoiceTest, UnhandledExceptionsShowOnlyWhileAsked)
{
    FakeServicesScope services;
    // The flag is process-wide, so it is saved here and restored by the guard however the test
    // ends.
    const bool saved = ShowErrorMessages();
    auto restore = qScopeGuard([saved] { SetShowErrorMessages(saved); });
    const EDatabaseError error(QStringLiteral("Coś poszło źle"));
    SetShowErrorMessages(false);
    // The handler is static and is called directly, so no main module has to be built. The same
    // exception is passed twice, and only the flag makes the difference.
    TDMain::ApplicationEvents1Exception(error);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    SetShowErrorMessages(true);
    TDMain::ApplicationEvents1Exception(error);
    EXPECT_EQ(services.Screen->Calls, QStringList{"Exception:Coś poszło źle"});
}

// --- Against the server -------------------------------------------------------

class MainModuleTest : public LogonSuite {
protected:
    void SetUp() override
    {
        station.services.Support->Title = QStringLiteral("Tarnik");
        // The same object is kept in the fixture and installed as the service, so a test can look
        // at what the module has put into it.
        work = std::make_shared<TSqlWork>();
        Services::Install<IConnectSupport>(work);
        const QStringList params = StationParams();
        // Demo has the station's parameters unchanged. Gwiazdka has a star for the database, which
        // leaves the schema to be chosen on the server. Obca has the star and a wrong password, so
        // its account is refused.
        QStringList lines{"[Demo]"};
        lines << params;
        lines << "[Gwiazdka]";
        for (const QString &p : params)
            lines << (p.startsWith("Database=") ? QStringLiteral("Database=*") : p);
        lines << "[Obca]";
        for (const QString &p : params)
            lines << (p.startsWith("Database=")       ? QStringLiteral("Database=*")
                          : p.startsWith("Password=") ? QStringLiteral("Password=zlehaslo")
                                                      : p);
        station.WriteConnections(lines);
    }
    void TearDown() override
    {
        // The splash goes before the hook and the services are taken away.
        DropSplashScreen();
        // The hook may hold a pointer to this test object, so it must not outlast the test.
        TFSorvanHello::OnLoginShown() = nullptr;
        Services::Install<IChangePasswordDialog>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
        // The key is process-wide, and the next test must not start with this one's session.
        SessionKey().clear();
    }
    // The splash of the start, typing the login and the passwords in turn.
    void TypeOnSplash(const QString &login, QStringList passwords)
    {
        Services::Install<ISplashScreen>(CreateSplash());
        // The lambda is mutable because it takes each password out of its own copy of the list,
        // one at a time the login panel is shown. The counter prompts counts every showing, also
        // one on which the user gives up.
        TFSorvanHello::OnLoginShown() = [this, login, passwords](TFSorvanHello *s) mutable {
            ++prompts;
            if (passwords.isEmpty()) {
                // Nothing more to type: the user gives up.
                station.services.Screen->Answers.push_back(true);
                // The click asks for confirmation at once, so the Yes had to be queued before it.
                s->FLogin->CancelButton->click();
                return;
            }
            s->FLogin->EUserName->setText(login);
            s->FLogin->EPassword->setText(passwords.takeFirst());
            s->FLogin->OkButton->click();
        };
    }
    int prompts = 0;
    // Runs the logon on the event loop until it ends; its answer.
    static bool LogOnAndWait(TDMain &main)
    {
        // Empty until the callback comes, so the loop can tell no answer yet from a refusal.
        std::optional<bool> answer;
        main.LogOn([&answer](bool loggedOn) { answer = loggedOn; });
        // The limit keeps a logon that never answers from hanging the run; the method then returns
        // false, just as for a refusal.
        QDeadlineTimer deadline(60000);
        while (!answer && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return answer.value_or(false);
    }
    // Gives null when no user is installed, and also when the installed one is of another class.
    TIUser60 *User() const { return dynamic_cast<TIUser60 *>(CurrentUser()); }
    // Keeps only the choice dialogs, so that other boxes shown on the way don't disturb the
    // counts.
    QStringList RadioChoices() const { return station.services.Screen->Calls.filter("RadioChoice:"); }

    StationScope station;
    std::shared_ptr<TSqlWork> work;
};

TEST_F(MainModuleTest, TheSchemaIsChosenOnTheServerOnceARun)
{
    auto user = std::make_shared<TIUser60>();
    Services::Install<IUser>(user);
    user->SetServerType(2);
    // One answer is queued for the whole test; only the first connect may use it up.
    station.services.Screen->Values = {Variant(Db().Name())};
    int connects = 0;
    // Set before SetDatabase, because that call opens the connection itself and the first connect
    // has to be counted.
    user->GetConnection()->AfterConnect = [&connects](TCustomConnection *) { ++connects; };
    user->SetDatabase(QStringLiteral("Gwiazdka"));
    ASSERT_TRUE(user->GetConnection()->Connected()) << station.services.Screen->Calls.join('\n').toStdString();
    EXPECT_EQ(user->GetConnection()->ParamValue("Database"), Db().Name());
    EXPECT_EQ(RememberedServerDatabase(), Db().Name());
    const QStringList choices = RadioChoices();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_TRUE(choices[0].startsWith("RadioChoice:Wybierz bazę (serwer) danych:  [")) << choices[0].toStdString();
    EXPECT_TRUE(choices[0].contains(Db().Name()));

    user->SetDatabase(QStringLiteral("Gwiazdka"));
    EXPECT_EQ(connects, 1) << "the same name neither closes nor reopens";

    TSQLConnection later;
    later.SetConnectionName(QStringLiteral("Gwiazdka"));
    // The hook runs before the connect and puts the remembered schema in place of the star, so
    // this connection opens without asking.
    later.BeforeConnect = [](TCustomConnection *c) { PrepareConnectionParams(static_cast<TSQLConnection *>(c)); };
    later.Open();
    EXPECT_EQ(later.ParamValue("Database"), Db().Name());
    EXPECT_EQ(RadioChoices().size(), 1) << "later connects reuse the chosen schema";
}

TEST_F(MainModuleTest, ACancelledSchemaChoiceOrARefusedAccountEndsWithCodeOne)
{
    struct Case {
        const char *name;
        QString section;
        QString message;
    } cases[] = {
        {"cancelled", "Gwiazdka", "Error:Anulowanie uruchamiania."},
        {"refused account", "Obca",
         "Error:Nie masz uprawnień do wyboru bazy na serwerze! Skoryguj plik <dbxconnections.ini>."},
    };
    // No answer is queued for the dialog, and the first case relies on that as its cancel.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        station.services.Screen->Calls.clear();
        station.services.Support->HaltCodes.clear();
        // A schema kept from the case before would be used without any dialog or check of the
        // account.
        ForgetServerDatabase();
        TSQLConnection conn;
        conn.SetConnectionName(c.section);
        conn.SetParams(ConnectionSectionParams(c.section));
        // The default account is taken from the section under test, so Obca brings its wrong
        // password with it.
        SetDefaultDatabaseAccount(ParamLineValue(conn.Params(), "User_Name"), ParamLineValue(conn.Params(), "Password"));
        // The fake support only records the halt code and lets the run go on, so the exception is
        // what leaves the function.
        EXPECT_THROW(ChooseServerDatabase(&conn), EAbort);
        EXPECT_EQ(station.services.Support->HaltCodes, std::vector<int>{1});
        EXPECT_EQ(station.services.Screen->Calls.filter("Error:"), QStringList{c.message});
    }
}

TEST_F(MainModuleTest, ACancelledDatabaseChoiceEndsWithCodeTen)
{
    // The registry holds no database name, so the constructor itself asks for one and gets no
    // answer. The code 10 sets this end apart from the 1 of the schema choice.
    EXPECT_THROW(TDMain main, EAbort);
    EXPECT_EQ(station.services.Support->HaltCodes, std::vector<int>{10});
    EXPECT_EQ(station.services.Screen->Calls.filter("MessageBox"),
              QStringList{"MessageBox4:Nastąpiła rezygnacja z rejestracji...|Program nie zostanie uruchomiony."});
    // The constructor was left by an exception, and no user may stay installed after it.
    EXPECT_EQ(CurrentUser(), nullptr);
}

TEST_F(MainModuleTest, ANewSessionCarriesTheUsersVariablesAndTheCloseLogsOff)
{
    // With a stored name and no list the module starts without a dialog, so the test needs no
    // queued answer.
    station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", "Demo");
    const QString person = AddAccount(QStringLiteral("jkowalski"), QStringLiteral("Haslo.2026a"), false, 1);
    auto main = std::make_unique<TDMain>();
    EXPECT_TRUE(RadioChoices().isEmpty()) << "a stored name with no list starts without a dialog";
    TIUser60 *user = User();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->GetConnection()->Connected());
    EXPECT_EQ(work->GetConnection(), main->MainSQLConnection);

    // The logon itself, as the splash runs it.
    TJConnectionObj *session = main->Session();
    // The order matters: the parameters first, then ReadSystemInfo, after which the connection is
    // open, then Authorize. LoadUserInfo fills the session object, and LoadFromSession takes the
    // user's data from there.
    SetConnectionParams(main->MainSQLConnection, user->GetDatabase(), user->GetConnectionParamsText());
    session->ReadSystemInfo();
    ASSERT_TRUE(main->MainSQLConnection->Connected());
    ASSERT_TRUE(session->Authorize(QStringLiteral("jkowalski"), QStringLiteral("Haslo.2026a"), 0))
        << station.services.Screen->Calls.join('\n').toStdString();
    session->LoadUserInfo();
    user->LoadFromSession();
    EXPECT_FALSE(user->GetConnection()->Connected()) << "the private connection closes after the logon";
    EXPECT_EQ(user->GetPersonGUID(), person);

    // A new session sets the variables of the logged user.
    main->MainSQLConnection->Close();
    // Session variables end with the database session, so only a reopened connection shows that
    // they are set again for a new one.
    main->MainSQLConnection->Open();
    // Asks the server for the value, so the test sees what the session really holds and not what
    // the program meant to send.
    auto variable = [&](const char *name) {
        auto r = main->MainSQLConnection->ExecuteQuery(QStringLiteral("SELECT @session.%1").arg(name));
        return VarToStr(r->Value(0, 0));
    };
    EXPECT_EQ(variable("CurrOsobaGUID"), person);
    EXPECT_EQ(variable("CurrugrpGUID"), QStringLiteral("{GRUPA}"));
    EXPECT_EQ(work->GetSessionVariables().filter("CurrOsobaGUID").size(), 1) << "one line per variable";

    // Two log-off calls on the still open connection, in this order.
    ASSERT_TRUE(session->Authorize(QStringLiteral("jkowalski"), QStringLiteral("Haslo.2026a"), 0));
    session->LoadUserInfo();
    user->LoadFromSession();
    // The key is copied while the session is logged on; it is needed after the close to find the
    // session's row.
    const QString key = user->GetSessionGUID();
    ASSERT_FALSE(key.isEmpty());
    QStringList trace;
    // Attached only after the logon, so the trace holds the statements of the close and nothing
    // before them.
    main->MainSQLConnection->TraceCallback = [&trace](const QString &sql) { trace << sql; };
    main->MainSQLConnection->Close();
    ASSERT_EQ(trace.size(), 2);
    EXPECT_EQ(trace[0], "CALL _sys_connection_Tool('tool/update _db_logons', 'LogOFF', '', '', '', '', '', '', '') ");
    // The session is named by its handle and the call proven, never the key.
    EXPECT_TRUE(trace[1].startsWith(
        QStringLiteral("CALL _sys_db_logons_Tools('LOG OFF', '%1', 0, '', '&N=").arg(Sha256(key))))
        << trace[1].toStdString();
    EXPECT_FALSE(trace[1].contains(key, Qt::CaseInsensitive));
    // The server's own row confirms the log-off. It is found by the hash of the key, as the column
    // keeps no plain key.
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT state FROM %1._db_logons WHERE session_key_sha = SHA2(%2, 256)")
                        .arg(Auth(), admin->QuotedString(key))),
              "OFF");
}

TEST_F(MainModuleTest, ALostConnectionSendsNoLogOff)
{
    station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", "Demo");
    auto main = std::make_unique<TDMain>();
    SetConnectionParams(main->MainSQLConnection, User()->GetDatabase(), User()->GetConnectionParamsText());
    main->MainSQLConnection->Open();
    // The id is read while the connection is alive; KILL has to be sent from another one.
    const uint64_t id = main->MainSQLConnection->ConnectionId();
    AdminConnection()->ExecuteDirect(QStringLiteral("KILL %1").arg(id));
    QStringList trace;
    main->MainSQLConnection->TraceCallback = [&trace](const QString &sql) { trace << sql; };
    // The client learns of the loss from its next statement, which fails and leaves the connection
    // marked as closed.
    EXPECT_THROW(main->MainSQLConnection->ExecuteDirect(QStringLiteral("SELECT 1")), ESQLError);
    EXPECT_FALSE(main->MainSQLConnection->Connected());
    // Clears whatever the failed SELECT left, so that only what the module's end sends would be
    // found.
    trace.clear();
    // The module is destroyed here and not at the end of the test, because trace was declared
    // after it and would already be gone when the callback needed it.
    main.reset();
    EXPECT_TRUE(trace.isEmpty()) << trace.join('\n').toStdString();
}

TEST_F(MainModuleTest, TheLogOnOnTheSplashNamesTheErrorLogAndSetsTheVariables)
{
    station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", "Demo");
    // The dot and the slash in this login have to reach the log's name as underscores.
    const QString person = AddAccount(QStringLiteral("a.b/c"), QStringLiteral("Haslo.2026a"), false, 1);
    // The name of the error log is process-wide and the logon changes it, so the guard puts the
    // old one back.
    const QString savedLog = SQLErrorLogFileName();
    auto restoreLog = qScopeGuard([savedLog] { SQLErrorLogFileName() = savedLog; });
    auto main = std::make_unique<TDMain>();
    // The first password is wrong and the second right, so the panel has to come twice.
    TypeOnSplash(QStringLiteral("a.b/c"), {QStringLiteral("zle"), QStringLiteral("Haslo.2026a")});
    ASSERT_TRUE(LogOnAndWait(*main)) << station.services.Screen->Calls.join('\n').toStdString();
    EXPECT_EQ(prompts, 2) << "the prompt comes again after a refusal";
    EXPECT_EQ(User()->GetLogin(), QStringLiteral("a.b/c"));
    EXPECT_EQ(SessionKey(), User()->GetSessionGUID());
    EXPECT_TRUE(SQLErrorLogFileName().endsWith(QStringLiteral("_a_b_c.sql"))) << SQLErrorLogFileName().toStdString();
    // Nothing is closed or reopened here, so the variables must have been set in the session that
    // the logon itself left open.
    auto r = main->MainSQLConnection->ExecuteQuery(QStringLiteral("SELECT @session.CurrOsobaGUID"));
    EXPECT_EQ(VarToStr(r->Value(0, 0)), person) << "the session of the logon carries the user";
}

TEST_F(MainModuleTest, TriesRunOutOnTheServerTellTheLockOut)
{
    station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", "Demo");
    AddAccount(QStringLiteral("zapominalski"), QStringLiteral("Haslo.2026a"), false, 1);
    auto main = std::make_unique<TDMain>();
    // Four wrong passwords are ready but the server allows three tries. A program that went on
    // asking would use the fourth, and prompts would be 4.
    TypeOnSplash(QStringLiteral("zapominalski"), {"zle1", "zle2", "zle3", "zle4"});
    EXPECT_FALSE(LogOnAndWait(*main));
    EXPECT_EQ(prompts, 3) << "the prompt comes until the server's tries run out";
    EXPECT_TRUE(station.services.Screen->Calls.filter("Info:").isEmpty())
        << "the user gave nothing up: no message says so";
    EXPECT_EQ(station.services.Screen->Calls.filter("Warning:").last(), "Warning:" + TDMain::LockedAccountText())
        << "the lock-out is told with who unlocks the account";
    EXPECT_TRUE(TDMain::LockedAccountText().contains(QStringLiteral("scripts/unlock-user")));
    EXPECT_TRUE(station.services.Screen->Calls.filter("Weryfikacja").isEmpty())
        << "the client counted no tries of its own";
}

TEST_F(MainModuleTest, TheReminderAsksTheServerForTheTypedLogin)
{
    station.registry->Values.insert(DatabaseListKey() + "|DATABASE NAME", "Demo");
    AddAccount(QStringLiteral("niepamietny"), QStringLiteral("Haslo.2026a"), false, 1);
    auto main = std::make_unique<TDMain>();
    // The module's LogOn is not run here, so the test sets the parameters and opens the connection
    // before the splash gets the session.
    SetConnectionParams(main->MainSQLConnection, User()->GetDatabase(), User()->GetConnectionParamsText());
    main->MainSQLConnection->Open();
    Services::Install<ISplashScreen>(CreateSplash());
    // The service is known by its interface, and the cast reaches the splash's own controls. The
    // pointer is borrowed; the installed service keeps the splash alive.
    auto *splash = dynamic_cast<TFSorvanHello *>(SplashScreen().get());
    ASSERT_NE(splash, nullptr);
    splash->ShowRemindButton();
    // The reminder is clicked first and the cancel after it, which ends the logon so that the wait
    // below can finish. The test isHidden looks at the button's own state and not at whether its
    // parents are shown.
    TFSorvanHello::OnLoginShown() = [](TFSorvanHello *s) {
        EXPECT_FALSE(s->FLogin->RemindBtn->isHidden());
        s->FLogin->EUserName->setText(QStringLiteral("niepamietny"));
        s->FLogin->RemindBtn->click();
        s->FLogin->CancelButton->click();
    };
    // The cancel is confirmed with this Yes; without it the frame would go on waiting until the
    // deadline.
    station.services.Screen->Answers.push_back(true);
    std::optional<TLogonEnd> end;
    splash->BeginLogOn(main->Session(), [&end](TLogonEnd e) { end = e; });
    for (QDeadlineTimer deadline(30000); !end && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // If the deadline passes, end is still empty and equals no value, so a timeout fails here too.
    EXPECT_EQ(end, TLogonEnd::Cancelled);
    EXPECT_EQ(station.services.Screen->Calls.filter("Message:"),
              QStringList{"Message:Prośba o nowe hasło została przekazana administratorowi systemu.\r\nHasło nie jest "
                          "wysyłane ani pokazywane."});
    auto admin = AdminConnection();
    // The request must have reached the account's row on the server. A missing row would read as
    // empty as well and fail the same way.
    EXPECT_FALSE(Value(*admin,
                       QStringLiteral("SELECT pswd_reset_requested FROM _user_accounts WHERE login = "
                                      "'niepamietny'"))
                     .isEmpty());
}
