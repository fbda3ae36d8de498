#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <atomic>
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
    m_name = QStringLiteral("t_%1_%2_%3").arg(prefix.toLower()).arg(::getpid()).arg(g_counter++);
    QStringList args{m_name, QStringLiteral("--fresh")};
    if (withDemo)
        args << QStringLiteral("--demo");
    runScript(args);
}

void TestDatabase::Reload() const { runScript({m_name}); }

TestDatabase::~TestDatabase()
{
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
