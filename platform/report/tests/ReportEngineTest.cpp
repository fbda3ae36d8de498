/*
 * Exercises the report engine from expressions and template files through page preparation to PDF,
 * print, HTML, RTF, image and preview output. Most preparation and output tests load one sales
 * template, attach rows made in memory, set the variable its title needs, prepare the pages and
 * then look at their texts, rectangles or exported files. The amounts follow from the row number,
 * so the expected totals can be worked out by hand. The output tests run the pdftotext and
 * pdffonts programs, and one leaves page pictures in the artifacts directory.
 */
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "report/ReportExpression.h"
#include "report/ReportTemplate.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A statement of sales: title, page header, groups by region, data rows,
// group footers with totals, a summary and the page footer.
const char *salesTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Sprzedaż" paper="A4" orientation="portrait" margins="10 10 10 10">
  <script>{SORVAN_INTERFACE:3}</script>
  <band kind="title" name="Title1" height="12">
    <text name="Tytul" left="0" top="0" width="190" height="10" size="16" bold="1" align="center">Zestawienie sprzedaży [Okres]</text>
  </band>
  <band kind="pageheader" name="PageHeader1" height="6">
    <text name="H1" left="0" top="0" width="100" height="5" bold="1" frame="bottom">Kontrahent</text>
    <text name="H2" left="100" top="0" width="40" height="5" bold="1" align="right" frame="bottom">Kwota</text>
  </band>
  <band kind="groupheader" name="GroupHeader1" height="6" condition="Region">
    <text name="G1" left="0" top="0" width="190" height="5" bold="1">Region: [Region]</text>
  </band>
  <band kind="data" name="MasterData1" dataset="dane" height="5">
    <field name="F1" left="0" top="0" width="100" height="5">Nazwa</field>
    <field name="F2" left="100" top="0" width="40" height="5" align="right" format="#,##0.00">Kwota</field>
    <expression name="F3" left="140" top="0" width="40" height="5" align="right" format="0.00">Kwota * 1.23</expression>
  </band>
  <band kind="groupfooter" name="GroupFooter1" height="6">
    <text name="GF" left="0" top="0" width="140" height="5" align="right">Razem [Region]: [FORMAT('#,##0.00', SUM(Kwota))] ([COUNT()] poz.)</text>
  </band>
  <band kind="summary" name="Summary1" height="8">
    <text name="S" left="0" top="1" width="140" height="5" align="right" bold="1">Ogółem: [FORMAT('#,##0.00', SUM(Kwota))]</text>
    <barcode name="K" left="150" top="0" width="40" height="8" type="code128">[Okres]</barcode>
  </band>
  <band kind="pagefooter" name="PageFooter1" height="6">
    <line name="L" left="0" top="0" width="190" height="0"/>
    <text name="P" left="120" top="1" width="70" height="4" align="right">Strona [Page#] z [TotalPages#]</text>
  </band>
</report>
)";

// Row i, counted from 0, gets region i / 10 + 1, company i + 1 and the amount (i + 1) * 10.5, so
// each region holds ten rows except perhaps the last: 25 rows make regions of 10, 10 and 5. The
// rows come out already ordered by region, which the group bands rely on. The totals expected
// below follow from this formula; changing it changes them all.
std::unique_ptr<TMemoryReportData> sales(int rows)
{
    auto d = std::make_unique<TMemoryReportData>(QStringList{QStringLiteral("Region"), QStringLiteral("Nazwa"),
                                                              QStringLiteral("Kwota")});
    for (int i = 0; i < rows; ++i)
        d->AddRow({QStringLiteral("Region %1").arg(i / 10 + 1), QStringLiteral("Firma %1 Żółć").arg(i + 1),
                   Variant(double(i + 1) * 10.5)});
    return d;
}

// Reads a PDF back through pdftotext, with "-" sending the text to standard output and -layout
// keeping the columns of a row on one line. Each page ends in a form feed, by which callers split
// the text into pages. If the program cannot be started the result is empty, so a check for a text
// then fails.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The smallest scope an expression can be evaluated in: names are looked up exactly as written,
// letter case included. An unknown one throws the template error, as the bad expression "brak"
// below expects.
class NameScope : public IReportScope {
public:
    std::map<QString, Variant> Values;
    Variant Identifier(const QString &Name) override
    {
        auto it = Values.find(Name);
        if (it == Values.end())
            throw ERepTemplateError(QStringLiteral("Nieznana zmienna lub pole w szablonie wydruku: %1").arg(Name));
        return it->second;
    }
};

}   // namespace

