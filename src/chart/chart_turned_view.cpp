// The layout of a turned (not orthogonal) 3D view: the chart's box is projected about its centre, so the
// layout that fits a flat chart can reach past the chart's area once the box turns. The box is shrunk
// and moved until its picture fits.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/chart.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

double TCustomChart::DepthLabelsWidth() {
    TCustomChartAxis& a = DepthAxis();
    if (!a.Labels()) return 0;
    double width = a.LabelsSpace();
    // Text labels of the depth axis are the series' titles, written no wider than the layout gives them.
    if (a.ResolvedLabelStyle() == TAxisLabelStyle::talText) {
        double widest = 0;
        for (int i = 0; i < SeriesCount(); ++i)
            widest = std::max(widest, Canvas3D().TextWidth(SeriesTitleOfLegendIndex(i)) * AxisTextZoom());
        width = std::max(width, depthNamesWidth_ ? std::min(widest, *depthNamesWidth_) : widest);
    }
    return width;
}

PixelRect TCustomChart::TurnedViewBounds() {
    const TChartCanvas3D& c3 = Canvas3D();
    const PixelRect r = PlotRect;
    const bool walls = View3DWalls();
    const double left = double(r.Left) - WallSizeOfAxis(TAxisSide::Left), right = r.Right, top = r.Top,
                 bottom = double(r.Bottom) + WallSizeOfAxis(TAxisSide::Bottom);
    const double depth = HorizDepth, back = depth + (walls ? std::max(backWall.Size(), 0) : 0);
    // The projection's centre is the chart rectangle's; zoom and offsets left out (they are the user's own
    // moves, and what they carry out of the area is clipped).
    const double cx = (double(r.Left) + r.Right) / 2, cy = (double(r.Top) + r.Bottom) / 2, cz = double(HorizDepth / 2);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    auto extend = [&](double px, double py) {
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    };
    auto project = [&](double x, double y, double z, double& px, double& py) {
        double dx = x - cx, dy = y - cy, dz = z - cz;
        px = cx + dx * c3.XFromX + dy * c3.XFromY + dz * c3.XFromZ;
        py = cy + dx * c3.YFromX + dy * c3.YFromY + dz * c3.YFromZ;
    };
    auto add = [&](double x, double y, double z) {
        double px, py;
        project(x, y, z, px, py);
        extend(px, py);
    };
    for (double x : {left, right})
        for (double y : {top, bottom})
            for (double z : {0.0, back}) add(x, y, z);
    const double boxWidth = maxX - minX;
    // Each axis' labels and title take a band beyond its line, at the axis' own depth.
    for (TCustomChartAxis* a : {BottomAxis(), TopAxis(), LeftAxis(), RightAxis(), static_cast<TCustomChartAxis*>(&DepthAxis())}) {
        if (!AxisShown(*a)) continue;
        if (a->DepthRole()) {
            // Its labels stand beyond the chart's right edge by the ticks, each written level from its point
            // at its depth: a label's width to the right of the point and a line below it on the screen.
            const double at = double(r.Right) + a->OuterTicksSize();
            // The names take the width the area has left beside the rest of the picture, which costs the
            // box nothing, or else at most a quarter of the box's width on the screen: the box keeps about
            // four fifths of its size each way, more than half its room. A name wider is written shorter.
            const double free = double(ChartAreaRect.Width()) - (maxX - minX) - a->OuterTicksSize();
            depthNamesWidth_ = std::max(boxWidth / 4, free);
            const double width = DepthLabelsWidth();
            const double height = a->Labels() ? a->LabelsLineHeight() : 0;
            for (double z : {0.0, depth}) {
                double px, py;
                project(at, r.Bottom, z, px, py);
                extend(px, py);
                extend(px + width, py + height);
            }
            // Names that would cover one another at their slots stand one below another beside the axis,
            // at the rightmost slot's point. The chart keeps its room first: the column takes a name's
            // width beside the slots, not the height of all the names (those that do not fit in the area
            // beside the axis are left out).
            const int names = SeriesCount();
            if (a->Labels() && a->ResolvedLabelStyle() == TAxisLabelStyle::talText && names >= 2 && height > 0) {
                const double gap = height * (1 + std::max(a->LabelsSeparation(), 0) / 100.0) + 1;
                std::vector<double> xs, ys;
                for (int k = 0; k < names; ++k) {
                    double px, py;
                    project(at, r.Bottom, depth * (k + 0.5) / names, px, py);
                    xs.push_back(px), ys.push_back(py);
                }
                bool meet = false;
                for (int k = 1; k < names; ++k) meet = meet || (std::fabs(xs[k] - xs[k - 1]) <= width && std::fabs(ys[k] - ys[k - 1]) < gap);
                if (meet) {
                    const double x = *std::max_element(xs.begin(), xs.end());
                    for (double y : ys) {
                        extend(x, y);
                        extend(x + width, y);
                    }
                }
            }
            continue;
        }
        const double edge = a->OuterEdge();
        const double z = a->OppositeSide() ? depth : 0;
        if (a->Horizontal()) {
            add(left, edge, z);
            add(right, edge, z);
        } else {
            add(edge, top, z);
            add(edge, bottom, z);
        }
        // Labels and title stand across the line as the screen shows it, on the side the turn shows. The
        // band above covers labels on the axis' own side; a title, or labels on another side, reach as
        // placed on the screen.
        const std::optional<TCustomChartAxis::TurnedLabelPlace> place = a->TurnedPlace();
        // The labels at the axis' ends are centred on them: half a label reaches past each end along the
        // projected axis, a width where they stand side by side, a line where they stand one above another.
        if (place && a->Labels()) {
            const double half = (place->side == TAxisSide::Bottom || place->side == TAxisSide::Top ? a->WidestLabel()
                                                                                                     : a->LabelsLineHeight()) /
                                2.0;
            double px0, py0, px1, py1;
            if (a->Horizontal()) project(left, a->LinePixel, z, px0, py0), project(right, a->LinePixel, z, px1, py1);
            else project(a->LinePixel, top, z, px0, py0), project(a->LinePixel, bottom, z, px1, py1);
            const double length = std::hypot(px1 - px0, py1 - py0);
            if (length >= 1) {
                const double ux = (px1 - px0) / length, uy = (py1 - py0) / length;
                const double start = a->TurnedLabelsReach(*place);
                for (double across : {0.0, start}) {
                    extend(px0 - ux * half + place->outX * across, py0 - uy * half + place->outY * across);
                    extend(px1 + ux * half + place->outX * across, py1 + uy * half + place->outY * across);
                }
            }
        }
        if (!place || (place->side == a->Side() && a->Title.Caption().empty())) continue;
        const double reach = a->TurnedLabelsReach(*place);
        for (double along : {a->Horizontal() ? left : top, a->Horizontal() ? right : bottom}) {
            double px, py;
            if (a->Horizontal()) project(along, a->LinePixel, z, px, py);
            else project(a->LinePixel, along, z, px, py);
            extend(px + place->outX * reach, py + place->outY * reach);
        }
    }
    return {int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY))};
}

