// The publish folder of one run: the survey at the start, puts that skip equal files, removals held back.
#include "publish/publish_output.h"

#include <algorithm>
#include <string_view>

#include "program/site_mirror.h"

namespace fv {

PublishOutput::PublishOutput(const std::string& dir) : folder_(dir) { Survey(false); }

PublishOutput::PublishOutput(const std::string& dir, PreviousState previous)
    : folder_(dir), identity_(previous.Identity), previous_(std::move(previous.State)), stateTime_(previous.Written) {
    RemoveFile(StatePath());
    // The mirror folder's files a run that never ended put aside are the mirror's still.
    if (IsDirectory(MirrorAsideFolder(dir))) PutMirrorBack();
    namesFromState_ = StillListed(folder_, PublishState::Place::Folder);
    Survey(namesFromState_);
    // The next state names about as many files as the last one, or as the folder holds.
    next_.Reserve(std::max(previous_.Size(), std::size_t(surveyed_)) + 1024);
}

void PublishOutput::Survey(bool fromState) {
    const auto add = [this](std::string_view name, bool directory) {
        names_.Set(names_.Add(name), directory ? FolderNames::Directory : FolderNames::There);
    };
    if (fromState) {
        const PublishState::Listing& listed = previous_.Listed(PublishState::Place::Folder);
        names_.Reserve(std::size_t(listed.Count) + std::size_t(listed.Count) / 4 + 256);
        listed.ForEach(add);
    } else {
        // The folder is listed as it stands, unsorted: the run looks names up, and only a forced run walks
        // them in order.
        const std::vector<DirEntry> listed = folder_.List("*", ListOrder::AsStored);
        names_.Reserve(listed.size() + listed.size() / 4 + 256);
        for (const DirEntry& e : listed) {
            // A file a write of an ended program left half made, or kept for a next write, is no output:
            // it goes before it can be taken for a page and sent to the site. (A state names none: no run
            // writes its state while a write of its own is under way.)
            if (!e.Directory) {
                const std::optional<int> owner = WriterTemporaryOwner(e.Name);
                if (owner && !ProcessRunning(*owner) && folder_.Remove(e.Name)) continue;
            }
            add(e.Name, e.Directory);
        }
    }
    surveyed_ = names_.Count();
}

bool PublishOutput::StillListed(const Folder& folder, PublishState::Place place) const {
    // A name added, removed or renamed in the folder moves both its times; setting its times by hand moves
    // the status change time. Only times strictly older than the state's say that nothing moved since: in
    // the same tick of a coarse clock a change may follow the state's writing.
    const PublishState::Listing& listed = previous_.Listed(place);
    if (!previous_.Trusted() || !listed.Known) return false;
    // A folder that keeps no times (they read as the start of the epoch) never says that nothing moved.
    const std::optional<FileStamp> now = folder.OwnStamp();
    return now && now->Device == listed.Device && now->Inode == listed.Inode && now->ModifiedNs > 0 &&
           now->ModifiedNs < stateTime_ && now->ChangedNs < stateTime_;
}

std::vector<std::string> PublishOutput::Surveyed() const {
    std::vector<std::string> files;
    for (int n = 0; n < surveyed_; ++n)
        if (!names_.Has(n, FolderNames::Directory)) files.push_back(names_.Name(n));
    std::sort(files.begin(), files.end());
    return files;
}

bool PublishOutput::Absent(const std::string& name) const {
    // Nothing was there at the survey, nor has been put or kept under the name since.
    const int n = names_.Find(name);
    return n < 0 || !names_.Has(n, FolderNames::Mark(FolderNames::There | FolderNames::Due | FolderNames::Directory |
                                                     FolderNames::Current));
}

void PublishOutput::Settle(const std::string& name, Folder::Put put) {
    // A put that failed leaves the old file as it was: still there, and still due to go when it was.
    if (put == Folder::Put::Failed) return;
    const int n = names_.Add(name);
    if (put == Folder::Put::Written && !names_.Has(n, FolderNames::Written)) {
        names_.Set(n, FolderNames::Written);
        written_.push_back(n);
    }
    names_.Set(n, FolderNames::Mark(FolderNames::There | FolderNames::Current | FolderNames::AtSite));
    names_.Clear(n, FolderNames::Due);
    if (std::size_t(n) < seenAt_.size()) seenAt_[std::size_t(n)] = -1;
}

void PublishOutput::Keep(int n, const std::string& siteName) {
    names_.Set(n, FolderNames::Current);
    names_.Set(names_.Name(n) == siteName ? n : names_.Add(siteName), FolderNames::AtSite);
}

void PublishOutput::Keep(const std::string& name, const std::string& siteName) { Keep(names_.Add(name), siteName); }

PublishOutput::Obsolete PublishOutput::FindObsolete(bool (*isOutput)(const std::string&)) {
    Obsolete found;
    for (int n = 0; n < names_.Count(); ++n)
        if (names_.Has(n, FolderNames::There) && !names_.Has(n, FolderNames::Current) && isOutput(names_.Name(n)))
            found.InFolder.push_back(names_.Name(n));
    if (Mirror().IsOpen()) {
        if (!mirrorEntries_) {
            if (StillListed(Mirror(), PublishState::Place::Mirror)) {
                mirrorEntries_ = previous_.Listed(PublishState::Place::Mirror);
            } else {
                mirrorEntries_.emplace();
                for (const DirEntry& e : Mirror().List("*", ListOrder::AsStored)) {
                    // A copy an ended upload left half made under its writer's name is no copy of the
                    // site's, and litter of ours in the folder: it goes (a running program's write stays).
                    if (!e.Directory) {
                        const std::optional<int> owner = WriterTemporaryOwner(e.Name);
                        if (owner && !ProcessRunning(*owner) && Mirror().Remove(e.Name)) continue;
                    }
                    mirrorEntries_->Add(e.Name, e.Directory);
                }
            }
        }
        mirrorEntries_->ForEach([&](std::string_view name, bool directory) {
            if (!directory && !names_.Has(name, FolderNames::AtSite) && mirrorRemoved_.Find(name) < 0 &&
                isOutput(std::string(name)))
                found.InMirror.emplace_back(name);
        });
    }
    std::sort(found.InFolder.begin(), found.InFolder.end());
    std::sort(found.InMirror.begin(), found.InMirror.end());
    return found;
}

void PublishOutput::RemoveFromMirror(const std::string& name) {
    if (Mirror().Remove(name) || !Mirror().Identify(name)) mirrorRemoved_.Add(name);
}

const Folder& PublishOutput::Earlier() {
    if (!earlier_) {
        const std::string stateFolder = JoinPath(Dir(), PublishState::FolderName);
        const std::string path = JoinPath(stateFolder, EarlierFolderName);
        MakeDirectory(stateFolder);
        MakeDirectory(path);
        earlier_.emplace(path);
        // What a run that never ended kept there is no earlier file of this run.
        EmptyEarlier();
    }
    return *earlier_;
}

const Folder* PublishOutput::KeepFor(const std::string& name, bool absent) {
    if (absent || names_.Has(name, FolderNames::Written)) return nullptr;
    return &Earlier();
}

const Folder& PublishOutput::MirrorAside() {
    if (!mirrorAside_) {
        MakeDirectory(JoinPath(Dir(), PublishState::FolderName));
        MakeDirectory(MirrorAsideFolder(Dir()));
        mirrorAside_.emplace(MirrorAsideFolder(Dir()));
    }
    return *mirrorAside_;
}

void PublishOutput::PutMirrorFileAside(const std::string& name) {
    // Never removed before the run has ended whole: what cannot go aside stays.
    if (!Mirror().MoveInto(name, MirrorAside())) mirrorLeft_.push_back(name);
}

bool PublishOutput::PutMirrorBack() {
    // By the upload's rule: the mirror's own copy is the newer one, a file that cannot go back stays aside.
    mirrorAside_.reset();
    return fv::PutMirrorBack(Dir());
}

bool PublishOutput::TakeBackWrites() {
    folder_.DropSpare();
    // The mirror's files that could not go aside never left it.
    mirrorLeft_.clear();
    bool whole = !mirrorAside_ || PutMirrorBack();
    for (auto at = written_.rbegin(); at != written_.rend(); ++at) {
        const int n = *at;
        const std::string& name = names_.Name(n);
        names_.Clear(n, FolderNames::Mark(FolderNames::Written | FolderNames::Current | FolderNames::AtSite));
        if (earlier_ && earlier_->Identify(name)) {
            if (!earlier_->MoveInto(name, folder_)) whole = false;
        } else if (folder_.Remove(name) || !folder_.Identify(name)) {
            names_.Clear(n, FolderNames::There);
        } else {
            whole = false;
        }
    }
    written_.clear();
    // Also the earlier file of a put that failed after keeping it: the file itself was never replaced.
    LetEarlierGo();
    return whole;
}

void PublishOutput::KeepWrites() {
    // The run ended whole: the mirror's files that could not go aside go now, as those put aside do.
    for (const std::string& name : mirrorLeft_) Mirror().Remove(name);
    mirrorLeft_.clear();
    for (const int n : written_) names_.Clear(n, FolderNames::Written);
    written_.clear();
    LetEarlierGo();
}

void PublishOutput::LetEarlierGo() {
    if (mirrorAside_) {
        const Folder& aside = *mirrorAside_;
        for (const DirEntry& e : aside.List("*", ListOrder::AsStored))
            if (!e.Directory) aside.Remove(e.Name);
        const std::string path = aside.Path();
        mirrorAside_.reset();
        RemoveEmptyDirectory(path);
    }
    if (!earlier_) return;
    EmptyEarlier();
    const std::string path = earlier_->Path();
    earlier_.reset();
    // A file that could not be removed keeps the folder, for the next run to empty.
    RemoveEmptyDirectory(path);
}

void PublishOutput::EmptyEarlier() {
    if (!earlier_) return;
    std::vector<std::string> names;
    for (DirEntry& e : earlier_->List("*", ListOrder::AsStored))
        if (!e.Directory) names.push_back(std::move(e.Name));
    // After a forced run, one file for every page: each removal waits on the kernel, so threads share them.
    BackgroundWork removals(names.size(), StampsPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) earlier_->Remove(names[i]);
    }, true, 8);
    removals.Wait();
}

