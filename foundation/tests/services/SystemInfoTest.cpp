/*
 * Tests the helpers for file names, folders, system texts, network identity and running programs
 * against the real system. Most file tests work in a temporary folder. Questions to the user go to
 * a screen that answers with a button chosen by the test. Host name tests check the form of the
 * result where it depends on the machine, and exact texts where an override sets the name.
 */
#include "services/SystemInfo.h"
#include "core/Exceptions.h"
#include "services/screen/ScriptedScreenMessages.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Answers every box with the given button.
class AnsweringMessages : public TScriptedScreenMessages {
public:
    // Keeps a reference to the button, not its value, so a test can change the answer between two
    // questions.
    AnsweringMessages(TScreenScript &Script, const int &Button) : TScriptedScreenMessages(Script), m_button(Button) {}
    int ShowMessageKind(const QString &Text, const QString &Detail, int Kind) override
    {
        // The base class is called for its record of the message; the answer it returns is dropped
        // in favour of the chosen button.
        TScriptedScreenMessages::ShowMessageKind(Text, Detail, Kind);
        return m_button;
    }

private:
    const int &m_button;
};

// A fake screen with its message part replaced. Button gets its value before the constructor body
// runs, so the message part is given a reference to a member that is already set.
class AnsweringScreen : public FakeScreen {
public:
    AnsweringScreen() { m_messages = std::make_unique<AnsweringMessages>(*this, Button); }
    int Button = idYes;
};

// Writes a file, empty when no text is given. A failed open leaves only this helper and marks the
// test as failed.
void touch(const QString &path, const QByteArray &text = QByteArray())
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}   // namespace

TEST(SystemInfo, FileNameRoutines)
{
    // Only the part after the last slash is changed: the space in "jan kowalski" stays, while the
    // space, the semicolon and the question mark in the file name become underscores.
    EXPECT_EQ(SanitizeFileName(QStringLiteral("/home/jan kowalski/raport roczny;v2?.pdf")),
              QStringLiteral("/home/jan kowalski/raport_roczny_v2_.pdf"));
    // Each refused character becomes one underscore, the tab included, so the length is kept. The
    // equals sign and the dot are allowed.
    EXPECT_EQ(SanitizeFileName(QStringLiteral("a\tb!#$%&'*:<>|\"=.x")), QStringLiteral("a_b____________=.x"));
    // The name ends at its first dot, so "raport.2024.fr3" gives "raport" and not "raport.2024".
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("/a/b/raport.2024.fr3")), QStringLiteral("raport"));
    EXPECT_EQ(FileNameWithoutExt(QStringLiteral("bez")), QStringLiteral("bez"));

    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("pusty"));
    touch(empty);
    touch(dir.filePath(QStringLiteral(".ukryty")), "abc");
    QDir().mkdir(dir.filePath(QStringLiteral("pod")));
    // 0 is the size of an empty file, while a missing one gives -1. The date routine has no such
    // value and throws instead.
    EXPECT_EQ(GetFileSizeByName(empty), 0);
    EXPECT_EQ(GetFileSizeByName(dir.filePath(QStringLiteral(".ukryty"))), 3);
    EXPECT_EQ(GetFileSizeByName(dir.filePath(QStringLiteral("brak"))), -1);
    EXPECT_GT(GetFileDateTime(empty), EncodeDate(2020, 1, 1));
    EXPECT_THROW(GetFileDateTime(dir.filePath(QStringLiteral("brak"))), EConvertError);

    // An entry from before the call shows that the routine adds to the list and does not clear it.
    QStringList list{QStringLiteral("było")};
    ListFolderFiles(dir.path() + u'/', &list);
    // The folder's order is not fixed, so the list is sorted before comparing. Hidden files and
    // subfolders are listed too, and "było" comes last because a slash sorts before a letter.
    list.sort();
    EXPECT_EQ(list,
              (QStringList{dir.path() + QStringLiteral("/.ukryty"), dir.path() + QStringLiteral("/pod"),
                           dir.path() + QStringLiteral("/pusty"), QStringLiteral("było")}));
    // A null list is accepted and must not crash.
    ListFolderFiles(dir.path() + u'/', nullptr);
}

