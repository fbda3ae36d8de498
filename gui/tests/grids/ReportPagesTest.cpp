// The report layer's pages: the document laid out on pages whose footer
// holds the page number and, while the print-time flag is on, the time of
// printing, on every page of a print, a preview or a PDF; the text is read
// back from what was painted.

#include "grids/DBReportService.h"
#include "grids/ReportPages.h"

#include "dialogs/PrinterSetup.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"

#include "support/Picture.h"

#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A text painted: its page (from 1), its place on the page, the text.
struct TPaintedText {
    int Page;
    QPointF At;
    QString Text;
};

// An A4 page at 72 dots per inch whose engine keeps the texts painted.
class TextRecordingEngine : public QPaintEngine {
public:
    // With every feature claimed, QPainter emulates nothing and does not transform the coordinates
    // first, so texts arrive in logical units.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &At, const QTextItem &Item) override
    {
        // The point is mapped to page pixels here, because it comes in the painter's own
        // coordinates: (50, 900) under a translation by (0, -842) is kept as (50, 58).
        Texts.push_back({Page, painter()->combinedTransform().map(At), Item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    // The engine cannot see a page break; whoever supplies the next page must raise this before
    // anything is painted there.
    int Page = 1;
    // Kept in painting order, which the footer comparison relies on.
    std::vector<TPaintedText> Texts;
};

class TextRecordingPage : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    TextRecordingEngine &Engine() { return m_engine; }
    // A4 in points: 210 / 25.4 * 72 is about 595 and 297 / 25.4 * 72 about 842.
    static constexpr int Width = 595, Height = 842;

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth: return Width;
        case PdmHeight: return Height;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio as a fixed-point number, so 1 is returned multiplied by Qt's
        // scale; a bare 1 would be read as a tiny fraction.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Mutable because paintEngine() is const yet must hand out an engine that can be written to.
    mutable TextRecordingEngine m_engine;
};

QString reportPagesRows(int Count)
{
    QString html = QStringLiteral("<h3>Towary</h3><table border=\"1\">");
    // Row 4 reads "Pozycja 4" and "12,00".
    for (int i = 1; i <= Count; ++i)
        html += QStringLiteral("<tr><td>Pozycja %1</td><td align=\"right\">%2,00</td></tr>").arg(i).arg(i * 3);
    return html + QStringLiteral("</table>");
}

// Paints the document on recording pages with the flag as given.
std::vector<TPaintedText> reportPagesPainted(const QTextDocument &Doc, bool PrintTime, const QDateTime &At,
                                             int *Pages = nullptr, int StopAfter = 0)
{
    // The flag is global and stays set after the return; the fixture puts the old value back.
    SetPrintTimeInFooter(PrintTime);
    // Declared before the painter so that it outlives it.
    TextRecordingPage page;
    QPainter painter(&page);
    const int painted = PaintReportPages(
        Doc, painter,
        [&page, StopAfter] {
            // Zero means no limit. With 2, the first call moves from page 1 to page 2 and the
            // second is refused, so two pages are painted.
            if (StopAfter && page.Engine().Page >= StopAfter)
                return false;
            ++page.Engine().Page;
            return true;
        },
        At);
    painter.end();
    if (Pages)
        *Pages = painted;
    return page.Engine().Texts;
}

class ReportPages : public ::testing::Test {
protected:
    // The flag outlives a single test, so it is saved here and restored in TearDown, which also
    // runs when an ASSERT ends the test early.
    void SetUp() override { saved = PrintTimeInFooter(); }
    void TearDown() override { SetPrintTimeInFooter(saved); }
    bool saved = false;
};

}   // namespace

TEST_F(ReportPages, EveryFooterHoldsThePageNumberAndTheTimeOnlyWithTheFlag)
{
    QTextDocument doc;
    doc.setHtml(reportPagesRows(120));
    const QDateTime at(QDate(2026, 12, 16), QTime(14, 5, 37));
    // The 37 seconds of the time passed in must not show.
    const QString stamp = QStringLiteral("Wydrukowano: 2026-12-16 14:05");
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flag on" : "flag off");
        int pages = 0;
        const std::vector<TPaintedText> texts = reportPagesPainted(doc, flag, at, &pages);
        // Three pages or more put a first, a middle and a last page under the same checks.
        ASSERT_GE(pages, 3) << "a table of 120 rows takes several pages";
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            std::vector<TPaintedText> footer, body;
            // A text counts as footer when it lies below 842 - 57 = 785; everything higher is
            // body.
            for (const TPaintedText &t : texts)
                if (t.Page == page)
                    (t.At.y() > TextRecordingPage::Height - 57 ? footer : body).push_back(t);
            ASSERT_FALSE(body.empty());
            QStringList footerTexts;
            for (const TPaintedText &t : footer)
                footerTexts << t.Text;
            // The comparison is exact: the time is painted before the number, each as one text
            // item, and nothing else may fall into the footer band.
            EXPECT_EQ(footerTexts,
                      flag ? QStringList({stamp, QString::number(page)}) : QStringList{QString::number(page)});
            for (const TPaintedText &t : footer) {
                EXPECT_LT(t.At.y(), TextRecordingPage::Height) << "inside the page";
                // The time on the left, the number on the right.
                EXPECT_EQ(t.At.x() < TextRecordingPage::Width / 2.0, t.Text == stamp) << t.Text.toStdString();
            }
        }
    }
    // A device that refuses the next page ends the printout there.
    int pages = 0;
    reportPagesPainted(doc, true, at, &pages, 2);
    EXPECT_EQ(pages, 2);
}

