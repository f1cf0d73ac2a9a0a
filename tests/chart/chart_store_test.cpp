// The chart file store: round trips over a table of settings, a byte-exact golden file, every cut of a
// good file refused with the chart left as it was, unknown properties and series classes skipped, and
// the faults a plain reading of the format would have (multipliers applied twice, horizontal series
// swapped, flags that look at only the first points, labels cut inside a character, a half-read chart,
// a function stored before its source).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "chart/chart_store.h"
#include "platform/fs/files.h"
#include "store_chart.h"

namespace fv {
namespace {

// Fixture for the store tests: SetUp calls RegisterStoreTestClasses before every test, and
// AddSeries builds a series on a given chart.
struct StoreTest : ::testing::Test {
    void SetUp() override { RegisterStoreTestClasses(); }

    // The chart is given twice: as the owner the series is created under with its name, and as the
    // parent chart that lists it, so SeriesCount and GetSeries see it.
    template <class S = TFastLineSeries> S* AddSeries(StoreChart& chart, const std::string& name) {
        auto* s = new S(&chart, name);
        s->SetParentChart(&chart);
        return s;
    }
};

// A chart's file, loaded into another chart and saved again.
std::string Resave(const std::string& bytes) {
    // A fresh StoreChart takes the load, so nothing from the saving chart can leak into the second
    // save; equal bytes then mean the load restored every field the save writes.
    StoreChart other;
    LoadChartStream(&other, bytes);
    return SaveChartStream(other);
}

// Each case sets up a fresh chart, saves it, and checks that loading those bytes elsewhere and
// saving again gives the very same bytes.
TEST_F(StoreTest, RoundTripsGiveTheSameBytes) {
    struct Case {
        const char* what;
        // Gets the fixture as well as the chart, so that cases can add series with AddSeries.
        std::function<void(StoreTest&, StoreChart&)> set;
    } cases[] = {
        {"an empty chart", [](StoreTest&, StoreChart&) {}},
        {"panel settings",
         [](StoreTest&, StoreChart& c) {
             // Panel settings of several kinds: flags, percentages, margins, a nested gradient,
             // public fields and 3D view options.
             c.SetView3D(true);
             c.SetChart3DPercent(40);
             c.SetMarginLeft(10);
             c.Gradient().SetVisible(true);
             c.Gradient().SetDirection(TGradientDirection::gdFromCenter);
             c.AllowPanning = TPanningMode::pmNone;
             c.AnimatedZoomSteps = 20;
             c.View3DOptions().SetRotation(20);
             c.SetColor(ClYellow);
         }},
        {"axis settings",
         [](StoreTest&, StoreChart& c) {
             c.LeftAxis()->SetRange(-5, 50);
             // The caption holds a non-ASCII character, so the round trip carries multi-byte UTF-8
             // text.
             c.LeftAxis()->Title.SetCaption("Höhe");
             // A font with a name, size, colour and two style bits joined, so every font field
             // must survive.
             c.LeftAxis()->SetLabelsFont(Font{"Serif", 12, ClRed, FsBold | FsItalic, 0});
             c.LeftAxis()->Grid.SetStyle(PenStyle::Dash);
             c.BottomAxis()->SetLabelStyle(TAxisLabelStyle::talValue);
             c.BottomAxis()->SetEndPosition(80);
             c.DepthAxis().SetVisible(true);
             c.SetMaxPointsPerPage(10);
         }},
        {"series settings and points",
         [](StoreTest& t, StoreChart& c) {
             // The series name is also used as its title, so title and component name are both
             // written.
             auto* s = t.AddSeries(c, "Temperatures");
             s->SetTitle("Temperatures");
             s->SetValueFormat("0.0");
             s->XValues->SetDateTime(true);
             s->YValues->SetMultiplier(2);
             s->LinePen.SetWidth(3);
             auto* own = t.AddSeries(c, "OwnPen");
             own->SetSeriesColor(ClRed);
             // The pen's own colour after the series', and that the colour of a fresh pen: kept too.
             own->LinePen.SetColor(TFastLineSeries().LinePen.GetColor());
             // X values 40000, 40001 and 40003 are neither 0, 1, 2 nor evenly spaced, and one
             // point has a label and one a colour, so X values, labels and colours must all be
             // stored.
             s->AddPoint(40000, 1.5, "Monday");
             s->AddPoint(40001, -2, "", ClRed);
             s->AddPoint(40003, 7);
             // An inactive series that still has points: the active flag and the data are both
             // stored.
             auto* hidden = t.AddSeries(c, "Hidden");
             hidden->SetActive(false);
             hidden->AddY(1);
             hidden->AddY(2);
         }},
        {"a horizontal series and an extra list",
         [](StoreTest& t, StoreChart& c) {
             auto* h = t.AddSeries<HorizLineSeries>(c, "Across");
             h->AddPoint(5, 0);
             h->AddPoint(6, 3);
             auto* z = t.AddSeries<ZLineSeries>(c, "Deep");
             // The pending Z value is what AddExtraValues stores for the point that AddY has just
             // placed.
             z->ZValues->PendingValue = 9;
             z->AddExtraValues(z->AddY(4));
         }},
        {"sources and a function",
         [](StoreTest& t, StoreChart& c) {
             auto* a = t.AddSeries(c, "A");
             auto* b = t.AddSeries(c, "B");
             a->AddY(1);
             b->AddY(2);
             // Sum gets two sources, and RefreshFromSource fills its points before the save, so
             // its stored points match what the sources give.
             auto* sum = t.AddSeries(c, "Sum");
             sum->SetFunction(std::make_unique<SumFunction>());
             sum->AddDataSource(a);
             sum->AddDataSource(b);
             sum->RefreshFromSource();
             // A source with no function: the copy link itself must round trip.
             auto* copy = t.AddSeries(c, "Copy");
             copy->SetDataSource(a);
         }},
    };
    // Each case uses its own chart, so a case cannot change what a later one saves.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StoreChart chart;
        k.set(*this, chart);
        std::string bytes = SaveChartStream(chart);
        EXPECT_EQ(Resave(bytes), bytes);
    }
}

// Checks single fields after a load, since equal bytes on a round trip alone cannot show that a
// load sets the right properties.
TEST_F(StoreTest, LoadedChartHoldsWhatWasSaved) {
    StoreChart chart;
    chart.SetView3D(true);
    chart.LeftAxis()->SetRange(-5, 50);
    auto* s = AddSeries(chart, "Line");
    s->SetSeriesColor(ClGreen);
    s->YValues->SetMultiplier(2);
    s->AddPoint(10, 3, "ten");
    s->AddPoint(20, 4, "", ClRed);
    StoreChart loaded;
    loaded.SetMarginTop(30);  // a setting the file does not hold goes back to its default
    LoadChartStream(&loaded, SaveChartStream(chart));
    EXPECT_TRUE(loaded.View3D());
    // After the load MarginTop reads 4, not the 30 set before it.
    EXPECT_EQ(loaded.MarginTop(), 4);
    // SetRange turns the axis off automatic, and the flag loads with the range.
    EXPECT_FALSE(loaded.LeftAxis()->Automatic());
    EXPECT_EQ(loaded.LeftAxis()->Minimum(), -5);
    EXPECT_EQ(loaded.LeftAxis()->Maximum(), 50);
    ASSERT_EQ(loaded.SeriesCount(), 1);
    TChartSeries* l = loaded.GetSeries(0);
    EXPECT_EQ(l->Name(), "Line");
    EXPECT_EQ(l->Owner(), &loaded);
    EXPECT_EQ(l->SeriesColor(), ClGreen);
    // The multiplier applies to what is read, once.
    EXPECT_EQ(l->YValues->GetValue(0), 6);
    // With the multiplier on Y only, the X value 20 comes back as it was.
    EXPECT_EQ(l->XValues->GetValue(1), 20);
    EXPECT_EQ(l->PointLabel(0), "ten");
    // A point added with no colour loads as AutomaticColour, not as the series' green.
    EXPECT_EQ(l->PointColor(0), AutomaticColour);
    EXPECT_EQ(l->PointColor(1), ClRed);
}

// For a horizontal series the value across sits in XValues and the position in YValues; a load
// must put each back in the same list.
TEST_F(StoreTest, HorizontalSeriesKeepTheirValuesInTheirLists) {
    StoreChart chart;
    auto* h = AddSeries<HorizLineSeries>(chart, "Across");
    h->AddPoint(5, 0);   // value 5 across, position 0
    h->AddPoint(8, 10);  // position 10: positions are not 0, 1, 2 so they are stored
    StoreChart loaded;
    LoadChartStream(&loaded, SaveChartStream(chart));
    TChartSeries* l = loaded.GetSeries(0);
    // X gives back 8 and Y gives back 10, so the load does not swap the two lists.
    EXPECT_EQ(l->XValues->GetValue(1), 8);
    EXPECT_EQ(l->YValues->GetValue(1), 10);
}

// The X values AddY gives (0, 1, 2, ...) are only counted until a point is edited: a series filled that
// way and then edited must read, save and load as one given the same points with their X values one by
// one. The edits are the data grid's: change an X value, delete a point, add more with AddY.
TEST_F(StoreTest, ASeriesFilledByAddYAndThenEditedStoresAsTheSamePointsGivenOneByOne) {
    struct Point {
        double x, y;
    };
    StoreChart filled;
    auto* a = AddSeries(filled, "Series1");
    std::vector<Point> model;
    // Each AddY gets an X equal to the count before the add; the model uses its own size, which
    // matches while both are edited the same way.
    auto addY = [&](double y) {
        double x = double(model.size());
        a->AddY(y);
        // After every equal X: the ascending X list's rule.
        auto at = std::upper_bound(model.begin(), model.end(), x, [](double v, const Point& p) { return v < p.x; });
        model.insert(at, Point{x, y});
    };
    // 3000 points with Y from sin, X counted 0 to 2999.
    for (int i = 0; i < 3000; ++i) addY(std::sin(i) * 100);
    // Setting an X to the value it already has is still an edit.
    a->SetXValue(10, 10);  // its own value again
    model[10].x = 10;
    a->DeletePoint(2999);  // the last one
    model.pop_back();
    // 500.5 lies between 500 and 501, so the order of the points stays the same.
    a->SetXValue(500, 500.5);
    model[500].x = 500.5;
    // Deleting index 3 leaves X values 0, 1, 2, 4, ... with a gap that a counted X could not give.
    a->DeletePoint(3);
    model.erase(model.begin() + 3);
    // Before this loop the count is 2998 (3000 less the two deletes), so the first X added is
    // 2998.
    for (int i = 0; i < 5; ++i) addY(-i);  // X 2998 comes after the 2998 already there, then 2999, ...

    StoreChart given;
    auto* b = AddSeries(given, "Series1");
    // The same points given one by one with explicit X values through AddPoint.
    for (const Point& p : model) b->AddPoint(p.x, p.y);

    // Every stored X and Y must match the model, point by point.
    ASSERT_EQ(a->Count(), int(model.size()));
    for (int i = 0; i < a->Count(); ++i) {
        ASSERT_EQ(a->XValues->GetValue(i), model[std::size_t(i)].x) << "at " << i;
        ASSERT_EQ(a->YValues->GetValue(i), model[std::size_t(i)].y) << "at " << i;
    }
    // The largest X and the X total agree for both series, as well as the points.
    EXPECT_EQ(a->XValues->MaxValue(), b->XValues->MaxValue());
    EXPECT_EQ(a->XValues->ValueTotal(), b->XValues->ValueTotal());
    // The edited series and the one given point by point must save to identical bytes.
    const std::string bytes = SaveChartStream(filled);
    EXPECT_EQ(bytes, SaveChartStream(given));
    StoreChart loaded;
    LoadChartStream(&loaded, bytes);
    TChartSeries* l = loaded.GetSeries(0);
    ASSERT_EQ(l->Count(), a->Count());
    // The loaded X values equal the model, the edit to 500.5 included.
    for (int i = 0; i < l->Count(); ++i) ASSERT_EQ(l->XValues->GetValue(i), model[std::size_t(i)].x) << "at " << i;
}

TEST_F(StoreTest, FlagsLookAtEveryPoint) {
    StoreChart chart;
    auto* s = AddSeries(chart, "Long");
    // 20000 points with counted X and no colour or label, so every flag starts clear.
    for (int i = 0; i < 20000; ++i) s->AddY(i);
    // The colour, label and X edits sit at 15000, 19999 and 12000, far from the first points, so
    // each flag only gets set if every point is looked at.
    s->SetPointColor(15000, RGB(1, 2, 3));
    s->SetPointLabel(19999, "last");
    s->SetXValue(12000, 12000.5);
    // Each of the three flags is set by a single point.
    EXPECT_EQ(SeriesDataFlags(*s), SeriesHasXValues | SeriesHasColors | SeriesHasLabels);
    StoreChart loaded;
    LoadChartStream(&loaded, SaveChartStream(chart));
    TChartSeries* l = loaded.GetSeries(0);
    EXPECT_EQ(l->PointColor(15000), RGB(1, 2, 3));
    EXPECT_EQ(l->PointLabel(19999), "last");
    EXPECT_EQ(l->XValues->GetValue(12000), 12000.5);
    // Plain positions and no colours or labels: nothing but the values is stored.
    auto* plain = AddSeries(chart, "Plain");
    plain->AddY(1);
    // A point coloured with the series' own colour sets no colour flag, so the second point is
    // stored as plain as the first.
    plain->AddY(2, "", plain->SeriesColor());
    EXPECT_EQ(SeriesDataFlags(*plain), 0);
}

// Labels are stored in at most 255 bytes, and a cut never leaves half a UTF-8 character.
TEST_F(StoreTest, LabelsKeepAtMost255BytesEndingOnACharacter) {
    StoreChart chart;
    auto* s = AddSeries(chart, "Labels");
    // 254 bytes of 'a', then é takes bytes 255 and 256, so a cut at 255 would split it.
    std::string label(254, 'a');
    label += "é and more";  // the two bytes of é straddle byte 255
    s->AddY(1, label);
    s->AddY(2, std::string(256, 'b'));
    StoreChart loaded;
    LoadChartStream(&loaded, SaveChartStream(chart));
    // The whole é is dropped, leaving the 254 'a' bytes.
    EXPECT_EQ(loaded.GetSeries(0)->PointLabel(0), std::string(254, 'a'));
    // A 256-byte ASCII label keeps its first 255 bytes.
    EXPECT_EQ(loaded.GetSeries(0)->PointLabel(1), std::string(255, 'b'));
}

TEST_F(StoreTest, AFunctionStoredBeforeItsSourcesLoadsFull) {
    StoreChart chart;
    // Sum is added first, so it is series 0 and is written before its sources A and B.
    auto* sum = AddSeries(chart, "Sum");
    auto* a = AddSeries(chart, "A");
    auto* b = AddSeries(chart, "B");
    a->AddY(1);
    a->AddY(2);
    b->AddY(10);
    sum->SetFunction(std::make_unique<SumFunction>());
    sum->AddDataSource(a);
    sum->AddDataSource(b);
    // Sum adds point by point: 1 + 10 = 11, and A's second point, with nothing from B, gives 2.
    sum->RefreshFromSource();
    ASSERT_EQ(sum->Count(), 2);
    StoreChart loaded;
    LoadChartStream(&loaded, SaveChartStream(chart));
    TChartSeries* l = loaded.GetSeries(0);
    ASSERT_NE(l->SeriesFunction(), nullptr);
    ASSERT_EQ(l->DataSources().size(), 2u);
    // The source links point at the loaded series: index 2 is B.
    EXPECT_EQ(l->DataSources()[1], loaded.GetSeries(2));
    ASSERT_EQ(l->Count(), 2);
    EXPECT_EQ(l->YValues->GetValue(0), 11);
    EXPECT_EQ(l->YValues->GetValue(1), 2);
    // It follows its sources from now on.
    loaded.GetSeries(1)->SetYValue(0, 5);
    EXPECT_EQ(l->YValues->GetValue(0), 15);
}

TEST_F(StoreTest, SeriesMoveToTheChartsOwner) {
    Component form;
    // The chart is owned by a form, and its component name is Chart1.
    auto* chart = new StoreChart(&form, "Chart1");
    StoreChart source;
    AddSeries(source, "Series1")->AddY(1);
    LoadChartStream(chart, SaveChartStream(source));
    ASSERT_EQ(chart->SeriesCount(), 1);
    // The loaded series' owner is the chart's owner, the form, where it is found by name; the
    // chart keeps its own name.
    EXPECT_EQ(chart->GetSeries(0)->Owner(), &form);
    EXPECT_EQ(form.FindComponent("Series1"), chart->GetSeries(0));
    EXPECT_EQ(chart->Name(), "Chart1");
}

TEST_F(StoreTest, ForeignFilesAreRefusedBeforeTheChartIsTouched) {
    StoreChart chart;
    AddSeries(chart, "Mine")->AddY(1);
    // The chart's bytes before any load, to compare with after each refused one.
    std::string before = SaveChartStream(chart);
    struct Case {
        std::string bytes;
        const char* message;
        const char* why;
    } cases[] = {
        {"", "Wrong *.CHF file format", "no header"},
        {"PK\x03\x04rest", "Wrong *.CHF file format", "another program's file"},
        {std::string("\x60\x30\x99\x00TPF0", 8), "Wrong *.CHF file format", "another program's component stream"},
        {std::string("\x60\x30\x99\x00\x02\x00", 6), "Wrong *.CHF file format", "a later layout of ours"},
    };
    // Each load must throw a ChartException with the given message and leave the chart saving the
    // same bytes as before.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        try {
            LoadChartStream(&chart, k.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ChartException& e) {
            EXPECT_STREQ(e.what(), k.message);
        }
        EXPECT_EQ(SaveChartStream(chart), before);
    }
    // A null target chart is refused with its own message.
    try {
        LoadChartStream(nullptr, before);
        ADD_FAILURE() << "loaded into no chart";
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "Invalid Chart in *.CHF file");
    }
}

