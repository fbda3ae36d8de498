/*
 * These tests run failing statements against a live MariaDB/MySQL server and check what is left
 * behind: a text block in the log file, a row in sys_error_reports and, when the file cannot be
 * written, a message box. A failure in the work object or a dataset builds an entry, adds it to
 * the in-memory list, writes the file and then sends the report by CALL _Report_Error. The tests
 * read the file through logText(), the table through probe() and the statements sent through
 * traced(). The log file name, session key and installed services are shared state that a test
 * sets before it provokes an error.
 */
#include "support/WorkFixture.h"
#include "support/LogCapture.h"
#include "connection/SqlConnectionMy.h"
#include "connection/StabilityCheck.h"
#include "connection/VqSQLQuery.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

class SqlErrorLogTest : public WorkFixture {
protected:
    int blocks() const { return int(logText().count(QStringLiteral("/* ") + QString(71, u'*'))) / 2; }
    QString lastReport()
    {
        // Descending idn puts the newest report first, so call this right after the failure under
        // test.
        return probe(QStringLiteral("SELECT report_text FROM sys_error_reports ORDER BY idn DESC LIMIT 1"));
    }
    int reports() { return probe(QStringLiteral("SELECT COUNT(*) FROM sys_error_reports")).toInt(); }
};

TEST_F(SqlErrorLogTest, TheStatementStandsInTheLogAndIsEscapedInTheReport)
{
    // The text carries a colon and a doubled quote, the two things the report has to escape, and
    // the missing table makes the server refuse it.
    const QString bad = QStringLiteral("SELECT 'godz. 12:30', 'it''s' FROM brak_tabeli");
    const int before = reports();
    EXPECT_THROW(work->ExecSQL(bad), EDatabaseError);
    const QString log = logText();
    // The newline on both sides shows that the statement stands unaltered on lines of its own and
    // can be copied out of the log.
    EXPECT_TRUE(log.contains(QLatin1Char('\n') + bad + QLatin1Char('\n'))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("brak_tabeli' doesn't exist")));
    // The report: colons doubled, then one single-quoted literal in the
    // double-quoted argument, which the server unescapes.
    EXPECT_EQ(reports(), before + 1);
    // Expected text for the stored row: 12:30 becomes 12::30, while it''s keeps its two quotes,
    // since the backslashes added for sending are gone once the server has read the literal.
    QString doubled = bad;
    doubled.replace(u':', QStringLiteral("::"));
    EXPECT_EQ(lastReport(), u'\'' + doubled + u'\'');
    EXPECT_EQ(traced(QStringLiteral("CALL _Report_Error(")), 1);
    // Checked without a server: a:b 'c' becomes 'a::b \'c\'' inside double quotes. The colon in
    // the version argument stays single, so the doubling applies to the report text alone.
    EXPECT_EQ(
        BuildErrorReportSQL(QStringLiteral("1.0 wersja z dnia: 2026-01-01"), QStringLiteral("a:b 'c'")),
        QStringLiteral("CALL _Report_Error(\"1.0 wersja z dnia: 2026-01-01\", 'db', \"'a::b \\'c\\''\", '', '')"));
    EXPECT_EQ(probe(QStringLiteral(
                  "SELECT CONCAT(module, '|', login, '|', host) FROM sys_error_reports ORDER BY idn DESC LIMIT 1")),
              QStringLiteral("db|root|localhost"));
}

TEST_F(SqlErrorLogTest, EntryBlockLines)
{
    // The size counts list elements, not printed lines: the two-line statement is the single
    // element at index 6.
    QStringList list;
    BuildSQLErrorLogEntry(QStringLiteral("SELECT 1\nFROM x"), QStringLiteral("błąd"), QString(), list);
    ASSERT_EQ(list.size(), 13);   // no user: no login line
    EXPECT_EQ(list[0], QStringLiteral("/* ") + QString(71, u'*'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Timestamp: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}$)"))
                    .match(list[1])
                    .hasMatch());
    EXPECT_EQ(list[2], list[0]);
    EXPECT_TRUE(list[3].startsWith(QStringLiteral("App:") + QCoreApplication::applicationFilePath() +
                                   QStringLiteral(" z dnia ")));
    EXPECT_EQ(list[4],
              QStringLiteral("App:") + QCoreApplication::applicationFilePath() +
                  QStringLiteral(" IP:IP: [10.0.0.7], alias:\"stacja7\""));
    EXPECT_EQ(list[5], QStringLiteral("SQL:"));
    EXPECT_EQ(list[6], QStringLiteral("SELECT 1\nFROM x"));
    EXPECT_EQ(list[7], QString(72, u'-') + u' ');
    EXPECT_EQ(list[8], QStringLiteral(" ERR:"));
    EXPECT_EQ(list[9], list[7]);
    EXPECT_EQ(list[10], QStringLiteral("błąd"));
    EXPECT_EQ(list[11], list[7]);
    EXPECT_EQ(list[12], QStringLiteral("*/"));

    // With a user installed the entry grows by one element, which moves the SQL heading from index
    // 5 to 6. The App line also gains the login, its quote doubled: O'Brien becomes 'O''Brien'.
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("O'Brien")));
    list.clear();
    BuildSQLErrorLogEntry(QStringLiteral("SELECT 1"), QStringLiteral("e"), QStringLiteral("qrFaktury"), list);
    ASSERT_EQ(list.size(), 14);
    EXPECT_EQ(list[4],
              QStringLiteral("App:") + QCoreApplication::applicationFilePath() +
                  QStringLiteral(" Login:'O''Brien' IP:IP: [10.0.0.7], alias:\"stacja7\""));
    EXPECT_EQ(list[6], QStringLiteral("SQL dataset = \"qrFaktury\":"));
}

