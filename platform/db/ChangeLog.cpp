#include "db/ChangeLog.h"

void TChangeLog::Clear()
{
    m_entries.clear();
    m_newest.clear();
    m_live = 0;
    m_dead = 0;
}

void TChangeLog::Append(const Change &c)
{
    auto [it, added] = m_newest.try_emplace(c.row, int32_t(m_entries.size()));
    const int32_t previous = added ? -1 : it->second;
    it->second = int32_t(m_entries.size());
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
    if (e.previous >= 0)
        m_newest[e.change.row] = e.previous;
    else
        m_newest.erase(e.change.row);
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
    if (m_dead < 1024 || m_dead < m_live)
        return;
    std::vector<Entry> live;
    live.reserve(size_t(m_live));
    m_newest.clear();
    for (const Entry &e : m_entries) {
        if (!e.live)
            continue;
        auto [it, added] = m_newest.try_emplace(e.change.row, int32_t(live.size()));
        const int32_t previous = added ? -1 : it->second;
        it->second = int32_t(live.size());
        live.push_back({e.change, previous, true});
    }
    m_entries.swap(live);
    m_dead = 0;
}