TEST(ReportExpressions, ValuesAndErrors)
{
    NameScope scope;
    scope.Values[QStringLiteral("a")] = 2;
    scope.Values[QStringLiteral("t")] = QStringLiteral("x");
    // A dotted name reaches the scope whole, as one identifier, not as a set and a field looked up
    // in turn.
    scope.Values[QStringLiteral("Zestaw.Pole")] = 1.5;
    // Each expression is paired with its value as printed, so the cases cover the Polish number
    // format too: 7 / 2 is not cut to a whole number and shows a decimal comma. In 'ab' + t + 1
    // the first operand is text, so + joins and the number becomes "1".
    const std::pair<const char *, const char *> cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-a + 10", "8"},
        {"'ab' + t + 1", "abx1"},
        {"IIF(a > 1, 'tak', 'nie')", "tak"},
        {"a = 2", "True"},
        {"FORMAT('#,##0.00', 1234.5)", "1 234,50"},
        {"Zestaw.Pole * 2", "3"},
        {"7 / 2", "3,5"},
    };
    // Brackets inside quoted texts of an expression are text.
    EXPECT_EQ(TReportText::Parse(QStringLiteral("a[ '[x]' ]b[t]")).Evaluate(scope, [](const Variant &v) {
        // Called with the value of each bracketed part. '[x]' gives [x] and t gives x, so with the
        // plain letters between them the result is a[x]bx.
        return ReportValueText(v);
    }),
              QStringLiteral("a[x]bx"));
    for (const auto &[text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReportValueText(TReportExpression::Parse(QString::fromUtf8(text)).Evaluate(scope)),
                  QString::fromUtf8(want));
    }
    for (const char *bad : {"1 +", "(1", "NIEMA(1)", "SUM()", "'bez końca", "1 / 0", "t * 2", "brak"}) {
        SCOPED_TRACE(bad);
        // Parsing and evaluating stand in one statement because the faults belong to different
        // stages: an unclosed bracket is a matter of syntax, while "brak" is a well-formed name
        // that only the scope can refuse. Both must end in the same exception type.
        EXPECT_THROW(TReportExpression::Parse(QString::fromUtf8(bad)).Evaluate(scope), ERepTemplateError);
    }
}

// Expressions as large as a template's text may hold: long flat chains are
// evaluated; nesting past what the engine takes is refused with the
// template error, never a crash of the station that prints it.
TEST(ReportExpressions, LargeAndDeepExpressions)
{
    NameScope scope;
    scope.Values[QStringLiteral("a")] = 2;
    const auto repeated = [](const char *part, int n) { return QString::fromUtf8(part).repeated(n); };
    // The values can be checked by hand: 1 and 49999 times +1 make 50000; 2 times any number of
    // ones, less 20000 times 2, is -39998; 150 minus signs are an even number, so a keeps its
    // sign. The accepted nestings are 150 deep and the refused ones 15000 or more, so the engine's
    // limit has to lie between them.
    const struct {
        QString text;
        const char *value;   // nullptr: refused
    } cases[] = {
        {QStringLiteral("1") + repeated("+1", 49999), "50000"},
        {QStringLiteral("a") + repeated("*1", 50000) + repeated("-a", 20000), "-39998"},
        {repeated("(", 150) + QStringLiteral("a") + repeated(")", 150), "2"},
        {repeated("-", 150) + QStringLiteral("a"), "2"},
        {repeated("(", 15000) + QStringLiteral("1") + repeated(")", 15000), nullptr},
        {repeated("(", 15000), nullptr},
        {repeated("-", 50000) + QStringLiteral("1"), nullptr},
        {repeated("IIF(1,", 15000) + QStringLiteral("1") + repeated(",0)", 15000), nullptr},
        {repeated("SUM(", 15000) + QStringLiteral("a") + repeated(")", 15000), nullptr},
    };
    for (const auto &c : cases) {
        // Only the beginning goes into the trace, as the texts run to tens of thousands of
        // characters.
        SCOPED_TRACE(c.text.left(40).toStdString());
        if (!c.value) {
            // Parse alone has to throw: a refusal that came only with Evaluate would fail here.
            // The next line sends the same expression through the text parser, which meets it
            // between brackets.
            EXPECT_THROW(TReportExpression::Parse(c.text), ERepTemplateError);
            EXPECT_THROW(TReportText::Parse(QStringLiteral("Suma: [") + c.text + QStringLiteral("]")), ERepTemplateError);
            continue;
        }
        EXPECT_EQ(ReportValueText(TReportExpression::Parse(c.text).Evaluate(scope)), QString::fromUtf8(c.value));
    }
    try {
        TReportExpression::Parse(repeated("(", 15000));
    } catch (const ERepTemplateError &e) {
        EXPECT_LT(e.Message().size(), 400) << "the message shows the expression's beginning only";
    }
}

