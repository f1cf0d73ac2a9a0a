// The chart window: the row and field choices as tables (with the rows held within the records), the
// redraw's series and colours, the chart file on the first show after each load, the sizes, the bitmap
// and the close.
#include <gtest/gtest.h>

#include "chart/chart_store.h"
#include "chart/series/series_registration.h"
#include "chart/series_types.h"
#include "chartui/editor/chart_edit_form.h"
#include "chartui/series/series_page.h"
#include "chartui/window/chart_window.h"
#include "platform/fs/files.h"
#include "dialog_fixture.h"
#include "support/hub_fixture.h"

namespace fv::testing {
namespace {

// Each case gives ChosenRows a row text, the state of the all-rows box and a record count, and
// expects the 1-based record numbers it plots. For example "8-12" over 10 records keeps only 8, 9
// and 10, because the range stops at the last record.
TEST(RozizAChoice, RowTexts) {
    struct Case {
        const char* text;
        bool all;
        int records;
        std::vector<int> rows;
        const char* why;
    } cases[] = {
        {"5-35", false, 40, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                             30, 31, 32, 33, 34, 35}, "a range, both ends included"},
        {"3,8", false, 10, {3, 8}, "a list"},
        {"8,3,3", false, 10, {3, 8}, "a list plots in record order, each record once"},
        {"35-5", false, 40, {}, "a reversed range plots nothing"},
        {"1,2,3", true, 4, {1, 2, 3, 4}, "the box takes every record whatever the text"},
        {"", false, 5, {}, "no text and no box: no row"},
        {"-5", false, 10, {1, 2, 3, 4, 5}, "a range from below 1 starts at record 1 (no entry before the first)"},
        {"0-3", false, 10, {1, 2, 3}, "a range from 0 starts at record 1"},
        {"8-12", false, 10, {8, 9, 10}, "a range past the last record stops at it"},
        {"12-20", false, 10, {}, "a range wholly past the records plots nothing"},
        {"3,11", false, 10, {3}, "a list names only records there are"},
        {"2- 4", false, 10, {2, 3, 4}, "blanks after the dash are skipped"},
        {"2,4-6", false, 10, {2, 3, 4, 5, 6}, "the first number is read up to the first non-digit"},
        {"x-3", false, 10, {1, 2, 3}, "no digits read as 0"},
        {"4-99999999999999999999", false, 6, {4, 5, 6}, "a number too long for an int is held at the last record"},
        {"1-3", false, 0, {}, "no records, no rows"},
    };
    // The reason and the text go into the failure message, so a failing row of the table names
    // itself.
    for (const Case& c : cases) EXPECT_EQ(ChosenRows(c.text, c.all, c.records), c.rows) << c.why << ": " << c.text;
}

// ChosenFields turns a field text into field numbers, ascending and without repeats: "7,2,2" gives
// {2, 7}, and "0,21,20" keeps only 20.
TEST(RozizAChoice, FieldTexts) {
    struct Case {
        std::string text;
        std::vector<int> fields;
        const char* why;
    } cases[] = {
        {"1,2,5,7", {1, 2, 5, 7}, "the design-time choice"},
        {"7,2,2", {2, 7}, "ascending, each field once"},
        {"1, 2", {1}, "a blank next to a number spoils it"},
        {"", {}, "nothing chosen"},
        {"0,21,20", {20}, "only fields 1 to 20"},
        {"12", {12}, "two digits"},
        {std::string(300, ',') + "5", {5}, "a long text is read to its 301st character"},
        {std::string(301, ',') + "5", {}, "and no further"},
    };
    // The length cases work like this: 300 commas and "5" make 301 characters, so the 5 is read.
    // With 301 commas the 5 is the 302nd character and is dropped.
    for (const Case& c : cases) EXPECT_EQ(ChosenFields(c.text), c.fields) << c.why;
}

// The palette is looked up by series index, and index 13 gives the same colour as index 0. So the
// colours repeat after thirteen entries.
TEST(RozizAChoice, PaletteOfThirteenColours) {
    EXPECT_EQ(RozizASeriesColor(0), 0x0000FFu);
    EXPECT_EQ(RozizASeriesColor(1), 0xFF0000u);
    EXPECT_EQ(RozizASeriesColor(3), 0x00FFFFu);
    EXPECT_EQ(RozizASeriesColor(12), 0x808000u);
    EXPECT_EQ(RozizASeriesColor(13), RozizASeriesColor(0)) << "the 14th series is red again";
}

// The fixture fills ten records with known values and gives short helpers for the window, its
// chart and a redraw.
class RozizAFormTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();  // the chart window is made there
        // The series types are registered before any test looks up a series class by name, as the
        // editor test does with TBarSeries.
        RegisterStandardSeriesTypes();
        RegisterChartEngineTypes();
        // Record n has n in field 1, 10 n in field 2 and so on; field 20 holds no digits.
        for (int n = 1; n <= 10; ++n) {
            // Record n sits at index n - 1. Field f of it holds n * f, so field 7 of record 10
            // reads "70".
            DatabaseRecord& r = program->RecordTable[std::size_t(n - 1)];
            for (int f = 1; f <= 19; ++f) r.Field[std::size_t(f - 1)] = std::to_string(n * f);
            // Index 19 is field 20. Its text has no digits, so it plots as 0.
            r.Field[19] = "none";
        }
        // Record 2's field 1 is replaced. The redraw keeps only its digits and point, so it plots
        // as 2000.5.
        program->RecordTable[1].Field[0] = "-2,000.5 kg";  // only digits and points count
        // Only ten records count, so a range such as "8-12" stops at record 10.
        program->RecordCount = 10;
        // The log is cleared so each test sees only the messages it caused.
        Messages().ClearLog();
    }
    TRozizAForm& Window() { return *program->RozizAForm; }
    TChart& Chart() { return *Window().ChartVue; }
    // Collects every y value of a series, so a whole series can be compared in one step.
    static std::vector<double> Values(TChartSeries& series) {
        std::vector<double> values;
        for (int i = 0; i < series.Count(); ++i) values.push_back(series.YValues->GetValue(i));
        return values;
    }
    // Both texts go through UserSetText, the path a user's typing takes. An empty row text checks
    // the all-rows box again, so the default plots every record.
    void Plot(const std::string& fields, const std::string& rows = {}) {
        Window().WhichFields->UserSetText(fields);
        Window().WhichRows->UserSetText(rows);
        Window().ReDrawButton->Click();
    }
};

