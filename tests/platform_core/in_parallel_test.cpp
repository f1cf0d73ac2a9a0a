/*
 * Tests InParallel, which splits a count of items into consecutive ranges and calls the function
 * once per range. The calling thread takes the range starting at 0, and other threads take the
 * rest; the call returns after every range is done. SharesOf records each range with the thread
 * that ran it, so the tests can check coverage, share sizes, thread use and how an exception
 * reaches the caller.
 */
#include "platform/core/in_parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace fv {
namespace {

struct Share {
    std::size_t Begin, End;
    std::thread::id Thread;
};

// Runs InParallel and collects each range together with the id of the thread that ran it. The
// mutex guards the vector because shares push to it from several threads at once.
std::vector<Share> SharesOf(std::size_t count, std::size_t least) {
    std::mutex lock;
    std::vector<Share> shares;
    InParallel(count, least, [&](std::size_t b, std::size_t e) {
        std::lock_guard<std::mutex> hold(lock);
        shares.push_back({b, e, std::this_thread::get_id()});
    });
    return shares;
}

TEST(InParallel, EveryItemIsWorkedOnExactlyOnceInConsecutiveShares) {
    struct Case {
        std::size_t Count, Least;
        const char* Why;
    };
    const Case cases[] = {
        {1, 1, "one item"},
        {7, 1, "fewer items than threads may be"},
        {1000, 1, "many items, each share large"},
        {20000, 256, "a load's pictures"},
        {20001, 256, "a count that does not divide evenly"},
        {511, 256, "just under two threads' worth"},
    };
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> seen(c.Count);
        InParallel(c.Count, c.Least, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) seen[i].fetch_add(1);
        });
        // ASSERT stops at the first miscounted item rather than reporting thousands of failures.
        for (std::size_t i = 0; i < c.Count; ++i) ASSERT_EQ(seen[i].load(), 1) << c.Why << ", item " << i;
        std::vector<Share> shares = SharesOf(c.Count, c.Least);
        std::sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) { return a.Begin < b.Begin; });
        ASSERT_FALSE(shares.empty()) << c.Why;
        EXPECT_EQ(shares.front().Begin, 0u) << c.Why;
        EXPECT_EQ(shares.back().End, c.Count) << c.Why;
        for (std::size_t k = 0; k < shares.size(); ++k) {
            EXPECT_LT(shares[k].Begin, shares[k].End) << c.Why << ": no share is empty";
            if (k > 0) {
                EXPECT_EQ(shares[k - 1].End, shares[k].Begin) << c.Why;
            }
            // A single share may hold fewer than Least items, as with one item. Only a split must
            // give every share at least Least items.
            if (shares.size() > 1) {
                EXPECT_GE(shares[k].End - shares[k].Begin, c.Least) << c.Why;
            }
        }
        EXPECT_LE(shares.size(), ParallelThreads()) << c.Why;
    }
}

TEST(InParallel, FewItemsStayOnTheCallingThread) {
    // With 300 items and a least of 256, two shares would need 512 items, so the only share runs
    // on the caller.
    const std::vector<Share> shares = SharesOf(300, 256);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].Thread, std::this_thread::get_id());
    EXPECT_TRUE(SharesOf(0, 1).empty()) << "no items, no call";
}

TEST(InParallel, ManyItemsAreSharedAmongThreadsAndTheCallerTakesTheFirstShare) {
    if (ParallelThreads() < 2) GTEST_SKIP() << "this process may run on one processor only";
    const std::vector<Share> shares = SharesOf(20000, 256);
    ASSERT_EQ(shares.size(), ParallelThreads());
    std::set<std::thread::id> threads;
    for (const Share& s : shares) {
        threads.insert(s.Thread);
        if (s.Begin == 0) {
            EXPECT_EQ(s.Thread, std::this_thread::get_id());
        }
    }
    EXPECT_EQ(threads.size(), shares.size());
}

TEST(InParallel, AnExceptionInAShareReachesTheCallerAfterEveryShareIsDone) {
    std::atomic<std::size_t> done{0};
    EXPECT_THROW(InParallel(20000, 100,
                            [&](std::size_t b, std::size_t e) {
                                // Throws in the share that holds item 10000. It never throws in
                                // the caller's share, which starts at 0.
                                if (b > 0 && b <= 10000 && 10000 < e) throw std::runtime_error("item 10000");
                                done += e - b;
                            }),
                 std::runtime_error);
    EXPECT_LT(done.load(), 20000u);
    // A share holds at most 20000 / ParallelThreads() items, plus one for an uneven split. So only
    // the throwing share's items may be missing, and every other share must have run in full.
    EXPECT_GE(done.load(), 20000u - 20000u / ParallelThreads() - 1) << "the other shares ran to their end";
}

}  // namespace
}  // namespace fv