TEST_F(StoreTest, AnyVersionWordLoads) {
    StoreChart chart;
    AddSeries(chart, "One")->AddY(4);
    std::string bytes = SaveChartStream(chart);
    // Byte 2 is in the version word, which comes after the two-byte magic in the layout HandFile
    // writes; a changed version still loads the same values.
    bytes[2] = 0x9A;
    StoreChart loaded;
    LoadChartStream(&loaded, bytes);
    EXPECT_EQ(loaded.GetSeries(0)->YValues->GetValue(0), 4);
}

TEST_F(StoreTest, EveryCutOfAGoodFileFailsAndLeavesTheChartAsItWas) {
    StoreChart chart;
    chart.SetView3D(true);
    chart.LeftAxis()->Title.SetCaption("Values");
    // The good file holds a 3D flag, an axis title, a series with an extra value, a label and a
    // colour, and a function series with a source, so its cuts fall inside many kinds of field.
    auto* s = AddSeries<ZLineSeries>(chart, "Z");
    s->AddExtraValues(s->AddPoint(1, 2, "one", ClRed));
    auto* f = AddSeries(chart, "F");
    f->SetFunction(std::make_unique<SumFunction>());
    f->SetDataSource(s);
    std::string good = SaveChartStream(chart);

    StoreChart target;
    // The target differs from the good file in a setting and in its series, so any partial apply
    // would show up in its saved bytes.
    target.SetChart3DPercent(50);
    AddSeries(target, "Kept")->AddY(7);
    std::string before = SaveChartStream(target);
    // Every prefix shorter than the whole file, from zero bytes up to one byte short, must throw.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_ANY_THROW(LoadChartStream(&target, std::string_view(good).substr(0, n))) << "cut at " << n;
        ASSERT_EQ(SaveChartStream(target), before) << "cut at " << n;
    }
    // After all the refused loads, the kept series is still owned by the target.
    EXPECT_EQ(target.GetSeries(0)->Owner(), &target);
}