// Seven bands are the whole of the sales template. The round trip compares written XML with
// written XML, not with the literal above, whose spacing and attribute order the writer need not
// keep.
TEST(ReportTemplates, RoundTripAndFaults)
{
    const TReportTemplate t = TReportTemplate::LoadFromXml(salesTemplate, QStringLiteral("t.xml"));
    ASSERT_EQ(t.Bands.size(), 7u);
    EXPECT_EQ(t.Script, QStringLiteral("{SORVAN_INTERFACE:3}"));
    const TReportTemplate again = TReportTemplate::LoadFromXml(t.ToXml());
    EXPECT_EQ(again.ToXml(), t.ToXml());
    const std::pair<const char *, const char *> faults[] = {
        {"<raport/>", "brak elementu <report>"},
        {"<report><band kind=\"nic\"/></report>", "nieznany rodzaj pasma"},
        {"<report><band kind=\"data\"><text left=\"x\"/></band></report>", "nie jest liczbą"},
        {"<report><band kind=\"groupheader\"/></report>", "nie ma warunku"},
        {"<report><band kind=\"data\"><barcode type=\"pdf417\">1</barcode></band></report>", "kodu kreskowego"},
        {"<report><band kind=\"data\"><text>a</band></report>", "(wiersz 1)"},
    };
    for (const auto &[xml, part] : faults) {
        SCOPED_TRACE(xml);
        try {
            TReportTemplate::LoadFromXml(xml, QStringLiteral("zly.xml"));
            ADD_FAILURE() << "no error";
        } catch (const ERepTemplateError &e) {
            // The message must name the file as well as the fault, as it is all the user has to
            // find the template by.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(part))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("zly.xml"))) << e.what();
        }
    }
}

// What a template read holds can be written and read again the same, or
// the template is refused when it is read; a designer's text XML cannot
// hold is refused when it is written, never written as a broken file.
TEST(ReportTemplates, WhatIsReadCanBeWrittenAgain)
{
    // Texts at the edge of what XML can hold, reached through character references or through the
    // declared encoding. The bytes of the last one stand in an ordinary literal between two raw
    // ones, since a raw literal would keep \xb9 as four characters.
    const char *inputs[] = {
        R"(<?xml version="1.0" encoding="utf-7"?><report name="+2D0-"><band kind="data"><text>a+2D0-b</text></band></report>)",
        R"(<?xml version="1.0" encoding="utf-7"?><report name="+AEE-"><band kind="data"><text>+AQU-</text></band></report>)",
        R"(<?xml version="1.0" encoding="utf-16"?><report/>)",
        R"(<report name="&#xD800;"/>)",
        R"(<report><band kind="data"><text name="&#1;">x</text></band></report>)",
        R"(<report><band kind="data"><text>&#xFFFF;</text></band></report>)",
        R"(<?xml version="1.0" encoding="windows-1250"?><report name=")" "\xb9\x9c" R"("/>)",
    };
    for (const char *input : inputs) {
        SCOPED_TRACE(input);
        TReportTemplate t;
        try {
            t = TReportTemplate::LoadFromXml(input, QStringLiteral("t.xml"));
        } catch (const ERepTemplateError &) {
            // Refusing the input is one of the two allowed outcomes. The test does not say which
            // inputs are refused, only that an accepted one can be written and read back to the
            // same bytes.
            continue;
        }
        const QByteArray written = t.ToXml();
        EXPECT_EQ(TReportTemplate::LoadFromXml(written).ToXml(), written);
    }
    // Half of a surrogate pair, a control character, and the other half followed by a letter: a
    // QString holds them all, an XML document none. The template is loaded anew for each, so that
    // one bad text cannot cause the exception expected of the next.
    for (const QString &bad : {QString(QChar(0xD800)), QStringLiteral("a") + QChar(1), QString(QChar(0xDC00)) + u'x'}) {
        TReportTemplate t = TReportTemplate::LoadFromXml(salesTemplate);
        t.Bands.front().Items.front().Text = bad;
        EXPECT_THROW(t.ToXml(), ERepTemplateError);
    }
}

