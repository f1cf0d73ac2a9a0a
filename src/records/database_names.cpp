// The names of a database's files.
#include "records/database_names.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/app/application.h"
#include "platform/text/utf8.h"

namespace fv {

std::string FileNamePart(const std::string& path) {
    // Only '/' counts as a separator: "dir/x.db" gives "x.db".
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileExtension(const std::string& name) {
    // The first dot is used, not the last: "a.b.db" gives "b.db", and "x." gives empty.
    std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return {};
    return name.substr(dot + 1);
}

bool HasDbSuffix(const std::string& name) {
    // A name shorter than the suffix cannot end with it, and this check keeps the substr below in
    // range.
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    // Each byte is lowered, so ".DB" and ".Db" both match.
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".db";
}

std::string WithDbSuffix(const std::string& name) { return HasDbSuffix(name) ? name : name + ".db"; }

bool IsValidDatabaseName(const std::string& name) {
    if (!HasDbSuffix(name)) return false;
    // For "a..db" the stem is "a.", which ends with a dot and is refused.
    const std::string stem = name.substr(0, name.size() - 3);
    if (stem.empty() || stem.front() == '.' || stem.back() == '.' || stem.front() == ' ' || stem.back() == ' ')
        return false;
    for (const char c : stem) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 names are accepted. Control bytes, DEL and the listed
        // characters are not.
        if (b < 0x20 || b == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::string InvalidDatabaseNameMessage(const std::string& name) {
    return "'" + name + "' cannot be the name of a database file. Please type a name that does not begin or end "
           "with a dot or a blank and holds none of the characters \\ / : * ? \" < > |.";
}

std::string OfferedDatabaseName(const std::string& importName, std::size_t maxBytes) {
    const std::size_t dot = importName.find('.');
    if (dot == std::string::npos) return Utf8Truncate(importName, maxBytes);
    const std::string suffix = ".db";
    // Three bytes are kept for ".db": with maxBytes 10, the stem of "inventory.csv" is cut to at
    // most 7 bytes. A maxBytes of 3 or less leaves no stem.
    std::string stem = Utf8Truncate(importName.substr(0, dot), maxBytes > suffix.size() ? maxBytes - suffix.size() : 0);
    while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
    // A name like ".txt" or " .csv" leaves nothing, and no bare ".db" is offered.
    return stem.empty() ? std::string() : stem + suffix;
}

std::string CompanionName(const std::string& name, const std::string& extension) {
    std::filesystem::path path(name);
    // "x" has no extension and ".db" is a hidden file's whole name, not an extension.
    if (!path.has_extension() || !path.has_stem()) return {};
    // Only the last extension is replaced: "a.b.db" gives "a.b.cfg".
    return path.replace_extension(extension).string();
}

std::optional<DatabaseFiles> CompanionFiles(const std::string& name) {
    DatabaseFiles files{name, CompanionName(name, ".cfg"), CompanionName(name, ".cht"), CompanionName(name, ".rep")};
    // All three companions come from the same name by the same rule, so checking one tells whether
    // all were made.
    if (files.ConfigFileName.empty()) return std::nullopt;
    return files;
}

std::optional<DatabaseFiles> DatabaseFilesFromDb(Application& app, const std::string& name) {
    std::optional<DatabaseFiles> files = CompanionFiles(name);
    if (!files) {
        // The beep comes before the message.
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage("This file does not have a .db extension.");
    }
    return files;
}

}  // namespace fv
