// The block storage under value lists, colours and labels behaves as one array through any mix of
// appends, insertions, erasures, swaps and clears, across many block splits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "chart/point_storage.h"

namespace fv {
namespace {

// A fixed seed makes every run repeat the same edits, and a std::vector given the same edits is
// the reference: of each hundred draws 45 insert, 25 append, 25 erase and 5 overwrite.
TEST(BlockList, RandomEditsMatchAPlainArray) {
    std::mt19937 rng(7);
    BlockList<int> list;
    std::vector<int> model;
    for (int step = 0; step < 60000; ++step) {
        int op = int(rng() % 100);
        // An empty model forces an insertion because the erase and overwrite branches pick their
        // index with rng() % model.size(), which would divide by zero.
        if (op < 45 || model.empty()) {
            // The range 0 to size inclusive lets an insertion land before the first element,
            // between any two, or after the last.
            std::size_t at = rng() % (model.size() + 1);
            list.insert(at, step);
            model.insert(model.begin() + std::ptrdiff_t(at), step);
        } else if (op < 70) {
            list.push_back(step);
            model.push_back(step);
        } else if (op < 95) {
            std::size_t at = rng() % model.size();
            list.erase(at);
            model.erase(model.begin() + std::ptrdiff_t(at));
        } else {
            std::size_t at = rng() % model.size();
            // Writing -step makes an overwritten value unlike any inserted one: inserts store
            // non-negative steps, and step 0 always inserts, since the model starts empty.
            list[at] = -step;
            model[at] = -step;
        }
        // A full comparison is a pass over every element, so it runs only every 997 steps; step 0
        // is among them and checks a list of one.
        if (step % 997 == 0) {
            ASSERT_EQ(list.size(), model.size());
            for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[i], model[i]) << "at " << i;
        }
    }
    // On average 70 of each 100 steps add an element and 25 remove one, so about 27,000 remain
    // after 60,000 steps for this check to compare with two blocks.
    ASSERT_GT(model.size(), 2 * BlockList<int>::kBlock);  // the run went through splits
    // Reads in any order find their block.
    for (int k = 0; k < 2000; ++k) {
        std::size_t at = rng() % model.size();
        ASSERT_EQ(list[at], model[at]);
    }
    // Clearing a list of many elements must leave one that can be appended to and read again from
    // index 0.
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    list.push_back(5);
    EXPECT_EQ(list[0], 5);
}

TEST(BlockList, UpperBoundFindsThePlaceAfterEqualValues) {
    BlockList<double> list;
    // i / 3 divides integers before the conversion to double, so index i holds i/3 rounded down:
    // 0, 0, 0, 1, 1, 1, and so on up to 1666 at 4998 and 4999.
    for (int i = 0; i < 5000; ++i) list.push_back(i / 3);  // each value three times
    EXPECT_EQ(list.UpperBound(-1.0, std::less<double>()), 0u);
    EXPECT_EQ(list.UpperBound(0.0, std::less<double>()), 3u);
    // Value 1000 fills indexes 3000 to 3002, so the first greater value, 1001, is at 3003; a value
    // below all gives 0 and one above all gives the size, 5000.
    EXPECT_EQ(list.UpperBound(1000.0, std::less<double>()), 3003u);
    EXPECT_EQ(list.UpperBound(1e9, std::less<double>()), 5000u);
}

TEST(BlockList, ACopyAndAMovedListGrowApart) {
    BlockList<int> list;
    for (int i = 0; i < 3000; ++i) list.push_back(i);
    // The copy is taken at 3000 elements; appending a different value to each afterwards shows
    // whether they share storage.
    BlockList<int> copy = list;
    copy.push_back(-1);
    list.push_back(-2);
    EXPECT_EQ(copy[3000], -1);
    EXPECT_EQ(list[3000], -2);
    BlockList<int> moved = std::move(copy);
    EXPECT_EQ(copy.size(), 0u);  // NOLINT: a moved-from list is empty and can be used again
    copy.push_back(7);
    moved.push_back(8);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0], 7);
    // The moved list holds the copy's 3000, its -1 and the 8 just appended; the original list,
    // untouched by the move, has its 3000 and its -2.
    ASSERT_EQ(moved.size(), 3002u);
    EXPECT_EQ(moved[3000], -1);
    EXPECT_EQ(moved[3001], 8);
    EXPECT_EQ(list.size(), 3001u);
}

// The positions AddY gives are only counted until the list is changed another way; every mix of edits
// must read as the plain array would. Values are mostly the next index, as AddY gives them.
TEST(IndexedList, TheCountedRunReadsAsItsIndexesThroughAnyEdit) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        IndexedList list;
        std::vector<double> model;
        // Each trial starts with 50 to 3049 values 0, 1, 2 and so on, so the whole list is the
        // counted run before any edit.
        int run = 50 + int(rng() % 3000);
        for (int i = 0; i < run; ++i) {
            list.push_back(i);
            model.push_back(i);
        }
        ASSERT_EQ(list.CountedRun(), model.size());
        for (int step = 0; step < 40; ++step) {
            int op = int(rng() % 7);
            std::size_t n = model.size();
            std::size_t at = n == 0 ? 0 : rng() % n;
            // Half the values equal the chosen index, which may or may not match the position they
            // end up at; the rest are whole numbers from -100 to 4899.
            double value = rng() % 2 ? double(at) : double(int(rng() % 5000)) - 100;
            if (op == 0 || n == 0) {
                // Appending the current size appends the next index, the one value that can extend
                // the run.
                list.push_back(double(n));
                model.push_back(double(n));
            } else if (op == 1) {
                list.insert(at, value);
                model.insert(model.begin() + std::ptrdiff_t(at), value);
            } else if (op == 2) {
                std::size_t gone = rng() % 2 ? n - 1 : at;  // the last one keeps the run
                list.erase(gone);
                model.erase(model.begin() + std::ptrdiff_t(gone));
            } else if (op == 3) {
                list.Set(at, value);
                model[at] = value;
            } else if (op == 4) {
                // n is nonzero here, since every step on an empty model takes the first branch, so
                // the modulo is defined.
                std::size_t b = rng() % n;
                list.Swap(at, b);
                std::swap(model[at], model[b]);
            } else {
                list.push_back(value);
                model.push_back(value);
            }
            ASSERT_EQ(list.size(), model.size()) << "trial " << trial << " step " << step;
        }
        // Only the size is checked after each step; every value is compared once the trial's 40
        // edits are done.
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[i], model[i]) << "trial " << trial << " at " << i;
        if (!model.empty()) {
            EXPECT_EQ(list.back(), model.back());
        }
    }
}

