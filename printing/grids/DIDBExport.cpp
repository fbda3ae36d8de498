/*
 * Writes the visible fields of a dataset to a file, to a temporary file that is then opened, or to
 * the clipboard. Run goes straight to Execute when a kind was set since the last run, and through
 * the questions of ExecuteWithDialog otherwise. Execute checks the right, settles the file name
 * and calls writeFile, which picks a writer by kind. Some writers build the whole text in memory
 * and save it here; the others hand over to ExportGridToFile. Write errors travel as Exception up
 * to Execute, which shows them and returns false.
 */
#include "printing/grids/DIDBExport.h"

#include "core/Exceptions.h"
#include "datasets/GridExport.h"
#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "text/TextRoutines.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The extension a kind's file takes.
QString dbExportExtension(int kind)
{
    switch (kind) {
    case TDIDBExport::ekHTML: return u"html"_s;
    case TDIDBExport::ekXML: return u"xml"_s;
    case TDIDBExport::ekExcel:
    case TDIDBExport::ekExcelNative: return u"xlsx"_s;
    case TDIDBExport::ekWord: return u"doc"_s;
    case TDIDBExport::ekTXT: return u"txt"_s;
    case TDIDBExport::ekCSV: return u"csv"_s;
    case TDIDBExport::ekTAB: return u"txt"_s;
    case TDIDBExport::ekRTF: return u"rtf"_s;
    case TDIDBExport::ekDIF: return u"dif"_s;
    case TDIDBExport::ekSYLK: return u"slk"_s;
    // The clipboard has no file, so it ends here with an empty extension.
    default: return QString();
    }
}

bool dbExportSpreadsheet(int kind) { return kind == TDIDBExport::ekExcel || kind == TDIDBExport::ekExcelNative; }

std::vector<TField *> dbExportFields(TDataSet *ds)
{
    std::vector<TField *> fields;
    for (TField *f : ds->Fields())
        if (f->Visible())
            fields.push_back(f);
    return fields;
}

// Runs the body for every visible record, read in place.
template <class Body> void dbExportEachRecord(TDataSet *ds, Body &&body)
{
    for (int i = 0, n = ds->RecordCount(); i < n; ++i) {
        TDataSet::TRecordPeek peek(*ds, i);
        if (peek.Valid())
            body();
    }
}

// A field with an OnGetText handler shows a text of its own making, so it is exported as that text
// and not as the number behind it. Null has no number to write.
bool dbExportNumber(const TField *f) { return IsNumericFieldType(f->DataType()) && !f->OnGetText && !f->IsNull(); }

// Fifteen digits keep 0.1 as "0.1", where seventeen would give 0.10000000000000001. The decimal
// sign is a point whatever the locale, as the file formats need.
QString dbExportNumberText(const TField *f) { return QString::number(f->AsFloat(), 'g', 15); }

// RTF: the characters outside ASCII as Unicode escapes.
QString dbExportRtfText(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        // These three characters are RTF syntax and would break the document unescaped.
        if (ch == u'\\' || ch == u'{' || ch == u'}')
            out += QStringLiteral("\\") + ch;
        else if (ch == u'\n')
            out += u"\\line "_s;
        else if (ch == u'\r')
            continue;
        else if (ch.unicode() < 128)
            out += ch;
        else
            out += u"\\u%1?"_s.arg(qint16(ch.unicode()));
    }
    return out;
}

QString dbExportRtf(TDataSet *ds, const std::vector<TField *> &fields)
{
    QString out = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\fs18\r\n"_s;
    // The row definition is built once and repeated before each row, since every RTF table row
    // carries its own.
    QString row = u"\\trowd\\trgaph60"_s;
    int right = 0;
    for (TField *f : fields) {
        // \cellx takes the right edge of a cell measured from the table's left, in twips, so the
        // widths are summed. Display widths 10 and 2 give edges 1100 and 1540, the 2 being raised
        // to 4.
        right += std::clamp(f->DisplayWidth(), 4, 60) * 110;
        row += u"\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1"_s.arg(right);
    }
    out += row + u"\r\n"_s;
    for (TField *f : fields)
        out += u"\\pard\\intbl{\\b "_s + dbExportRtfText(f->DisplayLabel()) + u"}\\cell"_s;
    out += u"\\row\r\n"_s;
    dbExportEachRecord(ds, [&] {
        out += row + u"\r\n"_s;
        // \pard resets the paragraph, so the right alignment of a numeric cell does not carry over
        // to the next one.
        for (TField *f : fields)
            out += (IsNumericFieldType(f->DataType()) ? u"\\pard\\intbl\\qr "_s : u"\\pard\\intbl "_s) +
                   dbExportRtfText(f->DisplayText()) + u"\\cell"_s;
        out += u"\\row\r\n"_s;
    });
    return out + u"}\r\n"_s;
}

