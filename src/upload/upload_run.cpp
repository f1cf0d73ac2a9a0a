// The upload itself, run by one click on "S E N D": every file of the publish folder to the site, its
// copy into the mirror folder, the clean-up of the site and the end of the session.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/fs/files.h"
#include "program/site_mirror.h"
#include "records/database_state.h"
#include "records/file_warning.h"
#include "upload/ftp_form.h"
#include "upload/site_files.h"
#include "upload/upload_form.h"
#include "upload/upload_run.h"

namespace fv {

// A folder of this run's own under the system's temporary folder, removed with its content at the end:
// the probe file and the site listing are written there and nowhere a user keeps files.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "folivex-upload-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    std::string File(const std::string& name) const { return JoinPath(path_, name); }

private:
    std::string path_;
};

TUploadForm::Upload::~Upload() = default;

void TUploadForm::SendButtonClick(Component*) {
    // The handler waits in the message loop, where another click or the Enter key can arrive.
    if (sending_) return;
    sending_ = true;
    SendButton->SetEnabled(false);
    try {
        RunUpload();
    } catch (...) {
        sending_ = false;
        throw;
    }
    sending_ = false;
    FlushLog();
}

void TUploadForm::RunUpload() {
    Application& app = P.App;
    Upload run;
    run.PublishDirectory = P.PublishDirectory;
    ExitClickCount = 0;
    abortedByUser_ = false;
    app.SetScreenCursor(Cursor::HourGlass);
    ReturnToDatabaseDirectory(P);
    RunFtpCommand(false, &TFtpClient::Abort);
    UploadAbortRequested = 0;
    // Each run works from its own listing only.
    FilesAtSite->ClearItems();

    // The mirror's files a forced publish put aside and a kill kept there are what the site holds: back
    // into the mirror first, so that the clean-up keeps them at the site.
    PutMirrorBack(run.PublishDirectory);
    run.Entries = ListFiles(run.PublishDirectory, "*.*");
    // A file a whole-file write holds under a name of its own is not sent: it is half made, or an old copy.
    std::erase_if(run.Entries, [](const std::string& name) { return WriterTemporaryOwner(name).has_value(); });
    const std::size_t n = run.Entries.size();
    if (n == 0) {
        app.Beep(BeepKind::Default);
        app.ShowMessage("No Uploads files present. Upload not necessary this time.");
        app.SetScreenCursor(Cursor::Default);
        SendButton->SetEnabled(true);
        SetModalResult(MrOk);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (UploadAbortRequested) {
            UploadAbortRequested = 0;
            UploadRunning = 0;
            RunFtpCommand(false, &TFtpClient::Abort);
            app.SetScreenCursor(Cursor::Default);
            SendButton->SetEnabled(true);
            SetModalResult(MrCancel);
            return;
        }
        if (i == 0 && Prepare(run) == Outcome::Ended) return;
        if (SendFile(run, i) == Outcome::Ended) return;
    }
    if (CleanUpSite(run) == Outcome::Ended) return;
    if (!RunFtpCommand(false, &TFtpClient::Quit)) {
        if (abortedByUser_) return;
        // Every file was confirmed before: a session that did not end cleanly takes none of that back.
        AddLogLine("Quit FAILED (" + FtpClient1->ErrorMessage() + "). Every file was sent.");
    }
    Finish(run);
}

