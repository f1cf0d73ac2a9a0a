// The heap's free top faulted in ahead of a reader: only where the top holds the bytes and enough of them,
// and the texts allocated while the thread runs come out whole.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "records/heap_faulted_ahead.h"
#include "records/huge_pages.h"
#include "support/address_sanitizer.h"

namespace fv {
namespace {

// Whether the main heap's last chunk, its free top, holds that many bytes: freed blocks of earlier tests
// in the same process can lie in the heap's lists below it and serve the next allocations instead.
bool TopHolds(std::size_t bytes) { return ::mallinfo2().keepcost >= bytes; }

TEST(HeapFaultedAhead, StartsOnlyForEnoughBytesThatTheTopHolds) {
#if FOLIVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own rules for the heap";
#else
    // The heap's top holds 64 MB from here on in a process of its own, as ctest runs each test.
    KeepHeapForLargeWork();
    if (!TopHolds(std::size_t(24) << 20)) GTEST_SKIP() << "earlier tests of this process left free memory below the heap's top";
    const struct {
        std::size_t Bytes;
        bool Started;
    } cases[] = {
        {0, false},
        {HeapFaultedAhead::LeastBytes - 1, false},  // not worth a thread
        {HeapFaultedAhead::LeastBytes, true},
        {std::size_t(24) << 20, true},
        {std::size_t(1) << 40, false},  // more than the top holds: the caller grows the heap
    };
    for (const auto& c : cases) {
        HeapFaultedAhead ahead(c.Bytes);
        EXPECT_EQ(ahead.Started(), c.Started) << c.Bytes << " bytes";
        ahead.Stop();
        ahead.Stop();  // a second stop changes nothing
    }
#endif
}

TEST(HeapFaultedAhead, TheFreeTopIsTheHeapsLastBytes) {
#if FOLIVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own rules for the heap";
#else
    KeepHeapForLargeWork();
    if (!TopHolds(std::size_t(4) << 20)) GTEST_SKIP() << "earlier tests of this process left free memory below the heap's top";
    char* begin = nullptr;
    char* end = nullptr;
    HeapFaultedAhead::FreeTopFor(std::size_t(4) << 20, begin, end);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(end - begin, std::ptrdiff_t(4) << 20);
    EXPECT_LE(end, static_cast<char*>(::sbrk(0)));
    HeapFaultedAhead::FreeTopFor(std::size_t(1) << 40, begin, end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
#endif
}

TEST(HeapFaultedAhead, TextsAllocatedWhileItRunsAreWhole) {
    KeepHeapForLargeWork();
    const std::size_t bytes = std::size_t(40) << 20;
    std::vector<std::string> texts;
    texts.reserve(bytes / 300);
    {
        HeapFaultedAhead ahead(bytes);
        for (std::size_t i = 0; i < texts.capacity(); ++i) texts.emplace_back(20 + i % 280, char('a' + i % 26));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts[i].size(), 20 + i % 280);
        ASSERT_EQ(texts[i].find_first_not_of(char('a' + i % 26)), std::string::npos) << i;
    }
}

}  // namespace
}  // namespace fv