// Columns padded to their widths (numbers to the right), a blank between.
QString dbExportTxt(TDataSet *ds, const std::vector<TField *> &fields)
{
    std::vector<int> widths;
    // A column is at least as wide as its label: a label of 12 characters over a display width of
    // 8 gives 12. Longer values are not cut, they push the rest of their line to the right.
    for (TField *f : fields)
        widths.push_back(std::max<int>(int(f->DisplayLabel().size()), std::clamp(f->DisplayWidth(), 1, 200)));
    const auto line = [&](const auto &textOf, bool titles) {
        QStringList cells;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString text = textOf(fields[i]);
            cells << (!titles && IsNumericFieldType(fields[i]->DataType()) ? text.rightJustified(widths[i])
                                                                            : text.leftJustified(widths[i]));
        }
        return cells.join(u' ') + u"\r\n"_s;
    };
    QString out = line([](TField *f) { return f->DisplayLabel(); }, true);
    dbExportEachRecord(ds, [&] {
        // Line breaks inside a value become blanks, so that a record stays on one line.
        out += line([](TField *f) { return QString(f->DisplayText()).replace(u'\n', u' ').remove(u'\r'); }, false);
    });
    return out;
}

// The data interchange format: a header, then a tuple per row (the labels
// first), numbers as numbers.
QString dbExportDif(TDataSet *ds, const std::vector<TField *> &fields)
{
    // A quote ends a DIF string, so one inside the text is doubled.
    const auto quoted = [](const QString &s) { return u'"' + QString(s).replace(u'"', u"\"\""_s) + u'"'; };
    QString body;
    int rows = 0;
    // Starts a row and counts it. The label row goes through here as well, so two records give a
    // tuple count of 3.
    const auto tuple = [&](const auto &cell) {
        body += u"-1,0\r\nBOT\r\n"_s;
        for (TField *f : fields)
            body += cell(f);
        ++rows;
    };
    tuple([&](TField *f) { return u"1,0\r\n"_s + quoted(f->DisplayLabel()) + u"\r\n"_s; });
    dbExportEachRecord(ds, [&] {
        tuple([&](TField *f) {
            return dbExportNumber(f) ? u"0,%1\r\nV\r\n"_s.arg(dbExportNumberText(f))
                                     : u"1,0\r\n"_s + quoted(f->DisplayText()) + u"\r\n"_s;
        });
    });
    // The header is put together last because the row count is known only now. The body is
    // appended after the arg calls, so a "%1" in the data is not taken for a placeholder.
    return u"TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,%1\r\n\"\"\r\nTUPLES\r\n0,%2\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"_s
               .arg(fields.size())
               .arg(rows) +
           body + u"-1,0\r\nEOD\r\n"_s;
}

// The symbolic link format: a cell record per value, the labels in row 1.
QString dbExportSylk(TDataSet *ds, const std::vector<TField *> &fields)
{
    // A semicolon separates the parts of a SYLK record and is doubled to be read as text; a quote
    // would end the string and becomes an apostrophe.
    const auto text = [](const QString &s) {
        return u"\""_s + QString(s).replace(u';', u";;"_s).replace(u'"', u'\'').replace(u'\n', u' ').remove(u'\r') +
               u'"';
    };
    QString out = u"ID;PTARNIK\r\n"_s;
    int y = 1;
    for (size_t x = 0; x < fields.size(); ++x)
        out += u"C;Y%1;X%2;K%3\r\n"_s.arg(y).arg(x + 1).arg(text(fields[x]->DisplayLabel()));
    dbExportEachRecord(ds, [&] {
        // The row moves on even if each field of the record is null, which keeps rows and records
        // in step. The third record's second field with 7.5 is written as C;Y4;X2;K7.5.
        ++y;
        for (size_t x = 0; x < fields.size(); ++x) {
            TField *f = fields[x];
            if (f->IsNull())
                continue;
            // The value is the last arg, so a percent sign and digit inside it are not replaced by
            // a later one.
            out += u"C;Y%1;X%2;K%3\r\n"_s.arg(y).arg(x + 1).arg(dbExportNumber(f) ? dbExportNumberText(f)
                                                                                  : text(f->DisplayText()));
        }
    });
    return out + u"E\r\n"_s;
}

