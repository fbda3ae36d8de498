#include "db/RecordStore.h"
#include "core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Chunks grow with the column (an eighth of its characters so far), so the
// room left in the last one stays a small part of the whole.
constexpr qsizetype MinChunk = 4096;
constexpr qsizetype MaxChunk = qsizetype(1) << 20;

template <typename T> int cmp(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

}   // namespace

void TRecordStore::Define(const std::vector<TColumnKind> &kinds)
{
    m_columns.clear();
    m_columns.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        m_columns[i].kind = kinds[i];
    m_rows = 0;
    m_capacity = 0;
}

void TRecordStore::Clear()
{
    for (auto &c : m_columns) {
        TColumnKind k = c.kind;
        c = Column();
        c.kind = k;
    }
    m_rows = 0;
    m_capacity = 0;
    cellsMoved();
}

void TRecordStore::resizeColumn(Column &c, size_t rows)
{
    c.nulls.resize((rows + 63) / 64, ~uint64_t(0));
    c.cells.nulls = c.nulls.data();
    if (c.compact)
        return;
    switch (c.kind) {
    case TColumnKind::Int32:
        c.i32.resize(rows);
        c.cells.cells = c.i32.data();
        break;
    case TColumnKind::Int64:
    case TColumnKind::Currency:
    case TColumnKind::String:
        c.i64.resize(rows);
        c.cells.cells = c.i64.data();
        break;
    case TColumnKind::Double:
    case TColumnKind::DateTime:
        c.dbl.resize(rows);
        c.cells.cells = c.dbl.data();
        break;
    case TColumnKind::Boolean: c.b.resize(rows); break;
    case TColumnKind::Bytes: c.bytes.resize(rows); break;
    case TColumnKind::Variant: c.var.resize(rows); break;
    }
}

void TRecordStore::Reserve(int rows)
{
    if (rows <= m_capacity)
        return;
    for (auto &c : m_columns)
        resizeColumn(c, size_t(rows));
    m_capacity = rows;
    cellsMoved();
}

int TRecordStore::AppendRow()
{
    // The first rows of a store tell which columns hold one value: checked
    // once they are there, so that such columns never grow with the rest.
    if (m_rows == CompactRows)
        CompactColumns();
    if (m_rows == m_capacity)
        Reserve(std::max(64, m_capacity + m_capacity / 2));
    int row = m_rows++;
    for (auto &c : m_columns) {
        // Cells of a reused capacity slot may hold old values.
        markNull(c, row);
        clearCell(c, size_t(row));
    }
    return row;
}

void TRecordStore::CopyCell(int src, int dst, int col)
{
    Column &c = m_columns[size_t(col)];
    if (nullBit(c, src))
        markNull(c, dst);
    else
        notNull(c, dst);
    if (c.compact)
        return;
    switch (c.kind) {
    case TColumnKind::Int32: c.i32[size_t(dst)] = c.i32[size_t(src)]; break;
    case TColumnKind::Int64:
    case TColumnKind::Currency:
    case TColumnKind::String: c.i64[size_t(dst)] = c.i64[size_t(src)]; break;
    case TColumnKind::Double:
    case TColumnKind::DateTime: c.dbl[size_t(dst)] = c.dbl[size_t(src)]; break;
    case TColumnKind::Boolean: c.b[size_t(dst)] = c.b[size_t(src)]; break;
    case TColumnKind::Bytes: c.bytes[size_t(dst)] = c.bytes[size_t(src)]; break;
    case TColumnKind::Variant: c.var[size_t(dst)] = c.var[size_t(src)]; break;
    }
}

void TRecordStore::CopyRowInto(int src, int dst)
{
    if (src == dst)
        return;
    for (int col = 0; col < ColumnCount(); ++col)
        CopyCell(src, dst, col);
}

void TRecordStore::ClearRow(int row)
{
    for (int col = 0; col < ColumnCount(); ++col)
        SetNull(row, col);
}

void TRecordStore::RemoveLastRows(int count)
{
    count = std::clamp(count, 0, m_rows);
    for (int row = m_rows - count; row < m_rows; ++row)
        ClearRow(row);
    m_rows -= count;
}

