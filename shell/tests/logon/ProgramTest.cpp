// The whole program: the built tarnik, on the offscreen platform, started on
// a test database with a scripted logon of the first administrator, who must
// change his one-time password. It writes its session row, logs it off at
// the end, and the test keeps a picture of the splash with its login frame.

#include "LogonSuite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {
void writeOwnerOnly(const QString &name, const QString &text)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
}   // namespace

class ProgramTest : public LogonSuite {};

TEST_F(ProgramTest, TheProgramLogsTheFirstAdministratorOnAndOff)
{
    QTemporaryDir home;
    const QString oneTime = QStringLiteral("Jednorazowe7");
    const QString chosen = QStringLiteral("Nowe.Haslo2026");
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE %1._user_verifiers v JOIN %1._user_accounts a "
                                        "ON a.GUID = v.accountGUID SET v.verifier = '%2', a.pswd_must_change = 1 "
                                        "WHERE a.login = 'admin'")
                             .arg(Auth(), Verifier(QStringLiteral("admin"), oneTime)));

    const QString config = home.filePath(QStringLiteral("config/tarnik"));
    writeOwnerOnly(config + QStringLiteral("/dbxconnections.ini"),
                   QStringLiteral("[Demo]\n") + StationParams().join(u'\n') + u'\n');
    writeOwnerOnly(config + QStringLiteral("/station.ini"),
                   QStringLiteral("[HKEY_CURRENT_USER\\Software\\tarnik\\DBCONNECT\\BDEINI]\nDATABASE NAME=Demo\n"));
    const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    QDir().mkpath(artifacts);
    const QString shot = artifacts + QStringLiteral("/splash_logon.png");
    QFile::remove(shot);
    const QString script = home.filePath(QStringLiteral("logon.script"));
    writeOwnerOnly(script,
                   QStringLiteral("login=admin\npassword=%1\noldpassword=%1\nnewpassword=%2\n"
                                  "screenshot=%3\nclose=1\n")
                       .arg(oneTime, chosen, shot));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TARNIK_SCRIPT"), script);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(TARNIK_PROGRAM), {QStringLiteral("-linux")});
    ASSERT_TRUE(program.waitForStarted(10000));
    if (!program.waitForFinished(90000))
        program.kill();
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << out.toStdString() << err.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("ekran: Error"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ekran: Warning:"))) << "the one-time password must be changed\n"
                                                                 << out.toStdString();

    const auto row = Row(*admin,
                         QStringLiteral("SELECT l.state, l.closed_at, l.app_name FROM %1._db_logons l "
                                        "JOIN %1._user_accounts a ON a.osobaGUID = l.osobaGUID "
                                        "WHERE a.login = 'admin' ORDER BY l.idn DESC LIMIT 1")
                             .arg(Auth()));
    EXPECT_EQ(row.value(QStringLiteral("state")), QStringLiteral("OFF")) << out.toStdString();
    EXPECT_FALSE(row.value(QStringLiteral("closed_at")).isEmpty());
    EXPECT_EQ(row.value(QStringLiteral("app_name")), QStringLiteral("Tarnik"));
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT v.verifier FROM %1._user_verifiers v JOIN %1._user_accounts a "
                                   "ON a.GUID = v.accountGUID WHERE a.login = 'admin'")
                        .arg(Auth())),
              Verifier(QStringLiteral("admin"), chosen))
        << "the chosen password replaced the one-time one";

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "the splash picture " << shot.toStdString();
    EXPECT_EQ(picture.size(), QSize(560, 360));
}
