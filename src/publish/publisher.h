// The web site publisher: one run turns the open database into pages in the publish folder. The driver
// checks and prepares (save, sort, the "atsite" mirror folder, the forced clean-up), then runs the passes
// over the record table - the index page (passes 1 and 2), the quick-view page of each category (pass 3),
// the search pages (pass 4) and the detail page of each changed record (pass 5) - with the progress form,
// a cancel between items, and the flags, the republish-flag file and the reports at the end.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/core/background_work.h"
#include "platform/fs/files.h"
#include "platform/fs/folder.h"
#include "publish/page_frame.h"
#include "publish/publish_output.h"

namespace fv {

struct Program;
class Component;
class MainWindow;
class TPublishSetupForm;
class TPublishForm;

// Pass 4, the search engine pages: writes them into out and returns the size in bytes of the largest search script
// (0 when nothing was written or the pass stopped early). In search_engine.cpp.
// inputs: the fingerprint of everything the search pages are made from (0: none, every page is built).
std::int32_t PublishSearchEngine(Program& p, Component* sender, PublishOutput& out, int categoryCount,
                                 const std::string& scriptButtonSize, const std::string& buttonSize,
                                 std::uint64_t inputs = 0);

// True when the name is one the publisher writes into a publish folder (pages, page images, navigation
// buttons, record images and their link files); the forced clean-up deletes only these.
bool IsPublisherOutputName(const std::string& name);

class Publisher {
public:
    // now: the calendar clock of the run (the pages' comment line and the publishing time).
    Publisher(Program& p, Component* sender, std::function<std::time_t()> now);

    // One whole run, from the checks to the reports.
    void Run();

private:
    enum class Outcome { Done, Cancelled, Stopped };

    // Progress: a stage shows its caption with the bar at 0; Step moves the bar before item i and
    // returns false when the run has been cancelled.
    void BeginStage(const std::string& caption);
    bool Step(int i, double step);
    void MoveBar(int target);

    // A file that could not be written ends the run: the message names what was being published, the file
    // and the system's reason (an empty lead: the message has been shown already). Every file the run has
    // written is taken back, so that the folder holds the earlier site as it was - no page of it leads to
    // one that was never written - and every record marked for publishing stays marked.
    Outcome Stop(const std::string& lead);
    // Takes back every file the run has written (the earlier files put back, the new ones removed) and marks
    // again the records whose pages it had published; false when not every earlier file could be put back.
    bool TakeBack();

    // The republish flags are kept in their file before the run changes anything (a forced run marks every
    // record first); false, after saying that the run did not begin and why, when they cannot be kept.
    bool KeepFlags(bool forced);
    Outcome ForcedCleanUp();
    // The earlier output that the forced clean-up gave up and this run has not written again goes now,
    // except any file that is also one the run reads from (KeptFiles). Every end of a run passes here.
    void RemoveLeftovers();
    std::set<FileIdentity> KeptFiles() const;
    // After a whole run: the earlier output that this run would not write - the page of a record that went,
    // the pictures of places that no longer exist, the pages of a search mode no longer used - leaves the
    // folder and the mirror folder, so that the folder holds what a forced publish writes, and the next
    // upload deletes the rest at the site.
    void RemoveObsolete();
    Outcome IndexPass1();
    Outcome IndexPass2();
    Outcome QuickViewPass();
    Outcome DetailPass();
    void EndRun();
    // Cancel ends the run as a failed write does, without its message: the folder holds the earlier site as
    // it was, the records stay marked, and "Publishing Cancelled." is said.
    void Cancelled();

    // Starts looking at every picture file of the table, once the records are sorted.
    void StartPictureStamps();
    // The published names of every record's images, by one rule for the whole table. A picture whose file
    // is not there (or is a folder) gets no name and shows on no page.
    void WorkOutImageNames();
    // Starts looking at the detail pages of the records not marked, once the records are counted.
    void LookAheadAtDetailPages();
    // Copies a file the pages need into the folder: false after "Unable to locate file" when the source is
    // not there, or false with the folder's failure when it cannot be written.
    bool CopyBeside(const std::string& source, const std::string& name);
    // Places the record's pictures beside its page: every picture named after this record, and any other
    // whose file is not in the folder (only those when onlyAbsent). False when one cannot be written.
    bool PlacePictures(int record, bool onlyAbsent);
    // What the run left out, said at its end: pictures that were not found, records of no listed category.
    void ReportLeftOut();

