#pragma once
// ImportDelimitedFileToTempTable: a delimited text file chosen by the user
// (its first row the header) loaded into a temporary table of the session
// that the server makes (_sys_Create_TEMP_Table, every column a text), in
// one INSERT for the whole file, so that a server routine can take the rows
// over. Columns are named by the header (UseHeaderNames) or A, B, C ... (after
// Z: AA, AB ..., as a spreadsheet names them). Names of the table and the
// columns are letters, digits and '_' (1 to 64), quoted; every value
// reaches the server through the connection's escaping, an empty field as
// an empty text. The file is read and checked whole first (see
// ParseDelimitedText): a refused file, or one whose statement would exceed
// the server's max_allowed_packet, is told to the user and nothing is
// made. A header without records makes no table.

#include <QChar>
#include <QString>
#include <QStringList>

struct TCsvTable;

// The table made when no name is given.
inline const QString DefaultTempTableName = QStringLiteral("t_tymczasowka");

// The column names for Count columns without header names: A, B ... Z, AA ...
QStringList LetterColumnNames(int Count);

// Loads the parsed table: the columns named as above, the table made by
// the server, the rows in one statement. Nothing for a table without rows.
// Raises the database layer's error, and EDatabaseError with the user's
// text for a name that is no plain name or a statement over the limit.
void LoadDelimitedIntoTempTable(const TCsvTable &Table, bool UseHeaderNames, const QString &TableName);

// The whole road: the file dialog ("Tekst rozdzielony tabulatorami
// (*.csv;*.tsv;*.txt)"), the file read with the separator (tab for
// QChar(0)), checked and loaded. False only when the user chose no file;
// a file that cannot be read or is refused is told and answers true with
// nothing loaded, as a file without records does. With header names the
// header must name plain, distinct columns and every one of
// RequiredColumns (compared without case). Loaded, when given, tells
// whether the table was made.
bool ImportDelimitedFileToTempTable(bool UseHeaderNames, QChar Separator, const QString &TableName,
                                    const QStringList &RequiredColumns = {}, bool *Loaded = nullptr);
