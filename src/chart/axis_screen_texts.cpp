// Where an axis' labels and title stand on the screen when the view is zoomed or moved: an orthogonal view
// carries them with its projection, as it carries the axis line, so each label stays at its value; and
// where the zoom or the move carries the band of labels and title past the area the picture is cut to,
// the band is moved back across the axis into it, and labels past the area's ends along the axis are
// left out rather than cut.
#include <algorithm>
#include <climits>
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

// Whether the view is zoomed in: its series may reach over the axes' labels wherever they stand.
bool ZoomedIn(TCanvas3D& canvas) {
    const TChartCanvas3D* c3 = canvas.AsChartCanvas3D();
    return c3 && c3->Is3D && c3->ZoomFactor > 1.0;
}

}  // namespace

Point TCustomChartAxis::TextBandShift(int* inner) const {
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
        // The band stops at the area's side: where the axis line is in the picture there, the strip the band
        // takes along the side is kept free of the rest of the chart, the line included (LabelStrip).
        double back = 0;
        // The line's nearest point to the chart's side across the band, once moved.
        double lineInner = across ? (place.outY > 0 ? 1e300 : -1e300) : (place.outX > 0 ? 1e300 : -1e300);
        for (double t : {t0, t1}) {
            const double lx = from.X + (double(to.X) - from.X) * t, ly = from.Y + (double(to.Y) - from.Y) * t;
            const double x = lx + place.outX * reach, y = ly + place.outY * reach;
            double need = 0;
            if (across) {
                if (place.outY > 1e-9 && y > area->Bottom) need = y - area->Bottom;
                if (place.outY < -1e-9 && y < area->Top) need = area->Top - y;
                lineInner = place.outY > 0 ? std::min(lineInner, ly) : std::max(lineInner, ly);
            } else {
                if (place.outX > 1e-9 && x > area->Right) need = x - area->Right;
                if (place.outX < -1e-9 && x < area->Left) need = area->Left - x;
                lineInner = place.outX > 0 ? std::min(lineInner, lx) : std::max(lineInner, lx);
            }
            back = std::max(back, need);
        }
        const int by = RoundPixel(back);
        const Point shift = across ? Point{0, place.outY > 0 ? -by : by} : Point{place.outX > 0 ? -by : by, 0};
        if (inner && by == 0 && ZoomedIn(chart_->AxisCanvas())) {
            // A band the zoom leaves where it stands still keeps the series off: its strip reaches from the
            // area's side to where its labels begin.
            const double start = TurnedLabelsStart(CenterPixel, place);
            *inner = SaturateToInt(std::round(lineInner + start * (across ? place.outY : place.outX)));
        }
        if (inner && by != 0) {
            // No further from the area's side than the band reaches across the screen, wherever the part of
            // the line that counted lies.
            const double side = across ? (place.outY > 0 ? area->Bottom : area->Top) : (place.outX > 0 ? area->Right : area->Left);
            const double thick = (across ? std::fabs(place.outY) : std::fabs(place.outX)) * reach + 2;
            const double edge = std::clamp(lineInner + (across ? shift.Y : shift.X), side - thick, side + thick);
            *inner = SaturateToInt(std::round(edge));
        }
        return shift;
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
    // Moved just inside the area: where the line is in the picture there, it is left out of the strip the
    // band takes along the area's side, as the rest of the chart is (LabelStrip).
    const int shift = outward ? std::min(0, SubPixels(high, at)) : std::max(0, SubPixels(low, at));
    if (inner && shift != 0) *inner = AddPixels(from, shift);
    if (inner && shift == 0 && ZoomedIn(chart_->AxisCanvas())) {
        // A band the zoom leaves where it stands: its strip reaches from the area's side to its labels.
        Point labels;
        if (Horizontal()) chart_->AxisCanvas().ProjectPoint(CenterPixel, LabelsPixel, 0, labels);
        else chart_->AxisCanvas().ProjectPoint(LabelsPixel, CenterPixel, 0, labels);
        *inner = vertical ? labels.Y : labels.X;
    }
    return vertical ? Point{0, shift} : Point{shift, 0};
}

