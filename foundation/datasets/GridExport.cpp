/*
 * Writes the records of an open dataset to a CSV, XML, HTML or spreadsheet file, one column per
 * given field. ExportGridToFile checks its arguments and picks the text writer or the
 * libxlsxwriter one. Both are driven by forEachRow, which handles reading, progress and stopping,
 * so they supply only the output for a single record. The values come through the column's field
 * pointers, which must stay valid throughout. The result is the number of records gone through.
 */
#include "datasets/GridExport.h"

#include "datasets/FieldFormats.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <memory>

namespace {

enum class TCellKind { Text, Number, Date, DateTime, Time, Boolean };

// An aggregate counts as a number even when its data type is not a numeric one, but boolean, date
// and time types are settled first.
TCellKind cellKindOf(const TField *field)
{
    const TFieldType t = field->DataType();
    if (t == ftBoolean)
        return TCellKind::Boolean;
    if (t == ftDate)
        return TCellKind::Date;
    if (t == ftTime)
        return TCellKind::Time;
    if (t == ftDateTime || t == ftTimeStamp)
        return TCellKind::DateTime;
    if (IsNumericFieldType(t) || field->FieldKind() == fkAggregate)
        return TCellKind::Number;
    return TCellKind::Text;
}

// Quotes only where needed and doubles the quotes inside: a;"b" becomes "a;""b""". The copy is
// there because replace changes the string in place.
QString csvValue(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

[[noreturn]] void cannotWrite(const QString &fileName, const QString &reason)
{
    throw Exception(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(fileName, reason));
}

// Reads every visible record in place, telling the progress.
template <class RowWriter>
int forEachRow(TDataSet *dataSet, const TGridExportProgress &progress, RowWriter &&writeRow)
{
    const int total = dataSet->RecordCount();
    int done = 0;
    for (; done < total; ++done) {
        {
            // The fields are read through this peek, so writeRow has to run while it lives. The
            // block ends it before the progress callback gets control.
            TDataSet::TRecordPeek peek(*dataSet, done);
            if (!peek.Valid())
                continue;
            writeRow(done);
        }
        // With 2500 valid records progress is called at 1000 and 2000, then once after the loop. A
        // false answer stops the reading, but the writers still finish the file with the rows
        // written so far.
        if (progress && (done + 1) % 1000 == 0 && !progress(done + 1, total))
            return done + 1;
    }
    if (progress)
        progress(done, total);
    return done;
}

int exportText(int kind, const QString &fileName, TDataSet *ds, const std::vector<TGridExportColumn> &cols,
               const TGridExportProgress &progress)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so an exception on the
    // way leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(fileName, file.errorString());
    int rows = 0;
    if (kind == gekXML) {
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("dane"));
        rows = forEachRow(ds, progress, [&](int) {
            xml.writeStartElement(QStringLiteral("wiersz"));
            for (const TGridExportColumn &c : cols) {
                xml.writeStartElement(QStringLiteral("pole"));
                // The field name goes into an attribute, so a name that XML would not accept as a
                // tag still works.
                xml.writeAttribute(QStringLiteral("nazwa"), c.Field->FieldName());
                xml.writeCharacters(c.Field->DisplayText());
                xml.writeEndElement();
            }
            xml.writeEndElement();
        });
        xml.writeEndElement();
        xml.writeEndDocument();
    } else {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        if (kind == gekText) {
            // Has to be set before the first output. The mark lets spreadsheet programs recognise
            // UTF-8; the HTML branch names its encoding in a meta tag instead.
            out.setGenerateByteOrderMark(true);
            QStringList titles;
            for (const TGridExportColumn &c : cols)
                titles << csvValue(c.Caption);
            out << titles.join(QLatin1Char(';')) << "\r\n";
            QString line;
            rows = forEachRow(ds, progress, [&](int) {
                line.clear();
                for (size_t i = 0; i < cols.size(); ++i) {
                    if (i)
                        line += QLatin1Char(';');
                    line += csvValue(cols[i].Field->DisplayText());
                }
                out << line << "\r\n";
            });
        } else {
            out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"
                << QFileInfo(fileName).completeBaseName().toHtmlEscaped() << "</title></head><body>\n<table border=\"1\" "
                << "cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
            for (const TGridExportColumn &c : cols)
                out << "<th>" << c.Caption.toHtmlEscaped() << "</th>";
            out << "</tr>\n";
            // Alignment depends on the column alone, so it is worked out once and not for each
            // cell.
            std::vector<bool> right;
            for (const TGridExportColumn &c : cols)
                right.push_back(cellKindOf(c.Field) == TCellKind::Number);
            rows = forEachRow(ds, progress, [&](int) {
                out << "<tr>";
                for (size_t i = 0; i < cols.size(); ++i)
                    out << (right[i] ? "<td align=\"right\">" : "<td>")
                        << cols[i].Field->DisplayText().toHtmlEscaped() << "</td>";
                out << "</tr>\n";
            });
            out << "</table>\n</body></html>\n";
        }
        // The text must have left the stream's buffer before commit, which reports the write
        // errors of the whole run.
        out.flush();
    }
    if (!file.commit())
        cannotWrite(fileName, file.errorString());
    return rows;
}

