/*
 * Writes the visible fields of a dataset as delimited text or a spreadsheet, to a file or the
 * clipboard. The setters only store the request; Run checks the dataset and the export right,
 * settles the file name, writes and may then open the result. RowsText builds the delimited text
 * for both the clipboard and the CSV file, so quoting and column choice are the same in both.
 */
#include "grids/DBExportService.h"

#include "core/Exceptions.h"
#include "datasets/GridExport.h"

#include "db/DataSet.h"
#include "services/ScreenApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Quotes only when needed, doubling the inner quotes: with a semicolon as separator, a;b "c"
// becomes "a;b ""c""".
QString quoted(const QString &value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString v = value;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace

namespace {
// One flag for the whole process, read by Run at the time of each export.
bool g_exportAllowed = true;
}   // namespace

bool DataExportAllowed() { return g_exportAllowed; }
void SetDataExportAllowed(bool Allowed) { g_exportAllowed = Allowed; }

QString TLocalDBExport::RowsText(TDataSet *dataSet, const std::vector<int> &positions, QChar separator)
{
    if (!dataSet || !dataSet->Active())
        return {};
    // Collected once, so that titles and values keep the same columns in the same order.
    std::vector<TField *> fields;
    for (TField *f : dataSet->Fields())
        if (f->Visible())
            fields.push_back(f);
    QStringList lines;
    QStringList titles;
    for (TField *f : fields)
        titles << quoted(f->DisplayLabel(), separator);
    lines << titles.join(separator);
    for (int position : positions) {
        // The field reads below take their values from this record, so they must stay within the
        // life of the peek. A position that gives no valid record adds no line.
        TDataSet::TRecordPeek peek(*dataSet, position);
        if (!peek.Valid())
            continue;
        QStringList values;
        for (TField *f : fields)
            values << quoted(f->IsBlob() ? f->AsString() : f->DisplayText(), separator);
        lines << values.join(separator);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TLocalDBExport::CopyRowsToClipboard(const std::vector<int> &positions)
{
    QApplication::clipboard()->setText(RowsText(m_dataSet, positions, QLatin1Char('\t')));
}

bool TLocalDBExport::Run()
{
    // Cleared before any check, so after a failed run WrittenFile is empty rather than naming an
    // earlier file.
    m_written.clear();
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (!DataExportAllowed()) {
        ScreenWarning(QStringLiteral("Brak uprawnień do eksportu danych (\"Eksport_Danych\")."));
        return false;
    }
    const bool spreadsheet = m_kind == ExportKindExcel;
    const QString ext = spreadsheet ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    QString name = m_fileName;
    // A file to be shown ignores the name that was set and gets a time-stamped one in the
    // temporary folder.
    if (m_showOnScreen || name.isEmpty())
        name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                   .filePath(QStringLiteral("Podglad_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + ext);
    // A spreadsheet is written as .xlsx (also when ".xls" was asked for); a
    // name without an extension takes the kind's.
    const QFileInfo info(name);
    // For a spreadsheet "dane.xls" becomes "dane.xlsx" and "a.b.xls" becomes "a.b.xlsx", since
    // only the last suffix is cut. This precedes the overwrite question so that the question is
    // about the file really written.
    if (info.suffix().isEmpty() || info.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        name = info.path() + QLatin1Char('/') + info.completeBaseName() + ext;
    if (!m_showOnScreen && QFileInfo::exists(name) &&
        !ScreenQuestion(QStringLiteral("Podany plik już istnieje! Nadpisać ?"), false))
        return false;
    if (spreadsheet) {
        try {
            ExportGridToFile(gekExcel, name, m_dataSet, GridExportColumnsOf(m_dataSet));
        } catch (const Exception &e) {
            ScreenMessage(e.Message());
            return false;
        }
    } else {
        std::vector<int> positions(size_t(m_dataSet->RecordCount()));
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = int(i);
        // QSaveFile writes aside and replaces the target only on commit, so a failure leaves an
        // existing file as it was.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            ScreenMessage(QStringLiteral("Nie można zapisać pliku %1").arg(name));
            return false;
        }
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
        // Polish letters.
        file.write("\xEF\xBB\xBF");
        file.write(RowsText(m_dataSet, positions, QLatin1Char(';')).toUtf8());
        if (!file.commit())
            return false;
    }
    m_written = name;
    // Failing to open the file does not change the result: it has been written by now.
    if (m_showOnScreen && !Screen().Desktop().ShellOpen(name, QString(), QString()))
        ScreenMessage(QStringLiteral("Wystapił problem %1 przy uruchamianiu zewnętrznej aplikacji ").arg(1));
    return true;
}