// Every plotted series shows one colour: its points', which the legend draws as the series' own.
TEST_F(RozizAFormTest, ASeriesShowsTheSameColourInTheLegendAsOnThePlot) {
    Plot("1,2,5");
    // The second drawing reuses the series made by the first one, and those kept series must get
    // their colours too.
    Plot("1,2,5");  // the series kept from the first drawing as well
    ASSERT_EQ(Chart().SeriesCount(), 3);
    for (int i = 0; i < 3; ++i) {
        TChartSeries& series = *Chart().GetSeries(i);
        SCOPED_TRACE(series.Name());
        // Series i takes palette entry i.
        EXPECT_EQ(series.SeriesColor(), RozizASeriesColor(i));
        ASSERT_GT(series.Count(), 0);
        // The first point's colour is the one the plot shows, and it must match the series colour
        // the legend draws.
        EXPECT_EQ(series.ValueColor(0), series.SeriesColor());
    }
}

// A colour set in the editor stays through redraws of the same fields, and through the chart file into
// the next session; new series still take the palette's colours.
TEST_F(RozizAFormTest, ASeriesColourSetInTheEditorIsKept) {
    Plot("1,2");
    // Series 1 is recoloured directly on the series, as the editor would do it.
    Chart().GetSeries(1)->SetSeriesColor(ClFuchsia);  // what the editor's colour button does
    // The same fields are plotted again, so the redraw must keep fuchsia and not reapply palette
    // entry 1.
    Plot("1,2");
    auto expectColours = [&](std::vector<Color> colours) {
        ASSERT_EQ(Chart().SeriesCount(), int(colours.size()));
        for (std::size_t i = 0; i < colours.size(); ++i) {
            TChartSeries& s = *Chart().GetSeries(int(i));
            EXPECT_EQ(s.SeriesColor(), colours[i]) << "series " << i;
            ASSERT_GT(s.Count(), 0);
            EXPECT_EQ(s.ValueColor(0), colours[i]) << "the plot shows it too, series " << i;
        }
    };
    expectColours({RozizASeriesColor(0), ClFuchsia});
    // Adding field 5 appends a third series at index 2. It takes palette entry 2, while series 1
    // stays fuchsia.
    Plot("1,2,5");
    expectColours({RozizASeriesColor(0), ClFuchsia, RozizASeriesColor(2)});

    // The chart file keeps it: a new session reads the file and redraws.
    SaveChartFile(Chart(), "kept.cht");
    // Green is set after the save. The reload must bring back fuchsia, which shows the colour came
    // from the file.
    Chart().GetSeries(1)->SetSeriesColor(ClGreen);
    Window().Close();
    program->ChartFileName = "kept.cht";
    // DatabaseLoaded with a new file name marks the file to be read. The Show below then reads it
    // and redraws.
    Window().DatabaseLoaded();
    Window().Show();
    expectColours({RozizASeriesColor(0), ClFuchsia, RozizASeriesColor(2)});
}