double TCustomChartAxis::PrepareScreenTexts() {
    IsDateTime = IsDateTimeAxis();
    wall_ = chart_->AxisWallSize(side_);
    SetCanvasFont(labelsFont_);
    labelStep_ = 0;
    turnedPlace_ = TurnedPlace();
    textShift_ = {};
    stripEdge_.reset();
    stripInner_.reset();
    double step = ChooseLabelStep();
    labelStep_ = step;
    int inner = INT_MIN;
    textShift_ = TextBandShift(&inner);
    if (inner != INT_MIN) stripInner_ = inner;
    // A turned view's labels below or above the chart that the zoom carries past the area's side stand in
    // one level row along it, each at its value's place across the screen: a row moved up the screen as a
    // whole would leave a tilted axis' labels at mid-height over the chart, and cut at the area's sides.
    if (turnedPlace_ && (turnedPlace_->side == TAxisSide::Bottom || turnedPlace_->side == TAxisSide::Top) &&
        textShift_.Y != 0) {
        const PixelRect area = *chart_->AxisClipArea();
        int titleRoom = 0;
        if (!Title.Caption().empty()) {
            SetCanvasFont(Title.GetFont());
            titleRoom = LinesBox({Point{0, 0}}, TaLeft | TaTop, 0, {Title.Caption()}).Height() + 2;
            SetCanvasFont(labelsFont_);
        }
        const bool below = turnedPlace_->side == TAxisSide::Bottom;
        textShift_ = {};
        stripEdge_ = below ? area.Bottom - 2 - titleRoom : area.Top + 2 + titleRoom;
        step = ChooseLabelStep();
        labelStep_ = step;
        int rowHeight = 0;
        for (double value : {LowLimit, HighLimit}) rowHeight = std::max(rowHeight, TurnedLabelBox(value, &*turnedPlace_).Height());
        stripInner_ = below ? *stripEdge_ - rowHeight - 2 : *stripEdge_ + rowHeight + 2;
    }
    return step;
}

Point TCustomChartAxis::StripTitleShift(const PixelRect& box) const {
    const PixelRect area = *chart_->AxisClipArea();
    Point by{0, turnedPlace_ && turnedPlace_->side == TAxisSide::Top ? area.Top + 2 - box.Top : area.Bottom - 2 - box.Bottom};
    if (box.Left < area.Left) by.X = area.Left - box.Left;
    else if (box.Right > area.Right) by.X = area.Right - box.Right;
    return by;
}

std::optional<PixelRect> TCustomChartAxis::LabelStrip() {
    if (!chart_ || DepthRole() || !chart_->AxisClipArea()) return std::nullopt;
    // A view zoomed out keeps its whole picture: where it is moved under its labels, they are written over it.
    const TChartCanvas3D* c3 = chart_->AxisCanvas().AsChartCanvas3D();
    if (!c3 || c3->ZoomFactor < 1) return std::nullopt;
    LinePixel = AxisLinePosition(chart_->AxisChartRect());
    PrepareScreenTexts();
    const ScreenTextsDone done{*this};
    if (!stripInner_) return std::nullopt;
    const PixelRect area = *chart_->AxisClipArea();
    const int inner = *stripInner_;
    switch (turnedPlace_ ? turnedPlace_->side : Side()) {
    case TAxisSide::Bottom: return PixelRect{area.Left, std::clamp(inner, area.Top, area.Bottom), area.Right, area.Bottom};
    case TAxisSide::Top: return PixelRect{area.Left, area.Top, area.Right, std::clamp(inner, area.Top, area.Bottom)};
    case TAxisSide::Left: return PixelRect{area.Left, area.Top, std::clamp(inner, area.Left, area.Right), area.Bottom};
    default: return PixelRect{std::clamp(inner, area.Left, area.Right), area.Top, area.Right, area.Bottom};
    }
}

