// Pictures drawn off screen through a Qt canvas that notes the box of every text it writes, as it covers
// the picture (turned texts by their turned cell), and the check a reader makes of them: no two texts touch
// and each lies inside the picture.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "view/qt_canvas.h"
#include "view/reference_pictures.h"

namespace fv {

// A Qt canvas that notes each text it writes with the box the text covers on the picture.
class TextBoxCanvas : public QtCanvas {
public:
    using QtCanvas::QtCanvas;
    struct Written {
        std::string text;
        QRect box;
    };
    std::vector<Written> texts;
    std::vector<QRect> rectangles;

protected:
    void DoRectangle(const PixelRect& r) override {
        QtCanvas::DoRectangle(r);
        rectangles.push_back(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
    }
    void DoText(Point p, std::string_view text, const Font& deviceFont) override {
        QtCanvas::DoText(p, text, deviceFont);
        QFontMetrics m(CanvasQFont(deviceFont));
        QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
        unsigned align = GetTextAlign();
        int w = m.horizontalAdvance(s);
        int dx = (align & TaHorizontalMask) == TaCenter ? -w / 2 : (align & TaHorizontalMask) == TaRight ? -w : 0;
        int top = (align & TaVerticalMask) == TaBaseline ? -m.ascent()
                  : (align & TaVerticalMask) == TaBottom ? -m.height()
                                                           : 0;
        // The cell in the text's own frame, turned about the point as the canvas turns it.
        double turn = deviceFont.Angle / 10.0 * 3.14159265358979323846 / 180;
        double c = std::cos(turn), sn = std::sin(turn);
        double left = 1e9, right = -1e9, up = 1e9, down = -1e9;
        for (int u : {dx, dx + w})
            for (int v : {top, top + m.height()}) {
                double x = p.X + u * c + v * sn, y = p.Y - u * sn + v * c;
                left = std::min(left, x), right = std::max(right, x), up = std::min(up, y), down = std::max(down, y);
            }
        // A pixel of the glyphs' own margin is no overlap.
        texts.push_back({std::string(text), QRect(QPoint(int(std::lround(left)) + 1, int(std::lround(up)) + 1),
                                                  QPoint(int(std::lround(right)) - 2, int(std::lround(down)) - 2))});
    }
};

struct Drawn {
    QImage image;
    std::vector<TextBoxCanvas::Written> texts;
    std::vector<QRect> rectangles;
};

inline Drawn Draw(TChart& chart, const std::string& file) {
    chart.SetBufferedDisplay(false);
    Drawn d{WhiteImage(chart.Width(), chart.Height()), {}};
    {
        TextBoxCanvas canvas(d.image);
        chart.Paint(canvas);
        d.texts = canvas.texts;
        d.rectangles = canvas.rectangles;
        canvas.Flush();
    }
    d.image.save(QString::fromStdString((std::filesystem::path(FOLIVEX_BINARY_DIR) / file).string()));
    return d;
}

// No two texts touch, and each lies inside the chart.
inline void ExpectApartAndInside(const Drawn& d) {
    QRect chart(0, 0, d.image.width(), d.image.height());
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        EXPECT_TRUE(chart.contains(d.texts[i].box)) << "\"" << d.texts[i].text << "\" runs out of the chart";
        for (std::size_t j = i + 1; j < d.texts.size(); ++j)
            EXPECT_FALSE(d.texts[i].box.intersects(d.texts[j].box))
                << "\"" << d.texts[i].text << "\" and \"" << d.texts[j].text << "\" overlap";
    }
}

}  // namespace fv
