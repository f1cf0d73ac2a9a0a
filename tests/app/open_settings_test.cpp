// Opening a database sets every setting from that database's own files, none carried from the database
// open before: after an Open of another database and an Open back, each setting is what a program started
// afresh on the database's files reads. A property over random settings (every one of them different in
// the other database), its settings file whole, damaged or missing; FOLIVEX_OPEN_SETTINGS_SEED replays one
// seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/other_program.h"
#include "app/started_program_fixture.h"
#include "import/import_wizard_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "records/configuration.h"
#include "support/text_lines.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

class OpenSettingsTest : public StartedProgramTest {
protected:
    // A settings file of the current version whose every item holds a value of its kind and range that
    // depends on the database (0 or 1): the two databases differ in every setting.
    std::string Settings(int database, std::mt19937& rng) {
        const std::string tag = std::string(1, char('A' + database)) + std::to_string(rng() % 1000);
        std::string out;
        const auto line = [&](const std::string& l) { out += l + "\r\n"; };
        for (const ConfigItem& item : ConfigurationItems()) {
            const std::string row = std::to_string(item.Row);
            switch (item.Kind) {
            case ConfigKind::Version: line(ConfigVersion); break;
            case ConfigKind::Check: line((item.Row + std::size_t(database)) % 2 ? "1" : "0"); break;
            case ConfigKind::Scale: line(database == 0 ? "SCALE" : "NOTSCALE"); break;
            case ConfigKind::OrderNumber: line(std::to_string((item.Row + std::size_t(database)) % 3 + 1)); break;
            case ConfigKind::Directory:
            case ConfigKind::ImageDirectory: {
                const std::string folder = dir.File("folder-" + tag + "-" + row);
                std::filesystem::create_directories(folder);
                line(folder);
                break;
            }
            case ConfigKind::Font:
                line(item.Part == 0 ? (database == 0 ? "Navy" : "Olive") : item.Part == 2 ? std::to_string(database + 1)
                                                                                          : "f" + tag + row);
                break;
            case ConfigKind::Block:
                line("START " + item.Tag);
                line("first " + tag + " " + row);
                line("second " + tag);
                line("END " + item.Tag);
                break;
            case ConfigKind::Categories: line("Cat " + tag + "\tOther " + tag); break;
            case ConfigKind::ColourNumber: break;
            case ConfigKind::Text:
                switch (item.Range) {
                case NumberRange::None:
                    // The wizard's fixed category is set only while no category column is.
                    line(item.Control == "ImportCategory" && database == 1 ? ConfigNull : "t" + tag + "-" + row);
                    break;
                case NumberRange::SortOrder: line(std::to_string(database + 1)); break;
                case NumberRange::FieldNumber: line(std::to_string((item.Row + std::size_t(database)) % 20 + 1)); break;
                case NumberRange::DelimiterCode: line(database == 0 ? "44" : "59"); break;
                case NumberRange::CategoryColumn: line(database == 0 ? "0" : "3"); break;
                case NumberRange::Port: line(std::to_string(2100 + database)); break;
                case NumberRange::Size: line(std::to_string(100 + 10 * database + int(rng() % 10))); break;
                }
                break;
            }
        }
        return out;
    }

    // The settings a program started afresh in this folder reads for a database of these files (under the
    // name a fresh start opens).
    std::string FreshStartSettings(const std::string& db, const std::optional<std::string>& cfg) {
        Write("folivex.db", db);
        std::filesystem::remove(dir.File("folivex.cfg"));
        if (cfg) Write("folivex.cfg", *cfg);
        OtherProgram other(program->ResourceDirectory);
        EXPECT_TRUE(other.Start());
        const std::string text = ConfigurationText(other.app, other.program);
        EXPECT_TRUE(ChangeDirectory(dir.Path()));
        return text;
    }
};

// The settings file as a damage leaves it: whole, its version line gone under NULs, cut short, or missing.
std::optional<std::string> DamagedSettings(const std::string& cfg, int how) {
    switch (how) {
    case 0: return cfg;
    case 1: return std::string(6, '\0') + cfg.substr(6);
    case 2: return cfg.substr(0, cfg.size() / 2);
    default: return std::nullopt;
    }
}