bool PublishOutput::PutPage(const std::string& name, std::string_view text) {
    // A page is made again by the next publish: it is replaced whole, without waiting for the disk.
    std::string reason;
    const bool absent = Absent(name);
    const Folder::Put put = folder_.PutBytes(name, text, Sync::Regenerable, &reason, absent, KeepFor(name, absent));
    Settle(name, put);
    if (put == Folder::Put::Failed && failure_.empty()) failure_ = reason;
    return put != Folder::Put::Failed;
}

bool PublishOutput::PutCopy(const std::string& source, const std::string& name, std::string* error) {
    std::string reason;
    const bool absent = Absent(name);
    const Folder::Put put = folder_.PutCopy(source, name, Sync::Regenerable, &reason, absent, KeepFor(name, absent));
    Settle(name, put);
    if (put == Folder::Put::Failed) {
        if (failure_.empty()) failure_ = reason;
        if (error) *error = reason;
    }
    return put != Folder::Put::Failed;
}

const Folder& PublishOutput::Mirror() {
    if (!mirror_) mirror_.emplace(JoinPath(Dir(), SiteMirrorFolderName));
    return *mirror_;
}

bool PublishOutput::Published(const std::string& name) { return Has(name) || Mirror().Identify(name).has_value(); }

bool PublishOutput::HoldsPageBody(const std::string& name, std::string_view page) {
    const std::optional<std::string> old = Has(name) ? folder_.Read(name) : Mirror().Read(name);
    if (!old) return false;
    const std::size_t oldEnd = old->find('\n'), newEnd = page.find('\n');
    if (oldEnd == std::string::npos || newEnd == std::string::npos) return *old == page;
    return std::string_view(*old).substr(oldEnd) == page.substr(newEnd);
}