void TRecordStore::SetNull(int row, int col)
{
    Column &c = m_columns[size_t(col)];
    markNull(c, row);
    clearCell(c, size_t(row));
}

// A Null cell holds zero, so that the inline reads of numbers and texts
// need not look at the null bit; a cell that owns memory lets it go.
void TRecordStore::clearCell(Column &c, size_t r)
{
    if (c.compact)
        return;   // a Null row of a compact column reads zero
    switch (c.kind) {
    case TColumnKind::Int32: c.i32[r] = 0; break;
    case TColumnKind::Int64:
    case TColumnKind::Currency:
    case TColumnKind::String: c.i64[r] = 0; break;
    case TColumnKind::Double:
    case TColumnKind::DateTime: c.dbl[r] = 0; break;
    case TColumnKind::Boolean: c.b[r] = 0; break;
    case TColumnKind::Bytes: c.bytes[r] = QByteArray(); break;
    case TColumnKind::Variant: c.var[r] = ::Variant::Null(); break;
    }
}

QString TRecordStore::GetString(int row, int col) const
{
    const Column &c = m_columns[size_t(col)];
    if (nullBit(c, row))
        return QString();
    const uint64_t ref = c.compact ? c.word : uint64_t(c.i64[size_t(row)]);
    const size_t chunk = refChunk(ref);
    const uint64_t len = refLen(ref);
    if (len == 0)
        return QStringLiteral("");
    if (len == LongText)
        return c.chunks[chunk];
    // A QString over the chunk's own block: one more reference to it, the
    // characters stay where they are. A change of the QString detaches it.
    QString::DataPointer &block = const_cast<QString &>(c.chunks[chunk]).data_ptr();
    block.d_ptr()->ref();
    return QString(QString::DataPointer(block.d_ptr(), block.data() + refOffset(ref), qsizetype(len)));
}

void TRecordStore::makeRoom(Column &c, qsizetype len)
{
    if (!c.chunks.empty() && c.used.back() + len + 1 <= c.chunks.back().capacity())
        return;
    QString chunk;
    chunk.reserve(std::max(len + 1, std::clamp(c.textChars / 8, MinChunk, MaxChunk)));
    addChunk(c, std::move(chunk), 0);
}

void TRecordStore::addChunk(Column &c, QString chunk, qsizetype used)
{
    c.textChars += chunk.capacity();
    c.used.push_back(used < 0 ? chunk.capacity() : used);
    c.chunks.push_back(std::move(chunk));
    c.cells.chunks = c.chunks.data();
    cellsMoved();
}

size_t TRecordStore::textSlot(const char16_t *text, qsizetype len)
{
    // The first, middle and last four characters and the length: texts
    // that differ only elsewhere share a slot, and the comparison tells
    // them apart.
    uint64_t head = 0, middle = 0, tail = 0;
    if (len >= 4) {
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&middle, text + (len - 4) / 2, sizeof middle);
        std::memcpy(&tail, text + len - 4, sizeof tail);
    } else {
        std::memcpy(&head, text, size_t(len) * sizeof(char16_t));
    }
    const uint64_t h = (head ^ middle * 0xD6E8FEB86659FD93ull) * 0x9E3779B97F4A7C15ull ^
        (tail + uint64_t(len)) * 0xC2B2AE3D27D4EB4Full;
    return size_t(h >> 56) % RecentSlots;
}

uint64_t TRecordStore::recentText(const Column &c, QStringView v, size_t slot)
{
    if (!c.recent)
        return 0;
    for (size_t way = 0; way < 2; ++way) {
        const uint64_t ref = c.recent[slot * 2 + way];
        if (ref == 0 || refLen(ref) != uint64_t(v.size()))
            continue;
        const char16_t *stored = chunkData(c.chunks[refChunk(ref)]) + refOffset(ref);
        if (std::memcmp(stored, v.utf16(), size_t(v.size()) * sizeof(char16_t)) == 0)
            return ref;
    }
    return 0;
}

