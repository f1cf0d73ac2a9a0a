// A file sent under its sending name takes its own name at the site. Rules:
//  - A name the site's listing shows as a folder or a link is never renamed, moved or deleted: only a plain file
//    steps aside.
//  - The live page is off the site only between the RNTO that moves it aside and the reply to the RNTO
//    that puts the new file (or itself) under its name. A refusal in between puts it back before the run
//    goes on; a break there ends the run with words that name the page off the site and the name it is
//    kept under. The next upload puts it back: the page is still in the publish folder, its name is free
//    for the rename into place, and the clean-up deletes the name it was kept under.
//  - What a server does is decided from what it answered: a refused rename makes the run send every
//    file under its own name only while the server has renamed nothing in it.
#include <algorithm>
#include <string>
#include <vector>

#include "net/ftp_reply.h"
#include "upload/site_files.h"
#include "upload/upload_form.h"
#include "upload/upload_run.h"

namespace fv {

bool TUploadForm::RemoveAtSite(Upload& run, const std::string& name) {
    FtpClient1->SetHostFileName(name);
    if (RunFtpCommand(false, &TFtpClient::Dele)) return true;
    if (abortedByUser_) return false;
    if (!FtpClient1->Connected()) {
        ReportFailure();
        return false;
    }
    // A server that lets nobody delete keeps the name; a later upload's clean-up tries again.
    const std::string shown = VisibleName(name);
    AddLogLine("Left at Site, its delete refused (" + FtpClient1->ErrorMessage() + "): " + shown);
    run.LeftAtSite.push_back(shown);
    return true;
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
    FtpClient1->SetHostFileName(from);
    if (!RunFtpCommand(false, &TFtpClient::Rnfr)) return answered();
    FtpClient1->SetLocalFileName(to);
    rntoSent = true;
    if (!RunFtpCommand(false, &TFtpClient::Rnto)) return answered();
    run.Renamed = true;
    return Renamed::Done;
}

std::optional<TUploadForm::AtSite> TUploadForm::WhatIsAtSite(Upload& run, const std::string& name, std::string& words) {
    const std::vector<std::string> listed = FilesAtSite->Items();
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) return AtSite::Absent;
    if (const auto folder = run.Folders.find(name); folder != run.Folders.end()) {
        words = folder->second;
        return AtSite::Other;
    }
    if (run.LongListing) return AtSite::File;
    // Without a long listing, a size is given for a plain file only.
    FtpClient1->SetHostFileName(name);
    if (RunFtpCommand(false, &TFtpClient::Size)) return AtSite::File;
    if (abortedByUser_) return std::nullopt;
    if (!FtpClient1->Connected()) {
        ReportFailure();
        return std::nullopt;
    }
    words = FtpClient1->ErrorMessage();
    return FtpReplyCode(words) == 550 ? AtSite::Other : AtSite::Unknown;
}

std::string TUploadForm::OffSiteNote(const std::string& siteName, const std::string& aside, bool perhaps) {
    return siteName + (perhaps ? " may be off the site" : " is off the site") + ", kept as " + aside +
           ": the next upload puts it back.";
}

TUploadForm::Placement TUploadForm::RenameRefused(Upload& run, const std::string& siteName, const std::string& refusal) {
    if (run.Renamed) {
        // This very server renamed a file in this run: the refusal concerns this file.
        AddLogLine("The server did not rename " + siteName + " into place (" + refusal + "): it goes under its own name.");
    } else if (!run.RenamesNothing) {
        run.RenamesNothing = true;
        AddLogLine("This server renames nothing (" + refusal +
                   "): every file goes under its own name, so a transfer cut short can leave a cut file there.");
    }
    return Placement::Refused;
}

