// The publish folder as one run of the publisher sees it. The folder is held open and looked at once, at
// the start, so that a pass can ask whether a file is there without going to the disk again. Pages and
// pictures are put in through it, each left alone when its file already holds the same bytes. The forced
// clean-up's removals of earlier output wait for the end of the run and then take only the files the run
// has not put in again: a file that is written anew is replaced in place of being deleted and created,
// which on a disk leaves a trail of freed inodes that every later run has to search past.
//
// A run's writes can be taken back: before a put first replaces a file that stood in the folder, the earlier
// file is linked (or, on a file system without links, copied) into a folder of the state's folder, and a run
// that is stopped puts every earlier file back and removes the files it added, so that the folder holds the
// earlier site as it was. A run that ends otherwise lets the earlier files go, and their folder with them.
//
// A folder is listed only when its names may have changed since the last whole run wrote its state: the
// state lists the names the folder (and the mirror folder) held then, and a folder that is the same one
// (its device and inode) whose times of change - which move whenever a name in it is added, removed or
// renamed, and the status change time also when its times are set by hand - are both strictly older than
// the state file is taken as holding them still. Equal times (a coarse clock) mean the folder is listed, and
// so do no times at all (the root folder of a FAT disk keeps none).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/background_work.h"
#include "platform/fs/folder.h"
#include "publish/folder_names.h"
#include "publish/publish_state.h"

namespace fv {

class PublishOutput {
public:
    // The folder as it is listed now; the state of the last whole run is not looked at.
    explicit PublishOutput(const std::string& dir);
    // What the last whole run left in the folder dir: its state (publish_state.h), read when `trusted` (a
    // forced run trusts none), the time it was written, and the identity of this build and folder. Reads
    // only: it may be read on another thread while the caller prepares the run.
    struct PreviousState {
        PublishState State;
        std::uint64_t Written = 0;
        std::uint64_t Identity = 0;
    };
    static PreviousState ReadPreviousState(const std::string& dir, bool trusted);
    // The folder with the state of the last whole run: its list of the folder's names taken in place of a
    // listing when the folder has not changed since, and in any case the state file taken out before the
    // run writes anything.
    PublishOutput(const std::string& dir, PreviousState previous);
    PublishOutput(const std::string& dir, bool trustState) : PublishOutput(dir, ReadPreviousState(dir, trustState)) {}

    const std::string& Dir() const { return folder_.Path(); }

    // The files of the folder when the run began (no folders), in the order of their names.
    std::vector<std::string> Surveyed() const;
    // The file is there: found at the start and not due to go, or put in by this run.
    bool Has(const std::string& name) const { return names_.Has(name, FolderNames::There); }

    // A page (or any text) as the whole content of the file; false when it cannot be written.
    bool PutPage(const std::string& name, std::string_view text);
    // A copy of the file at source; false (with the reason in *error) when it cannot be made.
    bool PutCopy(const std::string& source, const std::string& name, std::string* error = nullptr);
    // The page is published already, apart from its first line (the line with the publishing date): the
    // folder's file holds it, or, when the folder has none (an upload takes the files it has sent), the
    // copy of the site's file in the mirror folder "atsite" does.
    bool HoldsPageBody(const std::string& name, std::string_view page);
    // The file is in the folder, or was sent to the site and is in the mirror folder.
    bool Published(const std::string& name);

    // The first put of the run that failed, as the file's path and the system's reason ("" while none has):
    // a run that meets one must stop and say so, whichever writer met it.
    const std::string& Failure() const { return failure_; }

    // The file stands in the folder as this run would write it (a page whose body is already right, a
    // picture already in place): it is part of the run's output without being put again. siteName is the
    // name the file has at the site and in the mirror folder (an image link file stands for its image).
    void Keep(const std::string& name, const std::string& siteName);
    void Keep(const std::string& name) { Keep(name, name); }

