// Reading a large file whole into memory for the load: the file is read straight into a buffer whose
// pages the kernel may back with huge pages, so a database of tens of megabytes costs a handful of page
// faults instead of one for every 4 KB.
#pragma once

#include <optional>
#include <string>

namespace fv {

// The file's bytes; nullopt when it cannot be opened for reading or is a directory.
std::optional<std::string> ReadWholeFileInBulk(const std::string& path);

}  // namespace fv
