// Huge-page advice for memory filled at once.
#include "records/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace fv {

void AdviseHugePages(void* data, std::size_t size) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + HugePageSize - 1) & ~(HugePageSize - 1);
    const std::uintptr_t end = (at + size) & ~(HugePageSize - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void* HugePageStorage(std::size_t size) {
    void* storage = ::operator new(size, std::align_val_t(HugePageSize));
    // The last part of the storage short of a whole huge page stays in small pages.
    AdviseHugePages(storage, size);
    return storage;
}

void HugePageFree(void* storage) { ::operator delete(storage, std::align_val_t(HugePageSize)); }

}  // namespace fv
