// The whole start-up of the program, from the logon's OK (the session is
// open) to the main window shown and painted: the built tarnik on the offscreen
// platform with a scripted logon, on an empty firm's database (the schema and
// the seed, no documents, counterparties or persons but the logging user) and
// on the same database grown to 100 000 counterparties and 200 000 persons.
//  - Statements: one run with the server's general log in a table; only the
//    statements the program's own connections sent in the span count (those
//    logged under the station's server account, which nothing else uses:
//    other sessions working on the server beside the start are left out),
//    by kind.
//  - Time: rounds of one start (the program prints the moments of its start,
//    timings=1; the span from "logon" to "painted", the end of the main
//    window's first paint, so that work put off until the first paint still
//    counts) and the logged statements sent again raw on a connection of
//    their own per program connection, with the session's earlier SET
//    statements first, untimed; each result streamed and held as the bytes
//    the server sent (mysql_use_result, no value converted: the shared read
//    baseline). The medians of the rounds are the start-up and its
//    statements' own time; their difference is the program's own work, their
//    ratio is judged against the goal. The raw replay runs as the server's
//    administrator, so statements that the session's views narrow by its
//    rights read at least as much. Two starts before the rounds warm the
//    caches (fonts, files, the server's buffers): no timed start is the
//    station's first.
// Run with the private server up (TARNIK_DB_SOCKET) and nothing else busy:
// the machine's load is printed before and after each database. The general
// log is the server's, on for the one logged start only.
// STARTUP_BENCH_STATEMENTS=<file> writes the statements of each database to
// <file>.0 and <file>.1, with their raw times. STARTUP_BENCH_CORES=5-7 pins the benchmark, the program and the server to
// those cores. STARTUP_BENCH_WRAPPER=<script> runs each start under the
// script (given the program and its arguments), e.g. one that runs it under
// perf record.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "core/Cp1250.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sched.h>

namespace {

constexpr int Counterparties = 100000;
constexpr int Persons = 200000;
constexpr int TimedRuns = 5;
constexpr double Goal = 1.5;   // the start-up against its statements' own time
const QString Login = QStringLiteral("pomiar");

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

QString value(const QString &sql)
{
    auto r = TBenchDatabase::Connection()->ExecuteQuery(sql);
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

QString hex(QCryptographicHash::Algorithm a, const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Cp1250Encode(text), a).toHex());
}

void writeOwnerOnly(const QString &name, const QString &text)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(name));
    f.write(text.toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The station: a server account with the logon gate only, the connections
// file naming it, and the program's administrator with a password.
struct Station {
    QTemporaryDir home;
    QString password = QUuid::createUuid().toString(QUuid::Id128);
    QString script;

    Station()
    {
        const QString db = TBenchDatabase::Name();
        const QString user = db + QStringLiteral("_st");
        const QString account = QStringLiteral("'%1'@'localhost'").arg(user);
        const QString stationPassword = QUuid::createUuid().toString(QUuid::Id128);
        exec(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
        exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account, stationPassword));
        exec(QStringLiteral("GRANT `%1_gate` TO %2").arg(db, account));
        exec(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR %2").arg(db, account));
        addAdministrator();
        const QString config = home.filePath(QStringLiteral("config/tarnik"));
        writeOwnerOnly(config + QStringLiteral("/dbxconnections.ini"),
                       QStringLiteral("[Bench]\nHostName=localhost\nDatabase=%1\nUser_Name=%2\nPassword=%3\n"
                                      "Socket=%4\n")
                           .arg(db, user, stationPassword, QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"))));
        writeOwnerOnly(config + QStringLiteral("/station.ini"),
                       QStringLiteral("[HKEY_CURRENT_USER\\Software\\tarnik\\DBCONNECT\\BDEINI]\nDATABASE NAME=Bench\n"));
        script = home.filePath(QStringLiteral("start.script"));
        writeOwnerOnly(script, QStringLiteral("login=%1\npassword=%2\nclose=1\ntimings=1\n").arg(Login, password));
    }
    ~Station()
    {
        exec(QStringLiteral("DROP USER IF EXISTS '%1_st'@'localhost'").arg(TBenchDatabase::Name()));
    }

    void addAdministrator()
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
        const QString person = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        const QString account = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        exec(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Nazwisko, Imie1) VALUES ('%1', '%2', 'Kowalski', "
                            "'Jan')")
                 .arg(person, account));
        exec(QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator, pswd_changed) "
                            "VALUES ('%2', '%3', '%4', 1, NOW())")
                 .arg(auth, account, person, Login));
        const QString salt = value(QStringLiteral("SELECT `Value` FROM _db_globals WHERE `Key` = '_SLT_#'"));
        const QString verifier = hex(QCryptographicHash::Sha256,
                                     salt + u':' + Login + u':' + hex(QCryptographicHash::Md5, password));
        exec(QStringLiteral("INSERT INTO %1._user_verifiers VALUES ('%2', '%3')").arg(auth, account, verifier));
        exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob VALUES ('%2', '%2')").arg(auth, person));
    }
};

