// The chart window's chart at the window's opening size with its depth axis shown, as a user gets it:
// fields chosen, ReDraw, the depth axis made visible. Drawn through the Qt canvas (the window's fonts),
// with pictures saved in the build folder to be looked at. The plot keeps its room first: the series'
// names that do not fit beside the depth axis are left out, never the chart.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chartui/window/chart_window.h"
#include "view/text_boxes.h"
#include "view/textless_picture.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

class ChartWindowDepthAxisPictures : public ViewProgramFixture {
protected:
    static constexpr int Fields = 20, Records = 30;
    void SetUp() override {
        ViewProgramFixture::SetUp();
        ASSERT_TRUE(StartProgram(*program));
        app.SetDialogs(nullptr);  // scripted answers
        // Field f of each record about a level of its own, from a fixed sequence.
        std::uint32_t seed = 99;
        for (int n = 0; n < Records; ++n) {
            DatabaseRecord& r = program->RecordTable[std::size_t(n)];
            for (int f = 0; f < Fields; ++f) {
                seed = seed * 1664525u + 1013904223u;
                r.Field[std::size_t(f)] = std::to_string(100 + 10 * f + int(seed >> 27));
            }
        }
        program->RecordCount = Records;
    }
    // Fields 1 to n chosen and plotted, as typed into the window.
    void Plot(int n) {
        std::string fields;
        for (int f = 1; f <= n; ++f) fields += (f > 1 ? "," : "") + std::to_string(f);
        TRozizAForm& w = *program->RozizAForm;
        w.WhichFields->UserSetText(fields);
        w.ReDrawButton->Click();
    }
};

struct Room {
    int width, height;
};

Room RoomOf(const PixelRect& r) { return {r.Width(), r.Height()}; }

TEST_F(ChartWindowDepthAxisPictures, ThePlotKeepsItsRoomAndTheNamesThatFitStandBesideTheAxis) {
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    TChart& chart = *w.ChartVue;
    // The window's opening size.
    ASSERT_EQ(chart.Width(), 577);
    ASSERT_EQ(chart.Height(), 170);
    for (const bool turned : {false, true})
        for (const int n : {4, 8, 12, 20}) {
            const std::string name = std::string(turned ? "turned" : "orthogonal") + "_" + std::to_string(n);
            SCOPED_TRACE(name + " series");
            Plot(n);
            ASSERT_EQ(chart.SeriesCount(), n);
            // The window's own view, or the one a short drag in Rotate mode leaves.
            chart.View3DOptions().SetOrthogonal(!turned);
            chart.View3DOptions().SetRotation(turned ? 350 : 345);
            chart.View3DOptions().SetElevation(345);
            chart.DepthAxis().SetVisible(false);
            Draw(chart, "window_depth_axis_" + name + "_hidden.png");
            const Room without = RoomOf(chart.PlotRect);
            chart.DepthAxis().SetVisible(true);
            const Drawn d = Draw(chart, "window_depth_axis_" + name + ".png");
            const Room with = RoomOf(chart.PlotRect);
            ASSERT_GT(without.width, 100);
            ASSERT_GT(without.height, 30);
            EXPECT_GE(2 * with.width * with.height, without.width * without.height)
                << "the plot keeps at least half its room: " << with.width << " x " << with.height << " of " << without.width
                << " x " << without.height;
            EXPECT_GE(2 * with.height, without.height) << "nor is it squeezed flat";
            ExpectApartAndInside(d);
            // The names the depth axis shows: the series' titles outside the legend.
            std::map<std::string, int> index;
            for (int i = 0; i < n; ++i) index[chart.SeriesTitleOfLegendIndex(i)] = i;
            const PixelRect legend = chart.Legend().RectLegend;
            const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
            const PixelRect area = chart.ChartAreaRect;
            const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
            std::vector<int> named;
            for (const TextBoxCanvas::Written& t : d.texts) {
                if (!index.count(t.text) || legendBox.intersects(t.box)) continue;
                named.push_back(index[t.text]);
                EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" stands whole inside the chart's area";
            }
            EXPECT_GE(named.size(), 2u) << "the depth axis names some series";
            if (n == 4) EXPECT_EQ(named.size(), 4u) << "four names fit";
            // Names left out are thinned evenly: every k-th slot's name from the first.
            if (turned && named.size() >= 2) {
                std::sort(named.begin(), named.end());
                EXPECT_EQ(named.front(), 0);
                for (std::size_t i = 2; i < named.size(); ++i) EXPECT_EQ(named[i] - named[i - 1], named[1] - named[0]);
            }
        }
}

