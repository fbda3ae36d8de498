#pragma once
// TRecordStore: the rows of a dataset kept by column. Every column holds one
// native type in one contiguous array plus a null bit per row; texts live in
// chunks of characters per column, referred to by a packed 64-bit reference,
// so a million rows cost a few large allocations and no allocation per cell.
// Rows are addressed by a row id (0..RowCount-1) that never changes while the
// store lives; deleting and ordering are the business of the dataset's view.
//
// Texts are never changed in place: assigning a text appends it to the
// column's characters and copying a row copies only references, which is
// what makes edit buffers and old-value copies cheap. The characters lie in
// chunks that never move once written (no reallocation while a column
// grows), each text followed by a terminating zero; GetString hands out a
// QString that shares the chunk (no allocation, no copy of the characters),
// so a text read stays valid after the store changes or is freed.
//
// Since texts never change, equal texts may share their characters: a
// column remembers a few texts it stored lately (by a hash of a few of
// their characters) and refers to them again when the same short text
// comes back, so a column of towns, units or currencies costs a reference
// per row and its few values once.
//
// A column whose every non-Null cell holds one value (a register's columns
// the program leaves empty, zero or at their default) is kept compact once
// a load ends: the value once and the null bits, no cell per row. Its
// ColumnCells are then null, so the fields read it through the getters;
// the first write of another value turns it into an ordinary column again.

#include "core/Variant.h"
#include "db/CellArray.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TColumnKind : uint8_t {
    Int32,      // smallint, integer, word, auto-increment, byte, shortint
    Int64,      // largeint, long word
    Double,     // float, single, extended
    Currency,   // currency and BCD: Currency's raw value
    DateTime,   // date, time, date-time, time stamp: TDateTime
    Boolean,
    String,   // every text type, memos included
    Bytes,    // blobs and byte strings
    Variant   // anything else, and sets that must tell Empty from Null
};

class TRecordStore {
public:
    TRecordStore() = default;
    TRecordStore(const TRecordStore &) = delete;
    TRecordStore &operator=(const TRecordStore &) = delete;

    // Drops every row and sets the columns.
    void Define(const std::vector<TColumnKind> &kinds);
    void Clear();   // drops rows, keeps the columns
    // Room for rows; the new cells are not initialised until a row takes them.
    void Reserve(int rows);

    // Where a column's cells lie, for the fields' inline reads. The arrays
    // move when the store grows; the handler set here is told each time.
    // A Null cell of a typed column holds zero (a text: the reference of an
    // empty text), so reading a number needs no null bit. A compact column
    // has no cells (null).
    struct TColumnCells {
        const void *cells = nullptr;
        const QString *chunks = nullptr;   // String: the chunks of characters
        const uint64_t *nulls = nullptr;   // the null bits, a bit a row
    };
    TColumnCells ColumnCells(int col) const { return m_columns[size_t(col)].cells; }
    void SetCellsMovedHandler(std::function<void()> handler) { m_cellsMoved = std::move(handler); }
    static int32_t Int32At(const TColumnCells &c, int row) { return static_cast<const int32_t *>(c.cells)[row]; }
    static int64_t Int64At(const TColumnCells &c, int row) { return static_cast<const int64_t *>(c.cells)[row]; }
    static double DoubleAt(const TColumnCells &c, int row) { return static_cast<const double *>(c.cells)[row]; }
    // A text cell of a String column as a view of its chunk; false for an
    // empty, Null or long text, which GetStringView tells apart.
    static bool ShortTextAt(const TColumnCells &c, int row, QStringView &text)
    {
        const uint64_t ref = static_cast<const uint64_t *>(c.cells)[row];
        const uint64_t len = refLen(ref);
        if (len == 0 || len == LongText)
            return false;
        text = QStringView(chunkData(c.chunks[refChunk(ref)]) + refOffset(ref), qsizetype(len));
        return true;
    }

    // A text cell of a String column with cells as GetStringView gives it,
    // inline (no call on any road): Null as a view without characters.
    static QStringView TextAt(const TColumnCells &c, std::ptrdiff_t row)
    {
        const uint64_t ref = static_cast<const uint64_t *>(c.cells)[row];
        const uint64_t len = refLen(ref);
        if (len != 0 && len != LongText) [[likely]]
            return QStringView(chunkData(c.chunks[refChunk(ref)]) + refOffset(ref), qsizetype(len));
        if (len == LongText)
            return QStringView(c.chunks[refChunk(ref)]);
        if ((c.nulls[size_t(row) >> 6] >> (row & 63)) & 1u)
            return {};
        return QStringView(u"", 0);
    }

    // Makes compact the columns of the rows so far that hold one value in
    // every non-Null cell (a column found to vary is not looked at again
    // until the store is cleared); the loads call it when they end.
    void CompactColumns();
    bool IsCompact(int col) const { return m_columns[size_t(col)].compact; }

