// Work on many independent items shared among threads, started at once while the calling thread goes on
// with work of its own, for work that waits on the kernel (a file status call per item).
//
// Rules (as for InParallel):
//  - The work touches only its own items and what it owns: no control, no loop, no text shared with
//    another share or with the calling thread while the work runs.
//  - A thread is given at least `leastPerThread` items; with `callerTakesFirst` the first share is left to
//    the calling thread, which does it in Wait.
//  - A thread that cannot be started leaves its share to the calling thread, done in Wait; nothing is lost.
//  - Wait (and the destructor) returns when every share is done; Wait throws the first exception of the
//    work again in the calling thread.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fv {

class BackgroundWork {
public:
    // Work beside a calling thread that is busy with its own needs few threads: starting each costs, and
    // every processor they take is one the caller waits for.
    static constexpr std::size_t ThreadsBeside = 3;

    // At most `threads` threads (and the processors this process may run on, at most eight).
    BackgroundWork(std::size_t count, std::size_t leastPerThread,
                   std::function<void(std::size_t begin, std::size_t end)> work, bool callerTakesFirst = false,
                   std::size_t threads = ThreadsBeside);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void Wait();

private:
    void Run(std::size_t share);
    std::size_t Start(std::size_t share) const { return count_ * share / shares_; }

    std::size_t count_, shares_;
    std::function<void(std::size_t, std::size_t)> work_;
    std::vector<std::thread> threads_;
    std::vector<std::size_t> left_;  // shares for the calling thread
    std::mutex failedLock_;
    std::exception_ptr failed_;
    bool waited_ = false;
};

}  // namespace fv
