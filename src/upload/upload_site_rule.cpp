// The rule every command that could replace, move or delete a name at the site goes through: only a
// plain file known as one is touched; the one way a name is made there, recorded first where it is a
// temporary. And the run's own knowledge of the site as its commands change it.
#include <string>

#include "upload/site_files.h"
#include "upload/upload_form.h"
#include "upload/upload_run.h"

namespace fv {

namespace {
std::string KindWithArticle(EntryKind kind) {
    switch (kind) {
        case EntryKind::Folder: return "a folder";
        case EntryKind::Link: return "a link";
        case EntryKind::File: return "a file";
        case EntryKind::Unknown: break;
    }
    return "no plain file";
}
}  // namespace

std::optional<TUploadForm::Known> TUploadForm::WhatIsAtSite(Upload& run, const std::string& name) {
    Known known;
    if (run.Made.count(name)) {
        known.At = AtSite::File;
        return known;
    }
    if (!run.Site.Holds(name)) {
        // A server whose names ignore case holds it all the same, as what the listing says it is.
        const std::string other = run.Site.NoFileButForCaseOrLead(name);
        if (other.empty()) return known;
        known.At = AtSite::Other;
        known.What = KindWithArticle(run.Site.Kind(other)) + " named " + VisibleName(other);
        known.Words = "differing from it only in case, " +
                      (run.Site.Line(other).empty() ? EntryKindWords(run.Site.Kind(other)) : run.Site.Line(other));
        return known;
    }
    known.At = AtSite::Other;
    const bool ours = SiteTemporaries::LooksTemporary(name) ? run.Temporaries && run.Temporaries->Holds(name)
                                                            : run.Mirrored.count(name) || name == "dummy";
    if (SiteTemporaries::LooksTemporary(name) && !ours) {
        known.What = "a file of someone else's";
        known.Words = "named like the program's own temporaries, which its record does not hold";
        return known;
    }
    const EntryKind kind = run.Site.Kind(name);
    const std::string line = run.Site.Line(name);
    if (kind == EntryKind::File) {
        known.At = AtSite::File;
        return known;
    }
    if (!line.empty()) {
        // A listing typed it: a folder, a link, or another thing that is no plain file.
        known.What = KindWithArticle(kind);
        known.Words = line;
        return known;
    }
    // No listing gives its type. A name the program never put there is left alone whatever it is.
    known.What = "a thing of unknown kind";
    if (!ours) {
        known.Words = "the server gives no type for it, and the program did not put it there";
        return known;
    }
    if (run.Home.empty()) {
        FtpClient1->SetHostDirName("");
        if (RunFtpCommand(false, &TFtpClient::Pwd) && !FtpClient1->DirResult().empty()) {
            run.Home = FtpClient1->DirResult();
        } else {
            if (abortedByUser_) return std::nullopt;
            if (!FtpClient1->Connected()) {
                ReportFailure();
                return std::nullopt;
            }
            run.Home = "?";
        }
    }
    if (run.Home == "?") {
        // Without the way back no CWD asks what the name is.
        known.Words = "the server gives no type for it, and tells not which folder it works in";
        return known;
    }
    // A folder, or a link to one, lets CWD in; a plain file (or a link to one) does not.
    FtpClient1->SetHostDirName(name);
    if (RunFtpCommand(false, &TFtpClient::Cwd)) {
        const std::string answer = FtpClient1->ReplyText();
        FtpClient1->SetHostDirName(run.Home);
        if (!RunFtpCommand(false, &TFtpClient::Cwd)) {
            if (!abortedByUser_) ReportFailure();
            failureWords_ = "Changing back to the folder " + run.Home;
            return std::nullopt;
        }
        known.What = "a folder or a link to one";
        known.Words = "CWD into it: " + answer;
        run.Site.Learn(name, EntryKind::Folder, known.Words);
        return known;
    }
    if (abortedByUser_) return std::nullopt;
    if (!FtpClient1->Connected()) {
        ReportFailure();
        return std::nullopt;
    }
    run.Site.Learn(name, EntryKind::File, "CWD into it refused: " + FailureText());
    known.At = AtSite::File;
    return known;
}

void TUploadForm::StoredAtSite(Upload& run, const std::string& name) {
    run.Made.insert(name);
    run.Site.Learn(name, EntryKind::File);
}

void TUploadForm::RenamedAtSite(Upload& run, const std::string& from, const std::string& to) {
    run.Made.erase(from);
    run.Site.Forget(from);
    run.Made.insert(to);
    run.Site.Learn(to, EntryKind::File);
    if (run.Temporaries && SiteTemporaries::LooksTemporary(from)) run.Temporaries->Remove(from);
}

void TUploadForm::DeletedAtSite(Upload& run, const std::string& name) {
    run.Made.erase(name);
    run.Site.Forget(name);
    if (run.Temporaries && SiteTemporaries::LooksTemporary(name)) run.Temporaries->Remove(name);
}

void TUploadForm::PageWaits(Upload& run, const std::string& siteName, const std::string& why) {
    AddLogLine(siteName + " cannot go up: " + why + ". Not sent.");
    run.Waiting.push_back(siteName + ": " + why);
    ++run.NotSent;
}

bool TUploadForm::RemoveAtSite(Upload& run, const std::string& name) {
    const std::optional<Known> known = WhatIsAtSite(run, name);
    if (!known) return false;
    const std::string shown = VisibleName(name);
    if (known->At == AtSite::Absent) return true;
    if (known->At == AtSite::Other) {
        AddLogLine("Left at Site, " + known->What + ": " + shown);
        run.LeftAtSite.push_back(shown);
        return true;
    }
    FtpClient1->SetHostFileName(name);
    if (RunFtpCommand(false, &TFtpClient::Dele)) {
        DeletedAtSite(run, name);
        return true;
    }
    if (abortedByUser_) return false;
    if (!FtpClient1->Connected()) {
        ReportFailure();
        return false;
    }
    // A server that lets nobody delete keeps the name; a later upload's clean-up tries again.
    AddLogLine("Left at Site, its delete refused (" + FtpClient1->ErrorMessage() + "): " + shown);
    run.LeftAtSite.push_back(shown);
    return true;
}

bool TUploadForm::MakeAtSite(Upload& run, const std::string& name, bool report, bool (TFtpClient::*make)()) {
    unrecorded_ = false;
    if (run.Temporaries && SiteTemporaries::LooksTemporary(name)) {
        // A temporary the record does not hold would be a user's file to every later upload, which then
        // leaves it at the site for good: the record holds the name before any command can make it.
        std::string error;
        if (!run.Temporaries->Add(name, &error)) {
            unrecorded_ = true;
            failureWords_ = "Recording " + name + " in " + run.Temporaries->Path();
            ReportFailure(error);
            return false;
        }
    }
    making_ = true;
    const bool made = RunFtpCommand(report, make);
    making_ = false;
    return made;
}

TUploadForm::Renamed TUploadForm::RenameAtSite(Upload& run, const std::string& from, const std::string& to,
                                               bool& rntoSent) {
    rntoSent = false;
    const auto answered = [this] {
        if (abortedByUser_) return Renamed::Broke;
        if (!FtpClient1->Connected()) {
            ReportFailure();
            return Renamed::Broke;
        }
        return Renamed::Refused;
    };
    for (const std::string* name : {&from, &to}) {
        const std::optional<Known> known = WhatIsAtSite(run, *name);
        if (!known) return Renamed::Broke;
        if (known->At == AtSite::File || (known->At == AtSite::Absent && name == &to)) continue;
        failureWords_ = known->At == AtSite::Absent ? "the site does not list " + VisibleName(*name)
                                                    : known->What + " (" + known->Words + ")";
        return Renamed::NotAFile;
    }
    FtpClient1->SetHostFileName(from);
    if (!RunFtpCommand(false, &TFtpClient::Rnfr)) return answered();
    FtpClient1->SetLocalFileName(to);
    if (!MakeAtSite(run, to, false, &TFtpClient::Rnto)) {
        if (unrecorded_) return Renamed::Broke;  // no RNTO went out
        rntoSent = true;
        return answered();
    }
    rntoSent = true;
    run.Renamed = true;
    RenamedAtSite(run, from, to);
    return Renamed::Done;
}

}  // namespace fv
