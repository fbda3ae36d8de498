#pragma once
// A result set fetched whole from the server: the columns as the server
// describes them and every row's raw texts, so that the connection is free
// for other statements while a dataset holds the rows.

#include "db/DBTypes.h"
#include "core/Variant.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct TSQLColumn {
    QString Name;
    QString TableName;    // the table the column comes from, if any
    int ServerType = 0;   // the server's column type code
    unsigned Flags = 0;   // the server's column flags
    unsigned long Length = 0;
    unsigned Decimals = 0;
    unsigned CharsetNr = 0;   // 63 marks binary data
    TFieldType FieldType = ftUnknown;
    int Size = 0;            // characters of a text field, 0 for the rest
    bool Required = false;   // NOT NULL
};

class TSQLResult {
public:
    using Cell = std::optional<QByteArray>;

    const std::vector<TSQLColumn> &Columns() const { return m_columns; }
    int ColumnCount() const { return int(m_columns.size()); }
    int RowCount() const { return int(m_rows.size()); }
    // The column's index by name (case-insensitive), -1 when absent.
    int IndexOf(const QString &name) const;
    // The raw bytes of a cell as the server sent them; nullopt for NULL.
    const Cell &Raw(int row, int column) const { return m_rows[size_t(row)][size_t(column)]; }
    // The value of a cell by the column's field type; NULL (and a zero date)
    // gives Null.
    Variant Value(int row, int column) const;

    // Filled by the connection.
    void AddColumn(TSQLColumn column) { m_columns.push_back(std::move(column)); }
    void AddRow(std::vector<Cell> cells) { m_rows.push_back(std::move(cells)); }

    // The field type of a server column type, its flags and character set.
    static TFieldType MapFieldType(int serverType, unsigned flags, unsigned long length, unsigned decimals,
                                   unsigned charsetNr);
    // A server text of a date, time or date-time; false for zero or bad texts.
    static bool ParseDateTime(const QByteArray &text, TFieldType type, TDateTime &result);
    // The value of a raw cell (not NULL) of a column, as Value gives it.
    static Variant CellValue(const char *data, size_t length, const TSQLColumn &column);
    // A decimal text as a Currency, exactly, rounded half away from zero to
    // four decimals; false when it is no number or does not fit.
    static bool ParseCurrency(const char *text, size_t length, Currency &result);

private:
    std::vector<TSQLColumn> m_columns;
    std::vector<std::vector<Cell>> m_rows;
};
