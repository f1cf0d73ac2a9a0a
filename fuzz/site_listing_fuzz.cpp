// Any bytes as the site listing the upload asks the server for: a listing with CR LF line ends is cut at
// CR LF only (a lone CR or LF stays in its name), one without at each LF; the names written back one a
// line with CR LF read again the same; and the clean-up never deletes or asks about a name the site should
// keep (one in the mirror or sent by this run), leaves alone every name with a path separator, CR, LF or
// NUL, deletes without a question only old published files and the probe with no control character in
// them, and passes over what is no file name.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "upload/site_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fv::FuzzCheck;
    const std::string listing(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = fv::SiteListingNames(listing);

    const bool crlf = listing.find("\r\n") != std::string::npos;
    const std::string lineEnd = crlf ? "\r\n" : "\n";
    std::size_t lines = 0;
    for (std::size_t at = listing.find(lineEnd); at != std::string::npos; at = listing.find(lineEnd, at + lineEnd.size()))
        ++lines;
    const bool endsWithLineEnd = listing.size() >= lineEnd.size() &&
                                 listing.compare(listing.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0;
    if (!listing.empty() && !endsWithLineEnd) ++lines;
    FuzzCheck(names.size() == lines);
    std::string again;
    for (const std::string& name : names) {
        FuzzCheck(name.find(lineEnd) == std::string::npos);
        again += name + "\r\n";
    }
    FuzzCheck(fv::SiteListingNames(again) == names);

    // Every other name is in the mirror, every third was sent by this run.
    std::set<std::string> mirrored, sent;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k % 2 == 0) mirrored.insert(names[k]);
        if (k % 3 == 0) sent.insert(names[k]);
    }
    for (const std::string& name : names) {
        const fv::SiteFileAction action = fv::CleanUpAction(name, mirrored, sent);
        const bool notAFile = name.empty() || name == "." || name == ".." || name.rfind("total ", 0) == 0;
        FuzzCheck((action == fv::SiteFileAction::Ignore) == notAFile);
        if (notAFile) continue;
        const bool notPlain = name.find_first_of(std::string("/\\\r\n\0", 5)) != std::string::npos;
        FuzzCheck((action == fv::SiteFileAction::LeaveAlone) == notPlain);
        if (notPlain) continue;
        const bool kept = mirrored.count(name) || sent.count(name);
        FuzzCheck((action == fv::SiteFileAction::Keep) == kept);
        bool control = false;
        for (char c : name) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        if (action == fv::SiteFileAction::Delete) FuzzCheck(!control && (name.rfind("qlx", 0) == 0 || name == "dummy"));
    }
    return 0;
}
