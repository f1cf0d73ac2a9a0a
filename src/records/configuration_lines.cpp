// Placing the items of a configuration file on its lines, from the front and, in a damaged file, from
// the back as well.
#include "records/configuration_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace fv {

namespace {

// The oldest files hold their font colours as 22 numbers of four bytes after the sort orders' lines.
constexpr std::size_t LinesBeforeColourNumbers = 41;
constexpr std::size_t ColourNumberBytes = 4;
// A sort order's edit holds at most this many characters.
constexpr std::size_t OrderEditLength = 2;
// The smallest explanation of a damage can be smaller than the damage itself (lost lines whose neighbours
// read as well in their places), so every explanation up to this many lines larger is kept too.
constexpr std::size_t ExplanationMargin = 16;
// Two damaged places: the lines between them are looked for at most this many lines off.
constexpr std::size_t MostLinesOff = 48;
constexpr std::size_t NoSize = std::numeric_limits<std::size_t>::max() / 4;

// The kinds whose lines tell where they are: what the writer writes on them is a word of a few (a check
// box, the scale, a sort order) or a block between its own tag lines. A run of other items (free texts)
// could be read one line off as well as in place.
bool Tells(const ConfigItem& item) {
    switch (item.Kind) {
    case ConfigKind::Check:
    case ConfigKind::Scale:
    case ConfigKind::OrderNumber:
    case ConfigKind::Block: return true;
    default: return false;
    }
}

bool TagLine(std::string_view line, std::string_view word, const std::string& tag) {
    return line.size() == word.size() + 1 + tag.size() && line.starts_with(word) && line[word.size()] == ' ' &&
           line.substr(word.size() + 1) == tag;
}

}  // namespace

ConfigurationLines::ConfigurationLines(const std::string& bytes, const std::set<int>& damagedLines)
    : damaged_(damagedLines) {
    const bool hasCr = bytes.find('\r') != std::string::npos, hasLf = bytes.find('\n') != std::string::npos;
    // A file with no CR at all ends its lines at an LF (written so by hand): whole in its way. One with no
    // LF at all ends them at a CR (an old Mac file). Any other file's lines end at CR LF.
    lfOnly_ = hasLf && !hasCr;
    const char base = lfOnly_ ? '\n' : hasCr && !hasLf ? '\r' : 0;
    if (TryInPlace(bytes, base)) return;
    if (base == 0) {
        // The lines are in their places when a CR alone ends a line too (the LF after it was lost), or an
        // LF alone does (its CR lost): read so, and the lines so ended named as damaged.
        bool loneCr = false, loneLf = false;
        for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos && !(loneCr && loneLf);
             at = bytes.find_first_of("\r\n", at + 1)) {
            if (bytes[at] == '\r') {
                if (at + 1 < bytes.size() && bytes[at + 1] != '\n') loneCr = true;
                else ++at;
            } else {
                loneLf = true;
            }
        }
        if (loneCr && TryInPlace(bytes, '\r')) return;
        if (loneLf && TryInPlace(bytes, '\n')) return;
    }
    Split(bytes, base);
    Realign();
}

