// The chart window's series as the window shows them through the Qt view: every series of a chart of
// 5000 records in its own colour, and a colour chosen in the chart editor on the plot at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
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