TUploadForm::Outcome TUploadForm::Prepare(Upload& run) {
    Application& app = P.App;
    TFTPForm& settings = *P.FTPForm;
    app.SetScreenCursor(Cursor::Default);
    if (!AskYesNo(BeepKind::Question, "[ " + std::to_string(run.Entries.size()) + " ] Files to Upload. Continue ?",
                  "Continue ?")) {
        Tick->Hide();
        UploadRunning = 0;
        app.Beep(BeepKind::Default);
        app.SetScreenCursor(Cursor::Default);
        SetModalResult(MrOk);
        return Outcome::Ended;
    }
    app.SetScreenCursor(Cursor::HourGlass);
    UploadRunning = 1;
    AddLogLine("Attempting to Connect to Site....");

    FtpClient1->SetTimeout(120);
    FtpClient1->SetHostName(settings.FTPhost->Text());
    FtpClient1->SetPort(settings.FTPPort->Text());
    FtpClient1->SetUserName(settings.FTPAccountID->Text());
    FtpClient1->SetPassWord(settings.FTPPassword->Text());
    if (!RunFtpCommand(true, &TFtpClient::Connect)) return EndFailed("Connecting to " + settings.FTPhost->Text());

    const std::string hostDirectory = settings.FTPHostDir->Text();
    if (!hostDirectory.empty()) {
        FtpClient1->SetTimeout(TransferTimeout);
        FtpClient1->SetHostFileName(hostDirectory);
        // An existing directory is refused, which is no error here.
        MakeAtSite(run, hostDirectory, false, &TFtpClient::Mkd);
        FtpClient1->SetHostDirName(hostDirectory);
        if (!RunFtpCommand(true, &TFtpClient::Cwd)) return EndFailed("Changing to the folder " + hostDirectory);
    }

    run.Scratch = std::make_unique<PrivateFolder>();
    run.Temporaries = std::make_unique<SiteTemporaries>(run.PublishDirectory);
    if (!run.Scratch->Made() || !WriteWholeFile(run.Scratch->File("dummy"), "dummy")) {
        P.App.Beep(BeepKind::Exclamation);
        AddLogLine("Unable to write the probe file in a temporary folder.");
        return FailNow();
    }
    // The probe shows that the server takes a file before any page is sent.
    FtpClient1->SetHostDirName("");
    FtpClient1->SetHostFileName("dummy");
    FtpClient1->SetLocalFileName(run.Scratch->File("dummy"));
    FtpClient1->SetBinary(false);
    const bool probed = MakeAtSite(run, "dummy", false, &TFtpClient::Put);
    RemoveFile(run.Scratch->File("dummy"));
    std::string probeRefusal;
    if (!probed) {
        if (abortedByUser_) return EndFailed();
        if (!FtpClient1->Connected()) {
            ReportFailure();
            return EndFailed("Sending the test file dummy");
        }
        probeRefusal = FailureText();
    }

    const std::string listing = run.Scratch->File("FILELIST.TXT");
    FtpClient1->SetHostDirName("");
    FtpClient1->SetHostFileName("");
    FtpClient1->SetLocalFileName(listing);
    if (!RunFtpCommand(true, &TFtpClient::Ls)) return EndFailed("Listing the site's files");
    if (!FileExistsOrWarn(app, listing)) {
        return FailNow();
    }
    FilesAtSite->SetItems(SiteListingNames(ReadWholeFile(listing).value_or("")));
    if (!probed) {
        // A server that neither replaces nor deletes a file refuses the probe of every upload after its
        // first, holding the test file that one left. The first file then goes under a name of its own
        // before any page is touched, and shows whether the server takes files. A site without a "dummy"
        // has refused the probe itself: the upload ends there, and works from no listing.
        const std::vector<std::string> listed = FilesAtSite->Items();
        if (std::find(listed.begin(), listed.end(), "dummy") == listed.end()) {
            RemoveFile(listing);
            FilesAtSite->ClearItems();
            ReportFailure(probeRefusal);
            return EndFailed("Sending the test file dummy");
        }
        AddLogLine("The test file dummy was refused (" + probeRefusal +
                   "), and the site holds a dummy already, which this server may not replace: the first file "
                   "sent shows whether it takes files.");
    }

    // The listings that type the names tell plain files from folders and links: LIST in its long form,
    // else MLSD. A server that gives neither leaves each name to the rule of WhatIsAtSite.
    run.Site.AddNames(ReadWholeFile(listing).value_or(""));
    RemoveFile(listing);
    const std::string longListing = run.Scratch->File("LISTING.TXT");
    FtpClient1->SetLocalFileName(longListing);
    const auto broke = [&] { return abortedByUser_ || !FtpClient1->Connected(); };
    std::string listRefusal;
    if (RunFtpCommand(false, &TFtpClient::Dir)) run.Site.AddLongListing(ReadWholeFile(longListing).value_or(""));
    else if (broke()) {
        if (!abortedByUser_) ReportFailure();
        return EndFailed("Listing the site's folders");
    } else listRefusal = FtpClient1->ErrorMessage();
    RemoveFile(longListing);
    if (!run.Site.Typed()) {
        if (RunFtpCommand(false, &TFtpClient::MachineDir)) run.Site.AddMachineListing(ReadWholeFile(longListing).value_or(""));
        else if (broke()) {
            if (!abortedByUser_) ReportFailure();
            return EndFailed("Listing the site's folders");
        }
        RemoveFile(longListing);
    }
    if (!run.Site.Typed())
        AddLogLine("The site gave no listing that tells files from folders" +
                   (listRefusal.empty() ? std::string() : " (" + listRefusal + ")") +
                   ": only a name the program put there itself, and into which CWD is refused, is replaced or deleted.");
    run.Listed = run.Site.Names();
    FilesAtSite->SetItems(run.Listed);
    if (probed) StoredAtSite(run, "dummy");
    const std::string mirror = JoinPath(run.PublishDirectory, SiteMirrorFolderName);
    if (IsDirectory(mirror)) {
        const std::vector<std::string> mirrored = MirroredNames(run.PublishDirectory);
        run.Mirrored.insert(mirrored.begin(), mirrored.end());
    }

    FtpClient1->SetBinary(true);
    if (!RunFtpCommand(true, &TFtpClient::TypeSet)) return EndFailed("Setting the binary type");
    return Outcome::Go;
}

