// Drawing, clicks, margins and the legend symbol of the line-type series.
#include "chart/series/custom_series.h"

#include <algorithm>
#include <cmath>

#include "chart/hit_tests.h"
#include "chart/series_marks.h"
#include "chart/series/series_view.h"

namespace fv {

// Both pens repaint the series whenever they change, so a new pen width or colour shows on the
// next drawing.
TCustomSeries::TCustomSeries(Component* owner, std::string name)
    : TChartSeries(owner, std::move(name)), AreaLinesPen([this] { Repaint(); }), LinePen([this] { Repaint(); }) {
    // Lines run on to the first point past the view's end, so they reach the chart's edge.
    KeepLastOutsidePoint = true;
}

// If ColorEachPoint is set, or the area colour is automatic, the area takes the colour of the
// point it is drawn for; otherwise every piece uses the one set area colour.
Color TCustomSeries::AreaColourFor(Color colour) const {
    return ColorEachPoint() || areaColor_ == AutomaticColour ? colour : areaColor_;
}

// Every area reaches down to the vertical axis' end pixel, the same pixel for each index; without
// a vertical axis it is pixel 0.
int TCustomSeries::AreaBottom(int index) const {
    const TCustomChartAxis* axis = GetVertAxis();
    return axis ? axis->EndPixel : 0;
}

// Gives the pixel height where the segment from point index-1 to point index crosses the
// horizontal pixel edgeX, by straight-line interpolation in value space. For example, with x0 = 0,
// x1 = 10, y0 = 2, y1 = 6 and an edge at value 5, the result is 2 + 4 * 5 / 10 = 4, turned into a
// pixel. Equal x values would divide by zero, so the previous point's own pixel is used instead.
int TCustomSeries::EdgeY(int index, int edgeX) const {
    double x0 = GetXValue(index - 1), x1 = GetXValue(index);
    if (x1 == x0 || !GetHorizAxis()) return PointScreenY(index - 1);
    double y0 = GetYValue(index - 1), y1 = GetYValue(index);
    double edge = GetHorizAxis()->PixelToValue(edgeX);
    return YScreenPos(y0 + (y1 - y0) * (edge - x0) / (x1 - x0));
}

// Called once for each visible index, in index order. previousX_, previousY_, previousBottom_ and
// previousColour_ carry the last point from one call to the next, and each call draws the segment
// from that point to this one.
void TCustomSeries::DrawValue(int index) {
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas) return;
    Canvas& c = *canvas->ReferenceCanvas();
    // The depth slope dy/dx is taken once per drawing, at the first visible point, and DrawRibbon
    // compares segment slopes with it. A view with no horizontal depth gives 1.0, which avoids a
    // division by zero.
    if (index == FirstVisibleIndex && dark3D_) {
        int dx = ChartDepthX(*this), dy = ChartDepthY(*this);
        darkSlope_ = dx == 0 ? 1.0 : double(dy) / dx;
    }
    // A point that is not at a finite number is left out as a null point is: no segment reaches it or
    // leaves it.
    if (!HasFinitePosition(index)) {
        // The point before has its marker drawn with the segment leaving it, which is not drawn.
        if (Pointer.Visible() && index > FirstVisibleIndex && previousColour_ != NoColour)
            DrawPointerAt(previousX_, previousY_, index - 1, previousColour_);
        previousColour_ = NoColour;
        return;
    }
    int x = PointScreenX(index), y = PointScreenY(index);
    // A point too far off screen returns before the previous-point state is updated, so the next
    // segment starts from the last point that was kept.
    if (std::abs(x) > MaxScreenCoordinate || std::abs(y) > MaxScreenCoordinate) return;
    Color colour = ValueColor(index);
    SetPenColour(c, ClBlack);
    SetBrushColour(c, colour);
    bool isLast = index == LastVisibleIndex;
    // Nothing leaves a null point: the next segment starts where it ends.
    if (previousColour_ == NoColour) {
        previousX_ = x;
        previousY_ = y;
        // Nor a point that is not finite; the last point after one has no segment to draw its marker.
        if (isLast && index > FirstVisibleIndex && !HasFinitePosition(index - 1) && Pointer.Visible() && colour != NoColour)
            DrawPointerAt(x, y, index, colour);
    }
    // bottom_ is kept in a member so that, once stored as previousBottom_, it is where the next
    // area piece starts.
    bottom_ = AreaBottom(index);
    // The first visible point may have earlier points scrolled out of view. The incoming segment
    // is drawn from there, but without markers, so the unseen point gets no marker.
    if (index == FirstVisibleIndex) {
        if (index > 0) {
            // An area continues from the real earlier point, so its fill stays continuous past the
            // view's edge.
            if (drawArea_) {
                previousX_ = PointScreenX(index - 1);
                previousY_ = PointScreenY(index - 1);
                previousBottom_ = AreaBottom(index - 1);
            } else {
                // The line comes in from the chart's edge, at the height it has there.
                PixelRect r = ChartRectOf(*this);
                bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
                previousX_ = inverted ? r.Right : r.Left;
                previousY_ = stairs_ ? PointScreenY(index - 1) : EdgeY(index, previousX_);
            }
            if (ValueColor(index - 1) != NoColour) DrawSegment(x, y, bottom_, colour, index, isLast, false);
        }
        // No later segment will draw this point's marker: it is both the first and the last
        // visible point.
        if (isLast && Pointer.Visible()) DrawPointerAt(x, y, index, colour);
    } else {
        // Past the first point, DrawSegment draws the previous point's marker and, at the last
        // point, this one too.
        DrawSegment(x, y, bottom_, colour, index, isLast, true);
    }
    // The state is stored even when the colour is NoColour. The next call then sees
    // previousColour_ == NoColour and starts a fresh segment at its own point.
    previousX_ = x;
    previousY_ = y;
    previousBottom_ = bottom_;
    previousColour_ = colour;
}

