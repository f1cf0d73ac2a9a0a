// The function base: which points each walk combines and where the results go, and walks that must end
// whatever the period and the data.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_function.h"
#include "chart/fast_line.h"
#include "chart/date_steps.h"
#include "fake_chart.h"

namespace fv {
namespace {

// Until the standard functions arrive: the sum of a range of the source's values, and the sum across
// sources at an index. Calls are counted.
class SumFunction : public TChartFunction {
public:
    // The moving flag goes to SetMovingFunction in the constructor, so it is set before the
    // function is handed to a series and calculated.
    explicit SumFunction(bool moving = false) { SetMovingFunction(moving); }
    // A first index of -1 asks for the whole list, answered by ValueTotal. Otherwise the range is
    // inclusive at both ends: first 0 and last 2 over Y 1, 2, 3 give 6. Only this path counts
    // calls.
    double Calculate(TChartSeries& source, int first, int last) override {
        ++calls;
        TChartValueList* list = SourceValueList(source);
        if (first == -1) return list->ValueTotal();
        double sum = 0;
        for (int i = first; i <= last; ++i) sum += list->GetValue(i);
        return sum;
    }
    // A source shorter than the index adds nothing. In the several-sources test, index 0 gives 1 +
    // 100 = 101, and index 1 gives 2 alone because the other source holds one point.
    double CalculateMany(const std::vector<TChartSeries*>& sources, int index) override {
        double sum = 0;
        for (TChartSeries* s : sources)
            if (index < s->Count()) sum += SourceValueList(*s)->GetValue(index);
        return sum;
    }
    // Counts Calculate calls only, so a test can tell how many periods a recalculation walked.
    int calls = 0;
};

// The source's Y values are 1, 2, 3, ... in the order of the given X values, so each expected
// result is a sum of positions.
struct FunctionChart {
    Component owner;
    FakeChart chart;
    TChartSeries* source;
    TChartSeries* result;
    SumFunction* function;

    // The points are added before the result series exists. The function is set before the data
    // source, so attaching the source calculates with the sum already in place.
    explicit FunctionChart(std::vector<double> xs, bool moving = false) {
        source = owner.Make<TChartSeries>("Source");
        source->SetParentChart(&chart);
        for (std::size_t i = 0; i < xs.size(); ++i) source->AddPoint(xs[i], double(i + 1));
        result = owner.Make<TChartSeries>("Result");
        result->SetParentChart(&chart);
        auto f = std::make_unique<SumFunction>(moving);
        // A raw pointer is kept after ownership moves to the result series, so tests can still
        // reach the function's settings and call count.
        function = f.get();
        result->SetFunction(std::move(f));
        result->SetDataSource(source);
    }
    // The flag is set in the destructor body, before any member is destroyed. The series owned by
    // owner are destroyed after chart, which is declared later.
    ~FunctionChart() { chart.destroying = true; }
    std::vector<std::pair<double, double>> Points() const {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < result->Count(); ++i) p.emplace_back(result->GetXValue(i), result->GetYValue(i));
        return p;
    }
};

// X values 0 to n - 1, so a centred period of positions a..b lies at (a + b) / 2.
std::vector<double> Range(int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) xs.push_back(i);
    return xs;
}

using Points = std::vector<std::pair<double, double>>;