// Frees the workbook when an exception leaves the export; the normal path closes it by hand to get
// the error code.
struct TWorkbookCloser {
    void operator()(lxw_workbook *wb) const { workbook_close(wb); }
};

int exportSpreadsheet(const QString &fileName, TDataSet *ds, const std::vector<TGridExportColumn> &cols,
                      const TGridExportProgress &progress, const TSpreadsheetOptions &cellOptions)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook_options options{};
    // In this mode libxlsxwriter keeps only the current row in memory, so rows must be written
    // from top to bottom: the captions first, then the records in order.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(path.constData(), &options);
    if (!wb)
        cannotWrite(fileName, QStringLiteral("nie można utworzyć skoroszytu"));
    std::unique_ptr<lxw_workbook, TWorkbookCloser> guard(wb);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Dane");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // What each cell of a column needs, settled before the rows are read. The formats belong to
    // the workbook and are freed with it.
    struct TColumnOut {
        TField *field;
        TCellKind kind;
        lxw_format *format;
    };
    std::vector<TColumnOut> outs;
    for (size_t i = 0; i < cols.size(); ++i) {
        const TGridExportColumn &c = cols[i];
        TCellKind kind = cellKindOf(c.Field);
        // Shown as texts: dates and times, and numbers with a text of their own.
        if (cellOptions.DisplayTexts &&
            (kind == TCellKind::Date || kind == TCellKind::DateTime || kind == TCellKind::Time ||
             (kind == TCellKind::Number && c.Field->OnGetText)))
            kind = TCellKind::Text;
        lxw_format *format = nullptr;
        QByteArray numFormat;
        switch (kind) {
        case TCellKind::Number: numFormat = SpreadsheetNumberFormat(c.Field).toUtf8(); break;
        case TCellKind::Date: numFormat = "yyyy-mm-dd"; break;
        case TCellKind::DateTime: numFormat = "yyyy-mm-dd hh:mm"; break;
        case TCellKind::Time: numFormat = "hh:mm:ss"; break;
        default: break;
        }
        if (!numFormat.isEmpty()) {
            format = workbook_add_format(wb);
            format_set_num_format(format, numFormat.constData());
        }
        outs.push_back({c.Field, kind, format});
        // Raises a width of 0 or less to 1, since a column of width 0 would be hidden.
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), std::max(1, c.Width), nullptr);
        worksheet_write_string(ws, 0, lxw_col_t(i), c.Caption.toUtf8().constData(), bold);
    }
    lxw_row_t row = 0;
    QByteArray utf8;
    const int rows = forEachRow(ds, progress, [&](int) {
        // Counts written rows instead of taking the record index, so a skipped record leaves no
        // blank line. Row 0 holds the captions, hence the increment before writing.
        ++row;
        for (size_t i = 0; i < outs.size(); ++i) {
            const TColumnOut &o = outs[i];
            const lxw_col_t col = lxw_col_t(i);
            if (o.field->IsNull()) {
                // The field's own kind is asked again because o.kind may be Text only through
                // DisplayTexts: an empty date stays blank, an empty text field gets EmptyText.
                if (o.kind == TCellKind::Text && !cellOptions.EmptyText.isEmpty() && cellKindOf(o.field) == TCellKind::Text) {
                    utf8 = cellOptions.EmptyText.toUtf8();
                    worksheet_write_string(ws, row, col, utf8.constData(), nullptr);
                }
                continue;
            }
            switch (o.kind) {
            case TCellKind::Number: worksheet_write_number(ws, row, col, o.field->AsFloat(), o.format); break;
            // Stored as a number with the column's format, so it can still be sorted and
            // calculated with: the time 06:00 is 0.25 and shows as 06:00:00.
            case TCellKind::Date:
            case TCellKind::DateTime:
            case TCellKind::Time:
                // The spreadsheet counts days from the same day as TDateTime.
                worksheet_write_number(ws, row, col, double(o.field->AsDateTime()), o.format);
                break;
            case TCellKind::Boolean: worksheet_write_boolean(ws, row, col, o.field->AsBoolean(), nullptr); break;
            case TCellKind::Text:
                utf8 = o.field->DisplayText().toUtf8();
                worksheet_write_string(ws, row, col, utf8.constData(), nullptr);
                break;
            }
        }
    });
    // Closing is what writes the file, so its error code must be checked. Releasing the guard
    // keeps it from closing the same workbook twice.
    const lxw_error error = workbook_close(guard.release());
    if (error != LXW_NO_ERROR)
        cannotWrite(fileName, QString::fromUtf8(lxw_strerror(error)));
    return rows;
}

} // namespace