// A file written by hand: the chart with properties `chartProps`, then each child and its data record.
struct HandFile {
    // The file's bytes in order: header, chart record, then whatever Children appends.
    ByteWriter out;
    // Writes the header words, the chart's class and name, then the chart's properties through the
    // callback, closed by End.
    HandFile(const std::function<void(PropertyWriter&)>& chartProps) {
        out.U16(ChartFileMagic);
        out.U16(ChartFileVersion);
        out.U16(ChartStreamFormat);
        out.String("TStoreChart");
        out.String("Chart1");
        PropertyWriter w(out);
        chartProps(w);
        w.End();
    }
    // Writes the child count, then per child a length-prefixed record of class, name, a Title
    // property and a zero U32, then a length-prefixed data record per child, in the same order.
    void Children(const std::vector<std::pair<std::string, std::string>>& classAndName, const std::vector<double>& values) {
        out.U32(std::uint32_t(classAndName.size()));
        for (const auto& [cls, name] : classAndName) {
            std::size_t at = out.BeginLength();
            out.String(cls);
            out.String(name);
            PropertyWriter w(out);
            w.String("Title", "title of " + name);
            w.End();
            out.U32(0);
            out.EndLength(at);
        }
        // Data records come after all child records; child i gets each value plus i, so a test can
        // tell which record a series read.
        for (std::size_t i = 0; i < classAndName.size(); ++i) {
            std::size_t at = out.BeginLength();
            // Flags 0: no X values, colours or labels, just a count and the Y values.
            out.U8(0);
            out.I32(std::int32_t(values.size()));
            for (double v : values) out.F64(v + double(i));
            out.EndLength(at);
        }
    }
};

