// SiteListing: the site's names and their kinds from the server's listings.
#include "upload/site_listing.h"

#include <algorithm>
#include <cctype>

#include "upload/site_files.h"

namespace fv {

namespace {

// A half-open range [Begin, End) of byte offsets into the line.
struct Token {
    std::size_t Begin;
    std::size_t End;
};

// The first `most` blank-separated words of the line, with where each ends.
std::vector<Token> Words(const std::string& line, std::size_t most) {
    // Words are split on spaces only, and scanning stops after `most` words, so the rest of the
    // line, where a name with blanks may sit, is never split.
    std::vector<Token> words;
    std::size_t i = 0;
    while (words.size() < most) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ') ++i;
        words.push_back({begin, i});
    }
    return words;
}

// An empty string fails, because least is at least 1.
bool AllDigits(const std::string& s, std::size_t least = 1, std::size_t most = 20) {
    return s.size() >= least && s.size() <= most &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The month name is compared without regard to letter case, so "JAN" and "jan" both match.
bool IsMonth(std::string s) {
    if (s.size() != 3) return false;
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    return std::find(std::begin(months), std::end(months), s) != std::end(months);
}

// "04:00" or "2025".
bool IsTimeOrYear(const std::string& s) {
    if (AllDigits(s, 4, 4)) return true;
    // Only the shape is checked, two digits, a colon and two digits, so "99:99" also passes.
    return s.size() == 5 && s[2] == ':' && AllDigits(s.substr(0, 2)) && AllDigits(s.substr(3));
}

bool IsPermissions(const std::string& s) {
    // Ten characters are required: a type letter, then nine mode characters, with an optional
    // eleventh marker from "+@.".
    if (s.size() < 10 || s.size() > 11 || std::string("-dlbcps").find(s[0]) == std::string::npos) return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (std::string("rwxsStTlL-").find(s[i]) == std::string::npos) return false;
    return s.size() == 10 || std::string("+@.").find(s[10]) != std::string::npos;
}

// The Unix form: permissions, links, owner, [group], size, month, day, time or year, one blank, the name.
bool ParseUnixLine(const std::string& line, std::string& name, EntryKind& kind) {
    // The month is searched for from word 4 on, so the line fits with or without a group: perms(0)
    // links(1) owner(2) size(3) month(4), or month at 5 when there is a group. For "-rw-r--r-- 1 u
    // g 120 Jan 5 2025 my page.htm", m=5 matches, and the name starts one byte after "2025": "my
    // page.htm". The first month that fits wins.
    const std::vector<Token> w = Words(line, 9);
    const auto word = [&](std::size_t i) { return line.substr(w[i].Begin, w[i].End - w[i].Begin); };
    if (w.empty() || w[0].Begin != 0 || !IsPermissions(word(0))) return false;
    for (std::size_t m = 4; m + 2 < w.size(); ++m) {
        if (!IsMonth(word(m)) || !AllDigits(word(m - 1)) || !AllDigits(word(m + 1), 1, 2) || !IsTimeOrYear(word(m + 2)))
            continue;
        const std::size_t start = w[m + 2].End + 1;
        // A line that ends at the time or year names nothing and is rejected.
        if (start >= line.size()) return false;
        name = line.substr(start);
        switch (line[0]) {
            case '-': kind = EntryKind::File; break;
            case 'd': kind = EntryKind::Folder; break;
            case 'l': kind = EntryKind::Link; break;
            default: kind = EntryKind::Unknown; break;
        }
        return !name.empty();
    }
    return false;
}

// The DOS form: "12-13-26  04:00AM       <DIR>          Data" or the size in place of "<DIR>".
bool ParseDosLine(const std::string& line, std::string& name, EntryKind& kind) {
    // The date is MM-DD-YY or MM-DD-YYYY, 8 or 10 bytes, with dashes at offsets 2 and 5; the time
    // is hh:mm followed by AM or PM.
    const std::vector<Token> w = Words(line, 3);
    if (w.size() < 3 || w[0].Begin != 0) return false;
    const auto word = [&](std::size_t i) { return line.substr(w[i].Begin, w[i].End - w[i].Begin); };
    const std::string date = word(0), time = word(1), what = word(2);
    const bool dateOk = (date.size() == 8 || date.size() == 10) && date[2] == '-' && date[5] == '-' &&
                        AllDigits(date.substr(0, 2)) && AllDigits(date.substr(3, 2)) && AllDigits(date.substr(6));
    const bool timeOk = time.size() == 7 && time[2] == ':' && AllDigits(time.substr(0, 2)) &&
                        AllDigits(time.substr(3, 2)) && (time.substr(5) == "AM" || time.substr(5) == "PM");
    // "<DIR>" is a folder; "<JUNCTION>", "<SYMLINKD>" and the like lead elsewhere: links.
    const bool marked = what.size() > 2 && what.front() == '<' && what.back() == '>';
    if (!dateOk || !timeOk || (!marked && !AllDigits(what))) return false;
    // Every blank after the third word is skipped, so a DOS name starts at its first non-blank
    // byte.
    std::size_t start = w[2].End;
    while (start < line.size() && line[start] == ' ') ++start;
    if (start >= line.size()) return false;
    name = line.substr(start);
    // Any marked word other than "<DIR>", such as "<JUNCTION>", counts as a link, and a size
    // counts as a file.
    kind = what == "<DIR>" ? EntryKind::Folder : marked ? EntryKind::Link : EntryKind::File;
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The Unix form is tried first. A link's name is cut at its first " -> ", with no NLST names to
// settle a name that holds the arrow itself.
bool SiteListing::ParseLongLine(const std::string& line, std::string& name, EntryKind& kind) {
    if (!ParseUnixLine(line, name, kind) && !ParseDosLine(line, name, kind)) return false;
    if (kind == EntryKind::Link && name.find(" -> ") != std::string::npos) name.resize(name.find(" -> "));
    return true;
}

// The facts end with ';' just before the first blank, and everything after that blank is the name,
// blanks included: "type=file;size=12; my page.htm" gives "my page.htm" as a File. The name is
// already set when a line has no type fact; the return is true only when one does.
bool SiteListing::ParseMachineLine(const std::string& line, std::string& name, EntryKind& kind) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size() || line[blank - 1] != ';') return false;
    name = line.substr(blank + 1);
    bool typed = false;
    kind = EntryKind::Unknown;
    const std::string facts = line.substr(0, blank);
    // Keys and values are compared in lower case; when there are several type facts, the last one
    // decides.
    for (std::size_t start = 0; start < facts.size();) {
        std::size_t end = facts.find(';', start);
        if (end == std::string::npos) end = facts.size();
        const std::string fact = facts.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = fact.find('=');
        if (eq == std::string::npos) continue;  // a fact without a value tells nothing
        const std::string key = Lower(fact.substr(0, eq)), value = Lower(fact.substr(eq + 1));
        if (key != "type") continue;
        typed = true;
        if (value == "file") kind = EntryKind::File;
        else if (value == "dir" || value == "cdir" || value == "pdir") kind = EntryKind::Folder;
        else if (value.rfind("os.unix=symlink", 0) == 0 || value.rfind("os.unix=slink", 0) == 0) kind = EntryKind::Link;
        else kind = EntryKind::Unknown;
    }
    return typed;
}

// order_ keeps the order in which names were first seen, for NoFileButForCaseOrLead. For example,
// a File line followed by a Folder line makes the name a Folder, while Folder followed by File
// stays Folder.
void SiteListing::Add(const std::string& name, EntryKind kind, const std::string& line) {
    auto [it, added] = entries_.try_emplace(name);
    if (added) order_.push_back(name);
    // A name a listing typed keeps that type: a listing of bare names takes nothing from it. Where typed
    // lines disagree, the name is no plain file: a line that says otherwise wins over one that says file.
    if (line.empty()) return;
    if (it->second.Line.empty() || (it->second.Kind == EntryKind::File && kind != EntryKind::File))
        it->second = Entry{kind, line};
}

// Blank lines name nothing and are skipped.
void SiteListing::AddNames(const std::string& nlst) {
    for (const std::string& name : SiteListingNames(nlst))
        if (!name.empty()) Add(name, EntryKind::Unknown, {});
}

bool SiteListing::AddLongListing(const std::string& list) {
    bool parsed = false;
    bool first = true;
    // The names known before this listing (NLST's): what decides a link's name.
    const std::map<std::string, Entry> before = entries_;
    for (const std::string& line : SiteListingNames(list)) {
        if (line.empty()) continue;
        // Only the first non-empty line can be the "total N" head; a later one is parsed, or else
        // added as a name.
        const bool head = first && line.rfind("total ", 0) == 0 && AllDigits(line.substr(6));
        first = false;
        if (head) continue;
        std::string name;
        EntryKind kind = EntryKind::Unknown;
        if (ParseUnixLine(line, name, kind) || ParseDosLine(line, name, kind)) {
            parsed = true;
            if (kind != EntryKind::Link) {
                Add(name, kind, line);
                continue;
            }
            // A link's name stands before " -> " and its target; where the name or the target holds the
            // arrow too, the name NLST gave decides, and failing that each name the line could mean is
            // taken for a link: more care, never less.
            std::vector<std::string> candidates;
            // Each " -> " gives one candidate, the text before it: "a -> b -> c" gives "a" and "a
            // -> b".
            for (std::size_t arrow = name.find(" -> "); arrow != std::string::npos; arrow = name.find(" -> ", arrow + 1))
                candidates.push_back(name.substr(0, arrow));
            if (candidates.empty()) candidates.push_back(name);
            bool known = false;
            for (const std::string& candidate : candidates)
                if (before.count(candidate)) {
                    Add(candidate, kind, line);
                    known = true;
                }
            if (!known)
                for (const std::string& candidate : candidates) Add(candidate, kind, line);
        } else {
            // A line of neither form is added whole as a name of unknown kind, with no line to
            // type it.
            Add(line, EntryKind::Unknown, {});
        }
    }
    // typed_ stays true once any listing has parsed.
    typed_ = typed_ || parsed;
    return parsed;
}

bool SiteListing::AddMachineListing(const std::string& mlsd) {
    bool parsed = false;
    for (const std::string& line : SiteListingNames(mlsd)) {
        std::string name;
        EntryKind kind = EntryKind::Unknown;
        // name was declared empty; it stays empty when the line has no "; " facts, and it holds
        // the name when the facts have no type.
        if (!ParseMachineLine(line, name, kind)) {
            // A line of facts with no type still names a thing of the site: of unknown kind.
            if (!name.empty() && name != "." && name != "..") Add(name, EntryKind::Unknown, {});
            continue;
        }
        parsed = true;
        if (name == "." || name == "..") continue;
        const std::string lower = Lower(line);
        // The current and parent folder entries are skipped, whatever name they give.
        if (lower.find("type=cdir;") != std::string::npos || lower.find("type=pdir;") != std::string::npos) continue;
        Add(name, kind, line);
    }
    typed_ = typed_ || parsed;
    return parsed;
}

EntryKind SiteListing::Kind(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? EntryKind::Unknown : it->second.Kind;
}

std::string SiteListing::Line(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? std::string() : it->second.Line;
}

// Names are compared in lower case, without their leading blanks. The first other name in order_
// that is not a File is returned; for example, "index.htm" finds a listed folder "Index.htm". An
// all-blank name compares as empty.
std::string SiteListing::NoFileButForCaseOrLead(const std::string& name) const {
    const auto like = [](const std::string& s) { return Lower(s.substr(std::min(s.find_first_not_of(' '), s.size()))); };
    const std::string lower = like(name);
    for (const std::string& listed : order_)
        if (listed != name && like(listed) == lower && Kind(listed) != EntryKind::File) return listed;
    return {};
}

// Unlike Add, the entry is overwritten whatever was known before; without a line, it gets the
// kind's words.
void SiteListing::Learn(const std::string& name, EntryKind kind, const std::string& line) {
    auto [it, added] = entries_.try_emplace(name);
    if (added) order_.push_back(name);
    it->second = Entry{kind, line.empty() ? EntryKindWords(kind) : line};
}

// A name that is absent leaves both containers as they are; otherwise it is removed from both, so
// they stay in step.
void SiteListing::Forget(const std::string& name) {
    if (entries_.erase(name) == 0) return;
    order_.erase(std::find(order_.begin(), order_.end(), name));
}

// These words give Learn its line when none is passed.
std::string EntryKindWords(EntryKind kind) {
    switch (kind) {
        case EntryKind::File: return "file";
        case EntryKind::Folder: return "folder";
        case EntryKind::Link: return "link";
        case EntryKind::Unknown: break;
    }
    return "name of unknown kind";
}

}  // namespace fv