    int ColumnCount() const { return int(m_columns.size()); }
    int RowCount() const { return m_rows; }
    TColumnKind Kind(int col) const { return m_columns[size_t(col)].kind; }

    int AppendRow();                      // a row of Nulls
    void CopyRowInto(int src, int dst);   // every column
    void CopyCell(int src, int dst, int col);
    void ClearRow(int row);   // every cell Null
    // The last count rows out of the store (their room kept for new rows).
    void RemoveLastRows(int count);

    bool IsNull(int row, int col) const { return nullBit(m_columns[size_t(col)], row); }
    // Whether any row of the column holds Null (a Variant column: always).
    bool HasNulls(int col) const;
    void SetNull(int row, int col);

    int32_t GetInt32(int row, int col) const
    {
        const Column &c = m_columns[size_t(col)];
        if (c.compact) [[unlikely]]
            return int32_t(int64_t(compactWord(c, row)));
        return c.i32[size_t(row)];
    }
    int64_t GetInt64(int row, int col) const
    {
        const Column &c = m_columns[size_t(col)];
        if (c.compact) [[unlikely]]
            return int64_t(compactWord(c, row));
        return c.i64[size_t(row)];
    }
    double GetDouble(int row, int col) const
    {
        const Column &c = m_columns[size_t(col)];
        if (c.compact) [[unlikely]]
            return std::bit_cast<double>(compactWord(c, row));
        return c.dbl[size_t(row)];
    }
    bool GetBool(int row, int col) const
    {
        const Column &c = m_columns[size_t(col)];
        if (c.compact) [[unlikely]]
            return compactWord(c, row) != 0;
        return c.b[size_t(row)] != 0;
    }
    // A text cell as a view (valid until the store is cleared or freed) or
    // as a QString sharing the store's characters; Null gives an empty view
    // and a null QString.
    QStringView GetStringView(int row, int col) const
    {
        const Column &c = m_columns[size_t(col)];
        QStringView text;
        if (c.compact) [[unlikely]]
            return compactText(c, row);
        if (ShortTextAt(c.cells, row, text))
            return text;
        if (nullBit(c, row))
            return {};
        const uint64_t ref = uint64_t(c.i64[size_t(row)]);
        if (refLen(ref) == LongText)
            return QStringView(c.chunks[refChunk(ref)]);
        return QStringView(u"", 0);
    }
    QString GetString(int row, int col) const;
    QByteArray GetBytes(int row, int col) const;
    const ::Variant &GetVariantCell(int row, int col) const { return m_columns[size_t(col)].var[size_t(row)]; }

    void SetInt32(int row, int col, int32_t v)
    {
        auto &c = col_(col);
        if (c.compact && keepCompact(c, row, uint64_t(int64_t(v)))) [[unlikely]]
            return;
        c.i32[size_t(row)] = v;
        notNull(c, row);
    }
    void SetInt64(int row, int col, int64_t v)
    {
        auto &c = col_(col);
        if (c.compact && keepCompact(c, row, uint64_t(v))) [[unlikely]]
            return;
        c.i64[size_t(row)] = v;
        notNull(c, row);
    }
    void SetDouble(int row, int col, double v)
    {
        auto &c = col_(col);
        if (c.compact && keepCompact(c, row, std::bit_cast<uint64_t>(v))) [[unlikely]]
            return;
        c.dbl[size_t(row)] = v;
        notNull(c, row);
    }
    void SetBool(int row, int col, bool v)
    {
        auto &c = col_(col);
        if (c.compact && keepCompact(c, row, uint64_t(v ? 1 : 0))) [[unlikely]]
            return;
        c.b[size_t(row)] = v ? 1 : 0;
        notNull(c, row);
    }
    void SetString(int row, int col, QStringView v);
    void SetBytes(int row, int col, const QByteArray &v);
    void SetVariantCell(int row, int col, const ::Variant &v);   // Variant columns only, Empty kept

    // The cell as a Variant of the column's natural kind (Null when null;
    // a Variant column gives its value as it stands, Empty included).
    ::Variant GetValue(int row, int col) const;
    // Stores a Variant converted to the column's kind; Null and Empty clear
    // the cell (a Variant column keeps them apart). Raises the conversion
    // error of the value and leaves the cell as it was when it does not fit.
    void SetValue(int row, int col, const ::Variant &v);
    // Same value (both Null, or equal values).
    bool CellsEqual(int rowA, int rowB, int col) const;
    // Order of two cells: Null first, texts by Unicode value (or without case).
    int CompareCells(int rowA, int rowB, int col, bool caseInsensitive = false) const;