TEST(IndexedList, OnlyTheNextIndexExtendsTheRun) {
    struct Case {
        std::vector<double> added;
        std::size_t run;
        const char* why;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 4, "every value the next index"},
        {{1, 2, 3}, 0, "a run starts at 0"},
        {{0, 1, 1, 2}, 2, "a repeated value ends the run; what follows is stored"},
        {{-0.0, 1}, 0, "-0.0 equals 0 but is kept as given"},
        {{0, 1, 2.5, 3}, 2, "a fraction is stored"},
    };
    for (const Case& c : cases) {
        IndexedList list;
        for (double v : c.added) list.push_back(v);
        EXPECT_EQ(list.CountedRun(), c.run) << c.why;
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            EXPECT_EQ(list[i], c.added[i]) << c.why;
            // signbit tells -0.0 from 0, which == cannot, so this shows the stored value kept its
            // sign rather than reading back as index 0.
            EXPECT_EQ(std::signbit(list[i]), std::signbit(c.added[i])) << c.why;
        }
    }
    // Setting a counted value to itself, or erasing the last, keeps the run.
    IndexedList list;
    for (int i = 0; i < 10; ++i) list.push_back(i);
    // After these two edits the run covers indexes 0 to 8, hence a run of 9.
    list.Set(4, 4);
    list.erase(9);
    EXPECT_EQ(list.CountedRun(), 9u);
    // Any other value inside the run ends it entirely, leaving a run of 0, yet the values around
    // index 4 still read as their indexes.
    list.Set(4, 40);
    EXPECT_EQ(list.CountedRun(), 0u);
    EXPECT_EQ(list[4], 40);
    EXPECT_EQ(list[8], 8);
}

TEST(IndexedList, UpperBoundRunsOnFromTheRunIntoTheStoredValues) {
    IndexedList list;
    for (int i = 0; i < 2000; ++i) list.push_back(i);
    // The first appended value, 2000, is also the next index, so the run grows to 2001; the second
    // 2000, at index 2001, ends it.
    for (int i = 0; i < 3000; ++i) list.push_back(2000 + i / 2);  // each value twice after the run
    ASSERT_EQ(list.CountedRun(), 2001u);
    EXPECT_EQ(list.UpperBound(-1.0, std::less<double>()), 0u);
    EXPECT_EQ(list.UpperBound(10.0, std::less<double>()), 11u);
    // 10.5 lies between 10 and 11, so the place after it is 11 as for 10; value 2000 sits at 2000
    // and 2001, giving 2002, and 2001 at 2002 and 2003, giving 2004.
    EXPECT_EQ(list.UpperBound(10.5, std::less<double>()), 11u);
    EXPECT_EQ(list.UpperBound(2000.0, std::less<double>()), 2002u);
    EXPECT_EQ(list.UpperBound(2001.0, std::less<double>()), 2004u);
    EXPECT_EQ(list.UpperBound(1e9, std::less<double>()), 5000u);
}

TEST(FilledList, TheUnstoredRunReadsAsTheFillValue) {
    std::mt19937 rng(3);
    FilledList<std::string> list{std::string()};
    std::vector<std::string> model;
    for (int step = 0; step < 20000; ++step) {
        int op = int(rng() % 10);
        // Mostly the fill value, as labels mostly are.
        std::string value = rng() % 8 == 0 ? "L" + std::to_string(step) : std::string();
        // Half the steps insert (every step does while the model is empty), a fifth set, a fifth
        // erase and a tenth swap; one value in eight is a label, the rest the empty fill.
        if (op < 5 || model.empty()) {
            std::size_t at = rng() % (model.size() + 1);
            // The fill value either way: compared, or inserted as the fill without a look at it.
            if (value.empty() && rng() % 2 == 0) list.InsertFill(at);
            else list.Insert(at, value);
            model.insert(model.begin() + std::ptrdiff_t(at), value);
        } else if (op < 7) {
            std::size_t at = rng() % model.size();
            list.Set(at, value);
            model[at] = value;
        } else if (op < 9) {
            std::size_t at = rng() % model.size();
            list.Erase(at);
            model.erase(model.begin() + std::ptrdiff_t(at));
        } else {
            std::size_t a = rng() % model.size(), b = rng() % model.size();
            list.Swap(a, b);
            std::swap(model[a], model[b]);
        }
        ASSERT_EQ(list.size(), model.size());
        if (step % 211 == 0) {
            for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[i], model[i]) << "at " << i;
            // Past the stored part every value is the fill.
            ASSERT_LE(list.StoredSize(), model.size());
            for (std::size_t i = list.StoredSize(); i < model.size(); ++i) ASSERT_EQ(model[i], "") << "at " << i;
        }
    }
    // Reset(4) leaves a list of four whose last element reads as the fill, whatever the 20,000
    // edits left before.
    list.Reset(4);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3], "");
}

}  // namespace
}  // namespace fv