// One start of the program: the span from the logon's OK to the main
// window shown (milliseconds since the epoch at both ends).
struct StartRun {
    qint64 logon = 0, main = 0;   // main: the first paint's end ("painted")
    qint64 kontrah = 0;   // the counterparty register's first rows in (after main)
    QString out;
    double span() const { return double(main - logon); }
};

StartRun startProgram(const Station &station)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), station.home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), station.home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TARNIK_SCRIPT"), station.script);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(station.home.path());
    // STARTUP_BENCH_WRAPPER names a program the start runs under (a
    // profiler's wrapper script), given the program and its arguments.
    const QString wrapper = env.value(QStringLiteral("STARTUP_BENCH_WRAPPER"));
    if (wrapper.isEmpty())
        program.start(QStringLiteral(TARNIK_PROGRAM), {QStringLiteral("-linux")});
    else
        program.start(wrapper, {QStringLiteral(TARNIK_PROGRAM), QStringLiteral("-linux")});
    StartRun run;
    if (!program.waitForStarted(10000) || !program.waitForFinished(300000)) {
        program.kill();
        qFatal("the program did not start or end");
    }
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    static const QRegularExpression mark(QStringLiteral("^skrypt: etap (\\w+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = mark.globalMatch(run.out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) == u"logon")
            run.logon = m.captured(2).toLongLong();
        else if (m.captured(1) == u"painted")
            run.main = m.captured(2).toLongLong();
        else if (m.captured(1) == u"kontrah")
            run.kontrah = m.captured(2).toLongLong();
    }
    if (!run.logon || !run.main)
        qFatal("no start-up marks: %s %s", qPrintable(run.out), program.readAllStandardError().constData());
    return run;
}

// A statement of the general log.
struct LoggedStatement {
    qint64 thread = 0;
    double at = 0;   // milliseconds since the epoch
    QByteArray text;
};

// The kind of a statement: its first word, with the two reads of a change
// time that every opened register sends told apart from the other SELECTs.
QString statementKind(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    if (t.contains("AS start_time") || t.contains("as maxtime"))
        return QStringLiteral("SELECT(change time)");
    QByteArray word = t.split(' ').value(0).toUpper();
    while (word.startsWith('('))
        word.remove(0, 1);
    return QString::fromLatin1(word);
}

struct Replay {
    int statements = 0, errors = 0;
    double millis = 0;
    QMap<QString, int> kinds;   // the first word of each statement, counted
    QMap<QString, int> repeated;   // the first 60 characters, counted
    std::vector<std::pair<double, QByteArray>> slowest;   // the five slowest, with their text
    QString file;   // where each statement is written with its time, when named
};

// The statements the program's own connections sent, in the order the
// server logged them: those logged under the station's account or a logged
// session's own account of the benchmark's database ("<db>_st[...] @ host",
// "<db>_s<number>[...] @ host" in the log), which only the program uses; the
// benchmark's connections and any other session on the server are left out.
std::vector<LoggedStatement> readGeneralLog()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    // The database's name is letters, digits and "_" only: nothing to escape.
    const QByteArray sql = QStringLiteral("SELECT thread_id, UNIX_TIMESTAMP(event_time) * 1000, argument FROM "
                                          "mysql.general_log WHERE command_type IN ('Query', 'Execute') AND "
                                          "user_host REGEXP '^%1_s(t|[0-9]+)\\\\[' ORDER BY event_time")
                               .arg(TBenchDatabase::Name())
                               .toUtf8();
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        qFatal("%s", mysql_error(m));
    MYSQL_RES *res = mysql_store_result(m);
    std::vector<LoggedStatement> out;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        out.push_back({QByteArray(row[0]).toLongLong(), QByteArray(row[1]).toDouble(), QByteArray(row[2], int(len[2]))});
    }
    mysql_free_result(res);
    mysql_close(m);
    return out;
}

