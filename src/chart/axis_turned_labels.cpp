// The labels of a side axis in a turned 3D view, as the reader sees them on the screen. The turn shortens
// the axis and tilts it, and may show it as another side of the chart: a bottom axis turned upright reads
// like a left one. So the labels take the side the projected axis shows, stand beyond its line away from
// the projected chart (never over the series), and their step is chosen from the axis' length and
// direction on the screen and the labels' boxes there, so that the labels of the step are all kept: evenly
// spaced values that never touch.
#include <algorithm>
#include <cmath>

#include "chart/axis.h"
#include "chart/chart_units.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

namespace {

constexpr int MaxStepSearch = 2000;

}  // namespace

Point TCustomChartAxis::ProjectedAxisPoint(int pixel, int across, int z) const {
    Point p;
    if (Horizontal()) chart_->AxisCanvas().ProjectPoint(pixel, across, z, p);
    else chart_->AxisCanvas().ProjectPoint(across, pixel, z, p);
    return p;
}

std::optional<TCustomChartAxis::TurnedLabelPlace> TCustomChartAxis::TurnedPlace() const {
    if (!chart_ || DepthRole()) return std::nullopt;
    const std::optional<int> depth = AxisTextDepth();
    if (!depth) return std::nullopt;
    TurnedLabelPlace place;
    place.side = Side();
    place.z = *depth;
    const Point from = ProjectedAxisPoint(StartPixel, LinePixel, place.z), to = ProjectedAxisPoint(EndPixel, LinePixel, place.z);
    // Outward as the projection carries it: a long way out, so that its direction survives the rounding.
    const Point out = ProjectedAxisPoint(StartPixel, Outward(LinePixel, 1000), place.z);
    const double ox = double(out.X) - from.X, oy = double(out.Y) - from.Y;
    const double ax = double(to.X) - from.X, ay = double(to.Y) - from.Y, length = std::hypot(ax, ay);
    double nx = 0, ny = 0;
    if (length >= 1) {
        nx = -ay / length, ny = ax / length;
        // Away from the middle of the projected chart; where the axis runs through it, outward.
        const PixelRect r = chart_->AxisChartRect();
        Point centre, middle = ProjectedAxisPoint(CenterPixel, LinePixel, place.z);
        chart_->AxisCanvas().ProjectPoint(MidPixel(r.Left, r.Right), MidPixel(r.Top, r.Bottom), chart_->AxisHorizDepth() / 2,
                                          centre);
        double away = nx * (double(middle.X) - centre.X) + ny * (double(middle.Y) - centre.Y);
        if (std::fabs(away) < 0.5) away = nx * ox + ny * oy;
        if (away < 0) nx = -nx, ny = -ny;
    } else if (std::hypot(ox, oy) >= 1) {
        // The axis is seen end on: its labels go outward as projected.
        nx = ox / std::hypot(ox, oy), ny = oy / std::hypot(ox, oy);
    } else {
        return place;
    }
    place.outX = nx, place.outY = ny;
    if (std::fabs(ny) >= std::fabs(nx)) place.side = ny > 0 ? TAxisSide::Bottom : TAxisSide::Top;
    else place.side = nx < 0 ? TAxisSide::Left : TAxisSide::Right;
    return place;
}

double TCustomChartAxis::TurnedLabelsStart(int pixel, const TurnedLabelPlace& place) const {
    const Point line = ProjectedAxisPoint(pixel, LinePixel, place.z), at = ProjectedAxisPoint(pixel, LabelsPixel, place.z);
    const double room = std::abs(double(LabelsPixel) - LinePixel);
    return std::max(room, (double(at.X) - line.X) * place.outX + (double(at.Y) - line.Y) * place.outY);
}

Point TCustomChartAxis::TurnedLabelAnchor(int pixel, const TurnedLabelPlace& place) const {
    // The labels' edge as projected, moved out across the axis on the screen where the turn leaves less
    // room than the flat chart keeps between the line and its labels.
    const Point line = ProjectedAxisPoint(pixel, LinePixel, place.z);
    Point at = ProjectedAxisPoint(pixel, LabelsPixel, place.z);
    const double across = (double(at.X) - line.X) * place.outX + (double(at.Y) - line.Y) * place.outY;
    const double start = TurnedLabelsStart(pixel, place);
    if (across < start) {
        at.X = AddPixels(at.X, RoundPixel((start - across) * place.outX));
        at.Y = AddPixels(at.Y, RoundPixel((start - across) * place.outY));
    }
    return at;
}