void PublishOutput::RemoveUnlessPutAgain(const std::string& name) {
    const int n = names_.Add(name);
    names_.Clear(n, FolderNames::There);
    names_.Set(n, FolderNames::Due);
}

std::vector<std::string> PublishOutput::TakeLeftovers() {
    // No longer due, each is a file of the folder again until it is removed.
    std::vector<std::string> due;
    for (int n = 0; n < names_.Count(); ++n)
        if (names_.Has(n, FolderNames::Due)) {
            due.push_back(names_.Name(n));
            names_.Clear(n, FolderNames::Due);
            names_.Set(n, FolderNames::There);
        }
    std::sort(due.begin(), due.end());
    return due;
}

std::string PublishOutput::StatePath(const std::string& dir) {
    return JoinPath(JoinPath(dir, PublishState::FolderName), PublishState::FileName);
}

PublishOutput::PreviousState PublishOutput::ReadPreviousState(const std::string& dir, bool trusted) {
    PreviousState previous;
    previous.Identity = PublishStateIdentity(dir);
    // The state was written after every file it names and every change of the folder's names: a file or
    // a folder changed since has a later time.
    const std::string path = StatePath(dir);
    if (const std::optional<FileStamp> written = StampFile(path); written && trusted) {
        previous.Written = std::min(written->ModifiedNs, written->ChangedNs);
        previous.State = PublishState::Read(path, previous.Identity);
    }
    return previous;
}

