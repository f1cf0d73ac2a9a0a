// A settings file the program wrote itself is read back whole and exact, whatever settings a user made:
// every item in its place, no line named damaged, no value corrected, not a word said, and writing the
// settings read gives the very bytes read (so the next save keeps no copy of it). Random settings through
// the real writer and reader, replayable by seed:
//   FOLIVEX_CONFIG_WRITTEN_SEED=<first seed> FOLIVEX_CONFIG_WRITTEN_CASES=<how many> test_records
//       --gtest_filter='ConfigurationWrittenRead*'
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "records/configuration_lines.h"
#include "records/configuration_reader.h"
#include "records/setting_ranges.h"
#include "config_damage.h"
#include "configuration_windows_fixture.h"
#include "synthetic_windows.h"

namespace fv {
namespace {

using fv::testing::EnvNumber;
using fv::testing::Printable;

// Texts a user can leave in a one-line setting: empty, ones that look like numbers or like the words of
// the other kinds of line, multi-byte, with blanks and TABs. ("(null)" and "notused…" are the writer's
// own words for an empty or unset value and are left out.)
const char* const OneLineTexts[] = {
    "", "0", "1", "12", "-1", "+", " ", "  ", "00", "SCALE", "NOTSCALE", "START HTML", "END HTML", "~END HTML",
    "START SQL", "END SQL", "v2.4", "Price", "a b", "\t", "x\ty", "Straße", "日本語", "çà ü", "€", "😀",
};

// Lines of a memo a user can write: any of the one-line texts, the block's own end word, empty lines.
const char* const MemoLines[] = {"", "END HTML", "END SQL", "~END HTML", "(null)", "~(null)", "0", "1", "START HTML",
                                 "<H1>Cars</H1>", "日本語 ü", " ", "\t"};

class ConfigurationWrittenRead : public ConfigurationWindowsFixture {
protected:
    void SetUp() override {
        ConfigurationWindowsFixture::SetUp();
        // Folders a user may choose: with blanks, multi-byte names, names that look like numbers.
        for (const char* name : {"with space", "ü ñ 日本", "0", "12", "(null)"}) {
            const std::string path = JoinPath(dir.Path(), name);
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
            folders.push_back(path);
        }
        folders.push_back(dir.Path());
        // A picture of the same name in every folder, for the picture settings the folders preview.
        for (const std::string& folder : folders) ASSERT_TRUE(WriteWholeFile(JoinPath(folder, Picture), "GIF89a"));
    }

    std::string OneLineText(std::mt19937& rng) {
        const unsigned pick = rng() % 8;
        if (pick == 0) {
            // A long text, multi-byte characters in it.
            std::string s;
            const std::size_t n = 1 + rng() % 3000;
            for (std::size_t i = 0; i < n; ++i) s += rng() % 5 ? std::string(1, char('a' + rng() % 26)) : std::string("é");
            return s;
        }
        return OneLineTexts[rng() % std::size(OneLineTexts)];
    }

    // A value of the setting's range, as a user leaves it (a number setting holds a number of its range).
    std::string RangedText(NumberRange range, std::mt19937& rng) {
        static const char* const candidates[] = {"", "0", "1", "2", "3", "9", "12", "20", "21", "44",
                                                 "100", "500", "65535", "50%", "0%", "100%"};
        for (;;) {
            const std::string c = candidates[rng() % std::size(candidates)];
            if (InNumberRange(range, c)) return c;
        }
    }

    std::string MemoText(std::mt19937& rng) {
        if (rng() % 4 == 0) return "";
        std::string text;
        const std::size_t n = 1 + rng() % 6;
        for (std::size_t i = 0; i < n; ++i) {
            if (i) text += "\r\n";
            text += rng() % 6 ? MemoLines[rng() % std::size(MemoLines)] : OneLineText(rng);
        }
        return text;
    }

    // Every setting the writer writes, given a random value a user can make.
    // typedOrders: a sort order holds any text a user can type in its edit (two bytes), not only 1, 2 or 3.
    void RandomSettings(std::mt19937& rng, bool typedOrders = false) {
        written.DatabaseImageDirectory = folders[rng() % folders.size()];
        for (const ConfigItem& item : ConfigurationItems()) {
            switch (item.Kind) {
            case ConfigKind::Version:
                break;
            case ConfigKind::Text:
                if (item.Form.empty()) break;
                if (IsPictureFile(item.Control))
                    source.Control<Edit>(item.Form, item.Control).SetText(rng() % 2 ? "" : Picture);
                else if (!item.Unset.empty())
                    source.Control<Edit>(item.Form, item.Control).SetText(rng() % 2 ? "1,2" : "3");
                else if (item.Range != NumberRange::None)
                    source.Control<Edit>(item.Form, item.Control).SetText(RangedText(item.Range, rng));
                else
                    source.Control<Edit>(item.Form, item.Control).SetText(OneLineText(rng));
                break;
            case ConfigKind::OrderNumber:
                if (typedOrders) {
                    static const char* const typed[] = {"", "1", "4", "0", "00", "-1", "+", " 1", "1 ", "ab", "é", "x", "\t"};
                    source.Control<Edit>(item.Form, item.Control).SetText(typed[rng() % std::size(typed)]);
                    break;
                }
                source.Control<Edit>(item.Form, item.Control).SetText(std::string(rng() % 2 ? "" : std::to_string(1 + rng() % 3)));
                break;
            case ConfigKind::Check:
            case ConfigKind::Scale:
                source.Control<CheckBox>(item.Form, item.Control).SetChecked(rng() % 2);
                break;
            case ConfigKind::Directory:
                source.Control<DirectoryListBox>(item.Form, item.Control).SetDirectory(folders[rng() % folders.size()]);
                break;
            case ConfigKind::Block:
                source.Control<Memo>(item.Form, item.Control).SetText(MemoText(rng));
                break;
            case ConfigKind::Font: {
                PublishFont& font = FontOfRow(written, item);
                std::string* parts[] = {&font.Colour, &font.Face, &font.Size, &font.Style};
                static const char* const faces[] = {"", " ", "0", "1", "Navy", "Arial Unicode MS", "+1", "-1",
                                                    "Bold Italic", "Times New Roman", "メイリオ"};
                *parts[item.Part] = faces[rng() % std::size(faces)];
                break;
            }
            case ConfigKind::Categories: {
                std::vector<std::string> names;
                const std::size_t n = rng() % 5;
                for (std::size_t i = 0; i < n; ++i) {
                    std::string name = OneLineText(rng);
                    if (name.empty() || name.find_first_not_of(" \t") == std::string::npos) name = "c" + std::to_string(i);
                    if (name.find('\t') != std::string::npos) name = "t" + std::to_string(i);
                    names.push_back(name);
                }
                source.Control<ComboBox>(item.Form, item.Control).SetItems(names);
                break;
            }
            case ConfigKind::ImageDirectory:
            case ConfigKind::ColourNumber:
                break;
            }
        }
        ChangeDirectory(dir.Path());
    }