// Sends one statement raw and reads every result it answers the way the
// shared read baseline does (streamed, held as the bytes sent); false when
// the server refused it or a read broke.
bool rawStatement(MYSQL *m, const QByteArray &text)
{
    TRawBytesResult held;
    if (!RawBytesRead(m, text, held))
        return false;
    // A procedure's CALL answers more results: each read the same way.
    for (int next; (next = mysql_next_result(m)) == 0;) {
        MYSQL_RES *res = mysql_use_result(m);
        if (!res)
            continue;
        const unsigned n = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long *len = mysql_fetch_lengths(res);
            for (unsigned c = 0; c < n; ++c)
                if (row[c])
                    held.bytes.insert(held.bytes.end(), row[c], row[c] + len[c]);
        }
        const bool complete = mysql_errno(m) == 0;
        mysql_free_result(res);
        if (!complete)
            return false;
    }
    return mysql_errno(m) == 0;
}

// Sends the span's statements raw, each program connection's on one raw
// connection; the session variables set earlier on it go first, untimed.
Replay replay(const std::vector<LoggedStatement> &log, const StartRun &span, const QString &file = QString())
{
    Replay r;
    r.file = file;
    QMap<qint64, MYSQL *> raw;
    for (const LoggedStatement &s : log) {
        if (s.at > double(span.main))
            continue;
        const bool inSpan = s.at >= double(span.logon);
        const bool setting = s.text.trimmed().toUpper().startsWith("SET ");
        if (!inSpan && !setting)
            continue;
        MYSQL *&m = raw[s.thread];
        if (!m)
            m = TBenchDatabase::RawConnectOrFail(CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS);
        const auto t0 = std::chrono::steady_clock::now();
        const bool failed = !rawStatement(m, s.text);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!inSpan)
            continue;
        ++r.statements;
        r.millis += ms;
        r.errors += failed ? 1 : 0;
        r.kinds[statementKind(s.text)]++;
        if (!r.file.isEmpty()) {
            QFile f(r.file);
            if (f.open(QIODevice::Append))
                f.write(QByteArray::number(ms, 'f', 2) + ' ' + QByteArray::number(s.thread) + ' ' +
                        s.text.simplified() + '\n');
        }
        r.repeated[QString::fromLocal8Bit(s.text.trimmed().left(60)).simplified()]++;
        r.slowest.emplace_back(ms, s.text.trimmed().left(300));
        std::sort(r.slowest.begin(), r.slowest.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        if (r.slowest.size() > 5)
            r.slowest.pop_back();
    }
    for (MYSQL *m : raw)
        mysql_close(m);
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The cores STARTUP_BENCH_CORES names ("5,6,7" or "5-7"), the benchmark, the
// program it starts (a child inherits its parent's cores) and the server
// pinned to them, so that the other work of a shared machine moves less of
// the figure; nothing is pinned without it.
QString pinCores()
{
    const QByteArray list = qgetenv("STARTUP_BENCH_CORES");
    if (list.isEmpty())
        return QStringLiteral("not pinned to cores (STARTUP_BENCH_CORES unset)");
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const QByteArray &part : list.split(',')) {
        const QList<QByteArray> ends = part.split('-');
        const int from = ends.value(0).trimmed().toInt(), to = ends.value(ends.size() - 1).trimmed().toInt();
        for (int c = from; c <= to; ++c)
            CPU_SET(c, &set);
    }
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        qFatal("cannot pin the benchmark to the cores %s", list.constData());
    QString server = QStringLiteral("the server not pinned (its process id unknown)");
    QFile pidFile(value(QStringLiteral("SELECT @@pid_file")));
    if (pidFile.open(QIODevice::ReadOnly)) {
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
        // Every thread of the server: its connections' threads are made later
        // from the main one and inherit its cores, the ones already there not.
        int threads = 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            threads += sched_setaffinity(pid_t(task.toLongLong()), sizeof set, &set) == 0 ? 1 : 0;
        server = QStringLiteral("the server (%1 threads) too").arg(threads);
    }
    return QStringLiteral("the benchmark, the program and %1 pinned to the cores %2")
        .arg(server, QString::fromLatin1(list));
}

