// Faulting in the heap's free top on a thread beside the reader.
#include "records/heap_faulted_ahead.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "records/huge_pages.h"

namespace fv {

void HeapFaultedAhead::FreeTopFor(std::size_t bytes, char*& begin, char*& end) {
    begin = end = nullptr;
    // The top of the main heap is its last chunk, up to the heap's end; what it keeps free is its size.
    const struct mallinfo2 info = ::mallinfo2();
    char* const heapEnd = static_cast<char*>(::sbrk(0));
    if (heapEnd == reinterpret_cast<char*>(-1) || info.keepcost < bytes || info.arena < info.keepcost) return;
    begin = heapEnd - info.keepcost;
    end = begin + bytes;
}

HeapFaultedAhead::HeapFaultedAhead(std::size_t bytes) {
    if (bytes < LeastBytes) return;
    char* begin = nullptr;
    char* end = nullptr;
    FreeTopFor(bytes, begin, end);
    if (!begin) return;
    try {
        started_ = true;
        thread_ = std::thread([this, begin, end] {
            // From the start on, where the allocations come first; up to a huge page's end a step.
            for (char* at = begin; at < end && !stop_.load(std::memory_order_relaxed);) {
                const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(at);
                char* const next = std::min(end, at + (HugePageSize - a % HugePageSize));
                PrefaultPages(at, std::size_t(next - at));
                at = next;
            }
        });
    } catch (const std::system_error&) {
        started_ = false;
        // No thread: the pages are faulted in as they are used.
    }
}

HeapFaultedAhead::~HeapFaultedAhead() { Stop(); }

void HeapFaultedAhead::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace fv
