// A damaged configuration file read into the windows never gives one setting another's value, and the
// damage of the journeys' seeds (NULs over the first lines) leaves every other setting its own. Random
// cases replayable by seed:
//   FOLIVEX_CONFIG_DAMAGE_SEED=<first seed> FOLIVEX_CONFIG_DAMAGE_CASES=<how many> test_records
//       --gtest_filter='ConfigurationDamageRead*'
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "records/configuration_lines.h"
#include "records/configuration_reader.h"
#include "support/temp_dir.h"
#include "config_damage.h"
#include "configuration_windows_fixture.h"
#include "synthetic_windows.h"

namespace fv {
namespace {

// The items whose value can be a text of their own: free texts, fonts, blocks and the category list.
bool OwnText(const ConfigItem& item) {
    switch (item.Kind) {
    case ConfigKind::Text: return item.Range == NumberRange::None && item.Unset.empty() && !item.Form.empty();
    case ConfigKind::Font:
    case ConfigKind::Block:
    case ConfigKind::Categories: return true;
    default: return false;
    }
}

class ConfigurationDamageRead : public ConfigurationWindowsFixture {
protected:
    void SetUp() override {
        ConfigurationWindowsFixture::SetUp();
        written.DatabaseImageDirectory = dir.Path();
        for (const ConfigItem& item : ConfigurationItems()) {
            if (!OwnText(item)) continue;
            const std::string token = fv::testing::Token(item.Row);
            if (item.Kind == ConfigKind::Font) SetFontPart(written, item, token);
            else if (item.Kind == ConfigKind::Block) source.Control<Memo>(item.Form, item.Control).SetText(token + "x\r\n" + token + "y");
            else if (item.Kind == ConfigKind::Categories) source.Control<ComboBox>(item.Form, item.Control).SetItems({token + "x", token + "y"});
            else source.Control<Edit>(item.Form, item.Control).SetText(token);
        }
        whole = ConfigurationText(source.app, written);
    }
    static void SetFontPart(DatabaseState& db, const ConfigItem& item, const std::string& text) {
        PublishFont& font = FontOfRow(db, item);
        std::string* parts[] = {&font.Colour, &font.Face, &font.Size, &font.Style};
        *parts[item.Part] = text;
    }
    // Every own-text setting emptied, so that one not applied shows nothing.
    void EmptyTarget() {
        for (const ConfigItem& item : ConfigurationItems()) {
            if (!OwnText(item)) continue;
            if (item.Kind == ConfigKind::Font) SetFontPart(read, item, "");
            else if (item.Kind == ConfigKind::Block) target.Control<Memo>(item.Form, item.Control).SetText("");
            else if (item.Kind == ConfigKind::Categories) target.Control<ComboBox>(item.Form, item.Control).SetItems({});
            else target.Control<Edit>(item.Form, item.Control).SetText("");
        }
    }
    // Reads the bytes as the load does (NULs as blanks, their lines named) and gives each item's value as
    // the writer writes it now, the lines of a block joined.
    std::vector<std::string> ReadBack(std::string bytes, std::vector<const ConfigItem*>& missing) {
        EmptyTarget();
        std::set<int> nulLines;
        int line = 1;
        for (char& c : bytes) {
            if (c == '\n') ++line;
            if (c == '\0') {
                c = ' ';
                nulLines.insert(line);
            }
        }
        missing = UnreadConfigurationItems(bytes, nulLines).Items;
        TextStream s(bytes);
        ReadConfiguration(target.app, read, s, false, nullptr, nullptr, nullptr, nulLines);
        const std::string now = ConfigurationText(target.app, read);
        std::vector<std::string> values;
        std::size_t at = 0;
        const auto next = [&] {
            const std::size_t end = now.find("\r\n", at);
            std::string l = now.substr(at, end - at);
            at = end + 2;
            return l;
        };
        for (const ConfigItem& item : ConfigurationItems()) {
            std::string value = next();
            if (item.Kind == ConfigKind::Block) {
                value.clear();  // the "START" line
                for (std::string l = next(); l != "END " + item.Tag; l = next()) value += (value.empty() ? "" : "\n") + l;
            }
            values.push_back(value);
        }
        return values;
    }
    // The own-text items whose value holds another item's token.
    static std::vector<std::string> OthersValues(const std::vector<std::string>& values) {
        std::vector<std::string> wrong;
        const std::vector<ConfigItem>& items = ConfigurationItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!OwnText(items[i])) continue;
            for (std::size_t j = 0; j < items.size(); ++j)
                if (j != i && OwnText(items[j]) && values[i].find(fv::testing::Token(items[j].Row)) != std::string::npos)
                    wrong.push_back(items[i].Control + " holds \"" + fv::testing::Printable(values[i]) + "\", " +
                                    items[j].Control + "'s value");
        }
        return wrong;
    }

