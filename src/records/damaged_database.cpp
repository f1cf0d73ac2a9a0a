// Reading what is sound of a damaged database text file of the program's own.
#include "records/damaged_database.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "records/byte_scan.h"
#include "records/record_text.h"
#include "records/whole_file_read.h"

namespace fv {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr int SlotTabs = 25;

enum class LineEnd { None, CrLf, Alone };

// Calls f(line, number, end) for each line: a line ends at CR LF, at a CR alone or at an LF alone; a last
// line without a line end is a line too (LineEnd::None). Stops when f returns false.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
    const char* d = bytes.data();
    const std::size_t n = bytes.size();
    int number = 1;
    for (std::size_t start = 0; start < n; ++number) {
        const std::size_t end = FirstOfThree(d, start, n, CR, LF, LF);
        const LineEnd kind = end == n                                      ? LineEnd::None
                             : d[end] == CR && end + 1 < n && d[end + 1] == LF ? LineEnd::CrLf
                                                                            : LineEnd::Alone;
        if (!f(bytes.substr(start, end - start), number, kind)) return;
        start = end + (kind == LineEnd::CrLf ? 2 : 1);
    }
}

bool CountLine(std::string_view line) {
    if (line.empty()) return false;
    for (char c : line)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ControlByte(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 && c != '\t';
}

// The TABs of a sound record line (see the header), or -1 when it is not sound.
int SoundTabs(std::string_view line, bool ended) {
    int tabs = 0;
    std::size_t pieceStart = 0;
    const std::size_t n = line.size();
    for (std::size_t i = FirstBelowSpace(line.data(), 0, n, false); i < n;
         i = FirstBelowSpace(line.data(), i + 1, n, false)) {
        if (line[i] != '\t') return -1;
        if (tabs < SlotTabs && i > pieceStart && line[pieceStart] != '"' && line[i - 1] != '"') return -1;
        ++tabs;
        pieceStart = i + 1;
    }
    // One slot alone is no line the writer writes: a foreign file's line, or a piece of a damaged one.
    if (tabs == 0 && !line.empty()) return -1;
    // The last piece of a short row is a slot too.
    if (tabs < SlotTabs && line.size() > pieceStart && line[pieceStart] != '"' && line.back() != '"') return -1;
    if (ended) return tabs;
    // The file's last line without its line end is whole only with all its slots and its memo closed.
    if (tabs < SlotTabs) return -1;
    const std::size_t lastPiece = line.size() - pieceStart;
    if (tabs == SlotTabs) return lastPiece == 0 || (lastPiece >= 2 && line.back() == '"') ? tabs : -1;
    return lastPiece >= 1 && line.back() == '"' ? tabs : -1;
}

// A piece that is empty or stands in double quotes, both of them its own, with no double quote inside:
// the writer writes a double quote of a text as two single quotes.
bool WrittenPiece(std::string_view piece) {
    return piece.empty() ||
           (piece.size() >= 2 && piece.front() == '"' && piece.back() == '"' &&
            piece.substr(1, piece.size() - 2).find('"') == std::string_view::npos);
}

// A record line whole as the writer writes it: 25 slots each empty or in quotes, each followed by a TAB,
// then the memo, empty or in quotes (its line breaks are TABs), and no control byte but TAB. A line of
// more values, each in its own quotes (a delimited export quoted throughout), is none: the memo holds no
// double quote but its own two.
bool WrittenRecordLine(std::string_view line) {
    int tabs = 0;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (ControlByte(line[i])) return false;
        if (line[i] != '\t' || tabs == SlotTabs) continue;
        if (!WrittenPiece(line.substr(pieceStart, i - pieceStart))) return false;
        ++tabs;
        pieceStart = i + 1;
    }
    return tabs == SlotTabs && WrittenPiece(line.substr(pieceStart));
}

