// The names the depth axis writes in zoomed 3D views, as the Qt canvas draws them: each name stands whole
// (whole letters, whole inside the clip it is written under, inside the chart's area) or is left out; no
// name is cut by the picture's clip into a stripe over the chart. Over views, sizes from the chart
// window's smallest, zooms, series counts and names of CJK and ASCII letters.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "view/reference_pictures.h"
#include "view/text_boxes.h"
#include "view/zoomed_line_chart.h"

namespace fv {
namespace {

// The text canvas that notes as well the clip each text is written under.
class ClipNotingCanvas : public TextBoxCanvas {
public:
    using TextBoxCanvas::TextBoxCanvas;
    std::vector<ClipArea> clips;

protected:
    void DoText(Point p, std::string_view text, const Font& deviceFont) override {
        TextBoxCanvas::DoText(p, text, deviceFont);
        clips.push_back(GetClip());
    }
};

// Whether `text` is the name, or the name shortened: its start, an ellipsis, and its end, whole letters.
bool PartOfName(const std::string& text, const std::string& name) {
    if (text == name) return true;
    const std::string ellipsis = "\u2026";
    const std::size_t at = text.find(ellipsis);
    if (at == std::string::npos) return false;
    const std::string head = text.substr(0, at), tail = text.substr(at + ellipsis.size());
    return name.compare(0, head.size(), head) == 0 && name.size() >= head.size() + tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ZoomedDepthNamesPictures, EachNameStandsWholeInsideTheAreaOrIsLeftOut) {
    struct Names {
        const char* name;
        std::string text;
        const char* why;
    };
    std::string cjk;
    for (int i = 0; i < 3; ++i) cjk += "\u6708\u6b21\u58f2\u4e0a\u9ad8";  // 15 CJK letters
    const Names names[] = {
        {"cjk", cjk, "wide letters, each three bytes: a cut name keeps whole letters"},
        {"ascii", "Monthly revenue of the region", "a long ASCII name"},
        {"short", "Sales", "a name that fits whole"},
    };
    const ZoomView views[] = {{"window3d", true, 345, 345}, {"perspective", false, 345, 345}, {"turned", false, 330, 340}};
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{577, 90}, {577, 170}};
    int written = 0;
    for (const Names& n : names)
        for (const ZoomView& v : views)
            for (const Size& size : sizes)
                for (int fields : {1, 3})
                    for (int zoom : {100, 140, 170, 200, 300}) {
                        const std::string name = std::string(n.name) + "_" + v.name + "_" + std::to_string(size.height) + "_" +
                                                 std::to_string(fields) + "_" + std::to_string(zoom);
                        SCOPED_TRACE(name + ": " + n.why);
                        ZoomedLineChart c(size.width, size.height, fields, 31, 110, 140 / fields);
                        std::vector<std::string> titles;
                        for (int i = 0; i < fields; ++i) {
                            titles.push_back(n.text + (fields > 1 ? " " + std::to_string(i + 1) : ""));
                            c.series[std::size_t(i)]->SetTitle(titles.back());
                        }
                        c.Show(v, zoom);
                        c.chart.DepthAxis().SetVisible(true);
                        c.chart.SetBufferedDisplay(false);
                        QImage image = WhiteImage(size.width, size.height);
                        ClipNotingCanvas canvas(image);
                        c.chart.Paint(canvas);
                        canvas.Flush();
                        image.save(QString::fromStdString(std::string(FOLIVEX_BINARY_DIR) + "/zoomed_depth_names_" + name + ".png"));
                        const PixelRect area = c.chart.ChartAreaRect;
                        const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
                        const PixelRect legend = c.chart.Legend().RectLegend;
                        const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
                        for (std::size_t k = 0; k < canvas.texts.size(); ++k) {
                            const TextBoxCanvas::Written& t = canvas.texts[k];
                            if (legendBox.intersects(t.box)) continue;  // the legend's own names
                            bool isName = false;
                            for (const std::string& title : titles) isName = isName || PartOfName(t.text, title);
                            // Any other text that is no number nor the title would be a name cut wrongly.
                            const bool other = t.text == "Chart Vue" || t.text.find_first_not_of("0123456789,.-") == std::string::npos;
                            EXPECT_TRUE(isName || other) << "\"" << t.text << "\" is no whole-lettered name";
                            if (!isName) continue;
                            ++written;
                            EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" at " << t.box.left() << "," << t.box.top()
                                                                  << " .. " << t.box.right() << "," << t.box.bottom()
                                                                  << " reaches out of the chart's area";
                            const ClipArea& clip = canvas.clips[k];
                            if (clip.Active) {
                                const PixelRect b = clip.Bounds();
                                EXPECT_TRUE(QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)).contains(t.box))
                                    << "\"" << t.text << "\" at " << t.box.left() << "," << t.box.top() << " .. " << t.box.right()
                                    << "," << t.box.bottom() << " is cut by the clip " << b.Left << "," << b.Top << " .. "
                                    << b.Right << "," << b.Bottom;
                            }
                        }
                    }
    EXPECT_GT(written, 50) << "names written";
}

}  // namespace
}  // namespace fv
