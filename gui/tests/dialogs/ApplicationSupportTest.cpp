/*
 * Tests the application support object and the window list against a controlled environment. The
 * report test redirects the data folders to a temporary directory and follows one file name
 * through the search, where the name passed in is rewritten to the place found. Error reporting
 * runs through a subclass whose overrides record their arguments. The window list test is one
 * sequence of additions and removals in which each expected index and count builds on the steps
 * before.
 */
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/WndList.h"

#include "support/ScriptedScreen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The program's data folders in a temporary place: XDG_DATA_HOME for the
// user's, one folder of XDG_DATA_DIRS for the installed ones.
struct DataFolders : ScriptedScreenTest {
    QTemporaryDir root;
    QByteArray oldHome = qgetenv("XDG_DATA_HOME"), oldDirs = qgetenv("XDG_DATA_DIRS");
    QString user, system;

    void SetUp() override
    {
        ScriptedScreenTest::SetUp();
        qputenv("XDG_DATA_HOME", QDir(root.path()).filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", QDir(root.path()).filePath(QStringLiteral("system")).toUtf8());
        // Read only after the variables are set, since Qt takes the folders from them. The list of
        // standard locations begins with the writable folder, so the last entry is the installed
        // one.
        user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        system = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).last();
    }
    void TearDown() override
    {
        // The old values were read when the fixture was constructed, before SetUp replaced them.
        qputenv("XDG_DATA_HOME", oldHome);
        qputenv("XDG_DATA_DIRS", oldDirs);
        ScriptedScreenTest::TearDown();
    }
    static void write(const QString &file, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // A failed assertion returns from this helper only, and the calling test goes on. The file
        // is flushed and closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};
}   // namespace

TEST_F(DataFolders, LocateReportFile)
{
    TApplicationSupport_ support;
    // Stops the test before it writes anything if the user folder is not inside the temporary
    // directory.
    ASSERT_TRUE(user.startsWith(root.path()));

    // A file that exists where it is named keeps its name.
    const QString given = QDir(root.path()).filePath(QStringLiteral("faktura.fr3"));
    write(given, "szablon");
    QString name = given;
    EXPECT_TRUE(support.LocateReportFile(name, false));
    EXPECT_EQ(name, given);

    // Only in an installed "New" folder: copied into the user's reports.
    write(QDir(system).filePath(QStringLiteral("New/paragon.fr3")), "nowy");
    // Nothing exists at this path; only its last part, paragon.fr3, is used for the search. The
    // name then points to the copy, not to the file in "New".
    name = QStringLiteral("C:/Program/Reports/paragon.fr3");
    EXPECT_TRUE(support.LocateReportFile(name, false));
    EXPECT_EQ(name, QDir(user).filePath(QStringLiteral("Reports/paragon.fr3")));
    QFile copied(name);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("nowy"));

    // Now found in the reports folder itself.
    name = QStringLiteral("paragon.fr3");
    EXPECT_TRUE(support.LocateReportFile(name, false));
    EXPECT_EQ(name, QDir(user).filePath(QStringLiteral("Reports/paragon.fr3")));
    // The successful searches show no message, so the list checked below holds only those of the
    // missing file.
    EXPECT_TRUE(screen->Calls.isEmpty());

    // Nowhere: the message, and with Warn the file check's as well.
    name = QStringLiteral("brak.fr3");
    EXPECT_FALSE(support.LocateReportFile(name, true));
    EXPECT_EQ(screen->Calls,
              (QStringList{"MessageBox0:Nie odnaleziono pliku raportu: brak.fr3|",
                           "MessageBox0:Nie odnaleziono pliku \r\n\"brak.fr3\"|"}));
}

TEST(ApplicationSupport, VersionTextAndErrorReport)
{
    TProgramVersionInfo info;
    info.ProductName = QStringLiteral("Tarnik");
    info.CompanyName = QStringLiteral("Tarnik sp. z o.o.");
    info.FileVersion = QStringLiteral("6.0.1");
    info.FileDate = QDateTime(QDate(2024, 3, 9), QTime(14, 5));
    // ReportError calls both overrides: the "diag:" prefix shows that the diagnostic text is
    // passed on to sending, and the 3 that its result comes back to the caller.
    struct Reporting : TApplicationSupport_ {
        using TApplicationSupport_::TApplicationSupport_;
        QString GetDiagnosticText(const QString &text, const QString &) override
        {
            return QStringLiteral("diag:") + text;
        }
        int SendErrorReport(const QString &diag, const QString &text, const QString &title) override
        {
            Sent << diag << text << title;
            return 3;
        }
        QStringList Sent;
    } support(info);
    const QString savedTitle = QGuiApplication::applicationDisplayName();
    const auto restoreTitle = qScopeGuard([savedTitle] { QGuiApplication::setApplicationDisplayName(savedTitle); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnik"));
    EXPECT_EQ(
        support.GetVersionText(false, QStringLiteral("A")),
        QStringLiteral(" (Tarnik) Wydrukowano programem Tarnik  firmy Tarnik sp. z o.o. (wer.6.0.1-240309-1405-A) "));
    // With true the current time is appended, so a pattern is matched instead of a fixed text. An
    // empty last argument still leaves its hyphen before the bracket.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\\(wer\\.6\\.0\\.1-240309-1405-\\)    \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
            .match(support.GetVersionText(true, QString()))
            .hasMatch());
    EXPECT_EQ(support.ReportError(QStringLiteral("Błąd"), QStringLiteral("Tarnik")), 3);
    EXPECT_EQ(support.Sent, (QStringList{"diag:Błąd", "Błąd", "Tarnik"}));
    EXPECT_FALSE(support.GetHostText(1).isEmpty());
    EXPECT_TRUE(support.GetHostText(2).startsWith(QStringLiteral("IP: [")));
}

TEST(WindowList, MovesRoundAndDropsFreedWindows)
{
    TWndList list;
    int updates = 0;
    list.OnUpdate = [&](TWndList *) { ++updates; };
    // Declared after the list and the counter, so the windows are destroyed while both still
    // exist.
    QWidget a, b, c;
    EXPECT_EQ(list.AddForm(&a), 0);
    EXPECT_EQ(list.AddForm(&b), 1);
    EXPECT_EQ(list.AddForm(&a), -1);
    EXPECT_EQ(list.AddForm(&c), 2);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(list.GetNext(&c), &a) << "forward from the last gives the first";
    EXPECT_EQ(list.GetPrior(&a), &c) << "back from the first gives the last";
    EXPECT_EQ(list.GetNext(&a), &b);
    list.DeleteForm(&b);
    EXPECT_EQ(list.GetNext(&a), &c);
    EXPECT_EQ(updates, 4);

    // A current window of another tag is not added, but freed ones go.
    auto *d = new QWidget;
    list.AddForm(d);
    delete d;
    QWidget current;
    current.setProperty("Tag", 7);
    current.show();
    current.activateWindow();
    // UpdateList works on the active window, so the test must wait until the platform has really
    // activated it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&current));
    ASSERT_EQ(list.CurrentForm(), &current);
    // Asks for tag 8 while the window has 7, so it stays out. The deleted window goes, leaving a
    // and c, and the next call with 7 adds the current one at index 2.
    list.UpdateList(7 + 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCurrIndex(&current), -1);
    list.UpdateList(7);
    EXPECT_EQ(list.GetCurrIndex(), 2) << "the current window of the tag joins";
}
