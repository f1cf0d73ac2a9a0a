// What the ribbons drawn later paint whole, in screen pixels, for a turned, moved or zoomed 3D view: for
// each pixel column, one span of rows that a later ribbon's sides fill. A side of an earlier ribbon that lies
// inside it, outline and all, would be painted over whole and need not be drawn.
//
// Rules:
// - Only what a side's fill surely covers is claimed: the rows strictly inside its outline in a column
//   strictly inside it, less one pixel at either end, so that rounding never claims a pixel left unpainted.
// - A column keeps one span: a side overlapping it joins it; a side apart from it replaces it when longer.
//   Less may be claimed than is painted, never more.
// - A side that is not a convex quadrilateral (seen edge on) claims nothing.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/gfx/geometry.h"

namespace fv {

class RibbonScreenCover {
public:
    // Columns `left` to `right` of the screen are kept; the rest claim nothing.
    RibbonScreenCover(int left, int right);

    // A side as projected: its four corners in order round its outline.
    void AddSide(std::span<const Point, 4> corners);
    // Takes in what `other` claims, kept for the same columns; other columns claim nothing more.
    void Join(const RibbonScreenCover& other);
    // Whether a side as projected (its corners as for AddSide), its outline included, is painted over whole.
    bool CoversSide(std::span<const Point, 4> corners) const;
    bool Empty() const { return empty_; }
    int Left() const { return origin_; }
    int Right() const { return origin_ + int(spans_.size()) - 1; }

private:
    // Adds the rows low..high of column k (index from the first column kept) by the rules above.
    void Claim(std::size_t k, int low, int high);
    // Where the column line at x crosses the outline: the side's top and bottom there; false when it misses.
    static bool Extent(std::span<const Point, 4> corners, int x, double& top, double& bottom);

    int origin_;
    std::vector<std::pair<int, int>> spans_;  // low above high: nothing claimed
    bool empty_ = true;
};

}  // namespace fv
