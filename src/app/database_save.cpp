// Saving the open database: the database text file, the configuration file, the chart settings file
// when the chart changed, and the republish-flag file, each written whole or not at all.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <cstring>

#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "chart/chart_store.h"
#include "chartui/window/chart_window.h"
#include "import/overwrite_form.h"
#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "records/configuration.h"
#include "records/configuration_reader.h"
#include "records/damaged_database.h"
#include "records/database_names.h"
#include "records/record_text.h"
#include "records/text_encoding.h"
#include "records/writer_leftovers.h"

namespace fv {

namespace {
const char* const NothingWritten =
    "Nothing was written: the database's files on disk were kept as they were, and the changes are still "
    "here to save again.";
}  // namespace

void TFolivexForm::SaveDBButtonClick(Component*) { SaveDatabase(); }

bool TFolivexForm::SaveDatabase() {
    Application& app = P.App;
    bool userAgreed = false;
    if (P.ImportPending && !P.OdbcImport) {
        // The first save of imported text: overwrite the file it came from, or save under a new name.
        app.Beep(BeepKind::Question);
        P.OverwriteForm->KeepsOldFile = false;
        if (P.OverwriteForm->ShowModal() == MrCancel) return false;
        userAgreed = true;
        // Another program's file under the new name: its question said that the save keeps it first.
        if (P.OverwriteForm->KeepsOldFile) damagedDatabaseFile_ = P.DatabaseFileName;
    }
    P.ImportPending = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!P.DatabaseDirectory.empty() && !ReturnToDatabaseDirectory(P)) {
        // Never write the files somewhere else than beside the database.
        const std::string why = std::strerror(errno);
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage("Unable to Save Database !\n" + P.DatabaseDirectory + ": " + why + "\n" + NothingWritten);
        return false;
    }
    // A file the last load found damaged or could not read is kept under another name before it is
    // written over; any other file that is not the program's own only with the user's word, and kept so too.
    bool keepFirst = !damagedDatabaseFile_.empty() && damagedDatabaseFile_ == P.DatabaseFileName;
    // Every file the save writes over that was not read whole and exactly (never read, read with damage
    // left out or changed, or changed on disk since) is kept beside it first; those the load has not
    // named yet are named before anything is written (in the question about the database file when one
    // is asked).
    const bool chartDue = P.Changes.ChartFileDue() && P.RozizAForm;
    std::vector<KeptFile> unsaid;
    // The import's own file that the user agreed to write over is written over as agreed, its bytes kept
    // beside it first (as '.bak': it is no damaged database); a database of the program's own named in the
    // question and read whole is not at risk.
    std::vector<KeptFile> atRisk = FilesAtRisk(chartDue);
    keptDatabaseAs_.clear();
    if (userAgreed && !keepFirst)
        for (KeptFile& k : atRisk)
            if (k.File == P.DatabaseFileName) keptDatabaseAs_ = k.KeptAs = KeptBesideName(k.File, ".bak");
    for (const KeptFile& k : atRisk)
        if (!(k.File == P.DatabaseFileName && keepFirst) &&
            !(k.File == P.ConfigFileName && unreadConfigFile_ == P.ConfigFileName))
            unsaid.push_back(k);
    if (!userAgreed && !keepFirst) {
        bool asked = false;
        if (!MayWriteOver(P.DatabaseFileName, &keepFirst, unsaid, &asked)) return false;
        if (keepFirst) damagedDatabaseFile_ = P.DatabaseFileName;
        if (asked) unsaid.clear();
    }
    if (!unsaid.empty()) {
        // Keeping costs the user nothing: said, not asked.
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("The save writes over files that were not read whole as they stand on disk, so it first "
                          "keeps " + KeptFilesText(unsaid) + ".");
    }
    for (const KeptFile& k : atRisk) {
        if (k.File == P.DatabaseFileName) {
            damagedDatabaseFile_ = k.File;
        } else if (k.File == P.ConfigFileName && unreadConfigFile_ != k.File) {
            unreadConfigFile_ = k.File;
            keptConfigFile_ = k.KeptAs;
        }
    }
    if (!KeepDamagedDatabase()) return false;
    // What an earlier save killed part-way left beside the files goes before they are written again.
    RemoveLeftTemporaries({P.DatabaseFileName, P.ConfigFileName, P.ChartFileName, P.RepublishFileName});
    // An empty database is saved too (a count line of 0), so that deleting the last record sticks.
    if (P.Inserting || P.RecordModified) SaveButtonClick(this);

    TSaveForm& form = *P.SaveForm;
    form.SaveProgressBar->SetPosition(0);
    form.Show();
    form.Repaint();
    app.Beep(BeepKind::Default);

    // A failure names the file, the system's reason and what is kept.
    auto fail = [&](const std::string& message, const std::string& reason, const char* kept) {
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage(message + "\n" + reason + "\n" + kept);
        form.Hide();
        return false;
    };
    // The full paths, so that the messages say which file it was.
    auto fullPath = [](const std::string& name) {
        return !name.empty() && name[0] == PathSeparator ? name : JoinPath(CurrentDirectory(), name);
    };

