// Huge-page advice for memory filled at once.
#include "records/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fv {

void AdviseHugePages(void* data, std::size_t size) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + HugePageSize - 1) & ~(HugePageSize - 1);
    const std::uintptr_t end = (at + size) & ~(HugePageSize - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void PrefaultPages(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
    const std::uintptr_t end = (at + size) & ~(page - 1);
    // A kernel without it says so and leaves the pages to be faulted in one by one, as before.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

void* HugePageStorage(std::size_t size) {
    void* storage = ::operator new(size, std::align_val_t(HugePageSize));
    // The last part of the storage short of a whole huge page stays in small pages.
    AdviseHugePages(storage, size);
    return storage;
}

void HugePageFree(void* storage) { ::operator delete(storage, std::align_val_t(HugePageSize)); }

namespace {

// The heap's default padding: what it grows by beyond a request, and keeps when it gives memory back.
constexpr int DefaultTopPad = 128 * 1024;

}  // namespace

HeapGrowthInHugePages::HeapGrowthInHugePages(std::size_t textBytes) {
    if (textBytes < HugePageSize) return;
    // Each text's block has its header and is rounded up: short texts (a CSV file's values) take about
    // half as much again as their bytes in the file.
    const std::size_t bytes = textBytes + textBytes / 2;
    // The next growth of the heap takes `bytes` more than it needs, and the heap keeps that much when
    // blocks are given back to it.
    ::mallopt(M_TOP_PAD, int(std::min<std::size_t>(bytes, std::size_t(1) << 30)));
    // Small blocks are taken until the heap grows; the new part, still untouched, is advised, and the
    // blocks are given back, so that the heap's free top holds all of it.
    char* const start = static_cast<char*>(::sbrk(0));
    std::vector<void*> blocks;
    blocks.reserve(512);
    while (blocks.size() < 512 && static_cast<char*>(::sbrk(0)) == start) blocks.push_back(std::malloc(4000));
    char* const end = static_cast<char*>(::sbrk(0));
    if (end > start) {
        AdviseHugePages(start, std::size_t(end - start));
        PrefaultPages(start, std::size_t(end - start));
    }
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) std::free(*b);
}

HeapGrowthInHugePages::~HeapGrowthInHugePages() { ::mallopt(M_TOP_PAD, DefaultTopPad); }

}  // namespace fv
