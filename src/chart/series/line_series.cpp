// The line, point and area series: their looks, and the stacking of areas.
#include "chart/series/line_series.h"

#include <algorithm>
#include <cmath>

#include "chart/series/series_view.h"
#include "chart/series_marks.h"

namespace fv {

// ------------------------------------------------------------------------------------------------ line

TLineSeries::TLineSeries(Component* owner, std::string name) : TCustomSeries(owner, std::move(name)) {
    // A function over the whole range is drawn as a line from the first to the last X.
    FunctionSinglePoint = false;
    // A line series draws its points joined by a line, with no pointer; Assign forces these looks
    // again after copying.
    SetDrawLine(true);
    Pointer.SetVisible(false);
}

// The legend sample takes its pen from LinePen when there is a canvas, and its fill style from
// LineBrush; backColour is left as the caller gave it.
void TLineSeries::GetLegendBrush(int legendIndex, Color& backColour, BrushStyle& style) {
    if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) canvas->AssignVisiblePen(LinePen);
    style = LineBrush();
}

// The base copy runs first and the line look is forced back afterwards, so a line copied from a
// point or area series still draws a line with no area and no pointer.
void TLineSeries::Assign(TChartSeries& source) {
    TCustomSeries::Assign(source);
    Pointer.SetVisible(false);
    SetDrawArea(false);
    SetDrawLine(true);
}

// ----------------------------------------------------------------------------------------------- point

TPointSeries::TPointSeries(Component* owner, std::string name) : TCustomSeries(owner, std::move(name)) {
    // The reverse of the line: pointers shown, no line, a line that takes no clicks, and marks
    // with no arrow.
    SetDrawLine(false);
    SetClickableLine(false);
    Pointer.SetVisible(true);
    Marks().SetArrowLength(0);
}

void TPointSeries::SetColorEachPoint(bool value) {
    TCustomSeries::SetColorEachPoint(value);
    // Each point shows its own colour only when the pointer's brush does not fix one.
    if (value) Pointer.Brush.SetColor(AutomaticColour);
}

void TPointSeries::PrepareForGallery(bool enabled) {
    TCustomSeries::PrepareForGallery(enabled);
    Pointer.SetHorizSize(6);
    Pointer.SetVertSize(6);
    SeriesHost* chart = ParentChart();
    // In the gallery, the series at index 1 of a chart with two or more series gets triangles, so
    // it looks different from the first.
    if (chart && chart->SeriesCount() > 1 && chart->GetSeries(1) == this) Pointer.SetStyle(psTriangle);
}

void TPointSeries::Assign(TChartSeries& source) {
    TCustomSeries::Assign(source);
    Pointer.SetVisible(true);
    SetDrawArea(false);
    SetDrawLine(false);
    SetClickableLine(false);
}

// ------------------------------------------------------------------------------------------------ area

TAreaSeries::TAreaSeries(Component* owner, std::string name) : TCustomSeries(owner, std::move(name)) {
    // The area fills under its points with the pointer hidden; FunctionSinglePoint is off, as for
    // the line.
    FunctionSinglePoint = false;
    SetDrawArea(true);
    Pointer.SetVisible(false);
}

// An unchanged value does nothing. Otherwise the field is written directly into each matching area
// series rather than through this setter, so the mode is shared without a chain of setter calls,
// and one Repaint follows.
void TAreaSeries::SetMultiArea(TMultiArea value) {
    if (value == multiArea_) return;
    // Every area series this one is a kind of.
    for (TChartSeries* s : AllSameKind(*this))
        if (auto* area = dynamic_cast<TAreaSeries*>(s); area && area->ClassIncludes(*this)) area->multiArea_ = value;
    Repaint();
}

// Stacked gives the pixel of sum plus value, capped at the vertical axis's EndPixel when there is
// an axis. The percent mode gives the pixel of a share of total: sum 30, value 20 and total 200
// give the pixel for 25. A total of 0 gives pixel 0.
int TAreaSeries::StackedY(int index, double value) const {
    double sum = PrecedingSum(index, false);
    if (multiArea_ == maStacked) {
        const TCustomChartAxis* axis = GetVertAxis();
        int pixel = YScreenPos(sum + value);
        return axis ? std::min(axis->EndPixel, pixel) : pixel;
    }
    double total = PrecedingSum(index, true);
    return total != 0 ? YScreenPos((sum + value) * 100 / total) : 0;
}

// Without stacking the base positions stand. When stacked, a point's top is its value on the
// stack, and its AreaBottom is the stack below it, with value 0.
int TAreaSeries::PointScreenY(int index) const {
    return multiArea_ == maNone ? TCustomSeries::PointScreenY(index) : StackedY(index, GetYValue(index));
}

int TAreaSeries::AreaBottom(int index) const {
    return multiArea_ == maNone ? TCustomSeries::AreaBottom(index) : StackedY(index, 0);
}

// Percent stacking always spans 0 to 100. Plain stacking takes the largest of the base maximum and
// each finite value plus the sum below it: 5 over 10 gives 15.
double TAreaSeries::MaxYValue() const {
    if (multiArea_ == maStacked100) return 100;
    double result = TCustomSeries::MaxYValue();
    if (multiArea_ == maStacked)
        for (int i = 0; i < Count(); ++i)
            if (const double v = GetYValue(i); std::isfinite(v)) result = std::max(result, v + PrecedingSum(i, false));
    return result;
}

double TAreaSeries::MinYValue() const {
    return multiArea_ == maStacked100 ? 0 : TCustomSeries::MinYValue();
}

void TAreaSeries::CalcZOrder() {
    // Stacked areas lie in one slot: the first of them takes a slot as any series does, the others the
    // chart's depth counter as it stands.
    TCustomAxisPanel* panel = AxisPanelOf(*this);
    std::vector<TChartSeries*> areas = ActiveSameKind(*this);
    // Only a stacked area with a panel, ZOrder -1, and not first among the active areas takes the
    // shared slot; the max keeps that slot at 0 or above.
    if (multiArea_ != maNone && panel && ZOrder == -1 && !areas.empty() && areas.front() != this) {
        AutoDepthSlot = std::max(0, panel->HighestDepthSlot);
        return;
    }
    TCustomSeries::CalcZOrder();
}

void TAreaSeries::GetLegendBrush(int legendIndex, Color& backColour, BrushStyle& style) {
    backColour = AreaColourFor(legendIndex == -1 ? SeriesColor() : ValueColor(legendIndex));
    if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) canvas->AssignVisiblePen(AreaLinesPen);
    style = AreaBrush();
}

void TAreaSeries::Assign(TChartSeries& source) {
    // The stacking mode is copied only from another area series; any other source leaves this
    // one's mode unchanged.
    if (auto* other = dynamic_cast<TAreaSeries*>(&source)) multiArea_ = other->multiArea_;
    TCustomSeries::Assign(source);
    SetDrawArea(true);
    SetDrawLine(true);
    Pointer.SetVisible(false);
}

}  // namespace fv
