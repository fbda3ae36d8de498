#pragma once
// A result set read row by row straight into a dataset's record store.
// Buffered (mysql_store_result): the whole result waits in the client
// library, the session is free for other statements as soon as the cursor
// exists, and the rows are converted as the reader asks for them (a packet
// at a time), so a dataset that fetches on demand holds only the raw rows it
// has not taken yet. Streamed (mysql_use_result): the rows come from the
// server one at a time, so the raw result and the store are never both whole
// in memory. While the stream is open the session can do nothing else: when
// it is asked to (another statement, a transaction, closing), the
// connection first has the cursor read the rest of its rows into memory of
// its own, from which the reader goes on as from a buffered result; so a
// reader may take a streamed result's rows a slice at a time.

#include "db/DBTypes.h"
#include "db/SqlResult.h"

#include <memory>

struct st_mysql;
struct st_mysql_res;
class TRecordStore;
class TSQLConnection;

// How zero and unreadable date texts are read. Null: no value. Native, what
// every dataset reads: a zero DATE or DATETIME is 0, a zero TIMESTAMP is 0.1,
// which the client's comparisons take for the server's zero date (ordered
// before every date, never equal to 1899-12-30, never Null).
enum class TZeroDateRule : uint8_t { Null, Native };

class TSQLCursor {
public:
    // A buffered result; or, with a connection, a streamed one read through
    // that connection (which must outlive the cursor).
    explicit TSQLCursor(st_mysql_res *result, TSQLConnection *streamedFrom = nullptr);
    ~TSQLCursor();
    TSQLCursor(const TSQLCursor &) = delete;
    TSQLCursor &operator=(const TSQLCursor &) = delete;

    // The columns; OriginName is the column's name in its table.
    const std::vector<TSQLColumn> &Columns() const { return m_columns; }
    const QStringList &OriginNames() const { return m_originNames; }
    int ColumnCount() const { return int(m_columns.size()); }
    // The rows of the result; -1 for a streamed result not yet read to its end.
    int64_t RowCount() const { return m_rowCount; }
    int64_t RowsRead() const { return m_read; }
    bool Eof() const
    {
        if (m_restError)
            return false;
        if (m_buffered)
            return m_read >= m_rowCount;
        return m_res == nullptr || (m_rowCount >= 0 && m_read >= m_rowCount);
    }
    bool Streamed() const { return m_streamedFrom != nullptr; }
    // Whether the rows not read yet are still on the wire (a streamed cursor
    // neither read to its end, closed nor buffered).
    bool Streaming() const { return m_streamedFrom != nullptr && m_res != nullptr; }
    // Whether the rest of a streamed result was read into the cursor's memory.
    bool Buffered() const { return m_buffered; }

    // Moves to the next row; false at the end (the buffer is then freed, a
    // streamed session made ready for the next statement). A streamed read
    // that breaks (a lost connection) raises the connection's error.
    bool Next();
    const char *Data(int column) const { return m_row[column]; }
    unsigned long Length(int column) const { return m_lengths[column]; }
    bool IsNull(int column) const { return m_row[column] == nullptr; }
    // The current row's cell as a value of the column's field type.
    Variant Value(int column) const;
    // Stores the current row's cell in a store column whose kind fits the
    // column's field type (Null when the cell is NULL).
    void StoreCell(int column, TRecordStore &store, int row, int storeColumn) const;
    void SetZeroDateRule(TZeroDateRule rule) { m_zeroDates = rule; }
    // Changes the field type a column is read as (before any row is read).
    void SetColumnFieldType(int column, TFieldType type) { m_columns[size_t(column)].FieldType = type; }
    // Frees the rows at once (a streamed result reads and drops the rest).
    void Close();

    // The value of a date text under a rule; false when it gives Null.
    static bool ReadDateTime(const char *data, unsigned long length, TFieldType type, TZeroDateRule rule,
                             TDateTime &result);

private:
    friend class TSQLConnection;
    // Reads every row left on the wire into the cursor's own memory and
    // lets the session go. A read that breaks keeps the rows before it; its
    // error is raised when the reader comes to the end of them.
    void bufferRest();
    bool nextBuffered();

    st_mysql_res *m_res;
    TSQLConnection *m_streamedFrom = nullptr;
    std::vector<TSQLColumn> m_columns;
    QStringList m_originNames;
    int64_t m_rowCount = 0;
    int64_t m_read = 0;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    TZeroDateRule m_zeroDates = TZeroDateRule::Native;
    mutable std::vector<char16_t> m_text;

    // The buffered rest: each row's cells one after another, each followed
    // by a zero; per row its start, per cell its length (NullCell: NULL).
    static constexpr uint32_t NullCell = UINT32_MAX;
    bool m_buffered = false;
    std::vector<char> m_restData;
    std::vector<size_t> m_restRowStart;
    std::vector<uint32_t> m_restLengths;
    size_t m_restNext = 0;
    std::vector<char *> m_restRow;
    std::vector<unsigned long> m_restRowLengths;
    struct TRestError {
        QString Message;
        int Code = 0;
    };
    std::unique_ptr<TRestError> m_restError;
};