TEST_F(StoreTest, UnknownPropertiesAndSeriesClassesAreSkipped) {
    HandFile file([](PropertyWriter& w) {
        // Each property tests one path: unknown name, wrong type, out of range, refused by the
        // object, valid values in a nested object, and a value too large.
        w.Int("NoSuchProperty", 5);
        w.Int("View3D", 1);           // the wrong type
        w.Int("Chart3DPercent", 500); // out of range
        w.BeginObject("LeftAxis");
        w.Double("Increment", -1);    // refused by the axis
        w.Bool("Inverted", true);
        w.EndObject();
        w.Bool("AxisVisible", false);
        w.Int("AnimatedZoomSteps", 1000000);  // each step draws the chart once: capped
    });
    // The first child's class is unknown; its data record must still be skipped, so Known reads
    // the second record, 2, 3, 4.
    file.Children({{"TNoSuchSeries", "Odd"}, {"TFastLineSeries", "Known"}}, {1, 2, 3});
    std::vector<std::string> messages;
    StoreChart chart;
    // The handler records each message and returns true, so the load goes on past it.
    LoadChartStream(&chart, file.out.Bytes(), [&](const std::string& m) {
        messages.push_back(m);
        return true;
    });
    // The messages come in file order, and the class error comes after all the chart's property
    // errors.
    std::vector<std::string> expected = {"Property NoSuchProperty does not exist", "Invalid property type of View3D",
                                         "Invalid property value of Chart3DPercent", "Axis increment must be >= 0",
                                         "Invalid property value of AnimatedZoomSteps", "Class TNoSuchSeries not found"};
    EXPECT_EQ(messages, expected);
    // The valid Inverted and AxisVisible values are applied even though their neighbours were
    // refused.
    EXPECT_TRUE(chart.LeftAxis()->Inverted());
    EXPECT_FALSE(chart.AxisVisible());
    // Refused properties end at these values: View3D off, Chart3DPercent 15 and AnimatedZoomSteps
    // 8.
    EXPECT_FALSE(chart.View3D());
    EXPECT_EQ(chart.Chart3DPercent(), 15);
    EXPECT_EQ(chart.AnimatedZoomSteps, 8);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.GetSeries(0)->Title(), "title of Known");
    // Index 2 of the second record is 3 + 1 = 4.
    EXPECT_EQ(chart.GetSeries(0)->YValues->GetValue(2), 4);  // the second data record, not the first

    // Without a handler the same happens; a handler that says no stops the load and keeps the chart.
    StoreChart quiet;
    // With no handler the bad items are skipped as well, and the known series still loads.
    LoadChartStream(&quiet, file.out.Bytes());
    EXPECT_EQ(quiet.SeriesCount(), 1);
    StoreChart strict;
    std::string before = SaveChartStream(strict);
    // Returning false on the first message throws PropertyError, and the chart saves the same
    // bytes as before.
    EXPECT_THROW(LoadChartStream(&strict, file.out.Bytes(), [](const std::string&) { return false; }), PropertyError);
    EXPECT_EQ(SaveChartStream(strict), before);
}

