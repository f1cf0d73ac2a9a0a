// Bar series: drawing the bars in their seven styles, flat and in 3D, clicks and the legend symbol.
#include <algorithm>
#include <cstdlib>

#include "chart/hit_tests.h"
#include "chart/series/bar_series.h"
#include "chart/series/series_view.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

void TCustomBarSeries::DrawAllValues() {
    // The bar size is worked out once, before the points are drawn, so that every bar of this pass
    // gets the same size from the current axis length and point count.
    CalcBarSize();
    TChartSeries::DrawAllValues();
}

void TCustomBarSeries::DrawValue(int index) {
    Color colour = ValueColor(index);
    // A point whose colour is NoColour draws nothing and leaves the canvas as it was.
    if (colour == NoColour || !ChartCanvasOf(*this)) return;
    // Kept for bsRectGradient, which fades from white to this colour.
    barColour_ = colour;
    PrepareBarCanvas(colour);
    int valueEnd = ValueEnd(index), originEnd = OriginEnd(index);
    // The smaller pixel goes first, whichever way the bar grows. For example, a value end at 40
    // and an origin end at 200 give DrawBar(index, 40, 200), so top is never below bottom (left
    // never right of right).
    DrawBar(index, std::min(valueEnd, originEnd), std::max(valueEnd, originEnd));
}

TBarStyle TCustomBarSeries::StyleOf(int index) {
    TBarStyle style = barStyle_;
    // The handler may change the style of this one point. The series' own barStyle_ stays as it
    // is.
    if (OnGetBarStyle) OnGetBarStyle(this, index, style);
    return style;
}

void TCustomBarSeries::PrepareBarCanvas(Color colour) {
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas) return;
    Canvas& c = *canvas->ReferenceCanvas();
    canvas->AssignVisiblePen(BarPen);
    Brush b = BarBrush.CanvasBrush();
    // A brush with a pattern image is set as it is and does not take the point's colour.
    if (b.Pattern) {
        c.SetBrush(b);
        return;
    }
    b.BrushColor = colour;
    c.SetBrush(b);
    // Hatches show the brush's own colour, or the chart's, between their lines.
    Color back = BarBrush.GetColor() == AutomaticColour ? ChartBackColorOf(*this) : BarBrush.GetColor();
    // Only hatched styles get a back colour. Solid and clear brushes show nothing between lines.
    if (b.Style != BrushStyle::Solid && b.Style != BrushStyle::Clear) c.SetBackColor(back);
}

void TCustomBarSeries::DrawFlatRectangle(int left, int top, int right, int bottom) {
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas) return;
    Canvas& c = *canvas->ReferenceCanvas();
    const Brush& b = c.GetBrush();
    if (b.Style == BrushStyle::Solid) {
        // A bar reaching far beyond its axis ends at the int range: its size saturates too.
        int width = SubPixels(right, left), height = SubPixels(bottom, top);
        int penWidth = BarPen.Visible() ? BarPen.Width() : 0;
        // A bar without width or height, or thinner than its pen, still shows in its own colour.
        if (width == 0 || height == 0 || width < penWidth || height < penWidth) {
            Pen p = c.GetPen();
            p.PenColor = b.BrushColor;
            // A cleared pen would leave a degenerate bar invisible, so it is made solid.
            if (p.Style == PenStyle::Clear) p.Style = PenStyle::Solid;
            c.SetPen(p);
            if (width != 0 && height != 0) SetBrushStyle(c, BrushStyle::Clear);
        }
    }
    canvas->Rectangle(left, top, right, bottom);
}

void TBarSeries::DrawBar(int index, int top, int bottom) {
    // The value axis gives top and bottom. BarStart places the bar across it, and BarSize sets its
    // width.
    int left = BarStart(index);
    DrawBarShape(index, {left, top, left + BarSize(), bottom});
}

void THorizBarSeries::DrawBar(int index, int left, int right) {
    // This mirrors TBarSeries::DrawBar: the value axis gives left and right, and the bar's
    // thickness runs down from BarStart.
    int top = BarStart(index);
    DrawBarShape(index, {left, top, right, top + BarSize()});
}

