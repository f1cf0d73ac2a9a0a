// The heap's rules for large work: a table made anew after the last one was freed takes the same memory,
// already faulted in, and the records' texts still come out whole after the heap was asked to grow for them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "records/huge_pages.h"
#include "support/address_sanitizer.h"

namespace fv {
namespace {

long PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Makes a table of `bytes`, fills it and frees it; returns the page faults that took.
long FillAndFree(std::size_t bytes) {
    const long before = PageFaults();
    {
        std::unique_ptr<char[]> table(new char[bytes]);
        std::memset(table.get(), 'x', bytes);
        // Keeps the filling from being dropped as unused.
        EXPECT_EQ(table[bytes - 1], 'x');
    }
    return PageFaults() - before;
}

TEST(HeapForLargeWork, ATableMadeAgainTakesMemoryAlreadyFaultedIn) {
#if FOLIVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own rules for the heap";
#else
    KeepHeapForLargeWork();
    KeepHeapForLargeWork();  // a second call changes nothing
    // 20 MB is past the heap's default limit for a block of its own, which would be mapped and unmapped,
    // and faulted in again each time: 5120 small pages, or 10 huge ones.
    constexpr std::size_t Table = std::size_t(20) << 20;
    // The first table may find memory an earlier table of this process left; the second must.
    const long first = FillAndFree(Table);
    const long again = FillAndFree(Table);
    EXPECT_LT(again, 64) << "the first table took " << first << " page faults";
#endif
}

TEST(HeapForLargeWork, TextsAfterAGrowthForThemAreWhole) {
    KeepHeapForLargeWork();
    // Larger than the heap's padding, so that the heap must grow beyond it while the texts come.
    const std::size_t fileBytes = std::size_t(80) << 20;
    std::vector<std::string> texts;
    {
        const HeapGrowthInHugePages heap(fileBytes);
        AdviseHeapGrowth();
        texts.reserve(fileBytes / 4000);
        for (std::size_t i = 0; i < fileBytes / 4000; ++i) texts.emplace_back(4000, char('a' + i % 26));
    }
    AdviseHeapGrowth();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts[i].size(), 4000u);
        ASSERT_EQ(texts[i].front(), char('a' + i % 26));
        ASSERT_EQ(texts[i].back(), char('a' + i % 26));
    }
}

}  // namespace
}  // namespace fv
