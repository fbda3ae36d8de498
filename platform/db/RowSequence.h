#pragma once
// TRowSequence: store rows in an order (a dataset's natural order or its
// view), each row at most once. The rows lie in one array with a gap where
// the last insert or erase happened, so that edits at or near one place
// (deleting every record from the top, inserting one record after another
// before the same one, or in the middle) cost constant time instead of
// moving every row behind them; moving the gap elsewhere costs the rows
// between. Reading a position is one comparison more than reading a vector.
//
// PositionOf answers where a row is in constant time from a map of rows to
// array slots, made on its first use and kept up to date from then on by
// every edit (an edit pays for the rows it moves).

#include "db/CellArray.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <span>
#include <vector>

class TRowSequence {
public:
    TRowSequence() = default;
    TRowSequence(const TRowSequence &) = delete;
    TRowSequence &operator=(const TRowSequence &) = delete;

    size_t size() const { return m_cells.size() - m_gapLength; }
    bool empty() const { return size() == 0; }
    int32_t operator[](size_t position) const
    {
        return m_cells[position < m_gapBegin ? position : position + m_gapLength];
    }

    void clear();
    void reserve(size_t rows);
    size_t capacity() const { return m_cells.capacity(); }
    void push_back(int32_t row) { insert(size(), row); }
    void insert(size_t position, int32_t row);
    // The row that was at the position.
    int32_t erase(size_t position);
    // Takes the rows of a vector (left empty) as the whole sequence.
    void assign(std::vector<int32_t> &&rows);
    // Drops the rows for which pred(row) holds, keeping the order; one pass.
    template <typename P> void remove_if(P &&pred)
    {
        closeGap();
        const auto end = m_cells.begin() + std::ptrdiff_t(m_gapBegin);
        m_gapBegin = size_t(std::remove_if(m_cells.begin(), end, pred) - m_cells.begin());
        m_gapLength = m_cells.size() - m_gapBegin;
        m_slotsValid = false;
        m_slots.clear();
    }

    // Every row in order, contiguous: the gap moves to the end first, which
    // costs the rows behind it (no more than a walk of them would).
    std::span<const int32_t> rows() const
    {
        const_cast<TRowSequence *>(this)->closeGap();
        return {m_cells.data(), m_gapBegin};
    }
    // Position of the row, -1 when it is not in the sequence.
    int PositionOf(int32_t row) const;

    // Bytes held, spare room included.
    size_t MemoryUsage() const { return (m_cells.capacity() + m_slots.capacity()) * sizeof(int32_t); }

private:
    void moveGap(size_t position);
    void closeGap() { moveGap(size()); }   // the gap to the end: the rows contiguous from 0
    // Room for at least rows: a new array with the gap (where it was) grown.
    void regrow(size_t rows);
    void buildSlots() const;
    void setSlot(int32_t row, int32_t slot);

    // Rows with the gap [m_gapBegin, m_gapBegin + m_gapLength); the gap is the
    // spare room.
    TCellArray<int32_t> m_cells;
    size_t m_gapBegin = 0;
    size_t m_gapLength = 0;
    // Row -> its index in m_cells (-1: absent), while m_slotsValid.
    mutable TCellArray<int32_t> m_slots;
    mutable bool m_slotsValid = false;
};
