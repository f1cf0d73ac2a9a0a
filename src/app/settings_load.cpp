// The settings files the load reads: the last-use file of the start folder and the configuration file of
// the database, each read into the windows, with the words for what could not be read as written.
#include <algorithm>
#include <set>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/browser_form.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "chartui/window/chart_window.h"
#include "import/db_form.h"
#include "import/import_wizard_form.h"
#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "platform/text/numbers.h"
#include "platform/ui/edit.h"
#include "platform/ui/radio_button.h"
#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "records/configuration.h"
#include "records/configuration_reader.h"
#include "records/damaged_database.h"
#include "records/database_names.h"
#include "records/heap_faulted_ahead.h"
#include "records/huge_pages.h"
#include "records/import_fill.h"
#include "records/new_database_defaults.h"
#include "records/own_database_blocks.h"
#include "records/picture_check_pool.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "records/text_encoding.h"
#include "records/writer_leftovers.h"


namespace fv {

void TFolivexForm::ApplyLastUse() {
    const std::string lastUseFile = JoinPath(P.ProgramDirectory, LastUseFileName);
    auto bytes = ReadWholeFile(lastUseFile);
    if (!bytes) return;
    LastUse last = ParseLastUse(*bytes);
    // Read exactly when the file is what the writer writes for what was read, and its folders are taken
    // as they stand (a folder that is gone is replaced by the root, which the exit then writes).
    bool exact = LastUseText(last) == *bytes;
    std::string dir = DirectoryOrRoot(P.App, last.DatabaseDirectory, "Your last used DataBase directory is Invalid :");
    exact = exact && dir == last.DatabaseDirectory;
    P.DBSetupForm->SetDatabaseDirectory(dir);
    P.DatabaseDirectory = P.DBSetupForm->DirectoryListBox->Directory();
    if (!last.DatabaseFileName.empty()) {
        if (const std::optional<DatabaseFiles> files = DatabaseFilesFromDb(P.App, last.DatabaseFileName))
            P.Files() = *files;
    }
    if (!last.BrowserDirectory.empty() || !last.BrowserProgram.empty()) {
        std::string browserDir =
            DirectoryOrRoot(P.App, last.BrowserDirectory, "Your last specified Browser directory is Invalid :");
        exact = exact && browserDir == last.BrowserDirectory;
        P.BrowserForm->DirectoryListBox1->SetDirectory(browserDir);
        P.BrowserDirectory = P.BrowserForm->DirectoryListBox1->Directory();
        if (!last.BrowserProgram.empty()) {
            P.BrowserForm->FileListBox1->SelectFile(last.BrowserProgram);
            P.BrowserProgram = last.BrowserProgram;
        }
    }
    ReturnToDatabaseDirectory(P);
    // Sizes of 0 (or not numbers) leave a window as it is.
    Control* sized[] = {P.HTMLForm, P.ImportWizardForm, P.LangForm, this, P.RozizAForm,
                        P.RozizAForm->ChartVue, P.RozizAForm->MainPanel, P.RozizAForm->RozizAView,
                        P.RozizAForm->Panel1, P.RozizAForm->Panel2, P.RozizAForm->ChartScrollBar1};
    for (std::size_t i = 0; i < std::size(sized); ++i) {
        int width = last.Sizes[2 * i], height = last.Sizes[2 * i + 1];
        if (width != 0) sized[i]->SetWidth(width);
        if (height != 0) sized[i]->SetHeight(height);
    }
    // The chart window lays its parts out again for the size it was given.
    P.RozizAForm->SizesRestored();
    // And what the exit writes for the state taken from it is the file itself.
    ReadLedger::Shared().NoteRead(lastUseFile, exact && LastUseText(CurrentLastUse()) == *bytes);
}


bool TFolivexForm::ReadConfigurationFile(Component* sender, TextStream& config, bool importSource,
                                         const std::vector<int>& nulLines) {
    Application& app = P.App;
    unreadConfigFile_.clear();
    const std::set<int> damagedLines(nulLines.begin(), nulLines.end());
    const UnreadConfiguration unread = UnreadConfigurationItems(config.Bytes(), damagedLines);
    const std::vector<const ConfigItem*>& missing = unread.Items;
    // What the file does not hold takes the defaults a database without configuration gets; what it holds
    // is read over them.
    if (!missing.empty()) {
        InitialiseFontStructure(P);
        InitialiseForEmptyConfig(sender);
    }
    P.ReadingConfig = 1;
    std::vector<ConfigCorrection> corrected;
    std::vector<int> brokenLines;
    const std::string version =
        ReadConfiguration(app, P, config, importSource, nullptr, &corrected, &brokenLines, damagedLines);
    // Lines of NULs read as blanks, every setting in its place; where the settings were not all placed,
    // the settings not applied are named instead.
    if (!nulLines.empty() && missing.empty()) {
        brokenLines.insert(brokenLines.end(), nulLines.begin(), nulLines.end());
        std::sort(brokenLines.begin(), brokenLines.end());
        brokenLines.erase(std::unique(brokenLines.begin(), brokenLines.end()), brokenLines.end());
    }
    // A file that ended early, of a version this one does not know, or whose lines held a line break that
    // ends no line, is kept as it is before the next save writes this version's file in its place.
    const bool versionWhole = std::none_of(missing.begin(), missing.end(),
                                           [](const ConfigItem* item) { return item->Kind == ConfigKind::Version; });
    const bool unknownVersion = versionWhole && IsUnknownConfigVersion(version);
    const bool keep = !missing.empty() || unknownVersion || !brokenLines.empty();
    if (keep) {
        unreadConfigFile_ = P.ConfigFileName;
        keptConfigFile_ = KeptConfigurationName(P.ConfigFileName);
    }
    if (!brokenLines.empty()) {
        // Said first: a value out of range may be the damaged line's.
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(BrokenLinesMessage(P.ConfigFileName, brokenLines, keptConfigFile_));
    }
    if (!corrected.empty()) {
        // One message for them all; the values used instead are what the next save writes.
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(OutOfRangeMessage(app, P.ConfigFileName, corrected));
    }
    // The settings in memory differ from the file: leaving asks to save them.
    const bool settingsChanged = !corrected.empty() || !brokenLines.empty();
    if (!keep || (missing.empty() && !unknownVersion)) return settingsChanged;
    app.Beep(BeepKind::Exclamation);
    if (unknownVersion) app.ShowMessage(UnknownVersionMessage(P.ConfigFileName, version, keptConfigFile_));
    if (!missing.empty())
        app.ShowMessage(unread.EndedEarly ? EndedEarlyMessage(app, P.ConfigFileName, missing, keptConfigFile_)
                                          : DamagedSettingsMessage(app, P.ConfigFileName, missing, keptConfigFile_));
    return settingsChanged;
}

void TFolivexForm::PutBackFreshSettings(bool importSource) {
    if (freshSettings_.empty()) return;
    // The publish folder stays unset until the database's own settings name it.
    const std::string publishDirectory = P.PublishDirectory;
    PutBackSettings(P.App, P, freshSettings_, importSource);
    P.PublishDirectory = publishDirectory;
    ReturnToDatabaseDirectory(P);
}

}  // namespace fv