TEST_F(OpenSettingsTest, AnOpenedDatabaseHasTheSettingsAFreshStartReadsNoneCarried) {
    const char* only = std::getenv("FOLIVEX_OPEN_SETTINGS_SEED");
    const std::uint32_t first = only && *only ? std::uint32_t(std::strtoul(only, nullptr, 10)) : 1;
    const std::uint32_t last = only && *only ? first : 8;
    const std::string records = "1\r\n\"Cars\"\t\"Defender\"" + std::string(24, '\t') + "\r\n";
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("FOLIVEX_OPEN_SETTINGS_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        const std::string own = Settings(0, rng), other = Settings(1, rng);
        // Every setting differs in the other database, as the program reads them.
        const std::string ownRead = FreshStartSettings(records, own), otherRead = FreshStartSettings(records, other);
        const std::vector<std::string> a = CrLfLines(ownRead), b = CrLfLines(otherRead);
        ASSERT_EQ(a.size(), CrLfLines(own).size());
        ASSERT_EQ(b.size(), CrLfLines(other).size());
        std::string alike;
        for (std::size_t i = 1; i < a.size(); ++i)
            if (a[i] == b[i] && a[i].rfind("START ", 0) != 0 && a[i].rfind("END ", 0) != 0)
                alike += "line " + std::to_string(i + 1) + ": \"" + a[i] + "\"\n";
        EXPECT_EQ(alike, "");

        const std::optional<std::string> ownFile = DamagedSettings(own, int(seed % 4));
        const std::optional<std::string> otherFile = DamagedSettings(other, int(seed / 4 % 4));
        const std::string otherFresh = FreshStartSettings(records, otherFile);
        const std::string ownFresh = FreshStartSettings(records, ownFile);
        Write("other.db", records);
        std::filesystem::remove(dir.File("other.cfg"));
        if (otherFile) Write("other.cfg", *otherFile);
        Open("folivex.db");
        EXPECT_EQ(ConfigurationText(*app, *program), ownFresh) << LineDifferences(ownFresh, ConfigurationText(*app, *program));
        Open("other.db");
        EXPECT_EQ(ConfigurationText(*app, *program), otherFresh) << LineDifferences(otherFresh, ConfigurationText(*app, *program));
        Open("folivex.db");
        EXPECT_EQ(ConfigurationText(*app, *program), ownFresh) << LineDifferences(ownFresh, ConfigurationText(*app, *program));
    }
}

// An Open that does not happen (a file refused, the import wizard cancelled) leaves the open database with
// every setting it holds in memory, those edited since the last save too: none is put back or read. Each
// case: the file opened, its bytes, whether the wizard's two lists hold choices of their own items (else
// the names the settings file gave them, which the lists do not have), and why the Open does not happen.
TEST_F(OpenSettingsTest, AnOpenThatDoesNotHappenLeavesEverySettingAsItIs) {
    struct Case {
        const char* file;
        std::string bytes;
        bool listedChoices;
        const char* why;
    };
    const Case cases[] = {
        {"binary.db", std::string("\0\1\2\3 not text\0\r\n", 16), true, "a file that is no text is refused"},
        {"binary.db", std::string("\0\1\2\3 not text\0\r\n", 16), false, "a file that is no text is refused"},
        {"report.db", "Report\r\nAda\tLotus\r\n", true, "a foreign file opens the import wizard, which is cancelled"},
        {"report.db", "Report\r\nAda\tLotus\r\n", false,
         "the wizard cancelled puts back the names its lists were given by the settings file, as read"},
    };
    const std::string records = "1\r\n\"Cars\"\t\"Defender\"" + std::string(24, '\t') + "\r\n";
    std::mt19937 rng(1);
    Write("folivex.db", records);
    Write("folivex.cfg", Settings(0, rng));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.listedChoices ? " (listed choices): " : " (unlisted choices): ") + c.why);
        app->OnModal = nullptr;
        Open("folivex.db");
        Main().Category->SetItems({"Edited", "Since", "Saved"});
        program->FTPForm->FTPhost->SetText("edited.example.org");
        program->FTPForm->FTPPassword->SetText("edited password");
        if (c.listedChoices) {
            // Choices of the wizard's own lists, as a user makes them.
            program->ImportWizardForm->ImportMode->SetItemIndex(1);
            program->ImportWizardForm->ImportCombo->SetItemIndex(3);
        }
        const std::string before = ConfigurationText(*app, *program);
        app->OnModal = [](Form& f) { f.SetModalResult(MrCancel); };
        Write(c.file, c.bytes);
        Open(c.file);
        EXPECT_EQ(program->DatabaseFileName, "folivex.db");
        const std::string now = ConfigurationText(*app, *program);
        EXPECT_EQ(now, before) << LineDifferences(before, now);
    }
}

