// Axis labels and increments: which values an axis labels, how they read, and how title, labels, ticks,
// minor ticks and grid lines are drawn.
//
// Every loop here is bounded by limits that may come from a stored chart, so limits that are not finite
// draw no labels, label and minor tick counts are capped, and stepping stops when a step no longer moves
// the value (a step lost in the value's precision).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "chart/axis.h"
#include "chart/chart_series.h"
#include "chart/chart_units.h"
#include "chart/date_steps.h"
#include "chart/value_format.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

namespace {

constexpr double MaxLabelQuotient = 2147483647.0;
constexpr int MaxValueLabels = 10000;
constexpr int MaxStepSearch = 2000;

// The nice step (1, 2 or 5 times a power of ten) below a step.
double NiceStepBelow(double step) {
    double power = std::pow(10.0, std::floor(std::log10(step)));
    double mantissa = step / power;
    if (mantissa > 5 * (1 + 1e-9)) return 5 * power;
    if (mantissa > 2 * (1 + 1e-9)) return 2 * power;
    if (mantissa > 1 + 1e-9) return power;
    return power / 2;
}

// The smallest step a value axis takes: 1e-12, or where the range is smaller than that allows a thousand
// steps in, a thousandth of its power of ten (never below the smallest double), so that a range of 1e-16
// still has its labels.
double SmallestStep(double range) {
    range = std::fabs(range);
    if (!(range > 0) || !std::isfinite(range) || range >= 1e-9) return 1e-12;
    return std::max(std::pow(10.0, std::floor(std::log10(range)) - 3), std::numeric_limits<double>::denorm_min());
}

}  // namespace

std::string TCustomChartAxis::FormatLabelText(double value, bool withEvent, bool dateTime) const {
    std::string text;
    if (!dateTime) {
        text = labelForm_ > 0 ? CompactNumber(value, labelForm_) : FormatNumber(value, axisValuesFormat_);
    } else if (value >= 0) {
        // The axis' range picks the default: dates over more than a day, times within one; where the
        // dates alone would write two labels alike, each shows its time as well. Labels less than a
        // minute apart show their seconds.
        const bool seconds = textStep_ > 0 && textStep_ < 60 * OneSecond * (1 - 1e-9);
        const std::string time = ChartLocale().ShortTimeFormat + (seconds ? ":ss" : "");
        std::string format = dateTimeFormat_;
        if (format.empty()) format = LimitRange > 1 ? ChartLocale().ShortDateFormat : time;
        if (labelForm_ < 0) format = ChartLocale().ShortDateFormat + " " + time;
        text = FormatDateTime(value, format);
    }
    if (withEvent && chart_ && chart_->OnGetAxisLabel)
        chart_->OnGetAxisLabel(const_cast<TCustomChartAxis&>(*this), nullptr, -1, text);
    if (labelsMultiLine_) std::replace(text.begin(), text.end(), ' ', LineBreak);
    return text;
}

TAxisLabelStyle TCustomChartAxis::ResolvedLabelStyle() const {
    if (labelStyle_ != TAxisLabelStyle::talAuto) return labelStyle_;
    TAxisLabelStyle result = DepthRole() ? TAxisLabelStyle::talText : TAxisLabelStyle::talNone;
    if (!chart_) return result;
    for (int i = 0, n = chart_->SeriesCount(); i < n; ++i) {
        const TChartSeries* s = chart_->GetSeries(i);
        if (!s->Active()) continue;
        if (DepthRole()) {
            if (s->OwnZValues || s->MaxZValue() != s->MinZValue()) return TAxisLabelStyle::talValue;
            continue;
        }
        if (!s->UsesAxis(this)) continue;
        bool positionAxis = s->IsVertical() == Horizontal();
        if (positionAxis && s->Count() > 0 && s->HasLabel(0) && !s->PointLabel(0).empty())
            return TAxisLabelStyle::talText;
        result = TAxisLabelStyle::talValue;
    }
    return result;
}