bool TCustomChartAxis::LabelInsideArea(const PixelRect& box) const {
    // A depth axis' name is written whole or not at all: never cut by the clip it is written under (the
    // part of the area a zoomed view keeps its series in, clear of the other axes' label strips), where it
    // would stand as a stripe of letters over the chart.
    if (DepthRole() && chart_)
        if (const Canvas* c = chart_->AxisCanvas().ReferenceCanvas(); c && c->GetClip().Active && !c->GetClip().Bounds().Encloses(box))
            return false;
    if (depthTextAt_) return DepthColumnNameInsideArea(box);
    const std::optional<PixelRect> area = chart_ ? chart_->AxisClipArea() : std::nullopt;
    if (!area) return true;
    if (!ViewMoved(chart_->AxisCanvas())) return true;
    // The depth axis' labels, written level at their slots, stand whole inside the area where a zoom or a
    // move of the view carries them towards its side, or are left out: a long name is not cut at the
    // picture's edge.
    if (DepthRole()) return area->Encloses(box);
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
    if (!chart_->AxisClipArea() || !(ViewMoved(chart_->AxisCanvas()) || AxisTextDepth())) return {};
    // The drawing's own set-up, as DrawAxis makes it.
    LinePixel = AxisLinePosition(chart_->AxisChartRect());
    const double step = PrepareScreenTexts();
    const ScreenTextsDone done{*this};
    std::vector<PixelRect> boxes;
    if (!(std::isfinite(LowLimit) && std::isfinite(HighLimit) && std::isfinite(step) && step > 0 && HighLimit >= LowLimit))
        return boxes;
    const std::vector<double> values = ValueLabelValues(step, DateStepIndexFor(step));
    // A turned view's scale of two labels is the least a reader reads values from: where one of them meets
    // another axis' label at a corner (the lowest value by the bottom axis' first name), the scale keeps it
    // and the other axis leaves its label out. A scale of more labels keeps its reading without the one.
    // A step of one label is no scale: it gives way to the other axis' label as any label does.
    const bool scaleOfTwo = turnedPlace_ && values.size() == 2;
    const bool moved = textShift_.X != 0 || textShift_.Y != 0 || stripEdge_;
    if (!moved && !scaleOfTwo) return boxes;
    // The labels as DrawValueLabels keeps them: inside the area, apart from the last one kept, past those
    // that meet another axis' texts before any is kept and up to the first that meets them after.
    bool kept = false;
    PixelRect last;
    for (double value : values) {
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
    // Where only one of the two stands in the picture the scale is not read from it: the label gives way.
    if (!moved && boxes.size() < 2) return {};
    return boxes;
}

std::optional<PixelRect> TCustomChartAxis::ScreenTitleBox() {
    if (!chart_ || DepthRole() || Title.Caption().empty()) return std::nullopt;
    LinePixel = AxisLinePosition(chart_->AxisChartRect());
    PrepareScreenTexts();
    const ScreenTextsDone done{*this};
    const bool moved = textShift_.X != 0 || textShift_.Y != 0;
    if (!turnedPlace_ && !moved) return std::nullopt;
    PixelRect box;
    if (turnedPlace_) {
        unsigned align = 0;
        double reach = 0;
        const Point at = TurnedTitleAnchor(*turnedPlace_, align, reach);
        SetCanvasFont(Title.GetFont());
        box = LinesBox({at}, align, Title.Angle(), {Title.Caption()});
        box = Shifted(box, stripEdge_ ? StripTitleShift(box) : textShift_);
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
    if (!chart_->AxisClipArea()) return canvas.RotatedTextOut(at.X, at.Y, angle, text);
    // A projected view (turned, zoomed or moved) may carry the series over the axes' texts: they are written
    // once the series are drawn, so that none covers them.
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
