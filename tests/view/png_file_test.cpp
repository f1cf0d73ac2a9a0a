// PNG files read back by Qt's own reader give exactly the picture's pixels, whatever the number of colours
// (each bit depth of the palette, and RGB past 256 colours) and whatever the width (packed rows).
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "view/png_file.h"

namespace fv {
namespace {

// A picture of w x h whose pixel at (x, y) takes one of `colours` colours, in stripes and blocks.
Bitmap Picture(int w, int h, int colours) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t k = std::uint32_t((x / 3 + y * 7 + (x * y) % 5) % colours);
            b.Pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 0xFF000000u | (k * 2654435761u & 0xFFFFFFu);
        }
    return b;
}

void ExpectSamePixels(const Bitmap& picture, const std::string& png, const std::string& what) {
    QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    ASSERT_FALSE(read.isNull()) << what;
    ASSERT_EQ(read.width(), picture.Width) << what;
    ASSERT_EQ(read.height(), picture.Height) << what;
    read = read.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if ((read.pixel(x, y) & 0xFFFFFFu) != (picture.Pixels[std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)] & 0xFFFFFFu))
                ++wrong;
    EXPECT_EQ(wrong, 0) << what;
}

TEST(PngFileTest, ReadBackGivesThePicturesPixelsAtEveryDepth) {
    struct Case {
        int width, height, colours;
        int bitDepth, colourType;  // as the file's header says
        const char* why;
    } cases[] = {
        {13, 5, 2, 1, 3, "two colours: one bit a pixel, a row ending inside a byte"},
        {17, 9, 4, 2, 3, "four colours: two bits a pixel"},
        {31, 8, 16, 4, 3, "sixteen colours: four bits a pixel"},
        {40, 30, 200, 8, 3, "up to 256 colours: a byte a pixel"},
        {1, 1, 1, 1, 3, "one pixel"},
        {1921, 301, 3, 2, 3, "a wide, tall picture: rows packed in several batches, the last one short"},
        {300, 300, 5000, 8, 2, "more than 256 colours: RGB"},
    };
    for (const Case& c : cases) {
        const Bitmap picture = Picture(c.width, c.height, c.colours);
        const std::string png = EncodePng(picture);
        ASSERT_GT(png.size(), 33u) << c.why;
        EXPECT_EQ(int(std::uint8_t(png[24])), c.bitDepth) << c.why;
        EXPECT_EQ(int(std::uint8_t(png[25])), c.colourType) << c.why;
        ExpectSamePixels(picture, png, c.why);
    }
}

TEST(PngFileTest, APictureWithFewColoursIsSmallAndAFileIsWrittenOrRefused) {
    // A chart-like picture: white with a few lines, 1920 x 1080.
    Bitmap chart(1920, 1080, 0xFFFFFFFFu);
    for (int x = 0; x < 1920; ++x) {
        chart.Pixels[std::size_t(540 + (x % 200) - 100) * 1920 + std::size_t(x)] = 0xFFFF0000u;
        chart.Pixels[std::size_t(1000) * 1920 + std::size_t(x)] = 0xFF000000u;
    }
    testing::TempDir dir;
    const std::string path = dir.File("chart.png");
    ASSERT_TRUE(WritePngFile(chart, path));
    EXPECT_LT(std::filesystem::file_size(path), 60000u) << "a palette picture packs well";
    QImage read(QString::fromStdString(path));
    EXPECT_EQ(read.size(), QSize(1920, 1080));
    EXPECT_EQ(read.pixel(5, 1000) & 0xFFFFFFu, 0u);

    EXPECT_FALSE(WritePngFile(chart, dir.File("no/such/folder/chart.png")));
    EXPECT_FALSE(WritePngFile(Bitmap(), dir.File("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
}

}  // namespace
}  // namespace fv
