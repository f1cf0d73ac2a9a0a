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
#include <vector>

#include "chart/axis.h"
#include "chart/chart_series.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

namespace {

constexpr double MaxSlotIndex = 2147483647.0;
constexpr int MaxDepthTitles = 10000;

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

std::vector<Point> TCustomChartAxis::DepthTitlesColumn(const std::vector<SeriesLabel>& titles) const {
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
    const std::vector<double> tops = SpreadApart(wanted, double(height + 2 * grow + 1));
    // The column moves up or down as little as it must to keep clear of the other axes' texts and inside
    // the area the picture is cut to; where no place within a few columns' heights does, it stays.
    const std::optional<PixelRect> area = chart_->AxisClipArea();
    auto fits = [&](int shift) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const PixelRect box = LabelBox(left, SaturateToInt(std::floor(tops[i])) + shift, TaLeft | TaTop, labelsAngle_, 0, 0,
                                           LabelLines(titles[i].text), 0, false);
            if (area && (box.Top < area->Top || box.Bottom > area->Bottom)) return false;
            if (MeetsOtherAxisTexts(box)) return false;
        }
        return true;
    };
    const int reach = 4 * (height + 1) * int(titles.size());
    int shift = 0;
    for (int d = 0; d <= reach; ++d) {
        if (fits(-d)) {
            shift = -d;
            break;
        }
        if (d > 0 && fits(d)) {
            shift = d;
            break;
        }
    }
    std::vector<Point> column;
    for (double top : tops) column.push_back({left, SaturateToInt(std::floor(top)) + shift});
    return column;
}

void TCustomChartAxis::DrawDepthTitles() {
    bool anyActive = false;
    for (int i = 0, n = chart_->SeriesCount(); i < n && !anyActive; ++i) anyActive = chart_->GetSeries(i)->Active();
    if (!anyActive) return;
    // Limits come from a stored chart too: slots outside the int range are none, and the count is capped.
    double low = std::trunc(LowLimit), high = std::trunc(HighLimit);
    if (low < -MaxSlotIndex || high > MaxSlotIndex) return;
    double count = std::min(high - low + 1, double(MaxDepthTitles));
    std::vector<SeriesLabel> titles;
    for (int k = 0; k < count; ++k) {
        int i = int(low) + k;
        std::string text = chart_->SeriesTitleOfLegendIndex(i);
        if (chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(*this, nullptr, i, text);
        double value = HighLimit - i - 0.5;
        titles.push_back({ValueToPixel(value), value, std::move(text)});
    }
    const std::vector<Point> column = DepthTitlesColumn(titles);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        if (!column.empty()) depthTextAt_ = column[k];
        DrawLabel(titles[k].pixel, titles[k].value, titles[k].text);
    }
    depthTextAt_.reset();
}

}  // namespace fv
