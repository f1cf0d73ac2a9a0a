#include "platform/core/in_parallel.h"

#include "platform/core/background_work.h"

#include <sched.h>

#include <algorithm>
#include <thread>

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
    // The calling thread takes the first share and waits for the others.
    BackgroundWork(count, leastPerThread, work, true, ParallelThreads()).Wait();
}

}  // namespace fv