// A segment that does not move on screen, or that ends at a null point, draws nothing, not even
// markers. The ribbon is drawn first, then the area or flat line over it, then markers last so
// they stay on top.
void TCustomSeries::DrawSegment(int x, int y, int bottom, Color colour, int index, bool isLast, bool markers) {
    if ((x == previousX_ && y == previousY_) || colour == NoColour) return;
    TChartCanvas3D& canvas = *ChartCanvasOf(*this);
    Canvas& c = *canvas.ReferenceCanvas();
    bool is3D = canvas.Is3D;
    // The ribbon is drawn in 3D for an area, or for a line whose brush is not clear. A flat line
    // is drawn only in 2D or when the line brush is clear, so a line is never drawn both ways.
    if (is3D && (drawArea_ || (drawLine_ && lineBrush_ != BrushStyle::Clear))) DrawRibbon(canvas, c, x, y, colour, isLast);
    if (drawArea_) DrawAreaPiece(canvas, c, x, y, bottom, colour, is3D, isLast);
    else if (drawLine_ && (!is3D || lineBrush_ == BrushStyle::Clear)) DrawFlatLine(canvas, c, x, y, colour);
    if (markers && Pointer.Visible()) {
        if (previousColour_ != NoColour) DrawPointerAt(previousX_, previousY_, index - 1, previousColour_);
        if (isLast) DrawPointerAt(x, y, index, colour);
    }
}

