// Over seeded random damage of a valid database file (NULs over its count line, noise holding CR, LF and
// NUL bytes, line ends put into records and taken out of them, bytes cut out, the file cut short), every
// record line the damage left whole, with the line ends around it, is read as its record; and over seeded
// random files of other programs (TAB exports quoted throughout, SQLite files, binaries), none is taken for
// a database of ours; and every record line the writer writes holds its 26 slots, none with one of the TABs
// between its slots lost does, whatever its memo's line breaks. A failing seed plays again alone with
// FOLIVEX_DAMAGE_SEED=<seed>.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "records/damaged_database.h"
#include "records/record_text.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

constexpr int Seeds = 400;

// The seeds to run: the one FOLIVEX_DAMAGE_SEED names, else 1..count.
std::vector<std::uint32_t> SeedsToRun(int count) {
    if (const char* one = std::getenv("FOLIVEX_DAMAGE_SEED")) return {std::uint32_t(std::strtoul(one, nullptr, 10))};
    std::vector<std::uint32_t> seeds;
    for (int s = 1; s <= count; ++s) seeds.push_back(std::uint32_t(s));
    return seeds;
}

int Pick(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

std::string Word(std::mt19937& random) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-";
    std::string w;
    for (int k = Pick(random, 1, 12); k > 0; --k) w += letters[std::size_t(Pick(random, 0, int(letters.size()) - 1))];
    return w;
}

// Record line r as the writer writes it: 25 slots each empty or in quotes, each followed by a TAB, then
// the memo, empty or in quotes with its line breaks as TABs. The first slot names the record.
std::string RandomRecordLine(std::mt19937& random, int r) {
    std::string line = "\"rec " + std::to_string(r) + "\"\t";
    for (int slot = 1; slot < 25; ++slot) line += (Pick(random, 0, 2) == 0 ? std::string() : "\"" + Word(random) + "\"") + "\t";
    if (Pick(random, 0, 3) > 0) {
        line += "\"" + Word(random);
        for (int k = Pick(random, 0, 3); k > 0; --k) line += "\t" + Word(random);
        line += "\"";
    }
    return line;
}

// Noise of every kind of byte, line ends and NULs more often than their share.
std::string Noise(std::mt19937& random, int length) {
    static const char often[] = {'\r', '\n', '\0', '\t', '"', '\x01', '\x9c', '\xff'};
    std::string noise;
    for (int k = 0; k < length; ++k)
        noise += Pick(random, 0, 2) == 0 ? often[Pick(random, 0, 7)] : char(Pick(random, 0, 255));
    return noise;
}

// The bytes with control bytes and bytes past ASCII written as \xNN, for a failure message.
std::string Shown(const std::string& bytes) {
    std::string shown;
    char hex[8];
    for (char c : bytes.substr(0, 600)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) shown += c;
        else {
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            shown += hex;
        }
    }
    return shown;
}

// A file whose bytes remember where each came from in the valid file (-1: put in by the damage).
struct Traced {
    std::string bytes;
    std::vector<long> origin;
    void Overwrite(std::size_t at, const std::string& with) {
        for (std::size_t k = 0; k < with.size() && at + k < bytes.size(); ++k) {
            bytes[at + k] = with[k];
            origin[at + k] = -1;
        }
    }
    void Insert(std::size_t at, const std::string& what) {
        bytes.insert(at, what);
        origin.insert(origin.begin() + long(at), what.size(), -1);
    }
    void Erase(std::size_t at, std::size_t count) {
        count = std::min(count, bytes.size() - at);
        bytes.erase(at, count);
        origin.erase(origin.begin() + long(at), origin.begin() + long(at + count));
    }
    // Whether the valid file's bytes [from, to) stand one after another, untouched.
    bool Whole(long from, long to) const {
        for (std::size_t p = 0; p < origin.size(); ++p)
            if (origin[p] == from) {
                for (long k = from; k < to; ++k, ++p)
                    if (p >= origin.size() || origin[p] != k) return false;
                return true;
            }
        return false;
    }
};

