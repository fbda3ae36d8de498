#include "report/Report.h"
#include "report/ReportTemplate.h"
#include "report/fonts/ReportFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fonts of a PDF as pdffonts lists them: the name without its subset
// prefix, and whether the file holds the font.
std::map<QString, bool> pdfFonts(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    p.waitForFinished(60000);
    std::map<QString, bool> fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Two header lines; the type may be two words, so the columns are read
    // from the right: emb sub uni object generation.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList c = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (c.size() < 6)
            continue;
        QString name = c.front();
        if (name.size() > 7 && name[6] == u'+')
            name = name.mid(7);
        fonts[name] = c[c.size() - 5] == u"yes";
    }
    return fonts;
}

}   // namespace

TEST(ReportFonts, TemplateFamiliesDrawInTheChosenFonts)
{
    EXPECT_TRUE(TReportFonts::MissingFiles().isEmpty()) << TReportFonts::MissingFiles().join(u' ').toStdString();
    struct Case {
        const char *Family;
        bool Bold, Italic;
        const char *Drawn;
    };
    const Case cases[] = {
        {"Arial", false, false, "Liberation Sans"},
        {"arial", true, true, "Liberation Sans"},
        {"Helvetica", false, false, "Liberation Sans"},
        {"Times New Roman", false, true, "Liberation Serif"},
        {"Courier New", true, false, "Liberation Mono"},
        {"Tahoma", true, false, "DejaVu Sans Condensed"},
        {"Verdana", false, false, "DejaVu Sans"},
        // A family the station has is its own; one it lacks is not left to
        // the system's choice.
        {"Liberation Serif", false, false, "Liberation Serif"},
        {"Czcionka, której nie ma", false, false, "Liberation Sans"},
        {"", false, false, "Liberation Sans"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Family);
        const QFont font = TReportFonts::Font(TReportFont{QString::fromUtf8(c.Family), 9, c.Bold, c.Italic, false});
        const QFontInfo drawn(font);
        EXPECT_EQ(drawn.family(), QString::fromUtf8(c.Drawn));
        EXPECT_TRUE(drawn.exactMatch());
        EXPECT_EQ(drawn.bold(), c.Bold);
        EXPECT_EQ(drawn.italic(), c.Italic);
    }
    // Windows that name a template's family get its font too, and the
    // tests' windows are measured in DejaVu Sans (the test main).
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

TEST(ReportFonts, PdfEmbedsTheChosenFonts)
{
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Czcionki" paper="A4">
  <band kind="title" name="Title1" height="40">
    <text name="A" left="0" top="0" width="190" height="6">Arial: zażółć gęślą jaźń</text>
    <text name="B" left="0" top="6" width="190" height="6" bold="1">Arial, pogrubiona</text>
    <text name="T" left="0" top="12" width="190" height="6" font="Times New Roman" italic="1">Times New Roman</text>
    <text name="C" left="0" top="18" width="190" height="6" font="Courier New">Courier New</text>
    <text name="H" left="0" top="24" width="190" height="6" font="Tahoma">Tahoma</text>
    <text name="V" left="0" top="30" width="190" height="6" font="Verdana">Verdana</text>
  </band>
</report>
)");
    report.PrepareReport();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fonts.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf)) << report.ErrorText.toStdString();
    const std::map<QString, bool> expected{
        {QStringLiteral("LiberationSans"), true},        {QStringLiteral("LiberationSans-Bold"), true},
        {QStringLiteral("LiberationSerif-Italic"), true}, {QStringLiteral("LiberationMono"), true},
        {QStringLiteral("DejaVuSansCondensed"), true},   {QStringLiteral("DejaVuSans"), true},
    };
    EXPECT_EQ(pdfFonts(pdf), expected);
}
