// TCustomSeries: the common base of the line, point and area series. It draws each visible point as a
// segment from the point before (straight or in stairs, flat or as a 3D ribbon, with the area below it)
// and its pointer, finds the point under the mouse, and gives margins and the legend symbol.
//
// Rules:
// - A point with NoColour breaks the line: no segment runs into it or out of it, and it has no pointer.
// - The first visible point after a scroll is joined to the chart's edge at the height where the line
//   from the point before crosses it, unless that point is null.
// - Points whose pixels lie beyond +-32766 are skipped and leave the state of the drawing as it was.
// - Pointers lie over the segments on both sides: the pointer of a point is drawn with the segment that
//   leaves it (the last point's with the segment that reaches it).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <functional>
#include <memory>

#include "chart/chart_pens.h"
#include "chart/chart_series.h"
#include "chart/series/ribbon_screen_cover.h"
#include "chart/series/series_pointer.h"

namespace fv {

class TCustomAxisPanel;
class TChartCanvas3D;

class TCustomSeries : public TChartSeries {
public:
    explicit TCustomSeries(Component* owner = nullptr, std::string name = {});
    FOLIVEX_SERIES_CLASS(TCustomSeries)

    BrushStyle AreaBrush() const { return areaBrush_; }
    void SetAreaBrush(BrushStyle value) { Change(areaBrush_, value); }
    Color AreaColor() const { return areaColor_; }
    void SetAreaColor(Color value) { Change(areaColor_, value); }
    TChartPen AreaLinesPen;
    void SetAreaLinesPen(const TChartPen& pen) { AreaLinesPen.Assign(pen); }
    bool ClickableLine() const { return clickableLine_; }
    void SetClickableLine(bool value) { Change(clickableLine_, value); }
    bool Dark3D() const { return dark3D_; }
    void SetDark3D(bool value) { Change(dark3D_, value); }
    bool DrawArea() const { return drawArea_; }
    void SetDrawArea(bool value) { Change(drawArea_, value); }
    bool DrawLine() const { return drawLine_; }
    void SetDrawLine(bool value) { Change(drawLine_, value); }
    bool InvertedStairs() const { return invertedStairs_; }
    void SetInvertedStairs(bool value) { Change(invertedStairs_, value); }
    BrushStyle LineBrush() const { return lineBrush_; }
    void SetLineBrush(BrushStyle value) { Change(lineBrush_, value); }
    int LineHeight() const { return lineHeight_; }
    void SetLineHeight(int value) { Change(lineHeight_, value); }
    TChartPen LinePen;
    void SetLinePen(const TChartPen& pen) { LinePen.Assign(pen); }
    TSeriesPointer Pointer{this};
    bool Stairs() const { return stairs_; }
    void SetStairs(bool value) { Change(stairs_, value); }

    // A click on a pointer: the series, the point, and the pixel.
    std::function<void(TCustomSeries*, int, int, int)> OnClickPointer;
    // The pointer's shape for one point.
    std::function<TSeriesPointerStyle(TCustomSeries*, int)> OnGetPointerStyle;

    void DrawValue(int index) override;
    void DrawMark(int index, const std::string& text, TSeriesMarkPosition& position) override;
    // Draws the points in order; in 3D the ribbon's sides are gathered and drawn at the end, leaving out
    // what later sides paint over (see DrawGatheredSides).
    void DrawAllValues() override;
    std::string EditorClassName() const override { return "TCustomSeriesEditor"; }
    int Clicked(int x, int y) override;
    void DrawLegendShape(int legendIndex, const PixelRect& rect) override;
    void HorizMargins(int& left, int& right) override;
    void VertMargins(int& top, int& bottom) override;
    void Assign(TChartSeries& source) override;

