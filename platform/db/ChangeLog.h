#pragma once
// TChangeLog: the changes of a client dataset in the order they were made,
// with an index by record. Each entry links to the previous change of its
// record, so the changes of one record are found, undone or dropped without
// walking the whole log. A dropped entry stays behind as a hole until the
// holes outnumber the live entries; then the log is squeezed once. Dropping
// the changes of many records (an apply, a merge) therefore costs time
// linear in the changes, not in the changes times the records. The records
// are store rows, so the newest change of each is found in an array by row.

#include "db/CellArray.h"
#include "db/DBTypes.h"

#include <cstdint>

class TChangeLog {
public:
    enum Kind : uint8_t { ckInsert, ckModify, ckDelete };
    struct Change {
        Kind kind;
        TUpdateStatus prevStatus;
        int32_t row;
        int32_t before;   // ckModify: the store row holding the record as it was before this change
    };

    void Clear();
    int Count() const { return m_live; }
    int RecordCount() const { return m_records; }   // records with changes
    bool Empty() const { return m_live == 0; }
    void Append(const Change &c);

    // The newest change (the log must not be empty), and dropping it.
    const Change &Last() const;
    void DropLast();

    // Calls f(change) for every change, oldest first.
    template <typename F> void ForEach(F &&f) const
    {
        for (const Entry &e : m_entries)
            if (e.live)
                f(e.change);
    }
    // Calls f(change) for every change of the record, newest first, and
    // drops them; false when the record has none. Dropping the changes of
    // many records, the caller may settle the log once at the end instead
    // of after each record (settle false, then Settle).
    template <typename F> bool DropRecord(int32_t row, F &&f, bool settle = true)
    {
        if (row < 0 || size_t(row) >= m_newest.size() || m_newest[size_t(row)] < 0)
            return false;
        for (int32_t i = m_newest[size_t(row)]; i >= 0; i = m_entries[size_t(i)].previous) {
            Entry &e = m_entries[size_t(i)];
            e.live = false;
            --m_live;
            ++m_dead;
            f(e.change);
        }
        m_newest[size_t(row)] = -1;
        --m_records;
        if (settle)
            Settle();
        return true;
    }
    // Drops the holes at the end and squeezes the log when the holes
    // outnumber the live entries.
    void Settle();

private:
    struct Entry {
        Change change;
        int32_t previous;   // the record's previous change, -1 for none
        bool live;
    };
    void dropDeadTail();
    // Links the entry at the end of entries as the newest of its record.
    static int32_t link(TCellArray<int32_t> &newest, int32_t row, int32_t entry, int &records);

    TCellArray<Entry> m_entries;
    TCellArray<int32_t> m_newest;   // store row -> its newest entry, -1 for none
    int m_records = 0;
    int m_live = 0;
    int m_dead = 0;
};