void TCustomChartAxis::TurnedTextAcross(Point from, Point anchor, unsigned align, int angle, double width, double height,
                                        const TurnedLabelPlace& place, double& low, double& high) {
    low = 1e300, high = -1e300;
    for (const auto& [x, y] : TextCorners(anchor, align, angle, width, height)) {
        const double across = (x - from.X) * place.outX + (y - from.Y) * place.outY;
        low = std::min(low, across), high = std::max(high, across);
    }
}

double TCustomChartAxis::TurnedLabelsEdge(const TurnedLabelPlace& place) const {
    if (!labels_) return TurnedLabelsStart(CenterPixel, place);
    // The widest label at the middle of the axis.
    SetCanvasFont(labelsFont_);
    const double zoom = chart_->AxisTextZoom();
    const int lineHeight = chart_->AxisCanvas().FontHeight();
    int dx = 0, dy = 0;
    const unsigned align = OutwardAlignment(labelsAngle_, 1, lineHeight, dx, dy, place.side);
    const Point at = TurnedLabelAnchor(CenterPixel, place);
    const Point offset = TurnedOffset(labelsAngle_, RoundPixel(dx * zoom), RoundPixel(dy * zoom));
    double low = 0, high = 0;
    TurnedTextAcross(ProjectedAxisPoint(CenterPixel, LinePixel, place.z), {AddPixels(at.X, offset.X), AddPixels(at.Y, offset.Y)},
                     align, labelsAngle_, labelsSize_ != 0 ? labelsSize_ : WidestLabel(), lineHeight * zoom, place, low,
                     high);
    return high;
}

Point TCustomChartAxis::TurnedTitleAnchor(const TurnedLabelPlace& place, unsigned& align, double& reach) const {
    // Beyond the labels by a blank, centred on the axis: placed first at the labels' edge, then moved
    // across until the near side of its box is there, whatever the angles of axis and title.
    SetCanvasFont(labelsFont_);
    const double edge = TurnedLabelsEdge(place) + (labels_ ? ZoomedTextWidth(" ") : 0);
    const Point line = ProjectedAxisPoint(CenterPixel, LinePixel, place.z);
    SetCanvasFont(Title.GetFont());
    const double zoom = chart_->AxisTextZoom();
    const int lineHeight = chart_->AxisCanvas().FontHeight();
    int dx = 0, dy = 0;
    align = OutwardAlignment(Title.Angle(), 1, lineHeight, dx, dy, place.side);
    const Point offset = TurnedOffset(Title.Angle(), RoundPixel(dx * zoom), RoundPixel(dy * zoom));
    Point at{AddPixels(line.X, RoundPixel(edge * place.outX) + offset.X), AddPixels(line.Y, RoundPixel(edge * place.outY) + offset.Y)};
    double low = 0, high = 0;
    TurnedTextAcross(line, at, align, Title.Angle(), ZoomedTextWidth(Title.Caption()), lineHeight * zoom, place, low, high);
    const double shift = edge - low;
    at.X = AddPixels(at.X, RoundPixel(shift * place.outX));
    at.Y = AddPixels(at.Y, RoundPixel(shift * place.outY));
    reach = high + shift;
    SetCanvasFont(labelsFont_);
    return at;
}

int TCustomChartAxis::TurnedLabelsReach(const TurnedLabelPlace& place) const {
    if (!chart_) return 0;
    if (Title.Caption().empty()) return SaturateToInt(std::ceil(TurnedLabelsEdge(place)));
    unsigned align = 0;
    double reach = 0;
    TurnedTitleAnchor(place, align, reach);
    return SaturateToInt(std::ceil(reach));
}

void TCustomChartAxis::DrawTurnedTitle(const TurnedLabelPlace& place) {
    TCanvas3D& canvas = chart_->AxisCanvas();
    unsigned align = 0;
    double reach = 0;
    const Point at = TurnedTitleAnchor(place, align, reach);
    SetCanvasFont(Title.GetFont());
    const Point by = stripEdge_ ? StripTitleShift(LinesBox({at}, align, Title.Angle(), {Title.Caption()})) : textShift_;
    canvas.SetTextAlign(align);
    WriteAxisText({AddPixels(at.X, by.X), AddPixels(at.Y, by.Y)}, Title.Angle(), Title.Caption());
    SetCanvasFont(labelsFont_);
}

