// Polygons drawn into pixel rows on the raster painter's own pixels (see the header for the rules).
#include "view/scanline_polygon.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace fv {

void ScanlinePolygon::Fill(PixelRows rows, std::span<const Point> pts, std::uint32_t colour) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    edges.clear();
    int top = pts[0].Y, bottom = pts[0].Y, left = pts[0].X, right = pts[0].X;
    for (std::size_t i = 0; i < n; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        top = std::min(top, a.Y), bottom = std::max(bottom, a.Y), left = std::min(left, a.X), right = std::max(right, a.X);
        if (a.Y == b.Y) continue;
        if (a.Y > b.Y) std::swap(a, b);
        // The slope per row in 16.16, truncated as the painter truncates it.
        const std::int64_t step = std::int64_t(int(double(b.X - a.X) / double(b.Y - a.Y) * 65536.0));
        const std::int64_t x = (std::int64_t(1) << 15) + (std::int64_t(a.X) << 16) + ((step << 15) >> 16);
        edges.push_back({a.Y, b.Y, x, step});
    }
    // Each edge's crossings, row by row: the rows' lists side by side, as many places each as there are edges.
    const std::size_t places = edges.size(), height = std::size_t(bottom - top);
    if (places == 0) return;
    counts.assign(height, 0);
    cross.resize(height * places);
    for (const Edge& e : edges) {
        std::int64_t x = e.x;
        for (int y = e.top; y < e.bottom; ++y, x += e.step) {
            const std::size_t r = std::size_t(y - top);
            cross[r * places + counts[r]++] = int(x >> 16);
        }
    }
    auto span = [&](std::uint32_t* row, int from, int to) {
        from = std::max(from, left), to = std::min(to, right);
        int x = from;
        for (; x + 4 <= to; x += 4) row[x] = row[x + 1] = row[x + 2] = row[x + 3] = colour;
        for (; x < to; ++x) row[x] = colour;
    };
    for (std::size_t r = 0; r < height; ++r) {
        int* const xs = cross.data() + r * places;
        const std::size_t count = counts[r];
        std::uint32_t* row = rows.Bits + std::ptrdiff_t(top + int(r)) * rows.Stride;
        if (count == 2) {  // as a convex polygon crosses every row
            span(row, std::min(xs[0], xs[1]), std::max(xs[0], xs[1]));
            continue;
        }
        // Few crossings: in order by insertion.
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t k = i; k > 0 && xs[k - 1] > xs[k]; --k) std::swap(xs[k - 1], xs[k]);
        for (std::size_t k = 0; k + 1 < count; k += 2) span(row, xs[k], xs[k + 1]);
    }
}

void ScanlinePolygon::Outline(PixelRows rows, std::span<const Point> pts, std::uint32_t colour) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    Walk walk{0, 0, NoDirection, false, false};
    // The closing edge, as though just drawn; a polygon closed by its own last corner closes with the edge
    // before it.
    const Point closingFrom = pts[n - 1] == pts[0] ? pts[n - 2] : pts[n - 1];
    Step(walk, rows, closingFrom, pts[0], colour, false);
    for (std::size_t i = 1; i < n; ++i) Step(walk, rows, pts[i - 1], pts[i], colour, true);
    Step(walk, rows, pts[n - 1], pts[0], colour, true);
}

void ScanlinePolygon::Step(Walk& walk, PixelRows rows, Point from, Point to, std::uint32_t colour, bool draw) const {
    // Along the longer axis ("major"), one pixel a step; the other ("minor") in 16.16. Ends in 26.6.
    const bool vertical = std::abs(to.X - from.X) < std::abs(to.Y - from.Y);
    if (!vertical && to.X == from.X) return;  // a single point draws nothing
    int a1 = (vertical ? from.Y : from.X) * 64, b1 = (vertical ? from.X : from.Y) * 64;
    int a2 = (vertical ? to.Y : to.X) * 64, b2 = (vertical ? to.X : to.Y) * 64;
    int direction = vertical ? Down : Right;
    const int axis = vertical ? Vertical : Horizontal;
    const bool swapped = a1 > a2;
    if (swapped) {
        std::swap(a1, a2), std::swap(b1, b2);
        direction = vertical ? Up : Left;
    }
    const int inc = int((std::int64_t(b2 - b1) << 16) / (a2 - a1));
    int minor = b1 * 1024;
    // Turning back on the same axis: the edge reaches half a pixel further at the turn.
    if (draw && (walk.lastDirection ^ axis) == direction) {
        if (swapped) a2 += 32;
        else a1 -= 32, minor -= inc >> 1;
    }
    int major = (a1 + 32) >> 6, end = (a2 + 32) >> 6;
    if (major == end) return;
    minor += ((major * 64) + (inc > 0 ? 32 : 0) - a1) * inc >> 6;
    auto screen = [vertical](int onMajor, int onMinor) { return vertical ? Point{onMinor, onMajor} : Point{onMajor, onMinor}; };
    Point first = screen(major, minor >> 16), last = screen(end - 1, (minor + (end - major - 1) * inc) >> 16);
    if (swapped) std::swap(first, last);
    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (draw && walk.hasLast) {
        const int dx = std::abs(walk.lastX - first.X), dy = std::abs(walk.lastY - first.Y);
        if (dx == 0 && dy == 0) {
            // The corner pixel is drawn already.
            if (swapped) --end;
            else ++major, minor += inc;
        } else if (walk.lastDirection != direction &&
                   ((axisAligned && walk.lastAxisAligned && dx != 0 && dy != 0) || dx > 1 || dy > 1)) {
            // A gap at the corner: the edge starts a pixel early.
            if (swapped) ++end;
            else --major, minor -= inc;
        } else if (walk.lastDirection == direction && dx <= 1 && dy > 1) {
            minor += inc >> 1;
            const int lastMinor = swapped ? minor >> 16 : (minor + (end - major - 1) * inc) >> 16;
            (vertical ? last.X : last.Y) = lastMinor;
        }
    }
    walk.lastDirection = direction;
    walk.lastAxisAligned = axisAligned;
    walk.lastX = last.X, walk.lastY = last.Y;
    walk.hasLast = true;
    if (!draw) return;
    if (vertical) {
        std::uint32_t* row = rows.Bits + std::ptrdiff_t(major) * rows.Stride;
        do {
            row[minor >> 16] = colour;
            row += rows.Stride;
            minor += inc;
        } while (++major < end);
    } else {
        do {
            rows.Bits[std::ptrdiff_t(minor >> 16) * rows.Stride + major] = colour;
            minor += inc;
        } while (++major < end);
    }
}

}  // namespace fv
