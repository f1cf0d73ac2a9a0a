// Huge-page advice for memory filled at once.
#include "records/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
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

// The heap's padding (what it grows by beyond a request, and keeps when memory is given back) before and
// after KeepHeapForLargeWork.
constexpr int DefaultTopPad = 128 * 1024;
constexpr int LargeWorkTopPad = 64 << 20;
int TopPad = DefaultTopPad;
// The end of the heap's part already advised; none before KeepHeapForLargeWork.
char* AdvisedEnd = nullptr;

// Makes the heap's free top hold at least `bytes`, by taking blocks of 1 MB until that many are taken and
// giving them back, so that they join the top again. Returns the part the heap grew by, still untouched
// (empty when the top already held enough).
std::pair<char*, char*> ReserveHeapTop(std::size_t bytes) {
    constexpr std::size_t Block = std::size_t(1) << 20;
    char* const start = static_cast<char*>(::sbrk(0));
    std::vector<void*> blocks;
    blocks.reserve(bytes / Block + 1);
    for (std::size_t taken = 0; taken < bytes; taken += Block) blocks.push_back(std::malloc(Block));
    char* const end = static_cast<char*>(::sbrk(0));
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) std::free(*b);
    return {start, end};
}

}  // namespace

void KeepHeapForLargeWork() {
    if (TopPad == LargeWorkTopPad) return;
    // The largest block the heap may keep; a larger one is still mapped by itself.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
    ::mallopt(M_TOP_PAD, LargeWorkTopPad);
    TopPad = LargeWorkTopPad;
    const auto [start, end] = ReserveHeapTop(1);
    AdvisedEnd = end;
    if (end > start) AdviseHugePages(start, std::size_t(end - start));
}

void AdviseHeapGrowth() {
    char* const end = static_cast<char*>(::sbrk(0));
    if (AdvisedEnd == nullptr || end <= AdvisedEnd) return;
    AdviseHugePages(AdvisedEnd, std::size_t(end - AdvisedEnd));
    AdvisedEnd = end;
}

HeapGrowthInHugePages::HeapGrowthInHugePages(std::size_t textBytes) {
    if (textBytes < HugePageSize) return;
    // The growth below takes blocks the heap keeps, and its padding, under the program's rules.
    KeepHeapForLargeWork();
    // Each text's block has its header and is rounded up: short texts (a CSV file's values) take about
    // half as much again as their bytes in the file.
    const std::size_t bytes = textBytes + textBytes / 2;
    // While it lives, the heap keeps at least that much when blocks are given back to it.
    ::mallopt(M_TOP_PAD, int(std::min<std::size_t>(std::max<std::size_t>(bytes, std::size_t(TopPad)), std::size_t(1) << 30)));
    AdviseHeapGrowth();
    const auto [start, end] = ReserveHeapTop(bytes);
    if (end > start) {
        AdviseHugePages(start, std::size_t(end - start));
        // Only what the texts will fill: the rest of a growth by the program's padding waits for use.
        PrefaultPages(start, std::min(std::size_t(end - start), bytes));
        if (AdvisedEnd != nullptr) AdvisedEnd = std::max(AdvisedEnd, end);
    }
}

HeapGrowthInHugePages::~HeapGrowthInHugePages() { ::mallopt(M_TOP_PAD, TopPad); }

}  // namespace fv
