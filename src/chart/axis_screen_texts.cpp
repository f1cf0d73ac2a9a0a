// Where an axis' labels and title stand on the screen when the view is zoomed or moved: an orthogonal view
// carries them with its projection, as it carries the axis line, so each label stays at its value; and
// where the zoom or the move carries the band of labels and title past the area the picture is cut to,
// the band is moved back across the axis into it, and labels past the area's ends along the axis are
// left out rather than cut.
#include <algorithm>
#include <cmath>

#include "chart/axis.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

bool TCustomChartAxis::ProjectsFlatTexts() const {
    return chart_ && !DepthRole() && chart_->AxisCanvas().OrthogonalView;
}

PixelRect TCustomChartAxis::Shifted(const PixelRect& r, Point by) {
    return {AddPixels(r.Left, by.X), AddPixels(r.Top, by.Y), AddPixels(r.Right, by.X), AddPixels(r.Bottom, by.Y)};
}

Point TCustomChartAxis::ScreenTextPoint(int x, int y) const {
    Point p{x, y};
    if (ProjectsFlatTexts()) chart_->AxisCanvas().ProjectPoint(x, y, 0, p);
    return {AddPixels(p.X, textShift_.X), AddPixels(p.Y, textShift_.Y)};
}

namespace {

// Whether the view is zoomed or moved: what it carries past the area is cut there.
bool ViewMoved(TCanvas3D& canvas) {
    const TChartCanvas3D* c3 = canvas.AsChartCanvas3D();
    return c3 && c3->Is3D &&
           (c3->ZoomFactor != 1.0 || c3->ShiftedCenterX != c3->CenterX || c3->ShiftedCenterY != c3->CenterY);
}

}  // namespace

Point TCustomChartAxis::TextBandShift() const {
    const std::optional<PixelRect> area = chart_ ? chart_->AxisClipArea() : std::nullopt;
    if (!area || DepthRole() || !ViewMoved(chart_->AxisCanvas())) return {};
    if (turnedPlace_) {
        // The band's outer edge along the part of the projected axis whose line the picture shows (or,
        // where it shows none of it, the part within the area's span along the axis), moved back against
        // the outward direction until it lies inside the area. Labels past that part that would leave the
        // area are left out. Only the area's sides the band faces count: a band below a bottom axis is
        // moved up past the area's bottom, never by how far a slightly tilted axis runs past its left or
        // right side.
        const TurnedLabelPlace& place = *turnedPlace_;
        const double reach = TurnedLabelsReach(place);
        const Point from = ProjectedAxisPoint(StartPixel, LinePixel, place.z), to = ProjectedAxisPoint(EndPixel, LinePixel, place.z);
        const bool across = place.side == TAxisSide::Bottom || place.side == TAxisSide::Top;
        // The share of the axis' length from its start between low and high along x or y.
        auto clip = [](double a0, double a1, double low, double high, double& t0, double& t1) {
            if (a1 != a0) {
                const double u = (low - a0) / (a1 - a0), v = (high - a0) / (a1 - a0);
                t0 = std::max(t0, std::min(u, v)), t1 = std::min(t1, std::max(u, v));
            } else if (a0 < low || a0 > high) {
                t0 = 1, t1 = 0;
            }
        };
        double t0 = 0, t1 = 1;
        clip(from.X, to.X, area->Left, area->Right, t0, t1);
        clip(from.Y, to.Y, area->Top, area->Bottom, t0, t1);
        if (t0 >= t1) {
            t0 = 0, t1 = 1;
            if (across) clip(from.X, to.X, area->Left, area->Right, t0, t1);
            else clip(from.Y, to.Y, area->Top, area->Bottom, t0, t1);
        }
        if (t0 > t1) return {};
        // Moved straight up or down the screen (left or right for a side's labels), so that each label
        // keeps its value's place along the axis.
        double back = 0;
        for (double t : {t0, t1}) {
            const double lx = from.X + (double(to.X) - from.X) * t, ly = from.Y + (double(to.Y) - from.Y) * t;
            const double x = lx + place.outX * reach, y = ly + place.outY * reach;
            double need = 0, whole = 0;
            if (across) {
                if (place.outY > 1e-9 && y > area->Bottom) need = y - area->Bottom;
                if (place.outY < -1e-9 && y < area->Top) need = area->Top - y;
                whole = std::fabs(place.outY) * reach;
            } else {
                if (place.outX > 1e-9 && x > area->Right) need = x - area->Right;
                if (place.outX < -1e-9 && x < area->Left) need = area->Left - x;
                whole = std::fabs(place.outX) * reach;
            }
            // Where the line itself is in the picture, the band never lies across it: it goes all the way
            // to the chart's side of the line.
            const bool lineShown = lx >= area->Left && lx <= area->Right && ly >= area->Top && ly <= area->Bottom;
            if (need > 0 && lineShown) need = std::max(need, whole);
            back = std::max(back, need);
        }
        const int by = RoundPixel(back);
        if (across) return {0, place.outY > 0 ? -by : by};
        return {place.outX > 0 ? -by : by, 0};
    }
    if (!ProjectsFlatTexts()) return {};
    Point edge, line;
    if (Horizontal()) {
        chart_->AxisCanvas().ProjectPoint(CenterPixel, OuterEdge(), 0, edge);
        chart_->AxisCanvas().ProjectPoint(CenterPixel, LinePixel, 0, line);
    } else {
        chart_->AxisCanvas().ProjectPoint(OuterEdge(), CenterPixel, 0, edge);
        chart_->AxisCanvas().ProjectPoint(LinePixel, CenterPixel, 0, line);
    }
    // Across the axis: how far the band's outer edge lies past the area's side, and the band's size.
    const bool vertical = Horizontal();
    const int at = vertical ? edge.Y : edge.X, from = vertical ? line.Y : line.X;
    const int low = vertical ? area->Top : area->Left, high = vertical ? area->Bottom : area->Right;
    const bool outward = Side() == TAxisSide::Bottom || Side() == TAxisSide::Right;
    int shift = outward ? std::min(0, SubPixels(high, at)) : std::max(0, SubPixels(low, at));
    // Where the line itself is in the picture, the band never lies across it: it goes all the way to the
    // chart's side of the line.
    if (shift != 0 && from > low && from < high) shift = SubPixels(from, at);
    return vertical ? Point{0, shift} : Point{shift, 0};
}