// The newer text takes the slot's first way, the one there moves to the
// second, so two texts that fall into one slot are both remembered.
void TRecordStore::rememberText(Column &c, uint64_t ref, size_t slot)
{
    if (!c.recent)
        c.recent = std::make_unique<uint64_t[]>(RecentSlots * 2);   // zeros: no text
    uint64_t *ways = &c.recent[slot * 2];
    ways[1] = ways[0];
    ways[0] = ref;
}

void TRecordStore::SetString(int row, int col, QStringView v)
{
    Column &c = m_columns[size_t(col)];
    const qsizetype len = v.size();
    if (c.compact) {
        // The column's own text again (compared by its characters: the
        // same text stored anew would have another reference).
        const QStringView own = wordText(c);
        if (own.size() == len && std::memcmp(own.utf16(), v.utf16(), size_t(len) * sizeof(char16_t)) == 0) {
            notNull(c, row);
            return;
        }
        expand(c);
    }
    uint64_t ref;
    if (len == 0) {
        ref = packRef(0, 0, 0);
    } else if (len >= qsizetype(LongText)) {
        // A chunk of its own (the text as a QString, which keeps its length),
        // marked full so that no other text joins it.
        addChunk(c, v.toString(), -1);
        ref = packRef(c.chunks.size() - 1, 0, LongText);
    } else {
        const bool remembered = len <= RecentMaxLength;
        const size_t slot = remembered ? textSlot(reinterpret_cast<const char16_t *>(v.utf16()), len) : 0;
        ref = remembered ? recentText(c, v, slot) : 0;
        if (ref == 0) {
            makeRoom(c, len);
            const size_t chunk = c.chunks.size() - 1;
            const qsizetype offset = c.used[chunk];
            char16_t *to = chunkData(c.chunks[chunk]) + offset;
            std::memcpy(to, v.utf16(), size_t(len) * sizeof(char16_t));
            to[len] = 0;
            c.used[chunk] = offset + len + 1;
            ref = packRef(chunk, uint64_t(offset), uint64_t(len));
            if (remembered)
                rememberText(c, ref, slot);
        }
    }
    c.i64[size_t(row)] = int64_t(ref);
    notNull(c, row);
}

QByteArray TRecordStore::GetBytes(int row, int col) const
{
    const Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::String)
        return GetStringView(row, col).toUtf8();
    return c.bytes[size_t(row)];
}

void TRecordStore::SetBytes(int row, int col, const QByteArray &v)
{
    Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::String) {
        SetString(row, col, QString::fromUtf8(v));
        return;
    }
    c.bytes[size_t(row)] = v;
    notNull(c, row);
}

void TRecordStore::SetVariantCell(int row, int col, const ::Variant &v)
{
    Column &c = m_columns[size_t(col)];
    c.var[size_t(row)] = v;
    if (!v.HasValue())
        markNull(c, row);
    else
        notNull(c, row);
}

bool TRecordStore::HasNulls(int col) const
{
    const Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::Variant)
        return true;
    const size_t words = (size_t(m_rows) + 63) / 64;
    for (size_t w = 0; w < words; ++w) {
        uint64_t bits = c.nulls[w];
        if (w + 1 == words && (m_rows & 63) != 0)
            bits &= (uint64_t(1) << (m_rows & 63)) - 1;
        if (bits != 0)
            return true;
    }
    return false;
}

::Variant TRecordStore::GetValue(int row, int col) const
{
    const Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::Variant)
        return c.var[size_t(row)];
    if (IsNull(row, col))
        return ::Variant::Null();
    switch (c.kind) {
    case TColumnKind::Int32: return ::Variant(int(GetInt32(row, col)));
    case TColumnKind::Int64: return ::Variant(int64_t(GetInt64(row, col)));
    case TColumnKind::Currency: return ::Variant(::Currency::FromRaw(GetInt64(row, col)));
    case TColumnKind::Double: return ::Variant(GetDouble(row, col));
    case TColumnKind::DateTime: return ::Variant::FromDateTime(GetDouble(row, col));
    case TColumnKind::Boolean: return ::Variant(GetBool(row, col));
    case TColumnKind::String: return ::Variant(GetString(row, col));
    case TColumnKind::Bytes: return ::Variant(QString::fromLatin1(c.bytes[size_t(row)]));
    case TColumnKind::Variant: break;
    }
    return {};
}

