// Axis settings, value-pixel mapping and placement.
#include "chart/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "chart/chart_panel.h"
#include "chart/chart_series.h"
#include "chart/chart_units.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

// Callers are repainted only when the angle actually changes; a chart-less title just stores it.
void TChartAxisTitle::SetAngle(int value) {
    CheckAngleRange(value, "Axis Title");
    if (angle_ == value) return;
    angle_ = value;
    if (axis_.ParentChart()) axis_.ParentChart()->Repaint();
}

void TChartAxisTitle::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    if (axis_.ParentChart()) axis_.ParentChart()->Repaint();
}

// Unlike the angle and caption setters, there is no equality test: every call repaints the parent
// chart, if there is one.
void TChartAxisTitle::SetFont(const Font& value) {
    font_ = value;
    if (axis_.ParentChart()) axis_.ParentChart()->Repaint();
}

// The angle and caption are copied straight into the fields, skipping the range check and the
// per-field repaint; the final SetFont call repaints once for the whole copy.
void TChartAxisTitle::Assign(const TChartAxisTitle& other) {
    angle_ = other.angle_;
    caption_ = other.caption_;
    SetFont(other.font_);
}

// Each line-style member gets a callback that repaints this axis, so changing any of them redraws
// it. The depth side starts hidden; every other side starts visible.
TCustomChartAxis::TCustomChartAxis(TAxisHost* chart, TAxisSide side)
    : Axis([this] { Repaint(); }), Grid([this] { Repaint(); }), MinorTicks([this] { Repaint(); }),
      Ticks([this] { Repaint(); }), TicksInner([this] { Repaint(); }), chart_(chart), side_(side),
      labelsFont_(DefaultChartFont()), visible_(side != TAxisSide::Depth) {
    Title.angle_ = DefaultTitleAngle();
    Title.font_ = DefaultChartFont();
}

// Left titles read bottom-to-top (90), right titles top-to-bottom (270), and top, bottom and depth
// titles stay level.
int TCustomChartAxis::DefaultTitleAngle() const {
    switch (side_) {
    case TAxisSide::Left: return 90;
    case TAxisSide::Right: return 270;
    default: return 0;
    }
}

// Turning automatic off leaves the minimum and maximum flags as they were; only turning it on
// resets both to automatic.
void TCustomChartAxis::SetAutomatic(bool value) {
    Change(automatic_, value);
    // Loading restores the partial flags on their own.
    if (value && !(chart_ && chart_->IsLoading())) {
        automaticMinimum_ = true;
        automaticMaximum_ = true;
    }
}

// The overall flag follows the partial ones. Clearing the maximum clears it. Setting the maximum
// sets it only when the minimum is already automatic. For example, with the minimum false, setting
// the maximum true leaves automatic_ unchanged.
void TCustomChartAxis::SetAutomaticMaximum(bool value) {
    Change(automaticMaximum_, value);
    if (!value || automaticMinimum_) automatic_ = value;
}

void TCustomChartAxis::SetAutomaticMinimum(bool value) {
    Change(automaticMinimum_, value);
    if (!value || automaticMaximum_) automatic_ = value;
}

// Zero is accepted; only negative increments throw.
void TCustomChartAxis::SetIncrement(double value) {
    if (value < 0) throw AxisException("Axis increment must be >= 0");
    Change(increment_, value);
}

// A stored chart writes its limits one at a time, so while loading a minimum may pass the old maximum.
void TCustomChartAxis::SetMaximum(double value) {
    // Equal limits are allowed. The check runs against the other stored limit, so outside loading
    // the order of setting matters: raise the maximum before the minimum.
    if (!(chart_ && chart_->IsLoading()) && value < minimum_)
        throw AxisException("Axis Maximum Value must be >= Minimum");
    Change(maximum_, value);
}

void TCustomChartAxis::SetMinimum(double value) {
    if (!(chart_ && chart_->IsLoading()) && value > maximum_)
        throw AxisException("Axis Minimum Value must be <= Maximum");
    Change(minimum_, value);
}