void TCustomSeries::DrawRibbon(TCanvas3D& canvas, Canvas& c, int x, int y, Color colour, bool isLast) {
    const int front = SlotStartDepth, back = SlotEndDepth;
    int pX = previousX_, pY = previousY_;
    Color fill = AreaColourFor(colour);
    // A raised ribbon is a line with a positive lineHeight_ and no area: it has a front face that
    // height tall below the points.
    const bool raised = lineHeight_ > 0 && !drawArea_;
    // A segment climbing more steeply than the view's depth shows its underside: a darker face.
    const bool underside = dark3D_ && x != pX && darkSlope_ != 0 && double(pY - y) / (x - pX) > darkSlope_;
    // While sides are being gathered, plain sloped segments are only recorded with their fill and
    // underside flag; stairs and raised ribbons are always drawn at once.
    if (gatherSides_ && !stairs_ && !raised) {
        sides_.push_back({{pX, pY}, {x, y}, fill, underside});
        return;
    }
    PrepareRibbonPen(canvas, c);
    // A segment no wider than the pen has no room for its fill between its outlines, and the next
    // segment covers all of it but those; nor has one that a thin slot shows edge on, narrow through the
    // depth on the screen: its outlines take the fill colour, so that a dense line, or one of many
    // series in a turned view, keeps its colour.
    const int penWidth = std::max(1, c.GetPen().Width);
    auto projected = [&](int px, int py, int z) {
        Point p;
        canvas.ProjectPoint(px, py, z, p);
        return p;
    };
    const bool thin = std::abs(x - pX) <= penWidth ||
                      ThinOnScreen(projected(pX, pY, front), projected(x, y, front), projected(pX, pY, back), penWidth);
    auto paint = [&](Color colour) {
        SetBrushColour(c, colour);
        if (thin) SetPenColour(c, colour);
    };
    paint(fill);
    SetBrushStyle(c, lineBrush_);
    auto darken = [&] { if (dark3D_) paint(DarkerColour(fill, DarkFaceAmount)); };
    // Normal stairs run level at the previous height, then step at x on a darker side. Inverted
    // stairs step first at pX, darker, then run level at the new height.
    if (stairs_ && !invertedStairs_) {
        canvas.RectangleHorizZ(pX, x, pY, front, back);
        darken();
        canvas.RectangleSideZ(x, pY, y, front, back);
    } else if (stairs_) {
        darken();
        canvas.RectangleSideZ(pX, pY, y, front, back);
        paint(fill);
        canvas.RectangleHorizZ(pX, x, y, front, back);
    } else {
        if (raised) {
            canvas.QuadrilateralZ({pX, pY}, {x, y}, {x, y + lineHeight_}, {pX, pY + lineHeight_}, front);
            // The last raised segment closes its front face's end with a side face.
            if (isLast) canvas.RectangleSideZ(x, y, y + lineHeight_, front, back);
        }
        if (underside) {
            darken();
            if (raised) {
                // The darkened sloped plane of a raised ribbon is moved down to the face's lower
                // edge.
                pY += lineHeight_;
                y += lineHeight_;
            }
        }
        canvas.SidePlaneZ({pX, pY}, {x, y}, front, back);
    }
    // darken() may have left a darker brush, so the fill colour is put back for whatever draws
    // next.
    SetBrushColour(c, fill);
}

void TCustomSeries::DrawAreaPiece(TCanvas3D& canvas, Canvas& c, int x, int y, int bottom, Color colour, bool is3D,
                                  bool isLast) {
    const int front = SlotStartDepth, back = SlotEndDepth;
    const int pX = previousX_, pY = previousY_;
    SetBrushColour(c, AreaColourFor(colour));
    canvas.AssignVisiblePen(AreaLinesPen);
    // An automatic or hidden AreaLinesPen is replaced by a pen in the point's own colour; a hidden
    // one is also made solid.
    if (AreaLinesPen.GetColor() == AutomaticColour || !AreaLinesPen.Visible()) {
        Pen p = c.GetPen();
        p.PenColor = colour;
        if (!AreaLinesPen.Visible()) p.Style = PenStyle::Solid;
        c.SetPen(p);
    }
    // A piece no wider than its pen is all outline: the outline takes the fill colour, so that a dense
    // area keeps its colour.
    if (std::abs(x - pX) <= std::max(1, c.GetPen().Width) && areaBrush_ == BrushStyle::Solid)
        SetPenColour(c, AreaColourFor(colour));
    SetBrushStyle(c, areaBrush_);
    c.SetBackColor(SeriesColor());
    // Only the last piece closes the right end of the 3D area with a side face.
    if (is3D && isLast) canvas.RectangleSideZ(x, y, bottom, front, back);
    if (stairs_) {
        int level = invertedStairs_ ? y : pY;
        // The rectangle reaches x + 1, one pixel past the step, so each step piece overlaps the
        // next by a pixel. Normal stairs use the previous height and inverted stairs the new one.
        if (is3D) canvas.RectangleZ({pX, level, x + 1, bottom}, front);
        else canvas.Rectangle(pX, level, x + 1, bottom);
    } else if (is3D) {
        // The piece runs from the point down to its bottom, back to the previous point's bottom,
        // then up to the previous point.
        canvas.QuadrilateralZ({x, y}, {x, bottom}, {pX, previousBottom_}, {pX, pY}, front);
    } else {
        Point pts[] = {{x, y}, {x, bottom}, {pX, previousBottom_}, {pX, pY}};
        canvas.Polygon(pts);
    }
}