TEST(FunctionWalks, PeriodsAlignmentAndMovingWindows) {
    struct Case {
        const char* why;
        int n;
        double period;
        TFunctionPeriodStyle style;
        TFunctionPeriodAlign align;
        bool moving;
        Points expected;  // (X, sum of Y 1..n)
    };
    // Worked sums: with n 10 and period 3, positions 0-2 give Y 1+2+3 = 6 at centre X 1, and 3-5
    // give 15 at X 4. With period 0, X 0..3 give 10 at 1.5. In the moving window of 3, each result
    // sits at the X of the window's last point.
    const Case cases[] = {
        {"period 0: one point in the middle of the X range", 4, 0, psNumPoints, paCenter, false, {{1.5, 10}}},
        {"3 points a period over 10: the tenth gives none", 10, 3, psNumPoints, paCenter, false,
         {{1, 6}, {4, 15}, {7, 24}}},
        {"first position", 6, 3, psNumPoints, paFirst, false, {{0, 6}, {3, 15}}},
        {"last position", 6, 3, psNumPoints, paLast, false, {{2, 6}, {5, 15}}},
        {"a range of 2 X units, centred before its end", 5, 2, psRange, paCenter, false,
         {{0.999, 3}, {2.999, 7}, {4.999, 5}}},
        {"a moving window of 3", 5, 3, psNumPoints, paCenter, true, {{2, 6}, {3, 9}, {4, 12}}},
        {"a window longer than the points gives nothing", 4, 5, psNumPoints, paCenter, true, {}},
        {"a period that rounds to no points gives nothing", 5, 0.3, psNumPoints, paCenter, false, {}},
        {"a window that rounds to no points gives nothing", 5, 0.4, psNumPoints, paCenter, true, {}},
    };
    // BeginUpdate and EndUpdate hold recalculation, so the four settings are applied together and
    // calculated once.
    for (const Case& c : cases) {
        FunctionChart s(Range(c.n), c.moving);
        s.function->BeginUpdate();
        s.function->SetPeriod(c.period);
        s.function->SetPeriodStyle(c.style);
        s.function->SetPeriodAlign(c.align);
        s.function->EndUpdate();
        Points got = s.Points();
        // ASSERT_EQ leaves the whole test on a size mismatch, so later cases go unchecked after
        // the first failing one.
        ASSERT_EQ(got.size(), c.expected.size()) << c.why;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // X is compared within 1e-9 because range-centred positions such as 0.999 are
            // computed. The Y sums of small integers are exact.
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-9) << c.why << " #" << i;
            EXPECT_EQ(got[i].second, c.expected[i].second) << c.why << " #" << i;
        }
    }
}

// X 0, 1, 2 with a range of 0.3 give at least seven periods. A total of 6 shows each Y was counted
// exactly once, with Y 1 in the first period and Y 3 in the last.
TEST(FunctionWalks, RangePeriodsOfAFractionOfAUnit) {
    FunctionChart s({0, 1, 2});
    s.function->SetPeriodStyle(psRange);
    s.function->SetPeriod(0.3);
    // Boundaries 0.3, 0.6, 0.9, 1.2, ...: every point gets a period, the empty ones in between zeros.
    Points got = s.Points();
    ASSERT_GE(got.size(), 7u);
    double total = 0;
    for (auto& p : got) total += p.second;
    EXPECT_EQ(total, 6);
    EXPECT_EQ(got.front().second, 1);
    EXPECT_EQ(got.back().second, 3);
}

// Each refused value throws and leaves the period at its starting 0.
TEST(FunctionWalks, PeriodsThatAreNotNumbersAreRefused) {
    FunctionChart s(Range(4));
    for (double bad : {-1.0, double(NAN), double(INFINITY), -double(INFINITY)}) {
        EXPECT_THROW(s.function->SetPeriod(bad), std::runtime_error) << bad;
        EXPECT_EQ(s.function->Period(), 0) << bad;
    }
    // The message text is checked for a second negative value.
    try {
        s.function->SetPeriod(-2);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Function Period should be >= 0");
    }
}

TEST(FunctionWalks, LargeXWhereTheBoundaryNoLongerMoves) {
    // 1e20 + 1 == 1e20: the boundary stands still, and the remaining points make one period.
    FunctionChart s({1e20, 1e20, 2e20});
    s.function->SetPeriodStyle(psRange);
    s.function->SetPeriod(1);
    Points got = s.Points();
    ASSERT_EQ(got.size(), 1u);
    // 1 + 2 + 3 = 6: all three points fall in the single period.
    EXPECT_EQ(got[0].second, 6);
}

