/*
 * Takes a connection to the test server away and checks how it is reopened, what the user is told
 * and when the program is ended. The ReconnectTest fixture opens a real connection, and its
 * BeforeConnect hook spoils or restores one parameter at each reopen and counts the attempts.
 * FakeServicesScope records messages, questions and halt codes, so it is created before the
 * handling runs. Further tests cover the growing waits of a first connect, cloning, driver
 * settings and the move to a second server. The millisecond clock and the driver file name are
 * global and are put back after use.
 */
#include "support/FakeServices.h"
#include "support/DatabaseSuite.h"
#include "connection/SqlConnectionMy.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A socket path that does not exist fails locally at once, with no network timeout to wait for.
const QString NoServer = QStringLiteral("/nonexistent/tarnik-none.sock");

// A clock that advances one millisecond per reading and remembers the waits.
struct StepClock {
    StepClock()
    {
        // Now counts readings and milliseconds alike, so a test can tell from it how long the code
        // believed it waited.
        SetMillisecondClock([this] { return ++Now; });
    }
    // The installed clock holds this object's address and must be removed before the object is
    // gone.
    ~StepClock() { SetMillisecondClock(nullptr); }
    int64_t Now = 0;
};

class ReconnectTest : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn = std::make_unique<TSQLConnection>();
        conn->SetParams(ConnectionParams());
        // Opened before a test installs its hook, so opens counts the reopens alone.
        conn->Open();
    }

    // Makes every reopen fail the given way (or succeed after `failures`).
    void failReopens(const QString &param, const QString &badValue, int failures = 100)
    {
        const QString good = conn->ParamValue(param);
        conn->SetParamValue(param, badValue);
        // The hook raises the counter first and then compares. With failures = 1 the first attempt
        // gets the bad value and the second the good one; with 0 the first already succeeds, and
        // 100 is more than the handling tries.
        conn->BeforeConnect = [this, param, good, badValue, failures](TCustomConnection *) {
            ++opens;
            conn->SetParamValue(param, opens > failures ? good : badValue);
        };
    }

    std::unique_ptr<TSQLConnection> conn;
    int opens = 0;
};

const QString WarningText = QStringLiteral(
    "Warning:Połączenie z serwerem uległo zerwaniu! Sprawdź swoje połączenia sieciowe lub skontaktuj się z "
    "administratorem sieci.");
const QString QuestionTail = QStringLiteral(
    "\r\nSugeruje się aby zakończyć działanie programu lub\r\npo usunięciu problemów upewnić się że jest już "
    "połączenie z serwerem i kontynuować pracę.\r\n\r\nCzy zakończyć aplikację?");

// No answers are prepared, and the questions then count as No; a Yes would have stopped after the
// first attempt. The calls follow the attempts: warning and question after the first refusal, the
// second question after the next, the closing warning after the third.
TEST_F(ReconnectTest, ThreeRefusedReopensWarnAskAndEndTheProgram)
{
    FakeServicesScope scope;
    failReopens(QStringLiteral("Socket"), NoServer);
    EXPECT_THROW(HandleLostConnectionOf(conn.get()), EAbort);
    EXPECT_EQ(opens, 3);
    const QStringList expected{
        WarningText,
        QStringLiteral("Question:Połączenie z serwerem uległo zerwaniu!") + QuestionTail,
        QStringLiteral("Question:Nadal brak dostępu do serwera!") + QuestionTail,
        QStringLiteral("Warning:Nadal brak dostępu do serwera zatem aplikacja zostanie zamknięta!"),
    };
    EXPECT_EQ(scope.Screen->Calls, expected);
    // Both questions offer Yes, ending the program, as the default.
    EXPECT_EQ(scope.Screen->QuestionDefaults, (std::vector<bool>{true, true}));
    EXPECT_EQ(scope.Support->HaltCodes, std::vector<int>{1});
    // The mark that a handling is running must be cleared even when it leaves by an exception, or
    // later breaks would be ignored.
    EXPECT_FALSE(LostConnectionHandling());
}

TEST_F(ReconnectTest, YesToTheFirstQuestionEndsAtOnce)
{
    FakeServicesScope scope;
    scope.Screen->Answers = {true};
    failReopens(QStringLiteral("Socket"), NoServer);
    EXPECT_THROW(HandleLostConnectionOf(conn.get()), EAbort);
    EXPECT_EQ(opens, 1);
    // The warning and the first question; the closing warning is left out because the user chose
    // to end.
    EXPECT_EQ(scope.Screen->Calls.size(), 2);
    EXPECT_EQ(scope.Support->HaltCodes, std::vector<int>{1});
}

TEST_F(ReconnectTest, RefusalsOfAnotherClassEndSilently)
{
    FakeServicesScope scope;
    // The server is reachable here but refuses the user. That is no broken connection, so no
    // message is shown, yet the three attempts and the halt code stay the same.
    failReopens(QStringLiteral("User_Name"), QStringLiteral("no_such_user_q"));
    EXPECT_THROW(HandleLostConnectionOf(conn.get()), EAbort);
    EXPECT_EQ(opens, 3);
    EXPECT_TRUE(scope.Screen->Calls.isEmpty());
    EXPECT_EQ(scope.Support->HaltCodes, std::vector<int>{1});
    EXPECT_FALSE(LostConnectionHandling());
}

