// The moving functions: one result per window of Period points, at the X of the window's last point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "chart/functions/moving_functions.h"
#include "function_chart.h"

namespace fv {
namespace {

using MovingMaker = std::function<std::unique_ptr<TChartFunction>()>;
// As with BasicOf, each call of the maker builds a new T for its row.
template <class T> MovingMaker MovingOf() { return [] { return std::make_unique<T>(); }; }
// The weight is set inside the maker, before Calculate attaches the function to a chart.
MovingMaker ExpAverage(double weight) {
    return [weight] {
        auto f = std::make_unique<TExpAverageFunction>();
        f->SetWeight(weight);
        return f;
    };
}
// With complete set, the squared deviations are divided by the count, and without it by the count
// less one. The values 2, 4, 4, 4, 5, 5, 7, 9 have a mean of 5 and squared deviations summing to
// 32, giving sqrt(32 / 8) = 2 and sqrt(32 / 7).
MovingMaker StdDeviation(bool complete) {
    return [complete] {
        auto f = std::make_unique<TStdDeviationFunction>();
        f->SetComplete(complete);
        return f;
    };
}
// Weighted is a public field, set directly rather than through a setter.
MovingMaker WeightedAverage() {
    return [] {
        auto f = std::make_unique<TMovingAverageFunction>();
        f->Weighted = true;
        return f;
    };
}

// Source points and expected results are both (X, value) pairs.
struct MovingCase {
    const char* why;
    MovingMaker make;
    Points source;
    double period;
    Points expected;  // (X, value)
};

// Results sit at the X of each window's last point. The weighted average uses X as weights: 42 / 6
// = 7. An exp. average of weight w moves w of the way to each value: 10, 10 + 0.2·10 = 12, 12 +
// 0.2·8 = 13.6. Momentum of 3 gives 9 − 1 = 8 and 16 − 4 = 12. A window of 2 sliding over 1, 3, 3,
// 7 gives deviations 1, 0, 2.
TEST(MovingFunctions, WindowsOverOneSource) {
    const MovingCase cases[] = {
        {"average of 3: one result a point from the third on", MovingOf<TMovingAverageFunction>(),
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, 3, {{2, 2}, {3, 3}, {4, 4}}},
        {"average: an empty source gives nothing", MovingOf<TMovingAverageFunction>(), {}, 3, {}},
        {"average: a window larger than the data gives nothing", MovingOf<TMovingAverageFunction>(),
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 5, {}},
        {"average: a window as large as the data gives one result", MovingOf<TMovingAverageFunction>(),
         {{0, 1}, {1, 2}, {2, 6}}, 3, {{2, 3}}},
        {"weighted average: (3·1 + 6·2 + 9·3) / (1 + 2 + 3)", WeightedAverage(), {{1, 3}, {2, 6}, {3, 9}}, 3,
         {{3, 7}}},
        {"weighted average over X that add up to 0: 0, not a division by 0", WeightedAverage(),
         {{-1, 4}, {1, 8}}, 2, {{1, 0}}},
        {"exp. average of 0.5: each result halfway between the value and the result before", ExpAverage(0.5),
         {{0, 2}, {1, 4}, {2, 8}, {3, 0}}, 1, {{0, 2}, {1, 3}, {2, 5.5}, {3, 2.75}}},
        {"exp. average of 0.2 (the default)", MovingOf<TExpAverageFunction>(), {{0, 10}, {1, 20}, {2, 20}}, 1,
         {{0, 10}, {1, 12}, {2, 13.6}}},
        {"exp. average of 1 follows the values", ExpAverage(1), {{0, 3}, {1, 7}, {2, 1}}, 1,
         {{0, 3}, {1, 7}, {2, 1}}},
        {"exp. average of 0 keeps the first value", ExpAverage(0), {{0, 3}, {1, 7}, {2, 1}}, 1,
         {{0, 3}, {1, 3}, {2, 3}}},
        {"momentum of 3: last minus first of each window", MovingOf<TMomentumFunction>(),
         {{0, 1}, {1, 4}, {2, 9}, {3, 16}}, 3, {{2, 8}, {3, 12}}},
        {"momentum of 1: no change within one point", MovingOf<TMomentumFunction>(), {{0, 1}, {1, 4}}, 1,
         {{0, 0}, {1, 0}}},
        {"momentum: a window larger than the data gives nothing", MovingOf<TMomentumFunction>(), {{0, 1}}, 2, {}},
        {"std. deviation of a population: 2", StdDeviation(true),
         {{0, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 5}, {5, 5}, {6, 7}, {7, 9}}, 8, {{7, 2}}},
        {"std. deviation of a sample: sqrt(32 / 7)", StdDeviation(false),
         {{0, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 5}, {5, 5}, {6, 7}, {7, 9}}, 8, {{7, std::sqrt(32.0 / 7)}}},
        {"std. deviation of a window of 2 slides", StdDeviation(true), {{0, 1}, {1, 3}, {2, 3}, {3, 7}}, 2,
         {{1, 1}, {2, 0}, {3, 2}}},
        {"std. deviation of one value is 0", StdDeviation(false), {{0, 5}, {1, 6}}, 1, {{0, 0}, {1, 0}}},
        {"std. deviation of equal values is exactly 0, never the root of a rounding below it",
         StdDeviation(false), {{0, 0.1}, {1, 0.1}, {2, 0.1}}, 3, {{2, 0}}},
        {"std. deviation: a window larger than the data gives nothing", StdDeviation(true), {{0, 1}, {1, 2}}, 3,
         {}},
    };
    for (const MovingCase& c : cases) {
        FunctionChart chart;
        chart.AddSourcePoints(c.source);
        TChartFunction* f = chart.Calculate(c.make());
        // The period is set after Calculate, so the expectations hold only if SetPeriod
        // recalculates.
        f->SetPeriod(c.period);
        Points got = chart.Results();
        ASSERT_EQ(got.size(), c.expected.size()) << c.why;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // X is compared exactly and values within 1e-12, which covers results such as sqrt(32
            // / 7).
            EXPECT_EQ(got[i].first, c.expected[i].first) << c.why << " #" << i;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-12) << c.why << " #" << i;
        }
    }
}