TEST(ReportPreparation, BandsGroupsTotalsAndPages)
{
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(salesTemplate);
    // AddDataSet gets a bare pointer, so ownership stays here and the rows have to outlive the
    // preparations below.
    auto data = sales(120);
    report.AddDataSet(QStringLiteral("dane"), data.get());
    report.Variables[QStringLiteral("Okres")] = QStringLiteral("2026-12");
    report.PrepareReport();
    ASSERT_GE(report.PageCount(), 3);
    const QStringList first = report.PageTexts(0);
    // Texts come in the order of the bands and of the items within them: title, two column
    // headings, group header, then the first row's three cells. The positions checked here shift
    // when an item is added to the template. The third cell is 10.5 * 1.23 = 12.915, shown as
    // 12,92.
    EXPECT_EQ(first.first(), QStringLiteral("Zestawienie sprzedaży 2026-12"));
    EXPECT_EQ(first.at(1), QStringLiteral("Kontrahent"));
    EXPECT_EQ(first.at(3), QStringLiteral("Region: Region 1"));
    EXPECT_EQ(first.at(4), QStringLiteral("Firma 1 Żółć"));
    EXPECT_EQ(first.at(5), QStringLiteral("10,50"));
    EXPECT_EQ(first.at(6), QStringLiteral("12,92"));
    // Region 1 holds rows 1..10: 10.5 * 55.
    EXPECT_TRUE(first.contains(QStringLiteral("Razem Region 1: 577,50 (10 poz.)"))) << first.join(u'|').toStdString();
    const int n = report.PageCount();
    for (int p = 0; p < n; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = report.PageTexts(p);
        // The page footer's text is the last object on the page. Even page 1 must show the final
        // number of pages, which is known only when all of them are laid out.
        EXPECT_EQ(texts.last(), QStringLiteral("Strona %1 z %2").arg(p + 1).arg(n));
        // The page header on every page, the title on the first only.
        EXPECT_EQ(texts.contains(QStringLiteral("Kontrahent")), true);
        EXPECT_EQ(texts.contains(QStringLiteral("Zestawienie sprzedaży 2026-12")), p == 0);
    }
    const QStringList last = report.PageTexts(n - 1);
    // Region 12 holds rows 111..120, whose numbers add up to 1155: 1155 * 10.5 = 12127.5. The
    // summary covers all 120 rows: 7260 * 10.5 = 76230. SUM therefore restarts with each group in
    // a group footer but not in the summary.
    EXPECT_TRUE(last.contains(QStringLiteral("Razem Region 12: 12 127,50 (10 poz.)"))) << last.join(u'|').toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Ogółem: 76 230,00")));
    // Every object stays inside the page between the margins.
    for (int p = 0; p < n; ++p)
        for (const TPreparedObject &o : report.Page(p).Objects)
            EXPECT_LE(o.Rect.bottom(), 297 - 10 + 1e-6);

    // Appended: numbering goes on across the job, [Page] restarts.
    report.Template.FindItem(QStringLiteral("P"))->Text = QStringLiteral("[Page]/[TotalPages] [Page#]/[TotalPages#]");
    // The first call replaces the pages prepared above, and the second adds the same n pages after
    // them. Page index n is thus the first page of the second part: 1 of n by itself, n + 1 of 2n
    // in the whole job.
    report.PrepareReport();
    report.PrepareReport(true);
    EXPECT_EQ(report.PageCount(), 2 * n);
    EXPECT_EQ(report.PageTexts(n).last(), QStringLiteral("1/%1 %2/%3").arg(n).arg(n + 1).arg(2 * n));
}

