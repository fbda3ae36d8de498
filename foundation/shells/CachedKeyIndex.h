#pragma once
// The stored rows of a client dataset by the value of a one-field key: what
// the changed-row refresh asks for each changed or deleted key, so that
// finding their cached copies costs the keys, not the cached rows.
//
// The index is an open-addressing table of store rows (the key is read from
// the store when a row is compared), made in one pass over the stored rows
// and then kept up to date by the refresh itself: it forgets the rows it is
// about to replace or drop and takes the rows that hold the keys after the
// merge. Any other change of the records (a load, a post, an undo, a close)
// changes the dataset's RecordsVersion, and the next Sync makes the table
// again. Whole-number columns compare by value (a key that comes as text,
// as the deletion log keeps it, is read as a number); text columns as the
// server compares them (case, foreign accents and trailing blanks aside).

#include "db/RecordStore.h"

#include "core/Variant.h"

#include <cstdint>
#include <vector>

class TClientDataSet;

class TCachedKeyIndex {
public:
    // Whether a column of this kind can be indexed.
    static bool Indexes(TColumnKind kind)
    {
        return kind == TColumnKind::Int32 || kind == TColumnKind::Int64 || kind == TColumnKind::String;
    }
    // Brings the index to the dataset's rows of the store column (made again
    // when the dataset, the column or its records changed since Stamp).
    void Sync(const TClientDataSet &dataSet, int column);
    // The stored rows (deleted ones left out) whose key equals the value.
    void RowsOf(const Variant &key, std::vector<int32_t> &rows) const;
    // The row out of the index, while its key is still the one it was
    // indexed by.
    void Forget(int32_t row);
    // The row into the index when it is a record of the dataset.
    void Add(int32_t row);
    // The dataset's records are as the index holds them now.
    void Stamp();
    // Nothing indexed; the next Sync makes the table.
    void Clear();

private:
    uint64_t hashOfRow(int32_t row) const;
    // False when no row of the column can hold the key.
    bool hashOfKey(const Variant &key, uint64_t &hash, int64_t &number, QString &text) const;
    void insert(int32_t row);
    void grow();
    size_t slotOf(uint64_t hash) const { return size_t(hash) & (m_slots.size() - 1); }

    const TClientDataSet *m_dataSet = nullptr;
    int m_column = -1;
    TColumnKind m_kind = TColumnKind::Int32;
    uint64_t m_version = 0;
    bool m_valid = false;
    std::vector<int32_t> m_slots;   // store rows; -1 empty
    size_t m_count = 0;
};