// Lines end at CR LF, at a CR that is the file's last byte, and at a CR alone (loneEnd '\r') or an LF
// alone (loneEnd '\n') when asked. In a file of the oldest layout the 88 bytes after the 41st line are
// taken as 22 pieces of four bytes, one per colour number.
void ConfigurationLines::Split(const std::string& bytes, char loneEnd) {
    lines_.clear();
    classes_.clear();
    loneEndLines_.clear();
    lfCutOff_ = false;
    const auto take = [&](std::size_t from, bool colourNumbers) {
        int number = 1 + int(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(from), '\n'));
        std::size_t pos = from;
        int pieces = 0;  // colour numbers, which are no lines
        while (pos < bytes.size()) {
            if (colourNumbers && lines_.size() == LinesBeforeColourNumbers) {
                for (int n = 0; n < 22; ++n) {
                    ConfigLine piece;
                    piece.Text = std::string_view(bytes).substr(pos, ColourNumberBytes);
                    piece.Ended = piece.Text.size() == ColourNumberBytes;
                    piece.LfNumber = number;
                    piece.Number = int(lines_.size()) - pieces;
                    ++pieces;
                    number += int(std::count(piece.Text.begin(), piece.Text.end(), '\n'));
                    pos += piece.Text.size();
                    lines_.push_back(piece);
                }
                colourNumbers = false;
                continue;
            }
            ConfigLine line;
            line.LfNumber = number;
            line.Number = int(lines_.size()) - pieces + 1;
            std::size_t end = pos, next = bytes.size();
            for (;; ++end) {
                const void* hit = std::memchr(bytes.data() + end, loneEnd == '\n' ? '\n' : '\r', bytes.size() - end);
                const void* cr = loneEnd == '\n' ? std::memchr(bytes.data() + end, '\r', bytes.size() - end) : hit;
                if (cr && (!hit || cr < hit)) hit = cr;
                if (!hit) {
                    end = bytes.size();
                    break;
                }
                end = std::size_t(static_cast<const char*>(hit) - bytes.data());
                if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
                    line.Ended = true;
                    next = end + 2;
                    break;
                }
                if (bytes[end] == '\r' && end + 1 == bytes.size()) {
                    // The file's last byte: a line end whose LF was cut off.
                    line.Ended = true;
                    lfCutOff_ = loneEnd != '\r';
                    next = end + 1;
                    break;
                }
                if ((bytes[end] == '\r' && loneEnd == '\r') || (bytes[end] == '\n' && loneEnd == '\n')) {
                    line.Ended = line.LoneEnd = true;
                    next = end + 1;
                    break;
                }
            }
            line.Text = std::string_view(bytes).substr(pos, end - pos);
            number += int(std::count(bytes.begin() + std::ptrdiff_t(pos), bytes.begin() + std::ptrdiff_t(next), '\n'));
            if (line.LoneEnd && !lfOnly_) loneEndLines_.push_back(line.Number);
            lines_.push_back(line);
            pos = next;
        }
    };
    take(0, false);
    // The version line decides the layout.
    version_.clear();
    if (!lines_.empty() && lines_[0].Ended) {
        version_.assign(lines_[0].Text);
        std::replace_if(version_.begin(), version_.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        if (version_ == ConfigNull) version_.clear();
    }
    firstList_ = FirstListOf(version_);
    if (firstList_ == 1) {
        lines_.clear();
        loneEndLines_.clear();
        take(0, true);
    }
    layout_.clear();
    for (const ConfigItem& item : ConfigurationTable())
        if (item.Kind == ConfigKind::Version || FileHasItem(item, firstList_)) layout_.push_back(&item);
}

// What a line can be, worked out once per line: the readings try many lines for many items.
enum LineClass : unsigned char {
    Plain = 1,  // ended, and none of what the writer never writes on a setting's line: a NUL, a CR or an
                // LF alone, a damaged byte
    CheckWord = 2,
    ScaleWord = 4,
    OrderWord = 8,
    HtmlStart = 16,
    HtmlEnd = 32,
    SqlStart = 64,
    SqlEnd = 128,
};

unsigned char ConfigurationLines::ClassOf(const ConfigLine& line) const {
    const std::size_t at = std::size_t(&line - lines_.data());
    if (at < classes_.size()) return classes_[at];
    unsigned char c = 0;
    const std::string_view t = line.Text;
    if (line.Ended && t.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
        !damaged_.count(line.LfNumber))
        c |= Plain;
    if (t == "0" || t == "1") c |= CheckWord;
    if (t == "SCALE" || t == "NOTSCALE") c |= ScaleWord;
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '3') c |= OrderWord;
    if (TagLine(t, "START", "HTML")) c |= HtmlStart;
    if (TagLine(t, "END", "HTML")) c |= HtmlEnd;
    if (TagLine(t, "START", "SQL")) c |= SqlStart;
    if (TagLine(t, "END", "SQL")) c |= SqlEnd;
    return c;
}

