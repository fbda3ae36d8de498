// The rules of the exports that need no server: the e-invoice file name,
// folders of the settings, the month of the accounting export, the
// individual transfer title, eDD file names, the VAT-payer answers.

#include "trade/exports/DocumentExports.h"
#include "trade/exports/EddFiles.h"
#include "trade/exports/VatPayerCheck.h"

#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Characters are replaced one for one and runs are not collapsed: ../../etc/passwd starts with six
// of them and gets six underscores, and the tab and two control characters after FV give three.
// Blanks and Polish letters stay, and an empty name falls back to temp.
TEST(ExportRules, EInvoiceFileNameTurnsEverySeparatorIntoAnUnderscore)
{
    const struct {
        const char *name, *file;
    } cases[] = {
        {"FV/12/2024", "FV_12_2024.xml"},
        {"", "temp.xml"},
        {"FV-1.2024", "FV_1_2024.xml"},
        {R"(A"B:C;D\E)", "A_B_C_D_E.xml"},
        {"../../etc/passwd", "______etc_passwd.xml"},
        {"FV\n1", "FV_1.xml"},
        {"Faktura ąę 1", "Faktura ąę 1.xml"},
        {"FV\t\x01\x7f" "1", "FV___1.xml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDocumentExports::KsefFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file));
    }
    // A name longer than a file name may be is cut, and the file is written.
    const QString longName = QString(300, u'ż');
    // The limit counts UTF-16 units, before the extension is added. Since ż takes two bytes in
    // UTF-8, a limit that suits plain letters could still be too long for a file system that
    // counts bytes, so the name is also tried on disk below.
    EXPECT_EQ(TDocumentExports::KsefFileName(longName), longName.left(TDocumentExports::KsefFileNameLength) + u".xml"_s);
    QTemporaryDir dir;
    EXPECT_TRUE(QFile::exists(TDocumentExports::WriteKsefFile(dir.path(), longName, u"<a/>"_s)));
}

// The drive letter is dropped, backslashes become slashes and the rest goes under the home folder,
// so D: alone gives the home folder itself. A path that starts with a slash stays where it is and
// loses its closing slash; a blank setting gives an empty text, not the home folder.
TEST(ExportRules, SettingFoldersWrittenTheWindowsWayLieUnderTheHomeFolder)
{
    EXPECT_EQ(TDocumentExports::ExportFolder(u"c:\\temp\\Pliki_KSEF"_s), QDir::homePath() + u"/temp/Pliki_KSEF"_s);
    EXPECT_EQ(TDocumentExports::ExportFolder(u"/srv/ksef/"_s), u"/srv/ksef"_s);
    EXPECT_EQ(TDocumentExports::ExportFolder(u"  "_s), QString());
    EXPECT_EQ(TDocumentExports::ExportFolder(u"D:"_s), QDir::homePath());
}

TEST(ExportRules, TheMonthOfAnyDateOfALeapFebruaryIsItsWholeMonth)
{
    for (int day = 1; day <= 29; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(TDocumentExports::MonthFirst(QDate(2024, 2, day)), QDate(2024, 2, 1));
        EXPECT_EQ(TDocumentExports::MonthLast(QDate(2024, 2, day)), QDate(2024, 2, 29));
    }
    // December must not run over into the next year, also when the given date is already its last
    // day.
    EXPECT_EQ(TDocumentExports::MonthLast(QDate(2023, 12, 31)), QDate(2023, 12, 31));
}

TEST(ExportRules, AnIndividualTransferTitleEndsWithTheIssueMonth)
{
    // The month is padded to two digits and the day is left out: 5 March 2024 gives 03/2024.
    EXPECT_EQ(TDocumentExports::IndividualTransferTitle(u"Opłata za dostęp do internetu mc: "_s, QDate(2024, 3, 5)),
              u"Opłata za dostęp do internetu mc:  03/2024"_s)
        << "two blanks before the month: the default text ends with one";
}

// Unlike KsefFileName, which replaces characters, this check refuses the whole name. Besides paths
// it turns down a leading dot or blank, a control character and a wildcard.
TEST(ExportRules, AnEddFileNameMustNameAFileInsideTheFolder)
{
    for (const char *good : {"eDD_FV_1_2024.xml", "a.xml", "plik ąę.xml"})
        EXPECT_TRUE(TEddFiles::SafeFileName(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "../x.xml", "..", ".hidden", "a/b.xml", "a\\b.xml", "c:x.xml", "/etc/passwd",
                            "a\nb.xml", " a.xml", "a*.xml"})
        EXPECT_FALSE(TEddFiles::SafeFileName(QString::fromUtf8(bad))) << bad;
}

TEST(ExportRules, VatAnswersAreReadOnlyWhenTheyAreTheExpectedObject)
{
    const QDate today(2024, 5, 6);
    // Outside VIES, status 2 gives Vat 1 as text or as a number; another status is still a parsed
    // answer, with Vat 0. A time after the date is ignored, and an unreadable date leaves the
    // QDate invalid. VIES rows take the day passed in.
    const struct {
        const char *name;
        bool vies;
        const char *body;
        bool parsed;
        int vat;
        QDate date;
    } cases[] = {
        {"status 2", false, R"({"nip":"5260001246","status":"2","result":"Czynny","date":"2024-05-01","source":"MF"})",
         true, 1, QDate(2024, 5, 1)},
        {"status 2 as number", false, R"({"status":2,"date":"2024-05-01 10:00:00"})", true, 1, QDate(2024, 5, 1)},
        {"status 1", false, R"({"status":"1","date":"2024-05-01"})", true, 0, QDate(2024, 5, 1)},
        {"status text", false, R"({"status":"2x","date":"x"})", true, 0, QDate()},
        {"no status", false, R"({"nip":"1"})", false, 0, QDate()},
        {"not json", false, "<html>", false, 0, QDate()},
        {"array", false, "[1,2]", false, 0, QDate()},
        {"VIES valid", true, R"({"countryCode":"DE","vatNumber":"123","valid":true,"traderAddress":"A\\nB"})", true,
         1, today},
        {"VIES valid text", true, R"({"valid":"True"})", true, 1, today},
        {"VIES invalid", true, R"({"valid":false})", true, 0, today},
        {"VIES no valid", true, R"({"countryCode":"DE"})", false, 0, QDate()},
        {"VIES odd valid", true, R"({"valid":"maybe"})", false, 0, QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TVatPayerCheck::TAnswer a = TVatPayerCheck::Interpret(c.vies, QByteArray(c.body), today);
        EXPECT_EQ(a.Parsed, c.parsed);
        // For an answer that was not parsed, the table's vat and date are only fillers.
        if (c.parsed) {
            EXPECT_EQ(a.Vat, c.vat);
            EXPECT_EQ(a.Date, c.date);
        }
    }
    // In a raw literal the address reaches JSON with an escaped backslash before the n, so the
    // decoded text holds a backslash and an n, not a line break. Both are dropped with no blank in
    // their place: Str. 1Berlin.
    const TVatPayerCheck::TAnswer vies =
        TVatPayerCheck::Interpret(true, R"({"countryCode":"DE","vatNumber":"123","valid":true,"traderName":"X GmbH",
                                           "traderCompanyType":"GmbH","traderAddress":"Str. 1\\nBerlin"})",
                                  today);
    EXPECT_EQ(vies.Text, u" Kod kraju: DE\r\n Numer:     123\r\n Spr:       Poprawny\r\n Nazwa:     X GmbH\r\n"
                         " Typ:       GmbH\r\n Adres:     Str. 1Berlin\r\n"_s);
}