    std::string whole;
};

TEST_F(ConfigurationDamageRead, NoSettingTakesAnotherOnesValueWhateverTheDamage) {
    const std::uint32_t first = fv::testing::EnvNumber("FOLIVEX_CONFIG_DAMAGE_SEED", 1);
    const std::uint32_t cases = fv::testing::EnvNumber("FOLIVEX_CONFIG_DAMAGE_CASES", 300);
    std::vector<const ConfigItem*> missing;
    ASSERT_TRUE(OthersValues(ReadBack(whole, missing)).empty());
    ASSERT_TRUE(missing.empty());
    for (std::uint32_t seed = first; seed < first + cases; ++seed) {
        std::mt19937 rng(seed);
        const fv::testing::Damage d = fv::testing::RandomDamage(whole, rng);
        const std::vector<std::string> wrong = OthersValues(ReadBack(fv::testing::Apply(whole, d), missing));
        ASSERT_TRUE(wrong.empty()) << "seed " << seed << " (" << d.What << " at " << d.At << ", " << d.Removed
                                   << " bytes out, \"" << fv::testing::Printable(d.Inserted)
                                   << "\" in): " << wrong.front() << (wrong.size() > 1 ? " and more" : "");
    }
}

// The damage the journeys met: each setting whose line is whole after the damage is read as its own, the
// settings of the damaged lines are not applied and are named, and no setting holds another's value.
TEST_F(ConfigurationDamageRead, NulsOverTheFirstLinesLeaveEveryOtherSettingItsOwn) {
    struct Case {
        const char* reason;
        std::size_t at, length;
        std::vector<std::string> named;  // controls of items among those named as not applied
    } cases[] = {
        {"NULs over the version line and its line end join it to the first label (journey seed 20020)", 0, 6,
         {"", "DBLabel1"}},
        {"NULs over 200 bytes from inside the first label join its line to the next ones (journey seed 40003)", 9, 200,
         {"DBLabel1", "DBLabel2", "DBLabel10"}},
        {"NULs over the version line alone leave every line in its place", 0, 4, {}},
    };
    const std::vector<ConfigItem>& items = ConfigurationItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string bytes = whole;
        std::fill(bytes.begin() + std::ptrdiff_t(c.at), bytes.begin() + std::ptrdiff_t(c.at + c.length), '\0');
        std::vector<const ConfigItem*> missing;
        const std::vector<std::string> values = ReadBack(bytes, missing);
        EXPECT_TRUE(OthersValues(values).empty());
        std::set<std::string> notApplied;
        for (const ConfigItem* item : missing) notApplied.insert(item->Control);
        for (const std::string& control : c.named) EXPECT_TRUE(notApplied.count(control)) << control;
        // Every setting is its own or is named; from the first block on, where the damage cannot reach,
        // every one is its own.
        bool blocks = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            blocks = blocks || items[i].Kind == ConfigKind::Block;
            if (!OwnText(items[i])) continue;
            const bool own = values[i] == fv::testing::Token(items[i].Row) ||
                             values[i] == fv::testing::Token(items[i].Row) + "x\n" + fv::testing::Token(items[i].Row) + "y" ||
                             values[i] == fv::testing::Token(items[i].Row) + "x\t" + fv::testing::Token(items[i].Row) + "y";
            if (blocks) EXPECT_TRUE(own) << items[i].Control << " holds \"" << values[i] << "\"";
            else EXPECT_TRUE(own || notApplied.count(items[i].Control)) << items[i].Control << " holds \"" << values[i] << "\"";
        }
        if (c.named.empty()) EXPECT_TRUE(missing.empty());
    }
}

