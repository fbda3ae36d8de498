#pragma once
// ImportCsvToTempTable: a text file with a header row of column names,
// chosen by the user, loaded into a temporary table of the session (every
// column TEXT, in the header's order), for a server procedure to take over.
//
// The whole file is read and checked before anything reaches the server: a
// line whose count of fields differs from the header's, a quoted field left
// open, or a header that names no column, a column twice or a name that is
// no plain column name, refuses the file with a message that names the
// line, and nothing is imported. A field may be quoted ("..."; "" inside is
// one quotation mark). The text is UTF-8 when it is valid UTF-8 (a leading
// byte-order mark is dropped), else Windows-1250. Empty lines are skipped.
// Values reach the server through the connection's escaping.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TCsvTable {
    QStringList Columns;
    QList<QStringList> Rows;
};

// Parses Data; false with Error (naming the line) when the file is refused.
bool ParseCsvText(const QByteArray &Data, QChar Separator, TCsvTable &Table, QString &Error);
// The same; without CheckNames the header's texts are taken as they are
// (only their count rules the lines).
bool ParseDelimitedText(const QByteArray &Data, QChar Separator, bool CheckNames, TCsvTable &Table, QString &Error);

// Drops and creates the temporary table TableName (a name of the program's
// own) with the table's columns and inserts its rows; a server error raises.
void LoadCsvIntoTempTable(const TCsvTable &Table, const QString &TableName);

// Asks for the file ("Tekst rozdzielony tabulatorami (*.csv;*.tsv;*.txt)")
// through the screen's file dialogs, then parses and loads it. A header
// without one of RequiredColumns (compared as the server compares column
// names, without case) refuses the file. False when the user chose no
// file, and when the file could not be read or was refused: the user was
// then told why. A server error raises.
bool ImportCsvToTempTable(QChar Separator, const QString &TableName, const QStringList &RequiredColumns = {});