void TCustomSeries::DrawFlatLine(TChartCanvas3D& canvas, Canvas& c, int x, int y, Color colour) {
    canvas.AssignVisiblePen(LinePen);
    SetPenColour(c, colour);
    SetBrushStyle(c, BrushStyle::Clear);
    const int pX = previousX_, pY = previousY_;
    if (canvas.Is3D) {
        // A 3D line without a ribbon is drawn along the series' front.
        if (stairs_) {
            // The corner joins the two legs: (x, pY) for normal stairs, level first; (pX, y) for
            // inverted ones, step first.
            int cornerX = invertedStairs_ ? pX : x, cornerY = invertedStairs_ ? y : pY;
            canvas.LineZ(pX, pY, cornerX, cornerY, SlotStartDepth);
            canvas.LineZ(cornerX, cornerY, x, y, SlotStartDepth);
        } else {
            canvas.LineZ(pX, pY, x, y, SlotStartDepth);
        }
    } else if (stairs_ && !invertedStairs_) {
        canvas.HorizLine(pX, x, pY);
        canvas.LineTo(x, y);
    } else if (stairs_) {
        canvas.VertLine(pX, pY, y);
        canvas.LineTo(x, y);
    } else {
        canvas.Line(pX, pY, x, y);
    }
}

void TCustomSeries::DrawMark(int index, const std::string& text, TSeriesMarkPosition& position) {
    // Marks stand at the series' front, lifted off the point by the arrow's length.
    Marks().MarksDepth = SlotStartDepth;
    int lift = Marks().ArrowLength();
    position.ArrowEnd.Y -= lift;
    position.BoxTopLeft.Y -= lift;
    TChartSeries::DrawMark(index, text, position);
}

void TCustomSeries::DrawPointerAt(int x, int y, int index, Color colour) {
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas) return;
    Pointer.PrepareCanvas(*canvas, colour);
    // OnGetPointerStyle, when set, chooses the marker style of each point; otherwise the pointer's
    // own style is used.
    TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, index) : Pointer.Style();
    Pointer.Draw(x, y, colour, style);
}

bool TCustomSeries::PointerHit(int index, int pointX, int pointY, int x, int y) const {
    // The hit box is strict on both axes. With HorizSize 4 and a point at x = 100, x from 97 to
    // 103 hits and 104 misses.
    return std::abs(x - pointX) < Pointer.HorizSize() && std::abs(y - pointY) < Pointer.VertSize();
}

// In 3D the hit area is the ribbon parallelogram between the segment and its copy shifted by the
// chart depth. In 2D it is the straight or stair-shaped line. An area also counts its filled
// quadrilateral down to the bottoms.
bool TCustomSeries::SegmentHit(int i, int pX, int pY, int x, int y, int pointX, int pointY) const {
    PixelPoint p{pointX, pointY};
    if (ChartIs3D(*this)) {
        int dx = ChartDepthX(*this), dy = ChartDepthY(*this);
        if (PointInPolygon(p, {{pX, pY}, {pX + dx, pY - dy}, {x + dx, y - dy}, {x, y}})) return true;
    } else if (stairs_ && !invertedStairs_) {
        if (SegmentContainsPoint(p, {pX, pY}, {x, pY}) || SegmentContainsPoint(p, {x, pY}, {x, y})) return true;
    } else if (stairs_) {
        if (SegmentContainsPoint(p, {pX, pY}, {pX, y}) || SegmentContainsPoint(p, {pX, y}, {x, y})) return true;
    } else if (SegmentContainsPoint(p, {pX, pY}, {x, y})) {
        return true;
    }
    return drawArea_ && PointInPolygon(p, {{pX, pY}, {x, y}, {x, AreaBottom(i)}, {pX, AreaBottom(i - 1)}});
}