// A first line that may be a count line the damage ran over: without a TAB, or holding a byte that no line
// of text holds. A foreign file's header is a line of text, with its delimiters, and its title a line of
// words, in whatever encoding (Latin-1 and cp1252 letters are text too).
bool MayBeDamagedCountLine(std::string_view line) {
    if (std::any_of(line.begin(), line.end(), ControlByte)) return true;
    if (line.find('\t') != std::string_view::npos) return false;
    // Plain text without a TAB: a count with a byte or two changed, not a title of words.
    const auto digits = std::count_if(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
    return line.size() <= 2 || std::size_t(digits) * 2 >= line.size();
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// What the lines of a file say: whether it is the program's own, and when it is but cannot be read as it
// is, the lines that can be.
struct OwnReading {
    bool Own = false;
    std::optional<SalvagedDatabase> Readable;
};

OwnReading ReadOwnLines(std::string_view bytes) {
    OwnReading reading;
    bool countSound = false, crLfOnly = true, mayBeCount = false, hasLine2 = false, line2Record = false;
    std::string_view countLine, firstRecord;
    int whole = 0, sound = 0;
    std::vector<int> damagedLines, recordKeptLines, recordBeforeKeptLines;
    // The whole record line as the writer writes it after the last control byte of a damaged line (a byte
    // over the line end before it), or the empty view.
    const auto recordAfterDamage = [](std::string_view line) {
        const auto last = std::find_if(line.rbegin(), line.rend(), ControlByte);
        if (last == line.rend()) return std::string_view();
        const std::string_view after = line.substr(std::size_t(line.rend() - last));
        return WrittenRecordLine(after) ? after : std::string_view();
    };
    // The whole record line as the writer writes it before the first control byte of a damaged line (a
    // byte over its own line end), or the empty view.
    const auto recordBeforeDamage = [](std::string_view line) {
        const auto first = std::find_if(line.begin(), line.end(), ControlByte);
        if (first == line.end()) return std::string_view();
        const std::string_view before = line.substr(0, std::size_t(first - line.begin()));
        return WrittenRecordLine(before) ? before : std::string_view();
    };
    ForEachLine(bytes, [&](std::string_view line, int number, LineEnd end) {
        if (end == LineEnd::Alone) crLfOnly = false;
        if (number == 1) {
            countLine = line;
            countSound = CountLine(line);
            if (countSound) return true;
            damagedLines.push_back(1);
            mayBeCount = MayBeDamagedCountLine(line);
            // The record after the damage: from the byte after its last control byte.
            firstRecord = recordAfterDamage(line);
            // A foreign file's header: the file is not read further.
            return mayBeCount;
        }
        const int tabs = SoundTabs(line, end != LineEnd::None);
        if (number == 2) {
            hasLine2 = true;
            line2Record = tabs > 0 && OwnRecordLineAt(std::string(line), 0);
        }
        if (tabs < 0) {
            damagedLines.push_back(number);
            // A byte of damage over the line end before a record leaves the record whole after it; one
            // over the record's own line end leaves it whole before.
            if (!recordAfterDamage(line).empty()) {
                recordKeptLines.push_back(number);
                ++sound;
                ++whole;
            } else if (!recordBeforeDamage(line).empty()) {
                recordBeforeKeptLines.push_back(number);
                ++sound;
                ++whole;
            }
        } else {
            ++sound;
            if (tabs >= SlotTabs && WrittenRecordLine(line)) ++whole;
        }
        return true;
    });
    const bool kept = !firstRecord.empty();
    // Under a sound count line: the next line a record line, or a whole record line anywhere (the next
    // line may be two records joined where the damage took their line end out).
    if (countSound) reading.Own = (damagedLines.empty() && (!hasLine2 || line2Record)) || whole > 0;
    // Under a count line the damage ran over, one record line whole as the writer writes it is the
    // evidence, however many lines the rest of the damage makes: a foreign file's first line is a title or
    // a header of text, and a foreign line of more or fewer values, or holding a double quote inside a
    // value, is no whole record line.
    else reading.Own = mayBeCount && whole + (kept ? 1 : 0) > 0;
    if (!reading.Own || (damagedLines.empty() && crLfOnly)) return reading;

    SalvagedDatabase& salvaged = reading.Readable.emplace();
    salvaged.DamagedLines = std::move(damagedLines);
    salvaged.FirstLineRecordKept = kept;
    salvaged.RecordKeptLines = std::move(recordKeptLines);
    salvaged.RecordBeforeKeptLines = std::move(recordBeforeKeptLines);
    salvaged.Bytes.reserve(bytes.size() + 32);
    salvaged.Bytes.append(countSound ? std::string(countLine) : std::to_string(sound + (kept ? 1 : 0))).append("\r\n");
    if (kept) salvaged.Bytes.append(firstRecord).append("\r\n");
    ForEachLine(bytes, [&](std::string_view line, int number, LineEnd end) {
        if (number == 1) return true;
        if (SoundTabs(line, end != LineEnd::None) >= 0) salvaged.Bytes.append(line).append("\r\n");
        else if (const std::string_view after = recordAfterDamage(line); !after.empty())
            salvaged.Bytes.append(after).append("\r\n");
        else if (const std::string_view before = recordBeforeDamage(line); !before.empty())
            salvaged.Bytes.append(before).append("\r\n");
        return true;
    });
    return reading;
}

}  // namespace

bool SoundRecordLine(std::string_view line, bool ended) { return SoundTabs(line, ended) >= 0; }

bool RecordLinesSound(std::string_view bytes, bool skipFirstLine) {
    bool sound = true;
    ForEachLine(bytes, [&](std::string_view line, int number, LineEnd end) {
        sound = end != LineEnd::Alone && ((number == 1 && skipFirstLine) || SoundRecordLine(line, end != LineEnd::None));
        return sound;
    });
    return sound;
}

bool HoldsWrittenSlots(std::string_view line) {
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") line.remove_suffix(2);
    std::size_t at = 0;
    // Each of the first 25 slots, then its TAB.
    for (int slot = 0; slot < SlotTabs; ++slot) {
        if (at < line.size() && line[at] == '"') {
            // The slot ends at the first TAB after a piece that closes with a double quote (the opening
            // quote is no closing one).
            std::size_t tab = line.find('\t', at + 1);
            while (tab != std::string_view::npos && (tab - at < 2 || line[tab - 1] != '"'))
                tab = line.find('\t', tab + 1);
            if (tab == std::string_view::npos) return false;
            at = tab;
        }
        if (at >= line.size() || line[at] != '\t') return false;
        ++at;
    }
    // The memo: empty, or in double quotes.
    const std::string_view memo = line.substr(at);
    return memo.empty() || (memo.size() >= 2 && memo.front() == '"' && memo.back() == '"');
}

bool SlotsWithinLimits(std::string_view line) {
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") line.remove_suffix(2);
    std::size_t text = 0;
    int tabs = 0;
    for (char c : line) {
        if (c == '"') continue;
        if (c != '\t' || tabs == SlotTabs) {
            // The memo's TABs are its line breaks: two bytes each once read.
            text += c == '\t' ? 2 : 1;
            if (tabs < SlotTabs && text > MaxSlotLength) return false;
            continue;
        }
        ++tabs;
        text = 0;
    }
    return tabs < SlotTabs || text <= std::size_t(MaxMemoLength);
}

std::optional<SalvagedDatabase> SalvageOwnDatabase(std::string_view bytes) {
    return std::move(ReadOwnLines(bytes).Readable);
}

bool BeginsAsOwnDatabase(std::string_view bytes) {
    if (bytes.substr(0, 3) == Utf8Mark) bytes.remove_prefix(3);
    return ReadOwnLines(bytes).Own;
}

DatabaseFileText DecodeDatabaseFile(std::string bytes) {
    DatabaseFileText file;
    // UTF-16 is converted whole; the damage of such a file is not looked for.
    if (bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)) {
        file.Decoded = DecodeText(std::move(bytes));
        return file;
    }
    const bool mark = bytes.compare(0, 3, Utf8Mark) == 0;
    if (mark) bytes.erase(0, 3);
    // The program's own file with damaged lines or other line ends than CR LF is read as its readable lines
    // with CR LF; any other file as it is.
    OwnReading own = ReadOwnLines(bytes);
    file.Own = own.Own;
    if (own.Readable) {
        file.DamagedLines = std::move(own.Readable->DamagedLines);
        file.FirstLineRecordKept = own.Readable->FirstLineRecordKept;
        file.RecordKeptLines = std::move(own.Readable->RecordKeptLines);
        file.RecordBeforeKeptLines = std::move(own.Readable->RecordBeforeKeptLines);
        bytes = std::move(own.Readable->Bytes);
    }
    file.Decoded = DecodeText(std::move(bytes));
    file.AsRead = !mark && !own.Readable && file.Decoded.From == TextEncoding::Utf8;
    if (mark && file.Decoded.From == TextEncoding::Utf8) file.Decoded.From = TextEncoding::Utf8WithMark;
    return file;
}