bool TCustomChartAxis::LabelInsideArea(const PixelRect& box) const {
    if (depthTextAt_) return DepthColumnNameInsideArea(box);
    const std::optional<PixelRect> area = chart_ ? chart_->AxisClipArea() : std::nullopt;
    if (!area) return true;
    if (DepthRole() || !ViewMoved(chart_->AxisCanvas())) return true;
    // A turned view's labels follow their axis across the screen: each stands whole inside the area.
    if (turnedPlace_) return area->Encloses(box);
    const TAxisSide side = turnedPlace_ ? turnedPlace_->side : Side();
    if (side == TAxisSide::Bottom || side == TAxisSide::Top) return box.Left >= area->Left && box.Right <= area->Right;
    return box.Top >= area->Top && box.Bottom <= area->Bottom;
}

bool TCustomChartAxis::MeetsOtherAxisTexts(const PixelRect& box) const {
    for (const PixelRect& other : chart_->TurnedLabelBoxes)
        if (LabelBoxesMeet(box, other)) return true;
    for (const auto& [axis, title] : chart_->TurnedTitleBoxes)
        if (axis != this && LabelBoxesMeet(box, title)) return true;
    for (const auto& [axis, label] : chart_->ReservedLabelBoxes)
        if (axis != this && LabelBoxesMeet(box, label)) return true;
    return false;
}

