// The chart as the standard series types see it.
#include "chart/series/series_view.h"

#include <algorithm>

namespace fv {

namespace {

// Answers nil both for a series without a parent chart and for a chart whose AsAxisHost keeps the
// SeriesHost default; every helper here that needs axes goes through it.
TAxisHost* AxisHostOf(const TChartSeries& series) {
    SeriesHost* chart = series.ParentChart();
    return chart ? chart->AsAxisHost() : nullptr;
}

}  // namespace

TChartCanvas3D* ChartCanvasOf(const TChartSeries& series) {
    TAxisHost* host = AxisHostOf(series);
    if (!host) return nullptr;
    TChartCanvas3D* canvas = host->AxisCanvas().AsChartCanvas3D();
    // A 3D canvas without a reference canvas counts as none, so a caller that gets a canvas here
    // has something to draw on.
    return canvas && canvas->ReferenceCanvas() ? canvas : nullptr;
}

bool ChartIs3D(const TChartSeries& series) {
    TChartCanvas3D* canvas = ChartCanvasOf(series);
    return canvas && canvas->Is3D;
}

bool ChartView3D(const TChartSeries& series) {
    TCustomAxisPanel* panel = AxisPanelOf(series);
    // An axis panel's own View3D setting wins; any other chart falls back to whether its canvas is
    // 3D, and a series with no chart reads as flat.
    return panel ? panel->View3D() : ChartIs3D(series);
}

TCustomAxisPanel* AxisPanelOf(const TChartSeries& series) {
    return dynamic_cast<TCustomAxisPanel*>(series.ParentChart());
}

PixelRect ChartRectOf(const TChartSeries& series) {
    TAxisHost* host = AxisHostOf(series);
    return host ? host->AxisChartRect() : PixelRect{};
}

Color ChartBackColorOf(const TChartSeries& series) {
    TAxisHost* host = AxisHostOf(series);
    if (!host) return ClWhite;
    Color back = host->ChartBackColor();
    // AutomaticColour defers to the axis back colour; a series without an axis host gets white.
    return back != AutomaticColour ? back : host->AxisBackColor();
}

int ChartDepthX(const TChartSeries& series) {
    if (TCustomAxisPanel* panel = AxisPanelOf(series)) return panel->HorizDepth;
    TAxisHost* host = AxisHostOf(series);
    return host ? host->AxisHorizDepth() : 0;
}

int ChartDepthY(const TChartSeries& series) {
    // Only an axis panel keeps a separate vertical depth; any other host uses its horizontal depth
    // for both directions.
    if (TCustomAxisPanel* panel = AxisPanelOf(series)) return panel->VertDepth;
    return ChartDepthX(series);
}

int ChartMaxPointsPerPage(const TChartSeries& series) {
    TCustomAxisPanel* panel = AxisPanelOf(series);
    return panel ? panel->MaxPointsPerPage() : 0;
}

std::vector<TChartSeries*> AllSameKind(const TChartSeries& series) {
    std::vector<TChartSeries*> result;
    SeriesHost* chart = series.ParentChart();
    // A series without a chart is its own only kind: the list then holds just that series.
    if (!chart) return {const_cast<TChartSeries*>(&series)};
    for (int i = 0, n = chart->SeriesCount(); i < n; ++i) {
        TChartSeries* s = chart->GetSeries(i);
        // The series itself is taken at its place in the chart's list even if SameKindAs would
        // reject it, so the result keeps chart order.
        if (s == &series || s->SameKindAs(series)) result.push_back(s);
    }
    return result;
}

std::vector<TChartSeries*> ActiveSameKind(const TChartSeries& series) {
    std::vector<TChartSeries*> result = AllSameKind(series);
    std::erase_if(result, [](TChartSeries* s) { return !s->Active(); });
    return result;
}

// Each setter leaves the canvas alone when the value is already set: a changed state makes the back end
// build its drawing tools again before the next shape.
void SetBrushColour(Canvas& canvas, Color colour) {
    if (canvas.GetBrush().BrushColor == colour) return;
    Brush b = canvas.GetBrush();
    b.BrushColor = colour;
    canvas.SetBrush(b);
}

void SetBrushStyle(Canvas& canvas, BrushStyle style) {
    if (canvas.GetBrush().Style == style) return;
    Brush b = canvas.GetBrush();
    b.Style = style;
    canvas.SetBrush(b);
}

void SetPenColour(Canvas& canvas, Color colour) {
    if (canvas.GetPen().PenColor == colour) return;
    Pen p = canvas.GetPen();
    p.PenColor = colour;
    canvas.SetPen(p);
}

Color DarkerColour(Color colour, int amount) {
    Color c = ResolveColor(colour);
    // Each channel is lowered by amount and held at 0, e.g. red 100, green 50, blue 10 darker by
    // 30 gives 70, 20, 0.
    return RGB(std::max(0, RedOf(c) - amount), std::max(0, GreenOf(c) - amount), std::max(0, BlueOf(c) - amount));
}

}  // namespace fv
