/*
 * Tests how a report template name becomes a full path, and what is recorded about it in the table
 * system_files. Each test lays out files in a temporary data folder, calls ResolveReportFile and
 * then compares the path, the database row and the messages on the fake screen. The last flag of
 * the call decides about registering, and with it the folder that is preferred. The file types are
 * tested on their own, without the database.
 */
#include "support/WorkFixture.h"
#include "services/ReportFiles.h"
#include "services/SystemInfo.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Adds a temporary data folder to the database and services of WorkFixture. The program's data
// folder is a global setting, so it is set for each test and cleared again before the base class
// closes down.
class ReportFiles : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        SetProgramDataFolder(data.path());
    }
    void TearDown() override
    {
        SetProgramDataFolder(QString());
        WorkFixture::TearDown();
    }
    // A template file with the text as its content.
    void put(const QString &folder, const QString &name, const QByteArray &text)
    {
        // An empty folder name stands for the data folder itself. The missing levels of a path
        // such as Reports/PL are made in one call.
        QDir().mkpath(data.filePath(folder));
        QFile f(QDir(data.filePath(folder)).filePath(name));
        // In a helper this assertion leaves only the helper; the test itself goes on and fails at
        // its own checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString path(const QString &folder, const QString &name) const
    {
        // With an empty folder the joined text has two slashes in a row. cleanPath reduces them to
        // one, so the result can be compared as plain text.
        return QDir::cleanPath(data.path() + u'/' + folder + u'/' + name);
    }
    // Packs a row into one text, for example "Faktura.fr3|PRN|0", where the last digit is 1 once
    // Last_Use is filled. The name is pasted into the statement, so it must not contain a quote.
    QString row(const QString &name)
    {
        return probe(QStringLiteral("SELECT CONCAT(GUID, '|', Type, '|', Last_Use IS NOT NULL) FROM system_files "
                                    "WHERE FileName = '%1'")
                         .arg(name));
    }
    QTemporaryDir data;
};

}   // namespace

TEST_F(ReportFiles, RegisteredTemplatesPreferTheReportFolders)
{
    put(QStringLiteral("Reports/PL"), QStringLiteral("Faktura.fr3"), "pl");
    put(QString(), QStringLiteral("Faktura.fr3"), "program");
    // Registering: the Polish copy; the folder of the argument does not count.
    EXPECT_EQ(ResolveReportFile(QStringLiteral("/gdzies/indziej/Faktura.fr3"), true, true),
              path(QStringLiteral("Reports/PL"), QStringLiteral("Faktura.fr3")));
    // A new row has no time of use yet, hence the 0 at the end.
    EXPECT_EQ(row(QStringLiteral("Faktura.fr3")), QStringLiteral("Faktura.fr3|PRN|0"));
    // Not registering: the data folder comes first.
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Faktura.fr3"), true, false),
              path(QString(), QStringLiteral("Faktura.fr3")));
    // A second registration marks the use.
    ResolveReportFile(QStringLiteral("Faktura.fr3"), true, true);
    // The second registration finds the row, fills Last_Use and adds no second row, as the count
    // below confirms.
    EXPECT_EQ(row(QStringLiteral("Faktura.fr3")), QStringLiteral("Faktura.fr3|PRN|1"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM system_files WHERE FileName = 'Faktura.fr3'")), QStringLiteral("1"));
    // The call also made this report folder, but it does not make the folder New when that is
    // missing.
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Reports/Zelto"))).isDir());
    EXPECT_FALSE(QFileInfo(data.filePath(QStringLiteral("New"))).exists());
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
}

TEST_F(ReportFiles, NewTemplatesAreCopiedIntoTheReportsFolder)
{
    // The template lies only in New. Registering copies it to Reports and returns the path of the
    // copy, not of the source.
    put(QStringLiteral("New"), QStringLiteral("Paragon.rtf"), "nowy");
    const QString copy = path(QStringLiteral("Reports"), QStringLiteral("Paragon.rtf"));
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Paragon.rtf"), true, true), copy);
    QFile f(copy);
    // Must succeed before the content is read, so the test ends here if the copy cannot be opened.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nowy"));
    EXPECT_EQ(row(QStringLiteral("Paragon.rtf")), QStringLiteral("Paragon.rtf|RTF|0"));
    // The next call finds the copy.
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Paragon.rtf"), true, false), copy);
}

TEST_F(ReportFiles, MissingTemplatesAndNamesWithQuotes)
{
    // The quote and the backslash both have a meaning inside a MySQL string, so this name would
    // break a statement put together from text.
    const QString name = QStringLiteral("Brak'\\.fr3");
    // A missing file still gives a path, the one in the data folder, and the name is registered
    // all the same.
    EXPECT_EQ(ResolveReportFile(name, true, true), path(QString(), name));
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:Nie odnaleziono pliku raportu: ") + name});
    // The name went to the server as a value, not as statement text.
    EXPECT_EQ(probe(QStringLiteral("SELECT Type FROM system_files WHERE FileName = 'Brak\\'\\\\.fr3'")),
              QStringLiteral("PRN"));
    services.Screen->Calls.clear();
    // With both flags off, a missing file gives the same kind of path but no message.
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Inny.xml"), false, false), path(QString(), QStringLiteral("Inny.xml")));
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
}

// Covers a closed connection and then no connection service at all. The path is found both times,
// and the count at the end shows that neither call left a row.
TEST_F(ReportFiles, WithoutADatabaseTheTemplateIsStillResolved)
{
    put(QStringLiteral("Reports"), QStringLiteral("Wz.fr3"), "wz");
    conn->Close();
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Wz.fr3"), true, true),
              path(QStringLiteral("Reports"), QStringLiteral("Wz.fr3")));
    Services::Install<IConnectSupport>(nullptr);
    EXPECT_EQ(ResolveReportFile(QStringLiteral("Wz.fr3"), true, true),
              path(QStringLiteral("Reports"), QStringLiteral("Wz.fr3")));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM system_files WHERE FileName = 'Wz.fr3'")),
              QStringLiteral("0"));
}

TEST(ReportFileTypes, ByExtensionInAnyCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a.FR3", "PRN"}, {"a.frf", "FRF"}, {"a.Xml", "XML"}, {"a.rtf", "RTF"},
        {"a.JPG", "jpg"}, {"a.bmp", "bmp"}, {"a.pdf", "???"}, {"bez", "???"},
    };
    for (const auto &[name, type] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReportFileType(QString::fromUtf8(name)), QString::fromUtf8(type));
    }
}