// AdjustMaxMin runs before the check and recalculates the limits, even when the call then throws.
// Both throws happen before the flag changes, so a failed call leaves the axis linear. Limits of
// exactly 0 pass.
void TCustomChartAxis::SetLogarithmic(bool value) {
    if (value && IsDateTimeAxis()) throw AxisException("DateTime Axis cannot be Logarithmic");
    if (value) {
        AdjustMaxMin();
        if (LowLimit < 0 || HighLimit < 0) throw AxisException("Logarithmic Axis Min and Max values should be >= 0");
    }
    Change(logarithmic_, value);
}

// Only negative separations throw; zero is accepted.
void TCustomChartAxis::SetLogarithmicBase(int value) {
    if (value < 2) throw AxisException("Axis Logarithmic Base should be >= 2");
    Change(logarithmicBase_, value);
}

void TCustomChartAxis::SetLabelsAngle(int value) {
    CheckAngleRange(value, "Axis Labels");
    Change(labelsAngle_, value);
}

void TCustomChartAxis::SetLabelsFont(const Font& value) {
    labelsFont_ = value;
    Repaint();
}

void TCustomChartAxis::SetLabelsSeparation(int value) {
    if (value < 0) throw AxisException("Labels Separation % must be greater than 0");
    Change(labelsSeparation_, value);
}

// Sets the fields directly, without repaint and without the setter checks. The arguments may come
// in either order. A zero-width range is widened: SetRange(5, 5) gives 5 to 5.0000000001.
void TCustomChartAxis::SetRange(double aMin, double aMax) {
    automatic_ = automaticMinimum_ = automaticMaximum_ = false;
    minimum_ = std::min(aMin, aMax);
    maximum_ = std::max(aMin, aMax);
    if (maximum_ - minimum_ < 1e-10) maximum_ = minimum_ + 1e-10;
}

// Settings are copied, but pixel positions and the working limits (LowLimit, HighLimit) are not.
// The side changes only toward Depth, so an ordinary axis keeps its own side. One repaint closes
// the copy.
void TCustomChartAxis::Assign(const TCustomChartAxis& other) {
    automatic_ = other.automatic_;
    automaticMaximum_ = other.automaticMaximum_;
    automaticMinimum_ = other.automaticMinimum_;
    increment_ = other.increment_;
    maximum_ = other.maximum_;
    minimum_ = other.minimum_;
    logarithmic_ = other.logarithmic_;
    logarithmicBase_ = other.logarithmicBase_;
    Axis.Assign(other.Axis);
    Title.Assign(other.Title);
    titleSize_ = other.titleSize_;
    Grid.Assign(other.Grid);
    gridCentered_ = other.gridCentered_;
    labels_ = other.labels_;
    labelsAngle_ = other.labelsAngle_;
    labelsFont_ = other.labelsFont_;
    labelsOnAxis_ = other.labelsOnAxis_;
    labelsSeparation_ = other.labelsSeparation_;
    labelsSize_ = other.labelsSize_;
    labelStyle_ = other.labelStyle_;
    axisValuesFormat_ = other.axisValuesFormat_;
    dateTimeFormat_ = other.dateTimeFormat_;
    exactDateTime_ = other.exactDateTime_;
    roundFirstLabel_ = other.roundFirstLabel_;
    labelsMultiLine_ = other.labelsMultiLine_;
    minorTickCount_ = other.minorTickCount_;
    minorTickLength_ = other.minorTickLength_;
    MinorTicks.Assign(other.MinorTicks);
    Ticks.Assign(other.Ticks);
    TicksInner.Assign(other.TicksInner);
    tickInnerLength_ = other.tickInnerLength_;
    tickLength_ = other.tickLength_;
    tickOnLabelsOnly_ = other.tickOnLabelsOnly_;
    inverted_ = other.inverted_;
    visible_ = other.visible_;
    startPosition_ = other.startPosition_;
    endPosition_ = other.endPosition_;
    positionPercent_ = other.positionPercent_;
    if (other.DepthRole()) side_ = TAxisSide::Depth;
    Repaint();
}

// The first active series that uses this axis decides. A horizontal axis reads that series' X
// values, any other its Y values.
bool TCustomChartAxis::IsDateTimeAxis() const {
    if (!chart_) return false;
    for (int i = 0, n = chart_->SeriesCount(); i < n; ++i) {
        const TChartSeries* s = chart_->GetSeries(i);
        if (s->Active() && s->UsesAxis(this)) return Horizontal() ? s->XValues->DateTime() : s->YValues->DateTime();
    }
    return false;
}

