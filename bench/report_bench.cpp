// The report engine over a 1 000-page report of 100 000 rows (name, quantity,
// amount with a display format; a page header, a group per thousand rows
// with its total, and the page footer with "Strona n z m"): preparing the
// pages and drawing every page on a picture, against drawing the same text
// lines directly with QPainter on the same picture (the values formatted by
// the same routine), in the same run. Prints pages per second of both, the
// memory the prepared pages hold, and the ratio with its goal.

#include "BenchSupport.h"
#include "core/FormatFloat.h"
#include "report/Report.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Rows = 100000;
constexpr double Dpi = 40;   // a small picture: the drawing calls count, not the pixels
constexpr double Goal = 3.0;

const char *templateText = R"(<report name="Bench" paper="A4" margins="10 10 10 10">
  <band kind="pageheader" name="PH" height="5">
    <text name="H1" left="0" top="0" width="100" height="4" bold="1">Nazwa</text>
    <text name="H2" left="100" top="0" width="40" height="4" bold="1" align="right">Ilość</text>
    <text name="H3" left="140" top="0" width="50" height="4" bold="1" align="right">Kwota</text>
  </band>
  <band kind="groupheader" name="GH" height="3.2" condition="Grupa"><text name="G" left="0" top="0" width="100" height="3">Grupa [Grupa]</text></band>
  <band kind="data" name="D" dataset="dane" height="2.66">
    <field name="F1" left="0" top="0" width="100" height="2.4" size="6">Nazwa</field>
    <field name="F2" left="100" top="0" width="40" height="2.4" size="6" align="right">Ilosc</field>
    <field name="F3" left="140" top="0" width="50" height="2.4" size="6" align="right" format="#,##0.00">Kwota</field>
  </band>
  <band kind="groupfooter" name="GF" height="3.2"><text name="S" left="100" top="0" width="90" height="3" align="right">Razem: [FORMAT('#,##0.00', SUM(Kwota))]</text></band>
  <band kind="pagefooter" name="PF" height="5"><text name="P" left="120" top="1" width="70" height="4" align="right">Strona [Page#] z [TotalPages#]</text></band>
</report>)";

TMemoryReportData &data()
{
    static TMemoryReportData d = [] {
        TMemoryReportData m({QStringLiteral("Grupa"), QStringLiteral("Nazwa"), QStringLiteral("Ilosc"),
                             QStringLiteral("Kwota")});
        for (int r = 0; r < Rows; ++r)
            m.AddRow({r / 1000 + 1, QStringLiteral("Towar numer %1 – żółty").arg(r + 1), r % 97,
                      Variant(r * 1.25 + 0.01)});
        return m;
    }();
    return d;
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

int pages = 0;
long preparedKb = 0;

double engineRun()
{
    const auto t0 = std::chrono::steady_clock::now();
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(templateText);
    report.AddDataSet(QStringLiteral("dane"), &data());
    const long before = rssKb();
    report.PrepareReport();
    preparedKb = std::max(preparedKb, rssKb() - before);
    pages = report.PageCount();
    QImage image(QSize(int(210 * Dpi / 25.4), int(297 * Dpi / 25.4)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(Dpi / 0.0254));
    image.setDotsPerMeterY(int(Dpi / 0.0254));
    for (int p = 0; p < report.PageCount(); ++p) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report.RenderPage(painter, p, Dpi);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The same lines drawn directly: 100 rows a page at the same places and fonts.
double directRun()
{
    const auto t0 = std::chrono::steady_clock::now();
    QImage image(QSize(int(210 * Dpi / 25.4), int(297 * Dpi / 25.4)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(Dpi / 0.0254));
    image.setDotsPerMeterY(int(Dpi / 0.0254));
    const double k = Dpi / 25.4;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6);
    TMemoryReportData &d = data();
    d.First();
    const int perPage = (Rows + pages - 1) / std::max(1, pages);
    for (int p = 0; p < pages; ++p) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QRectF(10 * k, 10 * k, 100 * k, 4 * k), Qt::AlignLeft, QStringLiteral("Nazwa"));
        for (int r = 0; r < perPage && !d.Eof(); ++r, d.Next()) {
            const double y = (15 + r * 2.66) * k;
            painter.drawText(QRectF(10 * k, y, 100 * k, 2.4 * k), Qt::AlignLeft | Qt::TextWordWrap,
                             d.Value(QStringLiteral("Nazwa")).ToString());
            painter.drawText(QRectF(110 * k, y, 40 * k, 2.4 * k), Qt::AlignRight | Qt::TextWordWrap,
                             d.Value(QStringLiteral("Ilosc")).ToString());
            painter.drawText(QRectF(150 * k, y, 50 * k, 2.4 * k), Qt::AlignRight | Qt::TextWordWrap,
                             FormatFloat(QStringLiteral("#,##0.00"), d.Value(QStringLiteral("Kwota")).ToDouble()));
        }
        painter.drawText(QRectF(130 * k, 283 * k, 70 * k, 4 * k), Qt::AlignRight,
                         QStringLiteral("Strona %1 z %2").arg(p + 1).arg(pages));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("report engine: %d rows\n", Rows);
    PrintBaseline("the same text lines drawn directly with QPainter on the same picture, values formatted alike");
    data();
    engineRun();   // the page count the baseline draws
    const TRatioRounds r = RatioRounds(3, engineRun, directRun);
    std::printf("pages %d   engine %.0f pages/s   direct %.0f pages/s   prepared pages hold %.1f MB\n", pages,
                pages / Median(r.Contender), pages / Median(r.Baseline), preparedKb / 1024.0);
    PrintRatioRounds("prepare + draw 1 000 pages", r, Goal);
    PrintLoad();
    return 0;
}
