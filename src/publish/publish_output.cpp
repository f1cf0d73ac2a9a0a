// The publish folder of one run: the survey at the start, puts that skip equal files, removals held back.
#include "publish/publish_output.h"

#include <algorithm>

namespace fv {

PublishOutput::PublishOutput(const std::string& dir) : folder_(dir), surveyed_(folder_.List()) {
    for (const DirEntry& e : surveyed_)
        if (e.Directory) folders_.insert(e.Name);
    std::erase_if(surveyed_, [](const DirEntry& e) { return e.Directory; });
    // A file a write of an ended program left half made, or kept for a next write, is no output: it goes
    // before it can be taken for a page and sent to the site.
    std::erase_if(surveyed_, [this](const DirEntry& e) {
        const std::optional<int> owner = WriterTemporaryOwner(e.Name);
        return owner && !ProcessRunning(*owner) && folder_.Remove(e.Name);
    });
    there_.reserve(surveyed_.size() * 2);
    for (const DirEntry& e : surveyed_) there_.insert(e.Name);
}

bool PublishOutput::Absent(const std::string& name) const {
    // Nothing was there at the survey, nor has been put or kept under the name since.
    return !there_.count(name) && !due_.count(name) && !folders_.count(name) && !current_.count(name);
}

void PublishOutput::Settle(const std::string& name, Folder::Put put) {
    // A put that failed leaves the old file as it was: still there, and still due to go when it was.
    if (put == Folder::Put::Failed) return;
    there_.insert(name);
    due_.erase(name);
    seen_.erase(name);
    current_.insert(name);
    atSite_.insert(name);
}

void PublishOutput::Keep(const std::string& name, const std::string& siteName) {
    current_.insert(name);
    atSite_.insert(siteName);
}

PublishOutput::Obsolete PublishOutput::FindObsolete(bool (*isOutput)(const std::string&)) {
    Obsolete found;
    for (const std::string& name : there_)
        if (!current_.count(name) && isOutput(name)) found.InFolder.push_back(name);
    if (Mirror().IsOpen())
        for (const DirEntry& e : Mirror().List())
            if (!e.Directory && !atSite_.count(e.Name) && isOutput(e.Name)) found.InMirror.push_back(e.Name);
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
    there_.erase(name);
    due_.insert(name);
}

std::vector<std::string> PublishOutput::TakeLeftovers() {
    std::vector<std::string> names(due_.begin(), due_.end());
    std::sort(names.begin(), names.end());
    due_.clear();
    return names;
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
    next_.Reserve(std::max<std::size_t>(2 * previous_.Size(), 16384));
    RemoveFile(StatePath());
}

PublishOutput::Recorded PublishOutput::Lookup(const std::string& name, std::uint64_t inputs,
                                              const std::string& siteName, bool stamped) {
    const PublishState::Entry* e = previous_.Trusted() ? previous_.Find(name) : nullptr;
    if (!e) return Recorded::Unknown;
    // A file that is due to go, or that the folder holds where the upload had taken it, is not as it was.
    if (e->InMirror == Has(name)) return Recorded::Unknown;
    if (stamped || e->InMirror) {
        const auto seen = e->InMirror ? seen_.end() : seen_.find(name);
        const std::optional<FileStamp> now =
            seen != seen_.end() ? seen->second : e->InMirror ? Mirror().Stamp(siteName) : folder_.Stamp(name);
        if (!now) return Recorded::Unknown;
        // Changed since, or in the very tick the state was written: not known to be as it was.
        if (stamped && (!e->Sized || now->Size != e->Size || now->ModifiedNs >= stateTime_ || now->ChangedNs >= stateTime_))
            return Recorded::Unknown;
    }
    if (e->Inputs != inputs) return Recorded::OtherInputs;
    Keep(name, siteName);
    next_.Set(name, *e);
    keptSize_ = e->Size;
    return Recorded::Kept;
}

void PublishOutput::LookAhead(const std::vector<std::string>& names) {
    if (!previous_.Trusted()) return;
    std::vector<std::string> recorded;
    for (const std::string& name : names)
        if (const PublishState::Entry* e = previous_.Find(name); e && !e->InMirror && Has(name)) recorded.push_back(name);
    std::vector<std::optional<FileStamp>> stamps = folder_.StampAll(recorded);
    for (std::size_t i = 0; i < recorded.size(); ++i) seen_[recorded[i]] = stamps[i];
}

void PublishOutput::Record(const std::string& name, std::uint64_t inputs, const std::string& siteName, bool stamped,
                           std::optional<std::uint64_t> size) {
    const bool inFolder = Has(name);
    if (inFolder && (!stamped || size)) {
        next_.Set(name, PublishState::Entry{inputs, size.value_or(0), stamped, false});
        return;
    }
    if (const std::optional<FileStamp> now = inFolder ? folder_.Stamp(name) : Mirror().Stamp(siteName))
        next_.Set(name, PublishState::Entry{inputs, now->Size, stamped, !inFolder});
}

bool PublishOutput::WriteState() {
    MakeDirectory(JoinPath(Dir(), PublishState::FolderName));
    return next_.Write(StatePath(), identity_);
}

void PublishOutput::Remove(const std::string& name) {
    folder_.Remove(name);
    there_.erase(name);
}

}  // namespace fv