std::optional<DatabaseFileText> ReadDatabaseFileText(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFileInBulk(path);
    if (!bytes) return std::nullopt;
    return DecodeDatabaseFile(std::move(*bytes));
}

std::string KeptDamagedDatabaseName(const std::string& databaseFile) {
    return KeptBesideName(databaseFile, ".damaged");
}

std::string DamagedDatabaseMessage(const std::string& file, const std::vector<int>& damagedLines, int recordsRead,
                                   const std::string& keptName, bool firstLineRecordKept,
                                   const std::vector<int>& recordKeptLines,
                                   const std::vector<int>& recordBeforeKeptLines) {
    const bool one = damagedLines.size() == 1;
    std::string message = "The database file '" + file + "' is damaged: " + (one ? "line " : "lines ") +
                          LineNumberList(damagedLines) + (one ? " is" : " are") +
                          " cut short or hold" + (one ? "s" : "") + " bytes that no record line holds";
    if (!damagedLines.empty() && damagedLines.front() == 1)
        message += firstLineRecordKept ? " (line 1 is the record count; the whole record after its damaged bytes "
                                         "was read)"
                                       : " (line 1 is the record count)";
    if (!recordKeptLines.empty())
        message += std::string(" (the whole record after the damaged bytes of ") +
                   (recordKeptLines.size() == 1 ? "line " : "lines ") + LineNumberList(recordKeptLines) + " was read)";
    if (!recordBeforeKeptLines.empty())
        message += std::string(" (the whole record before the damaged bytes of ") +
                   (recordBeforeKeptLines.size() == 1 ? "line " : "lines ") + LineNumberList(recordBeforeKeptLines) +
                   " was read)";
    message += ", so " + std::string(one ? "it was" : "they were") + " left out. The " + std::to_string(recordsRead) +
               (recordsRead == 1 ? " record of the other lines has" : " records of the other lines have") + " been loaded. Saving the "
               "database first keeps the damaged file as '" + keptName + "'.";
    return message;
}

std::string ShortRecordLinesMessage(const std::string& file, const std::vector<int>& lines, const std::string& keptName) {
    const bool one = lines.size() == 1;
    return "The database file '" + file + "' is damaged: " + (one ? "line " : "lines ") + LineNumberList(lines) +
           (one ? " holds" : " hold") + " fewer than the 26 slots of a record (a TAB or a double quote between two "
           "of them is lost), "
           "so each such record was read with its later values maybe a slot early and its last slots empty or "
           "holding its memo's lines. Saving "
           "the database first keeps the damaged file as '" + keptName + "'.";
}

std::string LongValueLinesMessage(const std::string& file, const std::vector<int>& lines, const std::string& keptName) {
    const bool one = lines.size() == 1;
    return "The database file '" + file + "' is damaged: " + (one ? "line " : "lines ") + LineNumberList(lines) +
           (one ? " holds a value" : " hold values") + " longer than the writer writes (" +
           std::to_string(MaxSlotLength) + " bytes for the category, a field or a picture's path, " +
           std::to_string(MaxMemoLength) + " for the memo), so each such value was read cut at that length. Saving "
           "the database first keeps the damaged file as '" + keptName + "'.";
}

}  // namespace fv