void TRecordStore::SetValue(int row, int col, const ::Variant &v)
{
    Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::Variant) {
        SetVariantCell(row, col, v);
        return;
    }
    if (!v.HasValue()) {
        SetNull(row, col);
        return;
    }
    switch (c.kind) {
    case TColumnKind::Int32: {
        int64_t x = v.ToInt64();
        if (x < INT32_MIN || x > INT32_MAX)
            throw EConvertError(QStringLiteral("Wartość %1 jest poza zakresem liczby całkowitej").arg(x));
        SetInt32(row, col, int32_t(x));
        break;
    }
    case TColumnKind::Int64: SetInt64(row, col, v.ToInt64()); break;
    case TColumnKind::Currency: SetInt64(row, col, v.ToCurrency().Raw()); break;
    case TColumnKind::Double: SetDouble(row, col, v.ToDouble()); break;
    case TColumnKind::DateTime: SetDouble(row, col, v.ToDateTime()); break;
    case TColumnKind::Boolean: SetBool(row, col, v.ToBool()); break;
    case TColumnKind::String: SetString(row, col, v.ToString()); break;
    case TColumnKind::Bytes: SetBytes(row, col, v.ToString().toLatin1()); break;
    case TColumnKind::Variant: break;
    }
}

bool TRecordStore::CellsEqual(int rowA, int rowB, int col) const
{
    if (Kind(col) == TColumnKind::Variant)
        return GetVariantCell(rowA, col) == GetVariantCell(rowB, col);
    bool na = IsNull(rowA, col), nb = IsNull(rowB, col);
    if (na || nb)
        return na == nb;
    return CompareCells(rowA, rowB, col) == 0;
}