// Only the limits whose automatic flag is set are overwritten, and automatic_ counts for both.
// Without a chart, both stay as passed.
void TCustomChartAxis::CalcAutoMinMax(double& min, double& max) const {
    if (!chart_) return;
    // The depth axis is neither: the chart answers its Z limits through the vertical query.
    if (automatic_ || automaticMaximum_) max = Horizontal() ? chart_->MaxXValue(this) : chart_->MaxYValue(this);
    if (automatic_ || automaticMinimum_) min = Horizontal() ? chart_->MinXValue(this) : chart_->MinYValue(this);
}

// The calculated limits are written back into minimum_ and maximum_, so automatic values remain
// after this call. The working limits, used by every pixel mapping below, come from them.
void TCustomChartAxis::AdjustMaxMin() {
    CalcAutoMinMax(minimum_, maximum_);
    HighLimit = maximum_;
    LowLimit = minimum_;
    LimitRange = HighLimit - LowLimit;
}

// nearbyint rounds in the current rounding mode; by default halves go to even. For example, start
// 10 with offset 2.5 gives 12.
int TCustomChartAxis::OffsetPixel(int start, double offset) {
    // Rounded before it is added, so the pixel is the same whichever end it is counted from.
    return SaturateToInt(double(start) + std::nearbyint(offset));
}

// A limit that is not positive counts as log 0. For example, Low 0 and High 100 give logMin 0 and
// logMax about 4.605.
double TCustomChartAxis::LogRange(double& logMin, double& logMax) const {
    logMax = HighLimit > 0 ? std::log(HighLimit) : 0;
    logMin = LowLimit > 0 ? std::log(LowLimit) : 0;
    return logMax - logMin;
}

// This is the linear fraction of the range times the length. For example, Low 0, High 10, value 5
// and length 200 give 100.
double TCustomChartAxis::Along(double value, double length) const {
    if (std::isfinite(LimitRange)) {
        const double along = (value - LowLimit) * length / LimitRange;
        // A distance near the largest double overflows when multiplied first: then the ratio comes first.
        return std::isfinite(along) ? along : (value - LowLimit) / LimitRange * length;
    }
    // Limits so far apart that their difference overflows: the same ratio from halves.
    return (value / 2 - LowLimit / 2) / (HighLimit / 2 - LowLimit / 2) * length;
}

// Depth and logarithmic axes are handled by VertPosOfValue, which sends a plain horizontal axis
// back here, so the two do not loop. An inverted axis counts back from EndPixel.
int TCustomChartAxis::HorizPosOfValue(double value) const {
    if (DepthRole() || logarithmic_) return VertPosOfValue(value);
    if (LimitRange == 0) return CenterPixel;
    double t = Along(value, PixelLength);
    return inverted_ ? OffsetPixel(EndPixel, -t) : OffsetPixel(StartPixel, t);
}

// The depth axis maps onto the chart's 3D width, counted from 0. A non-positive value on a log
// axis lands at one end. A plain vertical axis counts up from EndPixel: with pixels 0..100, limits
// 0..10 and value 3, t is 30 and the result is 70.
int TCustomChartAxis::VertPosOfValue(double value) const {
    if (DepthRole()) {
        if (LimitRange == 0) return chart_ ? chart_->AxisHorizDepth() : 0;
        double width = chart_ ? chart_->AxisWidth3D() : 0;
        return OffsetPixel(0, inverted_ ? width - Along(value, width) : Along(value, width));
    }
    bool horizontal = Horizontal();
    if (logarithmic_) {
        double logMin, logMax;
        double range = LogRange(logMin, logMax);
        if (range == 0) return CenterPixel;
        if (!(value > 0)) return horizontal != inverted_ ? StartPixel : EndPixel;
        double d = inverted_ ? logMax - std::log(value) : std::log(value) - logMin;
        double t = PixelLength * d / range;
        return horizontal ? OffsetPixel(StartPixel, t) : OffsetPixel(EndPixel, -t);
    }
    if (horizontal) return HorizPosOfValue(value);
    if (LimitRange == 0) return CenterPixel;
    double t = Along(value, PixelLength);
    return inverted_ ? OffsetPixel(StartPixel, t) : OffsetPixel(EndPixel, -t);
}

