#include "grids/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <atomic>
#include <memory>

namespace {

std::atomic_bool &reportPagesPrintTime()
{
    static std::atomic_bool on{false};
    return on;
}

constexpr double ReportPagesMarginCm = 2.0;
constexpr double ReportPagesCmPerInch = 2.54;
// The footer's baseline stands this many points below the body's end.
constexpr double ReportPagesFooterGapPt = 5.0;
constexpr double ReportPagesPointsPerInch = 72.0;

}   // namespace

bool PrintTimeInFooter() { return reportPagesPrintTime(); }

void SetPrintTimeInFooter(bool On) { reportPagesPrintTime() = On; }

TReportFooter ReportFooter(int Page, const QDateTime &PrintedAt, bool WithTime)
{
    TReportFooter footer;
    if (WithTime)
        footer.Left = QStringLiteral("Wydrukowano: ") + PrintedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    footer.Right = QString::number(Page);
    return footer;
}

int PaintReportPages(const QTextDocument &Doc, QPainter &Painter, const std::function<bool()> &NewPage,
                     const QDateTime &PrintedAt)
{
    QPaintDevice *device = Painter.device();
    if (!device)
        return 0;
    // Laid out in the device's own units, so that the fonts keep their
    // sizes on a printer of any resolution. The margins are left out of the
    // layout (its lengths would be scaled from the screen's resolution) and
    // kept here: the document flows over bodies of the page less its
    // margins, each painted inside the margins of its page.
    const std::unique_ptr<QTextDocument> doc(Doc.clone());
    doc->documentLayout()->setPaintDevice(device);
    const double marginX = ReportPagesMarginCm / ReportPagesCmPerInch * device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    const double marginY = ReportPagesMarginCm / ReportPagesCmPerInch * dpiY;
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setMargin(0);
    doc->rootFrame()->setFrameFormat(frame);
    const QSizeF page(device->width(), device->height());
    const QSizeF body(page.width() - 2 * marginX, page.height() - 2 * marginY);
    if (body.width() <= 0 || body.height() <= 0)
        return 0;
    doc->setPageSize(body);

    const QFont footerFont(doc->defaultFont(), device);
    const QFontMetricsF metrics(footerFont, device);
    const double baseline =
        page.height() - marginY + metrics.ascent() + ReportPagesFooterGapPt * dpiY / ReportPagesPointsPerInch;
    const bool withTime = PrintTimeInFooter();
    const int pages = doc->pageCount();
    int painted = 0;
    for (int number = 1; number <= pages; ++number) {
        if (number > 1 && !NewPage())
            break;
        {
            Painter.save();
            const QRectF view(0, (number - 1) * body.height(), body.width(), body.height());
            Painter.translate(marginX, marginY - view.top());
            Painter.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            context.palette.setColor(QPalette::Text, Qt::black);
            doc->documentLayout()->draw(&Painter, context);
            Painter.restore();
        }
        const TReportFooter footer = ReportFooter(number, PrintedAt, withTime);
        Painter.save();
        Painter.setFont(footerFont);
        Painter.setPen(Qt::black);
        if (!footer.Left.isEmpty())
            Painter.drawText(QPointF(marginX, baseline), footer.Left);
        Painter.drawText(QPointF(page.width() - marginX - metrics.horizontalAdvance(footer.Right), baseline),
                         footer.Right);
        Painter.restore();
        ++painted;
    }
    return painted;
}
