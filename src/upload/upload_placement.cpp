// A file sent under its sending name takes its own name at the site. Rules:
//  - Only a plain file steps aside, is renamed onto or deleted: every rename and delete goes through the
//    rule of WhatIsAtSite (upload_site_rule.cpp).
//  - The live page is off the site only between the RNTO that moves it aside and the reply to the RNTO
//    that puts the new file (or itself) under its name. A refusal in between puts it back before the run
//    goes on; a break there ends the run with words that name the page off the site and the name it is
//    kept under. The next upload puts it back: the page is still in the publish folder, its name is free
//    for the rename into place, and the clean-up deletes the name it was kept under.
//  - What a server does is decided from what it answered to one kind of request, the rename of a plain
//    file of the run's own onto a free name (the step aside, or a sent file onto a name the site does not
//    hold): its refusal makes the run send every file under its own name, and only while the server has
//    renamed nothing in it. A rename onto a name the site holds, or one the rule kept from going, tells
//    nothing of the server.
#include <algorithm>
#include <string>
#include <vector>

#include "upload/site_files.h"
#include "upload/upload_form.h"
#include "upload/upload_run.h"

namespace fv {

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
        failure.What = failureWords_.empty() ? "Renaming " + from + " to " + to : failureWords_;
        failure.OffSite = std::move(offSite);
        return Placement::Failed;
    };
    const auto notAFile = [&] {
        failure.What = failureWords_;
        return Placement::NotAFile;
    };
    failureWords_.clear();
    // What the site holds under the page's name, before the rename onto it.
    const std::optional<Known> page = WhatIsAtSite(run, siteName);
    if (!page) return broke(sending, siteName);
    if (page->At == AtSite::Other) {
        failureWords_ = page->What + " (" + page->Words + ")";
        return notAFile();
    }
    bool rntoSent = false;
    switch (RenameAtSite(run, sending, siteName, rntoSent)) {
        case Renamed::Done: return Placement::Placed;
        case Renamed::Broke: return broke(sending, siteName);
        case Renamed::NotAFile: return notAFile();
        case Renamed::Refused: break;
    }
    const std::string refusal = FtpClient1->ErrorMessage();
    // A rename onto a free name refused: the server renames nothing.
    if (page->At == AtSite::Absent) return RenameRefused(run, siteName, refusal);
    // A server that renames nothing onto an existing name: the live file steps aside under a name of its
    // own, and is deleted only once the new file holds the name. No refusal's words are trusted to tell
    // why: a server that renames nothing at all refuses this rename too, and the live file stays.
    const std::string aside = AsideName(siteName);
    const std::optional<Known> atAside = WhatIsAtSite(run, aside);
    if (!atAside) return broke(siteName, aside);
    if (atAside->At == AtSite::Other) {
        // Something not the run's to replace holds the name the page would step aside to: this page goes
        // under its own name, which tells nothing of what the server renames.
        AddLogLine("The server did not rename " + siteName + " into place (" + refusal + "), and the site holds " +
                   atAside->What + " " + VisibleName(aside) + ": it goes under its own name.");
        return Placement::Refused;
    }
    if (atAside->At == AtSite::File) {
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
        case Renamed::NotAFile: return notAFile();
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
        case Renamed::NotAFile:
        case Renamed::Refused: break;
    }
    const std::string placeRefusal = FtpClient1->ErrorMessage();
    switch (RenameAtSite(run, aside, siteName, rntoSent)) {
        case Renamed::Done: break;
        case Renamed::Broke: return broke(aside, siteName, OffSiteNote(siteName, aside, rntoSent));
        case Renamed::NotAFile:
        case Renamed::Refused:
            // Sent again under its name below, and the name it stepped aside to goes after that.
            stranded = aside;
            break;
    }
    return RenameRefused(run, siteName, placeRefusal);
}

}  // namespace fv
