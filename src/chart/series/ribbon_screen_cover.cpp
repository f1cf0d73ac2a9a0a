// Screen columns painted whole by the ribbons drawn later.
#include "chart/series/ribbon_screen_cover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fv {

RibbonScreenCover::RibbonScreenCover(int left, int right)
    : origin_(left), spans_(right >= left ? std::size_t(std::int64_t(right) - left + 1) : 0, {0, -1}) {}

void RibbonScreenCover::AddSide(std::span<const Point, 4> corners) {
    // Convex: every turn round the outline the same way, and some turn at all.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % 4], c = corners[(i + 2) % 4];
        const std::int64_t cross = std::int64_t(b.X - a.X) * (c.Y - b.Y) - std::int64_t(b.Y - a.Y) * (c.X - b.X);
        const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (turn == 0) continue;
        if (sign != 0 && turn != sign) return;
        sign = turn;
    }
    if (sign == 0) return;
    int minX = corners[0].X, maxX = minX;
    for (const Point& p : corners) minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    if (maxX - minX < 2) return;
    double topBefore = 0, bottomBefore = 0, topHere = 0, bottomHere = 0, topAfter = 0, bottomAfter = 0;
    if (!Extent(corners, minX, topBefore, bottomBefore) || !Extent(corners, minX + 1, topHere, bottomHere)) return;
    for (int x = minX + 1; x <= maxX - 1; ++x, topBefore = topHere, bottomBefore = bottomHere, topHere = topAfter, bottomHere = bottomAfter) {
        if (!Extent(corners, x + 1, topAfter, bottomAfter)) return;
        const std::int64_t k = std::int64_t(x) - origin_;
        if (k < 0) continue;
        if (k >= std::int64_t(spans_.size())) break;
        // The outline's top is lowest, and its bottom highest, at one end of any stretch (the side is
        // convex): what lies between the lines one column before and one after is inside wherever in the
        // column a pixel is sampled.
        const int low = int(std::ceil(std::max(topBefore, topAfter))) + 1;
        const int high = int(std::floor(std::min(bottomBefore, bottomAfter))) - 1;
        if (high < low) continue;
        Claim(std::size_t(k), low, high);
    }
}

void RibbonScreenCover::Claim(std::size_t k, int low, int high) {
    auto& [spanLow, spanHigh] = spans_[k];
    if (spanHigh < spanLow) spanLow = low, spanHigh = high;
    else if (low <= spanHigh + 1 && high >= spanLow - 1) spanLow = std::min(spanLow, low), spanHigh = std::max(spanHigh, high);
    else if (high - low > spanHigh - spanLow) spanLow = low, spanHigh = high;
    empty_ = false;
}

void RibbonScreenCover::Join(const RibbonScreenCover& other) {
    if (other.empty_ || other.origin_ != origin_ || other.spans_.size() != spans_.size()) return;
    for (std::size_t k = 0; k < spans_.size(); ++k) {
        const auto [low, high] = other.spans_[k];
        if (high >= low) Claim(k, low, high);
    }
}

bool RibbonScreenCover::Extent(std::span<const Point, 4> corners, int x, double& top, double& bottom) {
    bool crossed = false;
    for (int i = 0; i < 4; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % 4];
        if ((a.X < x && b.X < x) || (a.X > x && b.X > x)) continue;
        const double y0 = a.X == b.X ? std::min(a.Y, b.Y) : a.Y + double(x - a.X) * (b.Y - a.Y) / double(b.X - a.X);
        const double y1 = a.X == b.X ? std::max(a.Y, b.Y) : y0;
        top = crossed ? std::min(top, y0) : y0;
        bottom = crossed ? std::max(bottom, y1) : y1;
        crossed = true;
    }
    return crossed;
}

bool RibbonScreenCover::CoversSide(std::span<const Point, 4> corners) const {
    if (empty_) return false;
    int left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const Point& p : corners)
        left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    // The box round the side, and a pixel more on every edge for the outline. (Following the side's own
    // slant would find a few more covered, for more work than drawing them.)
    if (std::int64_t(left) - 1 < origin_ || std::int64_t(right) + 1 - origin_ >= std::int64_t(spans_.size())) return false;
    for (int x = left - 1; x <= right + 1; ++x) {
        const auto& [low, high] = spans_[std::size_t(x - origin_)];
        if (!(low <= top - 1 && high >= bottom + 1)) return false;
    }
    return true;
}

}  // namespace fv