void measure(const char *title, const Station &station)
{
    static int measured = 0;
    std::printf("\n== %s ==\n", title);
    PrintLoad();
    // Two starts before any is timed: the first-ever start of a station
    // fills the font, file and server caches and writes the window state.
    startProgram(station);
    startProgram(station);

    // The statements: one run with the general log on.
    exec(QStringLiteral("SET GLOBAL general_log = 0"));
    exec(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
    exec(QStringLiteral("SET GLOBAL general_log = 1"));
    const StartRun logged = startProgram(station);
    exec(QStringLiteral("SET GLOBAL general_log = 0"));
    const std::vector<LoggedStatement> log = readGeneralLog();
    exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
    if (log.empty())
        qFatal("the general log holds no statement of the program's accounts");

    // Alternating rounds: a start of the program, then its statements sent
    // raw, so that a change of the machine's load hits both sides alike.
    std::vector<double> spans, raws, registers;
    Replay raw;
    for (int i = 0; i < TimedRuns; ++i) {
        const StartRun run = startProgram(station);
        spans.push_back(run.span());
        if (run.kontrah)
            registers.push_back(double(run.kontrah - run.logon));
        // STARTUP_BENCH_STATEMENTS=<file> keeps the statements of the first
        // round, each with its raw time (ms) and connection.
        QString file;
        if (i == 0 && qEnvironmentVariableIsSet("STARTUP_BENCH_STATEMENTS")) {
            file = QStringLiteral("%1.%2").arg(qEnvironmentVariable("STARTUP_BENCH_STATEMENTS")).arg(measured++);
            QFile::remove(file);
        }
        raw = replay(log, logged, file);
        raws.push_back(raw.millis);
    }
    const double span = median(spans), server = median(raws);
    const double ratio = server > 0 ? span / server : 0.0;

    std::printf("start-up from the logon's OK to the main window: median %.0f ms of %d runs (", span, TimedRuns);
    for (double s : spans)
        std::printf(" %.0f", s);
    std::printf(" )\n");
    std::printf("the same statements sent raw: median %.0f ms (", server);
    for (double s : raws)
        std::printf(" %.0f", s);
    std::printf(" )\n");
    std::printf("the program's own time (the span less its statements' time): %.0f ms\n", span - server);
    // The register opens after the main window shows: its first rows.
    if (!registers.empty())
        std::printf("the counterparty register's first rows after the logon's OK: median %.0f ms\n",
                    median(registers));
    std::printf("statements sent in that span: %d (failed again raw: %d); by kind:", raw.statements, raw.errors);
    for (auto it = raw.kinds.cbegin(); it != raw.kinds.cend(); ++it)
        std::printf(" %s %d", qPrintable(it.key()), it.value());
    std::printf("\nratio %.2f: %s (the goal is at most %.1f; the logged run took %.0f ms)\n", ratio,
                ratio <= Goal ? "the goal is met" : "the goal is NOT met", Goal, logged.span());
    std::printf("the slowest sent raw:\n");
    for (const auto &[ms, text] : raw.slowest)
        std::printf("  %8.1f ms  %s\n", ms, QString::fromLocal8Bit(text).simplified().toUtf8().constData());
    std::printf("sent more than 5 times:\n");
    for (auto it = raw.repeated.cbegin(); it != raw.repeated.cend(); ++it)
        if (it.value() > 5)
            std::printf("  %4d  %s\n", it.value(), it.key().toUtf8().constData());
    PrintLoad();
}

void grow()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, odbiorca, NazwaMiasta, Ulica) SELECT "
                        "CONCAT('{BK', seq, '}'), CONCAT('BK', LPAD(seq, 7, '0')), CONCAT('Kontrahent numer ', seq), "
                        "LPAD(seq, 10, '0'), 1, 'Gdańsk', 'Długa 5' FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral(
             "INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, imiona, pracownik, kontrGUID) SELECT "
             "CONCAT('{BO-', seq, '}'), '', IF(seq % 100 = 0, 0, 1), "
             "CONCAT(ELT(1 + seq % 6, 'Nowak', 'Kowalski', 'Wiśniewski', 'Wójcik', 'Kowalczyk', 'Zieliński'), seq), "
             "ELT(1 + seq % 5, 'Anna', 'Jan', 'Piotr', 'Maria', 'Łucja'), "
             "ELT(1 + seq % 5, 'Anna', 'Jan', 'Piotr', 'Maria', 'Łucja'), seq % 3 = 0, "
             "CONCAT('{BK', seq % %2 + 1, '}') FROM seq_1_to_%1")
             .arg(Persons)
             .arg(Counterparties));
    exec(QStringLiteral("ANALYZE TABLE kontrah, osoby"));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The schema and the seed only: no firm data but the logging user.
    TBenchDatabase::CreateWithLoader("bench_startup", {QStringLiteral("--fresh")});
    std::printf("%s\n", qPrintable(pinCores()));
    std::printf("baseline: the start's own statements (its connections' only) sent again raw, each result read as "
                "the shared read baseline reads (mysql_use_result, values held as sent, none converted)\n");
    {
        Station station;
        measure("an empty firm's database", station);
        // STARTUP_BENCH_EMPTY_ONLY=1 stops after the empty firm (a profile's run).
        if (!qEnvironmentVariableIsSet("STARTUP_BENCH_EMPTY_ONLY")) {
            grow();
            measure("100 000 counterparties and 200 000 persons", station);
        }
    }
    std::printf("\n");
    PrintLoad();
    TBenchDatabase::DropWithLoader();
    return 0;
}
