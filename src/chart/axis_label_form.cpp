// How value labels read and where they stand apart: the values a step gives, the form of their texts
// (the axis' format, or a precision or exponent form that tells them apart and keeps them short), the
// size texts take on the screen, and the test that keeps a label from touching the one drawn before it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "chart/axis.h"
#include "chart/chart_units.h"
#include "chart/date_steps.h"
#include "chart/value_format.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

namespace {

constexpr double MaxLabelQuotient = 2147483647.0;
constexpr int MaxValueLabels = 10000;
constexpr int MostDigits = DoubleDigits;  // more tell no two values apart

}  // namespace

int TCustomChartAxis::DateStepIndexFor(double step) const {
    int dateIndex = DateTimeStepCount;
    if (IsDateTime && exactDateTime_) {
        dateIndex = DateTimeStepIndex(increment_);
        if (dateIndex != DateTimeStepCount)
            while (dateIndex < OneYearStep && step > DateTimeStep(dateIndex)) ++dateIndex;
    }
    return dateIndex;
}

std::vector<double> TCustomChartAxis::ValueLabelValues(double step, int dateIndex) const {
    std::vector<double> values;
    if (!(std::isfinite(LowLimit) && std::isfinite(HighLimit) && std::isfinite(step)) || !(step > 0) ||
        HighLimit < LowLimit)
        return values;
    // Equal limits have the one label that stands at them, whatever their size.
    if (LowLimit == HighLimit) {
        if (labelsOnAxis_) values.push_back(HighLimit);
        return values;
    }
    double v = HighLimit / step;
    if (std::fabs(v) >= MaxLabelQuotient || !(std::fabs(RangeInSteps(step)) < MaxValueLabels)) return values;
    bool exact = IsDateTime && exactDateTime_;
    double first;
    if (exact && dateIndex > 13 && dateIndex < DateTimeStepCount) first = RoundDateToStep(dateIndex, HighLimit);
    else if (LowLimit != HighLimit && roundFirstLabel_) first = std::trunc(v) * step;
    else first = HighLimit;
    bool calendar = exact && dateIndex > 17 && dateIndex < DateTimeStepCount;
    // Calendar steps move by whole months and years; any other label is the first less its index times
    // the step.
    double value = first;
    auto at = [&](int k) {
        if (!calendar) {
            // k steps may overflow where the first and the label do not (9 x 2E307 from 1E308): then the
            // label is worked out from halves.
            const double down = double(k) * step;
            return std::isfinite(down) ? first - down : 2 * (first / 2 - double(k) * (step / 2));
        }
        StepDateTime(false, true, value, dateIndex, step);
        return value;
    };
    bool above = true;
    double previous = first;
    for (int k = 0; k <= 2 * MaxValueLabels; ++k) {
        double x = k == 0 ? first : at(k);
        if (k > 0 && !(x < previous)) break;  // a step lost in the value's precision
        previous = x;
        bool beyond = labelsOnAxis_ ? x > HighLimit : x >= HighLimit;
        if (above && beyond) continue;
        above = false;
        bool inside = labelsOnAxis_ ? x >= LowLimit : x > LowLimit;
        if (!inside || int(values.size()) > MaxValueLabels) break;
        values.push_back(x);
    }
    return values;
}

double TCustomChartAxis::RangeInSteps(double step) const {
    if (std::isfinite(LimitRange)) return LimitRange / step;
    // Limits so far apart that their difference overflows: each limit in steps first.
    return HighLimit / step - LowLimit / step;
}

int TCustomChartAxis::ZoomedTextWidth(std::string_view text) const {
    return RoundPixel(chart_->AxisCanvas().TextWidth(text) * chart_->AxisTextZoom());
}

int TCustomChartAxis::ZoomedFontHeight() const {
    return RoundPixel(chart_->AxisCanvas().FontHeight() * chart_->AxisTextZoom());
}

bool TCustomChartAxis::LabelFormFits(const std::vector<double>& values) const {
    SetCanvasFont(labelsFont_);
    int widest = chart_->AxisPanelWidth() / 3;
    std::string previous;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string text = FormatLabelText(values[i], false, IsDateTime);
        if (i > 0 && text == previous && values[i] != values[i - 1]) return false;
        if (SignificantDigits(text) > MostDigits) return false;
        // A value that is not zero never reads as zero (1E-300 through a format of three decimals).
        if (values[i] != 0 && !IsDateTime && text.find_first_of("123456789") == std::string::npos) return false;
        int lines = 0;
        if (MaxLineWidth(text, [&](const std::string& t) { return ZoomedTextWidth(t); }, lines) > widest) return false;
        previous = std::move(text);
    }
    return true;
}

std::size_t TCustomChartAxis::ValueLabelCount() const {
    if (!chart_ || !labels_ || ResolvedLabelStyle() != TAxisLabelStyle::talValue) return 0;
    const double step = ChooseLabelStep();
    return ValueLabelValues(step, DateStepIndexFor(step)).size();
}