// Gives the pixel length of a span of values, not a position, so there is no offset from LowLimit
// and zero or negative spans give 0.
int TCustomChartAxis::ValueToPixelLength(double value) const {
    if (!(value > 0)) return 0;
    if (logarithmic_) {
        double logMin, logMax;
        double range = LogRange(logMin, logMax);
        return range == 0 ? 0 : OffsetPixel(0, std::log(value) * PixelLength / range);
    }
    return LimitRange == 0 ? 0 : OffsetPixel(0, value * PixelLength / LimitRange);
}

// Inverse of the position mapping. For a horizontal axis with pixels 0..200 and limits 0..10,
// pixel 50 gives 2.5; for the same numbers on a vertical axis, it gives 10 - 2.5 = 7.5.
double TCustomChartAxis::PixelToValue(int pixel) const {
    bool horizontal = Horizontal();
    double fromStart = inverted_ ? double(EndPixel) - pixel : double(pixel) - StartPixel;
    if (!logarithmic_) {
        if (PixelLength < 1) return 0;
        // The far end is the other limit itself, not the range worked back from its pixels.
        if (fromStart == PixelLength) return horizontal ? HighLimit : LowLimit;
        // A pixel beyond the ends (the room kept for margins) is worth at most the largest finite double,
        // and limits whose difference overflows are worked from halves, so a value is never infinite.
        double value;
        if (std::isfinite(LimitRange)) {
            double t = fromStart * LimitRange / PixelLength;
            value = horizontal ? LowLimit + t : HighLimit - t;
        } else {
            double t = fromStart * (HighLimit / 2 - LowLimit / 2) / PixelLength;
            value = 2 * (horizontal ? LowLimit / 2 + t : HighLimit / 2 - t);
        }
        const double largest = std::numeric_limits<double>::max();
        return std::isnan(value) ? value : std::clamp(value, -largest, largest);
    }
    // The log branch returns the exact limits at both end pixels, so the extremes survive the
    // exp/log round trip.
    bool startIsHigh = horizontal == inverted_;
    if (pixel == StartPixel) return startIsHigh ? HighLimit : LowLimit;
    if (pixel == EndPixel) return startIsHigh ? LowLimit : HighLimit;
    double logMin, logMax;
    double range = LogRange(logMin, logMax);
    if (range == 0 || PixelLength < 1) return LowLimit;
    double t = fromStart * range / PixelLength;
    return horizontal ? std::exp(logMin + t) : std::exp(logMax - t);
}

// The centre is summed in 64 bits, so two large pixel values cannot overflow int before halving.
void TCustomChartAxis::SetPixels(int startPixel, int endPixel) {
    StartPixel = startPixel;
    EndPixel = endPixel;
    PixelLength = SubPixels(EndPixel, StartPixel);
    CenterPixel = int((std::int64_t(StartPixel) + EndPixel) / 2);
}

// startPosition_ and endPosition_ are percentages of the rectangle's width or height. For example,
// left 0, width 400 and positions 10..90 give pixels 40..360.
void TCustomChartAxis::CalcExtent(const PixelRect& r) {
    int start = Horizontal() ? r.Left : r.Top;
    double length = Horizontal() ? r.Width() : r.Height();
    SetPixels(OffsetPixel(start, length * startPosition_ / 100), OffsetPixel(start, length * endPosition_ / 100));
}

// The order is needed. The pixels are narrowed first, then the old end pixels, now lying beyond
// the narrowed span, are read as values, which widens the limits. The old span is then put back.
// The swap covers vertical and inverted axes, where the start pixel reads the larger value.
void TCustomChartAxis::ShrinkForMargins(int low, int high) {
    int oldStart = StartPixel, oldEnd = EndPixel;
    SetPixels(AddPixels(oldStart, low), SubPixels(oldEnd, high));
    double newMin = PixelToValue(oldStart);
    double newMax = PixelToValue(oldEnd);
    SetPixels(oldStart, oldEnd);
    if (newMin > newMax) std::swap(newMin, newMax);
    LowLimit = newMin;
    HighLimit = newMax;
    LimitRange = HighLimit - LowLimit;
}

