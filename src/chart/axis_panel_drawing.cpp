// One chart picture of the axis panel: background, the series' depth slots, layout, walls, axes and
// series with their marks, in a fixed order; and the widest texts the axes make room for.
#include <algorithm>
#include <vector>

#include "chart/axis_panel.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

void TCustomAxisPanel::SetDepthSlots() {
    HighestDepthSlot = 0;
    bool perSeries = View3D() && DepthPerSeries;
    if (perSeries) {
        HighestDepthSlot = -1;
        for (TChartSeries* s : seriesList)
            if (s->Active()) s->CalcZOrder();
    }
    // The first series counted stands at the back: its slot is the deepest.
    for (TChartSeries* s : seriesList)
        if (s->Active()) s->AutoDepthSlot = perSeries ? HighestDepthSlot - s->DepthSlot() : 0;
}

void TCustomAxisPanel::DrawChartContents(const PixelRect& rect) {
    PaintBackground(rect);
    for (TChartSeries* s : seriesList)
        if (s->Active()) s->PrepareValues();
    CalcLegendAndPanelRect();
    ChartAreaRect = PlotRect;
    SetDepthSlots();
    CalcAxisRect();
    for (TChartSeries* s : seriesList) {
        if (!s->Active()) continue;
        s->SlotStartDepth = SlotWidth3D * s->AutoDepthSlot;
        s->SlotEndDepth = s->SlotStartDepth + SlotWidth3D;
        s->SlotMiddleDepth = MidPixel(s->SlotStartDepth, s->SlotEndDepth);
    }
    CalcSeriesMargins();
    TChartCanvas3D& canvas = Canvas3D();
    canvas.SetCenterFromRect(HorizDepth, PlotRect);
    canvas.ResetState();
    // A projected view is kept inside the chart area whatever its zoom and offsets: walls, axes, labels
    // and series never reach the titles, the legend or the panel round them.
    areaClipped_ = ProjectedView() && CanClip();
    // The labels such a view carries into the area take a strip along its side, kept free of everything
    // but them: no wall, grid, axis line or series runs under or through a label.
    plotArea_ = ChartAreaRect;
    if (areaClipped_ && axisVisible)
        for (TCustomChartAxis* axis : {static_cast<TCustomChartAxis*>(&bottomAxis), static_cast<TCustomChartAxis*>(&topAxis),
                                       static_cast<TCustomChartAxis*>(&leftAxis), static_cast<TCustomChartAxis*>(&rightAxis)})
            if (AxisShown(*axis))
                if (const std::optional<PixelRect> strip = axis->LabelStrip()) {
                    const PixelRect& a = ChartAreaRect;
                    if (strip->Top > a.Top) plotArea_.Bottom = std::min(plotArea_.Bottom, strip->Top);
                    else if (strip->Bottom < a.Bottom) plotArea_.Top = std::max(plotArea_.Top, strip->Bottom);
                    else if (strip->Right < a.Right) plotArea_.Left = std::max(plotArea_.Left, strip->Right);
                    else if (strip->Left > a.Left) plotArea_.Right = std::min(plotArea_.Right, strip->Left);
                }
    if (areaClipped_) canvas.ClipRectangle(plotArea_);
    // Walls, each axis and each series leave the canvas as they found it: an axis' text alignment or a
    // series' pen does not reach the next part.
    DrawLeavingCanvasAsFound([&] { DrawWalls(); });
    TurnedLabelBoxes.clear();
    TurnedTitleBoxes.clear();
    ReservedLabelBoxes.clear();
    if (axisVisible) {
        for (TCustomChartAxis* axis : {static_cast<TCustomChartAxis*>(&bottomAxis), static_cast<TCustomChartAxis*>(&topAxis),
                                       static_cast<TCustomChartAxis*>(&leftAxis), static_cast<TCustomChartAxis*>(&rightAxis)})
            if (AxisShown(*axis))
                if (const std::optional<PixelRect> box = axis->ScreenTitleBox()) TurnedTitleBoxes.emplace_back(axis, *box);
        for (TCustomChartAxis* axis : {static_cast<TCustomChartAxis*>(&leftAxis), static_cast<TCustomChartAxis*>(&rightAxis)})
            if (AxisShown(*axis))
                for (const PixelRect& box : axis->ScreenValueLabelBoxes()) ReservedLabelBoxes.emplace_back(axis, box);
        if (AxisShown(depthAxis))
            for (const PixelRect& box : depthAxis.ScreenDepthTitleBoxes()) ReservedLabelBoxes.emplace_back(&depthAxis, box);
        if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
        for (TCustomChartAxis* axis : {static_cast<TCustomChartAxis*>(&bottomAxis), static_cast<TCustomChartAxis*>(&topAxis),
                                       static_cast<TCustomChartAxis*>(&leftAxis), static_cast<TCustomChartAxis*>(&rightAxis),
                                       static_cast<TCustomChartAxis*>(&depthAxis)})
            if (AxisShown(*axis)) DrawLeavingCanvasAsFound([&] { axis->DrawAxis(true); });
    }
    if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
    // A copy: a drawing handler may add or remove series.
    std::vector<TChartSeries*> drawing = seriesList;
    for (TChartSeries* s : drawing)
        if (s->Active()) DrawLeavingCanvasAsFound([&] { DrawSeries(*s); });
    // The axes' texts of a projected view stand in front of the series, in their strips.
    if (areaClipped_) canvas.ClipRectangle(ChartAreaRect);
    if (axisVisible)
        for (TCustomChartAxis* axis : {static_cast<TCustomChartAxis*>(&bottomAxis), static_cast<TCustomChartAxis*>(&topAxis),
                                       static_cast<TCustomChartAxis*>(&leftAxis), static_cast<TCustomChartAxis*>(&rightAxis)})
            if (AxisShown(*axis)) DrawLeavingCanvasAsFound([&] { axis->DrawDeferredTexts(); });
    if (areaClipped_) canvas.UnclipRectangle();
    areaClipped_ = false;
    if (Zoom.Active) DrawZoomRectangle();
    canvas.ResetState();
    if (OnAfterDraw) OnAfterDraw(this);
}