double TCustomChartAxis::IncrementForLabelCount(int maxLabels) const {
    double smallestDate = DateTimeStep(0);
    const double smallest = SmallestStep(LimitRange);
    if (maxLabels <= 0) return IsDateTime ? smallestDate : smallest;
    if (IsDateTime) {
        if (!std::isfinite(LimitRange)) return std::max(increment_, smallestDate);
        double s = std::max(increment_, smallestDate);
        if (LimitRange / s > 1000000) s = LimitRange * 1e-6;
        for (int i = 0; i < MaxStepSearch && std::nearbyint(LimitRange / s) > maxLabels; ++i)
            s = s >= DateTimeStep(OneYearStep) ? 2 * s : DateTimeStepAbove(s);
        return std::max(s, smallestDate);
    }
    double s = increment_ > 0 ? increment_ : std::fabs(LimitRange) >= 1 ? 1 : smallest;
    if (labelsSeparation_ > 0) {
        for (int i = 0; i < MaxStepSearch; ++i) {
            double q = RangeInSteps(s);
            if (std::fabs(q) < MaxLabelQuotient && std::nearbyint(q) <= maxLabels) break;
            s = NextNiceStep(s);
        }
        // A step that leaves fewer than two labels between the limits gives way to a smaller nice step
        // that still keeps within the count: a range of 2 is not labelled by its middle alone.
        if (increment_ <= 0 && HighLimit > LowLimit) {
            auto labelsAt = [&](double step) { return std::floor(HighLimit / step) - std::ceil(LowLimit / step) + 1; };
            for (int i = 0; i < MaxStepSearch && labelsAt(s) < 2; ++i) {
                double smaller = NiceStepBelow(s);
                if (!(smaller >= smallest) || std::nearbyint(RangeInSteps(smaller)) > maxLabels) break;
                s = smaller;
            }
        }
    }
    return std::max(s, smallest);
}

int TCustomChartAxis::LabelSize(double value) const {
    bool level = labelsAngle_ == 0 || labelsAngle_ == 180;
    // A horizontal axis stacks labels side by side: level texts need their width, turned ones a line.
    if (Horizontal() != level) return ZoomedFontHeight();
    int lines = 0;
    return MaxLineWidth(FormatLabel(value), [&](const std::string& t) { return ZoomedTextWidth(t); }, lines);
}

double TCustomChartAxis::CalcLabelsIncrement() const {
    if (!chart_) return IncrementForLabelCount(1);
    SetCanvasFont(labelsFont_);
    if (const std::optional<TurnedLabelPlace> place = TurnedPlace()) return TurnedLabelsIncrement(&*place);
    // The depth axis of a turned view writes its labels at their depths: the step follows the screen too.
    if (DepthRole() && AxisTextDepth()) return TurnedLabelsIncrement(nullptr);
    int size = std::max(LabelSize(HighLimit), LabelSize(LowLimit));
    if (labelsSeparation_ > 0) size += RoundPixel(labelsSeparation_ / 100.0 * size);
    int maxLabels = size <= 0 ? 1 : RoundPixel(double(PixelLength) / size);
    return StepKeepingLabelsApart(maxLabels, std::nullopt);
}

int TCustomChartAxis::WidestLabel() const {
    if (!chart_) return 0;
    switch (ResolvedLabelStyle()) {
    case TAxisLabelStyle::talValue: {
        double step = ChooseLabelStep();
        double low = LowLimit, high = HighLimit;
        if ((IsDateTime && exactDateTime_) || roundFirstLabel_) {
            // Rounded to the step only where the quotient is a number an integer holds.
            auto round = [&](double v) {
                double q = v / step;
                return step > 0 && std::fabs(q) < MaxLabelQuotient ? std::trunc(q) * step : v;
            };
            low = round(low);
            high = round(high);
        }
        SetCanvasFont(labelsFont_);
        int lines = 0;
        auto width = [&](double v) {
            return MaxLineWidth(FormatLabelText(v, false, IsDateTime), [&](const std::string& t) { return ZoomedTextWidth(t); },
                                lines);
        };
        return std::max(width(low), width(high)) + ZoomedTextWidth(" ");
    }
    case TAxisLabelStyle::talMark: return chart_->WidestMarkText();
    case TAxisLabelStyle::talText: return chart_->WidestPointLabel();
    default: return 0;
    }
}

