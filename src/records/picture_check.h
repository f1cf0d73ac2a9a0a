// Whether a record's picture is there: a file (not a folder) that this process may read. Asked for every
// picture of every record at a load, so it costs one file-status call and opens nothing.
#pragma once

#include <string>

namespace fv {

bool PictureIsThere(const std::string& path);

}  // namespace fv
