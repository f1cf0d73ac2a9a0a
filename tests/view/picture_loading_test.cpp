// The picture loader on screen and the stand-in of the headless tests take and refuse the same files: the
// formats the program reads, told by their first bytes, whatever the file is called.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/scripted_services.h"
#include "platform/gfx/picture_format.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"
#include "view/qt_services.h"

namespace fv {
namespace {

// A small picture in a format, as Qt writes it.
std::string PictureBytes(const char* format) {
    // Five pixels wide, the width the loop below expects of every loaded picture that is not a
    // GIF.
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is reported here but the test goes on, with an empty string that then counts
    // as no picture.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the whole file
    // is on disk before it is read, and binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PictureLoadingTest, TheScreenAndTheStandInTakeAndRefuseTheSameFiles) {
    fv::testing::TempDir dir;
    const std::string png = PictureBytes("PNG"), jpeg = PictureBytes("JPEG"), bmp = PictureBytes("BMP");
    // Qt reads GIF but writes none.
    const std::string gif = fv::testing::PictureFileBytes(PictureFormat::Gif);
    // Each case gives a file name, its bytes, the format its content should be detected as, and
    // the trace text.
    struct Case { const char* name; std::string bytes; PictureFormat format; const char* why; } cases[] = {
        {"car.png", png, PictureFormat::Png, "a PNG"},
        {"car.jpg", jpeg, PictureFormat::Jpeg, "a JPEG"},
        {"car.bmp", bmp, PictureFormat::Bmp, "a BMP"},
        {"car.gif", gif, PictureFormat::Gif, "a GIF"},
        {"car.txt", png, PictureFormat::Png, "a PNG under another name is still a picture"},
        {"photo.jpg", png, PictureFormat::Png, "a PNG called .jpg is read as the PNG it is"},
        {"notes.jpg", "these are notes, not a picture\n", PictureFormat::None, "a text called .jpg"},
        {"empty.png", "", PictureFormat::None, "an empty file"},
        {"x.jpg", "x", PictureFormat::None, "one byte"},
        {"bm.bmp", "BM this is a memo that starts with BM\n", PictureFormat::None, "BM with no BMP header after it"},
        {"gif.gif", "GIF is a word\n", PictureFormat::None, "GIF with no version"},
    };
    QtImages screen;
    ScriptedImages standIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = dir.File(c.name);
        Write(path, c.bytes);
        // The format comes from the content, not the name, as the car.txt and photo.jpg cases
        // show.
        EXPECT_EQ(PictureFileFormat(path), c.format);
        // Both loaders must agree with the detected format: a picture exactly when a format is
        // found.
        const bool picture = c.format != PictureFormat::None;
        BitmapPtr shown = screen.LoadImage(path);
        EXPECT_EQ(shown != nullptr, picture) << "on screen";
        EXPECT_EQ(standIn.LoadImage(path) != nullptr, picture) << "in the headless tests";
        // The GIF bytes are expected to hold a picture one pixel wide.
        if (shown) EXPECT_EQ(shown->Width, c.format == PictureFormat::Gif ? 1 : 5);
    }
    // Neither a folder nor a missing file is a picture, and each loader gives null for both.
    for (const std::string& path : {dir.Path(), dir.File("missing.png")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PictureFileFormat(path), PictureFormat::None);
        EXPECT_EQ(screen.LoadImage(path), nullptr);
        EXPECT_EQ(standIn.LoadImage(path), nullptr);
    }
}

}  // namespace
}  // namespace fv
