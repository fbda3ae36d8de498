// The arrays of the record store and the change log keep their cells while
// they grow from the heap into a mapping of their own and on as it is
// remapped, and the row order standing on them keeps its rows there.

#include "db/CellArray.h"
#include "db/RowSequence.h"

#include <gtest/gtest.h>

#include <deque>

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