// The extension comes without a dot, and an unknown kind gives an empty text, not an exception.
QString GridExportExtension(int kind)
{
    switch (kind) {
    case gekText: return QStringLiteral("csv");
    case gekHTML: return QStringLiteral("html");
    case gekXML: return QStringLiteral("xml");
    case gekExcel: return QStringLiteral("xlsx");
    default: return QString();
    }
}

// Keeps the dataset's field order. The columns only point to the fields, so they are usable while
// those exist.
std::vector<TGridExportColumn> GridExportColumnsOf(TDataSet *dataSet)
{
    std::vector<TGridExportColumn> cols;
    if (!dataSet)
        return cols;
    for (TField *f : dataSet->Fields())
        if (f->Visible())
            cols.push_back({f, f->DisplayLabel(), f->DisplayWidth()});
    return cols;
}

// Takes over the display format only where its first section consists of "#", "0", "," and "."
// alone. "#,##0.000;-#,##0.000" gives "#,##0.000", while "0.00 kg" falls back to "#,##0.00", or to
// "0" for an integer field.
QString SpreadsheetNumberFormat(const TField *field)
{
    QString format;
    GetFieldDisplayFormat(field, format);
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    static const QString allowed = QStringLiteral("#0,.");
    bool plain = !first.isEmpty();
    for (const QChar ch : first)
        plain = plain && allowed.contains(ch);
    if (plain)
        return first;
    const TFieldType t = field->DataType();
    const bool integer = t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint ||
                         t == ftLongWord || t == ftShortint || t == ftByte;
    return integer ? QStringLiteral("0") : QStringLiteral("#,##0.00");
}

int ExportGridToFile(int kind, const QString &fileName, TDataSet *dataSet,
                     const std::vector<TGridExportColumn> &columns, const TGridExportProgress &progress,
                     const TSpreadsheetOptions &spreadsheet)
{
    // The checks of dataset and columns come before a file is created, so a refused call leaves
    // nothing on disk.
    if (!dataSet || !dataSet->Active())
        throw Exception(QStringLiteral("Brak danych do eksportu."));
    for (const TGridExportColumn &c : columns)
        if (!c.Field)
            throw Exception(QStringLiteral("Kolumna eksportu bez pola."));
    // The spreadsheet options reach only this branch; the other formats write the display texts.
    if (kind == gekExcel)
        return exportSpreadsheet(fileName, dataSet, columns, progress, spreadsheet);
    if (kind == gekText || kind == gekHTML || kind == gekXML)
        return exportText(kind, fileName, dataSet, columns, progress);
    throw Exception(QStringLiteral("Nieznany rodzaj eksportu: %1").arg(kind));
}