TEST_F(ReconnectTest, OneRefusalThenSuccessReopensOnceMore)
{
    FakeServicesScope scope;
    failReopens(QStringLiteral("Socket"), NoServer, 1);
    int closes = 0;
    conn->AfterDisconnect = [&](TCustomConnection *) { ++closes; };
    HandleLostConnectionOf(conn.get());
    EXPECT_TRUE(conn->Connected());
    EXPECT_EQ(opens, 3);    // the refused one, the good one, and the one after the reported break
    EXPECT_EQ(closes, 2);   // the first close finds it open, the second the good reopen
    // Both calls belong to the refused attempt: the warning and the question. The reopens that
    // work add nothing.
    EXPECT_EQ(scope.Screen->Calls.size(), 2);
    EXPECT_TRUE(scope.Support->HaltCodes.empty());
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT 5"))->Value(0, 0).ToInt(), 5);
}

TEST_F(ReconnectTest, AReopenThatWorksAtOnceSaysNothing)
{
    FakeServicesScope scope;
    failReopens(QStringLiteral("Socket"), NoServer, 0);
    HandleLostConnectionOf(conn.get());
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(scope.Screen->Calls.isEmpty());
    EXPECT_TRUE(conn->Connected());
    // Nothing happens while a handling runs already.
    {
        // While this object lives, the handling counts as running, so the call returns without
        // another attempt and opens stays at 1.
        const TLostConnectionHandling handling;
        HandleLostConnectionOf(conn.get());
    }
    EXPECT_EQ(opens, 1);
    // A null connection is accepted and does nothing.
    HandleLostConnectionOf(nullptr);
}

TEST_F(ReconnectTest, DoConnectWaitsLongerAfterEachFailureAndGivesUpQuietly)
{
    // Installed before the connection opens, so that the 20 seconds of waiting pass without real
    // time.
    StepClock clock;
    TSQLConnectionMy my;
    my.SetParams(ConnectionParams());
    my.SetParamValue(QStringLiteral("Socket"), NoServer);
    // Giving up raises no exception, so Connected() is how a caller learns of the failure.
    EXPECT_NO_THROW(my.Open());
    EXPECT_FALSE(my.Connected());
    // 3.0 + 3.5 + 4.0 + 4.5 + 5.0 s in five waits: a wait of w ms reads the
    // one-millisecond clock w + 1 times.
    EXPECT_EQ(clock.Now, 20000 + 5);

    // A server that is there connects on the first attempt without waiting.
    const int64_t before = clock.Now;
    // Replaces the whole parameter list, and with it the bad socket.
    my.SetParams(ConnectionParams());
    my.Open();
    EXPECT_TRUE(my.Connected());
    EXPECT_EQ(clock.Now, before);
}

TEST(WaitMilliseconds, PollsTheClockUntilTheTimeHasPassed)
{
    std::vector<int64_t> readings;
    int64_t now = 1000;
    // The readings run 1000, 1700, 2400, 3100, 3800, 4500: the wait goes on at 3800 and ends at
    // 4500, the first one past 4000.
    SetMillisecondClock([&] {
        readings.push_back(now);
        now += 700;
        return readings.back();
    });
    WaitMilliseconds(3000);
    // The clock refers to local variables of this test, so it is removed before they go out of
    // scope.
    SetMillisecondClock(nullptr);
    // Start at 1000; returns at the first reading at or past 4000.
    EXPECT_EQ(readings.front(), 1000);
    EXPECT_GE(readings.back(), 4000);
    EXPECT_LT(readings[readings.size() - 2], 4000);
}

TEST_F(ReconnectTest, CloneCopiesTheSource)
{
    conn->SetName(QStringLiteral("MainSQLConnection"));
    conn->SetConnectionName(QStringLiteral("Firma"));
    conn->SetDriverName(QStringLiteral("MYSQL"));
    conn->SetVendorLib(QStringLiteral("libmariadb.so.3"));
    auto copy = CloneSQLConnection(conn.get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Connected());
    // A different id shows that the copy has its own session on the server and does not share the
    // source's.
    EXPECT_NE(copy->ConnectionId(), conn->ConnectionId());
    EXPECT_EQ(copy->Name(), QStringLiteral("MainSQLConnectionClone1"));
    EXPECT_EQ(copy->ConnectionName(), QStringLiteral("Firma"));
    EXPECT_EQ(copy->DriverName(), QStringLiteral("MYSQL"));
    EXPECT_EQ(copy->VendorLib(), QStringLiteral("libmariadb.so.3"));
    EXPECT_EQ(copy->Params(), conn->Params());
    EXPECT_FALSE(copy->KeepConnection());
    EXPECT_FALSE(copy->LoginPrompt());

    conn->Close();
    // A closed source gives a closed copy. The name ends in Clone1 again although the first copy
    // still exists, so the number does not count copies.
    auto closed = CloneSQLConnection(conn.get());
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->Connected());
    EXPECT_EQ(closed->Name(), QStringLiteral("MainSQLConnectionClone1"));
    EXPECT_EQ(CloneSQLConnection(nullptr), nullptr);
}