// Checks the values the window starts with before any user action.
TEST_F(RozizAFormTest, TheWindowAsDesigned) {
    TRozizAForm& w = Window();
    EXPECT_EQ(w.Caption(), "Chart");
    EXPECT_TRUE(w.WhichRowsCheckBox->Checked());
    // The row text is a real row choice, even though the box starts checked.
    EXPECT_EQ(w.WhichRows->Text(), "1,2,3,4,5,6") << "a choice of rows, not the box's name";
    EXPECT_EQ(w.WhichFields->Text(), "1,2,5,7");
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Chart Vue"});
    EXPECT_TRUE(Chart().AnimatedZoom);
    ASSERT_EQ(Chart().SeriesCount(), 1);
    EXPECT_EQ(Chart().GetSeries(0)->Name(), "Series1");
    EXPECT_EQ(Chart().GetSeries(0)->SeriesColor(), ClRed);
    EXPECT_EQ(w.ChartCommander->GetPanel(), &Chart());
    EXPECT_EQ(w.ChartScrollBar1->Chart(), &Chart());
    EXPECT_TRUE(w.ChartScrollBar1->Enabled());
    EXPECT_EQ(w.ChartScrollBar1->Position(), 15000);
    EXPECT_EQ(w.ChartEditorTitle, "Chart Vue from Pelmarix");
}

TEST_F(RozizAFormTest, AnEmptyRowChoiceMeansAllRows) {
    TRozizAForm& chart = Window();
    struct Case {
        const char* rows;
        bool all;
    };
    // A blank text, a text of spaces and "(null)" check the all-rows box. Any other text unchecks
    // it, including "x", which selects no row at all.
    for (const Case& c : {Case{"1,2,3", false}, Case{"", true}, Case{"5-35", false}, Case{" ", true},
                          Case{"x", false}, Case{"(null)", true}}) {
        chart.WhichRows->UserSetText(c.rows);
        EXPECT_EQ(chart.WhichRowsCheckBox->Checked(), c.all) << c.rows;
    }
}