TUploadForm::Outcome TUploadForm::SendFile(Upload& run, std::size_t index) {
    const UploadItem item = ResolveUploadItem(run.PublishDirectory, run.Entries[index]);
    FileNow->SetText(item.SiteName + " (" + std::to_string(index + 1) + " of " + std::to_string(run.Entries.size()) +
                     " files)");
    FileNow->Repaint();
    if (SkippedAtUpload(item.SiteName)) return Outcome::Go;
    if (!item.Problem.empty()) {
        // Kept in the publish folder for the next upload, and nothing of it goes into the mirror.
        AddLogLine(item.Problem + " Not sent.");
        run.Waiting.push_back(item.SiteName + ": " + item.Problem);
        ++run.NotSent;
        return Outcome::Go;
    }
    const std::optional<Known> atSite = WhatIsAtSite(run, item.SiteName);
    if (!atSite) return EndFailed(failureWords_.empty() ? "Asking what " + item.SiteName + " is at the site" : failureWords_);
    if (atSite->At == AtSite::Other) {
        // Someone's folder, link or file holds the name: nothing is sent to it, and it is never renamed,
        // moved or deleted. The file stays in the publish folder for an upload after the name is free.
        PageWaits(run, item.SiteName, "the site holds " + atSite->What + " of that name (" + VisibleName(atSite->Words) + ")");
        return Outcome::Go;
    }
    StatusBar2->SetSimpleText("Sending " + item.SiteName);
    AddLogLine("File: " + (item.Linked ? item.LocalPath : item.Entry));
    if (run.RenamesNothing) {
        if (SendUnderOwnName(run, item) == Outcome::Ended) return Outcome::Ended;
        return Confirmed(run, item);
    }
    const std::string sending = SendingName(item.SiteName);
    switch (SendUnderSendingName(run, item, sending)) {
        case Sent::Stored:
            break;
        case Sent::Failed:
            return Outcome::Ended;
        case Sent::UnderOwnName:
            return Confirmed(run, item);
    }
    // A part an earlier run left under the sending name is gone with this run's rename or delete.
    run.Sent.insert(sending);
    PlacementFailure failure;
    std::string stranded;
    switch (MoveIntoPlace(run, sending, item.SiteName, stranded, failure)) {
        case Placement::Placed:
            break;
        case Placement::NotAFile:
            // Someone's folder or link: it is left alone, and so is the page.
            if (!RemoveAtSite(run, sending)) return EndFailed("Deleting " + sending + " at the site");
            PageWaits(run, item.SiteName, "the site holds that name as " + VisibleName(failure.What));
            return Outcome::Go;
        case Placement::Failed:
            if (abortedByUser_) {
                if (!failure.OffSite.empty()) AddLogLine(failure.OffSite);
                return EndFailed();
            }
            return EndFailed(failure.What, failure.OffSite);
        case Placement::Refused:
            // The page that was live holds its name and bytes until the file goes again under that very
            // name, as it would to a server that never heard of renaming. Where it could not take its name
            // back from the name it stepped aside to, the file sent under its name puts it back.
            if (SendUnderOwnName(run, item, stranded.empty() ? std::string() : OffSiteNote(item.SiteName, stranded, false)) ==
                Outcome::Ended)
                return Outcome::Ended;
            if (!RemoveAtSite(run, sending)) return EndFailed("Deleting " + sending + " at the site");
            if (!stranded.empty() && !RemoveAtSite(run, stranded))
                return EndFailed("Deleting " + stranded + " at the site");
            break;
    }
    return Confirmed(run, item);
}