void TCustomBarSeries::DrawBarShape(int index, const PixelRect& bar) {
    TChartCanvas3D* drawing = ChartCanvasOf(*this);
    if (!drawing) return;
    TChartCanvas3D& canvas = *drawing;
    const int left = bar.Left, top = bar.Top, right = bar.Right, bottom = bar.Bottom;
    const int cx = MidPixel(left, right), cy = MidPixel(top, bottom);
    // The front, middle and back depths of the series' slot are shared by every 3D style below.
    const int front = SlotStartDepth, middle = SlotMiddleDepth, back = SlotEndDepth;
    const bool is3D = canvas.Is3D, across = HorizontalBars();
    if (is3D) {
        // A bar no wider than its pen is all outline, and many such bars side by side show nothing but
        // their pen: the outline takes the bar's colour, as it does in a flat chart.
        Canvas& c = *canvas.ReferenceCanvas();
        // The size is measured across the bar, which is its height for horizontal bars and its
        // width for vertical ones.
        const int size = across ? SubPixels(bottom, top) : SubPixels(right, left);
        const int penWidth = BarPen.Visible() ? std::max(1, BarPen.Width()) : 0;
        if (penWidth > 0 && std::abs(size) <= penWidth && c.GetBrush().Style == BrushStyle::Solid)
            SetPenColour(c, c.GetBrush().BrushColor);
    }
    // Pyramids point up the value axis (right for horizontal bars); inverted ones back to the origin.
    auto pyramid = [&](bool inverted) {
        if (is3D) {
            // For horizontal bars, inverting swaps the left and right arguments. For vertical
            // bars, it swaps top and bottom.
            if (across) canvas.Pyramid(false, inverted ? right : left, top, inverted ? left : right, bottom, front, back, Dark3D());
            else canvas.Pyramid(true, left, inverted ? bottom : top, right, inverted ? top : bottom, front, back, Dark3D());
            return;
        }
        // In the flat case the apex is the centre of the value end, or of the origin end when
        // inverted, and the two base corners lie at the opposite end.
        Point apex = across ? Point{inverted ? left : right, cy} : Point{cx, inverted ? bottom : top};
        Point base0 = across ? Point{inverted ? right : left, top} : Point{left, inverted ? top : bottom};
        Point base1 = across ? Point{inverted ? right : left, bottom} : Point{right, inverted ? top : bottom};
        Point pts[] = {base0, apex, base1};
        canvas.Polygon(pts);
    };
    const TGradientDirection gradient = across ? TGradientDirection::gdLeftRight : TGradientDirection::gdBottomTop;
    switch (StyleOf(index)) {
        case bsRectangle:
            if (is3D) canvas.Cube(left, right, top, bottom, front, back, Dark3D());
            else DrawFlatRectangle(left, top, right, bottom);
            break;
        case bsCilinder:
            if (is3D) canvas.Cylinder(!across, left, top, right, bottom, front, back, Dark3D());
            else DrawFlatRectangle(left, top, right, bottom);
            break;
        case bsPyramid: pyramid(false); break;
        case bsInvPyramid: pyramid(true); break;
        case bsEllipse:
            if (is3D) canvas.EllipseZ(left, top, right, bottom, middle);
            else canvas.Ellipse(left, top, right, bottom);
            break;
        case bsArrow:
            // Because DrawValue passes the smaller pixel first, the arrow always runs left to
            // right (bottom to top for vertical bars), whichever way the value grows.
            if (across) canvas.ArrowZ(true, {left, cy}, {right, cy}, (bottom - top) / 2, bottom - top, is3D ? middle : 0);
            else canvas.ArrowZ(true, {cx, bottom}, {cx, top}, (right - left) / 2, right - left, is3D ? middle : 0);
            break;
        case bsRectGradient:
            if (is3D) {
                canvas.Cube(left, right, top, bottom, front, back, Dark3D());
                // The front face is a plain rectangle only in the orthogonal view.
                if (canvas.OrthogonalView) {
                    Point a = canvas.Project(left, top, front), b = canvas.Project(right, bottom, front);
                    int pen = BarPen.Visible() ? BarPen.Width() : 0;
                    // With a pen, the face is inset: 1 pixel at the top-left and pen minus 1 at
                    // the bottom-right. For example, a=(10,20), b=(50,80) and pen 2 give
                    // {11,21,49,79}, which keeps the gradient inside the outline.
                    PixelRect face = pen ? PixelRect{a.X + 1, a.Y + 1, b.X + 1 - pen, b.Y + 1 - pen} : PixelRect{a.X, a.Y, b.X, b.Y};
                    canvas.GradientFill(face, ClWhite, gradient, barColour_);
                }
            } else {
                canvas.GradientFill({left, top, right, bottom}, ClWhite, gradient, barColour_);
                if (BarPen.Visible()) {
                    // The brush is cleared so that the outline does not paint over the gradient.
                    SetBrushStyle(*canvas.ReferenceCanvas(), BrushStyle::Clear);
                    canvas.Rectangle(left, top, right, bottom);
                }
            }
            break;
    }
}

