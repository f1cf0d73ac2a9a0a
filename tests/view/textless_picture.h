// A chart's picture drawn without its texts, laid out as with them: where a text stood, what else the chart
// draws there shows (a series, a wall, a line), or only the panel's colour where nothing else is drawn.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>
#include <string_view>

#include "chart/chart.h"
#include "view/qt_canvas.h"
#include "view/reference_pictures.h"

namespace fv {

class TextlessCanvas : public QtCanvas {
public:
    using QtCanvas::QtCanvas;

protected:
    void DoText(Point, std::string_view, const Font&) override {}
};

inline QImage TextlessPicture(TChart& chart) {
    chart.SetBufferedDisplay(false);
    QImage image = WhiteImage(chart.Width(), chart.Height());
    {
        TextlessCanvas canvas(image);
        chart.Paint(canvas);
        canvas.Flush();
    }
    return image;
}

// The pixels within `box` that are not `panel`'s colour.
inline int PixelsDrawnIn(const QImage& image, const QRect& box, QRgb panel) {
    int drawn = 0;
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
            if (image.pixel(x, y) != panel) ++drawn;
    return drawn;
}

}  // namespace fv
