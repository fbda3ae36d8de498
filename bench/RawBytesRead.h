#pragma once
// The raw reads of rows the benchmarks hold their reads against.
// RawSummedRead, the one baseline of reading a statement: its rows streamed
// from the server (mysql_use_result, never buffered whole in the client
// library) and only their bytes summed, no value copied or converted: what
// a statement costs the server and the wire, so a statement held against
// another pays for its own work only, and a register's read held against it
// pays for every conversion, copy and object of its own.
// RawBytesRead: the same rows held as the bytes the server sent, each value
// copied once into one growing buffer with its end kept (a NULL marked in
// the end's top bit): the least memory a program must hold for a result.

#include <QByteArray>
#include <mysql.h>

#include <cstdint>
#include <vector>

struct TRawBytesResult {
    std::vector<char> bytes;     // the values one after another
    std::vector<uint64_t> ends;  // per value (row-major): its end in bytes, NullMark when NULL
    unsigned columns = 0;
    size_t rows = 0;

    static constexpr uint64_t NullMark = uint64_t(1) << 63;
    // The bytes the values take (what a register must hold at least).
    size_t ValueBytes() const { return bytes.size(); }
};

// Runs the statement (cp1250 bytes) and streams the rows of its first
// result, summing the bytes of their values into bytes (rows: how many); false
// when the server refused it or the read broke. Later results (a
// procedure's CALL) are left to the caller.
inline bool RawSummedRead(MYSQL *m, const QByteArray &select, size_t &rows, size_t &bytes)
{
    rows = bytes = 0;
    if (mysql_real_query(m, select.constData(), (unsigned long)select.size()) != 0)
        return false;
    MYSQL_RES *res = mysql_use_result(m);
    if (!res)
        return mysql_field_count(m) == 0;   // a statement without rows
    const unsigned n = mysql_num_fields(res);
    while (mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        for (unsigned c = 0; c < n; ++c)
            bytes += len[c];
        ++rows;
    }
    const bool complete = mysql_errno(m) == 0;
    mysql_free_result(res);
    return complete;
}

// Runs the statement (cp1250 bytes) and streams the rows of its first result
// into result (none for a statement without rows); false when the server
// refused it or the read broke. Later results (a procedure's CALL) are left
// to the caller.
inline bool RawBytesRead(MYSQL *m, const QByteArray &select, TRawBytesResult &result)
{
    result = TRawBytesResult{};
    if (mysql_real_query(m, select.constData(), (unsigned long)select.size()) != 0)
        return false;
    MYSQL_RES *res = mysql_use_result(m);
    if (!res)
        return mysql_field_count(m) == 0;   // a statement without rows
    const unsigned n = mysql_num_fields(res);
    result.columns = n;
    std::vector<char> &bytes = result.bytes;
    std::vector<uint64_t> &ends = result.ends;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        for (unsigned c = 0; c < n; ++c) {
            if (!row[c]) {
                ends.push_back(uint64_t(bytes.size()) | TRawBytesResult::NullMark);
                continue;
            }
            bytes.insert(bytes.end(), row[c], row[c] + len[c]);
            ends.push_back(uint64_t(bytes.size()));
        }
        ++result.rows;
    }
    const bool complete = mysql_errno(m) == 0;
    mysql_free_result(res);
    return complete;
}