TEST_F(SqlErrorLogTest, TwoFailuresGiveOneFileWithTwoBlocks)
{
    TVqSQLQuery q;
    // The dataset's name goes into the SQL heading of its block, which is how the first failure is
    // told from the second below.
    q.SetName(QStringLiteral("qrTowary"));
    q.SetSQLConnection(conn.get());
    q.SetSQL(QStringLiteral("SELECT * FROM towary_brak"));
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_THROW(work->ExecSQLText(QStringLiteral("UPDATE nic SET a = 1")), EDatabaseError);
    EXPECT_EQ(blocks(), 2);
    const QString log = logText();
    EXPECT_LT(log.indexOf(QLatin1String("SQL dataset = \"qrTowary\":")),
              log.indexOf(QLatin1String("UPDATE nic SET a = 1")));
    // The list in memory and the file must hold the same text; the file has one more newline,
    // after the last line.
    EXPECT_EQ(SQLErrorLog().join(u'\n') + u'\n', log);
}

TEST_F(SqlErrorLogTest, SecretsNeverReachTheLogOrTheReport)
{
    // This is the same literal that the first two statements below carry, so it must be set before
    // they run.
    SessionKey() = QStringLiteral("tajny-klucz-sesji-42");
    const QString logon = QStringLiteral(
        "CALL _sys_db_logons_Tools('LOGON.user', 'tajny-klucz-sesji-42', 0, 'select', 'jan', 'haslo!123', "
        "'D41D8CD98F00B204', '', '', '')");
    EXPECT_THROW(work->ExecSQL(logon), EDatabaseError);
    EXPECT_THROW(work->ExecSQL(QStringLiteral("SELECT * FROM t WHERE k = 'tajny-klucz-sesji-42'")), EDatabaseError);
    // The closing parenthesis is left off, so the server rejects the statement on syntax; the
    // password has to be hidden in such a broken text too.
    EXPECT_THROW(work->ExecSQL(QStringLiteral("SET PASSWORD FOR x = PASSWORD('haslo!123'")), EDatabaseError);
    const QString log = logText();
    for (const QString &secret :
         {QStringLiteral("haslo!123"), QStringLiteral("tajny-klucz-sesji-42"), QStringLiteral("D41D8CD98F00B204")}) {
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
        // arg() replaces only the %1 inside %%1%, so the pattern for the first secret reads LIKE
        // '%haslo!123%'.
        EXPECT_EQ(
            probe(QStringLiteral("SELECT COUNT(*) FROM sys_error_reports WHERE report_text LIKE '%%1%'").arg(secret)),
            QStringLiteral("0"));
    }
    // Three degrees of hiding: the logon call loses its whole argument list, the ordinary SELECT
    // loses just the key's literal, and SET PASSWORD loses everything after those two words.
    EXPECT_TRUE(log.contains(QLatin1String("CALL _sys_db_logons_Tools(/* ukryte */)")));
    EXPECT_TRUE(log.contains(QLatin1String("WHERE k = '***'")));
    EXPECT_TRUE(log.contains(QLatin1String("SET PASSWORD /* ukryte */")));
    EXPECT_EQ(RedactSQLForLog(QStringLiteral("SELECT 1")), QStringLiteral("SELECT 1"));
}