std::string TAxisHost::SeriesMarkText(const TChartSeries& series, int index) const {
    std::string text = series.PointLabel(index);
    if (text.empty()) text = ReadableNumber(series.MarkValue(index), series.ValueFormat());
    if (series.OnGetMarkText) series.OnGetMarkText(const_cast<TChartSeries*>(&series), index, text);
    return text;
}

void TCustomChartAxis::DrawAxis(bool calcPosAxis) {
    if (!chart_) return;
    TCanvas3D& canvas = chart_->AxisCanvas();
    if (calcPosAxis) LinePixel = AxisLinePosition(chart_->AxisChartRect());
    deferredTexts_.clear();
    const double step = PrepareScreenTexts();
    const ScreenTextsDone done{*this};
    previousTick_ = -1;
    hasLastLabelBox_ = false;
    turnedLabelBoxes_.clear();
    DrawnLabelCount = 0;
    if (!Title.Caption().empty()) DrawTitle();

    int dateIndex = DateStepIndexFor(step);
    bool calendarStep = dateIndex >= HalfMonthStep && dateIndex <= OneYearStep;
    bool finite = std::isfinite(LowLimit) && std::isfinite(HighLimit) && std::isfinite(step);
    if (finite && (step > 0 || calendarStep) && HighLimit >= LowLimit) {
        switch (ResolvedLabelStyle()) {
        case TAxisLabelStyle::talValue:
            if (chart_->OnGetNextAxisLabel && DrawCustomLabels()) break;
            if (!logarithmic_ || increment_ != 0) DrawValueLabels(step, dateIndex);
            else DrawLogarithmicLabels();
            break;
        case TAxisLabelStyle::talMark: DrawSeriesLabels(true); break;
        case TAxisLabelStyle::talText:
            if (DepthRole()) DrawDepthTitles();
            else DrawSeriesLabels(false);
            break;
        default: break;
        }
    }
    if (Axis.Visible()) {
        canvas.AssignVisiblePen(Axis);
        DrawAxisLine(wall_);
    }
}

void TCustomChartAxis::DrawAtPosition(int posLabels, int posTitle, int endPixel, int startPixel, bool showGrid,
                                      int posAxis) {
    LabelsPixel = posLabels;
    TitlePixel = posTitle;
    LinePixel = posAxis;
    SetPixels(startPixel, endPixel);
    // The grid's switch changes for this drawing only: no repaint of the chart for it.
    bool gridShown = Grid.Visible();
    TNotifyChange notify = std::move(Grid.OnChange);
    Grid.OnChange = nullptr;
    Grid.SetVisible(showGrid);
    struct Restore {
        TChartPen& grid;
        bool shown;
        TNotifyChange& notify;
        ~Restore() {
            grid.SetVisible(shown);
            grid.OnChange = std::move(notify);
        }
    } restore{Grid, gridShown, notify};
    DrawAxis(false);
}

void TCustomChartAxis::DrawAtPositionWithRange(int posLabels, int posTitle, int endPixel, int startPixel,
                                               bool showGrid, int posAxis, double minimum, double maximum,
                                               double increment) {
    struct Saved {
        TCustomChartAxis& axis;
        double minimum, maximum, increment, low, high, range;
        bool automatic;
        ~Saved() {
            axis.minimum_ = minimum;
            axis.maximum_ = maximum;
            axis.increment_ = increment;
            axis.automatic_ = automatic;
            axis.LowLimit = low;
            axis.HighLimit = high;
            axis.LimitRange = range;
        }
    } saved{*this, minimum_, maximum_, increment_, LowLimit, HighLimit, LimitRange, automatic_};
    automatic_ = false;
    minimum_ = minimum;
    maximum_ = maximum;
    increment_ = increment;
    LowLimit = minimum;
    HighLimit = maximum;
    LimitRange = maximum - minimum;
    DrawAtPosition(posLabels, posTitle, endPixel, startPixel, showGrid, posAxis);
}

