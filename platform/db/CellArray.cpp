#include "db/CellArray.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>

namespace {

size_t cellPageBytes()
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return page;
}

size_t roundToPages(size_t bytes)
{
    const size_t page = cellPageBytes();
    return (bytes + page - 1) / page * page;
}

// Huge pages where the system gives them on request: one fault for 2 MB.
void adviseHugePages([[maybe_unused]] void *block, [[maybe_unused]] size_t bytes)
{
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
}

// Mappings let go are kept for the next arrays, up to a bound, so that a
// dataset read again or made anew finds its pages ready as it would on the
// heap (the allocator keeps up to 64 MB of freed memory the same way);
// more than the bound goes back to the system at once.
constexpr size_t CellKeptBytes = size_t(64) << 20;
std::atomic<size_t> g_cellMappedInUse{0};
struct TKeptMappings {
    std::mutex lock;
    std::vector<std::pair<void *, size_t>> blocks;
    size_t bytes = 0;
};
TKeptMappings &keptMappings()
{
    static TKeptMappings *kept = new TKeptMappings;   // never freed: arrays may outlive static objects
    return *kept;
}

// A kept mapping for capacity bytes: the smallest that holds them, else
// the largest, remapped to the size; null when none is kept.
void *takeKeptMapping(size_t capacity)
{
    TKeptMappings &kept = keptMappings();
    std::pair<void *, size_t> block{nullptr, 0};
    {
        std::lock_guard guard(kept.lock);
        if (kept.blocks.empty())
            return nullptr;
        auto best = kept.blocks.end();
        for (auto it = kept.blocks.begin(); it != kept.blocks.end(); ++it)
            if (it->second >= capacity && (best == kept.blocks.end() || it->second < best->second))
                best = it;
        if (best == kept.blocks.end())
            best = std::max_element(kept.blocks.begin(), kept.blocks.end(),
                                    [](const auto &a, const auto &b) { return a.second < b.second; });
        block = *best;
        kept.blocks.erase(best);
        kept.bytes -= block.second;
    }
    if (block.second == capacity)
        return block.first;
    void *resized = mremap(block.first, block.second, capacity, MREMAP_MAYMOVE);
    if (resized == MAP_FAILED) {
        munmap(block.first, block.second);
        return nullptr;
    }
    return resized;
}

// Where a mapped array begins within its mapping: a column's cells at the
// same row lie at the same offset of their arrays, so arrays that all began
// at page (or huge page) boundaries would put the rows walked together into
// one set of every cache level; twenty columns walked side by side then
// evict each other's lines (a walk over a million rows twice as slow, more
// so beside other work). Each mapping is one page longer than its array
// and the array begins at a multiple of a cache line within that page,
// successive mappings 11 lines apart (modulo the page), so that 64 arrays
// made in a row begin in 64 different sets. The offset is what the array's
// address holds below the page, so growth and freeing find the mapping.
constexpr size_t CellLineBytes = 64;
std::atomic<unsigned> g_cellColour{0};
size_t nextColour()
{
    const size_t lines = cellPageBytes() / CellLineBytes;
    return size_t(g_cellColour.fetch_add(1, std::memory_order_relaxed) * 11u) % lines * CellLineBytes;
}
size_t colourOf(const void *block) { return size_t(uintptr_t(block) & uintptr_t(cellPageBytes() - 1)); }
void *mappingOf(void *block) { return static_cast<char *>(block) - colourOf(block); }

}   // namespace

void *CellMemory::Grow(void *block, size_t oldCapacity, size_t used, size_t &capacity)
{
    if (capacity < MappedBytes) {
        void *grown = std::realloc(block, capacity);
        if (!grown)
            throw std::bad_alloc();
        return grown;
    }
    capacity = roundToPages(capacity);
    const size_t page = cellPageBytes();
    // The mapping: the array's pages and the page its offset takes.
    const size_t length = capacity + page;
    void *mapping = nullptr;
    size_t colour = 0;
    if (oldCapacity >= MappedBytes) {
        // The array's bytes are whole cells, up to a cell fewer than its
        // pages when a cell's size does not divide them.
        const size_t oldPages = roundToPages(oldCapacity);
        colour = colourOf(block);
        mapping = mremap(mappingOf(block), oldPages + page, length, MREMAP_MAYMOVE);
        if (mapping == MAP_FAILED)
            throw std::bad_alloc();
        g_cellMappedInUse += capacity - oldPages;
    } else {
        mapping = takeKeptMapping(length);
        if (!mapping)
            mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            throw std::bad_alloc();
        colour = nextColour();
        if (used > 0)
            std::memcpy(static_cast<char *>(mapping) + colour, block, used);
        std::free(block);
        g_cellMappedInUse += length;
    }
    adviseHugePages(mapping, length);
    return static_cast<char *>(mapping) + colour;
}

void CellMemory::Free(void *block, size_t capacity)
{
    if (!block)
        return;
    if (capacity < MappedBytes) {
        std::free(block);
        return;
    }
    const size_t length = roundToPages(capacity) + cellPageBytes();
    g_cellMappedInUse -= length;
    void *mapping = mappingOf(block);
    TKeptMappings &kept = keptMappings();
    {
        std::lock_guard guard(kept.lock);
        if (kept.bytes + length <= CellKeptBytes) {
            kept.blocks.emplace_back(mapping, length);
            kept.bytes += length;
            return;
        }
    }
    munmap(mapping, length);
}

size_t CellMemory::MappedInUse() { return g_cellMappedInUse.load(std::memory_order_relaxed); }