TEST_F(SqlErrorLogTest, AnUnwritableLogShowsTheProblemAndSkipsTheReport)
{
    // No file can be created under /proc, even by root, so the write fails whatever rights the
    // test runs with.
    SQLErrorLogFileName() = QStringLiteral("/proc/nie/ma/ErrLog_x.sql");
    EXPECT_THROW(work->ExecSQL(QStringLiteral("SELECT * FROM brak_x")), EDatabaseError);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_EQ(services.Screen->Calls[0],
              QStringLiteral("MessageBox4:Problem z zapisem pliku loga: /proc/nie/ma/ErrLog_x.sql|Proszę sprawdzić "
                             "uprawnienia do zapisu w tym katalogu"));
    // The report depends on a written log: when the file fails, the user sees the message box and
    // the server gets no call.
    EXPECT_EQ(traced(QStringLiteral("_Report_Error")), 0);
    // The entry stays in the list and reaches the next file written.
    SQLErrorLogFileName() = logDir.filePath(QStringLiteral("ErrLog_2.sql"));
    EXPECT_THROW(work->ExecSQL(QStringLiteral("SELECT * FROM brak_y")), EDatabaseError);
    EXPECT_TRUE(logText().contains(QLatin1String("brak_x")));
    // One block is the entry kept from the failed write, the other is the new failure.
    EXPECT_EQ(blocks(), 2);
}

TEST_F(SqlErrorLogTest, LostConnectionMessages)
{
    struct {
        const char *text;
        bool lost;
    } cases[] = {
        {"Can't connect to server (111) (10061)", true},
        {"Lost connection to server during query", true},
        {"Table 'x' doesn't exist", false},
    };
    for (auto &c : cases)
        EXPECT_EQ(IsLostConnectionMessage(QString::fromUtf8(c.text)), c.lost) << c.text;
    // Both the answer and the side effect matter: for an ordinary error the function returns false
    // and leaves the message as it was.
    EDatabaseError plain(QStringLiteral("Zwykły błąd"));
    EXPECT_FALSE(IsLostConnectionError(plain));
    EXPECT_EQ(plain.Message(), QStringLiteral("Zwykły błąd"));
    // A lost connection: the handling runs and the message is emptied.
    EDatabaseError lost(QStringLiteral("Lost connection to server during query"));
    // The exception is built by hand and no connection was cut, yet the id changes. The message
    // text alone decides, and asking the question already reconnects, so this is no plain query to
    // call twice.
    const uint64_t before = conn->ConnectionId();
    EXPECT_TRUE(IsLostConnectionError(lost));
    EXPECT_TRUE(lost.Message().isEmpty());
    EXPECT_NE(conn->ConnectionId(), before);
}

TEST_F(SqlErrorLogTest, NoReportWhileAReconnectRuns)
{
    {
        // The guard marks a reconnect as running for its scope. Meanwhile a failing statement
        // returns 0 instead of raising; it still gets its log block, but no report is sent.
        const TLostConnectionHandling handling;
        EXPECT_EQ(work->ExecSQL(QStringLiteral("SELECT * FROM brak_z")), 0);   // counts as done
    }
    EXPECT_EQ(blocks(), 1);
    EXPECT_EQ(traced(QStringLiteral("_Report_Error")), 0);
}

// A suite whose server procedures fail: the report's failure is logged once
// and not reported again; the session check logs its failures, raising none.
class FailingReportTest : public WorkFixture {};

TEST_F(FailingReportTest, AFailingReportWritesItsOwnBlockAndSendsNoSecondReport)
{
    conn->ExecuteDirect(QStringLiteral("DROP PROCEDURE _Report_Error"));
    EXPECT_THROW(work->ExecSQL(QStringLiteral("SELECT * FROM brak_w")), EDatabaseError);
    EXPECT_EQ(traced(QStringLiteral("CALL _Report_Error(")), 1);
    const QString log = logText();
    // One block for the failed SELECT and one for the failed CALL. A report on the second failure
    // would fail as well and repeat without end.
    EXPECT_EQ(log.count(QStringLiteral(" ERR:")), 2);
    EXPECT_TRUE(log.contains(QLatin1String("_Report_Error does not exist")));
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
}

TEST_F(FailingReportTest, ErrorsTheSessionCheckSwallowsAreLogged)
{
    // IF EXISTS lets this test run alone or after the one above, which drops the same procedure.
    conn->ExecuteDirect(QStringLiteral("DROP PROCEDURE IF EXISTS _Report_Error"));
    conn->ExecuteDirect(QStringLiteral("DROP PROCEDURE _sys_db_logons_Tools"));
    SessionKey() = QStringLiteral("klucz-sesji-0002");
    // The check sends its call when it is both due and requested, so both marks are set first.
    TStabilityCheck::MarkDue();
    TStabilityCheck::RequestCall();
    LogCapture log;
    work->CheckStability();
    const QStringList logged = log.On("tarnik.connection");
    // The order is the reverse of the cause: the session call fails first, but its report is tried
    // and logged before the error gets back to the check, which then logs the second line.
    ASSERT_EQ(logged.size(), 2) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("Zgłoszenie błędu na serwer: ESQLError: ")));
    EXPECT_TRUE(logged[1].startsWith(QStringLiteral("Potwierdzenie sesji na serwerze: ESQLError: ")));
    EXPECT_TRUE(logged[1].contains(QLatin1String("_sys_db_logons_Tools does not exist")));
}

}   // namespace