    // Whether (x, y) hits the pointer of point `index` drawn at (pointX, pointY).
    virtual bool PointerHit(int index, int pointX, int pointY, int x, int y) const;
    virtual void DrawPointerAt(int x, int y, int index, Color colour);
    // The pixel the area under point `index` reaches down to.
    virtual int AreaBottom(int index) const;

protected:
    // The area fill of a point in colour `colour`.
    Color AreaColourFor(Color colour) const;

private:
    void DrawSegment(int x, int y, int bottom, Color colour, int index, bool isLast, bool markers);
    void DrawRibbon(TCanvas3D& canvas, Canvas& c, int x, int y, Color colour, bool isLast);
    void PrepareRibbonPen(TCanvas3D& canvas, Canvas& c);
    // Whether a ribbon side, a parallelogram on the screen from its projected corners a and b at the front
    // and a at the back, is so narrow either way (along the segment or through the depth) that its
    // outlines of `penWidth` cover its fill: it is all outline.
    static bool ThinOnScreen(Point aFront, Point bFront, Point aBack, int penWidth);
    // Draws the gathered ribbon sides in their order, leaving out what later sides paint over.
    void DrawGatheredSides();
    // Whether the ribbon is painted whole and opaque in a drawing of this series alone: solid sides with
    // their one-pixel outline, nothing else between them.
    bool PaintsOpaqueRibbon() const;
    // Adds what the ribbon's one-column sides paint, in the plain orthogonal view, to `cover`: for each
    // u = x + z (index u - origin) the span of v = x + y painted there (low above high: none).
    void AddRibbonCover(std::vector<std::pair<int, int>>& cover, int origin) const;
    // Each run of visible segments that stays within one pixel column, with the span of rows it joins to,
    // in the points' order (segments into or out of a null point, or beyond the screen's range, end a run).
    void ForEachColumnRun(const std::function<void(int x, int low, int high)>& each) const;
    // The opaque ribbons drawn after this series and standing in front of it, the nearest first in drawing
    // order, at most `most`; their visible ranges found.
    std::vector<TCustomSeries*> RibbonsInFront(TCustomAxisPanel& panel, int most) const;
    // Adds the sides of this series' ribbon, as projected, to what later ribbons fill on the screen.
    void AddRibbonSides(TChartCanvas3D& canvas, RibbonScreenCover& cover) const;
    // What this series' ribbon fills on the screen in the canvas' present drawing, columns left to right:
    // worked out once a drawing, for each series drawn behind it.
    const RibbonScreenCover& ScreenCover(TChartCanvas3D& canvas, int left, int right) const;
    void DrawAreaPiece(TCanvas3D& canvas, Canvas& c, int x, int y, int bottom, Color colour, bool is3D, bool isLast);
    void DrawFlatLine(TChartCanvas3D& canvas, Canvas& c, int x, int y, Color colour);
    // The height at the chart's edge of the line from point index-1 to index.
    int EdgeY(int index, int edgeX) const;
    bool SegmentHit(int i, int previousX, int previousY, int x, int y, int pointX, int pointY) const;

    BrushStyle areaBrush_ = BrushStyle::Solid;
    Color areaColor_ = AutomaticColour;
    bool clickableLine_ = true, dark3D_ = true, drawArea_ = false, drawLine_ = false, invertedStairs_ = false;
    BrushStyle lineBrush_ = BrushStyle::Solid;
    int lineHeight_ = 0;
    bool stairs_ = false;

    // The state of one drawing, carried from point to point.
    int previousX_ = 0, previousY_ = 0, previousBottom_ = 0, bottom_ = 0;
    Color previousColour_ = AutomaticColour;
    double darkSlope_ = 0;
    // A ribbon side waiting to be drawn: the segment from From to To swept through the series' depth.
    struct RibbonSide {
        Point From, To;
        Color Fill;
        bool Dark;
    };
    std::vector<RibbonSide> sides_;
    bool gatherSides_ = false;
    // The ribbon's screen cover, and the drawing it belongs to (the canvas and its count of drawings).
    mutable std::unique_ptr<RibbonScreenCover> screenCover_;
    mutable const TChartCanvas3D* screenCoverCanvas_ = nullptr;
    mutable std::uint64_t screenCoverDrawing_ = 0;
};

}  // namespace fv