// QSaveFile writes beside the target and puts the file in place at commit, so a failed export
// leaves an existing file as it was. An error in one of the writes also surfaces at commit, which
// is why their results are not looked at.
void dbExportSaveText(const QString &fileName, const QString &text, bool byteOrderMark)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(u"Nie można zapisać pliku \"%1\": %2"_s.arg(fileName, file.errorString()));
    if (byteOrderMark)
        file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit())
        throw Exception(u"Nie można zapisać pliku \"%1\": %2"_s.arg(fileName, file.errorString()));
}

// Strips the listed punctuation and blanks because the login becomes part of a file name:
// "jan.k-1" gives "jank1". Without a logged user the text is empty.
QString dbExportLogin()
{
    QString login = CurrentUser() ? CurrentUser()->GetLogin() : QString();
    for (const QChar ch : u" !,-./:;?\\_"_s)
        login.remove(ch);
    return login;
}

QString dbExportDocuments()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

}   // namespace

// The position in this list is the kind: ExecuteWithDialog passes the chosen index directly to
// SetExportKind. A new kind needs its caption at the same place as in TKind.
QStringList TDIDBExport::KindCaptions()
{
    return {u"dokumentu HTML"_s,
            u"dokumentu XML"_s,
            u"MS Excel"_s,
            u"MS Word"_s,
            u"pliku tekstowego - TXT"_s,
            u"pliku tekstowego - CSV"_s,
            u"pliku tekstowego - z TAB (tabulatory)"_s,
            u"dokumentu RTF (formatowany tekst)"_s,
            u"schowka"_s,
            u"dokumentu DIF"_s,
            u"dokumentu SYLK"_s,
            u"MS Excel (natywne)"_s};
}

// A number outside the enum, such as -1 or 12, falls back to HTML. Calling this also makes the
// next Run export without asking, even when the kind stays the same.
void TDIDBExport::SetExportKind(int kind)
{
    m_kind = kind >= 0 && kind < ekCount ? kind : int(ekHTML);
    m_kindSet = true;
}

// Null keeps the dataset set before. The pointer is only held, so the dataset has to live as long
// as an export may use it.
void TDIDBExport::SetDataSet(TDataSet *dataSet)
{
    if (dataSet)
        m_dataSet = dataSet;
}

void TDIDBExport::SetDataSource(TDataSource *source)
{
    if (source)
        m_source = source;
}

bool TDIDBExport::IsEnabled() const { return m_enabled && DataExportAllowed(); }

QString &TDIDBExport::LastExportFolder()
{
    static QString folder;
    return folder;
}

// Does nothing, and shows no warning, when export is not allowed or no dataset is set.
void TDIDBExport::CopyRowsToClipboard(const std::vector<int> &positions)
{
    if (IsEnabled() && m_dataSet)
        QApplication::clipboard()->setText(TLocalDBExport::RowsText(m_dataSet, positions, u'\t'));
}

bool TDIDBExport::Run()
{
    const bool asked = m_kindSet;
    // Cleared before the export, so a preset kind serves one run even if that run fails or is
    // refused.
    m_kindSet = false;
    return asked ? Execute(m_fileName) : ExecuteWithDialog();
}

QString TDIDBExport::proposedName(const QString &folder, const QString &extension) const
{
    return QDir(folder).filePath(u"Podglad_"_s + dbExportLogin() +
                                 QDateTime::currentDateTime().toString(u"_yy_MM_dd_hh_mm_ss"_s) +
                                 (extension.isEmpty() ? QString() : u'.' + extension));
}