TEST(SystemInfo, SystemTextsBecomeFormats)
{
    // Only a "%1" at the first percent sign becomes "%s". In "%d %1" the first sign belongs to
    // "%d", so the text stays as it is.
    const std::pair<const char *, const char *> cases[] = {
        {"Folder %1 i %2", "Folder %s i %2"},
        {"100%% %1", "100%% %1"},   // only the first "%" is looked at
        {"%d %1", "%d %1"},
        {"bez", "bez"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        SetSystemString(9001, QString::fromUtf8(text));
        EXPECT_EQ(GetSystemString(9001), QString::fromUtf8(expected));
    }
    // A number with no text gives an empty string, not an error.
    EXPECT_EQ(GetSystemString(9002), QString());
    EXPECT_TRUE(GetSystemString(stCreateFolderQuestion).contains(QStringLiteral("%s")));
    EXPECT_TRUE(GetSystemString(stDeviceNotReady).contains(QStringLiteral("%s")));
}

TEST(SystemInfo, FoldersAreCreatedAfterTheQuestion)
{
    auto screen = std::make_shared<AnsweringScreen>();
    Services::Install<TScreenApplication>(screen);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("nowy"));
    // A path that starts with two slashes and a relative one are both refused.
    EXPECT_FALSE(CheckDriveReady(QStringLiteral("//serwer/udzial")));
    EXPECT_FALSE(CheckDriveReady(QStringLiteral("wzgledna")));
    EXPECT_TRUE(CheckDriveReady(dir.path()));
    EXPECT_TRUE(EnsureFolderExists(dir.path(), true));
    // The flag decides whether the user may be asked. Without it a missing folder simply gives
    // false and no box is shown.
    EXPECT_FALSE(EnsureFolderExists(folder, false));
    screen->Button = idNo;
    EXPECT_FALSE(EnsureFolderExists(folder, true));
    // After a "no" nothing may be left on the disk.
    EXPECT_FALSE(QFileInfo(folder).exists());
    screen->Button = idYes;
    EXPECT_TRUE(EnsureFolderExists(folder, true));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Only the two calls that were allowed to ask have reached the screen, once with "no" and once
    // with "yes". The existing folder raised no question.
    ASSERT_EQ(screen->Calls.size(), 2);
    EXPECT_TRUE(screen->Calls[1].startsWith(QStringLiteral("MessageBox1:Folder ") + folder))
        << screen->Calls[1].toStdString();
    EXPECT_FALSE(CreateFolderOnReadyDrive(dir.filePath(QStringLiteral("a/b"))));   // one level only
    Services::Install<TScreenApplication>(nullptr);
}

TEST(SystemInfo, TemporarySubfoldersAreMadeAndCleared)
{
    // The process number in the name keeps test runs that go on at the same time out of each
    // other's folder.
    const QString sub = QStringLiteral("tarnik-test-%1/").arg(QCoreApplication::applicationPid());
    const QString folder = GetTempSubfolder(sub);
    EXPECT_TRUE(folder.endsWith(sub));
    ASSERT_TRUE(QFileInfo(folder).isDir());
    touch(folder + QStringLiteral("a.txt"));
    QDir().mkdir(folder + QStringLiteral("pod"));
    // Clearing removes the files but leaves subfolders, as the two checks below show.
    ClearTempSubfolder(sub);
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("a.txt")).exists());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("pod")).isDir());
    // The clearing keeps the folder itself, so the test removes it with all that is left in it.
    QDir(folder).removeRecursively();
}