    // Bytes held by the store, spare capacity included.
    size_t MemoryUsage() const;

private:
    // New cells uninitialised: reserving a million rows writes no zeros
    // before any row arrives; large columns grow without being copied.
    template <typename T> using Cells = TCellArray<T>;
    struct Column {
        TColumnKind kind = TColumnKind::Variant;
        TCellArray<uint64_t> nulls;
        Cells<int32_t> i32;
        Cells<int64_t> i64;   // Int64, Currency; String: packed text reference
        Cells<double> dbl;    // Double, DateTime
        Cells<uint8_t> b;
        std::vector<QString> chunks;   // String: characters, written past each QString's own size
        std::vector<qsizetype> used;   // String: characters written into each chunk
        qsizetype textChars = 0;       // String: characters of every chunk
        std::vector<QByteArray> bytes;
        std::vector<::Variant> var;
        TColumnCells cells;   // the typed cells and chunks above
        // String: references of texts stored lately, two ways a slot of
        // textSlot (0: none).
        std::unique_ptr<uint64_t[]> recent;
        // Compact: no cells; every non-Null cell holds word (the bits of
        // the value as the cells would hold it, a text's reference).
        bool compact = false;
        bool varied = false;   // found holding different values
        uint64_t word = 0;
    };
    // The recent texts a String column remembers, and the longest text it
    // looks for there (a longer one is rarely repeated and costs more to
    // compare).
    static constexpr size_t RecentSlots = 256;
    static constexpr qsizetype RecentMaxLength = 64;
    static size_t textSlot(const char16_t *text, qsizetype len);
    // A stored text equal to v in the column's recent texts, 0 when none.
    static uint64_t recentText(const Column &c, QStringView v, size_t slot);
    static void rememberText(Column &c, uint64_t ref, size_t slot);
    // A text reference: chunk (24 bits), offset in the chunk (24 bits),
    // length (16 bits). A text of LongText characters or more has a chunk
    // of its own; its length is then that of the chunk.
    static constexpr uint64_t LenBits = 16;
    static constexpr uint64_t OffsetBits = 24;
    static constexpr uint64_t LenMask = (uint64_t(1) << LenBits) - 1;
    static constexpr uint64_t OffsetMask = (uint64_t(1) << OffsetBits) - 1;
    static constexpr uint64_t LongText = LenMask;
    static uint64_t packRef(uint64_t chunk, uint64_t offset, uint64_t len)
    {
        return (chunk << (OffsetBits + LenBits)) | (offset << LenBits) | len;
    }
    static size_t refChunk(uint64_t ref) { return size_t(ref >> (OffsetBits + LenBits)); }
    static qsizetype refOffset(uint64_t ref) { return qsizetype((ref >> LenBits) & OffsetMask); }
    static uint64_t refLen(uint64_t ref) { return ref & LenMask; }
    static char16_t *chunkData(const QString &chunk)
    {
        return const_cast<char16_t *>(reinterpret_cast<const char16_t *>(chunk.constData()));
    }
    // Rows a store holds before its columns may be made compact (fewer are
    // not worth a column's second road).
    static constexpr int CompactRows = 256;
    // A compact column's cell: its value, or zero for a Null.
    static uint64_t compactWord(const Column &c, int row) { return nullBit(c, row) ? 0 : c.word; }
    static QStringView compactText(const Column &c, int row);
    static QStringView wordText(const Column &c);   // a compact String column's text
    // A write of word into a compact column's row: true when the column
    // holds that value (the row then is not Null), else the column is made
    // ordinary for the caller to write the cell.
    bool keepCompact(Column &c, int row, uint64_t word)
    {
        if (word == c.word) {
            notNull(c, row);
            return true;
        }
        expand(c);
        return false;
    }
    // A compact column with its cells again (every row's value written).
    void expand(Column &c);
    // Room for a text of len characters (and its zero) at the end of the
    // column's last chunk.
    void makeRoom(Column &c, qsizetype len);
    Column &col_(int col) { return m_columns[size_t(col)]; }
    static bool nullBit(const Column &c, int row) { return (c.nulls[size_t(row) >> 6] >> (row & 63)) & 1u; }
    static void markNull(Column &c, int row) { c.nulls[size_t(row) >> 6] |= uint64_t(1) << (row & 63); }
    static void notNull(Column &c, int row) { c.nulls[size_t(row) >> 6] &= ~(uint64_t(1) << (row & 63)); }
    static void resizeColumn(Column &c, size_t rows);
    void addChunk(Column &c, QString chunk, qsizetype used);   // used < 0: full
    void cellsMoved() const
    {
        if (m_cellsMoved)
            m_cellsMoved();
    }
    static void clearCell(Column &c, size_t row);

    std::vector<Column> m_columns;
    std::function<void()> m_cellsMoved;
    int m_rows = 0;
    int m_capacity = 0;
};
