// One journey played in this process: the program started over a folder of its own, each step done as
// the user does it (in a child process killed at a point when the step's fault says so), and after every
// step the checks of what must always hold, against the journey's own model of what was saved and
// published. What is checked and what failed goes to the report.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "journeys/journey_program.h"
#include "journeys/journey_report.h"
#include "journeys/journey_steps.h"
#include "support/scripted_site.h"

namespace fv::testing {

using FileTree = std::map<std::string, std::string>;

// Bytes as a person can read them (others as \xNN), from at on, at most 80 characters.
std::string Shown(const std::string& bytes, std::size_t at = 0);
// Where two texts first differ, in words.
std::string FirstDifference(const std::string& expected, const std::string& got);
// The records of a database file as a load with a new database's settings leaves them: each record
// without a category gets "Category unknown".
std::string WithCategoriesOfNewSettings(const std::string& databaseText);
// The first record of read (a database text as the writer writes it) that is neither a record of written
// (the file as last written whole) nor the record of a whole line of damaged (that file damaged), its
// control bytes read as blanks: a piece of a damaged line read as a record. Nothing where every record is one of those, or
// where the damaged file holds bytes that are no UTF-8 (its letters may then be read as another
// encoding's).
std::optional<std::size_t> RecordNotHeld(const std::string& written, const std::string& damaged, const std::string& read);
// The publisher's files of the site a killed publish left (now) that are no whole file: neither the earlier
// site's (earlier), nor the one a forced publish of the records writes (forced), nor the mirror folder's copy
// from before the step (mirror). A page the run took from the publish folder (its record gone, or the page
// to be made again) leaves the mirror's copy showing: the page the site holds as the last upload left it.
std::vector<std::string> NotWholeAfterKill(const FileTree& earlier, const FileTree& mirror, const FileTree& forced,
                                           const FileTree& now);

// A delimited file to import, made from a step's seed, and the rows a user expects from it: each value as
// the editor stores it (a line break or TAB a blank, a double quote two single quotes).
struct ImportPlan {
    std::string Bytes;
    char Delimiter = ',';
    bool Append = false;
    std::vector<std::vector<std::string>> Rows;
    std::string Words;  // what the file is, for a failure
    // The database file a New import saved writes: the rows under the wizard's fixed category.
    std::string Text() const;
};
ImportPlan MakeImport(std::mt19937& rng);

class Journey {
public:
    Journey(std::string root, JourneyReport& report);
    // Makes the folders and pictures and starts the program on a new database with three categories.
    bool Begin();
    void Play(int index, const Step& step);

private:
    // What the disk and the program held before a step.
    struct Before {
        std::optional<std::string> Db, Cfg, Rep;
        FileTree Site;
        FileTree Mirror;  // the mirror folder's files: the site as the last upload left it
        std::string Text;  // the records as the database file writes them
        std::set<std::string> Aside;  // the mirror folder's files a run put aside and a kill kept there
    };
    // How a step ended.
    struct Outcome {
        bool Killed = false;       // run in a child that was killed at its point
        bool Saved = false;        // Save: the save said it succeeded
        std::string Threw;         // an exception that left the step
        std::vector<std::string> Said;
        // Upload: the site before and after, the commands it was sent, its folders, whether it was a clean
        // one (no fault at the server, and the dialog showed its tick).
        FileTree ServerBefore, ServerAfter;
        std::vector<std::string> Commands, Folders;
        bool CleanUpload = false;
        std::string ServerFault;
        // Upload: the page whose rename into place the server refuses, the others' succeeding; whether the
        // server overwrites nothing (deleting all the same); the upload's log as the dialog showed it.
        std::string RntoRefusedOf;
        bool OverwritesNothing = false;
        bool Ticked = false;
        std::string UploadLog;
        // Import: the records the program should hold after it (empty: nothing to check), and whether
        // the import went ahead (the wizard's Import button was clicked).
        std::optional<std::vector<std::vector<std::string>>> Expected;
        int KeptBefore = 0;  // Import: the records before the imported ones (an append keeps them)
        std::string ImportFile;  // in words, for a failure
        // Upload: pages the site lost by the user's hand (a folder put in a page's place) whose only copy
        // here is the mirror's, which still stands for what the program's last upload left there.
        std::set<std::string> GoneOnlyMirrored;
    };

