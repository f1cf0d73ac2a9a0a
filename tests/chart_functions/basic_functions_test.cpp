// The basic functions: the value of a range of one source and of one index across sources, checked
// through a chart (the walks of the function base choose the ranges) and by direct calls for the cases
// a walk never makes.
#include <gtest/gtest.h>

#include <functional>

#include "chart/functions/basic_functions.h"
#include "function_chart.h"

namespace fv {
namespace {

using BasicMaker = std::function<std::unique_ptr<TChartFunction>()>;
// Each call of the returned maker builds a new T, so every table row hands CheckBasic a function
// object of its own.
template <class T> BasicMaker BasicOf() { return [] { return std::make_unique<T>(); }; }

// One table row: an inner vector per source, holding its Y values at X 0, 1, 2 and so on, and the
// result values expected in order.
struct BasicCase {
    const char* why;
    BasicMaker make;
    std::vector<std::vector<double>> sources;  // Y values at X 0, 1, 2, ...
    // In the tables 0 gives one result over all points (add of 1, 2, 3, 4 gives 10), and a period
    // of n gives one result per n points, with a last group short of n giving none: add over 1..5
    // with 2 gives 1 + 2 = 3 and 3 + 4 = 7, and the 5 is dropped.
    double period;
    std::vector<double> expected;
};

// Each case gets a fresh chart. The period is set only after Calculate, so the expected values
// hold only if SetPeriod recalculates the result series.
void CheckBasic(const BasicCase& c) {
    FunctionChart chart;
    for (const auto& ys : c.sources) chart.AddSource(ys);
    TChartFunction* f = chart.Calculate(c.make());
    f->SetPeriod(c.period);
    std::vector<double> got = chart.ResultValues();
    // A size mismatch stops the case before the loop could index past either vector; values are
    // compared within 1e-12, so means such as 2.5 need not match bit for bit.
    ASSERT_EQ(got.size(), c.expected.size()) << c.why;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.why << " #" << i;
}

TEST(BasicFunctions, OneSource) {
    // Cumulative with a period adds its groups' totals: 1 + 2 = 3, then 3 + 3 + 4 = 10. Count with
    // a period of 3 over 7 points gives 3 and 3, and the seventh point is left over.
    const BasicCase cases[] = {
        {"add: an empty source gives no result", BasicOf<TAddChartFunction>(), {{}}, 0, {}},
        {"add: the total of every point", BasicOf<TAddChartFunction>(), {{1, 2, 3, 4}}, 0, {10}},
        {"add: one total a period of 2, the odd point left over", BasicOf<TAddChartFunction>(), {{1, 2, 3, 4, 5}}, 2,
         {3, 7}},
        {"high: the largest of all, negative values included", BasicOf<THighChartFunction>(), {{-3, -1, -7}}, 0, {-1}},
        {"high: per period", BasicOf<THighChartFunction>(), {{3, -1, 7, 2}}, 2, {3, 7}},
        {"low: the smallest of all", BasicOf<TLowChartFunction>(), {{3, -1, 7, 2}}, 0, {-1}},
        {"low: per period of 3", BasicOf<TLowChartFunction>(), {{3, 5, 4, 9, 8, 7}}, 3, {3, 7}},
        {"average: the mean of all", BasicOf<TAverageChartFunction>(), {{1, 2, 3, 4}}, 0, {2.5}},
        {"average: per period", BasicOf<TAverageChartFunction>(), {{1, 2, 3, 4}}, 2, {1.5, 3.5}},
        {"average: a period larger than the data gives nothing", BasicOf<TAverageChartFunction>(), {{1, 2, 3}}, 4, {}},
        {"count: the number of points", BasicOf<TCountChartFunction>(), {{5, 5, 5, 5}}, 0, {4}},
        {"count: per period of 3 over 7 points", BasicOf<TCountChartFunction>(), {{1, 1, 1, 1, 1, 1, 1}}, 3, {3, 3}},
        {"cumulative: 1, 2, 3 a point at a time", BasicOf<TCumulative>(), {{1, 2, 3}}, 1, {1, 3, 6}},
        {"cumulative: a period of 2 counts every point of it", BasicOf<TCumulative>(), {{1, 2, 3, 4}}, 2, {3, 10}},
        {"cumulative: over all points, the total", BasicOf<TCumulative>(), {{1, 2, 3}}, 0, {6}},
        {"cumulative: negative values run the total down", BasicOf<TCumulative>(), {{5, -2, -4}}, 1, {5, 3, -1}},
        {"subtract folds across sources: one source alone gives 0", BasicOf<TSubtractChartFunction>(),
         {{1, 2}}, 0, {0}},
    };
    for (const BasicCase& c : cases) CheckBasic(c);
}

TEST(BasicFunctions, SeveralSources) {
    // Every row uses period 0, which here gives one result per index across the sources. Average
    // at index 1 of {2, 4, 6}, {4}, {6, 8} is (4 + 8) / 2 = 6, without the source {4}. Divide at
    // index 0 skips the 0 and gives 10 / 2 = 5. Cumulative runs 11, 11 + 12 = 23, 23 + 13 = 36.
    const BasicCase cases[] = {
        {"add: the sum at each index, a shorter source counts where it has points", BasicOf<TAddChartFunction>(),
         {{1, 2, 3}, {10, 20}}, 0, {11, 22, 3}},
        {"high across sources", BasicOf<THighChartFunction>(), {{1, 9, -3}, {5, 2, -8}}, 0, {5, 9, -3}},
        {"low across sources", BasicOf<TLowChartFunction>(), {{1, 9, -3}, {5, 2, -8}}, 0, {1, 2, -8}},
        {"average of the sources that have the index", BasicOf<TAverageChartFunction>(), {{2, 4, 6}, {4}, {6, 8}}, 0,
         {4, 6, 6}},
        {"count of the sources that have the index", BasicOf<TCountChartFunction>(), {{1, 1, 1}, {1}, {1, 1}}, 0,
         {3, 2, 1}},
        {"subtract: 10 - 3 - 2", BasicOf<TSubtractChartFunction>(), {{10, 1}, {3}, {2, 1}}, 0, {5, 0}},
        {"multiply", BasicOf<TMultiplyChartFunction>(), {{2, -1}, {3, 5}, {4}}, 0, {24, -5}},
        {"divide: a divisor of 0 is skipped, 10 / 2", BasicOf<TDivideChartFunction>(), {{10, 0, 8}, {0, 5, 2}, {2}}, 0,
         {5, 0, 4}},
        {"cumulative across sources: the result before plus the sum at the index", BasicOf<TCumulative>(),
         {{1, 2, 3}, {10, 10, 10}}, 0, {11, 23, 36}},
    };
    for (const BasicCase& c : cases) CheckBasic(c);
}

TEST(BasicFunctions, DirectCallsOnRangesAndIndexesNoWalkMakes) {
    FunctionChart chart;
    TChartSeries* a = chart.AddSource({-5, -6});
    TChartSeries* b = chart.AddSource({-3, -4, -2});
    TChartSeries* empty = chart.AddSource({});
    // The high row passes this named vector; the low row passes a braced list to the same call
    // instead.
    const std::vector<TChartSeries*> both{a, b};
    TAddChartFunction add;
    THighChartFunction high;
    TLowChartFunction low;
    TAverageChartFunction average;
    TCountChartFunction count;
    TSubtractChartFunction subtract;
    TDivideChartFunction divide;
    struct Direct {
        const char* why;
        // got is computed when the array is built, so every call runs before the first check.
        double got, expected;
    };
    // Source a has 2 points and b has 3, so index 2 exists only in b and index 7 in neither.
    // Calculate takes a first and a last index: over b = {-3, -4, -2} from 1 to 10 it adds -4 and
    // -2 to give -6.
    const Direct cases[] = {
        // A value of 0 from nowhere must not win: only the sources that have the index compare.
        {"high where the first source lacks the index", high.CalculateMany(both, 2), -2},
        {"low where the first source lacks the index", low.CalculateMany({a, b}, 2), -2},
        {"high where no source has the index", high.CalculateMany(both, 7), 0},
        {"subtract where no source has the index", subtract.CalculateMany(both, 7), 0},
        {"divide starts from the first source that has the index", divide.CalculateMany(both, 2), -2},
        {"average where no source has the index: no division by 0", average.CalculateMany(both, 9), 0},
        {"average of no sources", average.CalculateMany({}, 0), 0},
        {"count of no sources", count.CalculateMany({}, 0), 0},
        {"add over an empty source", add.Calculate(*empty, -1, -1), 0},
        {"average over an empty source: no division by 0", average.Calculate(*empty, -1, -1), 0},
        {"high over an empty source", high.Calculate(*empty, -1, -1), 0},
        {"high over a range whose last comes before its first", high.Calculate(*b, 2, 1), 0},
        {"add over a reversed range", add.Calculate(*b, 2, 0), 0},
        {"count over a range", count.Calculate(*b, 1, 2), 2},
        {"a range past the points reads only the points there are", add.Calculate(*b, 1, 10), -6},
    };
    // Every expected value is a whole number or 0, so an exact comparison is used.
    for (const Direct& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

// The source's Y list holds 1 and 2 and its Close list holds 10 and 30. Naming "CLOSE" as the
// result's value source switches the average to (10 + 30) / 2 = 20, so the lookup must ignore case
// and the change must recalculate.
TEST(BasicFunctions, ReadTheListTheResultSeriesNames) {
    FunctionChart chart;
    TChartSeries* s = chart.AddSource({1, 2});
    auto* close = new TChartValueList(s, "Close");
    close->InsertValue(0, 10);
    close->InsertValue(1, 30);
    chart.Calculate(std::make_unique<TAverageChartFunction>());
    EXPECT_EQ(chart.ResultValues(), (std::vector<double>{1.5}));
    chart.result->YValues->SetValueSource("CLOSE");
    EXPECT_EQ(chart.ResultValues(), (std::vector<double>{20}));
}

// The period is left as constructed, which here gives one result per source point.
TEST(BasicFunctions, CumulativeOfAHorizontalSourceRunsAlongX) {
    FunctionChart chart;
    chart.AddSourcePoints<HorizSeries>({{1, 0}, {2, 1}, {4, 2}});
    chart.Calculate(std::make_unique<TCumulative>());
    // The values run along X, placed at the source's Y positions.
    EXPECT_EQ(chart.Results(), (Points{{1, 0}, {3, 1}, {7, 2}}));
}

// Changing a source value recalculates the result: 10, 10 + 2 = 12, 12 + 3 = 15. Clearing the
// source empties the result series.
TEST(BasicFunctions, FollowTheirSource) {
    FunctionChart chart;
    TChartSeries* s = chart.AddSource({1, 2, 3});
    chart.Calculate(std::make_unique<TCumulative>());
    s->SetYValue(0, 10);
    EXPECT_EQ(chart.ResultValues(), (std::vector<double>{10, 12, 15}));
    s->Clear();
    EXPECT_EQ(chart.result->Count(), 0);
}

}  // namespace
}  // namespace fv
