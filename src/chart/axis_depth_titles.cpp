// The series' names along the depth axis of a 3D chart. Each name stands at its series' slot along the
// depth; where the view shows the depth axis so short that names written at their slots would cover one
// another (a turn that looks almost straight down the depth, or a deep chart seen at 45 degrees), the
// names stand one below another beside the axis instead, each as near its slot as the others leave room
// for and in the order of the slots down the screen, so that every series is named.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "chart/axis.h"
#include "chart/chart_series.h"
#include "chart/chart_units.h"
#include "chart/name_shortening.h"
#include "platform/gfx/pixel_math.h"
#include "platform/text/utf8.h"

namespace fv {

namespace {

constexpr double MaxSlotIndex = 2147483647.0;
constexpr int MaxDepthTitles = 10000;

// The convex outline of points on the screen, turning one way round.
std::vector<Point> Outline(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    auto cross = [](Point o, Point a, Point b) {
        return (double(a.X) - o.X) * (double(b.Y) - o.Y) - (double(a.Y) - o.Y) * (double(b.X) - o.X);
    };
    std::vector<Point> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (Point p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// Whether a box and a convex outline overlap: no direction of the box's sides or the outline's edges
// separates them.
bool BoxMeetsOutline(const PixelRect& box, const std::vector<Point>& outline) {
    if (outline.size() < 3) return false;
    const double corners[4][2] = {{double(box.Left), double(box.Top)}, {double(box.Right), double(box.Top)},
                                  {double(box.Right), double(box.Bottom)}, {double(box.Left), double(box.Bottom)}};
    auto separates = [&](double nx, double ny) {
        double boxLow = 1e300, boxHigh = -1e300, low = 1e300, high = -1e300;
        for (const auto& c : corners) boxLow = std::min(boxLow, c[0] * nx + c[1] * ny), boxHigh = std::max(boxHigh, c[0] * nx + c[1] * ny);
        for (Point p : outline) low = std::min(low, p.X * nx + p.Y * ny), high = std::max(high, p.X * nx + p.Y * ny);
        return boxHigh <= low || high <= boxLow;
    };
    if (separates(1, 0) || separates(0, 1)) return false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i], b = outline[(i + 1) % outline.size()];
        if (separates(-(double(b.Y) - a.Y), double(b.X) - a.X)) return false;
    }
    return true;
}

}  // namespace

std::vector<double> TCustomChartAxis::SpreadApart(const std::vector<double>& wanted, double gap) {
    // In the order of the wanted places, groups of places that would come closer than the gap stand a gap
    // apart, each group centred on the mean of what its members want: every place moves as little as the
    // order and the gap allow.
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    struct Group {
        std::size_t first, count;
        double sum;  // of the wanted places less each member's distance from the group's start
        double Start() const { return sum / double(count); }
    };
    std::vector<Group> groups;
    for (std::size_t k = 0; k < order.size(); ++k) {
        groups.push_back({k, 1, wanted[order[k]]});
        while (groups.size() >= 2) {
            Group& before = groups[groups.size() - 2];
            const Group& last = groups.back();
            if (before.Start() + double(before.count) * gap <= last.Start()) break;
            before.sum += last.sum - double(last.count) * double(last.first - before.first) * gap;
            before.count += last.count;
            groups.pop_back();
        }
    }
    std::vector<double> placed(wanted.size());
    for (const Group& g : groups)
        for (std::size_t m = 0; m < g.count; ++m) placed[order[g.first + m]] = g.Start() + double(m) * gap;
    return placed;
}

std::vector<std::optional<Point>> TCustomChartAxis::DepthTitlesColumn(const std::vector<SeriesLabel>& titles) const {
    if (!labels_ || labelsSeparation_ == 0 || titles.size() < 2) return {};
    TCanvas3D& canvas = chart_->AxisCanvas();
    SetCanvasFont(labelsFont_);
    const int bottom = chart_->AxisChartRect().Bottom;
    std::vector<PixelRect> boxes;
    for (const SeriesLabel& t : titles)
        boxes.push_back(LabelBox(LabelsPixel, bottom, TaLeft | TaTop, labelsAngle_, 0, 0, LabelLines(t.text), t.pixel, true));
    bool apart = true;
    for (std::size_t i = 0; i < boxes.size() && apart; ++i)
        for (std::size_t j = i + 1; j < boxes.size() && apart; ++j) apart = !LabelBoxesMeet(boxes[i], boxes[j]);
    if (apart) return {};
    // One column, its left edge at the rightmost of the slots' points: right of the chart's box, whichever
    // way the turn takes the depth.
    int left = boxes.front().Left, height = 0;
    std::vector<double> wanted;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        Point at;
        canvas.ProjectPoint(LabelsPixel, bottom, titles[i].pixel, at);
        left = std::max(left, at.X);
        wanted.push_back(at.Y);
        height = std::max(height, boxes[i].Height());
    }
    // Boxes that far apart keep the separation: each grows by half of it on every side.
    const std::int64_t grow = std::int64_t(height) * labelsSeparation_ / 200;
    const double gap = double(height + 2 * grow + 1);
    // The column stands inside the chart's area, whether or not the picture is cut to it.
    const std::optional<PixelRect> area = chart_->AxisChartArea();
    // Nor does it stand over the chart's box as the view projects it, where the series are drawn.
    const PixelRect r = chart_->AxisChartRect();
    std::vector<Point> corners;
    for (int x : {SubPixels(r.Left, chart_->AxisWallSize(TAxisSide::Left)), r.Right})
        for (int y : {r.Top, DepthLineY()})
            for (int z : {0, chart_->AxisHorizDepth()}) {
                Point p;
                canvas.ProjectPoint(x, y, z, p);
                corners.push_back(p);
            }
    const std::vector<Point> box = Outline(corners);
    // The chart keeps its room: the column never takes it. Where the names of all the slots do not fit
    // one below another inside the area, the names of every k-th slot stand there (the first slot's
    // among them), k the smallest that fits; the others are left out.
    struct Column {
        std::vector<std::size_t> named;
        std::vector<double> tops;
        std::vector<PixelRect> boxes;
        PixelRect all{};
    };
    auto columnOf = [&](std::size_t step) {
        Column c;
        std::vector<double> want;
        for (std::size_t i = 0; i < titles.size(); i += step) c.named.push_back(i), want.push_back(wanted[i]);
        c.tops = SpreadApart(want, gap);
        for (std::size_t k = 0; k < c.named.size(); ++k) {
            const PixelRect b = LabelBox(left, SaturateToInt(std::floor(c.tops[k])), TaLeft | TaTop, labelsAngle_, 0, 0,
                                         LabelLines(titles[c.named[k]].text), 0, false);
            c.all = k == 0 ? b : PixelRect{std::min(c.all.Left, b.Left), std::min(c.all.Top, b.Top), std::max(c.all.Right, b.Right),
                                           std::max(c.all.Bottom, b.Bottom)};
            c.boxes.push_back(b);
        }
        return c;
    };
    const int reachUpDown = columnOf(1).all.Height() + 4 * (height + 1);
    // The column moves as little as it must to keep clear of the other axes' texts and inside the chart's
    // area: up or down, or right (away from the chart's box) past texts it would meet.
    auto placeOf = [&](const Column& c) -> std::optional<Point> {
        auto fits = [&](int dx, int dy) {
            if (area && (c.all.Top + dy < area->Top || c.all.Bottom + dy > area->Bottom || c.all.Right + dx > area->Right))
                return false;
            for (const PixelRect& b : c.boxes) {
                const PixelRect moved = Shifted(b, {dx, dy});
                if (BoxMeetsOutline(moved, box) || MeetsOtherAxisTexts(moved)) return false;
            }
            return true;
        };
        // Within a few lines of where all the names would stand, and a name's width to the right.
        const int upDown = reachUpDown;
        const int across = c.all.Width();
        for (int cost = 0; cost <= upDown + across; ++cost)
            for (int dx = 0; dx <= std::min(cost, across); ++dx) {
                const int d = cost - dx;
                if (d > upDown) continue;
                if (fits(dx, -d)) return Point{dx, -d};
                if (d > 0 && fits(dx, d)) return Point{dx, d};
            }
        return std::nullopt;
    };
    std::optional<Column> chosen;
    Point shift{};
    for (std::size_t step = 1; step <= titles.size() && !chosen; ++step) {
        Column c = columnOf(step);
        // A column taller than the area cannot stand in it; a shorter one is placed where it fits.
        if (area && c.all.Height() > area->Height()) continue;
        if (const std::optional<Point> at = placeOf(c)) chosen = std::move(c), shift = *at;
        else if (!area) chosen = std::move(c);
    }
    // Where no column finds a place, the first slot's name alone stands at its own place, and only if
    // it lies inside the area.
    if (!chosen) chosen = columnOf(titles.size());
    std::vector<std::optional<Point>> column(titles.size());
    for (std::size_t k = 0; k < chosen->named.size(); ++k)
        column[chosen->named[k]] = Point{left + shift.X, SaturateToInt(std::floor(chosen->tops[k])) + shift.Y};
    return column;
}