    // The output of earlier runs that this run has neither put nor kept, among the names isOutput accepts:
    // the folder's files (bar those whose identity is in kept: a file the program reads from) and the
    // mirror folder's copies of the site's files. After a whole run their removal leaves the folder, and
    // with it the site after the next upload, holding what a forced publish writes and nothing else.
    // Both lists sorted.
    struct Obsolete {
        std::vector<std::string> InFolder, InMirror;
    };
    Obsolete FindObsolete(bool (*isOutput)(const std::string&));
    void RemoveFromMirror(const std::string& name);

    // The mirror folder's file (a forced run empties the mirror folder first) goes aside into a folder of
    // the state's folder until the run ends: a run that ends whole lets it go, one that is stopped or
    // cancelled puts it back, since after an upload the mirror holds the only copy of the site's pages and
    // the next upload removes at the site what the mirror does not hold. Where it cannot go aside (the
    // aside folder cannot be made: a full disk; another file system) it stays in the mirror folder: a run
    // that ends whole removes it then, one that is stopped or cancelled leaves it where it is.
    void PutMirrorFileAside(const std::string& name);
    // The mirror folder's files this run could not put aside, which stay there until the run ends whole.
    std::size_t MirrorFilesLeftInPlace() const { return mirrorLeft_.size(); }

    // Takes back every file this run has written: the earlier file put back where one stood, the new file
    // removed where none did, and the mirror folder's files put aside put back. False when one could not
    // be taken back (the folder then still holds, whole, the file the run wrote there; a mirror file not
    // put back stays aside, for the next run to put back).
    bool TakeBackWrites();
    // The run's writes stand: the earlier files kept for taking them back go.
    void KeepWrites();

    // The file goes at the end of the run, unless the run puts it in again before then.
    void RemoveUnlessPutAgain(const std::string& name);
    // The files due to go that the run has not put in again, sorted; they are no longer due afterwards.
    std::vector<std::string> TakeLeftovers();
    std::optional<FileIdentity> Identify(const std::string& name) const { return folder_.Identify(name); }
    void Remove(const std::string& name);