bool TDIDBExport::ExecuteWithDialog()
{
    if (!IsEnabled()) {
        ScreenWarning(u"Brak uprawnień do eksportu danych (\"Eksport_Danych\")."_s);
        return false;
    }
    int index = m_kind;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Zestaw ma być eksportowany do: "_s, KindCaptions(), index) < 0)
        return false;
    SetExportKind(index);
    // SetExportKind has just marked the kind as set; without this the next Run would skip the
    // questions.
    m_kindSet = false;
    // The clipboard is never shown and asks no file.
    m_showOnScreen = m_kind != ekClipboard && ScreenQuestion(u"Czy wyświetlić na ekran?"_s, true);
    if (m_kind != ekClipboard && !m_showOnScreen) {
        // A reference to the shared folder, so the assignment after the dialog is remembered for
        // the next export.
        QString &folder = LastExportFolder();
        if (folder.isEmpty())
            folder = dbExportDocuments();
        const QString extension = dbExportExtension(m_kind);
        QString name = proposedName(folder, QString());
        if (!Screen().FileDialogs().SaveFileDialog(name, extension, u"*.%1"_s.arg(extension)))
            return false;
        m_fileName = name;
        folder = QFileInfo(name).absolutePath();
    }
    // For the clipboard and for showing on the screen m_fileName may still hold an earlier name;
    // Execute does not use it in those cases.
    return Execute(m_fileName);
}

bool TDIDBExport::Execute(const QString &fileName)
{
    // Emptied first, so WrittenFile does not report an earlier file after a refused, failed or
    // clipboard export.
    m_written.clear();
    if (!IsEnabled()) {
        ScreenWarning(u"Brak uprawnień do eksportu danych (\"Eksport_Danych\")."_s);
        return false;
    }
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (m_kind == ekClipboard) {
        // The clipboard takes the whole dataset, so the list holds each position from 0 to
        // RecordCount - 1.
        std::vector<int> positions(size_t(m_dataSet->RecordCount()));
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = int(i);
        QApplication::clipboard()->setText(TLocalDBExport::RowsText(m_dataSet, positions, u'\t'));
        return true;
    }
    const QString extension = dbExportExtension(m_kind);
    QString name;
    if (m_showOnScreen) {
        name = proposedName(QStandardPaths::writableLocation(QStandardPaths::TempLocation), extension);
    } else {
        if (fileName.trimmed().isEmpty())
            return false;
        // A name without an extension takes the kind's; an XML file is
        // always .xml, and a spreadsheet asked for as ".xls" is written as
        // the .xlsx it is.
        const QFileInfo info(fileName);
        // "data" becomes "data.xlsx" for a spreadsheet, "a.b.xls" becomes "a.b.xlsx", and
        // "list.txt" becomes "list.xml" for XML. Another extension is kept, so a CSV export to
        // "list.txt" stays "list.txt".
        name = fileName;
        if (info.suffix().isEmpty())
            name = fileName + u'.' + extension;
        else if (m_kind == ekXML ||
                 (dbExportSpreadsheet(m_kind) && info.suffix().compare(u"xls"_s, Qt::CaseInsensitive) == 0))
            name = info.path() + u'/' + info.completeBaseName() + u'.' + extension;
        // Asked once the name is final, so the question concerns the file that would really be
        // replaced.
        if (QFileInfo::exists(name) && !ScreenQuestion(u"Podany plik już istnieje! Nadpisać ?"_s, true))
            return false;
    }
    try {
        if (!writeFile(name))
            return false;
    } catch (const Exception &e) {
        ScreenMessage(e.Message());
        return false;
    }
    m_written = name;
    // The file is already written at this point, so trouble in opening it gives a message but the
    // export still counts as done.
    if (m_showOnScreen) {
        try {
            if (!Screen().Desktop().ShellOpen(name, QString(), QFileInfo(name).absolutePath()))
                ScreenMessage(u"Wystapił problem %1 przy uruchamianiu zewnętrznej aplikacji "_s.arg(2));
        } catch (const Exception &) {
            ScreenMessage(u"Wystąpił problem z uruchomieniem zewnętrznego programu."_s);
        }
    }
    return true;
}

