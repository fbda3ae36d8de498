/*
 * Reads a MySQL result row by row and turns its cells into Variants or writes them into a record
 * store. Next moves to a row and leaves its cell pointers and lengths in m_row and m_lengths, on
 * which Value and StoreCell then work. Rows come from the client library through m_res or, after
 * bufferRest, from the m_rest vectors. The connection's methods create the cursors and keep in
 * m_stream the streamed one that occupies the session: releaseStream makes it buffer its rest, and
 * finishStreamedResult clears later results once its handle is freed.
 */
#include "db/SqlCursor.h"
#include "db/SqlConnection.h"

#include "core/Cp1250.h"
#include "db/RecordStore.h"

#include <charconv>
#include <mysql.h>

// The cursor takes over the result handle, which must not be null, and frees it in Close, in Next
// at the end of the rows, or in bufferRest.
TSQLCursor::TSQLCursor(st_mysql_res *result, TSQLConnection *streamedFrom) : m_res(result), m_streamedFrom(streamedFrom)
{
    const unsigned count = mysql_num_fields(m_res);
    MYSQL_FIELD *fields = mysql_fetch_fields(m_res);
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        m_columns.push_back(TSQLConnection::ColumnOf(f));
        m_originNames.append(TSQLConnection::FromWire(f.org_name, f.org_name_length));
    }
    // The library knows the row count of an unbuffered result only after its last row, so a
    // streamed cursor starts at -1 and takes m_read as its count later.
    m_rowCount = streamedFrom ? -1 : int64_t(mysql_num_rows(m_res));
}

TSQLCursor::~TSQLCursor() { Close(); }

void TSQLCursor::Close()
{
    if (m_res) {
        // A streamed result reads what is left of it here.
        mysql_free_result(m_res);
        m_res = nullptr;
        // The handle has to be freed first: mysql_next_result is refused while rows of an
        // unbuffered result are pending. Errors are not raised, as the destructor comes through
        // here.
        if (m_streamedFrom) {
            m_streamedFrom->streamEnded(this);
            m_streamedFrom->finishStreamedResult(false);
        }
    }
    m_row = nullptr;
    m_lengths = nullptr;
    // With the vectors empty and the count equal to the rows read, Eof is true and Next returns
    // false. A read error not yet raised is dropped.
    if (m_buffered) {
        m_restData = {};
        m_restRowStart = {};
        m_restLengths = {};
        m_restError.reset();
        m_rowCount = m_read;
    }
    if (m_rowCount < 0)
        m_rowCount = m_read;
}

bool TSQLCursor::Next()
{
    if (m_buffered)
        return nextBuffered();
    if (!m_res)
        return false;
    MYSQL_ROW row = mysql_fetch_row(m_res);
    // A null row means the end or a broken read; finishStreamedResult tells them apart. The
    // cursor's own state is settled before that call, so if it throws, a further Next returns
    // false.
    if (!row) {
        mysql_free_result(m_res);
        m_res = nullptr;
        m_row = nullptr;
        m_lengths = nullptr;
        if (m_rowCount < 0)
            m_rowCount = m_read;
        // A streamed read that broke raises here.
        if (m_streamedFrom) {
            m_streamedFrom->streamEnded(this);
            m_streamedFrom->finishStreamedResult(true);
        }
        return false;
    }
    m_row = row;
    m_lengths = mysql_fetch_lengths(m_res);
    ++m_read;
    return true;
}

void TSQLCursor::bufferRest()
{
    // A cursor that is at its end, closed or already buffered has no m_res any more and is left as
    // it is.
    if (!Streaming())
        return;
    const size_t columns = m_columns.size();
    // The current row (already read by the reader) points into the client
    // library's buffer, which the next fetch overwrites: it is kept too.
    std::vector<char> current;
    std::vector<uint32_t> currentLengths;
    const bool keepCurrent = m_row != nullptr;
    m_buffered = true;
    m_restNext = 0;
    auto append = [this, columns](char **row, const unsigned long *lengths) {
        m_restRowStart.push_back(m_restData.size());
        for (size_t c = 0; c < columns; ++c) {
            // The cells "ab", NULL and "" become the bytes a, b, 0, 0 with the lengths 2,
            // NullCell, 0. A NULL adds no byte, so nextBuffered must not advance over it. Lengths
            // are kept because a cell may itself contain zero bytes.
            if (!row[c]) {
                m_restLengths.push_back(NullCell);
                continue;
            }
            m_restLengths.push_back(uint32_t(lengths[c]));
            m_restData.insert(m_restData.end(), row[c], row[c] + lengths[c]);
            m_restData.push_back('\0');
        }
    };
    // The current row becomes row 0 of the copy, and reading goes on at row 1.
    if (keepCurrent) {
        append(m_row, m_lengths);
        m_restNext = 1;
    }
    while (MYSQL_ROW row = mysql_fetch_row(m_res))
        append(row, mysql_fetch_lengths(m_res));
    mysql_free_result(m_res);
    m_res = nullptr;
    TSQLConnection *connection = m_streamedFrom;
    connection->streamEnded(this);
    try {
        connection->finishStreamedResult(true);
    } catch (const ESQLError &e) {
        // The rows before the break stay; the reader meets the error after them.
        m_restError = std::make_unique<TRestError>(TRestError{e.Message(), int(e.ErrorCode())});
    }
    // m_read already counts the current row, which is also in the copy, so one is taken off. With
    // 3 rows read and 5 on the wire the copy holds 6, and 3 + 6 - 1 gives 8.
    m_rowCount = m_read + int64_t(m_restRowStart.size()) - (keepCurrent ? 1 : 0);
    m_restRow.assign(columns, nullptr);
    m_restRowLengths.assign(columns, 0);
    if (keepCurrent) {
        // The current row now reads from the cursor's own copy.
        const size_t next = m_restNext;
        // Row 0 is loaded only to point m_row and m_lengths into the copy, so the read it adds to
        // m_read is taken back. This waits until m_restData has stopped growing, since growth can
        // move the bytes.
        m_restNext = 0;
        nextBuffered();
        --m_read;
        m_restNext = next;
    }
}

