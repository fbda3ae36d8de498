#include "printing/grids/EngineDBReport.h"

#include "printing/templates/JfrxClass.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "dialogs/PrinterSetup.h"
#include "grids/JDBGrid.h"
#include "grids/ReportPages.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

namespace {

const char *defaultTemplateText = R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Zawartość zestawienia" paper="A4" orientation="portrait" margins="12 10 12 10" doublepass="1">
  <band kind="title" name="ReportTitle1" height="11">
    <text name="MTitle" left="0" top="0" width="186" height="8" font="Arial" size="13" bold="1" wordwrap="0">[Tytul]</text>
  </band>
  <band kind="pageheader" name="PageHeader1" height="6"/>
  <band kind="data" name="MasterData1" dataset="dane" height="5"/>
  <band kind="summary" name="ReportSummary1" height="8">
    <text name="MCount" left="0" top="2" width="186" height="5" font="Arial" size="8" wordwrap="0">Liczba pozycji: [COUNT()]</text>
  </band>
  <band kind="pagefooter" name="PageFooter1" height="10"/>
</report>
)";

void say(const QString &text, int kind) { ScreenMessageBox(text, QString(), kind); }

}   // namespace

QByteArray TEngineDBReport::DefaultTemplate() { return QByteArray(defaultTemplateText); }

bool TEngineDBReport::PrintGrid(const QString &, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                                QWidget *owner, const QString &title, const QString &)
{
    if (!grid)
        return false;
    std::vector<TColumn> columns;
    for (int c = 0; c < grid->Model()->ColumnCount(); ++c)
        if (TField *f = grid->ColumnField(c); f && !grid->isColumnHidden(c))
            columns.push_back({f->FieldName(), f->DisplayLabel(), std::max(20, grid->columnWidth(c)),
                               f->Alignment() == taRightJustify});
    return write(grid->DataSet(), columns, mode, exportFileName, owner, title);
}

bool TEngineDBReport::PrintDataSet(const QString &, TDataSet *dataSet, TPresentMode mode,
                                   const QString &exportFileName, QWidget *owner, const QString &title,
                                   const QString &)
{
    std::vector<TColumn> columns;
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->Visible())
                // Characters as the grid would show them: the label or the
                // value's width, up to 40.
                columns.push_back({f->FieldName(), f->DisplayLabel(),
                                   7 * std::clamp(std::max(int(f->DisplayLabel().size()) + 1, f->DisplayWidth()), 4, 40),
                                   f->Alignment() == taRightJustify});
    return write(dataSet, columns, mode, exportFileName, owner, title);
}

