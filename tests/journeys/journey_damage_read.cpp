// What the load of a damaged database file reads: every record it holds is one the file held whole before
// the damage, or the record of a line the damage changed, read as it stands (letters of noise over a record
// leave a line that reads so; a control byte in it reads as a blank). A piece of a damaged line, a few slots before or after
// its damaged bytes, is no record: read as one, it brings a record the user never wrote.
#include <algorithm>
#include <optional>
#include <set>

#include "journeys/journey.h"
#include "platform/fs/files.h"
#include "records/record_text.h"
#include "records/text_encoding.h"

namespace fv::testing {
namespace {

const char* const NoPieceRead = "1 the load of a damaged file reads no piece of a line as a record";

// The lines as the reader cuts them: at CR LF, at a CR alone and at an LF alone.
std::vector<std::string> ReaderLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool HoldsControlByte(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// A record line with its double quotes dropped (the reader drops them wherever they stand in the
// program's own file) and its slots up to the memo all there (a short row's missing slots are empty);
// with the category a record without one takes from a new database's settings, when asked.
std::string Normal(const std::string& line, bool categoryUnknown) {
    std::string out;
    for (char c : line)
        if (c != '"') out += c;
    for (auto tabs = std::count(out.begin(), out.end(), '\t'); tabs < 25; ++tabs) out += '\t';
    if (categoryUnknown && !out.empty() && out[0] == '\t') out = "Category unknown" + out;
    return out;
}

}  // namespace

std::optional<std::size_t> RecordNotHeld(const std::string& written, const std::string& damaged, const std::string& read) {
    const std::vector<std::string> damagedLines = ReaderLines(damaged);
    const std::vector<std::string> writtenLines = ReaderLines(written);
    // Bytes of noise that are no UTF-8 (in any line, dropped or not) may make the file one of another
    // encoding, whose letters are read otherwise: what is read is then not compared byte for byte.
    std::string text = damaged;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (!IsUtf8Text(text)) return std::nullopt;
    std::set<std::string> possible;
    for (std::size_t i = 1; i < writtenLines.size(); ++i) {
        for (const bool unknown : {false, true}) possible.insert(Normal(writtenLines[i], unknown));
        // Damaged bytes over the line end before a record and over its category, up to the TAB after it,
        // leave the record whole but for its category: no reader tells it from a record without one.
        if (const std::size_t tab = writtenLines[i].find('\t'); tab != std::string::npos)
            for (const bool unknown : {false, true}) possible.insert(Normal(writtenLines[i].substr(tab), unknown));
    }
    for (std::size_t i = 1; i < damagedLines.size(); ++i) {
        // A line read as it stands, its control bytes each read as a blank (as a control character typed
        // is stored): a file whose record lines the damage all hit is no database of the program's own
        // beyond doubt, and its rows are read so. The whole line is read, no piece of it.
        std::string line = damagedLines[i];
        if (HoldsControlByte(line))
            for (char& c : line)
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
        for (const bool unknown : {false, true}) possible.insert(Normal(line, unknown));
    }
    const std::vector<std::string> records = ReaderLines(read);
    for (std::size_t i = 1; i < records.size(); ++i)
        if (!possible.count(Normal(records[i], false))) return i;
    return std::nullopt;
}

void Journey::CheckDamagedRecordsRead(const Outcome& outcome) {
    if (!damaged_ || ReadWholeFile(Db()) != damaged_->Bytes) return;
    report_.Checked(NoPieceRead);
    const std::string read = DatabaseText(program_.P());
    const std::optional<std::size_t> record = RecordNotHeld(damaged_->Written, damaged_->Bytes, read);
    if (!record) return;
    report_.Failed(NoPieceRead, "the load after the damage (" + damaged_->What + ") read record " + std::to_string(*record) +
                                    ", \"" + Shown(ReaderLines(read)[*record]) + "\", which is no record the file held " +
                                    "whole nor a line of it without damaged bytes" +
                                    (outcome.Said.empty() ? std::string() : " (said: \"" + outcome.Said.front() + "\")"));
}

}  // namespace fv::testing
