/*
 * Keeps the entries, each row's newest index and the counters in step as changes are added,
 * dropped or squeezed. Append and Settle both build the per-row chains through link.
 */
#include "db/ChangeLog.h"

void TChangeLog::Clear()
{
    m_entries = {};
    m_newest = {};
    m_records = 0;
    m_live = 0;
    m_dead = 0;
}

int32_t TChangeLog::link(TCellArray<int32_t> &newest, int32_t row, int32_t entry, int &records)
{
    // Grows with half the old size to spare: row 100 with 40 cells gives 121, new ones at -1.
    if (size_t(row) >= newest.size())
        newest.resize(size_t(row) + 1 + newest.size() / 2, -1);
    const int32_t previous = newest[size_t(row)];
    if (previous < 0)
        ++records;
    newest[size_t(row)] = entry;
    return previous;
}

void TChangeLog::Append(const Change &c)
{
    const int32_t previous = link(m_newest, c.row, int32_t(m_entries.size()), m_records);
    m_entries.push_back({c, previous, true});
    ++m_live;
}

const TChangeLog::Change &TChangeLog::Last() const
{
    // Holes at the end are dropped as soon as they appear.
    return m_entries.back().change;
}

void TChangeLog::DropLast()
{
    const Entry e = m_entries.back();
    m_entries.pop_back();
    --m_live;
    // The previous entry is still live, because DropRecord drops a row's whole chain.
    m_newest[size_t(e.change.row)] = e.previous;
    if (e.previous < 0)
        --m_records;
    dropDeadTail();
}

void TChangeLog::dropDeadTail()
{
    while (!m_entries.empty() && !m_entries.back().live) {
        m_entries.pop_back();
        --m_dead;
    }
}

void TChangeLog::Settle()
{
    dropDeadTail();
    // Below 1024 holes, or with fewer holes than live entries, copying isn't worth it.
    if (m_dead < 1024 || m_dead < m_live)
        return;
    TCellArray<Entry> live;
    live.reserve(size_t(m_live));
    // Only records with live changes point into the log.
    for (const Entry &e : m_entries)
        if (e.live)
            m_newest[size_t(e.change.row)] = -1;
    // Heads are now -1, so link recounts records and can't return an index into the old array.
    m_records = 0;
    for (const Entry &e : m_entries) {
        if (!e.live)
            continue;
        const int32_t previous = link(m_newest, e.change.row, int32_t(live.size()), m_records);
        live.push_back({e.change, previous, true});
    }
    m_entries.swap(live);
    m_dead = 0;
}