    // The folder's names were taken from the last whole run's state, not from a listing.
    bool NamesFromState() const { return namesFromState_; }
    // What the last whole run's state says of the file `name` (siteName: its name at the site and in the
    // mirror folder) made from `inputs`: Kept when it recorded the same inputs and the file still stands
    // as it left it (the file is then kept, and recorded for the next run); OtherInputs when it recorded
    // the file as made from other inputs, which stands as it left it; Unknown otherwise, when the file must
    // be compared as if there were no state.
    // A file looked up or recorded without its stamp (a picture: edits of its file are not looked for, as
    // before) counts as standing as it was left while it is there; one with it, while its size is the
    // recorded one and it has not changed since the state was written. A file the state names in the
    // folder that an upload has since moved into the mirror folder stands as it was left when the mirror's
    // copy was made after the state, from bytes older than the state (the upload keeps the time of change
    // of what it copies), and, for a sized entry, has the recorded size.
    enum class Recorded { Kept, OtherInputs, Unknown };
    Recorded Lookup(const std::string& name, std::uint64_t inputs, const std::string& siteName, bool stamped = true);
    Recorded Lookup(const std::string& name, std::uint64_t inputs) { return Lookup(name, inputs, name); }
    // Starts looking at the folder's files of these names together, on threads of their own, ahead of
    // their Lookups (only those the last whole run recorded in the folder); the first Lookup after it
    // waits for them. A put or keep of the file meanwhile forgets what was seen.
    void LookAhead(std::vector<std::string> names);
    // Waits for the files LookAhead looks at, and takes what it saw: called before the run puts files
    // into the folder, since the renames of the puts and the look-ahead's status calls in one folder slow
    // each other down.
    void FinishLookAhead();
    // The size of the file the last Lookup kept.
    std::uint64_t KeptSize() const { return keptSize_; }
    // The file `name` now stands in the folder (or, when the folder has none, as siteName in the mirror
    // folder) as made from `inputs`: the next run's state says so.
    // size: the size of what was just put (the file is not looked at then).
    void Record(const std::string& name, std::uint64_t inputs, const std::string& siteName, bool stamped = true,
                std::optional<std::uint64_t> size = std::nullopt);
    void Record(const std::string& name, std::uint64_t inputs, std::optional<std::uint64_t> size = std::nullopt) {
        Record(name, inputs, name, true, size);
    }
    // At the end of a whole run: the state for the next run, with the names the folder holds (and the
    // mirror folder's, when the run has looked at them); false when it could not be written. Nothing of
    // the run may change the folder's names after it.
    bool WriteState();

private:
    // The names of the folder: from the last whole run's state, or from a listing (which takes away what
    // an ended program's write left).
    void Survey(bool fromState);
    // The state's list of the folder's names holds still: the same folder, no name changed since.
    bool StillListed(const Folder& folder, PublishState::Place place) const;
    void Settle(const std::string& name, Folder::Put put);
    // Where the earlier file under the name is kept before the run first replaces it: null when the run
    // has written the file already, or when no file stands there.
    const Folder* KeepFor(const std::string& name, bool absent);
    // The folder of the earlier files, made (and emptied of what a run that never ended left) on first use.
    const Folder& Earlier();
    void EmptyEarlier();
    // The run's earlier files are no longer needed: they go, and with them their folder.
    void LetEarlierGo();
    // The folder of the mirror folder's files put aside, made on first use.
    const Folder& MirrorAside();
    // Puts every file of the mirror aside folder back into the mirror folder (a file the mirror holds
    // again goes); false when one could not be put back. The folder goes when it is empty.
    bool PutMirrorBack();
    void Keep(int n, const std::string& siteName);
    bool Absent(const std::string& name) const;
    std::string StatePath() const { return StatePath(Dir()); }
    static std::string StatePath(const std::string& dir);
    // The stamp LookAhead saw for the name's file, or null.
    const std::optional<FileStamp>* Seen(int n);
    // The mirror folder's copy of a file that the last whole run left in the folder, made by an upload
    // since (which moves the files it sends there, their times of change kept), still holds what the
    // run left.
    bool MovedByUpload(const PublishState::Entry& e, const std::optional<FileStamp>& copy) const;

    const Folder& Mirror();
    static constexpr const char* EarlierFolderName = "earlier";

    Folder folder_;
    std::optional<Folder> mirror_;  // opened on first use: a forced run empties it first
    std::optional<Folder> earlier_;  // the earlier files the run has replaced, opened on first use
    std::optional<Folder> mirrorAside_;  // the mirror folder's files the run has put aside
    std::vector<std::string> mirrorLeft_;  // the mirror folder's files that could not go aside
    std::vector<int> written_;       // the name numbers of the files the run has written, in order
    // Every name of the run: the folder's files and folders found at the survey (the first surveyed_
    // numbers), and the names put, kept, looked up or recorded since, with the site's names.
    FolderNames names_;
    int surveyed_ = 0;
    std::string failure_;
    std::uint64_t identity_ = 0;
    PublishState previous_, next_;
    std::uint64_t keptSize_ = 0;
    std::uint64_t stateTime_ = 0;  // when the last whole run's state was written
    bool namesFromState_ = false;
    // The mirror folder's entries once FindObsolete has looked at them, less those removed since.
    std::optional<PublishState::Listing> mirrorEntries_;
    FolderNames mirrorRemoved_;
    std::vector<std::int32_t> seenAt_;                 // by name number: its stamp in seen_, or -1
    std::vector<std::optional<FileStamp>> seen_;       // by LookAhead
    // The look-ahead under way: its names, their numbers, and the stamps its threads fill.
    std::vector<std::string> aheadNames_;
    std::vector<int> aheadNumbers_;
    std::vector<std::optional<FileStamp>> aheadStamps_;
    std::optional<BackgroundWork> ahead_;  // last: it ends (waits) before what it works on goes
};

}  // namespace fv