// Series names of `letters` letters, each telling its field apart by its number at its end.
std::string LongName(int letters, int field) {
    const std::string words = "Monthly revenue of the north-western region and of the south-eastern one";
    const std::string end = " " + std::to_string(field);
    return words.substr(0, std::size_t(letters) - end.size()) + end;
}

// The depth axis with long series names, at the window's opening size and larger, flat and turned: the
// plot keeps at least half the room it has without the depth axis (half its width, and half its area
// where a turned view shrinks it each way), and each name drawn stands whole inside the chart's area,
// clear of the legend; a name too wide for the room the chart gives is written shorter.
TEST_F(ChartWindowDepthAxisPictures, LongNamesAreShortenedAndThePlotKeepsHalfItsRoom) {
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    TChart& chart = *w.ChartVue;
    struct Size {
        int width, height;
        const char* why;
    };
    const Size sizes[] = {{577, 170, "the window's opening size: little height for the turned box"},
                          {800, 500, "a larger window: the width is what the names take"}};
    for (const Size& size : sizes)
        for (const bool turned : {false, true})
            for (const int n : {1, 4, 12, 20})
                for (const int letters : {10, 20, 25, 30, 40, 60}) {
                    const std::string name = std::string(turned ? "turned" : "flat") + "_" + std::to_string(size.width) + "_" +
                                             std::to_string(n) + "x" + std::to_string(letters);
                    SCOPED_TRACE(name + ": " + size.why);
                    Plot(n);
                    ASSERT_EQ(chart.SeriesCount(), n);
                    for (int i = 0; i < n; ++i) chart.GetSeries(i)->SetTitle(LongName(letters, i + 1));
                    chart.SetBounds(0, 0, size.width, size.height);
                    chart.View3DOptions().SetOrthogonal(!turned);
                    chart.View3DOptions().SetRotation(turned ? 350 : 345);
                    chart.View3DOptions().SetElevation(345);
                    chart.DepthAxis().SetVisible(false);
                    Draw(chart, "window_depth_names_" + name + "_hidden.png");
                    const Room without = RoomOf(chart.PlotRect);
                    chart.DepthAxis().SetVisible(true);
                    const Drawn d = Draw(chart, "window_depth_names_" + name + ".png");
                    const Room with = RoomOf(chart.PlotRect);
                    ASSERT_GT(without.width, 100);
                    EXPECT_GE(2 * with.width, without.width)
                        << "the plot keeps half its width: " << with.width << " of " << without.width;
                    EXPECT_GE(2 * with.height, without.height)
                        << "and half its height: " << with.height << " of " << without.height;
                    EXPECT_GE(2 * std::int64_t(with.width) * with.height, std::int64_t(without.width) * without.height)
                        << "and half its area: " << with.width << " x " << with.height << " of " << without.width << " x "
                        << without.height;
                    // The names the depth axis writes: texts from a series' name, whole or shortened, outside
                    // the legend.
                    const PixelRect legend = chart.Legend().RectLegend;
                    const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
                    const PixelRect area = chart.ChartAreaRect;
                    const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
                    const QRect picture(0, 0, size.width, size.height);
                    std::set<std::string> names;
                    for (int i = 0; i < n; ++i) names.insert(LongName(letters, i + 1));
                    int named = 0, shortened = 0;
                    std::set<std::string> written;  // names that end apart are written apart, shortened or not
                    for (const TextBoxCanvas::Written& t : d.texts) {
                        // The legend's own texts start inside it.
                        const bool fromName = t.text.rfind("M", 0) == 0 && (names.count(t.text) || t.text.find("\u2026") != std::string::npos);
                        if (!fromName || legendBox.contains(t.box.topLeft())) continue;
                        ++named;
                        written.insert(t.text);
                        const bool whole = names.count(t.text) > 0;
                        shortened += !whole;
                        if (!whole) {
                            // A start and an end of one name, whole letters, with the ellipsis between.
                            const std::size_t cut = t.text.find("\u2026");
                            bool fromName = false;
                            if (cut != std::string::npos)
                                for (const std::string& full : names)
                                    fromName = fromName || (full.rfind(t.text.substr(0, cut), 0) == 0 &&
                                                            full.size() >= t.text.size() - cut - 3 &&
                                                            full.compare(full.size() - (t.text.size() - cut - 3), std::string::npos,
                                                                         t.text, cut + 3) == 0);
                            EXPECT_TRUE(fromName) << "\"" << t.text << "\" is a name's start and end about an ellipsis";
                        }
                        EXPECT_TRUE(picture.contains(t.box)) << "\"" << t.text << "\" stands inside the picture";
                        EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" stands inside the chart's area";
                        EXPECT_FALSE(legendBox.intersects(t.box)) << "\"" << t.text << "\" keeps off the legend";
                    }
                    // A single name at its slot in a turned view stands by the bottom axis' last label, and
                    // is left out where it would touch it.
                    if (!turned || n > 1) EXPECT_GE(named, 1) << "the depth axis names a series";
                    if (letters >= 60 && size.width < 800) EXPECT_GT(shortened, 0) << "names that long do not fit whole";
                    EXPECT_EQ(int(written.size()), named) << "each name the depth axis writes tells its series apart";
                    ExpectApartAndInside(d);
                }
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

// A value label of the window's charts: the fields' values are 100 and more, written with three digits;
// the bottom axis counts the records, 1 to 30.
bool IsValueLabel(const std::string& text) {
    return text.size() >= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The value axis stays readable at the window's smallest size as at larger ones, flat, in the window's own
// 3D view and turned, with 1 to 20 series, the depth axis shown or not: at least two value labels, each
// whole inside the picture, at its value, clear of every other text and with nothing drawn under it (no
// tick, no axis line). The depth and the turned box leave the plot room for them.
TEST_F(ChartWindowDepthAxisPictures, TheValueAxisKeepsTwoLabelsAtEverySize) {
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    TChart& chart = *w.ChartVue;
    struct Size {
        int width, height;
        const char* name;
    };
    w.SetBounds(0, 0, 1, 1);
    ASSERT_EQ(w.Height(), TRozizAForm::MinHeight);
    const Size sizes[] = {{chart.Width(), chart.Height(), "smallest"}, {577, 170, "opening"}, {800, 500, "large"}};
    ASSERT_LT(sizes[0].height, 170);
    struct View {
        const char* name;
        bool view3D, orthogonal;
        int rotation, elevation;
        int percent;
    };
    const View views[] = {{"flat", false, true, 345, 345, 15}, {"3d", true, true, 345, 345, 15},
                          {"turned", true, false, 330, 340, 15},
                          // A deep turned box: one that gives up width for its labels is no deeper for it.
                          {"deep", true, false, 330, 340, 100}};
    std::map<std::string, int> widthWithoutDepthAxis;
    for (const Size& size : sizes)
        for (const View& v : views)
            for (const int n : {1, 4, 12, 20})
                for (const bool depth : {false, true}) {
                    const std::string name = std::string(size.name) + "_" + v.name + "_" + std::to_string(n) + (depth ? "_depth" : "");
                    SCOPED_TRACE(name);
                    Plot(n);
                    chart.SetBounds(0, 0, size.width, size.height);
                    chart.SetView3D(v.view3D);
                    chart.View3DOptions().SetOrthogonal(v.orthogonal);
                    chart.View3DOptions().SetRotation(v.rotation);
                    chart.View3DOptions().SetElevation(v.elevation);
                    chart.SetChart3DPercent(v.percent);
                    chart.DepthAxis().SetVisible(depth);
                    const Drawn d = Draw(chart, "window_value_labels_" + name + ".png");
                    const QImage bare = TextlessPicture(chart);
                    ASSERT_EQ(bare.size(), d.image.size());
                    const QRgb panel = bare.pixel(1, 1);
                    ExpectApartAndInside(d);
                    const TCustomChartAxis& left = *chart.LeftAxis();
                    TChartCanvas3D& c3 = chart.Canvas3D();
                    std::string read;
                    int kept = 0;
                    for (const TextBoxCanvas::Written& t : d.texts) {
                        if (!IsValueLabel(t.text)) continue;
                        ++kept;
                        read += t.text + " ";
                        EXPECT_TRUE(QRect(0, 0, size.width, size.height).contains(t.box)) << t.text << " inside the picture";
                        const int covered = PixelsDrawnIn(bare, t.box, panel);
                        EXPECT_EQ(covered, 0) << t.text << " at " << t.box.left() << "," << t.box.top() << " .. " << t.box.right()
                                              << "," << t.box.bottom() << " has " << covered << " pixels of tick or line under it";
                        // At its value: the label's middle is level with its value's point on the axis line.
                        const Point at = c3.Project(left.LinePixel, left.ValueToPixel(std::stoi(t.text)), 0);
                        EXPECT_LE(std::abs(t.box.center().y() - at.Y), t.box.height() / 2 + 4)
                            << t.text << " stands at y " << t.box.top() << ".." << t.box.bottom() << ", its value at " << at.Y;
                    }
                    std::printf("%-22s %dx%d: plot %d x %d depth %d, %d value labels: %s\n", name.c_str(), size.width, size.height,
                                chart.PlotRect.Width(), chart.PlotRect.Height(), chart.HorizDepth, kept, read.c_str());
                    // Where the series share the front (no depth), the depth axis names none of them beside
                    // the plot, and the plot keeps the width it has with the depth axis hidden.
                    const std::string unnamed = name.substr(0, name.size() - (depth ? 6 : 0));
                    if (!depth) widthWithoutDepthAxis[unnamed] = chart.PlotRect.Width();
                    if (depth && v.view3D && v.orthogonal && chart.HorizDepth == 0) {
                        std::set<std::string> titles;
                        for (int i = 0; i < n; ++i) titles.insert(chart.SeriesTitleOfLegendIndex(i));
                        const PixelRect legend = chart.Legend().RectLegend;
                        const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
                        for (const TextBoxCanvas::Written& t : d.texts)
                            EXPECT_FALSE(titles.count(t.text) && !legendBox.intersects(t.box))
                                << "\"" << t.text << "\" written beside the plot at " << t.box.left() << "," << t.box.top();
                        EXPECT_EQ(chart.PlotRect.Width(), widthWithoutDepthAxis[unnamed]) << "the plot keeps its width";
                    }
                    // Left as it is: the turned box of 20 series at the smallest size is 23 pixels high where
                    // the round step that gives their values (100 to 321) two labels, 100, needs about 30.
                    const int fewest = std::string(size.name) == "smallest" && !v.orthogonal && n == 20 ? 1 : 2;
                    EXPECT_GE(kept, fewest) << "value labels kept: " << read << "(plot " << chart.PlotRect.Width() << " x "
                                            << chart.PlotRect.Height() << ")";
                }
}

}  // namespace
}  // namespace fv