TEST_F(RozizAFormTest, OneLineSeriesPerFieldColouredPointByPoint) {
    // The row text is empty, so all ten records are plotted.
    Plot("1,2,5,7");  // the row text is empty: every row
    ASSERT_EQ(Chart().SeriesCount(), 4);
    // These are the first four palette entries, in series order.
    const Color colours[] = {0x0000FF, 0xFF0000, 0x008000, 0x00FFFF};
    for (int i = 0; i < 4; ++i) {
        TChartSeries& s = *Chart().GetSeries(i);
        EXPECT_NE(dynamic_cast<TLineSeries*>(&s), nullptr);
        ASSERT_EQ(s.Count(), 10);
        for (int p = 0; p < 10; ++p) EXPECT_EQ(s.ValueColor(p), colours[i]) << "series " << i << " point " << p;
    }
    EXPECT_EQ(Chart().GetSeries(0)->YValues->GetValue(0), 1);
    // "-2,000.5 kg" keeps only its digits and point, which gives "2000.5".
    EXPECT_EQ(Chart().GetSeries(0)->YValues->GetValue(1), 2000.5) << "the sign and the separator are dropped";
    // Series 3 is field 7, and its tenth point is record 10: 7 * 10 = 70.
    EXPECT_EQ(Chart().GetSeries(3)->YValues->GetValue(9), 70) << "field 7 of record 10";
    EXPECT_EQ(Chart().AllowPanning, TPanningMode::pmHorizontal);
    EXPECT_TRUE(Chart().LeftAxis()->Automatic());
    EXPECT_TRUE(Chart().BottomAxis()->Automatic());

    // Field 20 over rows 3 and 8 gives two points. Both are 0, because "none" has no digits.
    Plot("20", "3,8");
    ASSERT_EQ(Chart().SeriesCount(), 1);
    ASSERT_EQ(Chart().GetSeries(0)->Count(), 2);
    EXPECT_EQ(Chart().GetSeries(0)->YValues->GetValue(0), 0) << "a field without digits plots as 0";

    // Fourteen fields give fourteen series. Index 13 wraps back to palette entry 0, which is
    // ClRed.
    Plot("1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    ASSERT_EQ(Chart().SeriesCount(), 14);
    EXPECT_EQ(Chart().GetSeries(13)->ValueColor(0), ClRed) << "the 14th series takes the first colour";
}

// Going from four fields to two keeps the first two series objects in place and frees the other
// two.
TEST_F(RozizAFormTest, FewerFieldsFreeTheSeriesNoLongerPlotted) {
    Plot("1,2,5,7");
    TChartSeries* first = Chart().GetSeries(0);
    TChartSeries* second = Chart().GetSeries(1);
    const std::string gone = Chart().GetSeries(3)->Name();
    // The window's component count is taken while four series exist, so freed series show up as a
    // drop in this count.
    const int owned = int(Window().Components().size());
    Plot("2,7", "2-6");
    ASSERT_EQ(Chart().SeriesCount(), 2);
    // The series at index 0 is the same object as before, though it now plots field 2 instead of
    // field 1.
    EXPECT_EQ(Chart().GetSeries(0), first);
    EXPECT_EQ(Chart().GetSeries(1), second);
    // Rows "2-6" are five records. The first point is field 2 of record 2, which is 2 * 2 = 4.
    EXPECT_EQ(first->Count(), 5);
    EXPECT_EQ(first->YValues->GetValue(0), 4) << "field 2 of record 2";
    EXPECT_EQ(Window().FindComponent(gone), nullptr) << "a removed series is freed, not kept by the window";
    EXPECT_EQ(int(Window().Components().size()), owned - 2);
    // Each round ends with one field plotted. One series against four gives owned - 3, and the
    // count stays there however many rounds run.
    for (int i = 0; i < 5; ++i) Plot("1,2,5,7"), Plot("1");
    EXPECT_EQ(int(Window().Components().size()), owned - 3) << "redraws do not pile up series";
}

TEST_F(RozizAFormTest, NoFieldChosen) {
    Plot("1,2");
    // The box is unchecked and the row text is "3", so a row is chosen. Only the field choice is
    // missing.
    Window().WhichRowsCheckBox->SetChecked(false);
    Window().WhichRows->SetText("3");
    // "x" yields no field numbers.
    Window().WhichFields->UserSetText("x");
    Window().ReDrawButton->Click();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"You have not specified any fields to plot. Please specify."});
    // The warning leaves the two series and their ten points as they were.
    EXPECT_EQ(Chart().SeriesCount(), 2) << "the chart is not touched";
    EXPECT_EQ(Chart().GetSeries(0)->Count(), 10);

    Messages().ClearLog();
    // With every row chosen and no field, the redraw shows no warning and empties the chart.
    Plot("");  // the empty row text checks the box again
    EXPECT_TRUE(Messages().Messages().empty());
    EXPECT_EQ(Chart().SeriesCount(), 0) << "with every row chosen and no field, no series";
}