TUploadForm::Placement TUploadForm::MoveIntoPlace(Upload& run, const std::string& sending, const std::string& siteName,
                                                  std::string& stranded, PlacementFailure& failure) {
    const auto broke = [&](const std::string& from, const std::string& to, std::string offSite = {}) {
        failure.What = "Renaming " + from + " to " + to;
        failure.OffSite = std::move(offSite);
        return Placement::Failed;
    };
    bool rntoSent = false;
    switch (RenameAtSite(run, sending, siteName, rntoSent)) {
        case Renamed::Done: return Placement::Placed;
        case Renamed::Broke: return broke(sending, siteName);
        case Renamed::Refused: break;
    }
    const std::string refusal = FtpClient1->ErrorMessage();
    // A server that renames nothing onto an existing name: the live file steps aside under a name of its
    // own, and is deleted only once the new file holds the name. No refusal's words are trusted to tell
    // why: a server that renames nothing at all refuses this rename too, and the live file stays.
    std::string words;
    const std::optional<AtSite> atSite = WhatIsAtSite(run, siteName, words);
    if (!atSite) {
        failure.What = "Asking the size of " + siteName;
        return Placement::Failed;
    }
    if (*atSite == AtSite::Other) {
        // Known from now on as no file: the clean-up leaves it alone as well.
        run.Folders.emplace(siteName, words);
        failure.What = words;
        return Placement::NotAFile;
    }
    const std::string aside = AsideName(siteName);
    if (const auto folder = run.Folders.find(aside); folder != run.Folders.end() && *atSite == AtSite::File) {
        // Someone's folder holds the name the page would step aside to: this page goes under its own name,
        // which tells nothing of what the server renames.
        AddLogLine("The server did not rename " + siteName + " into place (" + refusal + "), and the site holds a " +
                   NoFileKind(folder->second) + " " + VisibleName(aside) + ": it goes under its own name.");
        return Placement::Refused;
    }
    if (*atSite != AtSite::File) return RenameRefused(run, siteName, refusal);
    const std::vector<std::string> listed = FilesAtSite->Items();
    if (!run.Sent.count(aside) && std::find(listed.begin(), listed.end(), aside) != listed.end()) {
        // What an earlier run left under that name would stand in the way.
        const std::size_t leftBefore = run.LeftAtSite.size();
        if (!RemoveAtSite(run, aside)) {
            failure.What = "Deleting " + aside + " at the site";
            return Placement::Failed;
        }
        if (run.LeftAtSite.size() != leftBefore) {
            // Its delete refused (a folder, known by that alone, or a file the login may not delete): this
            // page goes under its own name, which tells nothing of what the server renames. The clean-up
            // does not ask again.
            run.Sent.insert(aside);
            AddLogLine("The server did not rename " + siteName + " into place (" + refusal + "), and keeps " +
                       VisibleName(aside) + ": it goes under its own name.");
            return Placement::Refused;
        }
    }
    run.Sent.insert(aside);
    switch (RenameAtSite(run, siteName, aside, rntoSent)) {
        case Renamed::Done: break;
        case Renamed::Broke: return broke(siteName, aside, rntoSent ? OffSiteNote(siteName, aside, true) : "");
        case Renamed::Refused: return RenameRefused(run, siteName, refusal);
    }
    // The live page is off the site now, until the new file takes its name or it takes it back.
    switch (RenameAtSite(run, sending, siteName, rntoSent)) {
        case Renamed::Done:
            if (!RemoveAtSite(run, aside)) {
                failure.What = "Deleting " + aside + " at the site";
                return Placement::Failed;
            }
            return Placement::Placed;
        case Renamed::Broke: return broke(sending, siteName, OffSiteNote(siteName, aside, rntoSent));
        case Renamed::Refused: break;
    }
    const std::string placeRefusal = FtpClient1->ErrorMessage();
    switch (RenameAtSite(run, aside, siteName, rntoSent)) {
        case Renamed::Done: break;
        case Renamed::Broke: return broke(aside, siteName, OffSiteNote(siteName, aside, rntoSent));
        case Renamed::Refused:
            // Sent again under its name below, and the name it stepped aside to goes after that.
            stranded = aside;
            break;
    }
    return RenameRefused(run, siteName, placeRefusal);
}

}  // namespace fv
