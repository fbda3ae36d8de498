/*
 * Lays the content of a grid or dataset out as an HTML table and sends it to a printer, a preview
 * window or a PDF file. PrintGrid and PrintDataSet differ only in how they choose the field names;
 * both hand them to write, which builds one QTextDocument and lets PaintReportPages draw it on the
 * chosen device. Only the PDF branch sets m_written, so WrittenFile stays empty after a print or a
 * preview.
 */
#include "grids/DBReportService.h"

#include "grids/JDBGrid.h"
#include "grids/ReportPages.h"
#include "dialogs/PrinterSetup.h"

#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "ui/DataSetTableModel.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// Without it, text such as "<nieznany>" would be read as a tag and vanish from the table.
QString htmlEscaped(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

IDBReportService *DBReportService()
{
    // The lambda is the registry's way to make the local report; its return type is spelled out so
    // that it yields the interface pointer.
    return Services::Get<IDBReportService>([]() -> IDBReportService * { return new TLocalDBReport; });
}

// Takes the columns in the grid's own order and leaves out those hidden in the grid or without a
// field. A field's own visible flag is not asked here, unlike in PrintDataSet.
bool TLocalDBReport::PrintGrid(const QString &, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                               QWidget *owner, const QString &title, const QString &)
{
    if (!grid)
        return false;
    QStringList fields;
    for (int c = 0; c < grid->Model()->ColumnCount(); ++c)
        if (TField *f = grid->ColumnField(c); f && !grid->isColumnHidden(c))
            fields << f->FieldName();
    return write(grid->DataSet(), fields, mode, exportFileName, owner, title);
}

bool TLocalDBReport::PrintDataSet(const QString &, TDataSet *dataSet, TPresentMode mode, const QString &exportFileName,
                                  QWidget *owner, const QString &title, const QString &)
{
    QStringList fields;
    // A null dataset gives an empty list and is refused in write.
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->Visible())
                fields << f->FieldName();
    return write(dataSet, fields, mode, exportFileName, owner, title);
}

bool TLocalDBReport::write(TDataSet *dataSet, const QStringList &fields, TPresentMode mode, const QString &fileName,
                           QWidget *owner, const QString &title)
{
    m_written.clear();
    // Tested before the dataset, so an unsupported mode gives its message even when there is no
    // open dataset.
    if (mode != pmPDF && mode != pmMail && mode != pmPrint && mode != pmPreview) {
        ScreenMessage(QStringLiteral("Obraz zestawienia nie jest jeszcze dostępny; zestawienie można wydrukować, "
                                     "obejrzeć w podglądzie albo zapisać jako plik PDF."));
        return false;
    }
    if (!dataSet || !dataSet->Active())
        return false;
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>")
                       .arg(htmlEscaped(title));
    std::vector<TField *> columns;
    // A name the dataset does not know is dropped here, from header and rows alike, since both
    // follow the columns list.
    for (const QString &name : fields)
        if (TField *f = dataSet->FindField(name)) {
            columns.push_back(f);
            html += QStringLiteral("<th>%1</th>").arg(htmlEscaped(f->DisplayLabel()));
        }
    html += QStringLiteral("</tr>");
    for (int position = 0; position < dataSet->RecordCount(); ++position) {
        TDataSet::TRecordPeek peek(*dataSet, position);
        html += QStringLiteral("<tr>");
        for (TField *f : columns)
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(f->Alignment() == taRightJustify ? QStringLiteral(" align=\"right\"") : QString(),
                             htmlEscaped(f->IsBlob() ? f->AsString() : f->DisplayText()));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTextDocument doc;
    doc.setHtml(html);
    // One moment for every page of the printout.
    const QDateTime printedAt = QDateTime::currentDateTime();

    if (mode == pmPrint || mode == pmPreview) {
        // The station's printer; the preview lays the pages out on a printer
        // of the system's page even where there is none.
        std::unique_ptr<QPrinter> printer = CreateStationPrinter();
        if (!printer && mode == pmPrint) {
            ScreenMessageBox(QStringLiteral("Brak drukarki domyślnej."), QString(), mbkWarning);
            return false;
        }
        // Reached only for a preview, as printing without a printer has already returned. The
        // saved orientation is applied so the pages still look as the station would print them.
        if (!printer) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setPageOrientation(ReadStationPrinter().Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        }
        printer->setDocName(title);
        if (mode == pmPreview) {
            QPrintPreviewDialog preview(printer.get(), owner);
            preview.setWindowTitle(QStringLiteral("Podgląd wydruku: %1").arg(title));
            // The dialog may ask for painting several times, for instance after a change of page
            // layout, and each time the whole document is drawn anew. The document is captured by
            // reference, which holds because the window is run before this function returns.
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&doc, printedAt](QPrinter *target) {
                                 QPainter painter(target);
                                 PaintReportPages(
                                     doc, painter, [target] { return target->newPage(); }, printedAt);
                             });
            if (ExecPreview)
                ExecPreview(preview);
            else
                preview.exec();
            // True means that the preview was shown, not that anything was printed from it.
            return true;
        }
        QPainter painter;
        if (!painter.begin(printer.get())) {
            ScreenMessageBox(QStringLiteral("Nie można drukować na drukarce \"%1\".").arg(printer->printerName()),
                             QString(), mbkError);
            return false;
        }
        PaintReportPages(
            doc, painter, [&printer] { return printer->newPage(); }, printedAt);
        // Ending the painter closes the print job, so its result is the result of the print.
        return painter.end();
    }

    // "raport" becomes "raport.pdf", "raport.xls" becomes "raport.xls.pdf" and "RAPORT.PDF" stays.
    // With no name, the same "Rap.pdf" in the temporary folder is used each time, replacing the
    // previous one.
    QString name = fileName;
    if (name.isEmpty())
        name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Rap.pdf"));
    else if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    QPdfWriter pdf(name);
    pdf.setTitle(title);
    QPainter painter;
    // Beginning to paint opens the file, so a path that cannot be written shows up here.
    if (!painter.begin(&pdf)) {
        ScreenMessageBox(QStringLiteral("Nie można zapisać pliku \"%1\".").arg(name), QString(), mbkError);
        return false;
    }
    PaintReportPages(
        doc, painter, [&pdf] { return pdf.newPage(); }, printedAt);
    // The name is recorded only after the painter has ended well, so WrittenFile does not name an
    // incomplete PDF.
    if (!painter.end())
        return false;
    m_written = name;
    return true;
}
