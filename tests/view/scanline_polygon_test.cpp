// Polygons drawn into pixel rows without the painter land on the painter's own pixels: fills and one-pixel
// outlines of a few thousand generated polygons (convex and not, tiny, thin, degenerate) compared pixel by
// pixel, and the raster canvas' polygons compared with the painter's in every clip, drawn or left to it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "view/qt_canvas.h"
#include "view/reference_pictures.h"
#include "view/scanline_polygon.h"

namespace fv {
namespace {

constexpr int Side = 48;
constexpr QRgb BrushRgb = 0xFFC03020u, PenRgb = 0xFF2040E0u;  // RGB(0xC0, 0x30, 0x20) and RGB(0x20, 0x40, 0xE0)

// A picture of Side x Side in a colour that no mode of drawing leaves as it is.
QImage Backdrop() {
    QImage image = WhiteImage(Side, Side);
    image.fill(QColor(0xD0, 0x98, 0x60));
    return image;
}

// Polygons of every kind the generator below makes, all of them with a pixel to spare inside Side x Side.
std::vector<std::vector<Point>> GeneratedPolygons(int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::vector<Point>> polygons;
    for (int k = 0; k < count; ++k) {
        std::vector<Point> p;
        switch (k % 6) {
        case 0:  // anything: convex or not, crossing itself
        case 1: {
            const int n = pick(3, 8);
            for (int i = 0; i < n; ++i) p.push_back({pick(1, Side - 2), pick(1, Side - 2)});
            break;
        }
        case 2: {  // tiny, with corners repeated
            const int x = pick(1, Side - 6), y = pick(1, Side - 6), n = pick(3, 6);
            for (int i = 0; i < n; ++i) p.push_back({x + pick(0, 3), y + pick(0, 3)});
            break;
        }
        case 3: {  // a thin side swept back, as a ribbon draws it
            const int x = pick(1, Side - 20), y = pick(1, Side - 20), dx = pick(-6, 12), dy = pick(0, 15), ex = pick(0, 6), ey = pick(-5, 5);
            const int x1 = std::clamp(x + dx, 1, Side - 8), y1 = std::clamp(y + dy, 1, Side - 8);
            p = {{x, y}, {x1, y1}, {x1 + ex, y1 + ey + 5}, {x + ex, y + ey + 5}};
            for (Point& c : p) c = {std::clamp(c.X, 1, Side - 2), std::clamp(c.Y, 1, Side - 2)};
            break;
        }
        case 4: {  // degenerate: on one line, or closed by its own last corner
            const int x = pick(1, Side - 2), y = pick(1, Side - 2), x1 = pick(1, Side - 2), y1 = pick(1, Side - 2);
            if (random() % 2) p = {{x, y}, {x1, y1}, {(x + x1) / 2, (y + y1) / 2}};
            else p = {{x, y}, {x1, y1}, {x1, y}, {x, y}};
            break;
        }
        default: {  // steep and flat edges
            const int x = pick(1, Side - 2), y = pick(1, Side - 2);
            p = {{x, y}, {std::clamp(x + pick(-2, 2), 1, Side - 2), pick(1, Side - 2)}, {pick(1, Side - 2), std::clamp(y + pick(-2, 2), 1, Side - 2)}};
            break;
        }
        }
        polygons.push_back(p);
    }
    return polygons;
}

QImage PainterPicture(const std::vector<Point>& polygon, bool fill, bool outline, const QRegion* clip = nullptr, bool notXor = false) {
    QImage image = Backdrop();
    QPainter painter(&image);
    if (notXor) painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(QColor::fromRgba(PenRgb), 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline ? pen : QPen(Qt::NoPen));
    painter.setBrush(fill ? QBrush(QColor::fromRgba(BrushRgb)) : QBrush(Qt::NoBrush));
    if (clip) painter.setClipRegion(*clip);
    std::vector<QPoint> q;
    for (Point p : polygon) q.push_back(QPoint(p.X, p.Y));
    painter.drawPolygon(q.data(), int(q.size()), Qt::OddEvenFill);
    return image;
}

std::string Describe(const std::vector<Point>& polygon, const QImage& want, const QImage& got) {
    std::string s = "polygon";
    for (Point p : polygon) s += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (want.pixel(x, y) != got.pixel(x, y))
                return s + ": first differing pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
}

TEST(ScanlinePolygon, FillsAndOutlinesLandOnThePaintersPixels) {
    struct Case {
        const char* name;
        bool fill, outline;
    } cases[] = {{"fill", true, false}, {"outline", false, true}, {"fill and outline", true, true}};
    const auto polygons = GeneratedPolygons(3000, 20261212);
    ScanlinePolygon scanline;
    for (const Case& c : cases) {
        int differing = 0;
        for (const auto& polygon : polygons) {
            const QImage want = PainterPicture(polygon, c.fill, c.outline);
            QImage got = Backdrop();
            const PixelRows rows{reinterpret_cast<std::uint32_t*>(got.bits()), got.bytesPerLine() / 4};
            if (c.fill) scanline.Fill(rows, polygon, BrushRgb);
            if (c.outline) scanline.Outline(rows, polygon, PenRgb);
            if (want != got && ++differing <= 3) ADD_FAILURE() << c.name << ": " << Describe(polygon, want, got);
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// A canvas polygon is drawn without the painter only where nothing of it is clipped; whichever way it is
// drawn, it comes out as the painter draws it, in every clip, off the picture too.
TEST(ScanlinePolygon, CanvasPolygonsAreThePaintersInEveryClip) {
    const Point hexagon[] = {{4, 20}, {12, 3}, {36, 3}, {45, 24}, {36, 45}, {10, 44}};
    const Point notch[] = {{2, 2}, {46, 2}, {46, 46}, {24, 20}, {2, 46}};
    struct ClipCase {
        const char* name;
        std::vector<Point> polygon;  // none: no clip
        bool rectangle;
    } clips[] = {{"no clip", {}, false},
                 {"rectangle", {{6, 8}, {40, 8}, {40, 38}, {6, 38}}, true},
                 {"hexagon", {std::begin(hexagon), std::end(hexagon)}, false},
                 {"notched", {std::begin(notch), std::end(notch)}, false}};
    struct StateCase {
        const char* name;
        bool fill, outline;
        PenMode mode;
    } states[] = {{"fill and outline", true, true, PenMode::Copy},
                  {"fill", true, false, PenMode::Copy},
                  {"outline", false, true, PenMode::Copy},
                  {"fill in a mode that is not a copy", true, false, PenMode::NotXor},
                  {"fill and outline in a mode that is not a copy", true, true, PenMode::NotXor}};
    auto polygons = GeneratedPolygons(600, 7);
    // Off the picture, over its edges, and right against them.
    polygons.push_back({{-5, 10}, {20, -3}, {30, 30}});
    polygons.push_back({{0, 0}, {Side - 1, 0}, {Side - 1, Side - 1}, {0, Side - 1}});
    polygons.push_back({{1, 1}, {Side - 2, 1}, {Side - 2, Side - 2}});
    polygons.push_back({{40, 40}, {60, 44}, {52, 70}});
    polygons.push_back({{-20, -20}, {-4, -10}, {-8, -2}});
    for (const ClipCase& clip : clips)
        for (const StateCase& state : states) {
            int differing = 0;
            for (const auto& polygon : polygons) {
                QRegion region;
                if (!clip.polygon.empty()) {
                    QPolygon q;
                    for (Point p : clip.polygon) q << QPoint(p.X, p.Y);
                    region = clip.rectangle ? QRegion(q.boundingRect().adjusted(0, 0, -1, -1)) : QRegion(q, Qt::OddEvenFill);
                }
                const QImage want = PainterPicture(polygon, state.fill, state.outline, clip.polygon.empty() ? nullptr : &region,
                                                   state.mode == PenMode::NotXor);
                QImage got = Backdrop();
                {
                    QtCanvas canvas(got);
                    canvas.SetPen({RGB(0x20, 0x40, 0xE0), 1, state.outline ? PenStyle::Solid : PenStyle::Clear, state.mode});
                    canvas.SetBrush({RGB(0xC0, 0x30, 0x20), state.fill ? BrushStyle::Solid : BrushStyle::Clear, nullptr});
                    if (!clip.polygon.empty()) canvas.ClipPolygon(clip.polygon);
                    canvas.Polygon(polygon);
                }
                if (want != got && ++differing <= 3) ADD_FAILURE() << clip.name << ", " << state.name << ": " << Describe(polygon, want, got);
            }
            EXPECT_EQ(differing, 0) << clip.name << ", " << state.name;
        }
}

// One after another on one canvas, in turn in two colours, as a chart draws them: what the canvas keeps
// between them about the clip holds.
TEST(ScanlinePolygon, CanvasPolygonsDrawnOneAfterAnotherAreThePaintersInAClip) {
    const Point hexagon[] = {{4, 20}, {12, 3}, {36, 3}, {45, 24}, {36, 45}, {10, 44}};
    const QRegion region(QPolygon({{4, 20}, {12, 3}, {36, 3}, {45, 24}, {36, 45}, {10, 44}}), Qt::OddEvenFill);
    const Color brushes[2] = {RGB(0xC0, 0x30, 0x20), RGB(0x30, 0xA0, 0x50)};
    auto polygons = GeneratedPolygons(400, 99);
    // And small ones everywhere, the clip's edges and the picture's included.
    for (int y = 0; y + 3 < Side; ++y)
        for (int x = 0; x + 3 < Side; ++x) polygons.push_back({{x, y}, {x + 3, y + 1}, {x + 1, y + 3}});
    QImage want = Backdrop(), got = Backdrop();
    {
        QPainter painter(&want);
        QPen pen(QColor::fromRgba(PenRgb), 0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setClipRegion(region);
        QtCanvas canvas(got);
        canvas.SetPen({RGB(0x20, 0x40, 0xE0), 1, PenStyle::Solid, PenMode::Copy});
        canvas.ClipPolygon(hexagon);
        for (std::size_t k = 0; k < polygons.size(); ++k) {
            const Color brush = brushes[k % 2];
            painter.setBrush(QColor(RedOf(brush), GreenOf(brush), BlueOf(brush)));
            std::vector<QPoint> q;
            for (Point p : polygons[k]) q.push_back(QPoint(p.X, p.Y));
            painter.drawPolygon(q.data(), int(q.size()), Qt::OddEvenFill);
            canvas.SetBrush({brush, BrushStyle::Solid, nullptr});
            canvas.Polygon(polygons[k]);
        }
    }
    EXPECT_EQ(want, got) << Describe({}, want, got);
}

}  // namespace
}  // namespace fv
