// The links of a published site: which of them lead to no file of the site.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fv::testing {

// The name at the site of a publish folder's entry: an image link file ("qlx1_2_4.img", published when
// images are linked only at upload time) is sent as the image its first line names, under the entry's
// name with "img" replaced by the extension of the image's file name; any other entry, and a link file
// whose image is not there (the upload sends nothing for it), as itself.
inline std::string SiteNameOfEntry(const std::string& entry, const std::string& bytes) {
    if (entry.size() < 4 || entry.substr(entry.size() - 4) != ".img") return entry;
    const std::string source = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::error_code ec;
    if (source.empty() || !std::filesystem::is_regular_file(source, ec)) return entry;
    const std::string file = source.substr(source.find_last_of('/') == std::string::npos ? 0 : source.find_last_of('/') + 1);
    const std::size_t dot = file.find_last_of('.');
    return entry.substr(0, entry.size() - 3) + (dot == std::string::npos ? std::string() : file.substr(dot + 1));
}

// A publish folder's files as the upload sends them: each image link file as the image it names, under
// its site name (see SiteNameOfEntry); every other file as itself.
inline std::map<std::string, std::string> SiteAsSent(const std::map<std::string, std::string>& folder) {
    std::map<std::string, std::string> sent;
    for (const auto& [name, bytes] : folder) {
        const std::string siteName = SiteNameOfEntry(name, bytes);
        if (siteName == name) {
            sent[name] = bytes;
            continue;
        }
        std::ifstream image(bytes.substr(0, bytes.find_first_of("\r\n")), std::ios::binary);
        sent[siteName] = std::string(std::istreambuf_iterator<char>(image), std::istreambuf_iterator<char>());
    }
    return sent;
}

// The names of the site's files that a link of a page leads to: every HREF, SRC and form action of every
// page, and the detail pages of the search script's entries; links out of the site (a scheme, an anchor)
// are left out. An image link file stands for the image it names (see SiteNameOfEntry). Each broken link
// is named with its page.
inline std::vector<std::string> BrokenLinks(const std::map<std::string, std::string>& tree) {
    static const std::regex attribute("(?:href|src|action)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')", std::regex::icase);
    static const std::regex entry("f\\[\\d+\\]=\"(\\d+)_(\\d+)\"");
    static const std::regex outside("^(?:[a-z][a-z0-9+.-]*:|#|$)", std::regex::icase);
    std::set<std::string> sent;
    for (const auto& [name, bytes] : tree) sent.insert(SiteNameOfEntry(name, bytes));
    std::vector<std::string> broken;
    for (const auto& [name, page] : tree) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
        std::vector<std::string> targets;
        for (auto m = std::sregex_iterator(page.begin(), page.end(), attribute); m != std::sregex_iterator(); ++m)
            targets.push_back((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
        for (auto m = std::sregex_iterator(page.begin(), page.end(), entry); m != std::sregex_iterator(); ++m)
            targets.push_back("qlx_" + (*m)[1].str() + "_" + (*m)[2].str() + ".htm");
        for (std::string target : targets) {
            if (std::regex_search(target, outside)) continue;
            // A record's value that begins "http", "www" or "ftp" is published as a link to itself: the
            // link is the user's, not one of the site's pages.
            if (target.starts_with("http") || target.starts_with("www") || target.starts_with("ftp")) continue;
            target = target.substr(0, target.find_first_of("?#"));
            if (!sent.count(target)) broken.push_back(name + " -> " + target);
        }
    }
    return broken;
}

}  // namespace fv::testing