// The chart file is read on the first Show after a load. A later Show only redraws, and a load
// while the window is open reads the file at once.
TEST_F(RozizAFormTest, TheChartFileIsReadOnTheFirstShowAfterEachLoad) {
    // A stored chart of three series with a title of its own.
    {
        TChart stored(nullptr);
        stored.Title().SetText({"Stored"});
        for (int i = 0; i < 3; ++i) {
            // Three series are stored, each with one point, so the test can tell the stored series
            // from the window's own.
            auto* s = new TLineSeries(&stored, "Kept" + std::to_string(i));
            s->AddY(1);
            stored.AddSeries(*s);
        }
        SaveChartFile(stored, "folivex.cht");
    }
    // SetText sets two fields, so the redraw that follows the read keeps just two of the three
    // stored series.
    Window().WhichFields->SetText("1,2");
    Window().Show();
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Stored"});
    ASSERT_EQ(Chart().SeriesCount(), 2) << "the stored series, as many as the fields choose";
    EXPECT_EQ(Chart().GetSeries(0)->Name(), "Kept0");
    // The stored single point is replaced by one point for each of the ten records.
    EXPECT_EQ(Chart().GetSeries(0)->Count(), 10) << "refilled from the records";

    // The title is edited by hand so the test can see whether a later Show reads the file again.
    Chart().Title().SetText({"Edited"});
    Window().Close();
    Window().Show();
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Edited"}) << "a later show only redraws";

    // Another database is opened: its own chart file is read at the next show.
    {
        TChart other(nullptr);
        other.Title().SetText({"Other"});
        SaveChartFile(other, "other.cht");
    }
    Window().Close();
    program->ChartFileName = "other.cht";
    // The window is closed, so this load only marks the file. Nothing is read yet.
    Window().DatabaseLoaded();
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Edited"}) << "read when shown, not before";
    Window().Show();
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Other"});

    // A load while the window is open reads the file at once.
    Chart().Title().SetText({"Edited again"});
    // This load comes while the window is shown, so the file is read at once and the hand-edited
    // title is lost.
    Window().DatabaseLoaded();
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Other"});
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(RozizAFormTest, AChartFileThatCannotBeReadIsReportedOnceAndTheWindowStillWorks) {
    ASSERT_TRUE(WriteWholeFile("folivex.cht", "not a chart"));
    // The unreadable file's message names the file. The Show still runs its redraw with the design
    // fields "1,2,5,7", which is four series.
    Window().Show();
    ASSERT_EQ(Messages().Messages().size(), 1u);
    EXPECT_EQ(Messages().Messages()[0], "Wrong *.CHF file format (file \"folivex.cht\")");
    EXPECT_EQ(Chart().SeriesCount(), 4) << "the redraw ran all the same";
    EXPECT_EQ(Chart().Title().Text(), std::vector<std::string>{"Chart Vue"}) << "the chart stays as it was";

    Window().Close();
    // A second Show after the same load does not read the file again, so the message is not
    // repeated.
    Window().Show();
    EXPECT_EQ(Messages().Messages().size(), 1u) << "reported once";

    Window().SetBounds(0, 0, 800, 450);
    // Resizing still works after the failed read. The chart's width is 800 - 649 + 577 = 728.
    EXPECT_EQ(Window().ChartVue->Width(), 800 - 649 + 577) << "resizes work";
}

TEST_F(RozizAFormTest, AMessageAboutAChartFileNamesTheFile) {
    // The header of a chart file of this layout, then the class name's length.
    const std::string header("\x60\x30\x99\x00\x01\x00", 6);
    // Writes n as four bytes, lowest byte first.
    auto u32 = [](std::uint32_t n) {
        return std::string{char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
    };
    struct Case {
        std::string bytes;
        const char* message;
        const char* why;
    } cases[] = {
        {"not a chart", "Wrong *.CHF file format", "a foreign file"},
        {header + u32(100) + "TChart", "Stream read error", "a name longer than the bytes left"},
        {header + u32(2u << 20) + "TChart", "String too long in stream", "a name longer than any string"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case writes its own file name, so each message is checked against the name of the
        // file that failed.
        const std::string file = "damaged" + std::to_string(++n) + ".cht";
        ASSERT_TRUE(WriteWholeFile(file, c.bytes));
        Messages().ClearLog();
        program->ChartFileName = file;
        // DatabaseLoaded before each Show makes every case a first Show, so every file is read.
        Window().DatabaseLoaded();
        Window().Show();
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{std::string(c.message) + " (file \"" + file + "\")"});
        // Closing here lets the next case's Show count as the first Show after its load.
        Window().Close();
    }
}

// Every control lies inside its parent's client area, and no two controls of one parent overlap.
void ExpectLaidOut(const Control& parent, const std::string& where) {
    const auto controls = parent.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        // A hidden control is skipped both as a child and as a partner in the overlap check.
        if (!c.Visible()) continue;
        EXPECT_GE(c.Left(), 0) << where << ": " << c.Name();
        EXPECT_GE(c.Top(), 0) << where << ": " << c.Name();
        EXPECT_LE(c.Left() + c.Width(), parent.ClientWidth()) << where << ": " << c.Name() << " in " << parent.Name();
        EXPECT_LE(c.Top() + c.Height(), parent.ClientHeight()) << where << ": " << c.Name() << " in " << parent.Name();
        EXPECT_GT(c.Width(), 0) << where << ": " << c.Name();
        EXPECT_GT(c.Height(), 0) << where << ": " << c.Name();
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& d = *controls[j];
            if (!d.Visible()) continue;
            // Two rectangles are apart when one lies wholly to the left of, right of, above or
            // below the other. Edges that touch count as apart.
            const bool apart = c.Left() + c.Width() <= d.Left() || d.Left() + d.Width() <= c.Left() ||
                               c.Top() + c.Height() <= d.Top() || d.Top() + d.Height() <= c.Top();
            EXPECT_TRUE(apart) << where << ": " << c.Name() << " overlaps " << d.Name();
        }
        // Children are checked against their own parent's client area, under the same label.
        ExpectLaidOut(c, where);
    }
}