TUploadForm::Outcome TUploadForm::Confirmed(Upload& run, const UploadItem& item) {
    run.Sent.insert(item.SiteName);
    ++run.SentCount;
    return KeepSentFile(run, item);
}

TUploadForm::Sent TUploadForm::SendUnderSendingName(Upload& run, const UploadItem& item, const std::string& sending) {
    const auto put = [&] {
        FtpClient1->SetHostDirName("");
        FtpClient1->SetHostFileName(sending);
        FtpClient1->SetLocalFileName(item.LocalPath);
        return MakeAtSite(run, sending, false, &TFtpClient::Put);
    };
    const auto failed = [&] {
        if (abortedByUser_) return Sent::Failed;
        if (unrecorded_) {
            EndFailed(failureWords_);
            return Sent::Failed;
        }
        ReportFailure();
        EndFailed("Sending " + item.SiteName);
        return Sent::Failed;
    };
    const std::optional<Known> atSending = WhatIsAtSite(run, sending);
    if (!atSending) {
        if (!abortedByUser_) EndFailed(failureWords_.empty() ? "Asking what " + sending + " is at the site" : failureWords_);
        return Sent::Failed;
    }
    if (atSending->At == AtSite::Other) {
        // Someone's folder, link or file holds the sending name: it is left alone, and the file goes
        // under its own name, as to a server that renames nothing.
        AddLogLine(item.SiteName + " cannot go under " + VisibleName(sending) + ": the site holds " + atSending->What +
                   " of that name (" + VisibleName(atSending->Words) + "). It goes under its own name.");
        return SendUnderOwnName(run, item) == Outcome::Ended ? Sent::Failed : Sent::UnderOwnName;
    }
    if (put()) {
        StoredAtSite(run, sending);
        return Sent::Stored;
    }
    if (abortedByUser_ || unrecorded_ || !FtpClient1->Connected() || atSending->At != AtSite::File) return failed();
    // The name is ours, a part an earlier upload left: a server that replaces no file lets it be deleted,
    // and the file then goes under it again.
    const std::string refusal = FailureText();
    FtpClient1->SetHostFileName(sending);
    if (RunFtpCommand(false, &TFtpClient::Dele)) {
        DeletedAtSite(run, sending);
        AddLogLine("The server did not replace " + VisibleName(sending) + ", left by an earlier upload (" + refusal +
                   "): deleted, and " + item.SiteName + " sent again under it.");
        if (!put()) return failed();
        StoredAtSite(run, sending);
        return Sent::Stored;
    }
    if (abortedByUser_) return Sent::Failed;
    if (!FtpClient1->Connected()) {
        ReportFailure();
        EndFailed("Deleting " + sending + " at the site");
        return Sent::Failed;
    }
    // A server that neither replaces nor deletes keeps what an earlier upload left under the sending
    // name for good: the file goes under its own name, as to a server that renames nothing.
    AddLogLine("The server did not replace " + VisibleName(sending) + ", left by an earlier upload (" + refusal +
               "): " + item.SiteName + " goes under its own name.");
    return SendUnderOwnName(run, item) == Outcome::Ended ? Sent::Failed : Sent::UnderOwnName;
}