TEST(FunctionWalks, EmptyPeriodsAreBounded) {
    // Unordered X (the list does not sort) far apart: 1e12 periods lie between the points.
    FunctionChart s({});
    // The order is set before any point is added, so the points stay in insertion order, 1e12
    // sitting between 0 and 5.
    s.source->XValues->SetOrder(loNone);
    s.source->AddPoint(0, 1);
    s.source->AddPoint(1e12, 2);
    s.source->AddPoint(5, 4);
    s.source->AddPoint(NAN, 8);
    s.function->SetPeriodStyle(psRange);
    s.function->SetPeriod(1);
    Points got = s.Points();
    int zeros = 0;
    double total = 0;
    for (auto& p : got) {
        zeros += p.second == 0;
        total += p.second;
    }
    EXPECT_LE(zeros, TChartFunction::MaxEmptyPeriods);
    // 1 + 2 + 4 + 8 = 15, so the NaN point is counted too.
    EXPECT_EQ(total, 15);  // every point counted once
}

TEST(FunctionWalks, EmptyMonthsGiveZeroResults) {
    FunctionChart s({});
    // An exact date-time chart and a date-time X list make a period of 30 step by calendar months.
    s.chart.exactDateTime = true;
    s.source->XValues->SetDateTime(true);
    double jan5, jan20, mar3;
    ASSERT_TRUE(EncodeDate(2020, 1, 5, jan5) && EncodeDate(2020, 1, 20, jan20) && EncodeDate(2020, 3, 3, mar3));
    s.source->AddPoint(jan5, 1);
    s.source->AddPoint(jan20, 2);
    s.source->AddPoint(mar3, 4);
    s.function->BeginUpdate();
    s.function->SetPeriodStyle(psRange);
    s.function->SetPeriod(30);  // one month
    s.function->SetPeriodAlign(paFirst);
    s.function->EndUpdate();
    Points got = s.Points();
    ASSERT_EQ(got.size(), 3u);
    double feb1, mar1;
    EncodeDate(2020, 2, 1, feb1);
    EncodeDate(2020, 3, 1, mar1);
    // A month steps to the 1st of the next month: 5 January to 1 February holds the first two points,
    // February none (a zero result), March the third.
    EXPECT_EQ(got, (Points{{jan5, 3}, {feb1, 0}, {mar1, 4}}));
    EXPECT_TRUE(s.result->XValues->DateTime());  // taken from the source
}

// Results follow the first source's indexes and X values. The other source adds its Y only where
// it has an index: 0 + 1 + 100 at X 0 gives 101.
TEST(FunctionSources, SeveralSourcesGiveOnePointPerIndexOfTheFirst) {
    FunctionChart s(Range(3));
    s.source->SetPointLabel(1, "mid");
    auto* other = s.owner.Make<TChartSeries>("Other");
    other->SetParentChart(&s.chart);
    other->AddY(100);
    s.result->AddDataSource(other);
    // Recalculates with both sources attached.
    s.result->RefreshFromSource();
    Points got = s.Points();
    EXPECT_EQ(got, (Points{{0, 101}, {1, 2}, {2, 3}}));
    EXPECT_EQ(s.result->PointLabel(1), "mid");
}

// The extra list named "Close" is found through the lower-case "close", so the lookup ignores
// case. Its 10 + 20 = 30 is placed at the middle of X 0..1, 0.5.
TEST(FunctionSources, ValueSourceNamesTheListToRead) {
    FunctionChart s(Range(2));
    auto* extra = new TChartValueList(s.source, "Close");
    extra->InsertValue(0, 10);
    extra->InsertValue(1, 20);
    s.result->YValues->SetValueSource("close");
    Points got = s.Points();
    EXPECT_EQ(got, (Points{{0.5, 30}}));
}

TEST(FunctionSources, SinglePointOffGivesALevelSegment) {
    FunctionChart s(Range(4));
    // With single points off, the total of 10 is drawn at both the first X, 0, and the last X, 3.
    s.result->FunctionSinglePoint = false;
    s.result->RefreshFromSource();
    EXPECT_EQ(s.Points(), (Points{{0, 10}, {3, 10}}));
}

