// The publish folder of one run: the survey at the start, puts that skip equal files, removals held back.
#include "publish/publish_output.h"

#include <algorithm>

namespace fv {

PublishOutput::PublishOutput(const std::string& dir) : folder_(dir) {
    // The folder is listed as it stands, unsorted: the run looks names up, and only a forced run walks them
    // in order.
    const std::vector<DirEntry> listed = folder_.List("*", ListOrder::AsStored);
    names_.Reserve(listed.size() + listed.size() / 4 + 256);
    for (const DirEntry& e : listed) {
        // A file a write of an ended program left half made, or kept for a next write, is no output: it
        // goes before it can be taken for a page and sent to the site.
        if (!e.Directory) {
            const std::optional<int> owner = WriterTemporaryOwner(e.Name);
            if (owner && !ProcessRunning(*owner) && folder_.Remove(e.Name)) continue;
        }
        names_.Set(names_.Add(e.Name), e.Directory ? FolderNames::Directory : FolderNames::There);
    }
    surveyed_ = names_.Count();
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
    if (Mirror().IsOpen())
        for (const DirEntry& e : Mirror().List("*", ListOrder::AsStored))
            if (!e.Directory && !names_.Has(e.Name, FolderNames::AtSite) && isOutput(e.Name)) found.InMirror.push_back(e.Name);
    std::sort(found.InFolder.begin(), found.InFolder.end());
    std::sort(found.InMirror.begin(), found.InMirror.end());
    return found;
}

void PublishOutput::RemoveFromMirror(const std::string& name) { Mirror().Remove(name); }

bool PublishOutput::PutPage(const std::string& name, std::string_view text) {
    // A page is made again by the next publish: it is replaced whole, without waiting for the disk.
    std::string reason;
    const Folder::Put put = folder_.PutBytes(name, text, Sync::Regenerable, &reason, Absent(name));
    Settle(name, put);
    if (put == Folder::Put::Failed && failure_.empty()) failure_ = reason;
    return put != Folder::Put::Failed;
}

bool PublishOutput::PutCopy(const std::string& source, const std::string& name, std::string* error) {
    std::string reason;
    const Folder::Put put = folder_.PutCopy(source, name, Sync::Regenerable, &reason, Absent(name));
    Settle(name, put);
    if (put == Folder::Put::Failed) {
        if (failure_.empty()) failure_ = reason;
        if (error) *error = reason;
    }
    return put != Folder::Put::Failed;
}

const Folder& PublishOutput::Mirror() {
    if (!mirror_) mirror_.emplace(JoinPath(Dir(), "atsite"));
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
    std::vector<std::string> due;
    for (int n = 0; n < names_.Count(); ++n)
        if (names_.Has(n, FolderNames::Due)) {
            due.push_back(names_.Name(n));
            names_.Clear(n, FolderNames::Due);
        }
    std::sort(due.begin(), due.end());
    return due;
}

std::string PublishOutput::StatePath() const {
    return JoinPath(JoinPath(Dir(), PublishState::FolderName), PublishState::FileName);
}

void PublishOutput::TakePreviousState(bool trusted) {
    identity_ = PublishStateIdentity(Dir());
    // The state was written after every file it names: a file changed since has a later time.
    if (const std::optional<FileStamp> written = StampFile(StatePath()); written && trusted) {
        stateTime_ = std::min(written->ModifiedNs, written->ChangedNs);
        previous_ = PublishState::Read(StatePath(), identity_);
    }
    // The next state names about as many files as the last one, or as the folder holds.
    next_.Reserve(std::max(previous_.Size(), std::size_t(surveyed_)) + 1024);
    RemoveFile(StatePath());
}

const std::optional<FileStamp>* PublishOutput::Seen(int n) const {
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

void PublishOutput::LookAhead(const std::vector<std::string>& names) {
    if (!previous_.Trusted()) return;
    std::vector<std::string> recorded;
    std::vector<int> numbers;
    for (const std::string& name : names) {
        const int n = names_.Find(name);
        if (!names_.Has(n, FolderNames::There)) continue;
        if (const PublishState::Entry* e = previous_.Find(names_.KeyOf(n)); e && !e->InMirror) {
            recorded.push_back(name);
            numbers.push_back(n);
        }
    }
    std::vector<std::optional<FileStamp>> stamps = folder_.StampAll(recorded);
    seenAt_.resize(std::size_t(names_.Count()), -1);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        seenAt_[std::size_t(numbers[i])] = std::int32_t(seen_.size());
        seen_.push_back(stamps[i]);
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
    MakeDirectory(JoinPath(Dir(), PublishState::FolderName));
    return next_.Write(StatePath(), identity_);
}

void PublishOutput::Remove(const std::string& name) {
    folder_.Remove(name);
    if (const int n = names_.Find(name); n >= 0) names_.Clear(n, FolderNames::There);
}

}  // namespace fv