void TCustomAxisPanel::DrawLeavingCanvasAsFound(const std::function<void()>& draw) {
    Canvas* c = Canvas3D().ReferenceCanvas();
    if (!c) return draw();
    CanvasStateGuard guard(*c);
    draw();
}

bool TCustomAxisPanel::ClipToChart() {
    if (!CanClip()) return false;
    // Series never draw over the titles and the legend. With ClipPoints they are kept inside the chart
    // rectangle (in 3D inside the cube's outline, itself kept inside the chart area). Without it a flat or
    // plain orthogonal view lays the chart out inside the chart area and is not clipped; a rotated, moved
    // or zoomed view can carry the series anywhere, so it is kept inside the chart area.
    if (clipPoints) {
        if (View3D()) Canvas3D().ClipCubeWithin(PlotRect, 0, HorizDepth, areaClipped_ ? plotArea_ : ChartAreaRect);
        else Canvas3D().ClipRectangle(PlotRect);
        return true;
    }
    if (!ProjectedView()) return false;
    Canvas3D().ClipRectangle(areaClipped_ ? plotArea_ : ChartAreaRect);
    return true;
}

bool TCustomAxisPanel::ProjectedView() {
    const TView3DOptions& o = View3DOptions();
    return View3D() && (!o.Orthogonal() || o.HorizOffset() != 0 || o.VertOffset() != 0 || o.Zoom() != 100);
}

void TCustomAxisPanel::EndSeriesClip() {
    if (areaClipped_) Canvas3D().ClipRectangle(plotArea_);
    else Canvas3D().UnclipRectangle();
}

void TCustomAxisPanel::DrawSeries(TChartSeries& series) {
    // In a flat chart every series has slot 0, so sharing a slot only groups series in 3D.
    if (View3D() && series.SharesZOrder()) {
        if (series.LeadsDepthSlot()) DrawSlotGroup(series);
        return;
    }
    series.FindVisibleRange();
    if (series.FirstVisibleIndex == -1) return;
    series.DoBeforeDrawValues();
    bool clipped = ClipToChart();
    series.DrawAllValues();
    if (clipped) EndSeriesClip();
    DrawSeriesMarks(series);
    series.DoAfterDrawValues();
}

void TCustomAxisPanel::DrawSlotGroup(TChartSeries& leader) {
    std::vector<TChartSeries*> group;
    auto at = std::find(seriesList.begin(), seriesList.end(), &leader);
    for (auto it = at; it != seriesList.end(); ++it)
        if ((*it)->Active() && (*it)->DepthSlot() == leader.DepthSlot()) group.push_back(*it);
    // The group's range spans every member's visible points: starting at the largest first index would
    // leave out the first points of a member that enters the view earlier.
    int first = -1, last = -1;
    for (TChartSeries* s : group) {
        s->FindVisibleRange();
        s->DoBeforeDrawValues();
        if (s->FirstVisibleIndex < 0) continue;
        first = first < 0 ? s->FirstVisibleIndex : std::min(first, s->FirstVisibleIndex);
        last = std::max(last, s->LastVisibleIndex);
    }
    if (first >= 0) {
        bool clipped = ClipToChart();
        // Point by point across the group, so that the series of one slot interleave their shapes.
        auto drawPoint = [&](int i) {
            auto draw = [&](TChartSeries* s) {
                if (s->FirstVisibleIndex >= 0 && i >= s->FirstVisibleIndex && i <= s->LastVisibleIndex) s->DrawValue(i);
            };
            if (leader.DrawPointForward(i)) std::for_each(group.begin(), group.end(), draw);
            else std::for_each(group.rbegin(), group.rend(), draw);
        };
        if (leader.DrawValuesForward())
            for (int i = first; i <= last; ++i) drawPoint(i);
        else
            for (int i = last; i >= first; --i) drawPoint(i);
        if (clipped) EndSeriesClip();
    }
    for (TChartSeries* s : group) {
        if (s->FirstVisibleIndex < 0) continue;
        DrawSeriesMarks(*s);
        s->DoAfterDrawValues();
    }
}

int TCustomAxisPanel::WidestPointLabel() {
    TChartCanvas3D& canvas = Canvas3D();
    int widest = 0;
    for (const TChartSeries* s : seriesList)
        for (int i = 0, n = std::min(s->Count(), s->LabelledEnd()); i < n; ++i)
            if (s->HasLabel(i)) widest = std::max(widest, canvas.TextWidth(s->PointLabel(i)));
    return widest;
}

int TCustomAxisPanel::WidestMarkText() {
    TChartCanvas3D& canvas = Canvas3D();
    int widest = 0;
    for (const TChartSeries* s : seriesList) {
        if (!s->Active()) continue;
        for (int i = 0, n = s->Count(); i < n; ++i) widest = std::max(widest, canvas.TextWidth(SeriesMarkText(*s, i)));
    }
    return widest;
}

}  // namespace fv
