#pragma once
// The one raw baseline of reading rows: what a program without the data
// layer does to hold a result. The rows are streamed from the server
// (mysql_use_result, never buffered whole in the client library) into one
// vector per column holding each value as the kind the program works with:
// 32- and 64-bit integers, floats, amounts as integers of ten-thousandths,
// dates and times as day numbers with the time as their fraction, texts as
// QStrings decoded from cp1250 through a table made once. The data layer's
// reads are held against this, in time and in memory.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <mysql.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

struct TRawTypedColumn {
    enum Kind : uint8_t { Int32, Int64, Float, Fixed4, Day, Text };
    Kind kind = Text;
    std::vector<int32_t> int32s;
    std::vector<int64_t> int64s;   // Int64 and Fixed4
    std::vector<double> floats;    // Float and Day
    std::vector<QString> texts;
    std::vector<bool> nulls;
};

struct TRawTypedResult {
    std::vector<TRawTypedColumn> columns;
    size_t rows = 0;
};

namespace rawtyped {

inline TRawTypedColumn::Kind kindOf(const MYSQL_FIELD &f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG: return (f.flags & UNSIGNED_FLAG) ? TRawTypedColumn::Int64 : TRawTypedColumn::Int32;
    case MYSQL_TYPE_LONGLONG: return TRawTypedColumn::Int64;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return TRawTypedColumn::Float;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return f.decimals <= 4 ? TRawTypedColumn::Fixed4 : TRawTypedColumn::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return TRawTypedColumn::Day;
    default: return TRawTypedColumn::Text;
    }
}

// Days from 1899-12-30 (the day numbers of the program's dates).
inline int64_t dayNumber(int y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return int64_t(era) * 146097 + int64_t(doe) - 719468 + 25569;
}

inline unsigned digits(const char *p, int n)
{
    unsigned v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + unsigned(p[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]]"
inline double parseDay(const char *p, unsigned long n)
{
    if (n < 10)
        return 0;
    double day = double(dayNumber(int(digits(p, 4)), digits(p + 5, 2), digits(p + 8, 2)));
    if (n >= 19) {
        double seconds = digits(p + 11, 2) * 3600.0 + digits(p + 14, 2) * 60.0 + digits(p + 17, 2);
        double unit = 0.1;
        for (unsigned long i = 20; i < n; ++i, unit /= 10)
            seconds += (p[i] - '0') * unit;
        day += seconds / 86400.0;
    }
    return day;
}

// "-123.45" as -1234500 (ten-thousandths).
inline int64_t parseFixed4(const char *p, unsigned long n)
{
    const char *end = p + n;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    int64_t v = 0;
    while (p < end && *p != '.')
        v = v * 10 + (*p++ - '0');
    int scale = 0;
    if (p < end)
        for (++p; p < end && scale < 4; ++p, ++scale)
            v = v * 10 + (*p - '0');
    for (; scale < 4; ++scale)
        v *= 10;
    return negative ? -v : v;
}

// The cp1250 characters, decoded once.
inline const std::array<char16_t, 256> &cp1250Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decode("windows-1250");
        const QString s = decode(all);
        for (int i = 0; i < 256 && i < s.size(); ++i)
            t[size_t(i)] = s[i].unicode();
        return t;
    }();
    return table;
}

inline QString decodeText(const char *p, unsigned long n, const std::array<char16_t, 256> &table)
{
    QString s(qsizetype(n), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (unsigned long i = 0; i < n; ++i)
        out[i] = table[uint8_t(p[i])];
    return s;
}

}   // namespace rawtyped

// Runs the statement (cp1250 bytes) and streams the rows of its first
// result into typed columns (none for a statement without rows); false when
// the server refused it or the read broke. Later results (a procedure's
// CALL) are left to the caller.
inline bool RawTypedRead(MYSQL *m, const QByteArray &select, TRawTypedResult &result)
{
    using namespace rawtyped;
    result = TRawTypedResult{};
    if (mysql_real_query(m, select.constData(), (unsigned long)select.size()) != 0)
        return false;
    MYSQL_RES *res = mysql_use_result(m);
    if (!res)
        return mysql_field_count(m) == 0;   // a statement without rows
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD *fields = mysql_fetch_fields(res);
    result.columns.resize(n);
    for (unsigned c = 0; c < n; ++c)
        result.columns[c].kind = kindOf(fields[c]);
    const auto &table = cp1250Table();
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *len = mysql_fetch_lengths(res);
        for (unsigned c = 0; c < n; ++c) {
            TRawTypedColumn &col = result.columns[c];
            const char *p = row[c];
            const bool null = p == nullptr;
            col.nulls.push_back(null);
            const char *end = null ? nullptr : p + len[c];
            switch (col.kind) {
            case TRawTypedColumn::Int32: {
                int32_t v = 0;
                if (!null)
                    std::from_chars(p, end, v);
                col.int32s.push_back(v);
                break;
            }
            case TRawTypedColumn::Int64: {
                int64_t v = 0;
                if (!null)
                    std::from_chars(p, end, v);
                col.int64s.push_back(v);
                break;
            }
            case TRawTypedColumn::Float: {
                double v = 0;
                if (!null)
                    std::from_chars(p, end, v);
                col.floats.push_back(v);
                break;
            }
            case TRawTypedColumn::Fixed4: col.int64s.push_back(null ? 0 : parseFixed4(p, len[c])); break;
            case TRawTypedColumn::Day: col.floats.push_back(null ? 0 : parseDay(p, len[c])); break;
            case TRawTypedColumn::Text: col.texts.push_back(null ? QString() : decodeText(p, len[c], table)); break;
            }
        }
        ++result.rows;
    }
    const bool complete = mysql_errno(m) == 0;
    mysql_free_result(res);
    return complete;
}