void ConfigurationLines::ClassifyLines() {
    classes_.clear();
    std::vector<unsigned char> classes;
    classes.reserve(lines_.size());
    for (const ConfigLine& line : lines_) classes.push_back(ClassOf(line));
    classes_ = std::move(classes);
}

bool ConfigurationLines::LineValid(const ConfigItem& item, const ConfigLine& line, bool strict) const {
    if (!line.Ended) return false;
    if (!strict || item.Kind == ConfigKind::ColourNumber) return true;
    // What the writer never writes on a setting's line, or for the settings of fixed words anything but
    // those words; a block's own lines, which a setting's value is not where the lines are not in their
    // places.
    const unsigned char c = ClassOf(line);
    if (!(c & Plain)) return false;
    switch (item.Kind) {
    case ConfigKind::Check: return c & CheckWord;
    case ConfigKind::Scale: return c & ScaleWord;
    case ConfigKind::OrderNumber: return c & OrderWord;
    default: return !(c & (HtmlStart | HtmlEnd | SqlStart | SqlEnd));
    }
}

// A memo line of a block, read strictly: no line the writer cannot have written inside a block where the
// lines are not in their places (a damaged byte, or a "START" or "END" line of the block's tag, which the
// front and back readings would take differently).
bool ConfigurationLines::BlockLineValid(const ConfigItem& item, const ConfigLine& line) const {
    const unsigned char c = ClassOf(line);
    const unsigned char tags = item.Tag == "SQL" ? SqlStart | SqlEnd : HtmlStart | HtmlEnd;
    return (c & Plain) && !(c & tags);
}

// Reads one item from line p: false when the lines there do not hold it (strict: or hold a line the writer
// cannot have written there).
bool ConfigurationLines::ReadAt(const ConfigItem& item, std::size_t p, bool strict, Reading& r, bool collect) const {
    r.Valid = false;
    r.Lines.clear();
    r.First = p;
    if (item.Kind == ConfigKind::Block) {
        if (p >= lines_.size() || !lines_[p].Ended || !TagLine(lines_[p].Text, "START", item.Tag)) return false;
        std::size_t q = p + 1;
        while (q < lines_.size() && !(lines_[q].Ended && TagLine(lines_[q].Text, "END", item.Tag))) ++q;
        if (q >= lines_.size()) return false;
        for (std::size_t l = p + 1; l < q; ++l) {
            if (strict && !BlockLineValid(item, lines_[l])) return false;
            if (collect) r.Lines.push_back(&lines_[l]);
        }
        r.End = q + 1;
    } else {
        if (p >= lines_.size() || !LineValid(item, lines_[p], strict)) return false;
        if (collect) r.Lines.push_back(&lines_[p]);
        r.End = p + 1;
    }
    r.Valid = true;
    return true;
}

// Reads the items in order from the first line; each reading stops at the first item the lines do not
// hold (strict: or hold a line the writer cannot have written there).
void ConfigurationLines::PlaceFront(bool strict, std::vector<Reading>& readings) const {
    readings.assign(layout_.size(), Reading{});
    std::size_t p = 0;
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        if (!ReadAt(*layout_[i], p, strict, readings[i])) return;
        p = readings[i].End;
    }
}

// Reads the items in reverse order from the last line, as strictly; stops at the first item it cannot.
void ConfigurationLines::PlaceBack(std::vector<Reading>& readings) const {
    readings.assign(layout_.size(), Reading{});
    std::size_t p = lines_.size();  // the lines before p are not yet taken
    for (std::size_t i = layout_.size(); i-- > 0;) {
        const ConfigItem& item = *layout_[i];
        Reading& r = readings[i];
        r.End = p;
        if (item.Kind == ConfigKind::Block) {
            if (p == 0 || !lines_[p - 1].Ended || !TagLine(lines_[p - 1].Text, "END", item.Tag)) return;
            std::size_t q = p - 1;
            while (q > 0 && !TagLine(lines_[q - 1].Text, "START", item.Tag)) --q;
            if (q == 0) return;
            for (std::size_t l = q; l < p - 1; ++l) {
                if (!BlockLineValid(item, lines_[l])) return;
                r.Lines.push_back(&lines_[l]);
            }
            p = q - 1;
        } else {
            if (p == 0 || !LineValid(item, lines_[p - 1], true)) return;
            r.Lines.push_back(&lines_[p - 1]);
            --p;
        }
        r.First = p;
        r.Valid = true;
    }
}