std::vector<TCustomChartAxis::SeriesLabel> TCustomChartAxis::DepthTitles() const {
    std::vector<SeriesLabel> titles;
    bool anyActive = false;
    for (int i = 0, n = chart_->SeriesCount(); i < n && !anyActive; ++i) anyActive = chart_->GetSeries(i)->Active();
    if (!anyActive) return titles;
    // Limits come from a stored chart too: slots outside the int range are none, and the count is capped.
    double low = std::trunc(LowLimit), high = std::trunc(HighLimit);
    if (!(low >= -MaxSlotIndex && high <= MaxSlotIndex)) return titles;
    double count = std::min(high - low + 1, double(MaxDepthTitles));
    for (int k = 0; k < count; ++k) {
        int i = int(low) + k;
        std::string text = chart_->SeriesTitleOfLegendIndex(i);
        if (chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(const_cast<TCustomChartAxis&>(*this), nullptr, i, text);
        bool shown = true;
        if (const std::optional<double> width = chart_->AxisDepthNamesWidth()) {
            std::string within = DepthNameWithin(text, *width);
            shown = text.empty() || !within.empty();
            text = std::move(within);
        }
        double value = HighLimit - i - 0.5;
        titles.push_back({ValueToPixel(value), value, std::move(text), shown});
    }
    return titles;
}

std::string TCustomChartAxis::DepthNameWithin(const std::string& text, double width) const {
    SetCanvasFont(labelsFont_);
    std::string fitted;
    const std::vector<std::string> lines = LabelLines(text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string line = lines[k];
        // The names beside the depth axis keep their start and their end, which tell them apart; each is
        // measured as the box the column places it by (its width on the screen, rounded up), so a name
        // cut to the room never reaches a pixel past it. The room is counted from the slot's point as the
        // layout projects it, which the column's whole-pixel edge may pass by up to a pixel.
        // A name that fits whole is written whole.
        if (double(ZoomedTextWidth(line)) > width) line = ShortenedName(line, std::floor(width) - 1, [this](const std::string& s) {
            return double(LabelBox(0, 0, TaLeft | TaTop, labelsAngle_, 0, 0, {s}, 0, false).Width());
        });
        if (k > 0) fitted += LineBreak;
        fitted += line;
    }
    return fitted;
}

std::vector<PixelRect> TCustomChartAxis::ScreenDepthTitleBoxes() const {
    std::vector<PixelRect> boxes;
    if (!chart_ || !DepthRole() || !AxisTextDepth() || ResolvedLabelStyle() != TAxisLabelStyle::talText) return boxes;
    const std::vector<SeriesLabel> titles = DepthTitles();
    const std::vector<std::optional<Point>> column = DepthTitlesColumn(titles);
    for (std::size_t k = 0; k < column.size(); ++k) {
        if (!column[k] || !titles[k].shown) continue;
        const PixelRect box = LabelBox(column[k]->X, column[k]->Y, TaLeft | TaTop, labelsAngle_, 0, 0, LabelLines(titles[k].text), 0, false);
        // Only the names that will be drawn.
        if (DepthColumnNameInsideArea(box)) boxes.push_back(box);
    }
    return boxes;
}

bool TCustomChartAxis::DepthColumnNameInsideArea(const PixelRect& box) const {
    // A name set in the column beside the axis stands whole inside the chart's area, or is not drawn.
    const std::optional<PixelRect> area = chart_->AxisChartArea();
    return !area || area->Encloses(box);
}

void TCustomChartAxis::DrawDepthTitles() {
    // Series drawn at the front, with no depth, stand at no depth of their own: no name is written.
    if (chart_->AxisHorizDepth() <= 0) return;
    const std::vector<SeriesLabel> titles = DepthTitles();
    const std::vector<std::optional<Point>> column = DepthTitlesColumn(titles);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        if (!column.empty()) {
            // A name the column leaves out keeps its slot's tick, without its text.
            depthTextAt_ = column[k];
            if (!column[k]) {
                DrawLabel(titles[k].pixel, titles[k].value, titles[k].text, false);
                continue;
            }
        }
        // A name with no room for even its first letter keeps its tick only.
        DrawLabel(titles[k].pixel, titles[k].value, titles[k].text, titles[k].shown);
    }
    depthTextAt_.reset();
}

}  // namespace fv
