// The names the upload works with.
#include "upload/site_files.h"

#include <algorithm>
#include <cstdint>

#include "platform/fs/files.h"
#include "records/database_names.h"

namespace fv {

namespace {
// With position 0, rfind can only match at the start, so this is a prefix test that never searches
// the rest of the string.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Every item starts with the entry as both its folder name and its site name, read from the
// publish folder; an entry whose extension is anything but "img" is returned as it stands.
UploadItem ResolveUploadItem(const std::string& publishDirectory, const std::string& entry) {
    UploadItem item;
    item.Entry = item.SiteName = entry;
    item.LocalPath = JoinPath(publishDirectory, entry);
    if (FileExtension(entry) != "img") return item;
    item.Linked = true;
    // On each of the three problems below, Linked stays true and the site name stays the entry's
    // own name.
    std::optional<std::string> link = ReadWholeFile(item.LocalPath);
    if (!link) {
        item.Problem = "The image link file [" + item.LocalPath + "] cannot be read.";
        return item;
    }
    // The path ends at the first CR or LF, or at the end of the file if it has neither; for
    // example, "C:\pics\a.jpg\r\n" gives "C:\pics\a.jpg".
    const std::string source = link->substr(0, link->find_first_of("\r\n"));
    if (source.empty()) {
        item.Problem = "The image link file [" + item.LocalPath + "] names no image.";
        return item;
    }
    if (!IsReadableFile(source)) {
        item.Problem = "The image [" + source + "] of the link file [" + entry + "] has not been located.";
        return item;
    }
    item.LocalPath = source;
    // Dropping the last three bytes keeps the dot; for example, "cat.img" pointing to "/p/x.jpeg"
    // becomes "cat.jpeg". Taking the extension of the file-name part means a dot in a folder name
    // is never used.
    item.SiteName = entry.substr(0, entry.size() - 3) + FileExtension(FileNamePart(source));
    return item;
}

std::vector<std::string> SiteListingNames(const std::string& text) {
    std::vector<std::string> names;
    // A single CR LF anywhere decides the split for the whole listing; for example, "a\r\nb\nc"
    // gives "a" and "b\nc".
    const bool crlf = text.find("\r\n") != std::string::npos;
    const std::string lineEnd = crlf ? "\r\n" : "\n";
    // A final line end adds no empty name, because the loop stops at the end of the text, but an
    // empty line in the middle is kept as an empty string: "a\n\nb\n" gives "a", "", "b".
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(lineEnd, start);
        if (end == std::string::npos) end = text.size();
        names.push_back(text.substr(start, end - start));
        start = end + lineEnd.size();
    }
    return names;
}

bool SkippedAtUpload(const std::string& name) { return StartsWith(name, "FILELIST"); }

namespace {
// The prefix and the site name, or the prefix and a 64-bit FNV-1a hash of the name where the whole would
// be longer than a server takes.
std::string PrefixedName(const std::string& prefix, const std::string& siteName) {
    // A whole of exactly MaxSiteNameBytes is still sent plain; the hash replaces only a longer
    // one.
    if (prefix.size() + siteName.size() <= MaxSiteNameBytes) return prefix + siteName;
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : siteName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char hex[] = "0123456789abcdef";
    std::string digits(16, '0');
    // The digits are filled from the last to the first, four bits at a time, so the 16 digits are
    // zero-padded with the highest bits first.
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[std::size_t(i)] = hex[hash & 15];
    return prefix + digits;
}
}  // namespace

std::string SendingName(const std::string& siteName) { return PrefixedName("qlx-sending-", siteName); }

std::string AsideName(const std::string& siteName) { return PrefixedName("qlx-replaced-", siteName); }

SiteFileAction CleanUpAction(const std::string& siteName, const std::set<std::string>& mirrored,
                             const std::set<std::string>& sentThisRun) {
    // The checks run in order: Ignore first, then LeaveAlone ahead of Keep, so a mirrored name
    // with a separator is still left alone.
    if (StartsWith(siteName, "total ") || siteName == "." || siteName == ".." || siteName.empty())
        return SiteFileAction::Ignore;
    // The string is built with length 5 so that the NUL is one of the characters searched for; a
    // bare literal would end at the NUL.
    if (siteName.find_first_of(std::string("/\\\r\n\0", 5)) != std::string::npos) return SiteFileAction::LeaveAlone;
    if (mirrored.count(siteName) || sentThisRun.count(siteName)) return SiteFileAction::Keep;
    const bool control = std::any_of(siteName.begin(), siteName.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // This comes after Keep but before the prefix test, so a mirrored name holding a TAB is kept,
    // while "qlx" followed by ESC is asked about.
    if (control) return SiteFileAction::Ask;
    if (StartsWith(siteName, "qlx") || siteName == "dummy") return SiteFileAction::Delete;
    return SiteFileAction::Ask;
}

// Bytes from 0x80 upward pass unchanged, so UTF-8 names stay readable; for example, "a" followed
// by byte 0x1b becomes "a\x1b".
std::string VisibleName(const std::string& name) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else out += c;
    }
    return out;
}

}  // namespace fv