// The window never goes below 649 by 320, and each dimension is held on its own. A 300 by 900
// request becomes 649 by 900.
TEST_F(RozizAFormTest, EverySizeTheWindowTakesIsLaidOut) {
    TRozizAForm& w = Window();
    ExpectLaidOut(w, "as made");
    EXPECT_EQ(w.Width(), TRozizAForm::DesignWidth);
    struct Case { int width, height; int takenWidth, takenHeight; const char* why; } cases[] = {
        {649, 400, 649, 400, "the design size"},
        {800, 500, 800, 500, "larger"},
        {1600, 1200, 1600, 1200, "much larger"},
        {700, 400, 700, 400, "the first resize counts like any other"},
        {649, 320, 649, 320, "the smallest size"},
        {1, 1, 649, 320, "a size below the smallest is the smallest"},
        {300, 900, 649, 900, "too narrow but high"},
        {1200, 100, 1200, 320, "wide but too low"},
        {649, 400, 649, 400, "and back: the design size again"},
    };
    // The window is shown first, so the first resize happens on a visible window.
    w.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        w.SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(w.Width(), c.takenWidth);
        EXPECT_EQ(w.Height(), c.takenHeight);
        ExpectLaidOut(w, c.why);
        // The chart and its scroll bar take the room the fixed rows leave; the top strip keeps its height.
        EXPECT_EQ(w.ChartVue->Width(), c.takenWidth - 649 + 577);
        EXPECT_EQ(w.ChartVue->Height(), c.takenHeight - 400 + 170);
        EXPECT_EQ(w.ChartScrollBar1->Width(), w.ChartVue->Width());
        EXPECT_EQ(w.Panel1->Height(), 49);
        EXPECT_EQ(w.Panel2->Height(), 34);
    }
}

// Each Down takes 5 pixels off the chart's width and height, and each Up gives 5 back. The chart
// never grows past its place and never shrinks below 20 by 20.
TEST_F(RozizAFormTest, DownAndUpScaleTheChartWithinItsPlace) {
    TRozizAForm& w = Window();
    w.UpButton->Click();
    // At full size Up changes nothing. The chart stays at its design place of 577 by 170.
    EXPECT_EQ(w.ChartVue->Width(), 577) << "never larger than its place";
    EXPECT_EQ(w.ChartVue->Height(), 170);
    w.DownButton->Click();
    w.DownButton->Click();
    // Two Downs remove 10 pixels from each dimension.
    EXPECT_EQ(w.ChartVue->Width(), 567);
    EXPECT_EQ(w.ChartVue->Height(), 160);
    w.UpButton->Click();
    EXPECT_EQ(w.ChartVue->Width(), 572);
    // The scale is kept when the window changes size.
    w.SetBounds(0, 0, 749, 500);
    // At 749 by 500 the place is 677 by 270. The kept 5-pixel shrink gives 672 by 265.
    EXPECT_EQ(w.ChartVue->Width(), 672);
    EXPECT_EQ(w.ChartVue->Height(), 265);
    w.SetBounds(0, 0, 649, 400);
    // 200 Downs would go far below the floor, so the chart stops at 20 by 20.
    for (int i = 0; i < 200; ++i) w.DownButton->Click();
    EXPECT_EQ(w.ChartVue->Width(), 20);
    EXPECT_EQ(w.ChartVue->Height(), 20);
    ExpectLaidOut(w, "the smallest chart");
    w.UpButton->Click();
    // The shrink is held at the floor and not counted further down. One Up therefore shows at
    // once: 20 + 5 = 25.
    EXPECT_EQ(w.ChartVue->Width(), 25) << "the first Up after the smallest shows at once";
}