// The shift is a percentage of the chart's size across the axis: its height for a horizontal axis,
// its width otherwise.
int TCustomChartAxis::PositionShift(const PixelRect& chartRect) const {
    if (positionPercent_ == 0) return 0;
    double across = Horizontal() ? chartRect.Height() : chartRect.Width();
    int shift = RoundPixel(positionPercent_ / 100 * across);
    // Toward the chart's inside: up for the bottom axis, right for the left axis, and back for the others.
    return Outward(0, -shift);
}

// The depth axis shares the right edge of the rectangle.
int TCustomChartAxis::AxisLinePosition(const PixelRect& r) const {
    int base = 0;
    switch (side_) {
    case TAxisSide::Top: base = r.Top; break;
    case TAxisSide::Bottom: base = r.Bottom; break;
    case TAxisSide::Left: base = r.Left; break;
    case TAxisSide::Right:
    case TAxisSide::Depth: base = r.Right; break;
    }
    return AddPixels(base, PositionShift(r));
}

// Bottom, right and depth sides move outward by adding pixels, top and left by subtracting; a
// negative amount moves inward.
int TCustomChartAxis::Outward(int pixel, int by) const {
    bool down = side_ == TAxisSide::Bottom || side_ == TAxisSide::Right || side_ == TAxisSide::Depth;
    return down ? AddPixels(pixel, by) : SubPixels(pixel, by);
}

// Returns the new edge, which callers keep as the pixel where the element just reserved begins.
int TCustomChartAxis::ShrinkSide(PixelRect& r, int by) const {
    switch (side_) {
    case TAxisSide::Bottom: return r.Bottom = SubPixels(r.Bottom, by);
    case TAxisSide::Top: return r.Top = AddPixels(r.Top, by);
    case TAxisSide::Left: return r.Left = AddPixels(r.Left, by);
    default: return r.Right = SubPixels(r.Right, by);
    }
}

// With layout false, the line, labels and title are positioned outward from the chart rectangle.
// With layout true, room is reserved in r from the outside in: title, then labels, then ticks plus
// wall, with a negative wall counted as 0. An empty caption or hidden labels leave their pixel at
// its earlier value before the shift.
void TCustomChartAxis::PlaceInRect(PixelRect& r, bool layout) {
    if (!layout) {
        LinePixel = AxisLinePosition(chart_ ? chart_->AxisChartRect() : r);
        LabelsPixel = Outward(LinePixel, OuterTicksSize());
        TitlePixel = Outward(LabelsPixel, LabelsSpace());
        return;
    }
    IsDateTime = IsDateTimeAxis();
    if (DepthRole()) {
        TitlePixel = r.Right;
        return;
    }
    if (!Title.Caption().empty()) TitlePixel = ShrinkSide(r, TitleSpace());
    if (labels_) LabelsPixel = ShrinkSide(r, LabelsSpace());
    int wall = chart_ ? chart_->AxisWallSize(side_) : 0;
    ShrinkSide(r, OuterTicksSize() + std::max(wall, 0));
    int shift = PositionShift(chart_ ? chart_->AxisChartRect() : r);
    TitlePixel = AddPixels(TitlePixel, shift);
    LabelsPixel = AddPixels(LabelsPixel, shift);
}

// Without labels, the title starts where the labels would have.
void TCustomChartAxis::PlaceBesideRect(const PixelRect& chartRect) {
    int wall = chart_ ? std::max(chart_->AxisWallSize(side_), 0) : 0;
    LinePixel = AxisLinePosition(chartRect);
    LabelsPixel = Outward(LinePixel, OuterTicksSize() + wall);
    TitlePixel = labels_ ? Outward(LabelsPixel, LabelsSpace()) : LabelsPixel;
}

// Adds the same pieces as PlaceInRect, in reverse, to find the farthest pixel the axis occupies.
int TCustomChartAxis::OuterEdge() const {
    int edge = Outward(LinePixel, OuterTicksSize() + (chart_ ? std::max(chart_->AxisWallSize(side_), 0) : 0));
    if (labels_) edge = Outward(edge, LabelsSpace());
    if (!Title.Caption().empty()) edge = Outward(edge, TitleSpace());
    return edge;
}

// Minor ticks only enlarge the size when they are longer. For example, line width 1, ticks 4 and
// minor ticks 6 give 6.
int TCustomChartAxis::OuterTicksSize() const {
    int size = (Axis.Visible() ? Axis.Width() : 0) + (Ticks.Visible() ? tickLength_ : 0);
    if (MinorTicks.Visible()) size = std::max(size, minorTickLength_);
    return size;
}