double TCustomChartAxis::ChooseLabelStep() const {
    labelForm_ = 0;
    double step;
    if (IsDateTime) {
        // Date labels show their seconds only for steps under a minute: a step is measured with the texts
        // it writes, or texts wider than those measured leave some labels of the step out (uneven steps).
        constexpr double Minute = 60 * OneSecond;
        textStep_ = OneSecond;
        step = CalcLabelsIncrement();
        if (step >= Minute * (1 - 1e-9)) {
            // Without seconds a smaller step may fit; it stays a minute at least, where seconds are not shown.
            textStep_ = Minute;
            step = std::max(CalcLabelsIncrement(), Minute);
        }
    } else {
        step = CalcLabelsIncrement();
    }
    if (!chart_ || ResolvedLabelStyle() != TAxisLabelStyle::talValue) return step;
    // The labels of the step, or the limits themselves where the step gives none.
    auto valuesOf = [&](double s) {
        std::vector<double> values = ValueLabelValues(s, DateStepIndexFor(s));
        if (values.empty() && std::isfinite(HighLimit) && std::isfinite(LowLimit)) {
            values.push_back(HighLimit);
            if (LowLimit != HighLimit) values.push_back(LowLimit);
        }
        return values;
    };
    auto choose = [&](double s, const std::vector<double>& values) {
        textStep_ = s;
        labelForm_ = 0;
        if (LabelFormFits(values)) return;
        if (IsDateTime) {
            labelForm_ = -1;
            return;
        }
        for (int digits = 1; digits <= MostDigits; ++digits) {
            labelForm_ = digits;
            if (LabelFormFits(values)) return;
        }
        labelForm_ = MostDigits;
    };
    choose(step, valuesOf(step));
    if (labelForm_ == 0) return step;
    // The shorter texts allow another step; its labels get the form that tells them apart.
    step = CalcLabelsIncrement();
    choose(step, valuesOf(step));
    return step;
}

PixelRect TCustomChartAxis::LabelBox(int x, int y, unsigned align, int angle, int dx, int dy,
                                     const std::vector<std::string>& lines, int z, bool projected) const {
    TCanvas3D& canvas = chart_->AxisCanvas();
    int lineHeight = canvas.FontHeight();
    std::vector<Point> anchors;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Point at = TurnedOffset(angle, dx, SaturateToInt(double(dy) + double(i) * lineHeight));
        Point anchor{AddPixels(x, at.X), AddPixels(y, at.Y)};
        if (projected) canvas.ProjectPoint(anchor.X, anchor.Y, z, anchor);
        anchors.push_back(anchor);
    }
    return LinesBox(anchors, align, angle, lines);
}

PixelRect TCustomChartAxis::LinesBox(const std::vector<Point>& anchors, unsigned align, int angle,
                                     const std::vector<std::string>& lines) const {
    TCanvas3D& canvas = chart_->AxisCanvas();
    // On the screen: at the size the canvas writes the texts, or the size they are measured at where
    // that is larger.
    double zoom = chart_->AxisTextZoom();
    if (const TChartCanvas3D* c3 = canvas.AsChartCanvas3D(); c3 && c3->Is3D && c3->ZoomText) zoom = std::max(zoom, c3->ZoomFactor);
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (std::size_t i = 0; i < lines.size() && i < anchors.size(); ++i) {
        for (const auto& [px, py] : TextCorners(anchors[i], align, angle, canvas.TextWidth(lines[i]) * zoom,
                                                canvas.FontHeight() * zoom)) {
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
        }
    }
    if (left > right) return {};
    return {SaturateToInt(std::floor(left)), SaturateToInt(std::floor(top)), SaturateToInt(std::ceil(right)),
            SaturateToInt(std::ceil(bottom))};
}

std::array<std::pair<double, double>, 4> TCustomChartAxis::TextCorners(Point anchor, unsigned align, int angle, double width,
                                                                       double height) {
    // Along the text's lines and down them, turned by its angle.
    const double turn = angle * 3.14159265358979323846 / 180;
    const double along[2] = {std::cos(turn), -std::sin(turn)}, down[2] = {std::sin(turn), std::cos(turn)};
    const unsigned horizontal = align & TaHorizontalMask;
    const double u0 = horizontal == TaCenter ? -width / 2 : horizontal == TaRight ? -width : 0;
    std::array<std::pair<double, double>, 4> corners;
    int i = 0;
    for (double u : {u0, u0 + width})
        for (double v : {0.0, height}) corners[i++] = {anchor.X + u * along[0] + v * down[0], anchor.Y + u * along[1] + v * down[1]};
    return corners;
}

std::vector<std::string> TCustomChartAxis::LabelLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == LineBreak) lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

bool TCustomChartAxis::LabelBoxesMeet(const PixelRect& a, const PixelRect& b) const {
    // Each box grows by half the separation of its own size on every side: two grown boxes that do not
    // meet leave the separation between the labels. Boxes that only touch meet: a pixel at least stays
    // between two labels, so short labels do not run into one word.
    auto grown = [&](const PixelRect& r) {
        std::int64_t gx = std::int64_t(r.Width()) * labelsSeparation_ / 200,
                     gy = std::int64_t(r.Height()) * labelsSeparation_ / 200;
        return std::array<std::int64_t, 4>{r.Left - gx, r.Top - gy, r.Right + gx, r.Bottom + gy};
    };
    auto p = grown(a), q = grown(b);
    return p[0] <= q[2] && q[0] <= p[2] && p[1] <= q[3] && q[1] <= p[3];
}

bool TCustomChartAxis::KeepsApartFromLastLabel(const PixelRect& box) {
    if (labelsSeparation_ == 0) return true;
    if (hasLastLabelBox_ && LabelBoxesMeet(box, lastLabelBox_)) return false;
    hasLastLabelBox_ = true;
    lastLabelBox_ = box;
    return true;
}

}  // namespace fv