void TCustomChartAxis::DrawTitle() {
    if (turnedPlace_) return DrawTurnedTitle(*turnedPlace_);
    TCanvas3D& canvas = chart_->AxisCanvas();
    SetCanvasFont(Title.GetFont());
    if (DepthRole()) {
        canvas.SetTextAlign(TaCenter | TaTop);
        canvas.RotatedTextOutZ(TitlePixel, chart_->AxisChartRect().Bottom, Title.Angle(), Title.Caption(),
                               chart_->AxisHorizDepth() / 2);
    } else {
        // Like a label: outward of the title's edge, centred along the axis, whatever side and angle.
        int dx = 0, dy = 0;
        canvas.SetTextAlign(OutwardAlignment(Title.Angle(), 1, canvas.FontHeight(), dx, dy, Side()));
        Point at = TurnedOffset(Title.Angle(), dx, dy);
        int x = Horizontal() ? CenterPixel : TitlePixel, y = Horizontal() ? TitlePixel : CenterPixel;
        const Point p = ScreenTextPoint(AddPixels(x, at.X), AddPixels(y, at.Y));
        WriteAxisText(p, Title.Angle(), Title.Caption());
    }
    SetCanvasFont(labelsFont_);
}

void TCustomChartAxis::DrawValueLabels(double step, int dateIndex) {
    // Value labels run from the high end towards the low one. Those that meet another axis' texts before
    // any is kept are left out (the far end, e.g. beside the depth axis' names); once one is kept, the first
    // to meet another axis' texts ends the run (the corner where the axes meet). Either way the labels kept
    // are every value of one step.
    const int before = DrawnLabelCount;
    for (double value : ValueLabelValues(step, dateIndex)) {
        metOtherAxis_ = false;
        DrawLabel(ValueToPixel(value), value, FormatLabel(value));
        if (metOtherAxis_ && DrawnLabelCount > before) break;
    }
    metOtherAxis_ = false;
}

bool TCustomChartAxis::DrawCustomLabels() {
    double value = LowLimit;
    bool stop = true;
    for (int index = 0; index <= 1000; ++index) {
        chart_->OnGetNextAxisLabel(*this, index, stop, value);
        if (stop) return index > 0;
        if (!(value >= LowLimit - 1e-7 && value <= HighLimit + 1e-7)) return true;
        DrawLabel(ValueToPixel(value), value, FormatLabel(value));
    }
    return true;
}

void TCustomChartAxis::DrawLogarithmicLabels() {
    if (LowLimit == HighLimit) return;
    double base = logarithmicBase_;
    double low = LowLimit;
    double value;
    if (low > 0) {
        value = std::pow(base, std::nearbyint(std::log(low) / std::log(base)));
    } else {
        low = low < 0 ? 1e-10 : 0.1;
        value = low;
    }
    int minorCount = std::clamp(minorTickCount_, 0, std::max(std::abs(PixelLength), 0));
    for (int guard = 0; value <= HighLimit && guard < MaxStepSearch; ++guard) {
        if (value >= low) {
            DrawLabel(ValueToPixel(value), value, FormatLabel(value));
            if (MinorTicks.Visible()) {
                chart_->AxisCanvas().AssignVisiblePen(MinorTicks);
                for (int i = 1; i <= minorCount; ++i) {
                    double minor = value + i * (base * value - value) / (minorCount + 1);
                    if (minor > HighLimit) break;
                    DrawTick(ValueToPixel(minor), 0, minorTickLength_);
                }
            }
        }
        value *= base;
    }
}

