/*
 * Turns delimited text into a header and rows of equal width, and writes such a table into a
 * temporary table on the server. ImportCsvToTempTable runs the steps in order: file dialog,
 * ParseCsvText, the check for required columns, then LoadCsvIntoTempTable. The parser decodes the
 * bytes, cuts them into lines and hands them one at a time to splitLine. The loader puts column
 * names into the SQL as they come, so it depends on the name check that ParseCsvText switches on.
 */
#include "sql/CsvTempTable.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Rows per INSERT statement: well below the server's packet size.
constexpr int RowsPerInsert = 500;

// Tries strict UTF-8 first and falls back for the whole text, never for single characters. A lone
// byte B9 ("ą" in Windows-1250) is not valid UTF-8, so one such byte sends the entire file through
// the second decoder.
QString decodeText(QByteArray Data)
{
    // Removed before either decoder runs, so that the mark cannot turn up as stray characters in
    // front of the first column name after the fallback.
    if (Data.startsWith("\xEF\xBB\xBF"))
        Data.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(Data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250(Data);
}

// One line's fields; false when a quoted field is left open.
bool splitLine(const QString &Line, QChar Separator, QStringList &Fields)
{
    // With ";" as separator, the line a;"x;""y"""; gives three fields: a, then x;"y", then an
    // empty one. Inside quotes the separator is plain text and a doubled quotation mark yields
    // one.
    Fields.clear();
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < Line.size() && Line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == Separator) {
            Fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else {
            // A quotation mark opens a quoted field only as its first character, so 5" keeps its
            // mark. Text after a closing mark is joined on: "ab"c reads as abc.
            field += c;
        }
    }
    // The last field has no separator after it and is added here, so a line always gives at least
    // one field.
    Fields << field;
    return !quoted;
}

}   // namespace

bool ParseCsvText(const QByteArray &Data, QChar Separator, TCsvTable &Table, QString &Error)
{
    return ParseDelimitedText(Data, Separator, true, Table, Error);
}

bool ParseDelimitedText(const QByteArray &Data, QChar Separator, bool CheckNames, TCsvTable &Table, QString &Error)
{
    Table = TCsvTable();
    // A refused file leaves no rows behind.
    const auto refuse = [&Table] {
        Table = TCsvTable();
        return false;
    };
    // Lines are cut before quotes are looked at, so a quoted field cannot span lines: its first
    // line is refused as an open quote.
    const QStringList lines = decodeText(Data).split(u'\n');
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    bool header = true;
    QStringList fields;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // With a tab as separator this also skips a line of tabs alone, while ";;" under ";" stays
        // a row of three empty fields.
        if (line.trimmed().isEmpty())
            continue;
        // Counts skipped lines too, so the number in a message matches what a text editor shows.
        const int number = int(n) + 1;
        if (!splitLine(line, Separator, fields)) {
            Error = QStringLiteral("Wiersz %1 pliku ma niezamknięty cudzysłów.").arg(number);
            return refuse();
        }
        if (header) {
            for (QString &name : fields) {
                name = name.trimmed();
                if (!CheckNames) {
                    Table.Columns << name;
                    continue;
                }
                // The name later stands between backticks in SQL text; the pattern admits no
                // backtick, blank or punctuation that could end it early.
                if (!plainName.match(name).hasMatch()) {
                    Error = QStringLiteral("Nagłówek pliku (wiersz %1) zawiera niepoprawną nazwę kolumny „%2”.")
                                .arg(number)
                                .arg(name);
                    return refuse();
                }
                // Names differing only in case, such as Id and ID, would collide in CREATE TABLE.
                for (const QString &before : std::as_const(Table.Columns))
                    if (before.compare(name, Qt::CaseInsensitive) == 0) {
                        Error = QStringLiteral("Nagłówek pliku (wiersz %1) powtarza kolumnę „%2”.").arg(number).arg(name);
                        return refuse();
                    }
                Table.Columns << name;
            }
            header = false;
            continue;
        }
        // Keeps each row as wide as the header, which the INSERT with its fixed column list relies
        // on.
        if (fields.size() != Table.Columns.size()) {
            Error = QStringLiteral("Wiersz %1 pliku ma %2 pól zamiast %3 (tyle kolumn ma nagłówek).")
                        .arg(number)
                        .arg(fields.size())
                        .arg(Table.Columns.size());
            return refuse();
        }
        Table.Rows << fields;
    }
    if (header) {
        Error = QStringLiteral("Plik nie ma wiersza nagłówka z nazwami kolumn.");
        return refuse();
    }
    return true;
}

void LoadCsvIntoTempTable(const TCsvTable &Table, const QString &TableName)
{
    // A table without rows still gets created, empty. Rows go out in batches: 1200 rows make
    // INSERTs of 500, 500 and 200.
    IConnectSupport *work = ConnectSupport();
    QStringList columns, definitions;
    for (const QString &name : Table.Columns) {
        columns << u'`' + name + u'`';
        definitions << u'`' + name + QStringLiteral("` TEXT NULL");
    }
    // TEMPORARY limits the drop to the session's own table; a permanent table of the same name is
    // left alone.
    work->ExecSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS `%1`").arg(TableName));
    work->ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE `%1` (%2) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci")
                      .arg(TableName, definitions.join(QStringLiteral(", "))));
    const QString head = QStringLiteral("INSERT INTO `%1` (%2) VALUES ").arg(TableName, columns.join(u','));
    QStringList values;
    const auto flush = [&] {
        // Values are appended with + and not through arg(), so a "%1" inside a value stays as it
        // is.
        if (!values.isEmpty())
            work->ExecSQL(head + values.join(u','));
        values.clear();
    };
    for (const QStringList &row : Table.Rows) {
        QStringList quoted;
        for (const QString &value : row)
            quoted << ConnectionQuotedText(value);
        values << u'(' + quoted.join(u',') + u')';
        if (values.size() >= RowsPerInsert)
            flush();
    }
    // Sends the last, partly filled batch; after an exact multiple of 500 the list is empty and
    // nothing is sent.
    flush();
}

bool ImportCsvToTempTable(QChar Separator, const QString &TableName, const QStringList &RequiredColumns)
{
    QString fileName;
    if (!Screen().FileDialogs().OpenFileDialog(
            fileName, QStringLiteral("csv"),
            QStringLiteral("Tekst rozdzielony tabulatorami (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt")))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ScreenWarning(QStringLiteral("Nie można odczytać pliku %1: %2").arg(fileName, file.errorString()), QString());
        return false;
    }
    TCsvTable table;
    QString error;
    bool parsed = ParseCsvText(file.readAll(), Separator, table, error);
    if (parsed) {
        // Collects all the missing names first, so that one message lists them together.
        QStringList missing;
        for (const QString &name : RequiredColumns)
            if (!table.Columns.contains(name, Qt::CaseInsensitive))
                missing << name;
        if (!missing.isEmpty()) {
            error = QStringLiteral("Wiersz nagłówka pliku nie nazywa kolumn: %1.").arg(missing.join(QStringLiteral(", ")));
            parsed = false;
        }
    }
    if (!parsed) {
        ScreenWarning(error + QStringLiteral("\nNic nie zostało zaimportowane."));
        return false;
    }
    LoadCsvIntoTempTable(table, TableName);
    return true;
}
