// The heap's free top faulted in by a thread of its own ahead of a reader that fills it with texts.
//
// A load puts tens of megabytes of texts into the heap; each new page the texts reach is a page fault, and
// each new huge page is zeroed, 2 MB at a time, by the thread whose allocation first touches it. Done on a
// thread beside the reader, the faults and the zeroing are over before the reader's allocations come to
// them, and the reader only parses.
//
// Rules:
//  - Only where the heap's top already holds the bytes asked for: the heap is not grown here (the caller
//    grows it as it would, when Started() is false), and the memory is neither allocated nor written:
//    faulting a page in leaves its bytes as they are, whoever uses them.
//  - Too few bytes to be worth a thread start none.
//  - Every page is faulted in from the top's start on, in huge-page steps; the thread has ended when
//    Stop or the destructor returns, the pages not reached by then left to be faulted in when used.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace fv {

class HeapFaultedAhead {
public:
    // The bytes below which no thread is started: a few huge pages.
    static constexpr std::size_t LeastBytes = std::size_t(8) << 20;

    explicit HeapFaultedAhead(std::size_t bytes);
    ~HeapFaultedAhead();
    HeapFaultedAhead(const HeapFaultedAhead&) = delete;
    HeapFaultedAhead& operator=(const HeapFaultedAhead&) = delete;

    // Whether the heap's top held the bytes and a thread faults them in.
    bool Started() const { return started_; }
    // Ends the faulting where it has come to and waits for the thread.
    void Stop();

    // The part of the heap's free top the next allocations of `bytes` bytes take, when the top holds
    // that many: [begin, end). Both null when it does not.
    static void FreeTopFor(std::size_t bytes, char*& begin, char*& end);

private:
    std::atomic<bool> stop_{false};
    bool started_ = false;
    std::thread thread_;
};

}  // namespace fv