void TCustomChartAxis::DrawLabel(int pixel, double value, const std::string& text, bool show) {
    if (!tickOnLabelsOnly_) DrawTicksAndGrid(pixel, value);
    if (!labels_ || !show) return;
    TCanvas3D& canvas = chart_->AxisCanvas();
    SetCanvasFont(labelsFont_);
    canvas.SetBackColor(chart_->AxisBackColor());
    if (Canvas* c = canvas.ReferenceCanvas()) {
        Brush brush = c->GetBrush();
        brush.BrushColor = chart_->AxisBackColor();
        brush.Style = BrushStyle::Clear;
        c->SetBrush(brush);
    }
    int lineHeight = canvas.FontHeight();
    const std::vector<std::string> lines = LabelLines(text);
    int lineCount = int(lines.size());
    if (turnedPlace_) {
        // A turned view: placed and kept apart on the screen, beyond the axis as the turn shows it.
        TurnedLabel label = PlaceTurnedLabel(pixel, lines, *turnedPlace_);
        label.box = Shifted(label.box, textShift_);
        for (Point& anchor : label.anchors) anchor = {AddPixels(anchor.X, textShift_.X), AddPixels(anchor.Y, textShift_.Y)};
        if (!LabelInsideArea(label.box)) return;
        if (labelsSeparation_ != 0 && MeetsOtherAxisTexts(label.box)) return void(metOtherAxis_ = true);
        if (!KeepsApartFromLastLabel(label.box)) return;
        chart_->TurnedLabelBoxes.push_back(label.box);
        turnedLabelBoxes_.push_back(label.box);
        if (tickOnLabelsOnly_) DrawTicksAndGrid(pixel, value);
        ++DrawnLabelCount;
        SetCanvasFont(labelsFont_);
        canvas.SetTextAlign(label.align);
        for (int i = 0; i < lineCount; ++i) WriteAxisText(label.anchors[i], labelsAngle_, lines[i]);
        return;
    }
    int x = 0, y = 0;
    // A depth axis' name moved off its slot's point is written at its place on the screen.
    const bool atDepth = DepthRole() && !depthTextAt_;
    if (depthTextAt_) x = depthTextAt_->X, y = depthTextAt_->Y;
    else if (DepthRole()) x = LabelsPixel, y = chart_->AxisChartRect().Bottom;
    else if (Horizontal()) x = pixel, y = LabelsPixel;
    else x = LabelsPixel, y = pixel;
    int dx = 0, dy = 0;
    unsigned align = DepthRole() ? TaLeft | TaTop : OutwardAlignment(labelsAngle_, lineCount, lineHeight, dx, dy, Side());
    // A label that would touch the one drawn before it is left out, with its ticks where they go with it.
    // The boxes compared are those on the screen: where the label is projected (a depth label), the
    // projected box, so a short axis on the screen keeps fewer labels.
    // An orthogonal view carries flat labels with its zoom and offsets, as it carries their axis.
    const PixelRect box = Shifted(LabelBox(x, y, align, labelsAngle_, dx, dy, lines, atDepth ? pixel : 0,
                                           atDepth || ProjectsFlatTexts()),
                                  textShift_);
    if (!LabelInsideArea(box)) return;
    // The depth axis of a turned view writes its labels where the turn may bring another axis' labels: a
    // label that would touch one of them is left out too.
    // So may the labels of a zoomed or moved view that were brought back inside the picture.
    const bool turnedDepth = (DepthRole() && AxisTextDepth()) || textShift_.X != 0 || textShift_.Y != 0;
    if (turnedDepth && labelsSeparation_ != 0)
        if (MeetsOtherAxisTexts(box)) return void(metOtherAxis_ = true);
    if (!KeepsApartFromLastLabel(box)) return;
    if (turnedDepth) {
        chart_->TurnedLabelBoxes.push_back(box);
        turnedLabelBoxes_.push_back(box);
    }
    if (tickOnLabelsOnly_) DrawTicksAndGrid(pixel, value);
    ++DrawnLabelCount;
    SetCanvasFont(labelsFont_);
    canvas.SetTextAlign(align);
    // Lines follow one another down the text's own direction, which turns with the labels' angle.
    for (int i = 0; i < lineCount; ++i) {
        Point at = TurnedOffset(labelsAngle_, dx, SaturateToInt(double(dy) + double(i) * lineHeight));
        int lx = AddPixels(x, at.X), ly = AddPixels(y, at.Y);
        if (depthTextAt_) {
            canvas.RotatedTextOut(lx, ly, labelsAngle_, lines[i]);
        } else if (DepthRole()) {
            canvas.RotatedTextOutZ(lx, ly, labelsAngle_, lines[i], pixel);
        } else {
            const Point p = ScreenTextPoint(lx, ly);
            WriteAxisText(p, labelsAngle_, lines[i]);
        }
    }
}

