// The 3D ribbon of a line: its sides gathered over the whole series and drawn in their order, leaving out
// what later sides paint over.
//
// Every side is its segment swept back through the series' depth. A dense line goes up and down many times
// within one pixel column, and each column's sides are painted over by the next column's, which lie one
// pixel further on:
// - Within a column, a side whose span lies inside the span the later sides of the column join to is
//   painted over whole: it is left out.
// - A side partly inside that span is drawn as the rest of its span only: the cut falls on a later side's
//   outline, which is drawn over it.
// - In the plain orthogonal view (no zoom), the sides of the next column cover a side everywhere but in its
//   own pixel column where their joined span holds its span moved up by one pixel. There only its front
//   edge shows, in the pen; a side covered only in part is drawn as its uncovered ends. The front edges of a
//   column together are one line from its lowest to its highest point, drawn once after the column's
//   sides, as a flat line's dense column is. The side stepping over to a covering next column is drawn
//   as its front edge, which runs across the two columns.
// The sides are drawn in the order the points give, so whatever shows comes out as before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "chart/series/custom_series.h"
#include "chart/series/ribbon_screen_cover.h"
#include "chart/series/series_view.h"

namespace fv {

void TCustomSeries::DrawAllValues() {
    // Only a whole drawing of this series alone gathers: series sharing a depth slot draw point by point
    // in turn, and their sides must interleave. Pointers and areas are drawn between the sides.
    gatherSides_ = !drawArea_ && !Pointer.Visible();
    TChartSeries::DrawAllValues();
    DrawGatheredSides();
    gatherSides_ = false;
}

void TCustomSeries::PrepareRibbonPen(TCanvas3D& canvas, Canvas& c) {
    canvas.AssignVisiblePen(LinePen);
    // On paper a one-pixel pen is scaled up with everything else; the thinnest line stays thin.
    TCustomAxisPanel* panel = AxisPanelOf(*this);
    if (panel && panel->Printing && LinePen.Width() == 1) {
        Pen p = c.GetPen();
        p.Width = 0;
        c.SetPen(p);
    }
}

bool TCustomSeries::ThinOnScreen(Point aFront, Point bFront, Point aBack, int penWidth) {
    const double ux = double(bFront.X) - aFront.X, uy = double(bFront.Y) - aFront.Y;
    const double vx = double(aBack.X) - aFront.X, vy = double(aBack.Y) - aFront.Y;
    // Its narrower width is its area over its longer edge. An outline on each of the two long edges
    // covers a pen's width; the fill shows between them only where it is wider than both.
    const double longest = std::max(std::hypot(ux, uy), std::hypot(vx, vy));
    return std::fabs(ux * vy - uy * vx) <= 2.0 * std::max(1, penWidth) * longest;
}

bool TCustomSeries::PaintsOpaqueRibbon() const {
    return Active() && drawLine_ && !drawArea_ && !stairs_ && lineHeight_ == 0 && lineBrush_ == BrushStyle::Solid &&
           !Pointer.Visible() && LinePen.Visible() && LinePen.Style() == PenStyle::Solid && LinePen.Width() == 1;
}

void TCustomSeries::AddRibbonCover(std::vector<std::pair<int, int>>& cover, int origin) const {
    if (FirstVisibleIndex < 0) return;
    const int front = SlotStartDepth, back = SlotEndDepth;
    auto add = [&](int x, int low, int high) {
        for (int u = x + front; u <= x + back; ++u) {
            const std::ptrdiff_t k = std::ptrdiff_t(u) - origin;
            if (k < 0 || k >= std::ptrdiff_t(cover.size())) continue;
            auto& [coverLow, coverHigh] = cover[std::size_t(k)];
            const int vLow = x + low, vHigh = x + high;
            // Joined where they overlap; else the longer span is kept (less is claimed, never more).
            if (coverHigh < coverLow) coverLow = vLow, coverHigh = vHigh;
            else if (vLow <= coverHigh && vHigh >= coverLow) coverLow = std::min(coverLow, vLow), coverHigh = std::max(coverHigh, vHigh);
            else if (vHigh - vLow > coverHigh - coverLow) coverLow = vLow, coverHigh = vHigh;
        }
    };
    ForEachColumnRun(add);
}

void TCustomSeries::ForEachColumnRun(const std::function<void(int x, int low, int high)>& each) const {
    if (FirstVisibleIndex < 0) return;
    int runX = 0, runLow = 0, runHigh = -1;
    for (int i = FirstVisibleIndex + 1; i <= LastVisibleIndex && i < Count(); ++i) {
        const int x0 = PointScreenX(i - 1), x1 = PointScreenX(i), y0 = PointScreenY(i - 1), y1 = PointScreenY(i);
        const bool side = x0 == x1 && y0 != y1 && ValueColor(i - 1) != NoColour && ValueColor(i) != NoColour &&
                          std::abs(x1) <= MaxScreenCoordinate && std::abs(y0) <= MaxScreenCoordinate &&
                          std::abs(y1) <= MaxScreenCoordinate;
        if (!side || (runHigh >= runLow && runX != x0)) {
            if (runHigh >= runLow) each(runX, runLow, runHigh);
            runLow = 0, runHigh = -1;
        }
        if (!side) continue;
        if (runHigh < runLow) runX = x0, runLow = std::min(y0, y1), runHigh = std::max(y0, y1);
        else runLow = std::min({runLow, y0, y1}), runHigh = std::max({runHigh, y0, y1});
    }
    if (runHigh >= runLow) each(runX, runLow, runHigh);
}

std::vector<TCustomSeries*> TCustomSeries::RibbonsInFront(TCustomAxisPanel& panel, int most) const {
    std::vector<TCustomSeries*> ribbons;
    bool later = false;
    for (int k = 0, count = panel.SeriesCount(); k < count && int(ribbons.size()) < most; ++k) {
        TChartSeries* other = panel.GetSeries(k);
        if (other == this) {
            later = true;
            continue;
        }
        auto* ribbon = dynamic_cast<TCustomSeries*>(other);
        if (!later || !ribbon || !ribbon->PaintsOpaqueRibbon() || ribbon->SlotEndDepth > SlotStartDepth) continue;
        ribbon->FindVisibleRange();
        ribbons.push_back(ribbon);
    }
    return ribbons;
}

void TCustomSeries::AddRibbonSides(TChartCanvas3D& canvas, RibbonScreenCover& cover) const {
    if (FirstVisibleIndex < 0) return;
    const int front = SlotStartDepth, back = SlotEndDepth;
    // Each run of sides within one pixel column, swept; the sides stepping from one column to the next are
    // thin and left out (less is claimed, never more).
    auto add = [&](int x, int low, int high) {
        cover.AddSide(canvas.SidePlaneCorners({x, low}, {x, high}, front, back));
    };
    ForEachColumnRun(add);
}

const RibbonScreenCover& TCustomSeries::ScreenCover(TChartCanvas3D& canvas, int left, int right) const {
    if (!screenCover_ || screenCoverCanvas_ != &canvas || screenCoverDrawing_ != canvas.StateResets() ||
        screenCover_->Left() != left || screenCover_->Right() != right) {
        screenCover_ = std::make_unique<RibbonScreenCover>(left, right);
        AddRibbonSides(canvas, *screenCover_);
        screenCoverCanvas_ = &canvas;
        screenCoverDrawing_ = canvas.StateResets();
    }
    return *screenCover_;
}

void TCustomSeries::DrawGatheredSides() {
    if (sides_.empty()) return;
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas || !canvas->ReferenceCanvas()) return sides_.clear();
    Canvas& c = *canvas->ReferenceCanvas();
    PrepareRibbonPen(*canvas, c);
    SetBrushStyle(c, lineBrush_);
    const int front = SlotStartDepth, back = SlotEndDepth;
    const std::size_t n = sides_.size();

