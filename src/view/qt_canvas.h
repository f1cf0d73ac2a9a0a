// The raster canvas: the platform canvas drawn with QPainter into a QImage.
//
// Drawing is pixel-exact rather than smooth: no antialiasing of lines, fills or text, one-pixel pens end
// one pixel short as the canvas' lines do, rectangles cover Left..Right-1. Fonts are pinned to faces with
// the metrics of the ones the charts name ("Arial" is Liberation Sans), so layouts come out the same on
// every machine that has them.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/column_run.h"
#include "view/scanline_polygon.h"

namespace fv {

// A canvas font as Qt draws it on the raster canvas.
QFont CanvasQFont(const Font& font);

// A white raster picture of the size with a raster canvas on it.
std::unique_ptr<Surface> CreateRasterSurface(int width, int height);

class QtCanvas : public Canvas {
public:
    // Draws into `image` (kept by the caller) for the canvas' lifetime.
    explicit QtCanvas(QImage& image);
    ~QtCanvas() override;

    // The picture with everything drawn so far in it.
    QImage& Image() {
        Flush();
        return image;
    }
    // Draws the segments of LineTo still gathered (see DrawLine).
    void Flush();
    std::unique_ptr<Surface> CreateSurface(int width, int height) override;

protected:
    void DoPixel(Point p, Color c) override;
    // A single segment (LineTo draws one) is a line: see DrawLine.
    void DoPolyline(std::span<const Point> pts) override;
    void DoPolygon(std::span<const Point> pts) override;
    void DoRectangle(const PixelRect& r) override;
    void DoFillRect(const PixelRect& r) override;
    void DoEllipse(const PixelRect& r) override;
    void DoRoundRect(const PixelRect& r, Size corner) override;
    void DoArc(ArcKind kind, const PixelRect& box, Point start, Point end) override;
    void DoBezier(std::span<const Point> pts) override;
    void DoText(Point p, std::string_view text, const Font& deviceFont) override;
    Size DoTextExtent(std::string_view text, const Font& deviceFont) override;
    void DoImage(const PixelRect& r, const Bitmap& picture) override;
    void DoSurface(Point p, const Surface& s, bool monochrome) override;
    void ClipChanged() override;

private:
    // Brings the painter's pen, brush, background and mode up to the canvas state.
    void Sync();
    // With a one-pixel solid pen that copies, vertical segments one after another in one column are
    // gathered (ColumnRun) and drawn as one when the line leaves the column, anything else is drawn, the
    // state changes or the picture is read; every other segment is drawn at once.
    void DrawLine(Point from, Point to);
    void DrawSegment(Point from, Point to);
    const std::vector<QPoint>& ToQPoints(std::span<const Point> pts);
    // Draws the polygon into the picture's rows itself where the state allows it (see `direct`) and the
    // polygon with a pixel around it lies inside the picture and the clip; else leaves it to the painter.
    bool DrawPolygonDirect(std::span<const Point> pts);
    // Brings `direct` up to the canvas state.
    void SyncDirect();
    // The clip's runs of pixels row by row, for `DrawPolygonDirect`.
    void MakeClipRows();

    QImage& image;
    QPainter painter;
    std::uint64_t syncedVersion = ~std::uint64_t(0);
    std::vector<QPoint> points;  // reused between calls
    bool gatherLines = false;    // the pen lets segments be gathered
    ColumnRun column;
    // A polygon drawn without the painter lands on the painter's pixels only in the plain case: a solid
    // opaque brush or none, a one-pixel solid opaque pen that copies or none, a picture of 32-bit pixels,
    // and the polygon wholly inside the clip. `direct` says whether the pen and brush are that case.
    struct DirectPolygon {
        bool stale = true;                   // the canvas state changed since it was worked out
        bool state = false;                  // pen and brush allow it
        bool fill = false, outline = false;  // what is drawn
        std::uint32_t brushPixel = 0, penPixel = 0;
        // For each row of the picture, the run of pixels inside the clip, when it is one (right excluded).
        std::vector<std::pair<int, int>> clipRows;
        QRegion clip;                // the painter's clip, when one is set
        bool clipRowsValid = false;  // `clipRows` is made from `clip`
        QRect clipBox;               // a large box of pixels all inside the clip
        QRect insideClip;            // the box last found inside the clip
    } direct;
    PixelRows rows;  // the picture's pixels
    ScanlinePolygon scanline;
    // The last polygon clipped to, and its region.
    std::vector<Point> clipPolygon;
    QRegion clipPolygonRegion;
    // The extents measured so far, by face, size, style and text: a text's extent in a font is the same
    // on every call, and a chart measures the same names again and again while it lays itself out.
    // Emptied when it grows past MeasuredLimit entries.
    std::unordered_map<std::string, Size> measured;
    static constexpr std::size_t MeasuredLimit = 1 << 16;
};

}  // namespace fv
