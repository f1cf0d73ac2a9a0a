// Work on many independent items shared among a few threads, for work that waits on the kernel (a file
// status call per item) rather than on the processor.
//
// Rules:
//  - The work touches only its own items and what it owns: no control, no loop, no text shared with
//    another share. The calling thread waits, so the process' state (its current directory) holds still.
//  - The calling thread takes the first share itself and returns when every share is done.
//  - Few items are not worth a thread: below twice `leastPerThread` everything runs on the calling thread,
//    and a thread is given at least that many items.
//  - A thread that cannot be started leaves its share to the calling thread; nothing is lost.
//  - Work that throws: the first exception is thrown again in the calling thread once every share is done.
#pragma once

#include <cstddef>
#include <functional>

namespace fv {

// How many threads InParallel uses at most: the processors this process may run on, at most eight.
std::size_t ParallelThreads();

// Calls work(begin, end) on consecutive ranges that together cover [0, count) exactly once.
void InParallel(std::size_t count, std::size_t leastPerThread,
                const std::function<void(std::size_t begin, std::size_t end)>& work);

}  // namespace fv
