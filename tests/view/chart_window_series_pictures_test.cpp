// The chart window's series as the window shows them through the Qt view: every series of a chart of
// 5000 records in its own colour, and a colour chosen in the chart editor on the plot at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>

#include "chart/series/custom_series.h"
#include "chartui/editor/chart_edit_form.h"
#include "chartui/series/series_page.h"
#include "chartui/series_editors/custom_series_editor.h"
#include "chartui/window/chart_window.h"
#include "series_page_by_mouse.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

class ChartWindowSeriesPictures : public ViewProgramFixture {
protected:
    void SetUp() override {
        ViewProgramFixture::SetUp();
        ASSERT_TRUE(StartProgram(*program));
        app.SetDialogs(nullptr);  // scripted answers
    }
    // Fills `records` records: field f scattered about a level of its own, from a fixed sequence.
    void FillRecords(int records) {
        std::uint32_t seed = 2024;
        for (int n = 0; n < records; ++n) {
            DatabaseRecord& r = program->RecordTable[std::size_t(n)];
            for (int f = 0; f < 8; ++f) {
                seed = seed * 1664525u + 1013904223u;
                r.Field[std::size_t(f)] = std::to_string(1000 + 600 * f + int(seed >> 23) - 256);
            }
        }
        program->RecordCount = records;
    }
    // The chart as the window shows it.
    QImage ChartOnScreen() {
        view->Refresh();
        QWidget* chart = view->WidgetOf(*program->RozizAForm->ChartVue);
        EXPECT_NE(chart, nullptr);
        return chart ? chart->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    // The pixels of exactly this colour, left of `right` (the legend stands right of the series).
    static int Count(const QImage& image, Color colour, int right) {
        const QRgb want = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < right && x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
        return n;
    }
};

// The window's own view of 4 fields of 5000 records: nine points a pixel. Each ribbon keeps its colour;
// none is drawn black by the outlines of its segments.
TEST_F(ChartWindowSeriesPictures, A5000RecordChartShowsEverySeriesInItsColour) {
    FillRecords(5000);
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    ASSERT_EQ(w.WhichFields->Text(), "1,2,5,7");
    ASSERT_EQ(w.ChartVue->SeriesCount(), 4);
    ASSERT_EQ(w.ChartVue->GetSeries(0)->Count(), 5000);
    ASSERT_TRUE(w.ChartVue->View3D());
    const QImage drawn = ChartOnScreen();
    drawn.save(QString::fromStdString(PicturePath("chart_window_4x5000.png")));
    const int right = w.ChartVue->Legend().RectLegend.Left;
    ASSERT_GT(right, 0);
    // Black inside the chart's front rectangle, inside its axis lines: the outlines of the ribbons.
    const PixelRect area = w.ChartVue->ChartAreaRect;
    int black = 0;
    for (int y = area.Top + 3; y < area.Bottom - 3; ++y)
        for (int x = area.Left + 3; x < area.Right - 3; ++x) black += (drawn.pixel(x, y) & 0xFFFFFF) == 0;
    int coloured = 0;
    for (int i = 0; i < 4; ++i) {
        const Color colour = w.ChartVue->GetSeries(i)->SeriesColor();
        EXPECT_EQ(colour, RozizASeriesColor(i));
        // Each series shows as a band along the chart; the back ones where the front ones leave room.
        const int n = Count(drawn, colour, right);
        EXPECT_GT(n, 800) << "series " << i << " in its colour";
        coloured += n;
    }
    // What black is left is the walls' and axes' lines.
    EXPECT_GT(coloured, 3 * black) << "the ribbons show their colours, not their outlines";
}

// The turned view (Rotate) of 12 and 20 fields at the window's opening size, with and without the depth
// axis: each series' slot is then a few pixels deep, and its ribbon, seen nearly edge on, is thinner on the
// screen than its two outlines. Each series still shows in its own colour, not in its outlines' black.
TEST_F(ChartWindowSeriesPictures, ATurnedViewOfManySeriesShowsEverySeriesInItsColour) {
    // 30 records of 20 fields, field f scattered about a level of its own, from a fixed sequence.
    std::uint32_t seed = 99;
    for (int n = 0; n < 30; ++n) {
        DatabaseRecord& r = program->RecordTable[std::size_t(n)];
        for (int f = 0; f < 20; ++f) {
            seed = seed * 1664525u + 1013904223u;
            r.Field[std::size_t(f)] = std::to_string(100 + 10 * f + int(seed >> 27));
        }
    }
    program->RecordCount = 30;
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    TChart& chart = *w.ChartVue;
    ASSERT_EQ(chart.Width(), 577);
    ASSERT_EQ(chart.Height(), 170);
    struct Case {
        int series, rotation;
        bool depthAxis;
        const char* why;
    };
    const Case cases[] = {
        {12, 345, false, "Rotate pressed: the window's angles, turned"},
        {12, 345, true, "the depth axis' names take room: the box is smaller still"},
        {20, 345, false, "20 slots share the depth"},
        {20, 345, true, "20 slots and the names"},
        {12, 350, true, "a short drag turns the box further"},
        {20, 330, false, "turned further the other way: the slots show wider"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.series) + " series, rotation " + std::to_string(k.rotation) +
                     (k.depthAxis ? ", depth axis" : "") + ": " + k.why);
        std::string fields;
        for (int f = 1; f <= k.series; ++f) fields += (f > 1 ? "," : "") + std::to_string(f);
        w.WhichFields->UserSetText(fields);
        w.ReDrawButton->Click();
        ASSERT_EQ(chart.SeriesCount(), k.series);
        chart.View3DOptions().SetOrthogonal(false);
        chart.View3DOptions().SetRotation(k.rotation);
        chart.View3DOptions().SetElevation(345);
        chart.DepthAxis().SetVisible(k.depthAxis);
        const QImage drawn = ChartOnScreen();
        drawn.save(QString::fromStdString(PicturePath("chart_window_turned_" + std::to_string(k.series) + "_" +
                                                      std::to_string(k.rotation) + (k.depthAxis ? "_depth" : "") + ".png")));
        const int right = chart.Legend().RectLegend.Left;
        ASSERT_GT(right, chart.PlotRect.Right) << "the legend stands right of the plot";
        // The series' colours repeat past the palette's end: each distinct colour counted once.
        std::map<Color, int> shown;
        for (int i = 0; i < k.series; ++i) shown[chart.GetSeries(i)->SeriesColor()] = 0;
        ASSERT_GE(shown.size(), 12u);
        int coloured = 0;
        for (auto& [colour, n] : shown) coloured += n = Count(drawn, colour, right);
        // A ribbon in its colour covers the line it is drawn along, a few pixels wide (250 to 2000 pixels
        // a series here); drawn all outline it keeps a pixel here and there (20 to 40 a series). The front
        // series is seen whole, the back ones where those in front leave room.
        for (const auto& [colour, n] : shown) EXPECT_GT(n, 120) << "colour " << std::hex << colour << " shows";
        EXPECT_GT(coloured, 5000) << "the ribbons show their colours, not their outlines";
    }
}