// ------------------------------------------------------------------------------------------- clicks

bool TCustomBarSeries::BarContains(int index, int x, int y) const { return false; }

bool TBarSeries::BarContains(int index, int x, int y) const {
    int left = BarStart(index);
    // The span across the bar is inclusive at both ends, the same one DrawBar uses.
    if (x < left || x > left + BarSize()) return false;
    // These are sorted as in DrawValue, so top <= bottom whichever way the bar grows.
    int a = ValueEnd(index), b = OriginEnd(index), top = std::min(a, b), bottom = std::max(a, b);
    PixelPoint p{x, y};
    switch (BarStyle()) {
        // The last two arguments swap between the pyramid and the inverted pyramid, following
        // which end holds the apex.
        case bsPyramid: return TriangleContains(p, left, left + BarSize(), bottom, top);
        case bsInvPyramid: return TriangleContains(p, left, left + BarSize(), top, bottom);
        case bsEllipse: return EllipseContains(p, left, top, left + BarSize(), bottom);
        default: return y >= top && y <= bottom;
    }
}

bool THorizBarSeries::BarContains(int index, int x, int y) const {
    int top = BarStart(index);
    if (y < top || y > top + BarSize()) return false;
    int a = ValueEnd(index), b = OriginEnd(index), left = std::min(a, b), right = std::max(a, b);
    PixelPoint p{x, y};
    switch (BarStyle()) {
        // This is the horizontal counterpart: the value ends are left and right, and the thickness
        // runs from top to top + BarSize().
        case bsPyramid: return HorizTriangleContains(p, top, top + BarSize(), right, left);
        case bsInvPyramid: return HorizTriangleContains(p, top, top + BarSize(), left, right);
        case bsEllipse: return EllipseContains(p, left, top, right, top + BarSize());
        default: return x >= left && x <= right;
    }
}

int TCustomBarSeries::Clicked(int x, int y) {
    // In 3D, the click is unprojected at the front depth of the slot before any test.
    if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) canvas->UnprojectPoint(x, y, SlotStartDepth);
    int result = TChartSeries::Clicked(x, y);
    // The base hit test wins when it finds a point. A negative FirstVisibleIndex means no point is
    // visible, so the result is -1.
    if (result != -1 || FirstVisibleIndex < 0) return result;
    // The loop also stops at Count(), so that a LastVisibleIndex beyond the points is never
    // tested. The first bar in index order that contains the click wins.
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex && i < Count(); ++i)
        if (BarContains(i, x, y)) return i;
    return -1;
}

// ------------------------------------------------------------------------------------------- legend

void TCustomBarSeries::DrawLegendShape(int legendIndex, const PixelRect& rect) {
    // A brush image goes into the canvas brush as a pattern before the base class draws the legend
    // shape. Without an image, the brush stays as it is.
    if (const BitmapPtr& image = BarBrush.Image())
        if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) {
            Brush b = canvas->ReferenceCanvas()->GetBrush();
            b.Pattern = image;
            canvas->ReferenceCanvas()->SetBrush(b);
        }
    TChartSeries::DrawLegendShape(legendIndex, rect);
}

void TCustomBarSeries::GetLegendBrush(int legendIndex, Color& backColour, BrushStyle& style) {
    if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) canvas->AssignVisiblePen(BarPen);
    style = BarBrush.Style();
    // This is the same back colour rule as PrepareBarCanvas: the chart's own back colour when the
    // bar brush colour is automatic.
    backColour = BarBrush.GetColor() == AutomaticColour ? ChartBackColorOf(*this) : BarBrush.GetColor();
}

}  // namespace fv