// A fast line calculated over the whole of its source is a level line from the first to the last X.
TEST(FunctionSources, AFastLineOfAWholeRangeFunctionIsALevelLine) {
    // Unlike the fixture, the fast line is built by hand. The destroying flag is set at the end
    // for the same reason as the fixture's destructor.
    Component owner;
    FakeChart chart;
    auto* source = owner.Make<TChartSeries>("Source");
    source->SetParentChart(&chart);
    for (int i = 0; i < 4; ++i) source->AddPoint(i, double(i + 1));
    auto* line = owner.Make<TFastLineSeries>("Line");
    line->SetParentChart(&chart);
    line->SetFunction(std::make_unique<SumFunction>());
    line->SetDataSource(source);
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->GetXValue(0), 0);
    EXPECT_EQ(line->GetXValue(1), 3);
    EXPECT_EQ(line->GetYValue(0), 10);
    EXPECT_EQ(line->GetYValue(1), 10);
    chart.destroying = true;
}

// A period of 2 over six points gives three periods, so EndUpdate runs Calculate three times.
// Added points do not recalculate; SetYValue does. Eight points then give four periods, the first
// being 10 + 2 = 12.
TEST(FunctionUpdates, HeldRecalculationRunsOnceAtTheEnd) {
    FunctionChart s(Range(6));
    s.function->calls = 0;
    s.function->BeginUpdate();
    s.function->SetPeriod(2);
    s.function->SetPeriodAlign(paLast);
    EXPECT_EQ(s.function->calls, 0);
    s.function->EndUpdate();
    EXPECT_EQ(s.function->calls, 3);
    s.function->SetPeriod(2);  // unchanged: nothing
    EXPECT_EQ(s.function->calls, 3);
    // A function series follows value changes of its source as a whole, not single added points.
    s.source->AddPoint(6, 7);
    s.source->AddPoint(7, 8);
    EXPECT_EQ(s.result->Count(), 3);
    s.source->SetYValue(0, 10);
    EXPECT_EQ(s.result->Count(), 4);
    EXPECT_EQ(s.result->GetYValue(0), 12);
}

// Attaching moves the function from result to other, which is recalculated with period 0 into one
// sum. Assign copies the period and its style into an unattached function.
TEST(FunctionUpdates, AttachMovesTheFunctionAndAssignCopiesPeriods) {
    FunctionChart s(Range(4));
    auto* other = s.owner.Make<TChartSeries>("Other");
    other->SetParentChart(&s.chart);
    other->SetDataSource(s.source);
    SumFunction* f = s.function;
    f->AttachToSeries(other);
    EXPECT_EQ(s.result->SeriesFunction(), nullptr);
    EXPECT_EQ(other->SeriesFunction(), f);
    EXPECT_EQ(f->ParentSeries(), other);
    EXPECT_EQ(other->Count(), 1);  // now a sum
    SumFunction copy;
    f->SetPeriod(3);
    f->SetPeriodStyle(psRange);
    copy.Assign(*f);
    EXPECT_EQ(copy.Period(), 3);
    EXPECT_EQ(copy.PeriodStyle(), psRange);
}

// Assigning a series moves its function and copies its sources. The original keeps the point it
// already calculated, while the copy calculates its own from the same source.
TEST(FunctionUpdates, AssignedSeriesTakeTheFunctionAndTheSources) {
    FunctionChart s(Range(4));
    auto* copy = s.owner.Make<TChartSeries>("Copy");
    copy->SetParentChart(&s.chart);
    SumFunction* f = s.function;
    copy->Assign(*s.result);
    EXPECT_EQ(copy->SeriesFunction(), f);  // moved: the original is left without one
    EXPECT_EQ(s.result->SeriesFunction(), nullptr);
    EXPECT_EQ(copy->DataSources(), std::vector<Component*>{s.source});
    EXPECT_EQ(s.Points(), (Points{{1.5, 10}}));
    ASSERT_EQ(copy->Count(), 1);  // calculated from the same source
    EXPECT_EQ(copy->GetYValue(0), 10);
}

}  // namespace
}  // namespace fv