    // What the read of bytes says against them; empty when it is whole and exact. Without exact, only what
    // names the file damaged counts (a value out of its range, or one the reader reads as another, is so).
    std::string FalseWords(const std::string& bytes, bool exact = true) {
        std::string words;
        const ConfigurationLines placed(bytes);
        if (!placed.InPlace()) words += "not read in place; ";
        const UnreadConfiguration unread = UnreadConfigurationItems(bytes);
        for (const ConfigItem* item : unread.Items) words += "not applied: " + item->Control + "; ";
        std::vector<const ConfigItem*> missing;
        std::vector<ConfigCorrection> corrected;
        std::vector<int> brokenLines;
        const std::size_t saidBefore = target.app.Scripted().Messages().size();
        TextStream s(bytes);
        const std::string version = ReadConfiguration(target.app, read, s, false, &missing, &corrected, &brokenLines);
        if (version != ConfigVersion) words += "version \"" + version + "\"; ";
        for (const ConfigItem* item : missing) words += "missing: " + item->Control + "; ";
        for (const ConfigCorrection& c : corrected)
            if (exact) words += "corrected: " + c.Item->Control + "; ";
        for (int line : brokenLines) words += "line " + std::to_string(line) + " named damaged; ";
        const std::vector<std::string> said = target.app.Scripted().Messages();
        for (std::size_t i = saidBefore; i < said.size() && exact; ++i) words += "said \"" + said[i] + "\"; ";
        const std::string again = ConfigurationText(target.app, read);
        if (exact && again != bytes) {
            std::size_t at = 0;
            while (at < again.size() && at < bytes.size() && again[at] == bytes[at]) ++at;
            const std::size_t from = bytes.rfind('\n', at == 0 ? 0 : at - 1);
            const std::size_t start = from == std::string::npos ? 0 : from + 1;
            words += "written back differs from byte " + std::to_string(at) + ": \"" +
                     Printable(bytes.substr(start, at - start + 40)) + "\" became \"" +
                     Printable(again.substr(start, at - start + 40)) + "\"; ";
        }
        return words;
    }

    // The picture settings a folder setting previews (a named picture that is not there is said, truly).
    static bool IsPictureFile(const std::string& control) {
        for (const ConfigItem& item : ConfigurationItems())
            if (item.PreviewFile == control) return true;
        return false;
    }

    static constexpr const char* Picture = "back ground é.gif";
    std::vector<std::string> folders;
};

TEST_F(ConfigurationWrittenRead, EveryFileTheWriterWritesIsReadWholeAndExact) {
    const std::uint32_t first = EnvNumber("FOLIVEX_CONFIG_WRITTEN_SEED", 1);
    const std::uint32_t cases = EnvNumber("FOLIVEX_CONFIG_WRITTEN_CASES", 150);
    for (std::uint32_t seed = first; seed < first + cases; ++seed) {
        std::mt19937 rng(seed);
        RandomSettings(rng);
        const std::string bytes = ConfigurationText(source.app, written);
        const std::string words = FalseWords(bytes);
        ASSERT_TRUE(words.empty()) << "FOLIVEX_CONFIG_WRITTEN_SEED=" << seed << ": " << words.substr(0, 2000);
    }
}

// A sort order's edit takes any two bytes the user types (a message says only 1, 2 or 3 sort): such a file
// is read in place, no line of it named damaged and no setting left unread.
TEST_F(ConfigurationWrittenRead, AnyTypedSortOrderLeavesTheFileReadInPlace) {
    const std::uint32_t first = EnvNumber("FOLIVEX_CONFIG_WRITTEN_SEED", 1);
    const std::uint32_t cases = EnvNumber("FOLIVEX_CONFIG_WRITTEN_CASES", 150);
    for (std::uint32_t seed = first; seed < first + cases; ++seed) {
        std::mt19937 rng(seed);
        RandomSettings(rng, true);
        const std::string bytes = ConfigurationText(source.app, written);
        const std::string words = FalseWords(bytes, false);
        ASSERT_TRUE(words.empty()) << "FOLIVEX_CONFIG_WRITTEN_SEED=" << seed << ": " << words.substr(0, 2000);
    }
}

}  // namespace
}  // namespace fv