bool TSQLCursor::nextBuffered()
{
    if (m_restNext >= m_restRowStart.size()) {
        m_row = nullptr;
        m_lengths = nullptr;
        if (m_restError) {
            // The error is taken out before the throw, so it is raised once and the next call
            // returns false.
            const TRestError error = *m_restError;
            m_restError.reset();
            throw ESQLError(error.Message, unsigned(error.Code));
        }
        return false;
    }
    const size_t columns = m_columns.size();
    char *p = m_restData.data() + m_restRowStart[m_restNext];
    const uint32_t *lengths = m_restLengths.data() + m_restNext * columns;
    for (size_t c = 0; c < columns; ++c) {
        if (lengths[c] == NullCell) {
            m_restRow[c] = nullptr;
            m_restRowLengths[c] = 0;
            continue;
        }
        m_restRow[c] = p;
        m_restRowLengths[c] = lengths[c];
        p += lengths[c] + 1;
    }
    m_row = m_restRow.data();
    m_lengths = m_restRowLengths.data();
    ++m_restNext;
    ++m_read;
    return true;
}

bool TSQLCursor::ReadDateTime(const char *data, unsigned long length, TFieldType type, TZeroDateRule rule,
                              TDateTime &result)
{
    // The rule matters only for texts that ParseDateTime refuses. Under Native such a text still
    // sets result and returns true.
    if (TSQLResult::ParseDateTime(QByteArray::fromRawData(data, qsizetype(length)), type, result))
        return true;
    if (rule == TZeroDateRule::Null)
        return false;
    // Native values: a zero day count reads as itself, an unreadable
    // date-time as zero, and a zero time stamp as 0.1 (not 0, which reads as
    // no value at all).
    bool allZero = true;
    // Only zeros and separators count as a zero date. An empty text does too, since the loop never
    // runs.
    for (unsigned long i = 0; i < length && allZero; ++i)
        allZero = data[i] == '0' || data[i] == '-' || data[i] == ':' || data[i] == ' ' || data[i] == '.';
    if (type == ftTimeStamp)
        result = allZero ? 0.1 : 0.0;
    else
        result = 0.0;
    return true;
}

Variant TSQLCursor::Value(int column) const
{
    // Next must have returned true before this, as m_row is not checked.
    const char *d = m_row[column];
    if (!d)
        return Variant::Null();
    const TSQLColumn &c = m_columns[size_t(column)];
    switch (c.FieldType) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
        TDateTime v;
        if (ReadDateTime(d, m_lengths[column], c.FieldType, m_zeroDates, v))
            return Variant::FromDateTime(v);
        return Variant::Null();
    }
    default: return TSQLResult::CellValue(d, m_lengths[column], c);
    }
}

