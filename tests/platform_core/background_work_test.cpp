/*
 * Tests BackgroundWork, which splits a count of items into ranges and hands them to a worker
 * function on threads other than the caller's. The work ends through Wait, which rethrows a
 * share's exception, or through the destructor. Each test builds the work and lets the caller go
 * on, then checks that every item was covered, which threads were used, and how failing or
 * unwaited work ends.
 */
#include "platform/core/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/in_parallel.h"

namespace fv {
namespace {

TEST(BackgroundWork, EveryItemIsWorkedOnOnceOnThreadsOfItsOwnAtMostAsManyAsAsked) {
    struct Case {
        std::size_t Count, Least, Threads;
        const char* Why;
    };
    const Case cases[] = {
        {1, 1, 3, "one item"},
        {5000, 256, BackgroundWork::ThreadsBeside, "a run's pages"},
        {20001, 256, 8, "a count that does not divide evenly"},
        {300, 256, 3, "too few items for a second thread"},
    };
    for (const Case& c : cases) {
        // Each item gets its own atomic counter because several threads add to them at once; every
        // counter must end at exactly one.
        std::vector<std::atomic<int>> seen(c.Count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        // The last argument is the thread count asked for. The set of thread ids records which
        // threads ran shares, so the caller's absence and the upper bound can be checked.
        BackgroundWork work(c.Count, c.Least, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) seen[i].fetch_add(1);
            std::lock_guard<std::mutex> hold(lock);
            threads.insert(std::this_thread::get_id());
        }, false, c.Threads);
        work.Wait();
        for (std::size_t i = 0; i < c.Count; ++i) ASSERT_EQ(seen[i].load(), 1) << c.Why << ", item " << i;
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << c.Why << ": the caller took no share";
        EXPECT_GE(threads.size(), 1u) << c.Why;
        EXPECT_LE(threads.size(), std::min(c.Threads, ParallelThreads())) << c.Why;
    }
}

TEST(BackgroundWork, TheCallerGoesOnWhileTheWorkRunsAndWaitEndsIt) {
    // The work cannot end before the caller lets it: the caller is free while it runs.
    std::promise<void> go;
    // The future is shared so every share's thread can wait on the same signal. Until set_value
    // runs, no share can finish, so done must still read zero.
    std::shared_future<void> started = go.get_future().share();
    std::atomic<int> done{0};
    BackgroundWork work(2, 1, [&](std::size_t b, std::size_t e) {
        started.wait();
        done += int(e - b);
    });
    EXPECT_EQ(done.load(), 0);
    go.set_value();
    work.Wait();
    EXPECT_EQ(done.load(), 2);
    work.Wait();  // a second wait has nothing left to wait for
    EXPECT_EQ(done.load(), 2);
}

TEST(BackgroundWork, AnExceptionReachesWaitAndTheDestructorWaitsQuietly) {
    std::atomic<std::size_t> done{0};
    const auto work = [&](std::size_t b, std::size_t e) {
        if (b == 0) throw std::runtime_error("first share");
        done += e - b;
    };
    {
        // With 4000 items, a least share of 1000 and up to 4 threads, the share starting at item 0
        // throws and the others add their item counts.
        BackgroundWork failing(4000, 1000, work, false, 4);
        EXPECT_THROW(failing.Wait(), std::runtime_error);
    }
    const std::size_t afterWait = done.load();
    { BackgroundWork unwaited(4000, 1000, work, false, 4); }
    EXPECT_EQ(done.load(), 2 * afterWait) << "the destructor waited for the other shares and threw nothing";
}

}  // namespace
}  // namespace fv