// A source with the lists a candle series keeps.
TChartSeries* OpenCloseSource(FunctionChart& chart, const std::vector<std::pair<double, double>>& openClose) {
    // The Y list is all zeros, so only the Open and Close lists, filled at the same indexes, carry
    // data.
    std::vector<double> ys(openClose.size(), 0);
    TChartSeries* s = chart.AddSource(ys);
    auto* open = new TChartValueList(s, "Open");
    auto* close = new TChartValueList(s, "Close");
    for (std::size_t i = 0; i < openClose.size(); ++i) {
        open->InsertValue(int(i), openClose[i].first);
        close->InsertValue(int(i), openClose[i].second);
    }
    return s;
}

TEST(MovingFunctions, RelativeStrength) {
    struct RsiCase {
        const char* why;
        std::vector<std::pair<double, double>> openClose;
        double period;
        std::vector<double> expected;
    };
    // Windows of two over the same data: up close 2 against down close 1 gives 100 − 100 / 3, then
    // 3 against 1 gives 75, then 3 against 2 gives 100 − 100 / 2.5 = 60. A window with no up total
    // reads 0.
    const RsiCase cases[] = {
        // Up closes 2 + 3, down closes 1 + 2: 100 - 100 / (5/3 + 1).
        {"a window of four", {{1, 2}, {3, 1}, {1, 3}, {4, 2}}, 4, {62.5}},
        {"windows of two", {{1, 2}, {3, 1}, {1, 3}, {4, 2}}, 2, {100 - 100 / 3.0, 75, 60}},
        {"every close above its open: nothing went down, the strongest reading", {{1, 2}, {2, 3}, {3, 4}}, 3,
         {100}},
        {"every close below its open: nothing went up", {{3, 2}, {4, 3}}, 2, {0}},
        {"closes of 0 say nothing moved", {{0, 0}, {1, 0}}, 2, {0}},
        {"a window larger than the data gives nothing", {{1, 2}, {3, 1}}, 3, {}},
    };
    for (const RsiCase& c : cases) {
        FunctionChart chart;
        OpenCloseSource(chart, c.openClose);
        // The pointer Calculate returns gets the period at once, and the result is recalculated
        // with it.
        chart.Calculate(std::make_unique<TRSIFunction>())->SetPeriod(c.period);
        std::vector<double> got = chart.ResultValues();
        ASSERT_EQ(got.size(), c.expected.size()) << c.why;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.why << " #" << i;
    }
}

// With no down total, the reading is the top value, 100, as in the case where every close is above
// its open.
TEST(MovingFunctions, RelativeStrengthWithoutOpenAndCloseReadsY) {
    // Open and close are both the Y list: no point is down.
    FunctionChart chart;
    chart.AddSource({4, 5});
    chart.Calculate(std::make_unique<TRSIFunction>())->SetPeriod(2);
    EXPECT_EQ(chart.ResultValues(), (std::vector<double>{100}));
}

// Eight one-point sources make index 0 the same set as the population example, so the default
// reading is the sample one, sqrt(32 / 7). Index 1 exists only in the first source, and a single
// value deviates by 0.
TEST(MovingFunctions, StdDeviationAcrossSources) {
    FunctionChart chart;
    for (double v : {2, 4, 4, 4, 5, 5, 7, 9}) chart.AddSource({v});
    chart.sources[0]->AddPoint(1, 1);  // index 1: only the first source has it
    auto* f = chart.Calculate(std::make_unique<TStdDeviationFunction>());
    EXPECT_NEAR(chart.ResultValues().at(0), std::sqrt(32.0 / 7), 1e-12);
    EXPECT_EQ(chart.ResultValues().at(1), 0);
    f->SetComplete(true);  // recalculates
    EXPECT_NEAR(chart.ResultValues().at(0), 2, 1e-12);
    // With no sources at all, the reading is 0.
    TStdDeviationFunction alone;
    EXPECT_EQ(alone.CalculateMany({}, 0), 0);
}

// The defaults are a weight of 0.2 and a period of 1. Each bad weight, NaN included, must throw
// std::runtime_error with the message below and leave the weight at 0.2. Setting 0.5 then
// recalculates 2, 4 into 2 and (2 + 4) / 2 = 3.
TEST(MovingFunctions, ExpAverageWeightIsChecked) {
    FunctionChart chart;
    chart.AddSource({2, 4});
    auto* f = chart.Calculate(std::make_unique<TExpAverageFunction>());
    EXPECT_EQ(f->Weight(), 0.2);
    EXPECT_EQ(f->Period(), 1);
    EXPECT_TRUE(f->MovingFunction());
    for (double bad : {-0.1, 1.5, double(NAN)}) {
        try {
            f->SetWeight(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "ExpAverage Weight must be between 0 and 1");
        }
        EXPECT_EQ(f->Weight(), 0.2) << bad;
    }
    f->SetWeight(0.5);  // recalculates
    EXPECT_EQ(chart.ResultValues(), (std::vector<double>{2, 3}));
}

}  // namespace
}  // namespace fv