void TSQLCursor::StoreCell(int column, TRecordStore &store, int row, int storeColumn) const
{
    const char *d = m_row[column];
    if (!d) {
        store.SetNull(row, storeColumn);
        return;
    }
    const unsigned long len = m_lengths[column];
    const TSQLColumn &c = m_columns[size_t(column)];
    const bool bitColumn = c.ServerType == MYSQL_TYPE_BIT;
    // Each kind tries a direct conversion without a Variant. A text that does not convert in full
    // breaks out to the general SetValue at the end.
    switch (store.Kind(storeColumn)) {
    case TColumnKind::Int32:
        // A BIT cell holds raw bytes, not digits: a byte of value 49 is the character 1 and would
        // be stored as 1.
        if (!bitColumn) {
            int32_t v;
            const auto r = std::from_chars(d, d + len, v);
            // Both tests are needed: "3000000000" fails the first as out of range, while "12.5"
            // yields 12 but stops at the point and fails the second.
            if (r.ec == std::errc() && r.ptr == d + len) {
                store.SetInt32(row, storeColumn, v);
                return;
            }
        }
        break;
    case TColumnKind::Int64:
        if (!bitColumn) {
            int64_t v;
            const auto r = std::from_chars(d, d + len, v);
            if (r.ec == std::errc() && r.ptr == d + len) {
                store.SetInt64(row, storeColumn, v);
                return;
            }
        }
        break;
    case TColumnKind::Double:
        if (IsNumericFieldType(c.FieldType)) {
            double v;
            const auto r = std::from_chars(d, d + len, v);
            if (r.ec == std::errc() && r.ptr == d + len) {
                store.SetDouble(row, storeColumn, v);
                return;
            }
        }
        break;
    case TColumnKind::Currency:
        if (IsNumericFieldType(c.FieldType)) {
            Currency v;
            if (TSQLResult::ParseCurrency(d, len, v)) {
                store.SetInt64(row, storeColumn, v.Raw());
                return;
            }
        }
        break;
    case TColumnKind::DateTime:
        if (c.FieldType == ftDate || c.FieldType == ftTime || c.FieldType == ftDateTime || c.FieldType == ftTimeStamp) {
            TDateTime v;
            if (ReadDateTime(d, len, c.FieldType, m_zeroDates, v))
                store.SetDouble(row, storeColumn, v);
            else
                store.SetNull(row, storeColumn);
            return;
        }
        break;
    case TColumnKind::String:
        if (c.CharsetNr != 63) {
            // Cp1250 gives one UTF-16 unit per byte, so len units are enough. The buffer is reused
            // and never shrinks, hence the view cut to len.
            if (m_text.size() < len)
                m_text.resize(len);
            Cp1250DecodeInto(QByteArrayView(d, qsizetype(len)), m_text.data());
            store.SetString(row, storeColumn, QStringView(m_text.data(), qsizetype(len)));
            return;
        }
        break;
    case TColumnKind::Bytes: store.SetBytes(row, storeColumn, QByteArray(d, qsizetype(len))); return;
    default: break;
    }
    store.SetValue(row, storeColumn, Value(column));
}

// The connection's side: run a statement and keep its first result set in
// the client library; further results (the status of a CALL) are drained so
// the session is ready for the next statement.
std::unique_ptr<TSQLCursor> TSQLConnection::ExecuteCursor(const QString &sql, bool streamed)
{
    runQuery(sql);
    if (streamed) {
        if (MYSQL_RES *res = mysql_use_result(m_mysql)) {
            auto cursor = std::make_unique<TSQLCursor>(res, this);
            // The caller owns the cursor and the connection keeps a bare pointer, which
            // streamEnded must clear before the cursor goes away.
            m_stream = cursor.get();
            return cursor;
        }
        // A nonzero field count with no result means that the statement had columns but fetching
        // them failed.
        if (mysql_field_count(m_mysql) != 0)
            raiseError();
        // No result set first (a statement before a SELECT in a CALL): the
        // rest is read buffered.
    }
    std::unique_ptr<TSQLCursor> first;
    // The callback owns each result it is given. With no result set at all, the returned cursor is
    // null.
    readResults([&](MYSQL_RES *res) {
        if (!first)
            first = std::make_unique<TSQLCursor>(res);
        else
            mysql_free_result(res);
    });
    return first;
}

void TSQLConnection::streamEnded(TSQLCursor *cursor)
{
    if (m_stream == cursor)
        m_stream = nullptr;
}

void TSQLConnection::releaseStream()
{
    if (TSQLCursor *stream = m_stream)
        stream->bufferRest();
    // bufferRest normally clears this through streamEnded; the assignment also covers its early
    // return.
    m_stream = nullptr;
}

void TSQLConnection::finishStreamedResult(bool raise)
{
    if (!m_mysql)
        return;
    // A broken read shows in mysql_fetch_row only as a null row, so the error number is checked
    // before moving to the next result.
    if (mysql_errno(m_mysql) != 0) {
        if (raise)
            raiseError();
        return;
    }
    // The results after the first (the status of a CALL) are drained, so
    // the session is ready for the next statement.
    int status = mysql_next_result(m_mysql);
    // mysql_next_result returns 0 for a further result, -1 when there are none and a positive
    // number on error, so -1 ends the loop without raising.
    while (status == 0) {
        if (MYSQL_RES *res = mysql_store_result(m_mysql))
            mysql_free_result(res);
        else
            noteSessionState();
        status = mysql_next_result(m_mysql);
    }
    if (status > 0 && raise)
        raiseError();
}

uint64_t TSQLConnection::LastInsertId() const { return m_mysql ? uint64_t(mysql_insert_id(m_mysql)) : 0; }

int64_t TSQLConnection::LastRowsMatched() const
{
    if (!m_mysql)
        return -1;
    const char *info = mysql_info(m_mysql);
    if (!info)
        return -1;
    // "Rows matched: 1  Changed: 0  Warnings: 0"
    const char *p = strstr(info, "matched:");
    if (!p)
        return -1;
    // Steps over the eight characters of "matched:". For the text above, the blank is skipped next
    // and from_chars reads 1, stopping at the following blank.
    p += 8;
    while (*p == ' ')
        ++p;
    int64_t v = 0;
    const auto r = std::from_chars(p, p + strlen(p), v);
    return r.ec == std::errc() ? v : -1;
}