int TRecordStore::CompareCells(int rowA, int rowB, int col, bool caseInsensitive) const
{
    bool na = IsNull(rowA, col), nb = IsNull(rowB, col);
    const Column &c = m_columns[size_t(col)];
    if (c.kind == TColumnKind::Variant) {
        const ::Variant &a = c.var[size_t(rowA)], &b = c.var[size_t(rowB)];
        if (!a.HasValue() || !b.HasValue())
            return cmp(int(a.HasValue()), int(b.HasValue()));
        if (a.IsText() || b.IsText())
            return QString::compare(a.ToString(), b.ToString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        try {
            return cmp(a.ToDouble(), b.ToDouble());
        } catch (const Exception &) {
            return QString::compare(a.ToString(), b.ToString());
        }
    }
    if (na || nb)
        return cmp(int(!na), int(!nb));
    if (c.compact && c.kind != TColumnKind::String)
        return 0;   // neither is Null: both hold the column's value
    switch (c.kind) {
    case TColumnKind::Int32: return cmp(c.i32[size_t(rowA)], c.i32[size_t(rowB)]);
    case TColumnKind::Int64:
    case TColumnKind::Currency: return cmp(c.i64[size_t(rowA)], c.i64[size_t(rowB)]);
    case TColumnKind::Double:
    case TColumnKind::DateTime: return cmp(c.dbl[size_t(rowA)], c.dbl[size_t(rowB)]);
    case TColumnKind::Boolean: return cmp(c.b[size_t(rowA)], c.b[size_t(rowB)]);
    case TColumnKind::String: {
        int r = GetStringView(rowA, col).compare(GetStringView(rowB, col),
                                                 caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case TColumnKind::Bytes: {
        int r = c.bytes[size_t(rowA)].compare(c.bytes[size_t(rowB)]);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case TColumnKind::Variant: break;
    }
    return 0;
}

size_t TRecordStore::MemoryUsage() const
{
    size_t n = 0;
    for (const auto &c : m_columns) {
        n += c.nulls.capacity() * sizeof(uint64_t) + c.i32.capacity() * sizeof(int32_t) +
            c.i64.capacity() * sizeof(int64_t) + c.dbl.capacity() * sizeof(double) + c.b.capacity() +
            size_t(c.textChars) * sizeof(char16_t) + c.chunks.capacity() * sizeof(QString) +
            c.used.capacity() * sizeof(qsizetype) + c.bytes.capacity() * sizeof(QByteArray) +
            c.var.capacity() * sizeof(::Variant) + (c.recent ? RecentSlots * 2 * sizeof(uint64_t) : 0);
        for (const auto &b : c.bytes)
            n += size_t(b.size());
    }
    return n;
}

QStringView TRecordStore::compactText(const Column &c, int row)
{
    if (nullBit(c, row))
        return {};
    return wordText(c);
}

QStringView TRecordStore::wordText(const Column &c)
{
    const uint64_t len = refLen(c.word);
    if (len == 0)
        return QStringView(u"", 0);
    if (len == LongText)
        return QStringView(c.chunks[refChunk(c.word)]);
    return QStringView(chunkData(c.chunks[refChunk(c.word)]) + refOffset(c.word), qsizetype(len));
}

namespace {

// Whether every non-Null cell of the first rows holds the first non-Null
// cell's value (Null cells hold zero); that value in word.
template <typename T>
bool oneValue(const T *cells, const TCellArray<uint64_t> &nulls, int rows, uint64_t &word, T &value)
{
    auto isNull = [&](int r) { return (nulls[size_t(r) >> 6] >> (r & 63)) & 1u; };
    int r = 0;
    while (r < rows && isNull(r))
        ++r;
    value = r < rows ? cells[r] : T{};
    for (; r < rows; ++r)
        if (std::memcmp(&cells[r], &value, sizeof(T)) != 0 && !(isNull(r)))
            return false;
    if constexpr (sizeof(T) == 8)
        std::memcpy(&word, &value, 8);
    else if constexpr (std::is_signed_v<T>)
        word = uint64_t(int64_t(value));
    else
        word = uint64_t(value);
    return true;
}

}   // namespace

void TRecordStore::CompactColumns()
{
    if (m_rows < CompactRows)
        return;
    bool moved = false;
    for (Column &c : m_columns) {
        if (c.compact || c.varied)
            continue;
        bool one = false;
        uint64_t word = 0;
        switch (c.kind) {
        case TColumnKind::Int32: {
            int32_t v;
            one = oneValue(c.i32.data(), c.nulls, m_rows, word, v);
            if (one)
                c.i32 = Cells<int32_t>();
            break;
        }
        case TColumnKind::Int64:
        case TColumnKind::Currency:
        case TColumnKind::String: {
            int64_t v;
            one = oneValue(c.i64.data(), c.nulls, m_rows, word, v);
            if (one)
                c.i64 = Cells<int64_t>();
            break;
        }
        case TColumnKind::Double:
        case TColumnKind::DateTime: {
            double v;
            one = oneValue(c.dbl.data(), c.nulls, m_rows, word, v);
            if (one)
                c.dbl = Cells<double>();
            break;
        }
        case TColumnKind::Boolean: {
            uint8_t v;
            one = oneValue(c.b.data(), c.nulls, m_rows, word, v);
            if (one)
                c.b = Cells<uint8_t>();
            break;
        }
        case TColumnKind::Bytes:
        case TColumnKind::Variant: break;
        }
        if (one) {
            c.compact = true;
            c.word = word;
            c.cells.cells = nullptr;
            moved = true;
        } else {
            c.varied = true;
        }
    }
    if (moved)
        cellsMoved();
}

void TRecordStore::expand(Column &c)
{
    c.compact = false;
    c.varied = true;
    resizeColumn(c, size_t(m_capacity));
    const uint64_t word = c.word;
    for (int r = 0; r < m_rows; ++r) {
        const uint64_t w = nullBit(c, r) ? 0 : word;
        switch (c.kind) {
        case TColumnKind::Int32: c.i32[size_t(r)] = int32_t(int64_t(w)); break;
        case TColumnKind::Int64:
        case TColumnKind::Currency:
        case TColumnKind::String: c.i64[size_t(r)] = int64_t(w); break;
        case TColumnKind::Double:
        case TColumnKind::DateTime: c.dbl[size_t(r)] = std::bit_cast<double>(w); break;
        case TColumnKind::Boolean: c.b[size_t(r)] = uint8_t(w); break;
        case TColumnKind::Bytes:
        case TColumnKind::Variant: break;
        }
    }
    c.word = 0;
    cellsMoved();
}
