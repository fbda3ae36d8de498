#include "grids/DBReportService.h"

#include "grids/JDBGrid.h"

#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"

#include <QDir>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

std::unique_ptr<IDBReportService> &slot()
{
    static std::unique_ptr<IDBReportService> service;
    return service;
}

QString htmlEscaped(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

TDBReportFactory &DBReportFactory()
{
    static TDBReportFactory factory = [] { return std::make_unique<TLocalDBReport>(); };
    return factory;
}

IDBReportService *DBReportService()
{
    if (!slot() && DBReportFactory())
        slot() = DBReportFactory()();
    return slot().get();
}

void ResetDBReportService() { slot().reset(); }

bool TLocalDBReport::PrintGrid(const QString &, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                               QWidget *, const QString &title, const QString &)
{
    if (!grid)
        return false;
    QStringList fields;
    for (int c = 0; c < grid->Model()->ColumnCount(); ++c)
        if (TField *f = grid->ColumnField(c); f && !grid->isColumnHidden(c))
            fields << f->FieldName();
    return write(grid->DataSet(), fields, mode, exportFileName, title);
}

bool TLocalDBReport::PrintDataSet(const QString &, TDataSet *dataSet, TPresentMode mode, const QString &exportFileName,
                                  QWidget *, const QString &title, const QString &)
{
    QStringList fields;
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->Visible())
                fields << f->FieldName();
    return write(dataSet, fields, mode, exportFileName, title);
}

bool TLocalDBReport::write(TDataSet *dataSet, const QStringList &fields, TPresentMode mode, const QString &fileName,
                           const QString &title)
{
    m_written.clear();
    TScreenApplication *screen = ScreenApplication();
    if (mode != pmPDF && mode != pmMail) {
        if (screen)
            screen->Messages().ShowMessage(
                QStringLiteral("Wydruk, podgląd i obraz zestawienia nie są jeszcze dostępne; "
                               "zestawienie można zapisać jako plik PDF."));
        return false;
    }
    if (!dataSet || !dataSet->Active())
        return false;
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>")
                       .arg(htmlEscaped(title));
    std::vector<TField *> columns;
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
    QString name = fileName;
    if (name.isEmpty())
        name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Rap.pdf"));
    else if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    QPdfWriter pdf(name);
    pdf.setTitle(title);
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&pdf);
    m_written = name;
    return true;
}
