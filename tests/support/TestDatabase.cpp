#include "support/TestDatabase.h"

#include "support/DatabasePool.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <gtest/gtest.h>
#include <mysql.h>
#include <stdexcept>
#include <pwd.h>
#include <unistd.h>

namespace {
std::atomic<int> g_counter{0};

QString runScript(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("db-create failed: " + QString::fromLocal8Bit(p.readAll())).toStdString());
    return QString::fromLocal8Bit(p.readAll());
}

// The loader's files (db/ and the loader itself) as one hash: a change of
// any of them, a file added or removed, makes another load text.
QByteArray loaderHash()
{
    const QString root = TestDatabase::SourceDir();
    QStringList files{QStringLiteral("scripts/db-create")};
    QDirIterator it(root + QStringLiteral("/db"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &f : files) {
        QFile file(root + u'/' + f);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + f).toStdString());
        hash.addData(f.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(file.readAll());
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result().toHex().left(16);
}

// The demo firm's load as a pool's load text of its own: the loader's files,
// the day (the demo dates rates and discounts from the day it is loaded) and
// the importer of its register of places, which the loader runs when it is
// built (a demo loaded without it has no places).
QByteArray demoHash()
{
    const QString buildDir = qEnvironmentVariable("TARNIK_BUILD_DIR", TestDatabase::SourceDir() + QStringLiteral("/build"));
    const QFileInfo importer(buildDir + QStringLiteral("/tools/geo-import/tarnik-geo-import"));
    const QString importerState = importer.isExecutable()
                                      ? QStringLiteral("%1|%2").arg(importer.size()).arg(importer.lastModified().toMSecsSinceEpoch())
                                      : QStringLiteral("none");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(loaderHash() + "|demo|" + QDate::currentDate().toString(Qt::ISODate).toLatin1() + '|' +
                 importerState.toLatin1());
    return hash.result().toHex().left(16);
}

// The statements of a fresh load of a database named `name`, made by the
// loader once for its files as they are and kept beside the server's socket
// (a folder only its user may open): every suite's database is loaded from
// the same text with its own name put in, without the loader's own work of
// reading and joining the files again.
QByteArray freshLoadText(const QString &name)
{
    const QByteArray hash = loaderHash();
    const QByteArray placeholder = "t_loadtext_" + hash;
    const QString folder = QFileInfo(TestDatabase::Socket()).absolutePath() + QStringLiteral("/test-loads");
    const QString path = folder + QStringLiteral("/") + QString::fromLatin1(hash) + QStringLiteral(".sql");
    QByteArray text;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        text = file.readAll();
    if (text.isEmpty()) {
        QProcess p;
        p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"),
                {QString::fromLatin1(placeholder), QStringLiteral("--fresh"), QStringLiteral("--print")});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error(("db-create --print failed: " + QString::fromLocal8Bit(p.readAllStandardError()))
                                         .toStdString());
        text = p.readAllStandardOutput();
        // Kept only when no file changed while the loader read them; written
        // under a name of this process and renamed, so that a suite never
        // reads a text another is still writing. Texts of files as they were
        // an hour ago and before go.
        if (loaderHash() == hash) {
            QDir().mkpath(folder);
            const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
            for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files))
                if (f.lastModified() < old)
                    QFile::remove(f.absoluteFilePath());
            const QString part = path + QStringLiteral(".%1").arg(::getpid());
            QFile out(part);
            if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.flush()) {
                out.close();
                QFile::remove(path);
                QFile::rename(part, path);
            }
            QFile::remove(part);
        }
    }
    if (!text.contains(placeholder))
        throw std::runtime_error("the load text does not name its database");
    return text.replace(placeholder, name.toLatin1());
}