bool ConfigurationLines::TryInPlace(const std::string& bytes, char loneEnd) {
    Split(bytes, loneEnd);
    std::vector<Reading> front;
    PlaceFront(false, front);
    if (front.empty() || !front.back().Valid || front.back().End != lines_.size()) return false;
    // A check box's line holds a number, never nothing (the writer writes "1" or "0"; one out of range is
    // read as unchecked), a sort order's a number or its edit's text of at most two characters, never
    // nothing either (an empty sort order is written "0"), the scale's its
    // word: a line end lost at one place and one come in at another keep the count of lines but put the
    // lines between one place off, and a check box or sort order among them takes another setting's text.
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        const std::string_view text = front[i].Lines.front()->Text;
        const bool number = !text.empty() && text.find_first_not_of("+-0123456789 ") == std::string_view::npos;
        if (layout_[i]->Kind == ConfigKind::Check && !number) return false;
        if (layout_[i]->Kind == ConfigKind::OrderNumber && (text.empty() || (!number && text.size() > OrderEditLength)))
            return false;
        if (layout_[i]->Kind == ConfigKind::Scale && !text.starts_with("SCALE") && !text.starts_with("NOTSCALE"))
            return false;
    }
    items_.clear();
    for (std::size_t i = 0; i < layout_.size(); ++i) items_.push_back({layout_[i], true, front[i].Lines});
    inPlace_ = true;
    return true;
}

// Runs of items read one after the other from where the writer put them (by the lines the items before
// take) shifted by some lines, each holding an item whose lines tell where it is: the lines between two
// damaged places, moved by the lines the first place lost or gained. Shifts whose explanation cannot be
// within bound lines are not tried, nor those of more than MostLinesOff lines.
std::vector<ConfigurationLines::ShiftedRun> ConfigurationLines::ShiftedRuns(const std::vector<Reading>& front,
                                                                          const std::vector<Reading>& back,
                                                                          const std::vector<std::size_t>& linesBefore,
                                                                          std::size_t bound, long long shiftAtEnd) const {
    const std::size_t n = layout_.size();
    const long long reach = (long long)bound, most = std::min(reach, (long long)MostLinesOff);
    std::vector<ShiftedRun> runs;
    for (long long d = -most; d <= most; ++d) {
        if (std::llabs(d) + std::llabs(shiftAtEnd - d) > reach) continue;
        for (std::size_t i = 0; i < n;) {
            const long long start = (long long)linesBefore[i] + d;
            if (start < 0 || start >= (long long)lines_.size()) {
                ++i;
                continue;
            }
            ShiftedRun run;
            run.Lo = i;
            bool tells = false;
            Reading r;
            for (std::size_t p = std::size_t(start); i < n && ReadAt(*layout_[i], p, true, r, false); ++i) {
                // Where it reads an item on the lines the front or the back reading does, it is that
                // reading, and no place between two damaged ones.
                if ((front[i].Valid && front[i].First == p) || (back[i].Valid && back[i].First == p)) break;
                tells = tells || Tells(*layout_[i]);
                p = r.End;
                run.Items.push_back(r);
            }
            if (run.Items.empty()) ++i;
            else if (tells) runs.push_back(std::move(run));
        }
    }
    return runs;
}

