// What the screen cover claims of a 3D ribbon's sides, against the real painting: a side it says is painted
// over whole leaves not one pixel once the covering sides are drawn over it, outline included.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "chart/series/ribbon_screen_cover.h"
#include "view/qt_canvas.h"

namespace fv {
namespace {

struct Side {
    Point corners[4];
};

// A ribbon side as a turned view projects it: a vertical span at x, swept along the depth's screen
// direction (dx, dy).
Side Swept(int x, int low, int high, int dx, int dy) {
    return {{{x + dx, low + dy}, {x + dx, high + dy}, {x, high}, {x, low}}};
}

// A segment from (x0, y0) to (x1, y1), swept the same way.
Side SweptSegment(int x0, int y0, int x1, int y1, int dx, int dy) {
    return {{{x0 + dx, y0 + dy}, {x1 + dx, y1 + dy}, {x1, y1}, {x0, y0}}};
}

void DrawSides(QImage& image, const std::vector<Side>& sides, Color fill) {
    QtCanvas canvas(image);
    canvas.SetPen(Pen{ClBlack, 1, PenStyle::Solid, PenMode::Copy});
    Brush brush;
    brush.BrushColor = fill;
    canvas.SetBrush(brush);
    for (const Side& s : sides) canvas.Polygon(s.corners);
    canvas.Flush();
}

TEST(RibbonScreenCoverTest, ASideClaimedCoveredLeavesNoPixelUnderTheCoveringSides) {
    constexpr int Width = 160, Height = 160;
    std::uint32_t seed = 7;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    int covered = 0, trials = 0;
    for (int t = 0; t < 3000; ++t) {
        // The covering ribbon: a few neighbouring columns' spans, swept along one depth direction, as the
        // series in front draws them; the depth runs right and up or right and down.
        // Level depths (a view turned but not tilted) make the tightest cases: box and side are one.
        const int dx = 6 + next(30), dy = next(3) == 0 ? 0 : next(41) - 20;
        std::vector<Side> front;
        RibbonScreenCover cover(0, Width - 1);
        const int x0 = 30 + next(20);
        int top = Height, bottom = 0;  // the rows the front spans reach
        for (int k = 0, n = 1 + next(3); k < n; ++k) {
            const int low = 20 + next(30), high = 90 + next(30);
            front.push_back(Swept(x0 + k, low, high, dx, dy));
            cover.AddSide(front.back().corners);
            top = std::min(top, low), bottom = std::max(bottom, high);
        }
        // A side of the ribbon behind, a short span or a step with a shallower depth of its own, somewhere
        // about the front one, most often at a pixel or two from its edges, where a claim too bold shows.
        const int bx = x0 - 6 + next(dx + 12), depth = 1 + next(dx / 2 + 1), length = 1 + next(25);
        const int rise = dy == 0 ? 0 : dy * depth / dx + next(3) - 1;
        const int edge = next(3);
        const int by = edge == 0 ? top - 3 + next(7) : edge == 1 ? bottom - length - 3 + next(7) : 10 + next(110);
        const Side behind = next(2) ? Swept(bx, by, by + length, depth, rise)
                                    : SweptSegment(bx, by, bx + 1 + next(3), by + next(21) - 10, depth, rise);
        ++trials;
        if (!cover.CoversSide(behind.corners)) continue;
        ++covered;
        QImage both(Width, Height, QImage::Format_RGB32), frontOnly(Width, Height, QImage::Format_RGB32);
        both.fill(Qt::white);
        frontOnly.fill(Qt::white);
        DrawSides(both, {behind}, ClRed);
        DrawSides(both, front, ClBlue);
        DrawSides(frontOnly, front, ClBlue);
        ASSERT_EQ(both, frontOnly) << "trial " << t << ": the side claimed covered shows";
    }
    std::printf("%d of %d sides behind claimed covered\n", covered, trials);
    // Enough of the trials are claimed for the check to mean something, and not all.
    EXPECT_GT(covered, trials / 10) << covered << " of " << trials;
    EXPECT_LT(covered, trials) << covered << " of " << trials;
}

TEST(RibbonScreenCoverTest, NothingIsClaimedBeyondWhatWasAdded) {
    struct Case {
        const char* what;
        Side added;
        Side asked;
        bool covered;
    };
    const Case cases[] = {
        {"a side well inside a wide one", Swept(40, 20, 120, 30, -10), Swept(45, 50, 60, 10, -3), true},
        {"the same side: its own outline is not inside its fill", Swept(40, 20, 120, 30, -10), Swept(40, 20, 120, 30, -10), false},
        {"a side reaching above the covering one", Swept(40, 20, 120, 30, -10), Swept(45, 5, 60, 10, -3), false},
        {"a side beside it", Swept(40, 20, 120, 30, -10), Swept(100, 50, 60, 10, -3), false},
        {"a side seen edge on claims nothing", Side{{{40, 20}, {40, 120}, {40, 120}, {40, 20}}}, Swept(40, 50, 60, 0, 0), false},
        {"a crossed outline claims nothing", Side{{{40, 20}, {80, 120}, {80, 20}, {40, 120}}}, Swept(60, 60, 62, 2, 0), false},
        {"a side past the columns kept", Swept(150, 20, 120, 30, -10), Swept(155, 50, 60, 10, -3), false},
    };
    for (const Case& c : cases) {
        RibbonScreenCover cover(0, 159);
        cover.AddSide(c.added.corners);
        EXPECT_EQ(cover.CoversSide(c.asked.corners), c.covered) << c.what;
    }
    RibbonScreenCover none(0, 159);
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.CoversSide(Swept(45, 50, 60, 10, -3).corners));
}

}  // namespace
}  // namespace fv