// Databases of test processes that ended without dropping theirs (a crash,
// a timeout) are dropped in the background, once per process: their events
// would go on running, every minute, the routines of the db/ they were
// loaded from. A database is a test process's while that process lives;
// the pool's databases are left to the pool, which drops those of other
// states of db/ unused for an hour.
void sweepEndedProcessesDatabases()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (TestDatabasePool::Enabled()) {
            try {
                TestDatabasePool::DropStale(loaderHash());
            } catch (const std::exception &e) {
                fprintf(stderr, "%s\n", e.what());
            }
        }
        QProcess p;
        p.start(QStringLiteral("mariadb"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                 QStringLiteral("--socket=") + TestDatabase::Socket(), QStringLiteral("-u") + TestDatabase::User(),
                 QStringLiteral("-N"), QStringLiteral("-e"),
                 QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 't\\_%'")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return;
        static const QRegularExpression testName(QStringLiteral("^t_[a-z0-9_]+_([0-9]+)_[0-9]+$"));
        QStringList ended;
        for (const QString &name : QString::fromLatin1(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (TestDatabasePool::IsPooled(name.trimmed()))
                continue;
            const QRegularExpressionMatch m = testName.match(name.trimmed());
            if (!m.hasMatch())
                continue;
            const pid_t pid = pid_t(m.captured(1).toLongLong());
            if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) == -1 && errno == ESRCH)
                ended << name.trimmed();
        }
        if (ended.isEmpty())
            return;
        QStringList args{QStringLiteral("-c"), QStringLiteral("for n; do \"$0\" \"$n\" --drop; done"),
                         TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create")};
        QProcess::startDetached(QStringLiteral("sh"), args + ended);
    });
}

// Sends statements to the private server as its administrator, as the
// loader does (the mariadb client, in UTF-8).
void sendStatements(const QByteArray &text)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                     QStringLiteral("--socket=") + TestDatabase::Socket(), QStringLiteral("-u") + TestDatabase::User(),
                     QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--batch")};
    p.start(QStringLiteral("mariadb"), args);
    if (!p.waitForStarted(30000))
        throw std::runtime_error("the mariadb client did not start");
    p.write(text);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("loading failed: " + QString::fromLocal8Bit(p.readAll())).toStdString());
}
}   // namespace

QString TestDatabase::SourceDir()
{
    const QString env = qEnvironmentVariable("TARNIK_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(TARNIK_SOURCE_DIR) : env;
}

QString TestDatabase::Socket()
{
    const QString env = qEnvironmentVariable("TARNIK_DB_SOCKET");
    if (!env.isEmpty())
        return env;
    QProcess p;
    p.start(SourceDir() + QStringLiteral("/scripts/dbserver"), {QStringLiteral("socket")});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The private server's administrator is authenticated by the unix socket as
// the OS user who runs it: its root account for the OS root, an account of
// the user's own name otherwise (scripts/dbserver).
QString TestDatabase::User()
{
    if (::geteuid() == 0)
        return QStringLiteral("root");
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}
QString TestDatabase::Password() { return QString(); }

TestDatabase::TestDatabase(const QString &prefix, bool withDemo)
{
    sweepEndedProcessesDatabases();
    if (TestDatabasePool::Enabled()) {
        m_pooled = withDemo ? TestDatabasePool::Take(demoHash(),
                                                     [](const QString &name) {
                                                         runScript({name, QStringLiteral("--fresh"), QStringLiteral("--demo")});
                                                     })
                            : TestDatabasePool::Take(loaderHash(),
                                                     [](const QString &name) { sendStatements(freshLoadText(name)); });
        m_name = m_pooled->Name();
        return;
    }
    m_name = QStringLiteral("t_%1_%2_%3").arg(prefix.toLower()).arg(::getpid()).arg(g_counter++);
    if (withDemo)
        runScript({m_name, QStringLiteral("--fresh"), QStringLiteral("--demo")});
    else
        sendStatements(freshLoadText(m_name));
}

void TestDatabase::Reload() const { runScript({m_name}); }

TestDatabase::~TestDatabase()
{
    if (m_pooled)
        return;   // the pool's database is given back with m_pooled
    try {
        runScript({m_name, QStringLiteral("--drop")});
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
    }
}

QString TestDatabase::ConnectionParams() const
{
    return QStringLiteral("HostName=localhost\nDatabase=%1\nUser_Name=%2\nPassword=%3\nSocket=%4\n")
        .arg(m_name, User(), Password(), Socket());
}