// The damage is taken to be one run of items [a, a + k) whose lines are wrong, or two such runs with the
// items between them read where their lines are shifted (found by an item between them whose lines tell
// where it is); the items before the damage are where the front reading puts them, those after it where
// the back reading does. Of the explanations the readings allow, the smallest are kept (the fewest lines
// lost and come in, within a margin), and an item is applied only when every one of them puts it outside
// the damage and on the same text.
void ConfigurationLines::Realign() {
    ClassifyLines();
    const std::size_t n = layout_.size();
    std::vector<Reading> front, back;
    PlaceFront(true, front);
    PlaceBack(back);
    std::size_t f = 0, b = 0;
    while (f < n && front[f].Valid) ++f;
    while (b < n && back[n - 1 - b].Valid) ++b;
    const auto frontEnd = [&](std::size_t a) { return a == 0 ? std::size_t(0) : front[a - 1].End; };
    const auto backStart = [&](std::size_t j) { return j == n ? lines_.size() : back[j].First; };
    struct Explanation {
        std::size_t A, K, Size;
    };
    // The size of an explanation: the lines it takes as lost (each damaged item's lines, as many as a
    // reading that holds it gives it, else as few as its kind can have) and those it takes as come in.
    std::vector<std::size_t> linesBefore(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Reading& r = front[i].Valid ? front[i] : back[i];
        const std::size_t lines = r.Valid ? r.End - r.First : layout_[i]->Kind == ConfigKind::Block ? 3 : 1;
        linesBefore[i + 1] = linesBefore[i] + lines;
    }
    std::vector<Explanation> best, all;
    std::size_t smallest = NoSize;
    for (std::size_t a = 0; a <= f; ++a) {
        const std::size_t fe = frontEnd(a);
        for (std::size_t j = std::max(a, n - b); j <= n; ++j) {
            const std::size_t bs = backStart(j);
            if (fe > bs) continue;
            const std::size_t size = (linesBefore[j] - linesBefore[a]) + (bs - fe);
            all.push_back({a, j - a, size});
            smallest = std::min(smallest, size);
        }
    }
    // What each item is given by the explanations kept: damaged by one of them, read from the front, from
    // the back, or from a shifted run (several).
    std::vector<int> damagedFrom(n + 1, 0);  // differences: the count of damaged runs over an item
    std::size_t frontBefore = 0, backFrom = n;
    std::vector<ShiftedRun> runs;
    std::vector<std::vector<const Reading*>> shifted(n);  // into runs
    const auto damage = [&](std::size_t from, std::size_t to) {
        if (from >= to) return;
        ++damagedFrom[from];
        --damagedFrom[to];
    };
    const auto keep = [&](const Explanation& e) {
        frontBefore = std::max(frontBefore, e.A);
        damage(e.A, e.A + e.K);
        backFrom = std::min(backFrom, e.A + e.K);
    };
    // Reading from the front ran into the file's end where the file was evidently cut: its last line
    // without a line end or without the LF of it (the writer always writes CR LF), a block without its end
    // line, or no lines left where not even the last two items read from the back (lines lost inside leave
    // the items after them readable from the back). The file ended early, and the items it holds whole are
    // read. Any other file that holds too few lines may as well have lost them inside: its items are placed
    // as above.
    const std::size_t stop = frontEnd(f);
    const bool cut = lfCutOff_ || (!lines_.empty() && !lines_.back().Ended);
    bool ranOut = (stop + 1 == lines_.size() && cut) || (stop >= lines_.size() && (cut || b <= 1));
    if (!ranOut && f < n && layout_[f]->Kind == ConfigKind::Block && stop < lines_.size() && lines_[stop].Ended &&
        TagLine(lines_[stop].Text, "START", layout_[f]->Tag))
        ranOut = true;  // a block whose end line the file does not reach
    if (ranOut) {
        keep({f, n - f, 0});
        // A file that ends at a whole line end was not evidently cut: lines lost from inside may have
        // reached into its last line, which is then the rest of the category line. Where the category
        // reads that line from the back, the item the front gives it is told by neither.
        if (!cut && stop == lines_.size() && f > 0 && f < n && b >= 1) keep({f - 1, n - f, 0});
    } else {
        // Two damaged runs [a1, m1) and [m2, j) with the run [m1, m2) of a shifted reading between them,
        // which holds an item that tells where it is. Its size is that of the first place (the front
        // reading before it) plus that of the second (the back reading after it); for each m1 the
        // smallest first place has the largest a1, for each m2 the smallest second place the smallest j.
        runs = ShiftedRuns(front, back, linesBefore, std::min(smallest, NoSize) + ExplanationMargin,
                           (long long)lines_.size() - (long long)linesBefore[n]);
        struct Places {
            std::vector<std::size_t> tells, toldBefore;       // per item of the run: the first item from it
                                                              // that tells, the last one up to it (none: NoSize)
            std::vector<std::size_t> firstSize, firstA;      // per m1
            std::vector<std::size_t> secondSize, secondJ;    // per m2 - 1
            std::vector<std::size_t> secondFrom, firstUpTo;  // least second size of an m2 >= k; least first
                                                              // size of an m1 <= k
        };
        std::vector<Places> places(runs.size());
        const auto firstSizeAt = [&](std::size_t a1, std::size_t m1, std::size_t pos) {
            return (linesBefore[m1] - linesBefore[a1]) + (pos - frontEnd(a1));
        };
        const auto secondSizeAt = [&](std::size_t m2, std::size_t j, std::size_t end) {
            return (linesBefore[j] - linesBefore[m2]) + (backStart(j) - end);
        };
        std::size_t smallestTwo = NoSize;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const ShiftedRun& run = runs[r];
            Places& pl = places[r];
            const std::size_t size = run.Items.size(), lo = run.Lo;
            pl.tells.assign(size + 1, NoSize);
            pl.toldBefore.assign(size, NoSize);
            for (std::size_t k = size; k-- > 0;) pl.tells[k] = Tells(*layout_[lo + k]) ? k : pl.tells[k + 1];
            for (std::size_t k = 0; k < size; ++k)
                pl.toldBefore[k] = Tells(*layout_[lo + k]) ? k : k > 0 ? pl.toldBefore[k - 1] : NoSize;
            pl.firstSize.assign(size, NoSize);
            pl.firstA.assign(size, 0);
            pl.secondSize.assign(size, NoSize);
            pl.secondJ.assign(size, n);
            // Both the largest a1 and the smallest j grow with k.
            std::size_t a1 = 0, j = 0;
            for (std::size_t k = 0; k < size; ++k) {
                const std::size_t m1 = lo + k, pos = run.Items[k].First;
                while (a1 + 1 <= std::min(f, m1) && frontEnd(a1 + 1) <= pos) ++a1;
                if (a1 <= std::min(f, m1) && frontEnd(a1) <= pos) {
                    pl.firstSize[k] = firstSizeAt(a1, m1, pos);
                    pl.firstA[k] = a1;
                }
                const std::size_t m2 = m1 + 1, end = run.Items[k].End;
                j = std::max({j, m2, n - b});
                while (j <= n && backStart(j) < end) ++j;
                if (j <= n) {
                    pl.secondSize[k] = secondSizeAt(m2, j, end);
                    pl.secondJ[k] = j;
                }
            }
            pl.secondFrom.assign(size + 1, NoSize);
            for (std::size_t k = size; k-- > 0;) pl.secondFrom[k] = std::min(pl.secondFrom[k + 1], pl.secondSize[k]);
            pl.firstUpTo.assign(size, NoSize);
            for (std::size_t k = 0; k < size; ++k)
                pl.firstUpTo[k] = std::min(k > 0 ? pl.firstUpTo[k - 1] : NoSize, pl.firstSize[k]);
            for (std::size_t k = 0; k < size; ++k)
                if (pl.tells[k] != NoSize)
                    smallestTwo = std::min(smallestTwo, pl.firstSize[k] + pl.secondFrom[pl.tells[k]]);
        }
        const std::size_t most = std::min(smallest, smallestTwo) + ExplanationMargin;
        for (const Explanation& e : all)
            if (e.Size <= most) keep(e);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const ShiftedRun& run = runs[r];
            const Places& pl = places[r];
            const std::size_t size = run.Items.size(), lo = run.Lo;
            std::size_t shiftedFrom = NoSize, shiftedTo = 0;
            for (std::size_t k = 0; k < size; ++k) {
                // m1 = lo + k, with the second place at the item that tells or after it.
                if (pl.tells[k] != NoSize && pl.firstSize[k] + pl.secondFrom[pl.tells[k]] <= most) {
                    const std::size_t m1 = lo + k, budget = most - pl.secondFrom[pl.tells[k]];
                    std::size_t a1 = pl.firstA[k];
                    frontBefore = std::max(frontBefore, a1);
                    while (a1 > 0 && firstSizeAt(a1 - 1, m1, run.Items[k].First) <= budget) --a1;
                    damage(a1, m1);
                    shiftedFrom = std::min(shiftedFrom, k);
                }
                // m2 = lo + k + 1, with the first place at the item that tells or before it.
                if (pl.toldBefore[k] != NoSize && pl.secondSize[k] + pl.firstUpTo[pl.toldBefore[k]] <= most) {
                    const std::size_t m2 = lo + k + 1, budget = most - pl.firstUpTo[pl.toldBefore[k]];
                    std::size_t j = pl.secondJ[k];
                    backFrom = std::min(backFrom, j);
                    while (j < n && secondSizeAt(m2, j + 1, run.Items[k].End) <= budget) ++j;
                    damage(m2, j);
                    shiftedTo = std::max(shiftedTo, k + 1);
                }
            }
            for (std::size_t k = shiftedFrom; k < shiftedTo; ++k) shifted[lo + k].push_back(&run.Items[k]);
        }
    }
    // A reading's lines: a block's between its tag lines, any other item's its one line. (The shifted runs
    // keep only where their readings lie.)
    const auto linesOf = [&](std::size_t i, const Reading& r) {
        const bool block = layout_[i]->Kind == ConfigKind::Block;
        return std::pair<std::size_t, std::size_t>(block ? r.First + 1 : r.First, block ? r.End - 1 : r.End);
    };
    const auto same = [&](std::size_t i, const Reading& x, const Reading& y) {
        const auto [xf, xe] = linesOf(i, x);
        const auto [yf, ye] = linesOf(i, y);
        if (xe - xf != ye - yf) return false;
        for (std::size_t l = 0; l < xe - xf; ++l)
            if (lines_[xf + l].Text != lines_[yf + l].Text) return false;
        return true;
    };
    items_.clear();
    std::size_t firstUnapplied = n, lastApplied = 0;
    bool anyApplied = false;
    int damaged = 0;
    for (std::size_t i = 0; i < n; ++i) {
        damaged += damagedFrom[i];
        std::vector<const Reading*> readings = shifted[i];
        if (i < frontBefore) readings.push_back(&front[i]);
        if (i >= backFrom) readings.push_back(&back[i]);
        bool applied = damaged == 0 && !readings.empty();
        for (const Reading* r : readings) applied = applied && same(i, *readings.front(), *r);
        std::vector<const ConfigLine*> lines;
        if (applied) {
            const auto [from, to] = linesOf(i, *readings.front());
            for (std::size_t l = from; l < to; ++l) lines.push_back(&lines_[l]);
        }
        items_.push_back({layout_[i], applied, std::move(lines)});
        if (!applied) firstUnapplied = std::min(firstUnapplied, i);
        else {
            lastApplied = i;
            anyApplied = true;
        }
    }
    if (!items_.empty() && !items_[0].Applied) version_.clear();
    const bool suffix = firstUnapplied < n && (!anyApplied || lastApplied < firstUnapplied);
    endedEarly_ = ranOut && suffix;
    loneEndLines_.clear();
}

}  // namespace fv
