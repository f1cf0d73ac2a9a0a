// The picture files the program offers wherever a picture is picked or looked for: the kinds the image
// service reads, JPEG under both of its common names. One list, so that a folder shows the same pictures
// in every window.
#pragma once

namespace fv {

inline constexpr const char* PictureMask = "*.gif;*.jpg;*.jpeg;*.bmp;*.png";

}  // namespace fv