TEST_F(RozizAFormTest, RestoredPartSizesAreLaidOutAgain) {
    TRozizAForm& w = Window();
    // Sizes as an older program stored them after shrinking the window to 1 x 1 and back.
    w.SetBounds(0, 0, 800, 500);
    // The stored sizes are out of range on purpose: a chart wider than its place, and a tall
    // Panel1.
    w.ChartVue->SetBounds(w.ChartVue->Left(), w.ChartVue->Top(), 2000, 3);
    w.Panel1->SetBounds(w.Panel1->Left(), w.Panel1->Top(), 90, 400);
    w.ChartScrollBar1->SetBounds(w.ChartScrollBar1->Left(), w.ChartScrollBar1->Top(), 5, 17);
    // SizesRestored lays out the parts again from the window's size.
    w.SizesRestored();
    ExpectLaidOut(w, "restored");
    // A chart wider than its place is given the full place, 728 wide, instead of a negative
    // shrink.
    EXPECT_EQ(w.ChartVue->Width(), 800 - 649 + 577) << "a chart wider than its place is not scaled";
    EXPECT_EQ(w.Panel1->Height(), 49);

    // A chart stored 10 pixels smaller than its place keeps that scale.
    w.ChartVue->SetBounds(w.ChartVue->Left(), w.ChartVue->Top(), 800 - 649 + 567, 500 - 400 + 160);
    w.SizesRestored();
    EXPECT_EQ(w.ChartShrink(), 10);
    EXPECT_EQ(w.ChartVue->Width(), 800 - 649 + 567);
}

TEST_F(RozizAFormTest, SaveImageAsksWhereWithTheImageFolderOfTheMoment) {
    program->DatabaseImageDirectory = "/pictures/now";
    auto& dialogs = app->ScriptedDialogBoxes();
    // No file is queued for the scripted dialog, so it is cancelled and nothing is written. Its
    // options are still recorded.
    Window().StoreImageButton->Click();  // cancelled
    EXPECT_EQ(dialogs.lastFileOptions.InitialDirectory, "/pictures/now");
    EXPECT_EQ(dialogs.lastFileOptions.DefaultExtension, "bmp");
    ASSERT_EQ(dialogs.lastFileOptions.Filters.size(), 1u);
    EXPECT_EQ(dialogs.lastFileOptions.Filters[0].second, "*.bmp");
    EXPECT_FALSE(PathExistsOnDisk(dir.File("chart.bmp")));

    // The image folder changes between clicks. The dialog must take the folder current at that
    // moment.
    program->DatabaseImageDirectory = dir.Path();
    dialogs.files.push_back(dir.File("chart.bmp"));
    Window().StoreImageButton->Click();
    EXPECT_EQ(dialogs.lastFileOptions.InitialDirectory, dir.Path()) << "set as the dialog opens";
    const std::string bmp = ReadWholeFile(dir.File("chart.bmp")).value_or("");
    // A bitmap file begins with "BM" and has a 54-byte header, so a longer file holds pixels after
    // it.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");

    // The folder does not exist, so the write fails and one message reports it.
    dialogs.files.push_back(dir.File("no/such/folder/chart.bmp"));
    Window().StoreImageButton->Click();
    EXPECT_EQ(Messages().Messages().size(), 1u) << "a write that fails is reported";
}

// Closing from the button and from the frame both set ChartModified to 1.
TEST_F(RozizAFormTest, EveryCloseMarksTheChartForSaving) {
    TRozizAForm& chart = Window();
    chart.Show();
    chart.CloseButton->Click();
    EXPECT_EQ(program->ChartModified, 1);
    EXPECT_FALSE(chart.Visible());

    // The flag is reset, so the second check proves the frame's close sets it on its own.
    program->ChartModified = 0;
    chart.Show();
    chart.Close();  // the window's frame
    EXPECT_EQ(program->ChartModified, 1);
}

TEST_F(RozizAFormTest, TheEditorOpensFromTheToolbarThroughTheWindow) {
    std::vector<std::string> opened;
    // The hook records each editor request instead of opening an editor.
    Window().OnEditChart = [&](TCustomChart& chart, const std::string& title) {
        EXPECT_EQ(&chart, &Chart());
        opened.push_back(title);
    };
    // The toolbar's Edit passes an empty title. The window's editor action passes
    // ChartEditorTitle.
    Window().ChartCommander->Edit->Click();
    Window().ChartEditor1Execute();
    // The toolbar asks for no title of its own; the window's editor component has its title.
    EXPECT_EQ(opened, (std::vector<std::string>{"", "Chart Vue from Pelmarix"}));
}