    // The fingerprints of what the pages are made from (publish_inputs.cpp): the settings all pages share
    // and each record's content, worked out once the categories are counted and the picture names known.
    void WorkOutSettingsInputs();
    std::uint64_t DetailInputs(int record) const;
    std::vector<std::uint64_t> QuickViewInputs() const;
    std::uint64_t SearchInputs() const;
    std::uint64_t PictureInputs(int record, int image, bool linked) const;

    std::string QuickViewPage(int category);
    std::string DetailPage(int record, int category, int position);
    std::string DetailPageName(int record) const;
    // A font as the data cells open and close it.
    struct CellFont {
        CellFont() = default;
        explicit CellFont(const PublishFont& font);
        std::string Open, StyleOpen, StyleClose;
    };
    void AppendDataCell(std::string& page, const std::string& hAttr, const std::string& vAttr,
                        const CellFont& font, const std::string& value, bool endsRow);
    // The parts every detail page of a run shares (detail_pages.cpp), built for its first page.
    struct DetailParts {
        bool Ready = false;
        std::string Start, CategoryOpen, CategoryClose, Search, ClickImage, CountOpen, CountOf, CountClose;
        std::string PictureCell, ScrollOpen, ScrollClose, DataH, DataV, End;
        std::array<std::string, 4> NavAlt;
        std::array<std::string, FieldCount> LabelCell;
        std::array<bool, FieldCount> Skippable{};  // no label: the row goes when its value is empty
        std::array<CellFont, FieldCount> Fields;
    };
    void PrepareDetailParts();
    DetailParts detailParts_;
    bool WritePage(const std::string& name, const std::string& text);

    Program& P;
    Component* sender_;
    std::function<std::time_t()> now_;
    MainWindow& main_;
    TPublishSetupForm& setup_;
    TPublishForm& progress_;

    std::string dir_;  // the run's publish folder
    std::optional<PublishOutput> out_;  // the same, held open for the run
    PublishRunAttributes attributes_;
    std::time_t startTime_ = 0;
    int categoryCount_ = 0;
    std::vector<std::string> categories_;      // the counted categories (before the first empty entry)
    std::vector<std::int32_t> categoryRecords_;  // records per counted category
    std::vector<std::uint8_t> categoryChanged_;  // a record of the category needs publishing
    std::vector<std::uint8_t> categoryFirst_;    // the first entry of its name (a later one is a repeat)
    std::vector<int> recordCategory_;            // per record: its category entry, or -1 (published nowhere)
    std::vector<int> recordPosition_;            // per record: its position within its category, from 0
    std::vector<std::uint8_t> imageIsNew_;       // per record and image: the name is the image's own
    std::vector<int> pictureOf_;                 // per record and image: the number of its path, or -1
    struct PictureFile {
        const std::string* Path;  // in the record table
        const Folder* In;         // its folder, held open
        std::string Name;         // in that folder
    };
    std::vector<std::unique_ptr<Folder>> pictureFolders_;
    std::vector<PictureFile> pictureFiles_;               // per path number
    std::vector<std::optional<FileStamp>> pictureStamps_;  // per path number: the file's stamp, when found
    std::uint64_t settingsInputs_ = 0;
    std::vector<std::uint64_t> recordInputs_;
    RowColours rows_;
    std::string indexPage_;  // the index page, built by passes 1 and 2 and written whole
    std::int32_t searchScriptSize_ = 0;
    // The words of a stopped or cancelled run on the mirror folder's files it could not put aside.
    std::string mirrorLeftNote_;
    bool stopped_ = false;                       // stopped or cancelled: the run's writes were taken back
    std::vector<int> publishedRecords_;          // the records whose flag pass 5 has cleared
    std::vector<std::string> missingPictures_;   // pictures of the pages written whose files were not found
    std::optional<BackgroundWork> pictureWork_;  // last: it ends (waits) before what it works on goes
};

}  // namespace fv