bool TEngineDBReport::write(TDataSet *dataSet, const std::vector<TColumn> &columns, TPresentMode mode,
                            const QString &fileName, QWidget *owner, const QString &title)
{
    m_written.clear();
    if (mode == pmXLS || mode == pmNone) {
        say(QStringLiteral("Zapis zestawienia w tym formacie nie jest jeszcze dostępny; zestawienie można "
                           "wydrukować, obejrzeć w podglądzie albo zapisać jako PDF, RTF, HTML lub obraz."),
            mbkInformation);
        return false;
    }
    if (!dataSet || !dataSet->Active() || columns.empty())
        return false;

    TReport report;
    report.ReportName = title;
    try {
        const QString own = FindReportFile(QStringLiteral("DBReport_.xml"), false, false);
        if (QFileInfo(own).isFile())
            report.LoadFromFile(own);
        else
            report.Template = TReportTemplate::LoadFromXml(DefaultTemplate(), QStringLiteral("DBReport_.xml"));
        TReportTemplate &t = report.Template;
        if (ReadStationPrinter().Landscape)
            t.Orientation = QPageLayout::Landscape;
        TReportBand *header = t.FindBand(TBandKind::PageHeader);
        TReportBand *data = t.FindBand(TBandKind::MasterData);
        if (!header || !data)
            throw ERepTemplateError(QStringLiteral("Szablon zestawienia nie ma nagłówka strony albo pasma danych."));
        data->DataSet = QStringLiteral("dane");
        // The columns at the grid's widths (pixels of a 96 dpi screen), on a
        // landscape page when a portrait one is too narrow, narrowed to the
        // page down to a least width; the columns beyond it are named in the
        // summary instead of being squeezed unreadable.
        constexpr double mmPerPixel = 25.4 / 96, leastWidth = 14;
        double total = 0;
        for (const TColumn &c : columns)
            total += c.Width * mmPerPixel;
        if (total > t.UsableWidth() && t.Orientation == QPageLayout::Portrait)
            t.Orientation = QPageLayout::Landscape;
        const double width = t.UsableWidth();
        const double scale = total > width ? width / total : 1.0;
        std::vector<TColumn> shown;
        QStringList left;
        double used = 0;
        for (const TColumn &c : columns) {
            const double w = std::max(leastWidth, c.Width * mmPerPixel * scale);
            if (used + w > width + 1e-6) {
                left << c.Label;
                continue;
            }
            shown.push_back(c);
            shown.back().Width = int(w * 100);
            used += w;
        }
        total = 0;
        for (const TColumn &c : shown)
            total += c.Width;
        if (!left.isEmpty())
            if (TReportBand *summary = t.FindBand(TBandKind::Summary)) {
                TReportItem note;
                note.Kind = TItemKind::Text;
                note.Name = QStringLiteral("MLeftColumns");
                const QString text = QStringLiteral("Kolumny, które nie zmieściły się na stronie: ")
                    + left.join(QStringLiteral(", "));
                // About 1.4 mm a character at 7 points, 3.2 mm a line.
                const double height = 3.2 * std::ceil(text.size() * 1.4 / width) + 1;
                note.Rect = QRectF(0, summary->Height, width, height);
                note.Text = QString(text).replace(u'[', QStringLiteral("[ '[' ]"));
                note.Font.Size = 7;
                summary->Items.push_back(note);
                summary->Height += height + 1;
            }
        double x = 0;
        int n = 0;
        for (const TColumn &c : shown) {
            const double w = used * c.Width / total;
            TReportItem caption;
            caption.Kind = TItemKind::Text;
            caption.Name = QStringLiteral("MHeader%1").arg(++n);
            caption.Rect = QRectF(x, 0, w - 1, header->Height - 1);
            // Brackets of a caption are its own text, not an expression.
            caption.Text = QString(c.Label).replace(u'[', QStringLiteral("[ '[' ]"));
            caption.Font.Size = 8;
            caption.Font.Bold = true;
            caption.WordWrap = false;
            caption.Frame = fsBottom;
            caption.Align = (c.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom;
            header->Items.push_back(caption);
            TReportItem value;
            value.Kind = TItemKind::Field;
            value.Name = QStringLiteral("MField%1").arg(n);
            value.Field = c.Field;
            value.Rect = QRectF(x, 0, w - 1, data->Height);
            value.Font.Size = 8;
            value.WordWrap = false;
            value.Align = (c.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            data->Items.push_back(value);
            x += w;
        }
        BuildPageFooter(t, nullptr, false, QStringLiteral("PL"), 1);
        const QDateTime printedAt = QDateTime::currentDateTime();
        report.Variables[QStringLiteral("Tytul")] = title;
        report.Variables[QStringLiteral("FooterText")] = ReportFooter(1, printedAt, PrintTimeInFooter()).Left;
        report.Variables[QStringLiteral("Report_Signature")] = QString();
        TDataSetReportData rows(dataSet);
        report.AddDataSet(QStringLiteral("dane"), &rows);
        report.PrepareReport();
    } catch (const Exception &e) {
        say(e.Message(), mbkError);
        return false;
    }

    switch (mode) {
    case pmPreview:
        return ShowReportPreview(report, owner, title, ExecPreview);
    case pmPrint: {
        if (PrintReport)
            return PrintReport(report);
        std::unique_ptr<QPrinter> printer = CreateStationPrinter();
        if (!printer) {
            say(QStringLiteral("Brak drukarki domyślnej."), mbkWarning);
            return false;
        }
        if (!report.Print(*printer)) {
            say(report.ErrorText, mbkError);
            return false;
        }
        return true;
    }
    default:
        break;
    }
    const QString extension = mode == pmHTML ? QStringLiteral(".html")
                              : mode == pmPict ? QStringLiteral(".jpg")
                              : mode == pmRTF  ? QStringLiteral(".rtf")
                                               : QStringLiteral(".pdf");
    QString name = fileName;
    if (name.isEmpty())
        name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Rap"));
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    const bool ok = mode == pmHTML ? report.ExportHtml(name)
                    : mode == pmPict ? report.ExportImage(name)
                    : mode == pmRTF  ? report.ExportRtf(name)
                                     : report.ExportPdf(name);
    if (!ok) {
        say(report.ErrorText, mbkError);
        return false;
    }
    m_written = name;
    return true;
}
