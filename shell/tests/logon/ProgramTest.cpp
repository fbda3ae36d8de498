// The whole program: the built tarnik, on the offscreen platform, started on
#include "OwnerOnlyFile.h"
// a test database with a scripted logon: the first administrator who must
// change his one-time password, a user who leaves the splash, and the
// start-up faults of the station's connection.

#include "LogonSuite.h"

#include "body/SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace {}   // namespace

// Runs the built program offscreen with the home folder's configuration and
// the script; answers the standard output. The process's end is timed.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
    qint64 endedAt = 0;   // milliseconds since the epoch
};

static ProgramRun runProgram(const QTemporaryDir &home, const QString &script)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TARNIK_SCRIPT"), script);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    ProgramRun run;
    QObject::connect(&program, &QProcess::finished, [&run] { run.endedAt = QDateTime::currentMSecsSinceEpoch(); });
    program.start(QStringLiteral(TARNIK_PROGRAM), {QStringLiteral("-linux")});
    if (!program.waitForStarted(10000))
        return run;
    if (!program.waitForFinished(90000))
        program.kill();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    if (program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    return run;
}

// The moments the program printed ("skrypt: etap <name> <ms>"), as the
// share of each stage of the time from the launch to the main window.
static QList<QPair<QString, qint64>> startupStages(qint64 launched, const QString &out)
{
    static const QRegularExpression mark(QStringLiteral("^skrypt: etap (\\w+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    QList<QPair<QString, qint64>> spent;
    qint64 last = launched;
    for (auto it = mark.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        const qint64 at = m.captured(2).toLongLong();
        spent.append({m.captured(1), at - last});
        last = at;
    }
    return spent;
}

static void printStartupShares(qint64 launched, const QString &out)
{
    static const QRegularExpression mark(QStringLiteral("^skrypt: etap (\\w+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    QList<QPair<QString, qint64>> stages{{QStringLiteral("launch"), launched}};
    for (auto it = mark.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        stages.append({m.captured(1), m.captured(2).toLongLong()});
    }
    // Up to the main window's first paint (the stages after it are the
    // work left for after the start).
    const auto painted = std::find_if(stages.begin(), stages.end(),
                                      [](const auto &stage) { return stage.first == QStringLiteral("painted"); });
    if (painted == stages.end())
        return;
    stages.erase(painted + 1, stages.end());
    const double total = double(stages.back().second - launched);
    QString line = QStringLiteral("start-up %1 ms:").arg(total);
    for (qsizetype i = 1; i < stages.size(); ++i) {
        const qint64 spent = stages[i].second - stages[i - 1].second;
        line += QStringLiteral(" %1 %2 ms (%3%)").arg(stages[i].first).arg(spent).arg(100.0 * spent / total, 0, 'f', 1);
    }
    std::printf("%s\n", qPrintable(line));
}

// Stands in for a program already running in the home folder: it holds the
// program's socket and notes a request to show the windows.
class TSingleInstanceProbe {
public:
    explicit TSingleInstanceProbe(const QTemporaryDir &home)
    {
        const QString name = TSingleInstance::ServerName(home.filePath(QStringLiteral("config")));
        QLocalServer::removeServer(name);
        EXPECT_TRUE(m_server.listen(name));
    }
    bool Asked()
    {
        // The second program's probe connects first and says nothing; its
        // request follows on another connection.
        QByteArray got;
        for (int i = 0; i < 3 && !got.contains("pokaz"); ++i) {
            QLocalSocket *socket = m_server.nextPendingConnection();
            if (!socket && m_server.waitForNewConnection(3000))
                socket = m_server.nextPendingConnection();
            if (!socket)
                break;
            while (socket->bytesAvailable() || socket->waitForReadyRead(500))
                got += socket->readAll();
        }
        return got.contains("pokaz");
    }

private:
    QLocalServer m_server;
};

class ProgramTest : public LogonSuite {
protected:
    // The station's connections file and the stored database name.
    void WriteStation(const QStringList &sectionParams, const QString &name = QStringLiteral("Demo"))
    {
        const QString config = home.filePath(QStringLiteral("config/tarnik"));
        WriteOwnerOnly(config + QStringLiteral("/dbxconnections.ini"),
                       QStringLiteral("[%1]\n").arg(name) + sectionParams.join(u'\n') + u'\n');
        WriteOwnerOnly(
            config + QStringLiteral("/station.ini"),
            QStringLiteral("[HKEY_CURRENT_USER\\Software\\tarnik\\DBCONNECT\\BDEINI]\nDATABASE NAME=%1\n").arg(name));
    }
    QString WriteScript(const QString &text)
    {
        const QString script = home.filePath(QStringLiteral("logon.script"));
        WriteOwnerOnly(script, text);
        return script;
    }
    static QStringList ScreenLines(const QString &out)
    {
        QStringList lines;
        for (const QString &line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("ekran: ")))
                lines << line.mid(7);
        return lines;
    }

    QTemporaryDir home;
};

// The start-up's time from the launch to the main window shown, with the
// share of each stage, as the median of runs against the demo database; the
// launch of the program that only prints its version is the baseline. Not a
// test: run it with --gtest_also_run_disabled_tests.
TEST_F(ProgramTest, DISABLED_StartupBenchmark)
{
    const QString password = QStringLiteral("Haslo.Pomiar2026");
    SetAdminPassword(password);
    WriteStation(StationParams());
    const QString script =
        WriteScript(QStringLiteral("login=admin\npassword=%1\nclose=1\ntimings=1\n").arg(password));
    constexpr int Runs = 7;
    QList<qint64> totals, baselines;
    QHash<QString, QList<qint64>> stages;
    QStringList order;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer version;
        version.start();
        QProcess::execute(QStringLiteral(TARNIK_PROGRAM), {QStringLiteral("--version")});
        baselines << version.elapsed();
        const qint64 launched = QDateTime::currentMSecsSinceEpoch();
        const ProgramRun run = runProgram(home, script);
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
        qint64 total = 0;
        for (const auto &[name, ms] : startupStages(launched, run.out)) {
            if (!order.contains(name))
                order << name;
            stages[name] << ms;
            total += ms;
        }
        totals << total;
    }
    auto median = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const qint64 total = median(totals);
    std::printf("start-up to the main window, median of %d runs: %lld ms; the program's bare launch %lld ms "
                "(ratio %.1f)\n",
                Runs, total, median(baselines), double(total) / qMax<qint64>(1, median(baselines)));
    for (const QString &name : order)
        std::printf("  %-10s %5lld ms  %5.1f%%\n", qPrintable(name), median(stages[name]),
                    100.0 * median(stages[name]) / qMax<qint64>(1, total));
}

TEST_F(ProgramTest, TheProgramLogsTheFirstAdministratorOnAndOff)
{
    const QString oneTime = QStringLiteral("Jednorazowe7");
    const QString chosen = QStringLiteral("Nowe.Haslo2026");
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE %1._user_verifiers v JOIN %1._user_accounts a "
                                        "ON a.GUID = v.accountGUID SET v.verifier = '%2', a.pswd_must_change = 1 "
                                        "WHERE a.login = 'admin'")
                             .arg(Auth(), Verifier(QStringLiteral("admin"), oneTime)));
    WriteStation(StationParams());
    const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    QDir().mkpath(artifacts);
    const QString shot = artifacts + QStringLiteral("/splash_logon.png");
    const QString mainShot = artifacts + QStringLiteral("/main_window_run.png");
    QFile::remove(shot);
    QFile::remove(mainShot);
    const QString script = WriteScript(QStringLiteral("login=admin\npassword=%1\noldpassword=%1\nnewpassword=%2\n"
                                                      "screenshot=%3\nmainscreenshot=%4\nwalknodes=1\nclose=1\n"
                                                      "timings=1\n")
                                           .arg(oneTime, chosen, shot, mainShot));

    const qint64 launched = QDateTime::currentMSecsSinceEpoch();
    const ProgramRun run = runProgram(home, script);
    printStartupShares(launched, run.out);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList screen = ScreenLines(run.out);
    EXPECT_TRUE(screen.filter(QStringLiteral("Error")).isEmpty()) << run.out.toStdString();
    // Beside the walk's refusals by right keys, one warning: the one-time password's.
    QStringList warnings = screen.filter(QStringLiteral("Warning:"));
    warnings.removeAll(QStringLiteral("Warning:Nie masz uprawnień do wykonania tej operacji."));
    ASSERT_EQ(warnings.size(), 1) << run.out.toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("jednorazowe")))
        << "a one-time password is not called expired\n"
        << run.out.toStdString();

    const auto row = Row(*admin,
                         QStringLiteral("SELECT l.state, l.closed_at, l.app_name FROM %1._db_logons l "
                                        "JOIN %1._user_accounts a ON a.osobaGUID = l.osobaGUID "
                                        "WHERE a.login = 'admin' ORDER BY l.idn DESC LIMIT 1")
                             .arg(Auth()));
    EXPECT_EQ(row.value(QStringLiteral("state")), QStringLiteral("OFF")) << run.out.toStdString();
    EXPECT_FALSE(row.value(QStringLiteral("closed_at")).isEmpty());
    EXPECT_EQ(row.value(QStringLiteral("app_name")), QStringLiteral("Tarnik"));
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT v.verifier FROM %1._user_verifiers v JOIN %1._user_accounts a "
                                   "ON a.GUID = v.accountGUID WHERE a.login = 'admin'")
                        .arg(Auth())),
              Verifier(QStringLiteral("admin"), chosen))
        << "the chosen password replaced the one-time one";

    // The activity log holds the run's log-on and log-off entries, by the
    // logged account.
    auto entries = admin->ExecuteQuery(
        QStringLiteral("SELECT czynnosc, useridn, info FROM log WHERE miejsce = 0 ORDER BY idn DESC LIMIT 3"));
    ASSERT_EQ(entries->RowCount(), 3) << run.out.toStdString();
    EXPECT_EQ(VarToStr(entries->Value(2, 0)), QStringLiteral("-1"));
    EXPECT_TRUE(VarToStr(entries->Value(2, 2)).startsWith(QStringLiteral("Rejestracja do systemu programem ")));
    // The main window noted which program file runs.
    EXPECT_EQ(VarToStr(entries->Value(1, 0)), QStringLiteral("-1"));
    EXPECT_TRUE(VarToStr(entries->Value(1, 2)).startsWith(QStringLiteral("Program: ") + QStringLiteral(TARNIK_PROGRAM) +
                                                          QStringLiteral(" Wersja: ")))
        << VarToStr(entries->Value(1, 2)).toStdString();
    EXPECT_EQ(VarToStr(entries->Value(0, 0)), QStringLiteral("-2"));
    EXPECT_TRUE(VarToStr(entries->Value(0, 2)).startsWith(QStringLiteral("Wyrejestrowanie z systemu programem \"")));
    EXPECT_EQ(VarToStr(entries->Value(0, 1)), QStringLiteral("admin"));
    EXPECT_EQ(VarToStr(entries->Value(1, 1)), QStringLiteral("admin"));

    // Every node the administrator sees was dispatched without an error,
    // and the window came back to its home page.
    EXPECT_FALSE(run.out.contains(QStringLiteral("skrypt: błąd węzła"))) << run.out.toStdString();
    const QRegularExpressionMatch walked = QRegularExpression(QStringLiteral("skrypt: węzły (\\d+)")).match(run.out);
    ASSERT_TRUE(walked.hasMatch()) << run.out.toStdString();
    EXPECT_GT(walked.captured(1).toInt(), 100);

    // The main window showed and was closed through the closing question;
    // the only other question is the year closing's first one, met by the
    // walk over the nodes.
    EXPECT_EQ(screen.filter(QStringLiteral("Question:")),
              (QStringList{QStringLiteral("Question:Czy został już stworzony plan kont na kolejny rok? Jeśli nie, to "
                                          "proszę to wykonać przed operacją zamknięcia roku."),
                           QStringLiteral("Question:Czy chcesz zakończyć aplikację?")}));
    const QImage window(mainShot);
    ASSERT_FALSE(window.isNull()) << "the main window's picture " << mainShot.toStdString();
    EXPECT_GE(window.width(), 600);

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "the splash picture " << shot.toStdString();
    EXPECT_GE(picture.width(), 560);
    EXPECT_GE(picture.height(), 360);
}