TEST_F(RozizAFormTest, EditOpensTheChartEditorOnTheWindowsChart) {
    std::string caption;
    int seriesListed = -1;
    // No OnEditChart hook is set here, so Edit opens the real editor. The WhenShown callback reads
    // it and closes it.
    WhenShown<TChartEditForm>([&](TChartEditForm& editor) {
        caption = editor.Caption();
        seriesListed = editor.LBSeries->Count();
        editor.Close();
    });
    Window().ChartCommander->Edit->Click();
    EXPECT_EQ(caption, "Editing ChartVue") << "the toolbar's editor is captioned after the chart's name";
    EXPECT_EQ(seriesListed, Chart().SeriesCount()) << "the editor lists the chart's own series";
}

// The editor's "Data Source" tab names the records' field that fills each of the window's series, not
// "Random Values"; a series the user adds keeps the page's own styles, and one the user gives random
// values shows them until the window fills it again.
TEST_F(RozizAFormTest, TheEditorShowsWhichFieldOfTheRecordsFillsEachSeries) {
    // Two fields give two window series. A bar series created on the window is then added as the
    // third row.
    Plot("2,5");
    TChartSeries* added = CreateSeriesOfClass(&Window(), Chart(), *FindChartClass("TBarSeries"));
    // The added series gets random sample points, as a new series from the gallery would.
    added->FillSampleValues(5);  // as the gallery gives a new series its points

    struct Seen {
        std::string style;
        bool dataPageShown;
        int entries;
    };
    // Opens the editor and selects a series row. It then moves to the Data Source tab and records
    // the style text, whether PCData shows and the style count.
    auto look = [&](int row) {
        Seen seen{};
        WhenShown<TChartEditForm>([&](TChartEditForm& editor) {
            editor.LBSeries->UserSelect(row);
            editor.MainPage->UserSelectPage(editor.TabSeries);
            auto* page = dynamic_cast<TFormChartSeries*>(&editor.SeriesPage()->PageForm());
            ASSERT_NE(page, nullptr);
            page->PageSeries->UserSelectPage(page->TabDataSource);
            seen = {page->CBDataSourcestyle->Text(), page->PCData->Visible(), page->CBDataSourcestyle->Count()};
            editor.Close();
        });
        Window().ChartCommander->Edit->Click();
        return seen;
    };
    struct Case {
        int row;
        const char* style;
        int entries;
    };
    // The window's series list a fourth style entry naming their field. The user's series keeps
    // the page's three.
    const Case cases[] = {
        {0, "Field 2 of the records", 4},
        {1, "Field 5 of the records", 4},
        {2, "Random Values", 3},  // the user's own series
    };
    for (const Case& c : cases) {
        Seen seen = look(c.row);
        EXPECT_EQ(seen.style, c.style) << "row " << c.row;
        EXPECT_FALSE(seen.dataPageShown) << "row " << c.row;
        EXPECT_EQ(seen.entries, c.entries) << "row " << c.row;
    }

    // Random values chosen for the window's first series: it shows them, until the next redraw fills it
    // from the records again.
    WhenShown<TChartEditForm>([&](TChartEditForm& editor) {
        editor.LBSeries->UserSelect(0);
        editor.MainPage->UserSelectPage(editor.TabSeries);
        auto* page = dynamic_cast<TFormChartSeries*>(&editor.SeriesPage()->PageForm());
        ASSERT_NE(page, nullptr);
        page->PageSeries->UserSelectPage(page->TabDataSource);
        // Choosing random values takes series 0 away from the records, and its style list drops
        // back to three entries.
        page->CBDataSourcestyle->UserSelect(dsRandom);
        EXPECT_EQ(page->CBDataSourcestyle->Text(), "Random Values");
        EXPECT_EQ(page->CBDataSourcestyle->Count(), 3) << "the records no longer fill it";
        editor.Close();
    });
    // The values are taken before the editor opens, so they are the ones read from the records.
    const std::vector<double> fromRecords = Values(*Chart().GetSeries(0));
    Window().ChartCommander->Edit->Click();
    ASSERT_GT(Chart().GetSeries(0)->Count(), 0);
    // One random value may equal a record's by chance; all of them together cannot.
    EXPECT_NE(Values(*Chart().GetSeries(0)), fromRecords) << "random values in place of field 2";
    EXPECT_EQ(look(0).style, "Random Values");
    // A redraw fills series 0 from field 2 again and brings back its field entry.
    Plot("2,5");
    EXPECT_EQ(Values(*Chart().GetSeries(0)), fromRecords);
    EXPECT_EQ(look(0).style, "Field 2 of the records");
}

}  // namespace
}  // namespace fv::testing
