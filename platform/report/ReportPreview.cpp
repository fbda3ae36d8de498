#include "report/ReportPreview.h"

#include "report/Report.h"

#include <QPrintPreviewDialog>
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
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&Report](QPrinter *target) { Report.PaintOn(*target); });
    if (Exec)
        Exec(preview);
    else
        preview.exec();
    return true;
}