TEST_F(StoreTest, DamagedDataRecordsAreRefused) {
    struct Case {
        std::function<void(ByteWriter&)> record;
        const char* why;
    } cases[] = {
        {[](ByteWriter& o) { o.U8(0); o.I32(-1); }, "a negative count"},
        {[](ByteWriter& o) { o.U8(0); o.I32(1000000); o.F64(1); }, "a count past the record"},
        {[](ByteWriter& o) { o.U8(0); o.I32(1); o.F64(std::numeric_limits<double>::quiet_NaN()); }, "a value that is no number"},
        {[](ByteWriter& o) { o.U8(4); o.I32(1); o.F64(1); o.U8(2); o.Raw("\xC3("); }, "a label that is not UTF-8"},
    };
    // Each damaged record is read into a fresh series and must throw StreamReadError.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ByteWriter record;
        k.record(record);
        ByteReader in(record.Bytes());
        TFastLineSeries s;
        EXPECT_THROW(ReadSeriesData(in, s), StreamReadError);
    }
}

TEST_F(StoreTest, ExtraValuesOfARefusedPointAreNotAdded) {
    ZLineSeries s;
    // Refuses any point whose pending Y is not above zero.
    s.OnBeforeAdd = [](TChartSeries* series) { return series->YValues->PendingValue > 0; };
    // Flags 0, count 3, then per point a Y and a Z value: (1, 10), (-1, -10), (2, 20).
    ByteWriter record;
    record.U8(0);
    record.I32(3);
    for (double y : {1.0, -1.0, 2.0}) {
        record.F64(y);
        record.F64(y * 10);
    }
    ByteReader in(record.Bytes());
    ReadSeriesData(in, s);
    // The point with -1 is refused, leaving 2 points, and its Z is not added, so Z is 10, 20 and
    // index 1 holds 20.
    ASSERT_EQ(s.Count(), 2);
    ASSERT_EQ(s.ZValues->Count(), 2);
    EXPECT_EQ(s.ZValues->GetValue(1), 20);
}