TEST_F(ReportPages, PrintPreviewAndPdfOfADataSetCarryTheFooter)
{
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::Install<TScreenApplication>(screen);
    // Runs on every way out, including a failed ASSERT, so the scripted screen does not stay
    // installed for later tests.
    const auto restore = qScopeGuard([] { Services::Install<TScreenApplication>(nullptr); });
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("ILOSC"), ftInteger);
    for (int i = 0; i < ds.FieldDefs().Count(); ++i)
        ds.FieldDefs()[i].CreateField(&ds);
    ds.CreateDataSet();
    for (int i = 1; i <= 90; ++i)
        ds.AppendRecord({QStringLiteral("Gwóźdź ocynkowany %1").arg(i), i * 10});
    ds.FieldByName(QStringLiteral("NAZWA"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));

    // Stays on for the PDF, the preview and the page picture below.
    SetPrintTimeInFooter(true);
    TLocalDBReport report;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("towary.pdf"));
    ASSERT_TRUE(report.PrintDataSet(QString(), &ds, pmPDF, pdf, nullptr, QStringLiteral("Stan towarów"), QString()));
    EXPECT_EQ(report.WrittenFile(), pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after "/Page" is part of the match, so that the "/Type /Pages" tree node is
    // not counted as a page.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2)
        << "several pages";

    // The preview shows the pages the printer would get; its picture, with
    // the footer's time, at the normal and a large font.
    int previewPages = 0;
    // An ASSERT failing in here leaves only the lambda; previewPages then stays 0 and the check
    // after the call fails too.
    report.ExecPreview = [&previewPages](QDialog &preview) {
        preview.resize(760, 900);
        preview.show();
        auto *widget = preview.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(widget, nullptr);
        // Lays the pages out now, so that pageCount() has something to count.
        widget->updatePreview();
        previewPages = widget->pageCount();
        EXPECT_TRUE(preview.windowTitle().contains(QStringLiteral("Stan towarów")));
        SavePicture(&preview, QStringLiteral("podglad_wydruku.png"));
        SaveLargePicture(&preview, QStringLiteral("podglad_wydruku_duzy.png"));
        // The preview is left by rejecting it, and PrintDataSet is still expected to return true.
        preview.reject();
    };
    EXPECT_TRUE(
        report.PrintDataSet(QString(), &ds, pmPreview, QString(), nullptr, QStringLiteral("Stan towarów"), QString()));
    EXPECT_GE(previewPages, 2);

    // The pages themselves as pictures, to look at.
    QTextDocument doc;
    doc.setHtml(reportPagesRows(60));
    QImage page(QSize(TextRecordingPage::Width, TextRecordingPage::Height) * 2, QImage::Format_RGB32);
    // Integer arithmetic gives 5669 dots per metre, about 144 per inch; the doubled resolution
    // matches the doubled size, so the image still measures one A4 page.
    page.setDotsPerMeterX(2 * 72 * 10000 / 254);
    page.setDotsPerMeterY(2 * 72 * 10000 / 254);
    // A new QImage holds undefined pixels until it is filled.
    page.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&page);
        // Refusing the next page leaves just the first one, as a single image has no room for a
        // second.
        PaintReportPages(
            doc, painter, [] { return false; }, QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
    }
    const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    // QImage::save does not create missing directories.
    QDir().mkpath(artifacts);
    EXPECT_TRUE(page.save(artifacts + QStringLiteral("/strona_wydruku.png")));

    // Print: with no printer on the system it says so and prints nothing.
    if (!CreateStationPrinter()) {
        // Drops the calls recorded so far, so that the comparison below sees those of this print
        // alone. The branch is skipped where a printer exists, so the test puts nothing on paper.
        screen->Calls.clear();
        EXPECT_FALSE(report.PrintDataSet(QString(), &ds, pmPrint, QString(), nullptr, QStringLiteral("Stan towarów"),
                                         QString()));
        EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("MessageBox7:Brak drukarki domyślnej.|")});
    }
}
