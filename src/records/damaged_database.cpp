// Reading what is sound of a damaged database text file of the program's own.
#include "records/damaged_database.h"

#include <algorithm>
#include <cstring>

#include "platform/fs/files.h"
#include "records/import_fill.h"
#include "records/record_text.h"
#include "records/whole_file_read.h"

namespace fv {

namespace {

constexpr char CR = '\r';
constexpr int SlotTabs = 25;

// Calls f(line, number, ended) for each line as the record reader ends it: at a CR, the byte after the CR
// skipped; a last line without a line end is a line too (ended false). Stops when f returns false.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
    const char* d = bytes.data();
    const std::size_t n = bytes.size();
    int number = 1;
    for (std::size_t start = 0; start < n; ++number) {
        const void* cr = std::memchr(d + start, CR, n - start);
        const std::size_t end = cr ? std::size_t(static_cast<const char*>(cr) - d) : n;
        if (!f(bytes.substr(start, end - start), number, cr != nullptr)) return;
        start = end + 2;
    }
}

bool CountLine(std::string_view line) {
    if (line.empty()) return false;
    for (char c : line)
        if (c < '0' || c > '9') return false;
    return true;
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

}  // namespace

bool SoundRecordLine(std::string_view line, bool ended) {
    int tabs = 0;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20) continue;
        if (c != '\t') return false;
        if (tabs < SlotTabs && i > pieceStart && line[pieceStart] != '"' && line[i - 1] != '"') return false;
        ++tabs;
        pieceStart = i + 1;
    }
    // The last piece of a short row is a slot too.
    if (tabs < SlotTabs && line.size() > pieceStart && line[pieceStart] != '"' && line.back() != '"') return false;
    if (ended) return true;
    // The file's last line without its line end is whole only with all its slots and its memo closed.
    if (tabs < SlotTabs) return false;
    const std::size_t lastPiece = line.size() - pieceStart;
    if (tabs == SlotTabs) return lastPiece == 0 || (lastPiece >= 2 && line.back() == '"');
    return lastPiece >= 1 && line.back() == '"';
}

bool RecordLinesSound(std::string_view bytes, bool skipFirstLine) {
    bool sound = true;
    ForEachLine(bytes, [&](std::string_view line, int number, bool ended) {
        if (number == 1 && skipFirstLine) return true;
        sound = SoundRecordLine(line, ended);
        return sound;
    });
    return sound;
}

std::optional<SalvagedDatabase> SalvageOwnDatabase(std::string_view bytes) {
    bool countSound = false, foreignHeader = false;
    std::string_view countLine;
    int sound = 0, damagedRecords = 0;
    SalvagedDatabase salvaged;
    ForEachLine(bytes, [&](std::string_view line, int number, bool ended) {
        if (number == 1) {
            countLine = line;
            countSound = CountLine(line);
            // A first line with a TAB is a foreign file's header, not a count line that was damaged.
            foreignHeader = !countSound && line.find('\t') != std::string_view::npos;
            if (!countSound) salvaged.DamagedLines.push_back(number);
            return !foreignHeader;
        }
        if (SoundRecordLine(line, ended)) {
            ++sound;
        } else {
            ++damagedRecords;
            salvaged.DamagedLines.push_back(number);
        }
        return true;
    });
    // Under a count line one record line says whose file it is; under a count line that was damaged as many
    // sound lines as damaged ones are asked for.
    const bool own = !foreignHeader && sound > 0 && (countSound || sound >= damagedRecords);
    if (!own || salvaged.DamagedLines.empty()) return std::nullopt;
    salvaged.Bytes.reserve(bytes.size());
    salvaged.Bytes.append(countSound ? std::string(countLine) : std::to_string(sound)).append("\r\n");
    ForEachLine(bytes, [&](std::string_view line, int number, bool ended) {
        if (number > 1 && SoundRecordLine(line, ended)) salvaged.Bytes.append(line).append("\r\n");
        return true;
    });
    return salvaged;
}

bool BeginsAsOwnDatabase(std::string_view bytes) {
    if (bytes.substr(0, 3) == Utf8Mark) bytes.remove_prefix(3);
    // Lines ended by LF alone are read as if they ended with CR LF.
    const std::size_t firstLf = bytes.find('\n');
    if (firstLf != std::string_view::npos && bytes.find(CR) > firstLf)
        return BeginsAsOwnDatabase(NormaliseLineEnds(std::string(bytes)));
    if (SalvageOwnDatabase(bytes)) return true;
    // Undamaged: a count line and a sound first record line, or the count line alone.
    bool own = false;
    ForEachLine(bytes, [&](std::string_view line, int number, bool ended) {
        if (number == 1) return own = CountLine(line);
        own = SoundRecordLine(line, true) && line.find('\t') != std::string_view::npos;
        return false;
    });
    return own;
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
    // A database whose lines were given LF ends alone (copied through a program that changes line ends):
    // its first line ends at an LF with no CR before it, and with CR LF it is the program's own.
    const std::size_t firstLf = bytes.find('\n');
    if (firstLf != std::string::npos && bytes.find(CR) > firstLf) {
        std::string crLf = NormaliseLineEnds(bytes);
        if (BeginsAsOwnDatabase(crLf)) bytes = std::move(crLf);
    }
    if (std::optional<SalvagedDatabase> salvaged = SalvageOwnDatabase(bytes)) {
        file.DamagedLines = std::move(salvaged->DamagedLines);
        bytes = std::move(salvaged->Bytes);
    }
    file.Decoded = DecodeText(std::move(bytes));
    if (mark && file.Decoded.From == TextEncoding::Utf8) file.Decoded.From = TextEncoding::Utf8WithMark;
    return file;
}

std::optional<DatabaseFileText> ReadDatabaseFileText(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFileInBulk(path);
    if (!bytes) return std::nullopt;
    return DecodeDatabaseFile(std::move(*bytes));
}

std::string KeptDamagedDatabaseName(const std::string& databaseFile) {
    std::string name = databaseFile + ".damaged";
    for (int n = 2; PathExistsOnDisk(name); ++n) name = databaseFile + ".damaged" + std::to_string(n);
    return name;
}

std::string DamagedDatabaseMessage(const std::string& file, const std::vector<int>& damagedLines, int recordsRead,
                                   const std::string& keptName) {
    const bool one = damagedLines.size() == 1;
    std::string message = "The database file '" + file + "' is damaged: " + (one ? "line " : "lines ") +
                          LineNumberList(damagedLines) + (one ? " is" : " are") +
                          " cut short or hold" + (one ? "s" : "") + " bytes that no record line holds";
    if (!damagedLines.empty() && damagedLines.front() == 1) message += " (line 1 is the record count)";
    message += ", so " + std::string(one ? "it was" : "they were") + " left out. The " + std::to_string(recordsRead) +
               (recordsRead == 1 ? " record of the other lines has" : " records of the other lines have") + " been loaded. Saving the "
               "database first keeps the damaged file as '" + keptName + "'.";
    return message;
}

}  // namespace fv