// A clean start and close logs no error of the program's own: every line the
// program's logging categories ("tarnik.") write counts as a fault here. A
// second program started meanwhile for the same user asks whether to go on;
// answered No it hands over to the first and ends.
TEST_F(ProgramTest, ACleanStartLogsNoErrorAndASecondProgramAsksFirst)
{
    const QString password = QStringLiteral("Haslo.Czysty2026");
    SetAdminPassword(password);
    WriteStation(StationParams());
    const QString script = WriteScript(QStringLiteral("login=admin\npassword=%1\nclose=1\n").arg(password));
    const ProgramRun run = runProgram(home, script);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList logged =
        run.err.split(u'\n').filter(QRegularExpression(QStringLiteral("^tarnik\\.[a-z.]+: ")));
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();

    // The first program still runs (its own session is this test's socket
    // server stand-in): a second one is told and, answered No, ends at once.
    TSingleInstanceProbe first(home);
    const ProgramRun second = runProgram(home, script);
    EXPECT_EQ(second.exitCode, 0) << second.out.toStdString();
    EXPECT_EQ(ScreenLines(second.out),
              QStringList{QStringLiteral("Question:") + QString(TSingleInstance::AlreadyRunningQuestion)
                                                            .replace(QStringLiteral("\r\n"), QStringLiteral(" "))});
    EXPECT_TRUE(first.Asked()) << "the first program was asked to show its windows";
}

