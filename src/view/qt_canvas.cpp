// The raster canvas over QPainter.
#include "view/qt_canvas.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <string>

#include "view/qt_convert.h"

namespace fv {

namespace {

// Faces with the same metrics as the ones the program's charts name.
QString PinnedFamily(const std::string& name) {
    static const std::map<std::string, const char*> pinned = {
        {"arial", "Liberation Sans"},           {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},   {"sans serif", "Liberation Sans"},
        {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
        {"courier new", "Liberation Mono"},     {"courier", "Liberation Mono"},
    };
    std::string key;
    for (char c : name) key += char(std::tolower(static_cast<unsigned char>(c)));
    auto it = pinned.find(key);
    return it != pinned.end() ? QString::fromLatin1(it->second) : ToQString(name);
}

QColor ToColor(Color c) { return ToQColor(c); }

QPainter::CompositionMode ToMode(PenMode m) {
    switch (m) {
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not: return QPainter::RasterOp_NotDestination;
    case PenMode::Copy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QBrush ToQBrush(const Brush& b) {
    if (b.Pattern && !b.Pattern->Empty()) return QBrush(ToQImage(*b.Pattern));
    switch (b.Style) {
    case BrushStyle::Solid: return QBrush(ToColor(b.BrushColor));
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal: return QBrush(ToColor(b.BrushColor), Qt::HorPattern);
    case BrushStyle::Vertical: return QBrush(ToColor(b.BrushColor), Qt::VerPattern);
    case BrushStyle::FDiagonal: return QBrush(ToColor(b.BrushColor), Qt::FDiagPattern);
    case BrushStyle::BDiagonal: return QBrush(ToColor(b.BrushColor), Qt::BDiagPattern);
    case BrushStyle::Cross: return QBrush(ToColor(b.BrushColor), Qt::CrossPattern);
    case BrushStyle::DiagCross: return QBrush(ToColor(b.BrushColor), Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

QPen ToQPen(const Pen& p, int width) {
    if (p.Style == PenStyle::Clear) return QPen(Qt::NoPen);
    // Width 0 and 1 are both the one-pixel cosmetic pen.
    QPen pen(ToColor(p.PenColor), width <= 1 ? 0 : width);
    pen.setCapStyle(Qt::FlatCap);  // a one-pixel line then leaves out its last pixel
    pen.setJoinStyle(Qt::MiterJoin);
    auto dashes = DashPattern(p.Style, width);
    if (!dashes.empty()) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    return pen;
}

// Angle in degrees, counter-clockwise on screen, of the ray from the centre of `box` through p.
double RayAngle(const PixelRect& box, Point p) {
    double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
    return std::atan2(-(p.Y - cy), p.X - cx) * 180.0 / std::numbers::pi;
}

// The box of an outlined shape: a one-pixel outline lies on Left..Right-1.
QRect OutlineBox(const PixelRect& r) { return QRect(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)); }

// Memory not yet touched that a large picture is about to fill: the system may back it with large pages,
// so that filling it costs a few page faults instead of one for every 4 KiB. Small blocks are left alone.
void AdviseLargePages(void* memory, std::size_t bytes) {
    if (bytes < (std::size_t(4) << 20)) return;
    const std::uintptr_t page = 4096, start = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(page - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// A white-to-be picture of w x h. A large one lives in memory of its own that the system may back with
// large pages: touching it first then costs a few page faults instead of one for every 4 KiB.
QImage PictureMemory(int w, int h) {
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    if (bytes < (std::size_t(4) << 20)) return QImage(w, h, QImage::Format_RGB32);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return QImage(w, h, QImage::Format_RGB32);
    madvise(memory, bytes, MADV_HUGEPAGE);
    struct Mapping {
        void* at;
        std::size_t bytes;
    };
    return QImage(
        static_cast<uchar*>(memory), w, h, qsizetype(w) * 4, QImage::Format_RGB32,
        [](void* m) {
            auto* mapping = static_cast<Mapping*>(m);
            munmap(mapping->at, mapping->bytes);
            delete mapping;
        },
        new Mapping{memory, bytes});
}

class QtSurface : public Surface {
public:
    QtSurface(int w, int h) : image(PictureMemory(std::max(1, w), std::max(1, h))), size{std::max(0, w), std::max(0, h)} {
        image.fill(Qt::white);
        canvas = std::make_unique<QtCanvas>(image);
    }
    Canvas& GetCanvas() override { return *canvas; }
    Size GetSize() const override { return size; }
    Bitmap ToBitmap() const override {
        canvas->Flush();
        // The picture's pixels are 0xFFRRGGBB already: the rows of its size are copied as they are.
        Bitmap b;
        if (size.Width <= 0 || size.Height <= 0) return b;
        b.Width = size.Width;
        b.Height = size.Height;
        b.Pixels.reserve(std::size_t(size.Width) * std::size_t(size.Height));
        AdviseLargePages(b.Pixels.data(), b.Pixels.capacity() * sizeof(std::uint32_t));
        for (int y = 0; y < size.Height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            b.Pixels.insert(b.Pixels.end(), row, row + size.Width);
        }
        return b;
    }
    const QImage& Picture() const {
        canvas->Flush();
        return image;
    }

private:
    QImage image;
    Size size;
    std::unique_ptr<QtCanvas> canvas;
};

}  // namespace

QFont CanvasQFont(const Font& font) {
    QFont q(PinnedFamily(font.Name));
    q.setPixelSize(FontPixelSize(font.Size));
    q.setBold(font.Style & FsBold);
    q.setItalic(font.Style & FsItalic);
    q.setUnderline(font.Style & FsUnderline);
    q.setStrikeOut(font.Style & FsStrikeOut);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

QtCanvas::QtCanvas(QImage& image) : image(image) {
    // The picture's own pixels (a picture shared with a copy gets pixels of its own first), where polygons
    // are drawn without the painter too. A copy made while the painter paints copies the pixels.
    std::uint32_t* pixels = image.isNull() ? nullptr : reinterpret_cast<std::uint32_t*>(image.bits());
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QImage::Format format = image.format();
    if (painter.isActive() && pixels && pixels == reinterpret_cast<const std::uint32_t*>(image.constBits()) &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied))
        rows = {pixels, image.bytesPerLine() / 4};
}

QtCanvas::~QtCanvas() {
    Flush();
    painter.end();
}

std::unique_ptr<Surface> QtCanvas::CreateSurface(int width, int height) {
    return std::make_unique<QtSurface>(width, height);
}

std::unique_ptr<Surface> CreateRasterSurface(int width, int height) { return std::make_unique<QtSurface>(width, height); }

void QtCanvas::Sync() {
    if (syncedVersion == StateVersion()) return;
    Flush();
    syncedVersion = StateVersion();
    const Pen& pen = GetPen();
    const int width = DevicePenWidth();
    gatherLines = pen.Style == PenStyle::Solid && width <= 1 && pen.Mode == PenMode::Copy;
    painter.setPen(ToQPen(pen, width));
    painter.setBrush(ToQBrush(GetBrush()));
    painter.setBackground(QBrush(ToColor(GetBackColor())));
    // An opaque background shows only in the gaps of a dashed pen or a hatched brush (and behind text,
    // which sets it for itself). Qt draws every line more slowly with it, solid ones too, so the painter
    // has it only where it shows.
    const Qt::BrushStyle brush = painter.brush().style();
    const bool gaps = painter.pen().style() == Qt::CustomDashLine ||
                      (brush >= Qt::HorPattern && brush <= Qt::DiagCrossPattern) || brush == Qt::TexturePattern;
    painter.setBackgroundMode(GetBackMode() == BackMode::Opaque && gaps ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setCompositionMode(ToMode(GetPen().Mode));

    direct.stale = true;
}

void QtCanvas::SyncDirect() {
    direct.stale = false;
    // Every canvas colour is opaque: the same pixel in every 32-bit picture format.
    auto pixel = [](Color c) {
        const Color r = ResolveColor(c);
        return 0xFF000000u | std::uint32_t(RedOf(r)) << 16 | std::uint32_t(GreenOf(r)) << 8 | std::uint32_t(BlueOf(r));
    };
    const Pen& pen = GetPen();
    const Brush& brush = GetBrush();
    const bool pattern = brush.Pattern && !brush.Pattern->Empty();
    direct.fill = !pattern && brush.Style == BrushStyle::Solid;
    direct.outline = pen.Style != PenStyle::Clear;
    direct.brushPixel = pixel(brush.BrushColor);
    direct.penPixel = pixel(pen.PenColor);
    const bool plainBrush = direct.fill || (!pattern && brush.Style == BrushStyle::Clear);
    // The pen's mode holds for the fill too.
    const bool plainPen = pen.Mode == PenMode::Copy && (!direct.outline || (pen.Style == PenStyle::Solid && DevicePenWidth() <= 1));
    direct.state = rows.Bits && plainBrush && plainPen;
}

bool QtCanvas::DrawPolygonDirect(std::span<const Point> pts) {
    if (direct.stale) SyncDirect();
    // Polygons of many corners (ellipses, curves) are the painter's.
    if (!direct.state || pts.size() < 3 || pts.size() > 64) return false;
    int left = pts[0].X, right = left, top = pts[0].Y, bottom = top;
    for (Point p : pts) left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    // The polygon's pixels lie within its corners' box and one pixel around it.
    if (left < 1 || top < 1 || right + 1 >= image.width() || bottom + 1 >= image.height()) return false;
    if (GetClip().Active) {
        if (!direct.clipRowsValid) MakeClipRows();
        // Inside the clip's large box, or the box last found inside it: nothing to look at again. Else the
        // rows are looked at, and the box they leave inside the clip kept.
        auto within = [&](const QRect& box) {
            return left - 1 >= box.left() && right + 1 <= box.right() && top - 1 >= box.top() && bottom + 1 <= box.bottom();
        };
        if (!within(direct.clipBox) && !within(direct.insideClip)) {
            int from = std::numeric_limits<int>::min(), to = std::numeric_limits<int>::max();
            for (int y = top - 1; y <= bottom + 1; ++y) {
                const auto [rowFrom, rowTo] = direct.clipRows[std::size_t(y)];
                if (rowFrom > left - 1 || rowTo <= right + 1) return false;
                from = std::max(from, rowFrom), to = std::min(to, rowTo);
            }
            direct.insideClip = QRect(QPoint(from, top - 1), QPoint(to - 1, bottom + 1));
        }
    }
    if (direct.fill) scanline.Fill(rows, pts, direct.brushPixel);
    if (direct.outline) scanline.Outline(rows, pts, direct.penPixel);
    return true;
}

const std::vector<QPoint>& QtCanvas::ToQPoints(std::span<const Point> pts) {
    points.resize(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) points[i] = QPoint(pts[i].X, pts[i].Y);
    return points;
}

void QtCanvas::Flush() {
    if (!column.Open()) return;
    Point low, high;
    column.Close(low, high);
    DrawSegment(low, high);
}

void QtCanvas::DrawSegment(Point from, Point to) {
    // As a polyline of two points: the painter's own lines may end a pixel apart from it.
    const QPoint seg[2] = {QPoint(from.X, from.Y), QPoint(to.X, to.Y)};
    painter.drawPolyline(seg, 2);
}

void QtCanvas::DrawLine(Point from, Point to) {
    Sync();
    if (gatherLines && from.X == to.X && from.Y != to.Y) {
        if (column.Open() && !column.Continues(from)) Flush();
        column.Take(from, to);
        return;
    }
    Flush();
    DrawSegment(from, to);
}

void QtCanvas::DoPixel(Point p, Color c) {
    Flush();
    // Through the painter, so that the clip holds for a pixel too.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(p.X, p.Y, 1, 1), ToColor(c));
    painter.restore();
}

void QtCanvas::DoPolyline(std::span<const Point> pts) {
    if (pts.size() == 2) {
        DrawLine(pts[0], pts[1]);
        return;
    }
    Flush();
    Sync();
    const auto& q = ToQPoints(pts);
    painter.drawPolyline(q.data(), int(q.size()));
}

void QtCanvas::DoPolygon(std::span<const Point> pts) {
    Flush();
    Sync();
    if (DrawPolygonDirect(pts)) return;
    const auto& q = ToQPoints(pts);
    painter.drawPolygon(q.data(), int(q.size()), Qt::OddEvenFill);
}

void QtCanvas::DoRectangle(const PixelRect& r) {
    Flush();
    Sync();
    painter.drawRect(OutlineBox(r));
}

void QtCanvas::DoFillRect(const PixelRect& r) {
    Flush();
    Sync();
    if (r.Empty()) return;
    // The brush alone, copied as it is whatever the pen's mode.
    QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), painter.brush());
    painter.setCompositionMode(mode);
}

void QtCanvas::DoEllipse(const PixelRect& r) {
    Flush();
    Sync();
    painter.drawEllipse(OutlineBox(r));
}

void QtCanvas::DoRoundRect(const PixelRect& r, Size corner) {
    Flush();
    Sync();
    painter.drawRoundedRect(OutlineBox(r), corner.Width / 2.0, corner.Height / 2.0);
}

void QtCanvas::DoArc(ArcKind kind, const PixelRect& box, Point start, Point end) {
    Flush();
    Sync();
    double a = RayAngle(box, start), b = RayAngle(box, end);
    double span = std::fmod(b - a + 720.0, 360.0);
    if (span == 0) span = 360;  // the same ray both ways round is the whole ellipse
    int a16 = int(std::lround(a * 16)), s16 = int(std::lround(span * 16));
    if (kind == ArcKind::Arc)
        painter.drawArc(OutlineBox(box), a16, s16);
    else
        painter.drawPie(OutlineBox(box), a16, s16);
}

void QtCanvas::DoBezier(std::span<const Point> pts) {
    Flush();
    Sync();
    QPainterPath path(QPointF(pts[0].X, pts[0].Y));
    for (std::size_t i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
    painter.strokePath(path, painter.pen());
}

void QtCanvas::DoText(Point p, std::string_view text, const Font& deviceFont) {
    Flush();
    Sync();
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QFont f = CanvasQFont(deviceFont);
    QFontMetrics m(f);
    // The point is the top-left of the text cell unless the alignment says otherwise.
    unsigned align = GetTextAlign();
    int w = m.horizontalAdvance(s);
    int dx = (align & TaHorizontalMask) == TaCenter ? -w / 2 : (align & TaHorizontalMask) == TaRight ? -w : 0;
    int dy = (align & TaVerticalMask) == TaBaseline ? 0 : (align & TaVerticalMask) == TaBottom ? -m.descent() : m.ascent();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBackgroundMode(GetBackMode() == BackMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setFont(f);
    painter.setPen(ToColor(deviceFont.FontColor));
    painter.translate(p.X, p.Y);
    // Tenths of a degree, counter-clockwise.
    if (deviceFont.Angle != 0) painter.rotate(-deviceFont.Angle / 10.0);
    if (GetBackMode() == BackMode::Opaque)
        painter.fillRect(QRect(dx, dy - m.ascent(), w, m.height()), ToColor(GetBackColor()));
    painter.drawText(QPoint(dx, dy), s);
    painter.restore();
}

Size QtCanvas::DoTextExtent(std::string_view text, const Font& deviceFont) {
    // The key holds all that CanvasQFont makes the font from (its colour and angle do not size it).
    std::string key = deviceFont.Name;
    key += '\0';
    key += std::to_string(deviceFont.Size);
    key += '\0';
    key += std::to_string(deviceFont.Style);
    key += '\0';
    key += text;
    if (auto found = measured.find(key); found != measured.end()) return found->second;
    QFontMetrics m(CanvasQFont(deviceFont));
    const Size extent{m.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))), m.height()};
    if (measured.size() >= MeasuredLimit) measured.clear();
    measured.emplace(std::move(key), extent);
    return extent;
}

void QtCanvas::DoImage(const PixelRect& r, const Bitmap& picture) {
    Flush();
    QImage q = ToQImage(picture);
    if (q.isNull() || r.Empty()) return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (r.Width() == q.width() && r.Height() == q.height())
        painter.drawImage(QPoint(r.Left, r.Top), q);
    else
        painter.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), q);
    painter.restore();
}

void QtCanvas::DoSurface(Point p, const Surface& s, bool monochrome) {
    Flush();
    auto* own = dynamic_cast<const QtSurface*>(&s);
    if (!own) {
        Canvas::DoSurface(p, s, monochrome);
        return;
    }
    Size z = s.GetSize();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (monochrome) {
        QImage mono = own->Picture().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        painter.drawImage(QPoint(p.X, p.Y), mono, QRect(0, 0, z.Width, z.Height));
    } else {
        painter.drawImage(QPoint(p.X, p.Y), own->Picture(), QRect(0, 0, z.Width, z.Height));
    }
    painter.restore();
}

void QtCanvas::ClipChanged() {
    Flush();
    const ClipArea& clip = GetClip();
    if (!clip.Active) {
        painter.setClipping(false);
        return;
    }
    // Switched on again before the new clip is set: a clip set while clipping is off is not kept by a
    // fill the painter takes its fast path for (with a transparent background).
    painter.setClipping(true);
    if (clip.IsRectangle()) {
        PixelRect b = clip.Bounds();
        painter.setClipRect(QRect(b.Left, b.Top, b.Width(), b.Height()));
        direct.clip = QRegion(b.Left, b.Top, std::max(0, b.Width()), std::max(0, b.Height()));
        direct.clipRowsValid = false;
        return;
    }
    // The same polygon as the last one (each series of a 3D chart is clipped to the same cube, the chart's
    // area between them): its region is the one worked out then.
    if (clipPolygon.empty() || clipPolygon != clip.Polygon) {
        const auto& q = ToQPoints(clip.Polygon);
        clipPolygonRegion = QRegion(QPolygon(QList<QPoint>(q.begin(), q.end())), Qt::OddEvenFill);
        clipPolygon = clip.Polygon;
    }
    const QRegion& region = clipPolygonRegion;
    painter.setClipRegion(region);
    direct.clip = region;
    direct.clipRowsValid = false;
}

void QtCanvas::MakeClipRows() {
    direct.clipRowsValid = true;
    direct.insideClip = QRect();
    // A row of the clip that is not one run of pixels is left to the painter (an empty run).
    direct.clipRows.assign(std::size_t(image.height()), {0, 0});
    std::vector<char> seen(std::size_t(image.height()), 0);
    for (const QRect& r : direct.clip) {
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y) {
            auto& [from, to] = direct.clipRows[std::size_t(y)];
            if (seen[std::size_t(y)] == 2) continue;
            if (!seen[std::size_t(y)]) from = r.left(), to = r.right() + 1, seen[std::size_t(y)] = 1;
            else if (r.left() == to) to = r.right() + 1;
            else if (r.right() + 1 == from) from = r.left();
            else from = 0, to = 0, seen[std::size_t(y)] = 2;
        }
    }
    // A large box inside the clip: grown from its widest row, a row up or down at a time, as long as the
    // box does not shrink.
    direct.clipBox = QRect();
    const auto& clipRows = direct.clipRows;
    const int height = int(clipRows.size());
    int widest = -1;
    for (int y = 0; y < height; ++y)
        if (clipRows[std::size_t(y)].second > clipRows[std::size_t(y)].first &&
            (widest < 0 || clipRows[std::size_t(y)].second - clipRows[std::size_t(y)].first >
                               clipRows[std::size_t(widest)].second - clipRows[std::size_t(widest)].first))
            widest = y;
    if (widest < 0) return;
    int boxTop = widest, boxBottom = widest, boxFrom = clipRows[std::size_t(widest)].first, boxTo = clipRows[std::size_t(widest)].second;
    auto area = [](int rowsFrom, int rowsTo, int from, int to) { return std::int64_t(rowsTo - rowsFrom + 1) * std::max(0, to - from); };
    for (;;) {
        std::int64_t up = -1, down = -1;
        if (boxTop > 0)
            up = area(boxTop - 1, boxBottom, std::max(boxFrom, clipRows[std::size_t(boxTop - 1)].first),
                      std::min(boxTo, clipRows[std::size_t(boxTop - 1)].second));
        if (boxBottom + 1 < height)
            down = area(boxTop, boxBottom + 1, std::max(boxFrom, clipRows[std::size_t(boxBottom + 1)].first),
                        std::min(boxTo, clipRows[std::size_t(boxBottom + 1)].second));
        const std::int64_t now = area(boxTop, boxBottom, boxFrom, boxTo);
        if (std::max(up, down) < now || std::max(up, down) <= 0) break;
        const int y = up >= down ? --boxTop : ++boxBottom;
        boxFrom = std::max(boxFrom, clipRows[std::size_t(y)].first), boxTo = std::min(boxTo, clipRows[std::size_t(y)].second);
    }
    direct.clipBox = QRect(QPoint(boxFrom, boxTop), QPoint(boxTo - 1, boxBottom));
}

}  // namespace fv
