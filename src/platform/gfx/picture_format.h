// Which picture formats the program reads, told by a file's first bytes, never by its name: JPEG, PNG,
// GIF and BMP. The picture loader on screen decodes only a file this rule names, as that format, and the
// loader of the headless tests takes exactly the files it names, so both refuse the same files.
//
// Rules:
// - JPEG starts FF D8 FF; PNG with its eight-byte signature; GIF with "GIF87a" or "GIF89a"; BMP with "BM"
//   and, at byte 14, the size of one of the known info headers (12, 16, 40, 52, 56, 64, 108 or 124).
// - Anything else (a text, an empty file, a folder, a missing file) is no picture.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fv {

enum class PictureFormat { None, Jpeg, Png, Gif, Bmp };

// How many first bytes of a file decide its format.
constexpr std::size_t PictureSignatureLength = 18;

PictureFormat PictureFormatOf(std::string_view firstBytes);
// The format of the file at path (its first bytes read); None when it cannot be read.
PictureFormat PictureFileFormat(const std::string& path);
// The format's usual name, as image libraries know it: "jpeg", "png", "gif", "bmp"; empty for None.
const char* PictureFormatName(PictureFormat format);

}  // namespace fv