// Esc or the close box on the splash ends the program at once; the session
// the refused try opened on the server is closed.
TEST_F(ProgramTest, EscOrTheCloseBoxOnTheSplashEndTheProgramAndItsSessions)
{
    AddAccount(QStringLiteral("porzucajacy"), QStringLiteral("Haslo.2026a"), false, 1);
    WriteStation(StationParams());
    auto admin = AdminConnection();
    for (const char *how : {"esc", "close"}) {
        SCOPED_TRACE(how);
        const QString before = Value(*admin, QStringLiteral("SELECT IFNULL(MAX(idn), 0) FROM %1._db_logons").arg(Auth()));
        const QString script =
            WriteScript(QStringLiteral("login=porzucajacy\npassword=Zle.Haslo.1\nabandon=%1\n").arg(how));
        const ProgramRun run = runProgram(home, script);
        ASSERT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        // The moments and the main thread's processor wait (milliseconds)
        // at the abandon and when the exit handlers run: the end is counted
        // without the time a loaded machine kept the program from a processor.
        const QRegularExpressionMatch from =
            QRegularExpression(QStringLiteral("skrypt: porzucenie (\\d+) (\\d+)")).match(run.out);
        const QRegularExpressionMatch to = QRegularExpression(QStringLiteral("skrypt: koniec (\\d+) (\\d+)")).match(run.out);
        ASSERT_TRUE(from.hasMatch() && to.hasMatch()) << run.out.toStdString();
        const qint64 waited = to.captured(2).toLongLong() - from.captured(2).toLongLong();
        EXPECT_LT(to.captured(1).toLongLong() - from.captured(1).toLongLong() - waited, 1000)
            << "the program ends within a second of work; it waited " << waited << " ms for a processor";
        EXPECT_LT(run.endedAt - to.captured(1).toLongLong(), 10000) << "nothing holds the process after its end";
        EXPECT_NE(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE idn > %2").arg(Auth(), before)),
                  QStringLiteral("0"))
            << "the refused try opened a session";
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE idn > %2 AND closed_at IS NULL")
                                    .arg(Auth(), before)),
                  QStringLiteral("0"))
            << "every session of the run is closed";
        EXPECT_TRUE(ScreenLines(run.out).filter(QStringLiteral("rezygnacja")).isEmpty()) << run.out.toStdString();
    }
}