std::optional<int> TCustomChartAxis::AxisTextDepth() const {
    const int depth = chart_->AxisHorizDepth();
    if (depth > 0 && !chart_->AxisCanvas().OrthogonalView) return OppositeSide() ? depth : 0;
    return std::nullopt;
}

unsigned TCustomChartAxis::OutwardAlignment(int angle, int lineCount, int lineHeight, int& dx, int& dy,
                                            TAxisSide side) const {
    dx = dy = 0;
    if (angle % 90 != 0) return TaLeft | TaTop;
    // The text stands outward of its edge and is centred on its pixel across the axis. The outward
    // direction of the axis is turned into the text's own frame (x along its lines, y down them), so the
    // same rule serves 0, 90, 180 and 270 degrees.
    int ox = 0, oy = 0;
    switch (side) {
    case TAxisSide::Bottom: oy = 1; break;
    case TAxisSide::Top: oy = -1; break;
    case TAxisSide::Left: ox = -1; break;
    default: ox = 1; break;
    }
    int lx = 0, ly = 0;
    switch (angle) {
    case 0: lx = ox, ly = oy; break;
    case 90: lx = -oy, ly = ox; break;
    case 180: lx = -ox, ly = -oy; break;
    default: lx = oy, ly = -ox; break;
    }
    int block = lineHeight * lineCount;
    if (lx != 0) {
        dy = -block / 2;
        return (lx > 0 ? TaLeft : TaRight) | TaTop;
    }
    if (ly < 0) dy = -block;
    return TaCenter | TaTop;
}

Point TCustomChartAxis::TurnedOffset(int angle, int dx, int down) {
    double turn = angle * 3.14159265358979323846 / 180;
    double cosA = std::cos(turn), sinA = std::sin(turn);
    return {RoundPixel(dx * cosA + down * sinA), RoundPixel(-dx * sinA + down * cosA)};
}

