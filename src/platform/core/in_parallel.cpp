#include "platform/core/in_parallel.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace fv {

std::size_t ParallelThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t n = 0;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) n = std::size_t(CPU_COUNT(&set));
    if (n == 0) n = std::max(1u, std::thread::hardware_concurrency());
    return std::min<std::size_t>(n, 8);
}

void InParallel(std::size_t count, std::size_t leastPerThread,
                const std::function<void(std::size_t, std::size_t)>& work) {
    if (count == 0) return;
    const std::size_t least = std::max<std::size_t>(leastPerThread, 1);
    const std::size_t shares = std::max<std::size_t>(1, std::min(ParallelThreads(), count / least));
    if (shares == 1) {
        work(0, count);
        return;
    }
    std::mutex failedLock;
    std::exception_ptr failed;
    const auto run = [&](std::size_t begin, std::size_t end) {
        try {
            work(begin, end);
        } catch (...) {
            std::lock_guard<std::mutex> hold(failedLock);
            if (!failed) failed = std::current_exception();
        }
    };
    const auto start = [&](std::size_t k) { return count * k / shares; };
    std::vector<std::thread> threads;
    threads.reserve(shares - 1);
    std::vector<std::size_t> leftOver;  // shares whose thread could not be started
    for (std::size_t k = 1; k < shares; ++k) {
        try {
            threads.emplace_back(run, start(k), start(k + 1));
        } catch (const std::system_error&) {
            leftOver.push_back(k);
        }
    }
    run(0, start(1));
    for (std::size_t k : leftOver) run(start(k), start(k + 1));
    for (std::thread& t : threads) t.join();
    if (failed) std::rethrow_exception(failed);
}

}  // namespace fv