    // The runs of sides that stay in one pixel column, with the span each run joins to.
    struct Column {
        std::size_t first, last;
        int x, low, high;
    };
    std::vector<Column> columns;
    for (std::size_t i = 0; i < n; ++i) {
        const RibbonSide& s = sides_[i];
        if (s.From.X != s.To.X) continue;
        const int low = std::min(s.From.Y, s.To.Y), high = std::max(s.From.Y, s.To.Y);
        Column* run = columns.empty() ? nullptr : &columns.back();
        // One run: consecutive sides of one column, each starting where the one before ended.
        if (run && run->last + 1 == i && run->x == s.From.X && sides_[i - 1].To == s.From) {
            run->last = i;
            run->low = std::min(run->low, low);
            run->high = std::max(run->high, high);
        } else {
            columns.push_back({i, i, s.From.X, low, high});
        }
    }

    std::vector<char> hidden(n, 0), edgeOnly(n, 0);
    // For a side of a column that the next column covers in part: the span (in the side's own pixels) that
    // the next column covers; the rest of the side is drawn as sides of the uncovered spans.
    std::vector<int> coveredLow(n, 0), coveredHigh(n, -1);
    // The joined span of the later sides of a side's column (none: low above high).
    std::vector<int> laterLow(n, 0), laterHigh(n, -1);
    const Pen& pen = c.GetPen();
    // A side no wider than the pen has no room for its fill between its outlines, and the next side
    // covers all of it but those: its outlines are drawn in its fill colour, so that a dense line keeps
    // its colour. Wider sides keep the pen's own colour.
    const Color outline = pen.PenColor;
    const int penWidth = std::max(1, pen.Width);
    // Declared here, set once the projection below is: a side thin through the depth on the screen (a
    // thin slot turned edge on) is all outline as well.
    std::function<bool(Point, Point)> thinOnScreen;
    auto outlineFor = [&](Point a, Point b, Color fill) {
        SetPenColour(c, std::abs(b.X - a.X) <= penWidth || thinOnScreen(a, b) ? fill : outline);
    };
    const bool plainView = canvas->OrthogonalView && canvas->ZoomFactor == 1.0 && back > front && pen.Style == PenStyle::Solid &&
                           pen.Width == 1 && pen.Mode == PenMode::Copy && lineBrush_ == BrushStyle::Solid;
    // The ribbons of the next few series drawn after this one and standing in front of it, in the plain
    // view: what they paint hides what lies behind it.
    std::vector<std::pair<int, int>> frontCover;
    int coverOrigin = 0;
    TCustomAxisPanel* panel = AxisPanelOf(*this);
    if (plainView && panel) {
        int minX = sides_[0].From.X, maxX = minX;
        for (const RibbonSide& s : sides_) minX = std::min({minX, s.From.X, s.To.X}), maxX = std::max({maxX, s.From.X, s.To.X});
        coverOrigin = minX + front;
        frontCover.assign(std::size_t(std::int64_t(maxX) + back - coverOrigin + 1), {0, -1});
        for (TCustomSeries* ribbon : RibbonsInFront(*panel, 3)) ribbon->AddRibbonCover(frontCover, coverOrigin);
    }
    // In any other view (turned, moved or zoomed) the same ribbons' sides are followed on the screen: a side
    // whose projected outline lies inside what they fill is left out.
    std::unique_ptr<RibbonScreenCover> screenCover;
    const bool thinOutline = pen.Style == PenStyle::Clear || pen.Width <= 1;
    if (!plainView && panel && back > front && thinOutline && lineBrush_ == BrushStyle::Solid) {
        const int left = panel->ChartAreaRect.Left, right = panel->ChartAreaRect.Right;
        screenCover = std::make_unique<RibbonScreenCover>(left, right);
        // The two nearest do nearly all of it.
        for (TCustomSeries* ribbon : RibbonsInFront(*panel, 2)) screenCover->Join(ribbon->ScreenCover(*canvas, left, right));
    }
    // A point projected at the back and at the front; consecutive sides share a point, projected once.
    struct Projected {
        Point at, back, front;
        bool valid = false;
    } projected[2];
    int older = 0;
    auto project = [&](Point p) {
        for (const Projected& known : projected)
            if (known.valid && known.at == p) return known;
        Projected& slot = projected[older];
        older ^= 1;
        slot = {p, canvas->Project(p.X, p.Y, back), canvas->Project(p.X, p.Y, front), true};
        return slot;
    };
    thinOnScreen = [&](Point a, Point b) {
        const Projected pa = project(a), pb = project(b);
        return ThinOnScreen(pa.front, pb.front, pa.back, penWidth);
    };
    // The corners of the side from a to b swept from the front to the back.
    auto sideCorners = [&](Point a, Point b) {
        const Projected pa = project(a), pb = project(b);
        return TChartCanvas3D::SideOf(pa.front, pa.back, pb.front, pb.back);
    };
    // Whether the side with these corners is painted over whole on the screen.
    auto hiddenOnScreen = [&](const TChartCanvas3D::SideCorners& corners) {
        return screenCover && !screenCover->Empty() && screenCover->CoversSide(corners);
    };
    // Whether the front ribbons paint over the box u0..u1 x v0..v1 whole.
    auto coveredInFront = [&](int u0, int u1, int v0, int v1) {
        if (frontCover.empty()) return false;
        for (int u = u0; u <= u1; ++u) {
            const std::ptrdiff_t k = std::ptrdiff_t(u) - coverOrigin;
            if (k < 0 || k >= std::ptrdiff_t(frontCover.size())) return false;
            const auto& [low, high] = frontCover[std::size_t(k)];
            if (!(low <= v0 && high >= v1)) return false;
        }
        return true;
    };

