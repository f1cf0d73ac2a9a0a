// The series-type registry: entries without duplicates and with short texts, names that fill the lowest
// free number, and creating, cloning and changing the class of series on a chart.
#include <gtest/gtest.h>

#include "chart/chart_properties.h"
#include "chart/fast_line.h"
#include "chart/series_types.h"
#include "store_chart.h"

namespace fv {
namespace {

struct SeriesTypesTest : ::testing::Test {
    // Runs before every test, so each test starts with the store test classes registered; the
    // lookups below by class name expect TFastLineSeries, TSumFunction and TZLineSeries to be
    // found.
    void SetUp() override { RegisterStoreTestClasses(); }
};

TEST_F(SeriesTypesTest, EntriesAreKeptOnceWithTextsCutTo20Bytes) {
    const ChartClass* fast = FindChartClass("TFastLineSeries");
    ASSERT_NE(fast, nullptr);
    // The count is read before anything is added, so the sum entry registered below is expected at
    // index before, the end of the list.
    int before = ChartSeriesTypes().Count();
    RegisterChartEngineTypes();  // a second registration changes nothing
    EXPECT_EQ(ChartSeriesTypes().Count(), before);
    const ChartClass* sum = FindChartClass("TSumFunction");
    // Registering the same function class twice leaves one entry, and the first description is
    // kept, cut to 20 bytes: "A sum of every value of the source" becomes "A sum of every value".
    RegisterBasicFunctionType(sum, "A sum of every value of the source");
    RegisterBasicFunctionType(sum, "Again");
    ASSERT_EQ(ChartSeriesTypes().Count(), before + 1);
    const TChartSeriesType& entry = ChartSeriesTypes().GetItem(before);
    EXPECT_EQ(entry.Description, "A sum of every value");
    EXPECT_EQ(entry.GalleryPage, "Functions");
    EXPECT_EQ(entry.NumGallerySeries, 2);
    EXPECT_EQ(entry.SeriesClass, nullptr);
    // Removing the function class takes its entry out again, so the count returns to where it was.
    UnregisterFunctionTypes({sum});
    EXPECT_EQ(ChartSeriesTypes().Count(), before);
    // The fast line's own entry.
    bool found = false;
    // The loop keeps the result for the last entry of the fast line class; with entries kept once,
    // that is its only entry.
    for (const auto& e : ChartSeriesTypes().Items())
        if (e->SeriesClass == fast) found = e->Description == "Fast Line" && e->GalleryPage == "Standard";
    EXPECT_TRUE(found);
}

// A class's property table is made when it is first needed, once, and not at its registration.
struct CountedSeries : TFastLineSeries {
    using TFastLineSeries::TFastLineSeries;
};
// Counts the calls of CountedTable; the test resets it first, since the variable outlives a single
// test.
int countedTablesMade = 0;
// Handed to registration as the table maker: each call counts as one table made, and it returns
// the fast line table so that the entry counts can be compared.
const PropertyTable<TFastLineSeries>& CountedTable() {
    ++countedTablesMade;
    return FastLineProperties();
}

TEST_F(SeriesTypesTest, AClassTableIsMadeWhenFirstNeeded) {
    countedTablesMade = 0;
    const ChartClass* counted = RegisterChartClass<CountedSeries>("TCountedSeries", CountedTable, "TChartSeries");
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(countedTablesMade, 0) << "made at its registration";
    const PropertyTable<Component>& table = counted->Properties();
    EXPECT_EQ(countedTablesMade, 1);
    // A second Properties call answers the same table without calling the maker again.
    EXPECT_EQ(&counted->Properties(), &table);
    EXPECT_EQ(countedTablesMade, 1) << "made again";
    EXPECT_EQ(table.Entries().size(), FastLineProperties().Entries().size());
    // Unregistered so that the class does not stay in the registry after this test.
    UnregisterChartClass("TCountedSeries");
}

TEST_F(SeriesTypesTest, NewNamesTakeTheLowestFreeNumber) {
    Component owner;
    owner.Make<Component>("Series1");
    owner.Make<Component>("Series3");
    // Series1 and Series3 are taken, so the lowest free number is 2; any child of the owner counts
    // by its name, whatever its class.
    EXPECT_EQ(NewSeriesName(&owner), "Series2");
    // Function names are counted apart from series names, so with no ChartFunctionN child the
    // first is ChartFunction1.
    EXPECT_EQ(NewFunctionName(&owner), "ChartFunction1");
    owner.Make<Component>("ChartFunction1");
    EXPECT_EQ(NewFunctionName(&owner), "ChartFunction2");
    // With no owner no name is taken, so numbering starts at 1.
    EXPECT_EQ(NewSeriesName(nullptr), "Series1");
}

TEST_F(SeriesTypesTest, CreateAndCloneSeries) {
    StoreChart chart;
    // The series takes the chart as owner and becomes its first series; the function class given
    // also creates that function, named by its own counter.
    TChartSeries* s = CreateSeriesOfClass(nullptr, chart, *FindChartClass("TFastLineSeries"), FindChartClass("TSumFunction"));
    EXPECT_EQ(s->Name(), "Series1");
    EXPECT_EQ(s->Owner(), &chart);
    EXPECT_EQ(chart.GetSeries(0), s);
    ASSERT_NE(s->SeriesFunction(), nullptr);
    EXPECT_EQ(s->SeriesFunction()->Name(), "ChartFunction1");

    TChartSeries* plain = CreateSeriesOfClass(nullptr, chart, *FindChartClass("TFastLineSeries"));
    plain->SetTitle("Plain");
    plain->AddY(4);
    plain->AddY(5);
    // The clone joins the same chart with the lowest free name: Series1 and Series2 are taken, so
    // it gets Series3, and its title and both points are copied.
    TChartSeries* copy = CloneSeries(*plain);
    EXPECT_EQ(copy->Name(), "Series3");
    EXPECT_EQ(copy->Title(), "Plain");
    EXPECT_EQ(copy->Count(), 2);
    EXPECT_EQ(chart.SeriesCount(), 3);
}

TEST_F(SeriesTypesTest, ChangingTheClassKeepsNamePlaceEventsAndUsers) {
    StoreChart chart;
    const ChartClass& fast = *FindChartClass("TFastLineSeries");
    TChartSeries* first = CreateSeriesOfClass(nullptr, chart, fast);
    TChartSeries* series = CreateSeriesOfClass(nullptr, chart, fast);
    TChartSeries* user = CreateSeriesOfClass(nullptr, chart, fast);
    series->SetTitle("Kept");
    series->AddY(3);
    int cleared = 0;
    series->OnClearValues = [&](TChartSeries*) { ++cleared; };
    // The user reads series' values, so after the change it must name the new object and still
    // hold its one point.
    user->SetDataSource(series);
    TChartSeries* before = series;
    // The series pointer is passed by reference and pointed at a new object of the Z line class.
    ChangeSeriesClass(series, *FindChartClass("TZLineSeries"));
    ASSERT_NE(series, before);
    EXPECT_NE(dynamic_cast<ZLineSeries*>(series), nullptr);
    EXPECT_EQ(series->Name(), "Series2");
    EXPECT_EQ(series->Title(), "Kept");
    EXPECT_EQ(chart.GetSeries(0), first);
    EXPECT_EQ(chart.GetSeries(1), series);
    EXPECT_EQ(chart.GetSeries(2), user);
    EXPECT_EQ(chart.SeriesCount(), 3);
    ASSERT_EQ(user->DataSources().size(), 1u);
    EXPECT_EQ(user->DataSource(), series);
    EXPECT_EQ(user->Count(), 1);
    // The clear handler set before the change fires on the new object.
    series->Clear();
    EXPECT_EQ(cleared, 1);
    // The same class again: nothing happens.
    TChartSeries* same = series;
    // Changing to the class it already has leaves the pointer as it was.
    ChangeSeriesClass(series, *FindChartClass("TZLineSeries"));
    EXPECT_EQ(series, same);
}

}  // namespace
}  // namespace fv