// A colour chosen for a series in the chart editor shows on the plot at once, as in the legend, without
// a ReDraw.
TEST_F(ChartWindowSeriesPictures, AColourChosenInTheEditorShowsOnThePlotAtOnce) {
    FillRecords(10);
    TRozizAForm& w = *program->RozizAForm;
    w.WhichFields->UserSetText("1,3");
    w.Show();
    ASSERT_EQ(w.ChartVue->SeriesCount(), 2);
    const int right = w.ChartVue->Width();
    const QImage before = ChartOnScreen();
    ASSERT_GT(Count(before, ClRed, right), 100) << "the first series is red";
    ASSERT_EQ(Count(before, ClLime, right), 0);

    // The user opens the editor, double-clicks the first series and picks lime with its colour button.
    TChartEditForm& editor = *app.CreateForm<TChartEditForm>(*program);
    editor.TheChart = w.ChartVue;
    editor.Show();
    view->Refresh();
    TFormChartSeries* page = DoubleClickFirstSeries(editor, loop);
    ASSERT_NE(page, nullptr) << "the double click opened the series' page";
    ASSERT_FALSE(page->EmbeddedEditors.empty());
    auto* format = dynamic_cast<TCustomSeriesEditor*>(page->EmbeddedEditors[0]);
    ASSERT_NE(format, nullptr);
    app.ScriptedDialogBoxes().colors.push_back(ClLime);
    format->BLineColor->Click();
    ASSERT_EQ(w.ChartVue->GetSeries(0)->SeriesColor(), ClLime);

    const QImage after = ChartOnScreen();
    after.save(QString::fromStdString(PicturePath("chart_window_colour_edited.png")));
    const int legendLeft = w.ChartVue->Legend().RectLegend.Left;
    EXPECT_GT(Count(after, ClLime, legendLeft), 100) << "the series is drawn lime";
    EXPECT_EQ(Count(after, ClRed, right), 0) << "nothing of it is red any more, nor its legend symbol";
    editor.Close();
}

}  // namespace
}  // namespace fv