TEST_F(StoreTest, SavingWritesTheWholeFileOrNothing) {
    std::string dir = ::testing::TempDir() + "/chart_store_save";
    MakeDirectory(dir);
    std::string file = JoinPath(dir, "chart.cht");
    StoreChart chart;
    AddSeries(chart, "One")->AddY(3);
    // A good save, then a load from the same path, checks that the file on disk works.
    SaveChartFile(chart, file);
    StoreChart loaded;
    LoadChartFile(&loaded, file);
    EXPECT_EQ(loaded.GetSeries(0)->YValues->GetValue(0), 3);

    // A series of a class the store cannot name fails the save before the old file is touched.
    struct Unnamed : TFastLineSeries {
        using TFastLineSeries::TFastLineSeries;
    };
    // Unnamed declares no class name of its own, which is what makes the next save fail.
    auto* odd = new Unnamed(&chart, "Odd");
    odd->SetParentChart(&chart);
    // The file's bytes before the failing save, to show it is left untouched.
    std::string old = *ReadWholeFile(file);
    EXPECT_THROW(SaveChartFile(chart, file), ChartException);
    EXPECT_EQ(*ReadWholeFile(file), old);
    // A missing file is refused with a ChartException.
    EXPECT_THROW(LoadChartFile(&loaded, JoinPath(dir, "missing.cht")), ChartException);
}

