// Polygons with integer corners drawn straight into 32-bit pixel rows, landing on the very pixels the
// raster painter of the view lands on without antialiasing:
// - The fill (odd-even) covers a pixel when its centre lies inside. Each edge is followed down the rows
//   from its upper end in 16.16 fixed point: at the first row's centre it lies at its upper x plus half a
//   pixel plus half its slope (the slope per row truncated to 16.16, halved rounding down), one slope
//   further per row; an edge's crossing starts or ends the covered run at the whole part of that value.
// - The one-pixel outline steps along each edge's longer axis, one pixel per row or column, the other
//   coordinate in 16.16 fixed point; the end pixel of an edge is left out, except where the outline turns
//   back on the same axis, and a gap at a corner gets its pixel. The outline starts as though the closing
//   edge had just been drawn.
// The caller keeps the polygon and one pixel around it inside the rows: nothing is clipped here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/geometry.h"

namespace fv {

// Rows of 32-bit pixels: row y starts at Bits + y * Stride.
struct PixelRows {
    std::uint32_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0;
};

class ScanlinePolygon {
public:
    // The odd-even inside of the polygon in `colour`.
    void Fill(PixelRows rows, std::span<const Point> pts, std::uint32_t colour);
    // The closed one-pixel outline of the polygon in `colour`.
    void Outline(PixelRows rows, std::span<const Point> pts, std::uint32_t colour);

private:
    struct Edge {
        int top, bottom;      // rows top..bottom-1 are crossed
        std::int64_t x, step;  // 16.16 crossing at row `top`, and per row
    };
    // The outline's walk: the last pixel drawn, the direction of the last edge and whether it ran
    // nearly along an axis.
    enum Direction { NoDirection = 0, Down = 1, Up = 2, Vertical = 3, Right = 4, Left = 8, Horizontal = 12 };
    struct Walk {
        int lastX, lastY;
        int lastDirection;
        bool lastAxisAligned;
        bool hasLast;
    };
    // One edge of the outline: drawn, or only followed to set the walk up (`draw` false).
    void Step(Walk& walk, PixelRows rows, Point from, Point to, std::uint32_t colour, bool draw) const;

    // Reused between calls.
    std::vector<Edge> edges;
    std::vector<int> cross;
    std::vector<std::uint32_t> counts;
};

}  // namespace fv
