#include "report/ReportPreview.h"

#include "report/Report.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrinter>

bool ShowReportPreview(const TReport &Report, QWidget *Parent, const QString &Title,
                       const std::function<void(QDialog &)> &Exec)
{
    if (Report.PageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Report.ReportName);
    QPrintPreviewDialog preview(&printer, Parent);
    preview.setWindowTitle(QStringLiteral("Podgląd wydruku: %1").arg(Title.isEmpty() ? Report.ReportName : Title));
    // Most of the screen, so a page is readable and the tool bar whole.
    if (const QScreen *screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        preview.resize(area.width() * 85 / 100, area.height() * 90 / 100);
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&Report](QPrinter *target) { Report.PaintOn(*target); });
    if (Exec)
        Exec(preview);
    else
        preview.exec();
    return true;
}