TEST_F(StoreTest, TheChartKeepsItsTitlesWallsMarksAndLegend) {
    TChart chart(nullptr);
    // Two title lines, so the text is stored as a list and not as one string.
    chart.Title().SetText({"Sales", "2026"});
    chart.Foot().SetVisible(false);
    chart.BackWall().SetColor(ClSilver);
    chart.LeftWall().SetSize(8);
    TChartLegend& legend = chart.Legend();
    legend.SetAlignment(TLegendAlignment::laBottom);
    legend.SetLegendStyle(TLegendStyle::lsLastValues);
    legend.SetTextStyle(ltsRightPercent);
    legend.SetColor(ClYellow);
    legend.SetColorWidth(30);
    legend.SetTopPos(40);
    legend.SetFirstValue(2);
    legend.SetMaxNumRows(4);
    legend.SetInverted(true);
    legend.SetResizeChart(false);
    legend.SetShadowSize(0);
    legend.SetShadowColor(ClGray);
    legend.SetHorizMargin(7);
    legend.SetVertMargin(9);
    legend.SetVisible(false);
    legend.Frame().SetColor(ClBlue);
    legend.DividingLines().SetVisible(true);
    legend.Brush().SetStyle(BrushStyle::Cross);
    legend.SetFont(Font{"Serif", 11, ClNavy, FsItalic, 0});
    // The series needs the chart both as owner and as parent chart to be saved with it.
    auto* s = new TFastLineSeries(&chart, "Series1");
    s->SetParentChart(&chart);
    s->Marks().SetVisible(true);
    s->Marks().SetStyle(TSeriesMarksStyle::smsLabelValue);
    s->Marks().Arrow().SetColor(ClGreen);
    s->AddY(2, "two");
    std::string bytes = SaveChartStream(chart);
    TChart loaded(nullptr);
    LoadChartStream(&loaded, bytes);
    EXPECT_EQ(loaded.Title().Text(), (std::vector<std::string>{"Sales", "2026"}));
    EXPECT_FALSE(loaded.Foot().Visible());
    EXPECT_EQ(loaded.BackWall().GetColor(), ClSilver);
    EXPECT_EQ(loaded.LeftWall().Size(), 8);
    ASSERT_EQ(loaded.SeriesCount(), 1);
    TSeriesMarks& marks = loaded.GetSeries(0)->Marks();
    EXPECT_TRUE(marks.Visible());
    EXPECT_EQ(marks.Style(), TSeriesMarksStyle::smsLabelValue);
    EXPECT_EQ(marks.Arrow().GetColor(), ClGreen);
    const TChartLegend& back = loaded.Legend();
    EXPECT_EQ(back.Alignment(), TLegendAlignment::laBottom);
    EXPECT_EQ(back.LegendStyle(), TLegendStyle::lsLastValues);
    EXPECT_EQ(back.TextStyle(), ltsRightPercent);
    EXPECT_EQ(back.GetColor(), ClYellow);
    EXPECT_EQ(back.ColorWidth(), 30);
    EXPECT_EQ(back.TopPos(), 40);
    EXPECT_EQ(back.FirstValue(), 2);
    EXPECT_EQ(back.MaxNumRows(), 4);
    EXPECT_TRUE(back.Inverted());
    EXPECT_FALSE(back.ResizeChart());
    EXPECT_EQ(back.ShadowSize(), 0);
    EXPECT_EQ(back.ShadowColor(), ClGray);
    EXPECT_EQ(back.HorizMargin(), 7);
    EXPECT_EQ(back.VertMargin(), 9);
    EXPECT_FALSE(back.Visible());
    EXPECT_EQ(loaded.Legend().Frame().GetColor(), ClBlue);
    EXPECT_TRUE(loaded.Legend().DividingLines().Visible());
    EXPECT_EQ(loaded.Legend().Brush().Style(), BrushStyle::Cross);
    EXPECT_EQ(back.GetFont(), (Font{"Serif", 11, ClNavy, FsItalic, 0}));
    // Saving the loaded chart gives the same bytes, so no title, wall, legend or marks field is
    // lost or added.
    EXPECT_EQ(SaveChartStream(loaded), bytes);
    // A file saved from a database chart loads into the chart window's chart.
    TODBCChart database(nullptr);
    LoadChartStream(&database, bytes);
    TChart window(nullptr);
    LoadChartStream(&window, SaveChartStream(database));
    EXPECT_EQ(window.Title().Text(), (std::vector<std::string>{"Sales", "2026"}));
    EXPECT_EQ(window.Legend().Alignment(), TLegendAlignment::laBottom);
}