const std::optional<FileStamp>* PublishOutput::Seen(int n) {
    FinishLookAhead();
    if (std::size_t(n) >= seenAt_.size() || seenAt_[std::size_t(n)] < 0) return nullptr;
    return &seen_[std::size_t(seenAt_[std::size_t(n)])];
}

bool PublishOutput::MovedByUpload(const PublishState::Entry& e, const std::optional<FileStamp>& copy) const {
    // The copy came after the state (its status changed since), its bytes are those of a file older than
    // the state: the file the state names, as the run left it, moved there by the upload. A copy from an
    // earlier upload, or one made of bytes written after the state, is not taken.
    return copy && copy->ChangedNs >= stateTime_ && copy->ModifiedNs < stateTime_ && (!e.Sized || copy->Size == e.Size);
}

PublishOutput::Recorded PublishOutput::Lookup(const std::string& name, std::uint64_t inputs,
                                              const std::string& siteName, bool stamped) {
    if (!previous_.Trusted()) return Recorded::Unknown;
    const int n = names_.Add(name);
    const PublishState::Entry* e = previous_.Find(names_.KeyOf(n));
    if (!e) return Recorded::Unknown;
    PublishState::Entry now = *e;
    const bool inFolder = names_.Has(n, FolderNames::There);
    if (e->InMirror && inFolder) {
        // The folder holds a file where the upload had taken it: not as it was.
        return Recorded::Unknown;
    } else if (!e->InMirror && !inFolder) {
        // Gone from the folder (or due to go): only a copy the upload moved into the mirror stands for it.
        if (!MovedByUpload(*e, Mirror().Stamp(siteName))) return Recorded::Unknown;
        now.InMirror = true;
    } else if (stamped || e->InMirror) {
        const std::optional<FileStamp>* seen = e->InMirror ? nullptr : Seen(n);
        const std::optional<FileStamp> stamp = seen ? *seen : e->InMirror ? Mirror().Stamp(siteName) : folder_.Stamp(name);
        if (!stamp) return Recorded::Unknown;
        // Changed since, or in the very tick the state was written: not known to be as it was.
        if (stamped && (!e->Sized || stamp->Size != e->Size || stamp->ModifiedNs >= stateTime_ || stamp->ChangedNs >= stateTime_))
            return Recorded::Unknown;
    }
    if (e->Inputs != inputs) return Recorded::OtherInputs;
    Keep(n, siteName);
    next_.Set(names_.KeyOf(n), now);
    keptSize_ = e->Size;
    return Recorded::Kept;
}

void PublishOutput::LookAhead(std::vector<std::string> names) {
    if (!previous_.Trusted()) return;
    FinishLookAhead();
    aheadNames_.clear();
    aheadNumbers_.clear();
    for (std::string& name : names) {
        const int n = names_.Find(name);
        if (!names_.Has(n, FolderNames::There)) continue;
        if (const PublishState::Entry* e = previous_.Find(names_.KeyOf(n)); e && !e->InMirror) {
            aheadNames_.push_back(std::move(name));
            aheadNumbers_.push_back(n);
        }
    }
    aheadStamps_.assign(aheadNames_.size(), std::nullopt);
    // Each status call waits on the kernel and touches only its own stamp: the threads share them while
    // the run goes on.
    ahead_.emplace(aheadNames_.size(), StampsPerThread, [this](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) aheadStamps_[i] = folder_.Stamp(aheadNames_[i]);
    });
}

