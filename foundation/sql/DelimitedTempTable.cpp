/*
 * Loads a parsed delimited file into a temporary table that a server procedure creates, using a
 * single INSERT. ImportDelimitedFileToTempTable asks for the file, parses it and checks the
 * required columns, then calls LoadDelimitedIntoTempTable, whose EDatabaseError it shows to the
 * user. The loader finishes its checks of names, connection and statement size before it creates
 * the table, so a file refused by them leaves an existing table untouched.
 */
#include "sql/DelimitedTempTable.h"

#include "sql/CsvTempTable.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

// Admits a leading digit, which the parser's own header check does not; header names read with
// CheckNames have therefore passed the stricter test already.
bool plainIdentifier(const QString &Name)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_]{1,64}$"_s);
    return plain.match(Name).hasMatch();
}

}   // namespace

QStringList LetterColumnNames(int Count)
{
    QStringList names;
    for (int i = 0; i < Count; ++i) {
        QString name;
        // Counts in base 26 without a zero digit, hence the n - 1. For the 28th column, 27 % 26 =
        // 1 gives B, then n = 27 / 26 = 1 gives A in front: AB.
        for (int n = i + 1; n > 0; n = (n - 1) / 26)
            name.prepend(QChar(u'A' + (n - 1) % 26));
        names << name;
    }
    return names;
}

void LoadDelimitedIntoTempTable(const TCsvTable &Table, bool UseHeaderNames, const QString &TableName)
{
    if (Table.Rows.isEmpty())
        return;
    const QString table = TableName.isEmpty() ? DefaultTempTableName : TableName;
    if (!plainIdentifier(table))
        throw EDatabaseError(u"Niepoprawna nazwa tabeli tymczasowej „%1”."_s.arg(table));
    // With letter names the first row of the file still counts as the header: it sets the number
    // of columns and is not loaded as data.
    const QStringList columns = UseHeaderNames ? Table.Columns : LetterColumnNames(int(Table.Columns.size()));
    QStringList quotedColumns;
    for (const QString &name : columns) {
        if (!plainIdentifier(name))
            throw EDatabaseError(u"Niepoprawna nazwa kolumny „%1” w nagłówku pliku.\nNic nie zostało zaimportowane."_s.arg(name));
        quotedColumns << u'`' + name + u'`';
    }
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    QString statement = u"INSERT INTO `%1` (%2) VALUES "_s.arg(table, quotedColumns.join(u','));
    for (qsizetype r = 0; r < Table.Rows.size(); ++r) {
        QStringList quoted;
        for (const QString &value : Table.Rows.at(r))
            quoted << ConnectionQuotedText(value);
        if (r > 0)
            statement += u',';
        statement += u'(' + quoted.join(u',') + u')';
    }
    // The whole file goes in one statement: it must fit the server's packet.
    double packet = 0;
    // packet stays 0 unless a limit is read, and the size check below is then skipped.
    work->GetFloat(u"SELECT @@max_allowed_packet AS p"_s, u"p"_s, packet);
    QStringEncoder cp1250("windows-1250");
    // Measured in Windows-1250 bytes, not characters. The 1024 is headroom: under a limit of
    // 1048576 a statement of up to 1047552 bytes passes.
    const qsizetype bytes = QByteArray(cp1250(statement)).size();
    if (packet > 0 && double(bytes) + 1024 > packet)
        throw EDatabaseError(u"Plik jest za duży, aby wczytać go jednym poleceniem: %1 bajtów przy limicie serwera "
                             u"(max_allowed_packet) %2 bajtów.\nNic nie zostało zaimportowane."_s
                                 .arg(bytes)
                                 .arg(qint64(packet)));
    // The parameters follow the order of the two question marks. The column names go in without
    // backticks, in the same order as in the INSERT.
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(table);
    p.CreateParam(ftString, u"c"_s).SetValue(columns.join(u','));
    work->ExecuteWithParams(u"CALL _sys_Create_TEMP_Table('', ?, ?, 'True', 'FALSE', '', '')"_s, &p);
    // Must follow the CALL, which makes the table that the INSERT fills.
    work->ExecSQL(statement, true);
}

bool ImportDelimitedFileToTempTable(bool UseHeaderNames, QChar Separator, const QString &TableName,
                                    const QStringList &RequiredColumns, bool *Loaded)
{
    // Set first, so that each early return below leaves it false.
    if (Loaded)
        *Loaded = false;
    QString fileName;
    if (!Screen().FileDialogs().OpenFileDialog(fileName, u"*.csv;*.tsv;*.txt"_s,
                                               u"Tekst rozdzielony tabulatorami (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt"_s))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ScreenWarning(u"Nie można odczytać pliku %1: %2"_s.arg(fileName, file.errorString()), QString());
        return true;
    }
    TCsvTable table;
    QString error;
    bool parsed =
        ParseDelimitedText(file.readAll(), Separator.isNull() ? QChar(u'\t') : Separator, UseHeaderNames, table, error);
    // Letter names are never compared with RequiredColumns; the list matters only when the header
    // names the columns.
    if (parsed && UseHeaderNames) {
        QStringList missing;
        for (const QString &name : RequiredColumns)
            if (!table.Columns.contains(name, Qt::CaseInsensitive))
                missing << name;
        if (!missing.isEmpty()) {
            error = u"Wiersz nagłówka pliku nie nazywa kolumn: %1."_s.arg(missing.join(u", "_s));
            parsed = false;
        }
    }
    if (!parsed) {
        ScreenWarning(error + u"\nNic nie zostało zaimportowane."_s);
        return true;
    }
    try {
        LoadDelimitedIntoTempTable(table, UseHeaderNames, TableName);
    } catch (const EDatabaseError &e) {
        ScreenWarning(e.Message());
        return true;
    }
    // The loader returns without creating a table when there are no rows, so reaching this point
    // does not alone mean that one exists.
    if (Loaded)
        *Loaded = !table.Rows.isEmpty();
    return true;
}