    // The progress counts record lines in percent: lines times a float step of 100 / records, rounded
    // down (so the bar may stop just short of 100), and it only moves forward.
    const float step = P.RecordCount > 0 ? 100.0f / float(P.RecordCount) : 100.0f;
    int lines = -1;  // the count line comes first
    // Which of the other files were at risk when the save began: those were kept as the question said; a
    // file kept later was changed on disk while the save ran, and is said when it is kept.
    const bool configAtRisk = ReadLedger::Shared().AtRisk(fullPath(P.ConfigFileName));
    const bool chartAtRisk = chartDue && ReadLedger::Shared().AtRisk(fullPath(P.ChartFileName));
    const bool flagsAtRisk = ReadLedger::Shared().AtRisk(fullPath(P.RepublishFileName));
    WholeFileWriter database(fullPath(P.DatabaseFileName));
    // A file changed on disk since it was read or asked about is kept beside it before it is replaced.
    std::string changedKept;
    KeepChangedBeforeReplacing(database, fullPath(P.DatabaseFileName), ".damaged", &changedKept);
    const auto sayChanged = [&](const std::string& file) {
        if (changedKept.empty()) return;
        app.Beep(BeepKind::Exclamation);
        app.ShowMessage("'" + file + "' was changed on disk while the database was being saved: what it held then "
                        "is kept as '" + BaseName(changedKept) + "' before the save wrote over it.");
        changedKept.clear();
    };
    // Says a file the write kept when that was not the keep the question announced: the name a file at risk
    // since the save began and still at risk is kept under (empty for any other); a file kept otherwise, or
    // under a later name, was changed on disk while the save ran.
    const auto announcedKeep = [&](const std::string& path, bool atRiskAtStart) {
        return atRiskAtStart && ReadLedger::Shared().AtRisk(path) ? BaseName(KeptBesideName(path, ".bak")) : std::string();
    };
    const auto sayKeptWhileSaving = [&](const std::string& file, const std::string& announced, const std::string& kept) {
        if (kept.empty() || kept == announced) return;
        changedKept = kept;
        sayChanged(file);
    };
    DatabaseTextTo(P, [&](std::string_view line) {
        database.Write(line);
        if (++lines <= 0) return;
        int percent = int(std::floor(float(lines) * step));
        if (percent > form.SaveProgressBar->Position()) {
            form.SaveProgressBar->SetPosition(percent);
            form.SaveProgressBar->Repaint();
        }
    });
    std::string reason;
    if (!database.Commit(&reason)) return fail("Unable to Save Database !", reason, NothingWritten);
    ReadLedger::Shared().NoteWritten(P.DatabaseFileName);
    sayChanged(P.DatabaseFileName);

    if (!KeepUnreadConfiguration()) {
        form.Hide();
        return false;
    }
    // The configuration holds the FTP password: only its owner may read it.
    std::string configKept;
    const std::string configAnnounced = announcedKeep(fullPath(P.ConfigFileName), configAtRisk);
    if (!KeepingWrite(fullPath(P.ConfigFileName), ConfigurationText(app, P), ".bak", &reason, /*ownerOnly=*/true,
                      &configKept))
        return fail("Unable to Save Database Configuration data !", reason,
                    "The records were saved; the configuration file on disk was kept as it was, and the "
                    "database still counts as not saved.");
    sayKeptWhileSaving(P.ConfigFileName, configAnnounced, BaseName(configKept));

    // A chart edited in the open chart window is saved with the database: the question notes it first.
    if (chartDue) {
        // The chart store replaces the file whole or leaves it as it was; a failure is reported and the
        // database stays marked as not saved.
        try {
            std::string chartKept;
            const std::string chartAnnounced = announcedKeep(fullPath(P.ChartFileName), chartAtRisk);
            if (!KeepingWrite(fullPath(P.ChartFileName), SaveChartStream(*P.RozizAForm->ChartVue), ".bak", &reason,
                              /*ownerOnly=*/false, &chartKept))
                return fail("Unable to Save the chart file !", reason,
                            "The records and the configuration were saved; the chart file on disk was kept as it "
                            "was, and the database still counts as not saved.");
            sayKeptWhileSaving(P.ChartFileName, chartAnnounced, BaseName(chartKept));
        } catch (const std::exception& e) {
            app.Beep(BeepKind::Exclamation);
            app.ShowException(e);
            form.Hide();
            return false;
        }
    }
    std::string flagsKept;
    const std::string flagsAnnounced = announcedKeep(fullPath(P.RepublishFileName), flagsAtRisk);
    if (!P.ImportPending && !fv::WriteRepublishFile(P, false, nullptr, &flagsKept)) {
        form.Hide();
        return false;
    }
    sayKeptWhileSaving(P.RepublishFileName, flagsAnnounced, BaseName(flagsKept));
    // Everything is on disk: only now is the database in step with memory.
    P.Changes.Clear(Settled::Saved);

    form.SaveProgressBar->Repaint();
    form.Repaint();
    // The save form stays up about a second, so a quick save is still seen; the program does not wait.
    if (std::chrono::steady_clock::now() - start <= std::chrono::seconds(1)) form.HideAfter(1000);
    else form.Hide();
    return true;
}