void PublishOutput::FinishLookAhead() {
    if (!ahead_) return;
    ahead_->Wait();
    ahead_.reset();
    seenAt_.resize(std::size_t(names_.Count()), -1);
    seen_.reserve(seen_.size() + aheadStamps_.size());
    for (std::size_t i = 0; i < aheadNumbers_.size(); ++i) {
        // A file put or kept since the look-ahead began may no longer be the one it saw.
        const int n = aheadNumbers_[i];
        if (names_.Has(n, FolderNames::Current)) continue;
        seenAt_[std::size_t(n)] = std::int32_t(seen_.size());
        seen_.push_back(aheadStamps_[i]);
    }
}

void PublishOutput::Record(const std::string& name, std::uint64_t inputs, const std::string& siteName, bool stamped,
                           std::optional<std::uint64_t> size) {
    const int n = names_.Add(name);
    const bool inFolder = names_.Has(n, FolderNames::There);
    if (inFolder && (!stamped || size)) {
        next_.Set(names_.KeyOf(n), PublishState::Entry{inputs, size.value_or(0), stamped, false});
        return;
    }
    if (const std::optional<FileStamp> now = inFolder ? folder_.Stamp(name) : Mirror().Stamp(siteName))
        next_.Set(names_.KeyOf(n), PublishState::Entry{inputs, now->Size, stamped, !inFolder});
}

bool PublishOutput::WriteState() {
    // The folder's names change no more in this run, and the state's time comes after their last change:
    // the file kept for a next replacement goes now, and the state's own folder is made first.
    folder_.DropSpare();
    const std::string stateFolder = JoinPath(Dir(), PublishState::FolderName);
    MakeDirectory(stateFolder);
    if (IsDirectory(stateFolder)) names_.Set(names_.Add(PublishState::FolderName), FolderNames::Directory);
    const auto listing = [](const Folder& folder, auto&& each) {
        PublishState::Listing listed;
        if (const std::optional<FileStamp> own = folder.OwnStamp()) {
            listed.Known = true;
            listed.Device = own->Device;
            listed.Inode = own->Inode;
            each(listed);
        }
        return listed;
    };
    next_.SetListed(PublishState::Place::Folder, listing(folder_, [this](PublishState::Listing& listed) {
        listed.Packed.reserve(std::size_t(names_.Count()) * 24);
        for (int n = 0; n < names_.Count(); ++n)
            if (names_.Has(n, FolderNames::There) || names_.Has(n, FolderNames::Directory))
                listed.Add(names_.Name(n), !names_.Has(n, FolderNames::There));
    }));
    // The mirror folder's names, when this run has looked at them.
    if (mirrorEntries_ && Mirror().IsOpen())
        next_.SetListed(PublishState::Place::Mirror, listing(Mirror(), [this](PublishState::Listing& listed) {
            listed.Packed.reserve(mirrorEntries_->Packed.size());
            mirrorEntries_->ForEach([&](std::string_view name, bool directory) {
                if (mirrorRemoved_.Find(name) < 0) listed.Add(name, directory);
            });
        }));
    if (!next_.Write(StatePath(), identity_)) return false;
    // The state must be younger than the folders' last change of names, or the next run lists them again.
    // On a coarse clock the two may share a time: the state's times are then set anew, which, asked for
    // right after its time was looked at, is a finer time where the file system keeps one.
    const auto newest = [](const std::optional<FileStamp>& s) { return s ? std::max(s->ModifiedNs, s->ChangedNs) : 0; };
    std::uint64_t lastChange = newest(folder_.OwnStamp());
    if (mirrorEntries_ && Mirror().IsOpen()) lastChange = std::max(lastChange, newest(Mirror().OwnStamp()));
    if (const std::optional<FileStamp> written = StampFile(StatePath());
        written && std::min(written->ModifiedNs, written->ChangedNs) <= lastChange)
        TouchFile(StatePath());
    return true;
}

void PublishOutput::Remove(const std::string& name) {
    // A file that could not be removed stays a file of the folder.
    if (!folder_.Remove(name) && folder_.Identify(name)) return;
    if (const int n = names_.Find(name); n >= 0) names_.Clear(n, FolderNames::There);
}

}  // namespace fv
