// Writing the database text file and reading record text.
#include "records/record_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/fs/files.h"
#include "platform/text/utf8.h"
#include "records/byte_scan.h"

namespace fv {

namespace {
constexpr int CR = 13;
constexpr std::size_t BlockSize = 4096;
}  // namespace

const DelimiterCandidate DelimiterCandidates[8] = {
    {9, "Tab"}, {44, "Comma (,)"}, {124, "VerticalBar (|)"}, {47, "ForwardSlash(/)"},
    {32, "Space"}, {58, "Colon(:)"}, {59, "SemiColon(;)"}, {33, "Exclamation(!)"},
};

void AppendRecordLine(std::string& out, const DatabaseRecord& r) {
    auto slot = [&out](const std::string& text) {
        if (!text.empty()) {
            out += '"';
            out += text;
            out += '"';
        }
        out += '\t';
    };
    slot(r.Category);
    for (const std::string& f : r.Field) slot(f);
    for (const std::string& img : r.Image) slot(img);
    if (!r.Memo.empty()) {
        out += '"';
        AppendMemoSlotText(out, r.Memo);
        out += '"';
    }
    out += "\r\n";
}

bool RecordLineAsWritten(const DatabaseRecord& record, std::string_view line, std::string& scratch) {
    scratch.clear();
    AppendRecordLine(scratch, record);
    return scratch == line;
}

void DatabaseTextTo(const DatabaseState& db, const std::function<void(std::string_view)>& sink) {
    // One record line at a time in a reused buffer: a full database never sits in memory twice.
    std::string out = std::to_string(db.RecordCount) + "\r\n";
    sink(out);  // the count line alone, then one call per record line
    for (int i = 0; i < db.RecordCount; ++i) {
        out.clear();
        AppendRecordLine(out, db.RecordTable[std::size_t(i)]);
        sink(out);
    }
}

std::string DatabaseText(const DatabaseState& db) {
    std::string text;
    DatabaseTextTo(db, [&text](std::string_view line) { text.append(line); });
    return text;
}

bool WriteDatabaseFile(const DatabaseState& db, const std::string& path, std::string* error) {
    WholeFileWriter writer(path);
    DatabaseTextTo(db, [&writer](std::string_view line) { writer.Write(line); });
    return writer.Commit(error);
}

std::string ReadTextLine(TextStream& s, std::size_t maxChars) {
    // The run up to the CR, maxChars or the end is taken in one step; the stream then stands as a read
    // byte by byte would leave it.
    const std::string& b = s.Bytes();
    const std::size_t start = s.Position();
    const std::size_t limit = start + std::min(maxChars, b.size() - start);
    const void* cr = std::memchr(b.data() + start, CR, limit - start);
    std::size_t end = cr ? std::size_t(static_cast<const char*>(cr) - b.data()) : limit;
    const bool runsIntoTheEnd = !cr && end - start < maxChars;
    // A line cut at the limit is cut between characters: one the limit would split is left for the next call.
    if (!cr && end < b.size()) end = start + Utf8WholeLength(std::string_view(b).substr(start, end - start));
    std::string line(b, start, end - start);
    s.SetPosition(end);
    if (cr) {
        s.Get();  // the CR
        s.Get();  // and the byte after it, whatever it is
    } else if (runsIntoTheEnd) {
        s.Get();  // the read that runs into the end
    }
    return line;
}

void RecordTextReader::Keep(std::string& field, const char* from, std::size_t count, std::size_t maxChars) {
    const std::size_t room = field.size() < maxChars ? maxChars - field.size() : 0;
    if (count > room) Cut = true;
    field.append(from, std::min(count, room));
}

void RecordTextReader::Shorten(std::string& field) {
    Cut = true;
    field.resize(Utf8WholeLength(field));
}

int RecordTextReader::ReadText(std::string& field, std::size_t maxChars) {
    field.clear();
    Cut = false;
    // The rule is byte by byte (quotes dropped, the rest kept up to maxChars, then skipped up to the
    // ending delimiter or CR); it is done here in runs between the bytes that matter.
    const std::string& b = s_.Bytes();
    const char* d = b.data();
    const std::size_t n = b.size();
    const char delimiter = static_cast<char>(delimiter_);
    auto ends = [delimiter](char c) { return c == delimiter || c == '\r'; };
    std::size_t p = s_.Position();
    if (protectQuoted_ && p < n && d[p] == '"') {
        if (const int ending = ReadQuotedPart(field, maxChars, p)) return ending;
    } else if (p < n && d[p] == '"') {
        // The common field of the program's own file, "text" and its ending byte, in one step.
        const std::size_t q = FirstOfThree(d, p + 1, n, delimiter, '\r', '"');
        if (q + 1 < n && d[q] == '"' && ends(d[q + 1])) {
            field.assign(d + p + 1, std::min(q - p - 1, maxChars));
            if (q - p - 1 > maxChars) Shorten(field);
            s_.SetPosition(q + 2);
            return static_cast<unsigned char>(d[q + 1]);
        }
    }
    // Outside a quoted beginning a foreign value keeps its double quotes (they are stored as the editor
    // stores a typed one); the program's own file drops them wherever they stand.
    const char quote = protectQuoted_ ? '\r' : '"';
    for (;;) {
        // Quotes and delimiters usually sit side by side, so the byte at hand is looked at first.
        const bool here = p < n && (ends(d[p]) || d[p] == quote);
        const std::size_t q = here ? p : FirstOfThree(d, p, n, delimiter, '\r', quote);
        Keep(field, d + p, q - p, maxChars);
        if (q == n) {
            if (Cut) Shorten(field);
            s_.SetPosition(n);
            s_.MarkEof();
            return -1;
        }
        if (ends(d[q])) {
            if (Cut) Shorten(field);
            s_.SetPosition(q + 1);
            return static_cast<unsigned char>(d[q]);
        }
        p = q + 1;  // a double quote, dropped
    }
}

int RecordTextReader::ReadQuotedPart(std::string& field, std::size_t maxChars, std::size_t& p) {
    const std::string& b = s_.Bytes();
    const char* d = b.data();
    const std::size_t n = b.size();
    auto keep = [&](const char* from, std::size_t count) { Keep(field, from, count, maxChars); };
    for (std::size_t i = p + 1;;) {
        // A line break between the quotes belongs to the value, as a delimiter there does.
        const void* quote = std::memchr(d + i, '"', n - i);
        const std::size_t q = quote ? std::size_t(static_cast<const char*>(quote) - d) : n;
        keep(d + i, q - i);
        if (q == n) {
            if (Cut) Shorten(field);
            s_.SetPosition(n);
            s_.MarkEof();
            return -1;
        }
        if (q + 1 < n && d[q + 1] == '"') {
            keep(d + q, 1);  // "" is one double quote
            i = q + 2;
            continue;
        }
        p = q + 1;  // after the closing quote; the rest of the value is read as usual
        return 0;
    }
}

void RecordTextReader::ReadQuotedField(std::string& field, std::size_t maxChars) {
    if (s_.Eof()) return;
    const int ending = ReadText(field, maxChars);
    if (ending >= 0) field += static_cast<char>(ending);
}

std::string RecordTextReader::ReadSlot(std::size_t maxChars) {
    std::string field;
    ReadField(field, maxChars);
    return field;
}

bool RecordTextReader::ReadField(std::string& into, std::size_t maxChars) {
    if (s_.Eof()) {
        into.clear();
        EndOfRecord = false;
        Cut = false;
        return true;
    }
    EndOfRecord = ReadText(into, maxChars) == CR;
    return EndOfRecord || s_.Eof();
}

bool ReadCountLine(TextStream& s, std::int32_t& count, std::string* said) {
    std::string line = ReadTextLine(s, 301);
    if (line.empty() || HasNonDigit(line)) return false;
    if (said) {
        const std::size_t first = std::min(line.find_first_not_of('0'), line.size() - 1);
        *said = line.substr(first);
    }
    // Digits only; a count beyond the table is still a count line, the load holds it to the limit.
    std::int64_t value = 0;
    for (char c : line) {
        value = value * 10 + (c - '0');
        if (value > 1000000000) value = 1000000000;
    }
    // "0" is an empty database of the program's own, so that deleting the last record and saving sticks.
    count = std::int32_t(value);
    return true;
}

bool OwnRecordLineAt(const std::string& bytes, std::size_t pos) {
    const std::size_t n = bytes.size();
    if (pos >= n) return true;
    const void* cr = std::memchr(bytes.data() + pos, CR, n - pos);
    const std::size_t end = cr ? std::size_t(static_cast<const char*>(cr) - bytes.data()) : n;
    int tabs = 0;
    std::size_t start = pos;
    while (tabs < 25) {
        const void* tab = std::memchr(bytes.data() + start, '\t', end - start);
        const std::size_t stop = tab ? std::size_t(static_cast<const char*>(tab) - bytes.data()) : end;
        if (stop > start && bytes[start] != '"' && bytes[stop - 1] != '"') return false;
        if (!tab) break;
        ++tabs;
        start = stop + 1;
    }
    // The memo after the 25th TAB holds no double quote but its own two: more values in quotes of their
    // own are a delimited export's columns.
    if (tabs == 25) {
        for (std::size_t i = start + 1; i + 1 < end; ++i)
            if (bytes[i] == '"') return false;
    }
    return tabs > 0;
}

int CountLines(TextStream& s) {
    s.Rewind();
    const std::string& b = s.Bytes();
    int count = 0;
    for (const char* p = b.data(), *end = b.data() + b.size();; ++count, ++p) {
        p = static_cast<const char*>(std::memchr(p, CR, std::size_t(end - p)));
        if (!p) break;
    }
    return count;
}

RowSurvey SurveyRows(const std::string& b, int delimiterCode) {
    const char* d = b.data();
    const std::size_t n = b.size();
    const char delimiter = static_cast<char>(delimiterCode);
    RowSurvey survey;
    int columns = 1;  // of the row being read
    bool inRow = false;
    const auto rowEnds = [&] {
        survey.Rows += 1;
        survey.MostColumns = std::max(survey.MostColumns, columns);
        columns = 1;
        inRow = false;
    };
    // At the start of each value: a quoted one runs to its closing quote, then on to its ending byte.
    for (std::size_t p = 0; p < n;) {
        inRow = true;
        if (d[p] == '"') {
            std::size_t q = p + 1;
            for (;;) {
                const void* quote = std::memchr(d + q, '"', n - q);
                q = quote ? std::size_t(static_cast<const char*>(quote) - d) + 1 : n;
                if (q < n && d[q] == '"') {
                    ++q;
                    continue;
                }
                break;
            }
            if (q >= n) {
                rowEnds();  // a quote never closed: the rest of the file is the last row's value
                return survey;
            }
            p = q;
        }
        const std::size_t end = FirstOfThree(d, p, n, delimiter, '\r', '\r');
        if (end == n) break;
        p = end + 1;
        if (d[end] == '\r') {
            rowEnds();
            if (p < n && d[p] == '\n') ++p;
        } else {
            ++columns;
        }
    }
    // A last row without a line end has its columns but is no counted row.
    if (inRow) survey.MostColumns = std::max(survey.MostColumns, columns);
    return survey;
}

int CountRows(TextStream& s, int delimiterCode) {
    s.Rewind();
    return SurveyRows(s.Bytes(), delimiterCode).Rows;
}

int CountColumns(TextStream& s, int delimiterCode, bool skipFirstLine) {
    s.Rewind();
    const std::string& b = s.Bytes();
    std::size_t i = 0;
    if (skipFirstLine) {
        while (i < b.size() && b[i] != '\n') ++i;
        if (i < b.size()) ++i;
    }
    const unsigned char delimiter = static_cast<unsigned char>(delimiterCode);
    int count = 0;
    for (; i < b.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == CR) break;
        if (c == delimiter) ++count;
    }
    s.Rewind();
    return count + 1;
}