std::vector<TFolivexForm::KeptFile> TFolivexForm::FilesAtRisk(bool chart) const {
    std::vector<KeptFile> files;
    const auto add = [&](const std::string& file, const std::string& keptAs) {
        if (!file.empty() && ReadLedger::Shared().AtRisk(file)) files.push_back({file, keptAs});
    };
    add(P.DatabaseFileName, KeptDamagedDatabaseName(P.DatabaseFileName));
    add(P.ConfigFileName, unreadConfigFile_ == P.ConfigFileName && !PathExistsOnDisk(keptConfigFile_)
                              ? keptConfigFile_
                              : KeptConfigurationName(P.ConfigFileName));
    add(P.RepublishFileName, KeptBesideName(P.RepublishFileName, ".bak"));
    if (chart) add(P.ChartFileName, KeptBesideName(P.ChartFileName, ".bak"));
    return files;
}

std::string TFolivexForm::KeptFilesText(const std::vector<KeptFile>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) text += i + 1 == files.size() ? " and " : ", ";
        text += "'" + files[i].File + "' as '" + files[i].KeptAs + "'";
    }
    return text;
}

bool TFolivexForm::MayWriteOver(const std::string& file, bool* keepFirst, const std::vector<KeptFile>& alsoKept,
                                bool* asked) {
    // A database file of the program's own is written over; any other file only when the user says so.
    *keepFirst = false;
    *asked = false;
    std::vector<KeptFile> others;
    for (const KeptFile& k : alsoKept)
        if (k.File != file) others.push_back(k);
    const std::string alsoText = others.empty() ? std::string() : " It also keeps " + KeptFilesText(others) + ".";
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    std::string head(64 * 1024, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    // An empty file is the program's own only under a database's name: an empty ".csv" or ".txt" is
    // another program's file that holds nothing yet.
    if (head.empty() && !HasDbSuffix(file)) {
        P.App.Beep(BeepKind::Question);
        *asked = true;
        return P.App.MessageBox("The file '" + file + "' is empty and is not a Folivex database file: saving writes "
                                "the database into it." + alsoText + " Write the database into it ?",
                                "Overwrite file?", MbYesNo | MbIconQuestion) == IdYes;
    }
    if (LooksLikeOwnDatabase(head)) return true;
    P.App.Beep(BeepKind::Question);
    *asked = true;
    *keepFirst = P.App.MessageBox("The file '" + file + "' is not a Folivex database file: saving keeps it as '" +
                                      KeptDamagedDatabaseName(file) + "' and writes the database in its place." +
                                      alsoText + " Overwrite it ?",
                                  "Overwrite file?", MbYesNo | MbIconQuestion) == IdYes;
    return *keepFirst;
}

bool TFolivexForm::KeepDamagedDatabase() {
    if (damagedDatabaseFile_.empty() || damagedDatabaseFile_ != P.DatabaseFileName) return true;
    if (PathExistsOnDisk(P.DatabaseFileName)) {
        // A copy, never over an earlier kept file: the original stays where it is until the new file is
        // written whole.
        const std::string kept =
            keptDatabaseAs_.empty() ? KeptDamagedDatabaseName(P.DatabaseFileName) : keptDatabaseAs_;
        std::string error;
        const std::optional<std::string> bytes = ReadWholeFile(P.DatabaseFileName);
        if (!bytes) error = P.DatabaseFileName + ": " + std::strerror(errno);
        if (!bytes || !WriteWholeFile(kept, *bytes, &error)) {
            P.App.Beep(BeepKind::Exclamation);
            P.App.ShowMessage("Unable to keep the damaged database file before writing over it !\n" +
                              (error.empty() ? kept : error) + "\n" + NothingWritten);
            return false;
        }
        ReadLedger::Shared().NoteKept(P.DatabaseFileName);
    }
    damagedDatabaseFile_.clear();
    keptDatabaseAs_.clear();
    return true;
}

bool TFolivexForm::KeepUnreadConfiguration() {
    if (unreadConfigFile_.empty() || unreadConfigFile_ != P.ConfigFileName) return true;
    if (PathExistsOnDisk(P.ConfigFileName)) {
        // Never over an earlier kept file: a name taken since the load gives the next free one.
        if (PathExistsOnDisk(keptConfigFile_)) keptConfigFile_ = KeptConfigurationName(P.ConfigFileName);
        std::string error;
        const std::optional<std::string> bytes = ReadWholeFile(P.ConfigFileName);
        if (!bytes || !WritePrivateFile(keptConfigFile_, *bytes, &error)) {
            P.App.Beep(BeepKind::Exclamation);
            P.App.ShowMessage("Unable to keep the old configuration file as '" + keptConfigFile_ +
                              "'" + (error.empty() ? std::string() : ": " + error) +
                              ". The database configuration was not saved.");
            return false;
        }
        ReadLedger::Shared().NoteKept(P.ConfigFileName);
    }
    unreadConfigFile_.clear();
    return true;
}

}  // namespace fv