// A group header that starts a new page, the row numbers within each group,
// a data band that grows to its wrapped texts (cell by cell or the whole row)
// and a text's background, also through the template file.
TEST(ReportPreparation, GroupPagesGroupLinesStretchAndFill)
{
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(salesTemplate);
    TReportBand *group = report.Template.FindBand(TBandKind::GroupHeader);
    // The first group must not push itself off the page that holds the title: the three regions
    // below make three pages, not four.
    group->StartNewPage = true;
    TReportBand *data = report.Template.FindBand(TBandKind::MasterData);
    // The new cell is a copy of the first one, so it keeps every property not set here. Its kind
    // has to change from field to text, or "#[GroupLine]/[Line]" would be taken as a field's name.
    // It lies at 180..190 mm, right of the last column, which ends at 180.
    data->Items.push_back(data->Items[0]);
    data->Items.back().Kind = TItemKind::Text;
    data->Items.back().Name = QStringLiteral("Nr");
    data->Items.back().Text = QStringLiteral("#[GroupLine]/[Line]");
    data->Items.back().Rect = QRectF(180, 0, 10, 5);
    data->Items.back().Fill = QColor(0x9D, 0xFF, 0xFF);
    // Written and read again, so the new page flag, the added cell and its background are tested
    // as the file keeps them, not as set in memory.
    report.Template = TReportTemplate::LoadFromXml(report.Template.ToXml());
    auto rows = sales(25);
    report.AddDataSet(QStringLiteral("dane"), rows.get());
    report.Variables[QStringLiteral("Okres")] = QStringLiteral("2026-12");
    report.PrepareReport();
    // Three regions of 10, 10 and 5 rows: a page each.
    ASSERT_EQ(report.PageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = report.PageTexts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Region: Region %1").arg(p + 1))) << texts.join(u'|').toStdString();
        // [GroupLine] starts again at 1 in each region while [Line] runs on through the data, so
        // the pages begin with #1/1, #1/11 and #1/21.
        EXPECT_TRUE(texts.contains(QStringLiteral("#1/%1").arg(p * 10 + 1))) << texts.join(u'|').toStdString();
    }
    EXPECT_TRUE(report.PageTexts(2).contains(QStringLiteral("#5/25")));
    // Finds the first row-number cell on a page; a page without one gives a default object.
    const auto numbered = [&report](int page) {
        for (const TPreparedObject &o : report.Page(page).Objects)
            if (report.ObjectName(o) == u"Nr")
                return o;
        return TPreparedObject();
    };
    EXPECT_EQ(numbered(0).Fill, QColor(0x9D, 0xFF, 0xFF).rgba());

    // A long name wraps: the cell grows, the others keep their height
    // (cell) or grow with it (row); the next row starts below it. The
    // template's Arial is measured in Liberation Sans (ReportFonts.h): a line
    // of 9 points and the cell's 0.8 mm fit the 5 mm cell.
    const auto heights = [&](TBandStretch stretch) {
        // Each mode gets its own report, with the stretch set and then passed through the file.
        // Both rows share the region R, so they stay in one group on one page.
        TReport r;
        r.Template = TReportTemplate::LoadFromXml(salesTemplate);
        r.Template.FindBand(TBandKind::MasterData)->Stretch = stretch;
        r.Template = TReportTemplate::LoadFromXml(r.Template.ToXml());
        TMemoryReportData d({QStringLiteral("Region"), QStringLiteral("Nazwa"), QStringLiteral("Kwota")});
        d.AddRow({QStringLiteral("R"), QStringLiteral("Bardzo długa nazwa kontrahenta ").repeated(8), Variant(1.0)});
        d.AddRow({QStringLiteral("R"), QStringLiteral("Krótka"), Variant(2.0)});
        r.AddDataSet(QStringLiteral("dane"), &d);
        // Empty, but it must be set: the title names [Okres], and an unknown name stops the
        // preparation.
        r.Variables[QStringLiteral("Okres")] = QString();
        r.PrepareReport();
        // Two rows of two cells make four rectangles in drawing order: 0 and 1 are the first row's
        // name and amount, 2 and 3 the second row's.
        std::vector<QRectF> rects;
        for (const TPreparedObject &o : r.Page(0).Objects)
            if (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}.contains(r.ObjectName(o)))
                rects.push_back(o.Rect);
        return rects;
    };
    const std::vector<QRectF> none = heights(TBandStretch::None), cell = heights(TBandStretch::Cell),
                              row = heights(TBandStretch::Row);
    ASSERT_EQ(none.size(), 4u);
    ASSERT_EQ(cell.size(), 4u);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_DOUBLE_EQ(none[0].height(), 5);
    // The long name needs several lines, so its cell must pass 8 mm, well over the 5 mm of the
    // template. Its neighbour stays at 5 in cell mode and takes the same height in row mode.
    EXPECT_GT(cell[0].height(), 8);
    EXPECT_DOUBLE_EQ(cell[1].height(), 5);
    EXPECT_DOUBLE_EQ(row[1].height(), row[0].height());
    // The second row is placed below the grown cell, not 5 mm under the top of the first, so the
    // wrapped lines are not printed over.
    EXPECT_NEAR(cell[2].top(), cell[0].bottom(), 1e-6);
    EXPECT_NEAR(none[2].top(), none[0].bottom(), 1e-6);
}