TCustomChartAxis::TurnedLabel TCustomChartAxis::PlaceTurnedLabel(int pixel, const std::vector<std::string>& lines,
                                                                   const TurnedLabelPlace& place) const {
    TCanvas3D& canvas = chart_->AxisCanvas();
    const double zoom = chart_->AxisTextZoom();
    const int lineHeight = canvas.FontHeight();
    TurnedLabel label;
    int dx = 0, dy = 0;
    label.align = OutwardAlignment(labelsAngle_, int(lines.size()), lineHeight, dx, dy, place.side);
    const Point at = TurnedLabelAnchor(pixel, place);
    // The lines follow one another down the text's own direction, at the size the text is written.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Point offset = TurnedOffset(labelsAngle_, RoundPixel(dx * zoom), RoundPixel((double(dy) + double(i) * lineHeight) * zoom));
        label.anchors.push_back({AddPixels(at.X, offset.X), AddPixels(at.Y, offset.Y)});
    }
    label.box = LinesBox(label.anchors, label.align, labelsAngle_, lines);
    // In a level row along the area's side: the label moved straight up or down the screen onto it.
    if (stripEdge_ && (place.side == TAxisSide::Bottom || place.side == TAxisSide::Top)) {
        const int dy = *stripEdge_ - (place.side == TAxisSide::Bottom ? label.box.Bottom : label.box.Top);
        label.box = Shifted(label.box, {0, dy});
        for (Point& anchor : label.anchors) anchor.Y = AddPixels(anchor.Y, dy);
    }
    return label;
}

PixelRect TCustomChartAxis::TurnedLabelBox(double value, const TurnedLabelPlace* place) const {
    const std::vector<std::string> lines = LabelLines(FormatLabelText(value, false, IsDateTime));
    const int pixel = ValueToPixel(value);
    if (place) return PlaceTurnedLabel(pixel, lines, *place).box;
    // A depth label stands at its own depth, by the foot of the axis.
    return LabelBox(LabelsPixel, chart_->AxisChartRect().Bottom, TaLeft | TaTop, labelsAngle_, 0, 0, lines, pixel, true);
}

PixelRect TCustomChartAxis::FlatLabelBox(double value) const {
    if (DepthRole()) return TurnedLabelBox(value, nullptr);
    const std::vector<std::string> lines = LabelLines(FormatLabelText(value, false, IsDateTime));
    const int pixel = ValueToPixel(value);
    const int x = Horizontal() ? pixel : LabelsPixel, y = Horizontal() ? LabelsPixel : pixel;
    int dx = 0, dy = 0;
    const unsigned align = OutwardAlignment(labelsAngle_, int(lines.size()), chart_->AxisCanvas().FontHeight(), dx, dy, Side());
    return LabelBox(x, y, align, labelsAngle_, dx, dy, lines, 0, ProjectsFlatTexts());
}

bool TCustomChartAxis::ValueLabelsApart(double step, const std::optional<TurnedLabelPlace>& place) const {
    bool first = true;
    PixelRect last;
    for (double value : ValueLabelValues(step, DateStepIndexFor(step))) {
        const PixelRect box = place ? TurnedLabelBox(value, &*place) : FlatLabelBox(value);
        if (!first && LabelBoxesMeet(box, last)) return false;
        first = false;
        last = box;
    }
    return true;
}

namespace {

// Whether p lies in the band that runs along a-b and reaches `low` to `high` pixels across it in the unit
// direction (nx, ny), `slack` pixels past either end; a band seen end on is the ring round a of `slack`.
bool InBand(Point p, Point a, Point b, double nx, double ny, double low, double high, double slack) {
    const double px = double(p.X) - a.X, py = double(p.Y) - a.Y;
    const double ax = double(b.X) - a.X, ay = double(b.Y) - a.Y, length = std::hypot(ax, ay);
    const double across = px * nx + py * ny;
    if (across < low || across > high) return false;
    if (length < 1) return std::hypot(px, py) <= std::max(slack, high);
    const double along = (px * ax + py * ay) / length;
    return along >= -slack && along <= length + slack;
}

}  // namespace

bool TCustomChartAxis::TurnedClicked(int x, int y) const {
    // Within 3 pixels of the projected line, on a label drawn, or between the line and its labels.
    constexpr double Near = 3;
    const Point p{x, y};
    for (const PixelRect& box : turnedLabelBoxes_)
        if (x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom) return true;
    TCanvas3D& canvas = chart_->AxisCanvas();
    if (DepthRole()) {
        // The line runs back from the chart's bottom right corner; the labels stand at their depths beside it.
        const PixelRect r = chart_->AxisChartRect();
        const int lineY = DepthLineY();
        Point front, back, labelFront;
        canvas.ProjectPoint(r.Right, lineY, 0, front);
        canvas.ProjectPoint(r.Right, lineY, chart_->AxisHorizDepth(), back);
        canvas.ProjectPoint(LabelsPixel, r.Bottom, 0, labelFront);
        const double ax = double(back.X) - front.X, ay = double(back.Y) - front.Y, length = std::hypot(ax, ay);
        double nx = 0, ny = 0;
        if (length >= 1) nx = -ay / length, ny = ax / length;
        double reach = (double(labelFront.X) - front.X) * nx + (double(labelFront.Y) - front.Y) * ny;
        if (reach < 0) nx = -nx, ny = -ny, reach = -reach;
        return InBand(p, front, back, nx, ny, -Near, std::max(reach, Near), Near);
    }
    const std::optional<TurnedLabelPlace> place = TurnedPlace();
    if (!place) return false;
    const Point from = ProjectedAxisPoint(StartPixel, LinePixel, place->z), to = ProjectedAxisPoint(EndPixel, LinePixel, place->z);
    // The labels reach out to their edge; without labels the line's room is the ticks and the wall's.
    const double reach = labels_ ? TurnedLabelsEdge(*place) : TurnedLabelsStart(CenterPixel, *place);
    return InBand(p, from, to, place->outX, place->outY, -Near, std::max(reach, Near), 0);
}

