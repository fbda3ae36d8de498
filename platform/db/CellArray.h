#pragma once
// TCellArray: a growable array of plain values (numbers, references, log
// entries) for the record store and the change log. Small arrays live on
// the heap; an array of CellMemory::MappedBytes or more is memory mapped on
// its own and grows with mremap, which moves its pages instead of copying
// them, and asks for huge pages. A dataset that grows by single records to
// hundreds of thousands of rows therefore touches each page of its columns
// and log once, whatever the allocator kept of earlier datasets: copying a
// vector into fresh memory at every step (three times the final size at a
// 1.5 step) cost most of an insert's time in page faults, and whether the
// freed memory came back from the heap or from the system depended on the
// allocator's trim threshold, so edits grew by steps with the size.
// Mappings let go are kept for the next large arrays up to a bound, as the
// heap keeps freed memory. A mapped array begins at a cache line of its
// first page that the arrays made before and after it do not begin at, so
// that the cells of one row in different columns fall into different cache
// sets (CellArray.cpp says why); arrays of 64 KB and more are mapped so
// that the columns of a register of some ten thousand rows are placed so.
// New cells are not initialised unless a fill value is given.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace CellMemory {
// From this size on a block is a mapping of its own (the heap places large
// blocks at page boundaries and equal ones whole pages apart: in the same
// cache sets).
inline constexpr size_t MappedBytes = size_t(1) << 16;
// The block for capacity bytes (rounded up to whole pages for a mapping:
// the rounded size is returned in capacity), keeping the first used bytes;
// raises std::bad_alloc when there is no memory.
void *Grow(void *block, size_t oldCapacity, size_t used, size_t &capacity);
void Free(void *block, size_t capacity);
// Bytes of the mappings arrays hold now (their whole size, touched or not;
// kept mappings not counted), for measuring what datasets hold.
size_t MappedInUse();
}   // namespace CellMemory

template <typename T> class TCellArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TCellArray() = default;
    TCellArray(const TCellArray &) = delete;
    TCellArray &operator=(const TCellArray &) = delete;
    TCellArray(TCellArray &&o) noexcept { swap(o); }
    TCellArray &operator=(TCellArray &&o) noexcept
    {
        TCellArray(std::move(o)).swap(*this);
        return *this;
    }
    ~TCellArray() { CellMemory::Free(m_data, m_capacity * sizeof(T)); }
    void swap(TCellArray &o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_capacity, o.m_capacity);
    }

    T *data() { return m_data; }
    const T *data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void reserve(size_t n)
    {
        if (n <= m_capacity)
            return;
        size_t bytes = n * sizeof(T);
        m_data = static_cast<T *>(CellMemory::Grow(m_data, m_capacity * sizeof(T), m_size * sizeof(T), bytes));
        m_capacity = bytes / sizeof(T);
    }
    // New cells uninitialised.
    void resize(size_t n)
    {
        reserve(n);
        m_size = n;
    }
    void resize(size_t n, const T &fill)
    {
        reserve(n);
        for (size_t i = m_size; i < n; ++i)
            m_data[i] = fill;
        m_size = n;
    }
    void push_back(const T &v)
    {
        if (m_size == m_capacity)
            reserve(m_capacity < 16 ? 16 : m_capacity * 2);
        m_data[m_size++] = v;
    }
    void pop_back() { --m_size; }
    void clear() { m_size = 0; }   // the room stays

private:
    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
