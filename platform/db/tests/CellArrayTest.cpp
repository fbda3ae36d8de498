// The arrays of the record store and the change log keep their cells while
// they grow from the heap into a mapping of their own and on as it is
// remapped, and the row order standing on them keeps its rows there.

#include "db/CellArray.h"
#include "db/RowSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace {

TEST(CellArray, CellsSurviveGrowthPastTheHeapAndMoves)
{
    TCellArray<int64_t> cells;
    const size_t count = 3 * CellMemory::MappedBytes / sizeof(int64_t) + 5;
    for (size_t i = 0; i < count; ++i)
        cells.push_back(int64_t(i) * 7 - 3);
    ASSERT_EQ(cells.size(), count);
    EXPECT_GE(cells.capacity() * sizeof(int64_t), 3 * CellMemory::MappedBytes);
    cells.resize(count + 1000, -1);
    TCellArray<int64_t> moved(std::move(cells));
    EXPECT_EQ(cells.size(), 0u);
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(moved[i], int64_t(i) * 7 - 3) << i;
    for (size_t i = count; i < count + 1000; ++i)
        ASSERT_EQ(moved[i], -1) << i;
    // Reused after a move and after clear: the room stays, new cells come.
    cells.push_back(5);
    EXPECT_EQ(cells.back(), 5);
    moved.clear();
    moved.resize(10, 2);
    EXPECT_EQ(moved[9], 2);
}

// Arrays made one after another begin at different cache lines of their
// first page (the cells of one row of many columns in different cache
// sets), and an array keeps its line while it grows, is remapped, freed
// and its mapping taken again by another.
TEST(CellArray, MappedArraysBeginAtDifferentLinesAndKeepTheirLine)
{
    const auto lineOf = [](const void *p) { return (uintptr_t(p) % 4096) / 64; };
    const size_t count = CellMemory::MappedBytes / sizeof(int64_t) + 1;
    std::vector<TCellArray<int64_t>> columns(20);
    std::set<uintptr_t> lines;
    for (TCellArray<int64_t> &c : columns) {
        c.resize(count, 7);
        EXPECT_EQ(uintptr_t(c.data()) % 64, 0u);
        lines.insert(lineOf(c.data()));
    }
    EXPECT_EQ(lines.size(), columns.size());
    for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const uintptr_t line = lineOf(columns[k].data());
            columns[k].resize(columns[k].capacity() * 2 + 1, int64_t(k));
            ASSERT_EQ(lineOf(columns[k].data()), line);
            ASSERT_EQ(columns[k][0], 7);
            ASSERT_EQ(columns[k].back(), int64_t(k));
        }
    }
    // Freed mappings are kept and given to new arrays, at a line of theirs.
    const size_t inUse = CellMemory::MappedInUse();
    columns.clear();
    EXPECT_LT(CellMemory::MappedInUse(), inUse);
    lines.clear();
    for (int k = 0; k < 20; ++k) {
        columns.emplace_back();
        columns.back().resize(count * 3, -1);
        lines.insert(lineOf(columns.back().data()));
        ASSERT_EQ(columns.back()[count * 3 - 1], -1);
    }
    EXPECT_EQ(lines.size(), columns.size());
}

// The bytes mapped come back to what they were once the arrays are freed,
// also for cells whose size does not divide a page (the change log's).
TEST(CellArray, MappedBytesAreGivenBackWhole)
{
    struct Cell {
        int32_t a, b, c, d, e;
    };
    static_assert(4096 % sizeof(Cell) != 0);
    const size_t before = CellMemory::MappedInUse();
    {
        // Made at once, then grown by remapping: 17 pages and then 34,
        // neither a whole number of cells.
        std::vector<TCellArray<Cell>> arrays(3);
        for (size_t k = 0; k < arrays.size(); ++k) {
            arrays[k].resize(CellMemory::MappedBytes / sizeof(Cell) + 7, {1, 0, 0, 0, int32_t(k)});
            ASSERT_NE(arrays[k].capacity() * sizeof(Cell) % 4096, 0u);
            if (k > 0)
                arrays[k].resize(arrays[k].capacity() * 2, {2, 0, 0, 0, int32_t(k)});
        }
        EXPECT_GT(CellMemory::MappedInUse(), before);
        for (size_t k = 0; k < arrays.size(); ++k)
            ASSERT_EQ(arrays[k].back().e, int32_t(k));
    }
    EXPECT_EQ(CellMemory::MappedInUse(), before);
}

// Inserts at the top and at the end in turn, now and then in the middle,
// past the size
// at which the order's array is a mapping; rows and positions as a deque's.
TEST(CellArray, RowOrderOverMappedArraysKeepsRowsAndPositions)
{
    TRowSequence seq;
    std::deque<int32_t> plain;
    const int32_t n = int32_t(CellMemory::MappedBytes / sizeof(int32_t)) * 2;
    (void)seq.PositionOf(0);
    for (int32_t row = 0; row < n; ++row) {
        const size_t at = row % 1000 == 999 ? plain.size() / 2 : row % 2 ? plain.size() : 0;
        seq.insert(at, row);
        plain.insert(plain.begin() + std::ptrdiff_t(at), row);
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(seq.erase(0), plain.front());
        plain.pop_front();
    }
    ASSERT_EQ(seq.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(seq[i], plain[i]) << i;
        ASSERT_EQ(seq.PositionOf(plain[i]), int(i)) << i;
    }
}

}   // namespace