DelimiterChoice DelimiterGuess(TextStream& s) {
    s.Rewind();
    const std::string& b = s.Bytes();
    std::array<int, 8> counts{};
    bool inQuotes = false;
    for (std::size_t i = 0; i < b.size() && i < BlockSize; ++i) {
        char c = b[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        for (std::size_t k = 0; k < counts.size(); ++k) {
            if (c != char(DelimiterCandidates[k].Code)) continue;
            if (c == ' ' && inQuotes) continue;
            ++counts[k];
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < counts.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    s.Rewind();
    return DelimiterChoice{DelimiterCandidates[best].Code, int(best)};
}

bool HasNonDigit(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return true;
    return false;
}

std::string StripQuotes(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

void AppendMemoSlotText(std::string& out, const std::string& memo) {
    const std::size_t n = memo.size();
    for (std::size_t k = 0; k < n;) {
        const std::size_t special = FirstOfFour(memo.data(), k, n, '\t', '\r', '\n', '"');
        out.append(memo, k, special - k);
        if (special == n) break;
        const char c = memo[special];
        k = special + 1;
        if (c == '\t') {
            out += ' ';
        } else if (c == '"') {
            out += "''";
        } else {
            // CR LF, or a CR or LF alone: one line break, one TAB.
            out += '\t';
            if (c == '\r' && k < n && memo[k] == '\n') ++k;
        }
    }
}

bool ControlCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\r' && c != '\n';
}

void BlankControlBytes(std::string& text, bool keepCrLf) {
    const std::size_t n = text.size();
    for (std::size_t k = FirstBelowSpace(text.data(), 0, n, true); k < n;
         k = FirstBelowSpace(text.data(), k + 1, n, true)) {
        const char c = text[k];
        if (keepCrLf && c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            ++k;
            continue;
        }
        text[k] = ' ';
    }
}

std::string CleanMemoText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\t' || ControlCharacter(c)) {
            out += ' ';
        } else if (c == '"') {
            out += "''";
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        } else {
            out += c;
        }
    }
    return MemoWithinLimit(std::move(out));
}