void TCustomChartAxis::DrawSeriesLabels(bool marks) {
    std::vector<TChartSeries*> series;
    int first = -1, last = -1;
    for (int i = 0, n = chart_->SeriesCount(); i < n; ++i) {
        TChartSeries* s = chart_->GetSeries(i);
        if (!s->Active() || !s->UsesAxis(this) || s->Count() == 0) continue;
        s->FindVisibleRange();
        if (s->FirstVisibleIndex < 0) continue;
        series.push_back(s);
        first = first < 0 ? s->FirstVisibleIndex : std::min(first, s->FirstVisibleIndex);
        last = std::max(last, s->LastVisibleIndex);
    }
    if (series.empty()) return;
    std::vector<SeriesLabel> labels;
    for (int i = first; i <= last; ++i) {
        TChartSeries* owner = nullptr;
        for (TChartSeries* s : series)
            if (i < s->Count()) {
                owner = s;
                break;
            }
        if (!owner) continue;
        std::string text = marks ? chart_->SeriesMarkText(*owner, i) : owner->PointLabel(i);
        if (chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(*this, owner, i, text);
        double value = Horizontal() ? owner->GetXValue(i) : owner->GetYValue(i);
        if (!(value >= LowLimit && value <= HighLimit)) continue;
        labels.push_back({ValueToPixel(value), value, std::move(text)});
    }
    if (turnedPlace_) {
        // A turned view keeps every point of one step, the smallest whose labels keep apart on the screen.
        const std::size_t step = TurnedSeriesLabelsStep(labels);
        for (std::size_t k = 0; k < labels.size(); ++k) DrawLabel(labels[k].pixel, labels[k].value, labels[k].text, k % step == 0);
        return;
    }
    bool along = Horizontal() ? labelsAngle_ != 90 && labelsAngle_ != 270 : labelsAngle_ == 90 || labelsAngle_ == 270;
    bool placed = false;
    int previousPixel = 0, previousHalf = 0;
    for (const SeriesLabel& label : labels) {
        const int pixel = label.pixel;
        const std::string& text = label.text;
        bool show = true;
        if (labelsSeparation_ != 0) {
            SetCanvasFont(labelsFont_);
            int lines = 0;
            int size = along ? MaxLineWidth(text, [&](const std::string& t) { return ZoomedTextWidth(t); }, lines)
                             : ZoomedFontHeight();
            int half = int((std::int64_t(size) + std::int64_t(size * 0.02 * labelsSeparation_)) / 2);
            if (placed) {
                std::int64_t lo = std::int64_t(pixel) - half, hi = std::int64_t(pixel) + half;
                std::int64_t prevLo = std::int64_t(previousPixel) - previousHalf,
                             prevHi = std::int64_t(previousPixel) + previousHalf;
                show = hi < prevLo || lo > prevHi;
            }
            // Measured against the last label drawn: one left out does not hide the next that clears it.
            if (show) {
                placed = true;
                previousPixel = pixel;
                previousHalf = half;
            }
        }
        DrawLabel(pixel, label.value, text, show);
    }
}

void TCustomChartAxis::DrawTick(int pixel, int from, int length) {
    TCanvas3D& canvas = chart_->AxisCanvas();
    if (DepthRole()) {
        const int y = DepthLineY();
        canvas.LineZ(AddPixels(LinePixel, from), y, AddPixels(LinePixel, from + length), y, pixel);
        return;
    }
    int base = OppositeSide() ? LinePixel : Outward(LinePixel, wall_);
    int z = OppositeSide() ? chart_->AxisHorizDepth() : 0;
    int a = Outward(base, from), b = Outward(base, from + length);
    if (Horizontal()) canvas.LineZ(pixel, a, pixel, b, z);
    else canvas.LineZ(a, pixel, b, pixel, z);
}

void TCustomChartAxis::DrawTicksAndGrid(int pixel, double value) {
    TCanvas3D& canvas = chart_->AxisCanvas();
    if (Ticks.Visible()) {
        canvas.AssignVisiblePen(Ticks);
        DrawTick(pixel, 0, tickLength_);
    }
    if (Grid.Visible() && value != LowLimit && value != HighLimit && !DepthRole()) {
        int at = pixel;
        if (gridCentered_) {
            if (previousTick_ != -1) at = int((std::int64_t(pixel) + previousTick_) / 2);
        }
        if (!gridCentered_ || previousTick_ != -1) {
            TDottedGrayPen pen;
            pen.Assign(Grid);
            if (pen.GetColor() == AutomaticColour) pen.SetColor(0x808080);
            canvas.AssignVisiblePen(pen);
            DrawGridLine(at);
        }
    }
    if (TicksInner.Visible() && tickInnerLength_ != 0) {
        canvas.AssignVisiblePen(TicksInner);
        DrawTick(pixel, 0, -tickInnerLength_);
    }
    if (MinorTicks.Visible() && previousTick_ != -1 && !logarithmic_) {
        canvas.AssignVisiblePen(MinorTicks);
        // Ticks of values far outside the limits sit at the ends of the pixel range: the gap is worked
        // out wide.
        std::int64_t gap = std::int64_t(pixel) - previousTick_;
        // At most one minor tick a pixel, however many a stored chart asks for.
        int count = int(std::clamp<std::int64_t>(minorTickCount_, 0, std::max<std::int64_t>(std::llabs(gap) - 1, 0)));
        for (int i = 1; i <= count; ++i)
            DrawTick(SubPixels(pixel, RoundPixel(double(gap) / (count + 1) * i)), 0, minorTickLength_);
    }
    previousTick_ = pixel;
}

void TCustomChartAxis::DrawGridLine(int pixel) {
    TCanvas3D& canvas = chart_->AxisCanvas();
    PixelRect r = chart_->AxisChartRect();
    int z = chart_->AxisHorizDepth();
    // In 3D a near-side axis' grid runs back over the floor or the side wall to the back plane first.
    if (z > 0 && !OppositeSide()) {
        if (Horizontal()) canvas.ZLine(pixel, r.Bottom, 0, z);
        else canvas.ZLine(r.Left, pixel, 0, z);
    }
    if (Horizontal()) canvas.VertLineZ(pixel, r.Top, r.Bottom, z);
    else canvas.HorizLineZ(r.Left, r.Right, pixel, z);
}

}  // namespace fv