    for (std::size_t k = 0; k < columns.size(); ++k) {
        const Column& col = columns[k];
        int coverLow = 0, coverHigh = -1;  // the joined span of the run's later sides; none yet
        for (std::size_t i = col.last + 1; i-- > col.first;) {
            const RibbonSide& s = sides_[i];
            const int low = std::min(s.From.Y, s.To.Y), high = std::max(s.From.Y, s.To.Y);
            hidden[i] = coverLow <= low && high <= coverHigh;
            laterLow[i] = coverLow, laterHigh[i] = coverHigh;
            if (coverHigh < coverLow) coverLow = low, coverHigh = high;
            else if (low <= coverHigh && high >= coverLow) coverLow = std::min(coverLow, low), coverHigh = std::max(coverHigh, high);
        }
        // The next run, one pixel column further on and drawn later, covers all but the front edge.
        if (!plainView || k + 1 >= columns.size()) continue;
        const Column& next = columns[k + 1];
        if (next.x != col.x + 1) continue;
        for (std::size_t i = col.first; i <= col.last; ++i) {
            const RibbonSide& s = sides_[i];
            const int low = std::min(s.From.Y, s.To.Y), high = std::max(s.From.Y, s.To.Y);
            edgeOnly[i] = next.low <= low - 1 && next.high >= high - 1;
            coveredLow[i] = next.low + 1;
            coveredHigh[i] = next.high + 1;
        }
        // So does the side stepping over from this column to the next one, just before the next run.
        const std::size_t step = col.last + 1;
        if (step + 1 == next.first) {
            const RibbonSide& s = sides_[step];
            if (s.From == sides_[col.last].To && s.To == sides_[next.first].From && s.To.X == s.From.X + 1) {
                const int low = std::min(s.From.Y - 1, s.To.Y), high = std::max(s.From.Y - 1, s.To.Y);
                edgeOnly[step] = next.low <= low && next.high >= high;
                // Its front edge lies within the two columns' lines as well: nothing of it shows.
                const int edgeLow = std::min(s.From.Y, s.To.Y), edgeHigh = std::max(s.From.Y, s.To.Y);
                if (edgeOnly[step] && edgeLow >= col.low && edgeHigh <= col.high && edgeLow >= next.low && edgeHigh <= next.high)
                    hidden[step] = 1;
            }
        }
    }

