// Memory the load fills at once (the database file's bytes, the record table) asked for in huge pages:
// its first touch then costs one page fault for every 2 MB instead of one for every 4 KB.
#pragma once

#include <cstddef>
#include <new>

namespace fv {

constexpr std::size_t HugePageSize = std::size_t(2) << 20;

// Asks the kernel to back the whole huge pages inside [data, data + size) with huge pages, before they are
// first touched; a kernel that does not do so leaves the memory as it is.
void AdviseHugePages(void* data, std::size_t size);

// Faults in the pages inside [data, data + size) at once, in one call to the kernel, for memory about to
// be filled whole: one page fault at a time costs far more.
void PrefaultPages(void* data, std::size_t size);

// Storage for one T aligned to a huge page and advised as above; freed by HugePageDelete.
void* HugePageStorage(std::size_t size);
void HugePageFree(void* storage);

template <class T>
struct HugePageDelete {
    void operator()(T* p) const {
        p->~T();
        HugePageFree(p);
    }
};

// The heap's rules for the whole program, set once at its start (later calls do nothing): a block of up to
// 32 MB comes from the heap, not from a mapping of its own, and freed memory stays in the heap, so that a
// table made again and again (each publish makes its tables anew) reuses pages already faulted in; the
// heap grows by 64 MB at a time, and each growth is asked for in huge pages (see AdviseHeapGrowth).
void KeepHeapForLargeWork();

// Asks for huge pages for the part of the heap that grew since the last call, before work that fills much
// memory (a publish, a load). The pages of it already touched stay as they are; the rest then costs one
// fault for every 2 MB.
void AdviseHeapGrowth();

// While it lives (and from then on under the rules of KeepHeapForLargeWork, which it sets when they are not
// yet set), the heap the records' texts come from has grown once by enough for `textBytes` bytes of
// texts read from a file, that growth asked for in huge pages and faulted in at once, so that reading a
// large database or import into the table does not fault its texts in 4 KB at a time. The heap's memory
// is neither used nor freed by it: the texts take it as they come.
class HeapGrowthInHugePages {
public:
    explicit HeapGrowthInHugePages(std::size_t textBytes);
    ~HeapGrowthInHugePages();
    HeapGrowthInHugePages(const HeapGrowthInHugePages&) = delete;
    HeapGrowthInHugePages& operator=(const HeapGrowthInHugePages&) = delete;
};

}  // namespace fv