    // journey_operations.cpp: the step as the user does it, in this process.
    void Perform(const Step& step, Outcome& outcome);
    void Add(std::mt19937& rng);
    void Edit(std::mt19937& rng);
    void Delete(std::mt19937& rng);
    void Restart(std::mt19937& rng, Outcome& outcome);
    void Publish(const Step& step, std::mt19937& rng);
    void Damage(std::mt19937& rng);
    void Upload(std::mt19937& rng, Outcome& outcome);
    // journey_import.cpp: a delimited file written from the step's seed, imported New or Append, and the
    // records the user expects from it, worked out from the values written (not read back by the program).
    void Import(std::mt19937& rng, Outcome& outcome);
    void CheckImported(const Outcome& outcome);
    // Open of another of the journey's databases.
    void OpenOther(std::mt19937& rng, Outcome& outcome);
    // Runs the Open button with the database setup dialog answered by choose (and the import wizard by
    // wizard, the import file's overwrite dialog by overwrite); other dialogs are cancelled.
    void OpenThrough(const std::function<void(Form&)>& dialogs);
    // The model follows the database the program now has open: the one it switched from is parked, the
    // one it switched to taken up, with its own publish folder.
    void Follow();
    void Show(int record);
    std::string Text(std::mt19937& rng, bool memo);
    bool StartAgain(Outcome& outcome);
    // The step in a child process that kills itself at its nth change to the disk; then the program
    // starts again over the folder, as the user starts it after the kill.
    void PerformKilled(const Step& step, Outcome& outcome);

    // journey_checks.cpp: what must hold after the step.
    Before Look();
    void Check(const Step& step, const Before& before, const Outcome& outcome);
    void CheckSaved(const Step& step, const Before& before, const Outcome& outcome);
    void CheckReadBack();
    // The settings the program read from the database's .cfg file are those the file holds: written again,
    // they are the same bytes (labels, FTP settings, folders and every other item).
    void CheckSettingsReadBack();
    void CheckPublished(const Step& step, const Before& before, const Outcome& outcome);
    void CheckUploaded(const Step& step, const Before& before, const Outcome& outcome);
    void CheckRenamesJudged(const Outcome& outcome);
    // A forced publish of the database as the disk holds it, made by a new program in a scratch folder.
    std::optional<FileTree> ForcedPublish();
    std::string Db() const { return db_ + "/" + current_; }
    // The database's file with another extension (".cfg", ".rep").
    std::string Companion(const std::string& extension) const {
        return db_ + "/" + current_.substr(0, current_.size() - 3) + extension;
    }
    std::string SiteOf(const std::string& database) const {
        return database == "folivex.db" ? db_ + "/publish" : db_ + "/publish-" + database.substr(0, database.size() - 3);
    }

    std::string root_, db_, site_, pictures_;
    JourneyReport& report_;
    JourneyProgram program_;
    // The model: the database file's records as last written whole (the writer's text), when known.
    std::optional<std::string> savedText_;
    // A damaged database file not yet written over: its bytes and how many of its record lines were
    // left whole by the damage.
    struct Damaged {
        std::string Bytes;
        int WholeRecords = 0;
        int Lines = 0;     // its record lines, whole or damaged: each held some of a record
        std::string What;  // the damage, in words
        std::string Written;  // the file as last written whole, before the first damage
        // A New import replaced the records read from it in the program: the user chose to write others
        // over it, at the import's own save or at any later one, until the program reads the file again.
        bool Replaced = false;
    };
    std::optional<Damaged> damaged_;
    // Damaged files of the database (by extension) whose bytes must stay on disk, the file or a copy beside
    // it, unless the program read them exactly (decided at the start after the damage) or the user chose
    // to write other records over them.
    struct Unkept {
        std::string Path, Bytes, What;
        bool Exact = false;
        bool Replaced = false;
    };
    std::map<std::string, Unkept> unkept_;
    // journey_damage_kept.cpp
    void NoteDamage(const std::string& extension, const std::string& bytes, const std::string& what);
    void NoteReplaced(bool replaced);
    void CheckDamagedBytesKept(const Step& step, const Outcome& outcome);
    // journey_damage_read.cpp: the load after a damage of the database file reads no piece of a damaged
    // line as a record.
    void CheckDamagedRecordsRead(const Outcome& outcome);
    // A damaged .cfg file not yet written over: its bytes.
    std::optional<std::string> damagedSettings_;
    // The FTP site as the last upload left it: our files and the user's.
    FileTree server_;
    // The scripted server of the upload step now played (made here, so that a step killed in a child
    // leaves the site to look at).
    std::unique_ptr<ScriptedSite> ftp_;
    std::vector<std::string> siteFolders_;
    // Pages our uploads put at the site that the user took away since (a folder made in a page's place,
    // gone again by the next upload), until the site holds the name again.
    std::set<std::string> goneAtSite_;
    void OpenSite(std::mt19937& rng, Outcome& outcome);

    // The databases of the journey: the one open (its model in the members above) and the others with
    // theirs, parked while another is open.
    static constexpr const char* Databases[] = {"folivex.db", "second.db", "third.db"};
    std::string current_ = "folivex.db";
    struct Parked {
        std::optional<std::string> SavedText;
        std::optional<Damaged> Damage;
        FileTree Server;
        std::set<std::string> GoneAtSite;
        std::optional<std::string> DamagedSettings;
    };
    std::map<std::string, Parked> parked_;
    // The file the Import step now played imports (made before the step, so that a step killed in a
    // child leaves it to compare with).
    std::optional<ImportPlan> import_;
};

}  // namespace fv::testing