void TCustomChart::FitTurnedView() {
    const PixelRect area = ChartAreaRect;
    if (area.Width() <= 2 || area.Height() <= 2) return;
    const int slots = SlotWidth3D > 0 ? std::max(1, HorizDepth / SlotWidth3D) : 1;
    TCustomChartAxis* axes[] = {BottomAxis(), TopAxis(), LeftAxis(), RightAxis(), &DepthAxis()};
    auto setBox = [&](const PixelRect& r, int slotWidth) {
        PlotRect = r;
        SlotWidth3D = SlotHeight3D = slotWidth;
        HorizDepth = VertDepth = SaturateToInt(std::int64_t(slots) * SlotWidth3D);
        UpdatePlotSize();
        for (TCustomChartAxis* a : axes) a->CalcExtent(PlotRect);
        // The axes' texts are placed through the projection about this box's centre, never the last
        // paint's: the first paint lays out as every later one.
        Canvas3D().SetCenterFromRect(HorizDepth, PlotRect);
    };
    Canvas3D().SetCenterFromRect(HorizDepth, PlotRect);
    // The labels' bands keep their size while the box shrinks, so a few rounds close in on the fit.
    auto fit = [&] {
        for (int round = 0; round < 8; ++round) {
            for (TCustomChartAxis* a : axes)
                if (AxisShown(*a) && !a->DepthRole()) a->PlaceBesideRect(PlotRect);
            const PixelRect b = TurnedViewBounds();
            if (b.Left >= area.Left && b.Right <= area.Right && b.Top >= area.Top && b.Bottom <= area.Bottom) return;
            const double scale = std::min({1.0, double(area.Width()) / std::max(b.Width(), 1),
                                           double(area.Height()) / std::max(b.Height(), 1)}) * 0.99;
            // Shrunk about the projection's centre, then moved so that the picture's middle is the area's.
            const double cx = (double(PlotRect.Left) + PlotRect.Right) / 2, cy = (double(PlotRect.Top) + PlotRect.Bottom) / 2;
            const double pictureX = (double(b.Left) + b.Right) / 2, pictureY = (double(b.Top) + b.Bottom) / 2;
            const double newX = (double(area.Left) + area.Right) / 2 - (pictureX - cx) * scale;
            const double newY = (double(area.Top) + area.Bottom) / 2 - (pictureY - cy) * scale;
            const double halfW = std::max(1.0, PlotRect.Width() * scale / 2), halfH = std::max(1.0, PlotRect.Height() * scale / 2);
            setBox({RoundPixel(newX - halfW), RoundPixel(newY - halfH), RoundPixel(newX + halfW), RoundPixel(newY + halfH)},
                   std::max(1, RoundPixel(SlotWidth3D * scale)));
        }
    };
    const PixelRect start = PlotRect;
    const int startSlot = SlotWidth3D;
    fit();
    // A turned box's width reaches up and down the screen: in a low area the fit can leave the box too low
    // for its value labels. The box then gives up width, as little as it must, until it is two lines of
    // labels high and each vertical value axis writes two labels of its round step (as its own choice of
    // step counts them on the screen), or as high as it gets keeping half the width the fit gave it (as the
    // plot keeps half its room beside the depth axis' names). An axis of one value only, or of texts, asks
    // for the two lines alone, as does every axis where narrowing as far as the box may does not give two.
    auto readable = [&](bool counted) {
        for (TCustomChartAxis* a : {LeftAxis(), RightAxis()}) {
            if (!AxisShown(*a) || !a->Labels()) continue;
            if (PlotRect.Height() < 2 * a->LabelsLineHeight()) return false;
            a->PlaceBesideRect(PlotRect);
            if (counted && a->ResolvedLabelStyle() == TAxisLabelStyle::talValue && a->HighLimit > a->LowLimit &&
                a->ValueLabelCount() < 2)
                return false;
        }
        return true;
    };
    if (!readable(true) && start.Height() > PlotRect.Height()) {
        const PixelRect first = PlotRect;
        const int firstSlot = SlotWidth3D;
        // The box narrowed to a share of the width it started from, its depth by the same share (a box
        // that gives up width is no deeper for it), and fitted again.
        auto narrowed = [&](double share) {
            const int width = std::max(1, RoundPixel(start.Width() * share));
            const int left = start.Left + (start.Width() - width) / 2;
            setBox({left, start.Top, left + width, start.Bottom}, std::max(1, RoundPixel(startSlot * share)));
            fit();
        };
        // The narrowest share that keeps half the first fit's width; the width follows the share.
        double low = 0, high = 1;
        for (int step = 0; step < 12; ++step) {
            const double middle = (low + high) / 2;
            narrowed(middle);
            if (2 * PlotRect.Width() >= first.Width()) high = middle;
            else low = middle;
        }
        const double narrowest = high;
        narrowed(narrowest);
        if (PlotRect.Height() <= first.Height()) {
            setBox(first, firstSlot);
        } else if (const bool counted = readable(true); counted || readable(false)) {
            // The widest box that is readable: the height grows as the width shrinks.
            low = narrowest, high = 1;
            for (int step = 0; step < 12; ++step) {
                const double middle = (low + high) / 2;
                narrowed(middle);
                if (readable(counted)) low = middle;
                else high = middle;
            }
            narrowed(low);
        }
    }
    for (TCustomChartAxis* a : axes)
        if (AxisShown(*a) && !a->DepthRole()) a->PlaceBesideRect(PlotRect);
    // The width the names get follows the box as it is left.
    TurnedViewBounds();
}

TCustomChart::UnzoomedLayout::UnzoomedLayout(TCustomChart& c) : chart(c), zoom(c.Canvas3D().ZoomFactor) {
    chart.Canvas3D().ZoomFactor = 1.0;
    chart.layingOutUnzoomed_ = true;
}

TCustomChart::UnzoomedLayout::~UnzoomedLayout() {
    chart.Canvas3D().ZoomFactor = zoom;
    chart.layingOutUnzoomed_ = false;
    // The names beside the depth axis are written at the zoomed size: their room grows with them.
    if (chart.depthNamesWidth_) *chart.depthNamesWidth_ *= chart.AxisTextZoom();
}

}  // namespace fv