// A database opened after another, without a settings file of its own, saves the settings a fresh start
// on its files has, none of the database open before; seeds replayable as above.
TEST_F(OpenSettingsTest, ADatabaseWithoutSettingsSavesAFreshStartsSettings) {
    const std::string records = "1\r\n\"Cars\"\t\"Defender\"" + std::string(24, '\t') + "\r\n";
    const std::string expected = FreshStartSettings(records, std::nullopt);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Write("folivex.db", records);
        Write("folivex.cfg", Settings(0, rng));
        Open("folivex.db");
        Write("other.db", records);
        std::filesystem::remove(dir.File("other.cfg"));
        Open("other.db");
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase());
        const std::string saved = File("other.cfg");
        EXPECT_EQ(saved, expected) << LineDifferences(expected, saved);
    }
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// A setting the user edits is a change of the open database, saved with it: opening a database (the same
// one again too) first asks whether to save it, so the edit is never lost without a word. Each case: the
// setting edited, and how.
TEST_F(OpenSettingsTest, OpeningADatabaseAfterASettingIsEditedAsksToSaveIt) {
    struct Case {
        const char* setting;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"the FTP host", [&] { program->FTPForm->FTPhost->UserSetText("edited.example.org"); }},
        {"the FTP password", [&] { program->FTPForm->FTPPassword->UserSetText("edited password"); }},
    };
    Write("folivex.db", "1\r\n\"Cars\"\t\"Defender\"" + std::string(24, '\t') + "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        app->OnModal = nullptr;
        Open("folivex.db");
        program->DatabaseModified = 0;
        Messages().ClearLog();
        c.edit();
        app->OnModal = [](Form& f) { f.SetModalResult(MrCancel); };
        Messages().Answer(IdNo);
        Main().DBSetupButtonClick(nullptr);
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Do you want to Save your recent changes ?"});
    }
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// A database opened after an import (a new database made of another program's file, or rows appended to
// the open one) has the settings a fresh start reads for it, none of the import's or of the database before.
// Each case: the import's mode (its index in the wizard's list) and its name.
TEST_F(OpenSettingsTest, ADatabaseOpenedAfterAnImportHasAFreshStartsSettings) {
    struct Case {
        int mode;
        const char* what;
    };
    const Case cases[] = {{0, "a new database imported"}, {1, "rows appended to the open database"}};
    const std::string records = "1\r\n\"Cars\"\t\"Defender\"" + std::string(24, '\t') + "\r\n";
    const std::string expected = FreshStartSettings(records, std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 rng(5);
        Write("folivex.db", records);
        Write("folivex.cfg", Settings(0, rng));
        app->OnModal = nullptr;
        Open("folivex.db");
        program->ImportWizardForm->ImportMode->SetItemIndex(c.mode);
        Write("report.db", "Report\r\nAda\tLotus\r\n");
        int wizards = 0;
        app->OnModal = [&](Form& f) {
            wizards += &f == program->ImportWizardForm;
            f.SetModalResult(&f == program->ImportWizardForm ? MrOk : MrCancel);
        };
        Open("report.db");
        EXPECT_EQ(wizards, 1);
        bool imported = false;
        for (int i = 0; i < program->RecordCount; ++i)
            for (const std::string& f : program->RecordTable[std::size_t(i)].Field) imported = imported || f == "Ada";
        EXPECT_TRUE(imported) << "the rows were imported";
        app->OnModal = nullptr;
        program->DatabaseModified = 0;
        program->ImportPending = 0;
        Write("other.db", records);
        std::filesystem::remove(dir.File("other.cfg"));
        Open("other.db");
        ASSERT_EQ(program->DatabaseFileName, "other.db");
        const std::string now = ConfigurationText(*app, *program);
        EXPECT_EQ(now, expected) << LineDifferences(expected, now);
    }
}

}  // namespace
}  // namespace fv::testing