TEST(DamagedDatabaseProperty, EveryRecordLineLeftWholeIsReadWhateverTheDamage) {
    int withWhole = 0, countDamaged = 0, splitOrJoined = 0;
    for (std::uint32_t seed : SeedsToRun(Seeds)) {
        SCOPED_TRACE("FOLIVEX_DAMAGE_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        const int count = Pick(random, 1, 14);
        std::vector<std::string> records;
        std::string valid = std::to_string(count) + "\r\n";
        std::vector<long> starts;
        for (int r = 1; r <= count; ++r) {
            records.push_back(RandomRecordLine(random, r));
            starts.push_back(long(valid.size()));
            valid += records.back() + "\r\n";
        }
        Traced file{valid, {}};
        for (long k = 0; k < long(valid.size()); ++k) file.origin.push_back(k);
        const std::size_t countLength = std::to_string(count).size();
        // NULs over the count line, at times over its line end and into the first record too.
        const bool damageCount = Pick(random, 0, 3) > 0;
        if (damageCount) {
            ++countDamaged;
            const std::size_t length = Pick(random, 0, 3) == 0 ? countLength + std::size_t(Pick(random, 1, 30)) : countLength;
            file.Overwrite(0, std::string(length, '\0'));
        }
        // The damage below stays after the count line's line end, so that a sound count line stays one.
        const std::size_t first = countLength + 2;
        for (int d = Pick(random, 1, 4); d > 0; --d) {
            if (file.bytes.size() <= first + 1) break;
            const std::size_t at = first + std::size_t(Pick(random, 0, int(file.bytes.size() - first) - 1));
            switch (Pick(random, 0, 5)) {
            case 0: file.Overwrite(at, Noise(random, Pick(random, 1, 70))); break;
            case 1: file.Insert(at, Noise(random, Pick(random, 1, 20))); break;
            case 2:  // a record split: a line end put into it
                file.Insert(at, Pick(random, 0, 2) == 0 ? "\r\n" : Pick(random, 0, 1) ? "\r" : "\n");
                ++splitOrJoined;
                break;
            case 3: {  // two records joined: a line end taken out, or a byte written over it
                const std::size_t end = file.bytes.find("\r\n", at);
                if (end == std::string::npos) break;
                if (Pick(random, 0, 1)) file.Erase(end, std::size_t(Pick(random, 1, 2)));
                else file.Overwrite(end + std::size_t(Pick(random, 0, 1)), std::string(1, char(Pick(random, 0x20, 0x7e))));
                ++splitOrJoined;
                break;
            }
            case 4: file.Erase(at, std::size_t(Pick(random, 1, 30))); break;
            case 5: file.Erase(at, file.bytes.size()); break;  // cut short
            }
        }
        // A record line is left whole when its bytes and the line ends before and after it are untouched.
        std::vector<int> whole;
        for (int r = 0; r < count; ++r)
            if (file.Whole(starts[std::size_t(r)] - 2, starts[std::size_t(r)] + long(records[std::size_t(r)].size()) + 2))
                whole.push_back(r);
        if (whole.empty()) continue;
        ++withWhole;
        const DatabaseFileText read = DecodeDatabaseFile(file.bytes);
        EXPECT_TRUE(read.Own) << Shown(file.bytes);
        EXPECT_TRUE(BeginsAsOwnDatabase(file.bytes));
        ASSERT_NE(read.Decoded.From, TextEncoding::NotText);
        for (int r : whole)
            EXPECT_NE(read.Decoded.Text.find("\r\n" + records[std::size_t(r)] + "\r\n"), std::string::npos)
                << "record " << r + 1 << " of " << count << " was left whole";
    }
    // The seeds reach the shapes in question.
    if (!std::getenv("FOLIVEX_DAMAGE_SEED")) {
        EXPECT_GT(withWhole, Seeds / 2);
        EXPECT_GT(countDamaged, Seeds / 2);
        EXPECT_GT(splitOrJoined, Seeds / 4);
    }
}

// Another program's file: a TAB export with every value quoted under a title or a header, in UTF-8,
// Latin-1 or cp1252; a binary of random bytes; or one of them damaged with NULs, as the load meets them.
std::string ForeignFile(std::mt19937& random, std::string& what) {
    const int kind = Pick(random, 0, 3);
    if (kind == 3) {
        what = "a binary file";
        std::string bytes = "\x89PNG\r\n\x1a\n";
        return bytes + Noise(random, Pick(random, 16, 4000));
    }
    const std::string accent = kind == 0 ? "\xc3\xa9" : "\xe9";  // UTF-8, or Latin-1 and cp1252
    const int columns = Pick(random, 26, 34);
    const bool header = Pick(random, 0, 1);
    what = "a quoted TAB export of " + std::to_string(columns) + " columns under a " + (header ? "header" : "title");
    std::string bytes;
    if (header) {
        for (int c = 0; c < columns; ++c) bytes += (c ? "\t\"" : "\"") + Word(random) + (c % 4 ? "" : accent) + "\"";
    } else {
        bytes = "Data of " + Word(random) + accent + " " + std::to_string(Pick(random, 1900, 2030));
    }
    const std::string end = Pick(random, 0, 1) ? "\r\n" : "\n";
    bytes += end;
    for (int row = Pick(random, 1, 20); row > 0; --row) {
        for (int c = 0; c < columns; ++c)
            bytes += (c ? "\t\"" : "\"") + (Pick(random, 0, 4) == 0 ? Word(random) + accent : std::to_string(Pick(random, 0, 99999))) + "\"";
        bytes += end;
    }
    return bytes;
}

TEST(DamagedDatabaseProperty, OtherProgramsFilesAreNeverTakenForOurs) {
    for (std::uint32_t seed : SeedsToRun(Seeds)) {
        SCOPED_TRACE("FOLIVEX_DAMAGE_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        std::string what;
        const std::string bytes = ForeignFile(random, what);
        const DatabaseFileText read = DecodeDatabaseFile(bytes);
        EXPECT_FALSE(read.Own) << what;
        EXPECT_TRUE(read.DamagedLines.empty()) << what;
        EXPECT_FALSE(BeginsAsOwnDatabase(bytes)) << what;
    }
}

// SQLite files, as the sqlite3 program writes them, of a table of contacts of random rows.
TEST(DamagedDatabaseProperty, SqliteFilesAreNeverTakenForOurs) {
    const testing::TempDir dir;
    for (std::uint32_t seed : SeedsToRun(6)) {
        SCOPED_TRACE("FOLIVEX_DAMAGE_SEED=" + std::to_string(seed));
        std::mt19937 random(seed);
        const std::string sql = dir.File("rows.sql"), db = dir.File("contacts" + std::to_string(seed) + ".db");
        {
            std::ofstream out(sql);
            out << "BEGIN;\nCREATE TABLE contacts(id INTEGER PRIMARY KEY, name TEXT, note TEXT, phone TEXT);\n";
            for (int row = Pick(random, 1, 300); row > 0; --row)
                out << "INSERT INTO contacts(name, note, phone) VALUES('" << Word(random) << "', '" << Word(random)
                    << "\t" << Word(random) << "\r\n" << Word(random) << "', '" << Pick(random, 0, 999999) << "');\n";
            out << "COMMIT;\n";
        }
        ASSERT_EQ(std::system(("sqlite3 '" + db + "' < '" + sql + "'").c_str()), 0);
        std::ifstream in(db, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100u);
        const DatabaseFileText read = DecodeDatabaseFile(bytes);
        EXPECT_FALSE(read.Own);
        EXPECT_TRUE(read.DamagedLines.empty());
        EXPECT_FALSE(BeginsAsOwnDatabase(bytes));
    }
}

// A text as the record editor stores it: words of letters (some of two and three bytes), blanks and single
// quotes, at most the slot's length.
std::string SlotText(std::mt19937& random, std::size_t limit) {
    static const char* const pieces[] = {"a", "Z", "7", " ", "'", "\xC3\xA9", "\xE2\x82\xAC", "\xD0\x96", ".", "-"};
    std::string text;
    for (int k = Pick(random, 1, 40); k > 0; --k) text += pieces[Pick(random, 0, 9)];
    return CleanSlotText(text, limit);
}

TEST(DamagedDatabaseProperty, AWrittenLineHoldsItsSlotsAndNoneShortOfATabDoes) {
    for (const std::uint32_t seed : SeedsToRun(Seeds)) {
        std::mt19937 random(seed);
        DatabaseRecord r;
        const auto maybe = [&](std::size_t limit) { return Pick(random, 0, 2) == 0 ? std::string() : SlotText(random, limit); };
        r.Category = maybe(MaxSlotLength);
        for (std::string& f : r.Field) f = maybe(Pick(random, 0, 9) == 0 ? MaxSlotLength : 20);
        for (std::string& i : r.Image) i = maybe(30);
        // A memo of up to five lines, empty ones among them, the last one with or without its line break.
        for (int k = Pick(random, 0, 5); k > 0; --k)
            r.Memo += (Pick(random, 0, 3) == 0 ? std::string() : SlotText(random, 60)) + (k > 1 || Pick(random, 0, 1) ? "\r\n" : "");
        std::string line;
        AppendRecordLine(line, r);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Shown(line));
        ASSERT_TRUE(HoldsWrittenSlots(line));
        // The slots hold no TAB: the first 25 TABs are those between the slots, the rest the memo's.
        std::vector<std::size_t> tabs;
        for (std::size_t at = line.find('\t'); at != std::string::npos; at = line.find('\t', at + 1)) tabs.push_back(at);
        ASSERT_GE(tabs.size(), 25u);
        for (std::size_t k = 0; k < tabs.size(); ++k) {
            std::string damaged = line;
            damaged.erase(tabs[k], 1);
            // One lost inside the memo joins two of its lines: a line the writer writes for that memo.
            EXPECT_EQ(HoldsWrittenSlots(damaged), k >= 25) << "TAB " << k + 1 << " lost";
        }
    }
}

}  // namespace
}  // namespace fv