// A legend setting out of its range is refused alone: the load goes on with the others.
TEST_F(StoreTest, AnOutOfRangeLegendSettingIsSkipped) {
    TChart chart(nullptr);
    // TopPos 55 is valid when saved; the test then changes it in the bytes.
    chart.Legend().SetTopPos(55);
    chart.Legend().SetColorWidth(20);
    std::string bytes = SaveChartStream(chart);
    // TopPos's payload is the i32 after its name and length: make it 150.
    const std::string name = "TopPos";
    std::size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    // Skips the name and its 4-byte length, so the write lands on the first byte of TopPos's i32.
    at += name.size() + 4;
    bytes[at] = char(150);
    std::vector<std::string> messages;
    TChart loaded(nullptr);
    LoadChartStream(&loaded, bytes, [&](const std::string& m) {
        messages.push_back(m);
        return true;
    });
    // Only TopPos is refused: it stays at 10 while ColorWidth loads as 20.
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid property value of TopPos"});
    EXPECT_EQ(loaded.Legend().TopPos(), 10);
    EXPECT_EQ(loaded.Legend().ColorWidth(), 20);
}

// The golden file pins the layout: a change of it must be a deliberate one (with a new format number).
TEST_F(StoreTest, GoldenFile) {
    StoreChart chart;
    chart.SetView3D(true);
    chart.LeftAxis()->SetRange(0, 10);
    chart.BottomAxis()->Title.SetCaption("Day");
    auto* s = AddSeries(chart, "Series1");
    s->SetSeriesColor(ClBlue);
    // Plain X positions with a label on one point and a colour on another, beside a horizontal
    // series, so the golden bytes cover both layouts.
    s->AddY(3, "a");
    s->AddY(5, "", ClRed);
    auto* h = AddSeries<HorizLineSeries>(chart, "Series2");
    h->AddPoint(7, 2);
    std::string bytes = SaveChartStream(chart);
    std::string path = std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/chart/golden.cht";
    // With FOLIVEX_UPDATE_GOLDEN set, the golden file is rewritten from these bytes before it is
    // compared.
    if (std::getenv("FOLIVEX_UPDATE_GOLDEN")) ASSERT_TRUE(WriteWholeFile(path, bytes));
    std::optional<std::string> golden = ReadWholeFile(path);
    // A missing golden file fails the test and gives its path.
    ASSERT_TRUE(golden) << path;
    EXPECT_EQ(bytes, *golden);
    StoreChart loaded;
    // The golden bytes must also load and save back to themselves.
    LoadChartStream(&loaded, *golden);
    EXPECT_EQ(SaveChartStream(loaded), *golden);
}

}  // namespace
}  // namespace fv