TUploadForm::Outcome TUploadForm::KeepSentFile(Upload& run, const UploadItem& item) {
    // The mirror stands for what the site holds, under the site's names; the published file goes only
    // once its copy there is sure. The copy keeps the file's time of change: the next publish then knows
    // it for the file its last run left, moved here, and need not build its page again to compare.
    const std::string mirrorCopy = JoinPath(JoinPath(run.PublishDirectory, SiteMirrorFolderName), item.SiteName);
    if (!CopyFileBytes(item.LocalPath, mirrorCopy, nullptr, Sync::Regenerable, CopyTime::Kept)) {
        P.App.ShowMessage("Unable to locate file '" + item.LocalPath + "'");
        AddLogLine("The copy into the mirror folder failed: " + item.Entry + " is kept.");
        return Outcome::Go;
    }
    if (item.SiteName.rfind("qlx", 0) == 0) RemoveFile(JoinPath(run.PublishDirectory, item.Entry));
    P.App.Messages().PlaySound(EventSound::Complete);
    return Outcome::Go;
}

TUploadForm::Outcome TUploadForm::SendUnderOwnName(Upload& run, const UploadItem& item, const std::string& offSite) {
    // The store replaces only a plain file: the page's name was asked about before its file was sent.
    const std::optional<Known> atSite = WhatIsAtSite(run, item.SiteName);
    if (!atSite) return EndFailed(failureWords_.empty() ? "Asking what " + item.SiteName + " is at the site" : failureWords_);
    if (atSite->At == AtSite::Other) {
        AddLogLine("Sending " + item.SiteName + " stopped: the site holds " + atSite->What + " of that name (" +
                   VisibleName(atSite->Words) + ").");
        return EndFailed();
    }
    FtpClient1->SetHostDirName("");
    FtpClient1->SetHostFileName(item.SiteName);
    FtpClient1->SetLocalFileName(item.LocalPath);
    if (MakeAtSite(run, item.SiteName, true, &TFtpClient::Put)) {
        StoredAtSite(run, item.SiteName);
        return Outcome::Go;
    }
    if (abortedByUser_) {
        if (!offSite.empty()) AddLogLine(offSite);
        return EndFailed();
    }
    return EndFailed("Sending " + item.SiteName, offSite);
}