// An appended part that fails must not cost the user the pages already there. Clearing the
// variables makes the title's [Okres] unknown, so the second preparation throws; the page count
// must then be the same as before it, with no half-made page added.
TEST(ReportPreparation, AFaultLeavesThePagesPreparedBefore)
{
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(salesTemplate);
    auto data = sales(5);
    report.AddDataSet(QStringLiteral("dane"), data.get());
    report.Variables[QStringLiteral("Okres")] = QStringLiteral("X");
    report.PrepareReport();
    const int n = report.PageCount();
    report.Variables.clear();
    try {
        report.PrepareReport(true);
        ADD_FAILURE() << "no error";
    } catch (const ERepTemplateError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nieznana zmienna lub pole w szablonie wydruku: Okres"));
    }
    EXPECT_EQ(report.PageCount(), n);
}

// A text item of format="html": its band grows to the laid-out text, its
// words are the page's texts, and the PDF keeps the text with its bold face.
TEST(ReportOutput, AnHtmlTextStretchesItsBandAndKeepsItsFormatting)
{
    // The band is 10 mm high and its only cell 60 mm wide, so the paragraphs have to wrap and the
    // cell to grow.
    const QByteArray xml = QByteArrayLiteral(
        "<report name=\"t\" paper=\"A4\" orientation=\"portrait\" margins=\"10 10 10 10\">"
        "<band kind=\"data\" name=\"D\" height=\"10\" stretch=\"cell\">"
        "<text name=\"H\" left=\"0\" top=\"0\" width=\"60\" height=\"10\" size=\"10\" format=\"html\">[V]</text>"
        "</band></report>");
    // The markup comes in through the variable, not from the template, so the text is interpreted
    // as HTML after [V] has been filled in.
    QString html = QStringLiteral("<p><b>Pogrubiony tytuł</b></p>");
    for (int i = 0; i < 12; ++i)
        html += QStringLiteral("<p>Akapit %1 z tekstem, który się zawija w wąskiej kolumnie.</p>").arg(i);
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(xml);
    EXPECT_TRUE(report.Template.ToXml().contains("format=\"html\""));
    report.Variables[QStringLiteral("V")] = html;
    report.PrepareReport();
    ASSERT_EQ(report.PageCount(), 1);
    const TPreparedObject *rich = nullptr;
    for (const TPreparedObject &o : report.Page(0).Objects)
        if (report.ObjectName(o) == QStringLiteral("H"))
            rich = &o;
    ASSERT_NE(rich, nullptr);
    EXPECT_GT(rich->Rect.height(), 60.0) << "twelve wrapped paragraphs";
    const QStringList texts = report.PageTexts(0);
    // The page's text holds the words without tags, with a line break where a paragraph ends.
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Pogrubiony tytuł\nAkapit 0"))) << texts.first().toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("h.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf)) << report.ErrorText.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Akapit 11")));
    // The text alone would not show that the bold face was kept, so the names of the PDF's fonts
    // are searched for it.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    fonts.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("Bold")));
}

