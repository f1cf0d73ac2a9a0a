// Writing a picture as a PNG file.
//
// Rules:
// - A picture of at most 256 colours is written with a palette of exactly its colours, in the order they
//   first appear, at the smallest bit depth that holds them (1, 2, 4 or 8 bits a pixel); any other picture
//   as 8-bit RGB. The pixels are opaque: the top byte of each 0xAARRGGBB is not written.
// - Palette rows are not filtered and are packed with zlib's run-length strategy, which is fast and small
//   for pictures drawn with few colours (charts, windows); RGB rows use the Up filter at zlib's level 1.
// - The file holds the signature, IHDR, PLTE (palette pictures only), one IDAT and IEND, each chunk with
//   its CRC; readers get exactly the picture's pixels back.
#pragma once

#include <string>

#include "platform/gfx/bitmap.h"

namespace fv {

// The PNG bytes of the picture; empty for an empty picture.
std::string EncodePng(const Bitmap& picture);

// Writes EncodePng of the picture to the file; false when the picture is empty or the file cannot be
// written.
bool WritePngFile(const Bitmap& picture, const std::string& path);

}  // namespace fv
