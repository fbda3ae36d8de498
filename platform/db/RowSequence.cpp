#include "db/RowSequence.h"

#include <algorithm>
#include <cstring>

// Besides the gap, the array's own spare capacity after its last cell is
// room: an insert at the end while the gap stands elsewhere goes there (a
// push_back, which keeps every row in its cell), and so does the cell of
// the last row erased. With the gap at the top, inserting or deleting at
// the top and at the end in turn then costs constant time per record; one
// gap alone would cross every row at each turn.

void TRowSequence::clear()
{
    m_cells.clear();
    m_gapBegin = 0;
    m_gapLength = 0;
    m_slots.clear();
    m_slotsValid = false;
}

void TRowSequence::reserve(size_t rows)
{
    if (rows > m_cells.size())
        regrow(rows);
}

void TRowSequence::regrow(size_t rows)
{
    // The array grows in place where it can (a large one is remapped, not
    // copied); the new cells join the gap and the rows behind the gap move
    // to the new end.
    const size_t count = size();
    const size_t after = count - m_gapBegin;
    const size_t oldSize = m_cells.size();
    m_cells.resize(rows);
    m_gapLength = rows - count;
    if (after > 0)
        std::memmove(m_cells.data() + (rows - after), m_cells.data() + (oldSize - after), after * sizeof(int32_t));
    if (m_slotsValid)
        for (size_t i = m_gapBegin + m_gapLength; i < m_cells.size(); ++i)
            m_slots[size_t(m_cells[i])] = int32_t(i);
}

void TRowSequence::moveGap(size_t position)
{
    if (position == m_gapBegin || m_gapLength == 0) {
        m_gapBegin = position;
        return;
    }
    int32_t *cells = m_cells.data();
    if (position < m_gapBegin) {
        // The rows [position, gap) move behind the gap.
        const size_t n = m_gapBegin - position;
        std::memmove(cells + position + m_gapLength, cells + position, n * sizeof(int32_t));
        if (m_slotsValid)
            for (size_t i = position + m_gapLength; i < position + m_gapLength + n; ++i)
                m_slots[size_t(cells[i])] = int32_t(i);
    } else {
        // The rows after the gap up to the position move before it.
        const size_t n = position - m_gapBegin;
        std::memmove(cells + m_gapBegin, cells + m_gapBegin + m_gapLength, n * sizeof(int32_t));
        if (m_slotsValid)
            for (size_t i = m_gapBegin; i < m_gapBegin + n; ++i)
                m_slots[size_t(cells[i])] = int32_t(i);
    }
    m_gapBegin = position;
}

void TRowSequence::insert(size_t position, int32_t row)
{
    const size_t count = size();
    size_t cell;
    if (position == count && count > 0 && (m_gapLength == 0 || m_gapBegin != count)) {
        // At the end, the gap elsewhere or full: a cell after the last.
        cell = m_cells.size();
        m_cells.push_back(row);
    } else if (position == 0 && m_gapBegin == 0 && m_gapLength > 0) {
        // At the top with the gap there: its last cell, so that the gap
        // stays at the top for the next one.
        cell = --m_gapLength;
        m_cells[cell] = row;
    } else {
        if (m_gapLength == 0)
            regrow(std::max<size_t>(16, m_cells.size() * 2));
        moveGap(position);
        cell = m_gapBegin++;
        --m_gapLength;
        m_cells[cell] = row;
    }
    if (m_slotsValid)
        setSlot(row, int32_t(cell));
}

int32_t TRowSequence::erase(size_t position)
{
    int32_t row;
    if (position + 1 == size() && m_gapBegin + m_gapLength < m_cells.size()) {
        // The last row, behind the gap (or no gap): its cell leaves the
        // array and stays in its capacity.
        row = m_cells.back();
        m_cells.pop_back();
        if (m_gapLength == 0)
            m_gapBegin = std::min(m_gapBegin, m_cells.size());
    } else {
        moveGap(position);
        row = m_cells[m_gapBegin + m_gapLength];
        ++m_gapLength;
    }
    if (m_slotsValid)
        m_slots[size_t(row)] = -1;
    return row;
}

void TRowSequence::assign(std::vector<int32_t> &&rows)
{
    m_cells.clear();
    m_cells.resize(rows.size());
    if (!rows.empty())
        std::memcpy(m_cells.data(), rows.data(), rows.size() * sizeof(int32_t));
    m_gapBegin = rows.size();
    m_gapLength = 0;
    rows = {};
    m_slots.clear();
    m_slotsValid = false;
}

void TRowSequence::setSlot(int32_t row, int32_t slot)
{
    if (size_t(row) >= m_slots.size())
        m_slots.resize(std::max(size_t(row) + 1, m_slots.size() * 2), -1);
    m_slots[size_t(row)] = slot;
}

void TRowSequence::buildSlots() const
{
    int32_t highest = -1;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (i < m_gapBegin || i >= m_gapBegin + m_gapLength)
            highest = std::max(highest, m_cells[i]);
    m_slots.clear();
    m_slots.resize(size_t(highest + 1), -1);
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (i < m_gapBegin || i >= m_gapBegin + m_gapLength)
            m_slots[size_t(m_cells[i])] = int32_t(i);
    m_slotsValid = true;
}

int TRowSequence::PositionOf(int32_t row) const
{
    if (row < 0)
        return -1;
    if (!m_slotsValid)
        buildSlots();
    if (size_t(row) >= m_slots.size())
        return -1;
    const int32_t slot = m_slots[size_t(row)];
    if (slot < 0)
        return -1;
    return size_t(slot) < m_gapBegin ? slot : int(size_t(slot) - m_gapLength);
}