TUploadForm::Outcome TUploadForm::CleanUpSite(Upload& run) {
    const std::string mirror = JoinPath(run.PublishDirectory, SiteMirrorFolderName);
    // Without the mirror every published file would look old: only this run's probe is deleted then.
    const bool mirrorRead = IsDirectory(mirror) && ::access(mirror.c_str(), R_OK | X_OK) == 0;
    if (!mirrorRead) AddLogLine("The mirror folder [" + mirror + "] cannot be read: no published file at the site is deleted.");
    // A file that could not be put back from aside stands for the site all the same.
    const std::vector<std::string> listed = mirrorRead ? MirroredNames(run.PublishDirectory) : std::vector<std::string>();
    const std::set<std::string> mirrored(listed.begin(), listed.end());
    const std::vector<std::string> siteNames = FilesAtSite->Items();
    for (const std::string& name : siteNames) {
        const SiteFileAction action = CleanUpAction(name, mirrored, run.Sent);
        if (action == SiteFileAction::Ignore || (!mirrorRead && name != "dummy")) continue;
        const std::string shown = VisibleName(name);
        if (action == SiteFileAction::LeaveAlone) {
            // A name with a path or a line end in it names no file of this folder that DELE could reach
            // safely: the site keeps it, and the upload goes on.
            AddLogLine("Left at Site, not a plain file name: " + shown);
            run.LeftAtSite.push_back(shown);
            continue;
        }
        StatusBar2->SetSimpleText("Checking " + shown);
        if (action == SiteFileAction::Keep) continue;
        // Only a plain file is deleted or asked about: someone's folder or link, one of an earlier
        // setting's host folder, or a name whose kind the run cannot know stays, without a question.
        const std::optional<Known> known = WhatIsAtSite(run, name);
        if (!known) return EndFailed(failureWords_.empty() ? "Asking what " + shown + " is at the site" : failureWords_);
        if (known->At == AtSite::Absent) continue;
        if (known->At == AtSite::Other) {
            AddLogLine("Left at Site, " + known->What + ": " + shown);
            run.LeftAtSite.push_back(shown);
            continue;
        }
        if (action == SiteFileAction::Ask &&
            !AskYesNo(BeepKind::Exclamation, "Old File found at Site [" + shown + "] - Delete it ?", "Delete ?"))
            continue;
        StatusBar2->SetSimpleText("Deleting at Site: " + shown);
        FtpClient1->SetHostFileName(name);
        if (RunFtpCommand(false, &TFtpClient::Dele)) {
            DeletedAtSite(run, name);
            continue;
        }
        if (abortedByUser_) return EndFailed();
        if (!FtpClient1->Connected()) {
            // Without the session no later delete can go either: the upload fails as any command does.
            ReportFailure();
            return EndFailed("Deleting " + shown + " at the site");
        }
        // A refusal (a file without permission) keeps that name at the site; the other old files still go.
        AddLogLine("Left at Site, its delete refused (" + FtpClient1->ErrorMessage() + "): " + shown);
        run.LeftAtSite.push_back(shown);
    }
    if (!run.LeftAtSite.empty()) {
        std::string names;
        for (const std::string& shown : run.LeftAtSite) names += (names.empty() ? "" : ", ") + shown;
        AddLogLine("Left at the site: " + names);
    }
    return Outcome::Go;
}

void TUploadForm::Finish(Upload& run) {
    Application& app = P.App;
    UploadRunning = 0;
    AddLogLine(std::to_string(run.SentCount) + (run.SentCount == 1 ? " file" : " files") + " sent to the site.");
    if (run.NotSent > 0) {
        // The files that could not go stay in the publish folder: the dialog ends as failed. The last
        // lines name each, however long the log grew.
        for (const std::string& waiting : run.Waiting) AddLogLine("Not sent: " + VisibleName(waiting));
        AddLogLine(std::to_string(run.NotSent) + " file(s) could not be sent and are kept for the next upload.");
        app.Beep(BeepKind::Exclamation);
        Abort->Show();
        Abort->SetFocus();
        app.SetScreenCursor(Cursor::Default);
        SendButton->SetEnabled(true);
    } else {
        Tick->Show();
        Tick->SetFocus();
        app.Beep(BeepKind::Default);
        app.SetScreenCursor(Cursor::Default);
        // One upload per opening of the dialog.
        SendButton->SetEnabled(false);
    }
    ReturnToDatabaseDirectory(P);
}

TUploadForm::Outcome TUploadForm::EndFailed() {
    // "Fail" is the way out, or another try with "S E N D".
    SendButton->SetEnabled(true);
    ReturnToDatabaseDirectory(P);
    return Outcome::Ended;
}

TUploadForm::Outcome TUploadForm::EndFailed(const std::string& what, const std::string& offSite) {
    // What the user's own abort broke off is no failure of the server's.
    if (abortedByUser_) return EndFailed();
    std::string line = what + " FAILED: " + failedReply_;
    if (!offSite.empty()) line += (line.back() == '.' ? " " : ". ") + offSite;
    AddLogLine(line);
    StatusBar2->SetSimpleText(line);
    return EndFailed();
}

TUploadForm::Outcome TUploadForm::FailNow() {
    FilesAtSite->ClearItems();
    Abort->Show();
    Abort->SetFocus();
    UploadRunning = 0;
    RunFtpCommand(false, &TFtpClient::Quit);
    P.App.SetScreenCursor(Cursor::Default);
    return EndFailed();
}

}  // namespace fv
