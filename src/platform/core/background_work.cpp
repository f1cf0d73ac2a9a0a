#include "platform/core/background_work.h"

#include <algorithm>
#include <system_error>

#include "platform/core/in_parallel.h"

namespace fv {

BackgroundWork::BackgroundWork(std::size_t count, std::size_t leastPerThread,
                               std::function<void(std::size_t, std::size_t)> work, bool callerTakesFirst,
                               std::size_t threads)
    : count_(count),
      shares_(std::max<std::size_t>(1, std::min({ParallelThreads(), threads, count / std::max<std::size_t>(leastPerThread, 1)}))),
      work_(std::move(work)) {
    if (count_ == 0) return;
    // Few items are not worth a second thread: the calling thread takes them when it is to take a share.
    if (callerTakesFirst) left_.push_back(0);
    threads_.reserve(shares_);
    for (std::size_t k = callerTakesFirst ? 1 : 0; k < shares_; ++k) {
        try {
            threads_.emplace_back([this, k] { Run(k); });
        } catch (const std::system_error&) {
            left_.push_back(k);
        }
    }
}

BackgroundWork::~BackgroundWork() {
    try {
        Wait();
    } catch (...) {
        // Thrown again only by Wait: a destructor that ends the work early lets it go.
    }
}

void BackgroundWork::Run(std::size_t share) {
    try {
        work_(Start(share), Start(share + 1));
    } catch (...) {
        std::lock_guard<std::mutex> hold(failedLock_);
        if (!failed_) failed_ = std::current_exception();
    }
}

void BackgroundWork::Wait() {
    if (waited_) return;
    waited_ = true;
    if (count_ > 0)
        for (std::size_t k : left_) Run(k);
    for (std::thread& t : threads_) t.join();
    if (failed_) std::rethrow_exception(failed_);
}

}  // namespace fv