// Returns false only for a kind without a file writer; failures in writing come as exceptions.
bool TDIDBExport::writeFile(const QString &fileName)
{
    TDataSet *ds = m_dataSet;
    const std::vector<TField *> fields = dbExportFields(ds);
    switch (m_kind) {
    case ekHTML: ExportGridToFile(gekHTML, fileName, ds, GridExportColumnsOf(ds)); return true;
    case ekXML: ExportGridToFile(gekXML, fileName, ds, GridExportColumnsOf(ds)); return true;
    case ekCSV: ExportGridToFile(gekText, fileName, ds, GridExportColumnsOf(ds)); return true;
    case ekExcel: return writeSpreadsheet(fileName, true);
    case ekExcelNative: return writeSpreadsheet(fileName, false);
    case ekTAB: {
        std::vector<int> positions(size_t(ds->RecordCount()));
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = int(i);
        // The two plain text kinds written here get a byte order mark, by which programs recognise
        // UTF-8. RTF needs none, as its text is pure ASCII after escaping.
        dbExportSaveText(fileName, TLocalDBExport::RowsText(ds, positions, u'\t'), true);
        return true;
    }
    case ekTXT: dbExportSaveText(fileName, dbExportTxt(ds, fields), true); return true;
    // Both kinds have the same RTF content and differ only in the extension chosen by Execute.
    case ekWord:
    case ekRTF: dbExportSaveText(fileName, dbExportRtf(ds, fields), false); return true;
    case ekDIF: dbExportSaveText(fileName, dbExportDif(ds, fields), false); return true;
    case ekSYLK: dbExportSaveText(fileName, dbExportSylk(ds, fields), false); return true;
    default: return false;
    }
}

// At most 256 columns: the visible fields after the 256th are hidden for
// the run (with a warning) and shown again after it.
bool TDIDBExport::writeSpreadsheet(const QString &fileName, bool displayTexts)
{
    TDataSet *ds = m_dataSet;
    std::vector<TField *> hidden;
    const std::vector<TField *> fields = dbExportFields(ds);
    // Index 256 is the 257th visible field, so of 300 fields the last 44 are hidden. The list was
    // taken before the loop and is not affected by the hiding.
    for (size_t i = MaxSpreadsheetColumns; i < fields.size(); ++i) {
        fields[i]->SetVisible(false);
        hidden.push_back(fields[i]);
    }
    // Shows the fields again on every way out, also when ExportGridToFile throws; otherwise they
    // would stay hidden in the caller's dataset.
    const auto restore = qScopeGuard([&] {
        for (TField *f : hidden)
            f->SetVisible(true);
    });
    if (!hidden.empty())
        Screen().Messages().ShowMessageKind(u"Liczba eksportowanych kolumn przekracza liczbę dopuszczalną przez Excela."_s,
                                            u"Zostanie wyeksportowana tylko część danych"_s, mbkWarning);
    TSpreadsheetOptions options;
    options.DisplayTexts = displayTexts;
    options.EmptyText = u"pusta"_s;
    // The columns are asked for here, after the hiding, so that the surplus fields are left out of
    // them.
    ExportGridToFile(gekExcel, fileName, ds, GridExportColumnsOf(ds), {}, options);
    return true;
}

// Columns follow the order of fieldNames, and hidden fields count too. Values "A", "" and "C" with
// ";" give "A;C". A record with nothing to show still adds its carriage return, so the text is
// empty only when no record was read.
QString TDIDBExport::FieldValuesText(TDataSet *dataSet, const QStringList &fieldNames, QChar separator)
{
    if (!dataSet || !dataSet->Active())
        return QString();
    std::vector<TField *> fields;
    for (const QString &name : fieldNames)
        for (TField *f : dataSet->Fields())
            if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
                // The first field matching the name is taken; a name listed twice gives its value
                // twice.
                fields.push_back(f);
                break;
            }
    QString text;
    dbExportEachRecord(dataSet, [&] {
        QString line;
        for (TField *f : fields)
            line = JoinNonEmpty(line, f->AsString(), QString(separator));
        text += line + u'\r';
    });
    return text;
}

bool TDIDBExport::SaveFieldValuesToFile(TDataSet *dataSet, const QStringList &fieldNames, const QString &fileName,
                                        QChar separator)
{
    const QString text = FieldValuesText(dataSet, fieldNames, separator);
    // No file is created or replaced when there are no records or the dataset is not active.
    if (text.isEmpty())
        return false;
    try {
        dbExportSaveText(fileName, text, false);
    } catch (const Exception &e) {
        ScreenMessage(e.Message());
        return false;
    }
    return true;
}