std::vector<PixelRect> TCustomChartAxis::ScreenValueLabelBoxes() {
    if (!chart_ || DepthRole() || Horizontal() || !labels_ || chart_->OnGetNextAxisLabel) return {};
    if (ResolvedLabelStyle() != TAxisLabelStyle::talValue || (logarithmic_ && increment_ == 0)) return {};
    if (!chart_->AxisClipArea() || !ViewMoved(chart_->AxisCanvas())) return {};
    // The drawing's own set-up, as DrawAxis makes it.
    IsDateTime = IsDateTimeAxis();
    wall_ = chart_->AxisWallSize(side_);
    SetCanvasFont(labelsFont_);
    labelStep_ = 0;
    LinePixel = AxisLinePosition(chart_->AxisChartRect());
    turnedPlace_ = TurnedPlace();
    textShift_ = {};
    const double step = ChooseLabelStep();
    labelStep_ = step;
    textShift_ = TextBandShift();
    std::vector<PixelRect> boxes;
    if (textShift_.X == 0 && textShift_.Y == 0) return boxes;
    if (!(std::isfinite(LowLimit) && std::isfinite(HighLimit) && std::isfinite(step) && step > 0 && HighLimit >= LowLimit))
        return boxes;
    // The labels as DrawValueLabels keeps them: inside the area, apart from the last one kept, past those
    // that meet another axis' texts before any is kept and up to the first that meets them after.
    bool kept = false;
    PixelRect last;
    for (double value : ValueLabelValues(step, DateStepIndexFor(step))) {
        const PixelRect box = Shifted(turnedPlace_ ? TurnedLabelBox(value, &*turnedPlace_) : FlatLabelBox(value), textShift_);
        if (!LabelInsideArea(box)) continue;
        if (labelsSeparation_ != 0 && MeetsOtherAxisTexts(box)) {
            if (kept) break;
            continue;
        }
        if (labelsSeparation_ != 0 && kept && LabelBoxesMeet(box, last)) continue;
        boxes.push_back(box);
        kept = true;
        last = box;
    }
    return boxes;
}

std::optional<PixelRect> TCustomChartAxis::ScreenTitleBox() {
    if (!chart_ || DepthRole() || Title.Caption().empty()) return std::nullopt;
    LinePixel = AxisLinePosition(chart_->AxisChartRect());
    turnedPlace_ = TurnedPlace();
    textShift_ = {};
    IsDateTime = IsDateTimeAxis();
    wall_ = chart_->AxisWallSize(side_);
    SetCanvasFont(labelsFont_);
    textShift_ = TextBandShift();
    const bool moved = textShift_.X != 0 || textShift_.Y != 0;
    if (!turnedPlace_ && !moved) return std::nullopt;
    PixelRect box;
    if (turnedPlace_) {
        unsigned align = 0;
        double reach = 0;
        const Point at = TurnedTitleAnchor(*turnedPlace_, align, reach);
        SetCanvasFont(Title.GetFont());
        box = Shifted(LinesBox({at}, align, Title.Angle(), {Title.Caption()}), textShift_);
    } else {
        SetCanvasFont(Title.GetFont());
        int dx = 0, dy = 0;
        const unsigned align = OutwardAlignment(Title.Angle(), 1, chart_->AxisCanvas().FontHeight(), dx, dy, Side());
        const int x = Horizontal() ? CenterPixel : TitlePixel, y = Horizontal() ? TitlePixel : CenterPixel;
        box = Shifted(LabelBox(x, y, align, Title.Angle(), dx, dy, {Title.Caption()}, 0, ProjectsFlatTexts()), textShift_);
    }
    SetCanvasFont(labelsFont_);
    return box;
}

void TCustomChartAxis::WriteAxisText(Point at, int angle, const std::string& text) {
    TCanvas3D& canvas = chart_->AxisCanvas();
    if (textShift_.X == 0 && textShift_.Y == 0) return canvas.RotatedTextOut(at.X, at.Y, angle, text);
    // Brought inside the chart's picture: written once the series are drawn, so that none covers it.
    Canvas* c = canvas.ReferenceCanvas();
    deferredTexts_.push_back({c ? c->GetFont() : Font{}, canvas.GetTextAlign(), at, angle, text});
}

void TCustomChartAxis::DrawDeferredTexts() {
    if (!chart_) return;
    TCanvas3D& canvas = chart_->AxisCanvas();
    for (const DeferredText& t : deferredTexts_) {
        SetCanvasFont(t.font);
        if (Canvas* c = canvas.ReferenceCanvas()) {
            Brush brush = c->GetBrush();
            brush.Style = BrushStyle::Clear;
            c->SetBrush(brush);
        }
        canvas.SetTextAlign(t.align);
        canvas.RotatedTextOut(t.at.X, t.at.Y, t.angle, t.text);
    }
    deferredTexts_.clear();
}

}  // namespace fv