TEST(SystemInfo, NetworkIdentityTexts)
{
    const QString alias = GetHostAliasText();
    // The address and name depend on the machine, so only the form is checked here. The comparison
    // below ties the text to the pair from GetHostNameAndIP.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^IP: \\[[^\\]]*\\], alias:\"[^\"]*\"$")).match(alias).hasMatch())
        << alias.toStdString();
    QString name, ip;
    GetHostNameAndIP(name, ip);
    EXPECT_EQ(alias, QStringLiteral("IP: [%1], alias:\"%2\"").arg(ip, name));
    EXPECT_FALSE(GetLocalHostName().isEmpty());
    EXPECT_LE(GetLocalComputerNameText().size(), 15);
    EXPECT_EQ(GetFirstMACAddress(QStringLiteral("inny")), QString());
    // An empty text is accepted, since a machine may have no address to report. Otherwise it must
    // be six pairs of lowercase hex digits joined by dashes.
    const QString mac = GetMACAddressText(QString());
    EXPECT_TRUE(mac.isEmpty() ||
                QRegularExpression(QStringLiteral("^([0-9a-f]{2}-){5}[0-9a-f]{2}$")).match(mac).hasMatch())
        << mac.toStdString();
}

TEST(SystemInfo, NetworkIdentityFailureTextsOfBothFamilies)
{
    // Takes the override back however the test ends, so that later tests see the machine's own
    // name.
    const auto back = qScopeGuard([] { SetSystemHostNameOverride(QString()); });
    // One host name with the results of both families: localName and localIP for the GetLocal
    // functions, name and ip for the GetHost ones.
    struct Case {
        const char *host;
        const char *localName, *localIP, *name, *ip;
    } cases[] = {
        // A name the name service resolves (from the hosts file).
        {"localhost", "localhost", "127.0.0.1", "localhost", "127.0.0.1"},
        // One it cannot: the two families answer their own texts.
        {"", "Nieznany", "", "nieznany", "nieznany"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        SetSystemHostNameOverride(QString::fromLatin1(c.host));
        QString name, ip;
        GetLocalHostNameAndIP(name, ip);
        // Comparing pairs shows name and address together when one of them is wrong.
        EXPECT_EQ(std::make_pair(name, ip),
                  std::make_pair(QString::fromLatin1(c.localName), QString::fromLatin1(c.localIP)));
        EXPECT_EQ(GetLocalHostName(), QString::fromLatin1(c.localName));
        EXPECT_EQ(GetLocalIPAddress(), QString::fromLatin1(c.localIP));
        // The same variables are filled again, now by the other family. On failure it gives
        // "nieznany" for both, where the first gives "Nieznany" and an empty address.
        GetHostNameAndIP(name, ip);
        EXPECT_EQ(std::make_pair(name, ip), std::make_pair(QString::fromLatin1(c.name), QString::fromLatin1(c.ip)));
        EXPECT_EQ(GetHostNameText(), QString::fromLatin1(c.name));
        EXPECT_EQ(GetHostIPText(), QString::fromLatin1(c.ip));
        EXPECT_EQ(GetHostAliasText(), QStringLiteral("IP: [%1], alias:\"%2\"").arg(QLatin1String(c.ip), QLatin1String(c.name)));
    }
}

TEST(SystemInfo, RunAndWaitPassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    // The name holds a command substitution and a semicolon, which a shell would act on. Started
    // directly, the program gets them as plain characters and makes a file with exactly this name.
    const QString literal = dir.filePath(QStringLiteral("$(echo x);y"));
    // Double quotes group the arguments, so "a b" arrives as one name with a space in it.
    RunAndWait(QStringLiteral("/usr/bin/touch"),
               QStringLiteral("\"%1\" \"%2\"").arg(literal, dir.filePath(QStringLiteral("a b"))));
    EXPECT_TRUE(QFileInfo(literal).exists());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a b"))).exists());
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("x"))).exists());

    // It returns after the program's end: the file the program writes last
    // (after a pause) is there.
    const QString last = dir.filePath(QStringLiteral("last"));
    // Here the shell is the program being started. The double quotes keep the whole script as the
    // single argument after -c, and the single quotes inside are left for the shell to read.
    RunAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.3; touch '%1'\"").arg(last));
    EXPECT_TRUE(QFileInfo(last).exists());
}