// One preparation feeds every output, so the page count and texts it gave are the measure for each
// of them.
TEST(ReportOutput, PdfPreviewAndPrinterShowTheSamePages)
{
    QTemporaryDir dir;
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(salesTemplate);
    auto data = sales(60);
    report.AddDataSet(QStringLiteral("dane"), data.get());
    report.Variables[QStringLiteral("Okres")] = QStringLiteral("2026-12");
    report.ReportName = QStringLiteral("Sprzedaż");
    report.PrepareReport();
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf)) << report.ErrorText.toStdString();
    const QString text = pdfText(pdf);
    // The form feed after the last page leaves an empty part, which has to be skipped for the
    // count to match.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), report.PageCount());
    for (int p = 0; p < report.PageCount(); ++p)
        for (const QString &t : report.PageTexts(p)) {
            SCOPED_TRACE(t.toStdString());
            EXPECT_TRUE(pages[p].contains(t));
        }
    // The printer (a PDF printer here) gets the same pages.
    QPrinter printer(QPrinter::HighResolution);
    // The comparison is between the texts of two PDFs, page by page, so printing must keep the
    // same page breaks and row layout as the export.
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    ASSERT_TRUE(report.Print(printer));
    EXPECT_EQ(pdfText(printed).split(u'\f', Qt::SkipEmptyParts), pages);
    // The printer's page range: those pages only; a range past the last
    // page prints nothing and says why.
    ASSERT_GE(pages.size(), 2);
    // The upper end lies past the last page and is simply cut: all pages from the second on are
    // printed, which is what pages.mid(1) holds. Only a range that begins past the end is refused.
    printer.setFromTo(2, 9);
    ASSERT_TRUE(report.Print(printer));
    EXPECT_EQ(pdfText(printed).split(u'\f', Qt::SkipEmptyParts), pages.mid(1));
    printer.setFromTo(report.PageCount() + 1, report.PageCount() + 2);
    EXPECT_FALSE(report.Print(printer));
    EXPECT_TRUE(report.ErrorText.startsWith(QStringLiteral("Raport nie ma stron od"))) << report.ErrorText.toStdString();
    // Zero for both ends is QPrinter's way of saying all pages.
    printer.setFromTo(0, 0);
    // Pictures of the pages.
    const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    QDir().mkpath(artifacts);
    EXPECT_TRUE(report.PageImage(0, 96).save(artifacts + QStringLiteral("/report_sales_p1.png")));
    EXPECT_TRUE(report.PageImage(report.PageCount() - 1, 96).save(artifacts + QStringLiteral("/report_sales_last.png")));
    // HTML and JPEG exports write their files.
    ASSERT_TRUE(report.ExportHtml(dir.filePath(QStringLiteral("a.html"))));
    QFile html(dir.filePath(QStringLiteral("a.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Firma 1 Żółć")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a_1.png"))));
    // RTF: a section per page, every page's texts (Polish letters as
    // Unicode), pictures and barcodes as PNG pictures.
    ASSERT_TRUE(report.ExportRtf(dir.filePath(QStringLiteral("a.rtf"))));
    QFile rtf(dir.filePath(QStringLiteral("a.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // RTF is written in plain ASCII with escapes, so Latin-1 maps each byte to one character and
    // the counts below are exact.
    const QString rtfText = QString::fromLatin1(rtf.readAll());
    EXPECT_TRUE(rtfText.startsWith(QStringLiteral("{\\rtf1\\ansi"))) << rtfText.left(200).toStdString();
    EXPECT_TRUE(rtfText.trimmed().endsWith(u'}'));
    // The sales texts have no braces of their own, so each one found opens or closes an RTF group,
    // and unequal counts would mean a broken document.
    EXPECT_EQ(rtfText.count(u'{'), rtfText.count(u'}'));
    EXPECT_EQ(rtfText.count(QStringLiteral("\\sectd")), report.PageCount());
    // Letters outside ASCII are written as their decimal code and a "?" for readers that do not
    // know Unicode: Ż is 379, ó 243, ł 322 and ć 263.
    EXPECT_TRUE(rtfText.contains(QStringLiteral("Firma 1 \\u379?\\u243?\\u322?\\u263?")));
    EXPECT_TRUE(rtfText.contains(QStringLiteral("\\pngblip")));
    // The directory "brak" does not exist, so the file cannot be opened. The export has to return
    // false rather than throw, as the PDF export does below.
    EXPECT_FALSE(report.ExportRtf(dir.filePath(QStringLiteral("brak/a.rtf"))));
    ASSERT_TRUE(report.ExportImage(dir.filePath(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a_2.jpg"))));
    EXPECT_FALSE(report.ExportPdf(dir.filePath(QStringLiteral("brak/a.pdf"))));
    EXPECT_FALSE(report.ErrorText.isEmpty());
}

TEST(ReportOutput, PagesTakeTheirPaperBin)
{
    QTemporaryDir dir;
    // Prepares one part per bin number, prints them as one job and returns the printer's paper
    // source before and after. The first part replaces and the later ones are appended, each with
    // the bin the template had when it was prepared.
    const auto printWith = [&dir](std::initializer_list<int> bins) {
        TReport report;
        report.Template = TReportTemplate::LoadFromXml(salesTemplate);
        auto data = sales(3);
        report.AddDataSet(QStringLiteral("dane"), data.get());
        report.Variables[QStringLiteral("Okres")] = QStringLiteral("2026-12");
        bool append = false;
        for (const int bin : bins) {
            report.Template.PaperBin = bin;
            report.PrepareReport(append);
            append = true;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bin.pdf")));
        // Read before printing, since this is the value a job without a usable bin must leave in
        // place.
        const QPrinter::PaperSource before = printer.paperSource();
        EXPECT_TRUE(report.Print(printer)) << report.ErrorText.toStdString();
        return std::pair{before, printer.paperSource()};
    };
    // The station's bin numbers; a number naming no bin, or none, leaves the printer's.
    EXPECT_EQ(printWith({2}).second, QPrinter::Lower);
    // The numbers are not those of QPrinter's enumeration, so they have to be translated rather
    // than cast. With two parts the source seen after printing is that of the last one, so the bin
    // has to be set page by page.
    EXPECT_EQ(printWith({14}).second, QPrinter::Cassette);
    EXPECT_EQ(printWith({1, 15}).second, QPrinter::FormSource);
    for (const int none : {-1, 0, 12, 300}) {
        SCOPED_TRACE(none);
        const auto [before, after] = printWith({none});
        EXPECT_EQ(after, before);
    }
}

TEST(ReportOutput, ARightClickOnAPreviewedTextNamesIt)
{
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(R"(<report name="Pole" margins="10 10 10 10">
  <band kind="title" name="ReportTitle1" height="270">
    <text name="Naglowek" left="0" top="0" width="190" height="270">Faktura [Numer]</text>
  </band>
</report>)");
    report.Variables[QStringLiteral("Numer")] = QStringLiteral("FV/1/2026");
    report.PrepareReport();
    // Positions are in millimetres from the corner of the paper, margins included: the text covers
    // 10..200 by 10..280. The point 100, 100 is therefore inside it, while 5, 5 lies in the
    // margin. Page numbers count from 0, so page 1 does not exist here, and asking for it gives a
    // null pointer.
    const TPreparedObject *own = report.TextAt(0, QPointF(100, 100));
    ASSERT_TRUE(own);
    EXPECT_EQ(report.ObjectName(*own), QStringLiteral("Naglowek"));
    EXPECT_EQ(report.ObjectText(*own), QStringLiteral("Faktura FV/1/2026"));
    EXPECT_EQ(report.TextAt(0, QPointF(5, 5)), nullptr);
    EXPECT_EQ(report.TextAt(1, QPointF(100, 100)), nullptr);

    QStringList clicked;
    ShowReportPreview(
        report, nullptr, QString(),
        [&clicked](QDialog &preview) {
            preview.show();
            // The shown window needs its events handled before the view has its size and place;
            // the click positions below are computed from them.
            QCoreApplication::processEvents();
            auto *view = preview.findChild<QGraphicsView *>();
            ASSERT_TRUE(view);
            const auto rightClick = [view](QPoint at) {
                // A graphics view receives its mouse events through the viewport, so the press
                // goes there, with the position in the viewport's coordinates. sendEvent returns
                // only after the event has been handled.
                QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                                  Qt::RightButton, Qt::NoModifier);
                QCoreApplication::sendEvent(view->viewport(), &press);
            };
            // The middle of the shown page is the text; the view's corner
            // is beside the page.
            rightClick(view->viewport()->rect().center());
            rightClick(QPoint(1, 1));
            preview.reject();
        },
        [&clicked, &report](const TPreparedObject &object, const QPoint &) {
            clicked << report.ObjectName(object) + u':' + report.ObjectText(object);
        });
    // A single entry proves both clicks: the one on the text was reported with its name and
    // filled-in text, and the one in the corner was not reported at all.
    EXPECT_EQ(clicked, QStringList{QStringLiteral("Naglowek:Faktura FV/1/2026")});
}
