// A damaged configuration file never gives one setting another's value: each setting read is its own
// line's value, or is not applied and is named. Properties over random damage, replayable by seed:
//   FOLIVEX_CONFIG_DAMAGE_SEED=<first seed> FOLIVEX_CONFIG_DAMAGE_CASES=<how many> test_records
//       --gtest_filter='ConfigurationDamage*'
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "records/configuration_lines.h"
#include "records/configuration_reader.h"
#include "support/temp_dir.h"
#include "config_damage.h"
#include "synthetic_windows.h"

namespace fv {
namespace {

using namespace fv::testing;

// Checks that every item placed on the file of this seed, damaged by its damage (twoPlaces: by two
// damages at places apart), takes lines that came from its own lines in the undamaged file (no line of
// another item, and no line made only of inserted bytes), whatever its kind; counts the items placed and
// those not applied. False after the first failure.
bool EveryItemPlacedTakesItsOwn(std::uint32_t seed, int& placedSome, int& notAppliedSome, bool twoPlaces = false) {
    std::mt19937 rng(seed);
    const OwnFile own = MakeOwnFile(rng);
    const Damage d = RandomDamage(own.Bytes, rng);
    // The second damage lies after the first one's bytes and the line they are in (a line written twice
    // copies a whole line), so each is where it was made; between them lies a check box, the scale or a
    // sort order, whose words tell where they are (where only free texts and blocks do, whose memos take
    // any count of lines, the lines between may be read one off as well as in place, and the file as
    // whole in its layout).
    const std::vector<ConfigItem>& all = ConfigurationItems();
    const auto tellsBetween = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const ConfigKind k = all[i].Kind;
            const bool tells = k == ConfigKind::Check || k == ConfigKind::Scale || k == ConfigKind::OrderNumber;
            if (tells && own.Spans[i].first >= from && own.Spans[i].second <= to) return true;
        }
        return false;
    };
    std::optional<Damage> later;
    for (int tries = 0; twoPlaces && !later && tries < 100; ++tries) {
        const Damage d2 = RandomDamage(own.Bytes, rng);
        if (d2.At >= d.At + d.Removed + 256 && tellsBetween(d.At + d.Removed + 128, d2.At)) later = d2;
    }
    const std::string damaged = later ? Apply(Apply(own.Bytes, *later), d) : Apply(own.Bytes, d);
    const auto origin = [&](std::size_t from, std::size_t to) {
        std::vector<std::pair<std::size_t, std::size_t>> ranges = Origin(d, from, to);
        if (!later) return ranges;
        std::vector<std::pair<std::size_t, std::size_t>> inFile;
        for (const auto& [f, t] : ranges)
            for (const auto& r : Origin(*later, f, t)) inFile.push_back(r);
        return inFile;
    };
    const bool noise = d.Noise || (later && later->Noise);
    const auto what = [&](const Damage& x) {
        return x.What + " at " + std::to_string(x.At) + ", " + std::to_string(x.Removed) + " bytes out, \"" +
               Printable(x.Inserted) + "\" in";
    };
    const std::string damages = what(d) + (later ? "; " + what(*later) : "");
    // The load reads NULs as blanks and says on which lines they were; half the cases do so too.
    std::string read = damaged;
    std::set<int> nulLines;
    if (rng() % 2) {
        int line = 1;
        for (char& c : read) {
            if (c == '\n') ++line;
            if (c == '\0') {
                c = ' ';
                nulLines.insert(line);
            }
        }
    }
    const ConfigurationLines placed(read, nulLines);
    const std::vector<ConfigItem>& items = ConfigurationItems();
    EXPECT_EQ(placed.Items().size(), items.size()) << "seed " << seed;
    if (placed.Items().size() != items.size()) return false;
    const std::optional<ForeignLine> foreign =
        FirstLineNotItsOwn(placed, read, own, noise, origin, placedSome, notAppliedSome);
    if (foreign) {
        ADD_FAILURE() << "seed " << seed << (twoPlaces ? ", two places" : "") << " (" << damages << "): item "
                      << foreign->Item << " (" << items[foreign->Item].Control << ") took the line \""
                      << Printable(foreign->Text) << "\", which is not its own; the bytes around the damage were \""
                      << Printable(own.Bytes.substr(d.At < 120 ? 0 : d.At - 120, d.Removed + 240)) << "\"";
        return false;
    }
    return true;
}

TEST(ConfigurationDamage, EveryItemPlacedTakesLinesThatCameFromItsOwn) {
    const std::uint32_t first = EnvNumber("FOLIVEX_CONFIG_DAMAGE_SEED", 1);
    const std::uint32_t cases = EnvNumber("FOLIVEX_CONFIG_DAMAGE_CASES", 4000);
    int placedSome = 0, notAppliedSome = 0;
    for (std::uint32_t seed = first; seed < first + cases; ++seed)
        if (!EveryItemPlacedTakesItsOwn(seed, placedSome, notAppliedSome)) break;
    EXPECT_GT(placedSome, 0);
    EXPECT_GT(notAppliedSome, 0);
}

// The same with two damages at places apart: the lines between them are read where they are shifted only
// where the items there that tell where they are (check boxes, the scale, sort orders, blocks) allow it.
TEST(ConfigurationDamage, TwoDamagedPlacesGiveEveryItemPlacedItsOwnLines) {
    const std::uint32_t first = EnvNumber("FOLIVEX_CONFIG_DAMAGE_SEED", 1);
    const std::uint32_t cases = EnvNumber("FOLIVEX_CONFIG_DAMAGE_CASES", 4000) / 2;
    int placedSome = 0, notAppliedSome = 0;
    for (std::uint32_t seed = first; seed < first + cases; ++seed)
        if (!EveryItemPlacedTakesItsOwn(seed, placedSome, notAppliedSome, true)) break;
    EXPECT_GT(placedSome, 0);
    EXPECT_GT(notAppliedSome, 0);
}

// Seeds found by long runs, kept in every run.
TEST(ConfigurationDamage, SeedsLongRunsFoundStayMended) {
    const struct {
        std::uint32_t seed;
        const char* reason;
    } cases[] = {
        {114271, "a deletion from the start of a line into the category line: the file ends at a whole line end, "
                 "and the category line's rest is no reason to give the line before it its text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        int placed = 0, notApplied = 0;
        EXPECT_TRUE(EveryItemPlacedTakesItsOwn(c.seed, placed, notApplied));
        EXPECT_GT(notApplied, 0);
    }
}

}  // namespace
}  // namespace fv
