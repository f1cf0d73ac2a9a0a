// Telling a picture's format by its first bytes.
#include "platform/gfx/picture_format.h"

#include <cstdint>
#include <fstream>

namespace fv {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Reads four bytes from `at` on, the first as the lowest; the caller must ensure that at + 4 does
// not pass the end, as the size check before the BMP case does for bytes 14 to 17.
std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view b) {
    using namespace std::string_view_literals;
    if (StartsWith(b, "\xFF\xD8\xFF"sv)) return PictureFormat::Jpeg;
    if (StartsWith(b, "\x89PNG\r\n\x1A\n"sv)) return PictureFormat::Png;
    if (StartsWith(b, "GIF87a"sv) || StartsWith(b, "GIF89a"sv)) return PictureFormat::Gif;
    // The second condition keeps a two-byte "BM" text, or any file shorter than the signature
    // length, from reading past its end.
    if (StartsWith(b, "BM"sv) && b.size() >= 18) {
        switch (Little32(b, 14)) {
        case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: return PictureFormat::Bmp;
        default: break;
        }
    }
    return PictureFormat::None;
}

PictureFormat PictureFileFormat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return PictureFormat::None;
    char head[PictureSignatureLength] = {};
    // A file shorter than the buffer reads fewer bytes, and gcount passes only those on, so the
    // zeroed rest never matches.
    in.read(head, sizeof head);
    // A folder opens but reads nothing.
    return PictureFormatOf(std::string_view(head, std::size_t(in.gcount())));
}

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Png: return "png";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::None: break;
    }
    // Reached only for None.
    return "";
}

}  // namespace fv