// Text runs along a horizontal axis at 0 or 180 degrees, and along a vertical axis at any other
// angle. Such text needs its height across the axis; otherwise it needs its width.
bool TCustomChartAxis::RunsAlongAxis(int angle) const {
    bool level = angle == 0 || angle == 180;
    return Horizontal() ? level : !level;
}

// Measurements below use the chart's reference canvas, so the font must be set there before any
// height or width is read.
void TCustomChartAxis::SetCanvasFont(const Font& font) const {
    if (chart_)
        if (Canvas* c = chart_->AxisCanvas().ReferenceCanvas()) c->SetFont(font);
}

// A fixed labelsSize_ wins over measuring.
int TCustomChartAxis::LabelsSpace() const {
    if (labelsSize_ != 0) return labelsSize_;
    if (!chart_) return 0;
    SetCanvasFont(labelsFont_);
    return RunsAlongAxis(labelsAngle_) ? ZoomedFontHeight() : WidestLabel();
}

int TCustomChartAxis::LabelsLineHeight() const {
    if (!chart_) return 0;
    SetCanvasFont(labelsFont_);
    return ZoomedFontHeight();
}

// A fixed titleSize_ wins; otherwise the title is measured with its own font, as with the labels.
int TCustomChartAxis::TitleSpace() const {
    if (titleSize_ != 0) return titleSize_;
    if (!chart_) return 0;
    SetCanvasFont(Title.GetFont());
    TCanvas3D& canvas = chart_->AxisCanvas();
    return RunsAlongAxis(Title.Angle()) ? canvas.FontHeight() : canvas.TextWidth(Title.Caption());
}

// The hit box runs along the axis's pixel span. Across it, the box runs from the labels' edge to 3
// pixels inside the line.
bool TCustomChartAxis::Clicked(int x, int y) const {
    if (!chart_ || !chart_->AxisShown(*this)) return false;
    if (AxisTextDepth()) return TurnedClicked(x, y);
    int alongLo = std::min(StartPixel, EndPixel), alongHi = std::max(StartPixel, EndPixel);
    int beyondLine = Outward(LinePixel, -3);
    int acrossLo = std::min(LabelsPixel, beyondLine), acrossHi = std::max(LabelsPixel, beyondLine);
    int along = Horizontal() ? x : y, across = Horizontal() ? y : x;
    return along >= alongLo && along <= alongHi && across >= acrossLo && across <= acrossHi;
}

// The axis on the opposite side is drawn at the back depth. The near side is drawn at depth 0,
// shifted by its wall and extended by the left or bottom wall so the lines meet at the corner.
void TCustomChartAxis::DrawAxisLine(int wallSize) {
    if (!chart_) return;
    TCanvas3D& canvas = chart_->AxisCanvas();
    int back = chart_->AxisHorizDepth();
    if (DepthRole()) {
        PixelRect r = chart_->AxisChartRect();
        canvas.ZLine(r.Right, DepthLineY(), 0, back);
    } else if (Horizontal()) {
        if (OppositeSide()) canvas.HorizLineZ(StartPixel, EndPixel, LinePixel, back);
        else canvas.HorizLineZ(SubPixels(StartPixel, chart_->AxisWallSize(TAxisSide::Left)), EndPixel,
                               AddPixels(LinePixel, wallSize), 0);
    } else {
        if (OppositeSide()) canvas.VertLineZ(LinePixel, StartPixel, EndPixel, back);
        else canvas.VertLineZ(SubPixels(LinePixel, wallSize), StartPixel,
                              AddPixels(EndPixel, chart_->AxisWallSize(TAxisSide::Bottom)), 0);
    }
}

// Needs a chart, because chart_ is dereferenced without a test; DrawAxisLine checks it first.
int TCustomChartAxis::DepthLineY() const {
    return AddPixels(chart_->AxisChartRect().Bottom, chart_->AxisWallSize(TAxisSide::Bottom));
}

// The base constructor leaves this axis hidden, because its side is Depth.
TChartDepthAxis::TChartDepthAxis(TAxisHost* chart) : TCustomChartAxis(chart, TAxisSide::Depth) {}

}  // namespace fv