std::string MemoWithinLimit(std::string memo) {
    if (memo.size() <= std::size_t(MaxMemoLength)) return memo;
    std::string held = Utf8Truncate(memo, std::size_t(MaxMemoLength));
    if (!held.empty() && held.back() == '\r' && memo[held.size()] == '\n') held.pop_back();
    return held;
}

namespace {

// The slot's text, and whether the limit cut some of it off.
std::string CleanSlot(const std::string& text, std::size_t maxBytes, bool& cut) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\t' || c == '\r' || c == '\n') {
            // One line break (CR LF, or a CR or LF alone) is one space, as a TAB is.
            out += ' ';
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        } else if (ControlCharacter(c)) {
            // A form feed, an escape...: a line holding one reads as damaged, so none is stored.
            out += ' ';
        } else if (c == '"') {
            out += "''";
        } else {
            out += c;
        }
    }
    cut = out.size() > maxBytes;
    return cut ? Utf8Truncate(out, maxBytes) : out;
}

}  // namespace

bool CleanSlotInPlace(std::string& text, std::size_t maxBytes) {
    // Looked at sixteen bytes at a time: nearly every value is clean.
    const char* d = text.data();
    const std::size_t n = text.size();
    const auto changed = [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; };
    if (n <= maxBytes && std::none_of(d, d + n, changed)) return false;
    bool cut = false;
    text = CleanSlot(text, maxBytes, cut);
    return cut;
}

std::string CleanSlotText(const std::string& text, std::size_t maxBytes) {
    bool cut = false;
    return CleanSlot(text, maxBytes, cut);
}

}  // namespace fv