    // Each column's front edges run together into one line from the lowest to the highest point of the
    // column, drawn once after the column's sides: every side's outline draws its own piece of it.
    std::vector<const Column*> endsColumn(n, nullptr);
    if (plainView)
        for (const Column& col : columns) endsColumn[col.last] = &col;
    for (std::size_t i = 0; i < n; ++i) {
        const RibbonSide& s = sides_[i];
        const bool vertical = s.From.X == s.To.X;
        const int low = std::min(s.From.Y, s.To.Y), high = std::max(s.From.Y, s.To.Y);
        if (hidden[i] || (edgeOnly[i] && vertical)) {
            // Nothing to draw but the front edge, which the column's line draws.
        } else if (edgeOnly[i]) {
            const int x0 = std::min(s.From.X, s.To.X), x1 = std::max(s.From.X, s.To.X);
            const int v0 = std::min(s.From.X + s.From.Y, s.To.X + s.To.Y), v1 = std::max(s.From.X + s.From.Y, s.To.X + s.To.Y);
            if (!coveredInFront(x0 + front, x1 + front, v0, v1)) {
                outlineFor(s.From, s.To, s.Dark && dark3D_ ? DarkerColour(s.Fill, DarkFaceAmount) : s.Fill);
                canvas->LineZ(s.From.X, s.From.Y, s.To.X, s.To.Y, front);
            }
        } else if (vertical) {
            // What neither the column's later sides nor the next column paint over: the side's span less
            // theirs, swept. A cut falls on a covering side's own outline, which is drawn over it later.
            int pieces[3][2] = {{low, high}, {0, -1}, {0, -1}};
            auto cut = [&](int from, int to) {
                if (to < from) return;
                for (auto& piece : pieces) {
                    if (piece[1] <= piece[0] || to <= piece[0] || from >= piece[1]) continue;
                    if (piece[0] < from && piece[1] > to) {
                        for (auto& spare : pieces)
                            if (spare[1] <= spare[0]) {
                                spare[0] = to, spare[1] = piece[1];
                                break;
                            }
                        piece[1] = from;
                    } else if (piece[0] < from) {
                        piece[1] = from;
                    } else if (piece[1] > to) {
                        piece[0] = to;
                    } else {
                        piece[0] = 0, piece[1] = -1;
                    }
                }
            };
            cut(laterLow[i], laterHigh[i]);
            cut(coveredLow[i], coveredHigh[i]);
            SetBrushColour(c, s.Fill);
            outlineFor(s.From, s.To, s.Fill);
            const int x = s.From.X;
            for (const auto& piece : pieces) {
                if (piece[1] <= piece[0] || coveredInFront(x + front, x + back, x + piece[0], x + piece[1])) continue;
                const TChartCanvas3D::SideCorners corners = sideCorners({x, piece[0]}, {x, piece[1]});
                if (!hiddenOnScreen(corners)) canvas->Polygon(corners);
            }
        } else {
            const int x0 = std::min(s.From.X, s.To.X), x1 = std::max(s.From.X, s.To.X);
            const int v0 = std::min(s.From.X + s.From.Y, s.To.X + s.To.Y), v1 = std::max(s.From.X + s.From.Y, s.To.X + s.To.Y);
            if (!coveredInFront(x0 + front, x1 + back, v0, v1)) {
                const TChartCanvas3D::SideCorners corners = sideCorners(s.From, s.To);
                if (!hiddenOnScreen(corners)) {
                    const Color fill = s.Dark && dark3D_ ? DarkerColour(s.Fill, DarkFaceAmount) : s.Fill;
                    SetBrushColour(c, fill);
                    outlineFor(s.From, s.To, fill);
                    canvas->Polygon(corners);
                }
            }
        }
        if (const Column* col = endsColumn[i])
            if (!coveredInFront(col->x + front, col->x + front, col->x + col->low, col->x + col->high + 1)) {
                outlineFor(s.From, s.To, s.Fill);
                canvas->LineZ(col->x, col->low, col->x, col->high + 1, front);
            }
    }
    sides_.clear();
}

}  // namespace fv