TEST(DriverSettings, ReadFromTheDriverSection)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dbxdrivers.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Installed Drivers]\nMYSQL=1\n\n[MYSQL]\nGetDriverFunc=getSQLDriverMYSQL\n"
            "LibraryName=dbxmys.dll\nVendorLib=libmysql.dll\n\n[Other]\nVendorLib=other.dll\n");
    f.close();
    // The section is found whatever the case of its name. A missing key and a missing file both
    // give an empty string in the checks below.
    EXPECT_EQ(ReadDriverIniValue(QStringLiteral("mysql"), QStringLiteral("VendorLib"), ini),
              QStringLiteral("libmysql.dll"));
    EXPECT_EQ(ReadDriverIniValue(QStringLiteral("MYSQL"), QStringLiteral("Missing"), ini), QString());
    EXPECT_EQ(ReadDriverIniValue(QStringLiteral("MYSQL"), QStringLiteral("VendorLib"), dir.filePath("none.ini")),
              QString());

    // DriverSettingsFileName returns a reference to a global value; it is saved here and put back
    // at the end for the tests that follow.
    const QString saved = DriverSettingsFileName();
    DriverSettingsFileName() = ini;
    TSQLConnection c;
    c.SetParams({QStringLiteral("Old=1")});
    const QStringList lines{QStringLiteral("DriverName=MYSQL"), QStringLiteral("HostName=serwer")};
    // The lines replace the old parameters, so "Old=1" is gone, and their DriverName picks the
    // section that supplies the library settings.
    ApplyDriverSettings(&c, QString(), &lines);
    EXPECT_EQ(c.DriverName(), QStringLiteral("MYSQL"));
    EXPECT_EQ(c.Params(), lines);
    EXPECT_EQ(c.VendorLib(), QStringLiteral("libmysql.dll"));
    EXPECT_EQ(c.LibraryName(), QStringLiteral("dbxmys.dll"));
    EXPECT_EQ(c.GetDriverFunc(), QStringLiteral("getSQLDriverMYSQL"));

    SetConnectionParams(&c, QStringLiteral("Firma2"), QStringLiteral("DriverName=Other\r\nDatabase=demo\r\n"));
    EXPECT_EQ(c.ConnectionName(), QStringLiteral("Firma2"));
    EXPECT_EQ(c.DriverName(), QStringLiteral("Other"));
    EXPECT_EQ(c.ParamValue(QStringLiteral("Database")), QStringLiteral("demo"));
    EXPECT_EQ(c.VendorLib(), QStringLiteral("other.dll"));
    // The [Other] section has no LibraryName, so the value left by MYSQL must be cleared;
    // otherwise the new driver would be paired with the old library.
    EXPECT_EQ(c.LibraryName(), QString());
    DriverSettingsFileName() = saved;
}

TEST_F(ReconnectTest, AStationWhoseServerWentMovesToTheNextAndIsTold)
{
    // Two servers that both answer: the test server by a second name (a link
    // to its socket) first, then by its own. The first goes away.
    FakeServicesScope scope;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = conn->ParamValue(QStringLiteral("Socket")).trimmed();
    const QString first = dir.filePath(QStringLiteral("node1.sock"));
    ASSERT_TRUE(QFile::link(real, first));
    // Closed first, because the new socket and the list of further servers are to be used by the
    // next Open.
    conn->Close();
    conn->SetParamValue(QStringLiteral("Socket"), first);
    conn->SetParamValue(QStringLiteral("Servers"), real);
    conn->Open();
    // Makes sure the link was really used; if not, removing it would prove nothing.
    ASSERT_EQ(conn->CurrentServer(), first);
    // This removes the link alone: the server keeps running and still answers by its own socket,
    // but the first name can no longer be connected to.
    QFile::remove(first);
    HandleLostConnectionOf(conn.get());
    ASSERT_TRUE(conn->Connected());
    EXPECT_EQ(conn->CurrentServer(), real);
    // A single warning and no question: the move succeeded, so the user is told of the new server
    // and goes on working.
    ASSERT_EQ(scope.Screen->Calls.size(), 1);
    EXPECT_TRUE(scope.Screen->Calls[0].startsWith(
        QStringLiteral("Warning:Połączenie z serwerem %1 zostało zerwane. Program połączył się z serwerem %2.")
            .arg(first, real)))
        << scope.Screen->Calls[0].toStdString();
    EXPECT_TRUE(scope.Support->HaltCodes.empty());
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT 6"))->Value(0, 0).ToInt(), 6);
}

}   // namespace