// Two damage sites that keep the count of lines: the line end of one own-text line lost (it joins the next
// line) and a line end come into a later own-text line. Read from the front every line between them is
// one line off; where a setting of fixed words ("0"/"1", "SCALE"/"NOTSCALE", a sort order) lies between
// them the shift shows. Calls visit(x, y, bytes) for every pair of own-text items with such a setting
// between them, the added line end at a seeded place in the later token.
bool FixedWords(const ConfigItem& item) {
    return item.Kind == ConfigKind::Check || item.Kind == ConfigKind::Scale || item.Kind == ConfigKind::OrderNumber;
}

template <class Visit>
void CountKeptShifts(const std::string& whole, std::mt19937& rng, Visit visit) {
    const std::vector<ConfigItem>& items = ConfigurationItems();
    // Each item's line in the file as written (a block: its "START" line).
    std::vector<std::size_t> lineStart;
    for (std::size_t at = 0, i = 0; i < items.size(); ++i) {
        lineStart.push_back(at);
        at = whole.find("\r\n", at) + 2;
        if (items[i].Kind == ConfigKind::Block) at = whole.find("END " + items[i].Tag + "\r\n", at) + items[i].Tag.size() + 6;
    }
    const auto fixedWords = [&](const ConfigItem& item) { return FixedWords(item); };
    for (std::size_t x = 0; x < items.size(); ++x) {
        if (!OwnText(items[x]) || items[x].Kind == ConfigKind::Block || items[x].Kind == ConfigKind::Font) continue;
        bool between = false;
        for (std::size_t y = x + 1; y < items.size(); ++y) {
            between = between || fixedWords(items[y]);
            if (items[y].Kind == ConfigKind::Block) break;
            if (!between || !OwnText(items[y]) || items[y].Kind == ConfigKind::Font) continue;
            const std::string tokenY = fv::testing::Token(items[y].Row);
            const std::size_t inY = whole.find(tokenY, lineStart[y]);
            std::string bytes = whole;
            bytes.insert(inY + 1 + rng() % (tokenY.size() - 1), "\r\n");
            bytes.erase(whole.find("\r\n", lineStart[x]), 2);
            visit(items[x], items[y], bytes);
        }
    }
}

// The shift is seen where a check box's line does not hold its words, or a sort order's line holds more
// than its edit can (two characters) and is no number: the file is not read in place and its damage is
// named.
TEST_F(ConfigurationDamageRead, ALostLineEndAndAnAddedOneElsewhereAreNamedAsDamage) {
    std::mt19937 rng(fv::testing::EnvNumber("FOLIVEX_CONFIG_DAMAGE_SEED", 1));
    int tried = 0;
    CountKeptShifts(whole, rng, [&](const ConfigItem& x, const ConfigItem& y, const std::string& bytes) {
        std::vector<const ConfigItem*> missing;
        ReadBack(bytes, missing);
        ++tried;
        EXPECT_FALSE(ConfigurationLines(bytes).InPlace()) << x.Control << ", " << y.Control;
        EXPECT_FALSE(missing.empty()) << "line end of " << x.Control << " lost, one added in " << y.Control;
    });
    EXPECT_GT(tried, 0);
}

// No setting takes another's value over the same shapes, sort orders between the two places included: the
// lines between them are looked for shifted as well, where the items there that tell where they are allow.
TEST_F(ConfigurationDamageRead, ALostLineEndAndAnAddedOneElsewhereGiveNoSettingAnothersValue) {
    std::mt19937 rng(fv::testing::EnvNumber("FOLIVEX_CONFIG_DAMAGE_SEED", 1));
    int tried = 0;
    CountKeptShifts(whole, rng, [&](const ConfigItem& x, const ConfigItem& y, const std::string& bytes) {
        std::vector<const ConfigItem*> missing;
        const std::vector<std::string> wrong = OthersValues(ReadBack(bytes, missing));
        ++tried;
        EXPECT_TRUE(wrong.empty()) << "line end of " << x.Control << " lost, one added in " << y.Control << ": "
                                   << (wrong.empty() ? "" : wrong.front()) << (wrong.size() > 1 ? " and more" : "");
    });
    EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace fv