std::size_t TCustomChartAxis::TurnedSeriesLabelsStep(const std::vector<SeriesLabel>& labels) const {
    if (labelsSeparation_ == 0 || labels.size() < 2 || !turnedPlace_) return 1;
    SetCanvasFont(labelsFont_);
    std::vector<PixelRect> boxes;
    boxes.reserve(labels.size());
    for (const SeriesLabel& label : labels) boxes.push_back(PlaceTurnedLabel(label.pixel, LabelLines(label.text), *turnedPlace_).box);
    for (std::size_t step = 1; step < labels.size(); ++step) {
        bool apart = true;
        for (std::size_t k = step; k < boxes.size() && apart; k += step) apart = !LabelBoxesMeet(boxes[k], boxes[k - step]);
        if (apart) return step;
    }
    return labels.size();
}

double TCustomChartAxis::TurnedLabelsIncrement(const TurnedLabelPlace* place) const {
    // The boxes of the limits' labels, grown by the separation, against the axis as the screen shows it:
    // labels a step apart clear each other when the step moves them a box's width across the screen or a
    // box's height down it.
    double width = 0, height = 0;
    for (double value : {LowLimit, HighLimit}) {
        const PixelRect box = TurnedLabelBox(value, place);
        width = std::max(width, double(box.Width())), height = std::max(height, double(box.Height()));
    }
    const double grow = 1 + std::max(labelsSeparation_, 0) / 100.0;
    Point from, to;
    if (place) {
        from = ProjectedAxisPoint(StartPixel, LinePixel, place->z), to = ProjectedAxisPoint(EndPixel, LinePixel, place->z);
    } else {
        const int bottom = chart_->AxisChartRect().Bottom;
        chart_->AxisCanvas().ProjectPoint(LabelsPixel, bottom, StartPixel, from);
        chart_->AxisCanvas().ProjectPoint(LabelsPixel, bottom, EndPixel, to);
    }
    // Labels in a level row keep apart across the screen only.
    const double across = std::fabs(double(to.X) - from.X), down = stripEdge_ && place ? 0.0 : std::fabs(double(to.Y) - from.Y);
    double fit = 0;
    if (width > 0) fit = std::max(fit, across / (width * grow));
    if (height > 0) fit = std::max(fit, down / (height * grow));
    int maxLabels = int(std::clamp(std::floor(fit), 1.0, double(MaxStepSearch)));
    // Where one step's room fits but not two, two labels are tried first: a round step can put both ends
    // of a short axis a box apart, and the check below falls back to one where they would touch.
    if (maxLabels == 1 && fit >= 1) maxLabels = 2;
    return StepKeepingLabelsApart(maxLabels, place ? std::optional<TurnedLabelPlace>(*place) : std::nullopt);
}

double TCustomChartAxis::StepKeepingLabelsApart(int maxLabels, const std::optional<TurnedLabelPlace>& place) const {
    // A logarithmic scale crowds any step's labels towards its top: there the overlap test leaves some out.
    if (labelsSeparation_ <= 0 || logarithmic_ || ResolvedLabelStyle() != TAxisLabelStyle::talValue)
        return IncrementForLabelCount(maxLabels);
    // The estimate leaves out the boxes' rounding and the texts between the limits: fewer labels until
    // those of the step all keep apart, so that no label of the step is left out for touching another.
    for (int round = 0; round < MaxStepSearch; ++round) {
        const double step = IncrementForLabelCount(maxLabels);
        if (maxLabels <= 1 || ValueLabelsApart(step, place)) return step;
        const double count = std::nearbyint(LimitRange / step);
        maxLabels = count >= 1 && count <= maxLabels ? int(count) - 1 : maxLabels - 1;
        maxLabels = std::max(maxLabels, 1);
    }
    return IncrementForLabelCount(1);
}

}  // namespace fv