int TCustomSeries::Clicked(int x, int y) {
    // The click is mapped back to the series' front depth, where lines and markers are drawn,
    // before any test runs.
    if (TChartCanvas3D* canvas = ChartCanvasOf(*this)) canvas->UnprojectPoint(x, y, SlotStartDepth);
    int result = TChartSeries::Clicked(x, y);
    // A hit found by the base takes priority and is returned as it is.
    if (result != -1 || FirstVisibleIndex < 0) return result;
    int pX = 0, pY = 0;
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex && i < Count(); ++i) {
        int px = PointScreenX(i), py = PointScreenY(i);
        if (Pointer.Visible() && PointerHit(i, px, py, x, y)) {
            if (OnClickPointer) OnClickPointer(this, i, x, y);
            return i;
        }
        if (px == x && py == y) return i;
        // The test needs the previous point's pixels, which exist only after the first visible
        // point. A hit on a segment returns the index of the point the segment starts from.
        if (i > FirstVisibleIndex && clickableLine_ && SegmentHit(i, pX, pY, px, py, x, y)) return i - 1;
        pX = px;
        pY = py;
    }
    return -1;
}

void TCustomSeries::HorizMargins(int& left, int& right) {
    TChartSeries::HorizMargins(left, right);
    Pointer.InflateHorizMargins(left, right);
    // Stair lines run level up to the plot's edges, so the margins are at least the line pen's
    // width and the pen is not cut.
    if (stairs_ && drawLine_) {
        left = std::max(left, LinePen.Width());
        right = std::max(right, LinePen.Width());
    }
}

void TCustomSeries::VertMargins(int& top, int& bottom) {
    TChartSeries::VertMargins(top, bottom);
    Pointer.InflateVertMargins(top, bottom);
    if (stairs_ && drawLine_) {
        top = std::max(top, LinePen.Width());
        // The bottom gets one extra pixel over the pen width.
        bottom = std::max(bottom, LinePen.Width() + 1);
    }
    // A raised ribbon hangs lineHeight_ pixels below its points, so the bottom margin leaves room
    // for it.
    if (lineHeight_ > 0 && !drawArea_) bottom = std::max(bottom, lineHeight_);
}

void TCustomSeries::DrawLegendShape(int legendIndex, const PixelRect& rect) {
    TChartCanvas3D* canvas = ChartCanvasOf(*this);
    if (!canvas) return;
    Canvas& c = *canvas->ReferenceCanvas();
    // Legend index -1 stands for the whole series and uses the series colour.
    Color colour = legendIndex == -1 ? SeriesColor() : ValueColor(legendIndex);
    int middle = (rect.Top + rect.Bottom) / 2;
    auto middleLine = [&] {
        canvas->AssignVisiblePen(LinePen);
        SetPenColour(c, colour);
        canvas->HorizLine(rect.Left, rect.Right, middle);
    };
    // A visible pointer is drawn with the middle line when lines are drawn. Areas, or series
    // without lines, use the base shape. A 3D line shows a rectangle, and a 2D line the middle
    // line alone.
    if (Pointer.Visible()) {
        if (drawLine_) middleLine();
        Pointer.DrawLegendShape(colour, rect, LinePen.Visible());
    } else if (!drawLine_ || drawArea_) {
        TChartSeries::DrawLegendShape(legendIndex, rect);
    } else if (ChartView3D(*this)) {
        canvas->RectangleOfRect(rect);
    } else {
        middleLine();
    }
}

void TCustomSeries::Assign(TChartSeries& source) {
    // Settings are copied only from another custom series that is not this one; the base Assign
    // runs in every case.
    if (auto* other = dynamic_cast<TCustomSeries*>(&source); other && other != this) {
        clickableLine_ = other->clickableLine_;
        areaBrush_ = other->areaBrush_;
        areaColor_ = other->areaColor_;
        AreaLinesPen.Assign(other->AreaLinesPen);
        dark3D_ = other->dark3D_;
        drawArea_ = other->drawArea_;
        drawLine_ = other->drawLine_;
        invertedStairs_ = other->invertedStairs_;
        LinePen.Assign(other->LinePen);
        lineBrush_ = other->lineBrush_;
        lineHeight_ = other->lineHeight_;
        Pointer.Assign(other->Pointer);
        stairs_ = other->stairs_;
    }
    TChartSeries::Assign(source);
}

}  // namespace fv
