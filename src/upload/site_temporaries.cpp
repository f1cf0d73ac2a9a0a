// SiteTemporaries: the record of the program's temporary names at the site.
#include "upload/site_temporaries.h"

#include <cerrno>
#include <cstring>

#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "program/site_mirror.h"
#include "upload/site_files.h"

namespace fv {

SiteTemporaries::SiteTemporaries(const std::string& publishDirectory)
    : folder_(JoinPath(publishDirectory, PublisherStateFolderName)), path_(JoinPath(folder_, "site-temporaries")) {
    // One name a line, each line ended by LF; a name holds no LF (the program makes none such).
    const std::string text = ReadWholeFile(path_).value_or("");
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line without its end was cut short: no name of the record
        if (end > start) names_.insert(text.substr(start, end - start));
        start = end + 1;
    }
}

bool SiteTemporaries::LooksTemporary(const std::string& name) {
    return name.rfind("qlx-sending-", 0) == 0 || name.rfind("qlx-replaced-", 0) == 0;
}

bool SiteTemporaries::Add(const std::string& name, std::string* error) {
    if (!names_.insert(name).second) return true;
    if (Write(error)) return true;
    names_.erase(name);
    return false;
}

bool SiteTemporaries::Remove(const std::string& name) {
    if (names_.erase(name) == 0) return true;
    return Write(nullptr);
}

bool SiteTemporaries::Write(std::string* error) const {
    if (!IsDirectory(folder_) && !MakeDirectory(folder_)) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::string text;
    for (const std::string& name : names_) text += name + "\n";
    return WriteWholeFile(path_, text, error, Sync::Durable);
}

}  // namespace fv