// A start-up fault shows one message that names its cause, and the program
// reaches no server it was not told to use: a client that lost its
// connection's parameters would try the default socket, watched here.
TEST_F(ProgramTest, EachStartupFaultGivesOneMessageAndNoOtherServer)
{
    const QString defaultSocket = home.filePath(QStringLiteral("domyslny.sock"));
    QLocalServer watch;
    ASSERT_TRUE(watch.listen(defaultSocket));
    int reached = 0;
    QObject::connect(&watch, &QLocalServer::newConnection, [&] {
        ++reached;
        delete watch.nextPendingConnection();
    });
    qputenv("MYSQL_UNIX_PORT", defaultSocket.toLocal8Bit());
    auto unset = qScopeGuard([] { qunsetenv("MYSQL_UNIX_PORT"); });

    auto replaced = [](QStringList params, const QString &name, const QString &value) {
        for (QString &p : params)
            if (p.startsWith(name + u'='))
                p = name + u'=' + value;
        return params;
    };
    const QString connections = home.filePath(QStringLiteral("config/tarnik/dbxconnections.ini"));
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QString message;   // the start of the one message
    } cases[] = {
        {"server stopped",
         [&] {
             QStringList params = replaced(StationParams(), QStringLiteral("Socket"), home.filePath("brak.sock"));
             params = replaced(params, QStringLiteral("HostName"), QStringLiteral("localhost"));
             WriteStation(params);
         },
         QStringLiteral("Error:Nie można połączyć się z serwerem bazy danych")},
        {"damaged connections file",
         [&] {
             WriteStation(StationParams());
             QFile f(connections);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("\x00\x01\xff[De", 6));
         },
         QStringLiteral("Error:Nie można użyć pliku połączeń z bazą danych: ") + connections},
        {"connections file others may read",
         [&] {
             WriteStation(StationParams());
             QFile::setPermissions(connections, QFile::permissions(connections) | QFileDevice::ReadOther);
         },
         QStringLiteral("Error:Nie można użyć pliku połączeń z bazą danych: ") + connections},
        {"wrong account password",
         [&] { WriteStation(replaced(StationParams(), QStringLiteral("Password"), QStringLiteral("zle-haslo"))); },
         QStringLiteral("Error:Serwer bazy danych")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const QString script = WriteScript(QStringLiteral("login=admin\npassword=x\n"));
        const ProgramRun run = runProgram(home, script);
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        const QStringList screen = ScreenLines(run.out);
        ASSERT_EQ(screen.size(), 1) << run.out.toStdString();
        EXPECT_TRUE(screen[0].startsWith(c.message)) << screen[0].toStdString();
        EXPECT_FALSE(screen[0].contains(QStringLiteral("Can't")) || screen[0].contains(QStringLiteral("denied")))
            << "no English server text";
        QCoreApplication::processEvents();
        EXPECT_EQ(reached, 0) << "the default server was tried";
    }
}
