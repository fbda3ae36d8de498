/*
 * Finds the stored rows that hold a key without walking the dataset. Sync fills a hash table of
 * row numbers, RowsOf probes it and compares the key in the record store, and Forget and Add
 * follow single changes. The table holds no key values, so a row must be forgotten before its key
 * changes in the store. A caller that used Forget or Add calls Stamp when the records are final;
 * otherwise the next Sync builds the table again.
 */
#include "shells/CachedKeyIndex.h"

#include "db/ClientDataSet.h"
#include "db/Collation.h"

#include <QStringView>
#include <bit>
#include <cmath>
#include <limits>

namespace {
// A version no dataset has: the index is being changed and not stamped yet.
constexpr uint64_t Unstamped = std::numeric_limits<uint64_t>::max();

// Spreads neighbouring numbers over the low bits, the only ones slotOf uses to choose a slot.
uint64_t mix(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// Texts the server takes for one key hash alike: by the collation's
// weights (case, foreign accents and trailing blanks aside), as the key's
// column compares them.
uint64_t textHash(QStringView text) { return mix(PolishKeyHash(text)); }
}   // namespace

// Must come before the other calls, which rely on the dataset pointer and column kept here. For a
// column kind that cannot be indexed the table stays empty and RowsOf finds nothing.
void TCachedKeyIndex::Sync(const TClientDataSet &dataSet, int column)
{
    if (m_valid && m_dataSet == &dataSet && m_column == column && m_version == dataSet.RecordsVersion())
        return;
    m_dataSet = &dataSet;
    m_column = column;
    m_kind = dataSet.Records().Kind(column);
    m_valid = Indexes(m_kind);
    m_slots.clear();
    m_count = 0;
    if (!m_valid)
        return;
    const std::span<const int32_t> rows = dataSet.StoredRows();
    // A power of two, so that slotOf can mask instead of divide, and at least twice the rows, so
    // that probing always meets an empty slot: 100 rows ask for 202 and get 256.
    m_slots.assign(std::bit_ceil(std::max<size_t>(16, rows.size() * 2 + 2)), -1);
    for (const int32_t row : rows)
        insert(row);
    m_version = dataSet.RecordsVersion();
}

void TCachedKeyIndex::Clear()
{
    m_dataSet = nullptr;
    m_valid = false;
    m_slots.clear();
    m_count = 0;
}

uint64_t TCachedKeyIndex::hashOfRow(int32_t row) const
{
    const TRecordStore &store = m_dataSet->Records();
    switch (m_kind) {
    // Widened with its sign, so -1 in an Int32 column hashes like the 64-bit -1 that hashOfKey
    // makes.
    case TColumnKind::Int32: return mix(uint64_t(int64_t(store.GetInt32(row, m_column))));
    case TColumnKind::Int64: return mix(uint64_t(store.GetInt64(row, m_column)));
    default: return textHash(store.GetStringView(row, m_column));
    }
}

bool TCachedKeyIndex::hashOfKey(const Variant &key, uint64_t &hash, int64_t &number, QString &text) const
{
    if (!key.HasValue())
        return false;
    if (m_kind == TColumnKind::String) {
        text = key.ToString();
        hash = textHash(text);
        return true;
    }
    if (key.IsOrdinal()) {
        number = key.ToInt64();
    } else if (key.IsText()) {
        bool ok = false;
        number = key.ToString().trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    } else if (key.IsNumeric()) {
        const double d = key.ToDouble();
        // Only whole numbers a double holds exactly can match: 3.0 looks for 3, while 3.5 and NaN
        // match no row.
        if (d != std::trunc(d) || std::abs(d) >= 9.0e15)
            return false;
        number = int64_t(d);
    } else {
        return false;
    }
    hash = mix(uint64_t(number));
    return true;
}

// Null keys are not indexed. Rows with equal keys each take a slot of their own, so RowsOf can
// return several.
void TCachedKeyIndex::insert(int32_t row)
{
    if (m_dataSet->Records().IsNull(row, m_column))
        return;
    // Keeps at least half the slots free: in a table of 16 the ninth row gives 18 > 16 and doubles
    // it to 32.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    size_t at = slotOf(hashOfRow(row));
    while (m_slots[at] >= 0)
        at = (at + 1) & (m_slots.size() - 1);
    m_slots[at] = row;
    ++m_count;
}

// Every row is placed anew, since its slot depends on the table's size.
void TCachedKeyIndex::grow()
{
    std::vector<int32_t> old(std::max<size_t>(16, m_slots.size() * 2), -1);
    old.swap(m_slots);
    m_count = 0;
    for (const int32_t row : old)
        if (row >= 0)
            insert(row);
}

// Appends to rows without clearing it, so a caller can gather the rows of several keys.
void TCachedKeyIndex::RowsOf(const Variant &key, std::vector<int32_t> &rows) const
{
    uint64_t hash = 0;
    int64_t number = 0;
    QString text;
    if (!m_valid || m_slots.empty() || !hashOfKey(key, hash, number, text))
        return;
    const TRecordStore &store = m_dataSet->Records();
    // Goes on to the first empty slot rather than the first match: equal keys lie in one run,
    // mixed with others that collided.
    for (size_t at = slotOf(hash); m_slots[at] >= 0; at = (at + 1) & (m_slots.size() - 1)) {
        const int32_t row = m_slots[at];
        bool equal = false;
        switch (m_kind) {
        case TColumnKind::Int32: equal = store.GetInt32(row, m_column) == number; break;
        case TColumnKind::Int64: equal = store.GetInt64(row, m_column) == number; break;
        default: equal = PolishEquals(store.GetStringView(row, m_column), text, true); break;
        }
        if (equal && !m_dataSet->RowDeleted(row))
            rows.push_back(row);
    }
}

void TCachedKeyIndex::Forget(int32_t row)
{
    if (!m_valid || m_slots.empty() || m_dataSet->Records().IsNull(row, m_column))
        return;
    // The table no longer matches any version until Stamp, so an interrupted change leads to a
    // rebuild and not to wrong rows.
    m_version = Unstamped;
    const size_t mask = m_slots.size() - 1;
    size_t hole = slotOf(hashOfRow(row));
    while (m_slots[hole] >= 0 && m_slots[hole] != row)
        hole = (hole + 1) & mask;
    if (m_slots[hole] < 0)
        return;
    // Linear probing without tombstones: each row after the hole up to the
    // next empty slot moves into it unless its own slot lies between them.
    for (size_t at = (hole + 1) & mask; m_slots[at] >= 0; at = (at + 1) & mask) {
        const size_t home = slotOf(hashOfRow(m_slots[at]));
        // With the hole at 5 and a row at 7, home 6 stays and home 4 moves. The second form is for
        // a run that wraps: hole 15, row at 1, home 0 stays and home 14 moves.
        const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (!stays) {
            m_slots[hole] = m_slots[at];
            hole = at;
        }
    }
    m_slots[hole] = -1;
    --m_count;
}

void TCachedKeyIndex::Add(int32_t row)
{
    if (!m_valid || !m_dataSet->RowIsRecord(row) || m_dataSet->Records().IsNull(row, m_column))
        return;
    m_version = Unstamped;
    // A row already present is left alone, so adding it twice does not make RowsOf return it
    // twice.
    for (size_t at = slotOf(hashOfRow(row)); m_slots[at] >= 0; at = (at + 1) & (m_slots.size() - 1))
        if (m_slots[at] == row)
            return;
    insert(row);
}

void TCachedKeyIndex::Stamp()
{
    if (m_valid)
        m_version = m_dataSet->RecordsVersion();
}
