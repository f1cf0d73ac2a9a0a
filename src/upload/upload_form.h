// The dialog "Upload to Web Site": one click on "S E N D" sends every file waiting in the publish folder
// to the web server, keeps a copy of each under the name it has at the site in the "atsite" mirror folder,
// and then removes at the site what is no longer published. The whole upload runs inside that click on
// the GUI thread through the FTP client's synchronous calls, which run the message loop while they wait:
// the dialog repaints, its log fills and "Exit" answers during a transfer.
//
// Rules beyond the plain sequence, each because a file at the site or on the disk is at stake:
//  - A local file is deleted only after its copy in the mirror was checked; a name sent in this run is
//    never deleted at the site; without a readable mirror folder nothing is deleted at the site.
//  - After any failed step the upload ends: no clean-up works from a broken session or an old listing.
//    Only the closing QUIT is different: every file was confirmed by then, so its failure is logged and
//    the upload still ends "Ok".
//  - The probe file and the site listing live in a private temporary folder, never in a user's folder.
//  - A refused probe ends the upload before any page is sent, unless the site holds a "dummy" already (a
//    server that neither replaces nor deletes keeps the one an earlier upload left): then the first file,
//    sent under a name of its own, shows whether the server takes files, and the log says so.
//  - A file goes to the site under a name of its own (SendingName) and is renamed to its real name only
//    once the server confirmed all of it: a transfer cut short never leaves a half page under the page's
//    name. A refused rename never deletes the live page: a server that renames nothing onto an existing
//    name has the live page step aside (AsideName), where the listing shows it as a plain file, and
//    deletes it once the new one holds the name; a refusal in between puts the live page back, a break
//    there ends the run with words that name the page off the site. A server that refused the first rename
//    asked of it, having renamed nothing, renames nothing: the live page stays, the file goes again under
//    its own name, the temporary is deleted where the server lets, and the log says once that it renames
//    nothing; a refusal after the server renamed a file concerns that file only.
//  - A store under the sending name that the server refuses while the site lists that name (a part an
//    earlier upload left) deletes the part and sends again; where the server deletes it neither, the file
//    goes under its own name.
//  - Only a name known for a plain file is replaced, renamed or deleted (WhatIsAtSite, the one rule every
//    RNFR, RNTO and STOR onto a listed name and DELE goes through): a file by a typed listing (NLST, LIST
//    and MLSD merged), or a name the program put there itself into which CWD is refused. A page whose
//    name the site holds otherwise (someone's folder or link, or a name of unknown kind) is not sent:
//    nothing goes to it, nothing renames, moves or deletes it, the log says why, and the page stays in
//    the publish folder while the other pages go up (the run then ends with "Fail", its last lines naming
//    each page that could not go).
//  - The clean-up never deletes nor asks about anything but a plain file, nor a name with the program's
//    temporary prefixes that its record (SiteTemporaries) does not hold; a delete the server refuses is
//    logged and the clean-up goes on: the upload ends "Ok" with the names left at the site listed in the
//    log.
//  - A second click on "S E N D" (or Enter) while the upload runs does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/ftp_client.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/status_bar.h"
#include "program/program_form.h"
#include "upload/upload_log.h"

namespace fv {

struct UploadItem;

class TUploadForm : public ProgramForm {
public:
    TUploadForm(Component* owner, Program& program);
    // The connection's status before a run has tried one: while the files are counted and the user asked
    // to go on, no connection has failed.
    static constexpr const char* NotConnectedYet = "Not connected yet";

    TFtpClient* FtpClient1;
    Panel* MainPanel;
    Image* PelmarixLogo;
    Label* HeaderText1;
    Label* HeaderText2;
    ListBox* FilesAtSite;  // hidden: the names the site listing gave, one per item
    GroupBox* AGroup;
    Label* Label1;
    Memo* DisplayMemo;
    Edit* FileNow;
    Button* SendButton;
    BitBtn* Tick;
    BitBtn* Abort;
    Button* ExitButton;
    StatusBar* StatusBar1;
    StatusBar* StatusBar2;

    // 1 from the user's yes to the count question until the upload ends, fails or is aborted.
    std::uint8_t UploadRunning = 0;
    // "Exit" was confirmed once: the upload stops before its next file.
    std::uint8_t UploadAbortRequested = 0;
    // Exit confirmations during the current upload.
    std::int32_t ExitClickCount = 0;
    // Seconds of silence the client waits for from the host folder on (the connect waits 120 s).
    int TransferTimeout = 20;

    void SendButtonClick(Component* sender);
    void ExitButtonClick(Component* sender);
    void AbortClick(Component* sender);
    void FormActivate(Component* sender);
    void FtpClient1Progress(Component* sender, std::int64_t count, bool& abort);
    void FtpClient1RequestDone(Component* sender, TFtpRequest rqType, int error);
    void FtpClient1SessionConnected(Component* sender, int error);
    void FtpClient1SessionClosed(Component* sender, int error);
    void FtpClient1StateChange(Component* sender);
    void ShowClientText(Component* sender, std::string& text);

    // Runs one synchronous call of the client. True: "Command ok.". False with report: the failure is
    // shown ("Command FAILED.", the "Fail" button) and the connection quit.
    bool RunFtpCommand(bool report, bool (TFtpClient::*call)());

    // Adds a line to the log under DisplayMemo.
    void AddLogLine(const std::string& line) { log_->Add(line); }
    // The log's lines reach DisplayMemo now rather than with the next batch.
    void FlushLog() { log_->Flush(); }

private:
    enum class Outcome { Go, Ended };
    struct Upload;

    void RunUpload();
    Outcome Prepare(Upload& run);
    Outcome SendFile(Upload& run, std::size_t index);
    // A file the site confirmed goes into the mirror folder, and out of the publish folder where it is a
    // page or picture of the program's own.
    Outcome KeepSentFile(Upload& run, const UploadItem& item);
    Outcome CleanUpSite(Upload& run);
    void Finish(Upload& run);
    // The end of a run after a failure: the dialog stays open with "Fail" shown.
    Outcome EndFailed();
    // The same after a reported command failed: the last line of the log (and the status line) says
    // what failed ("Sending qlx_1.htm") and what the server replied, and then offSite where given.
    Outcome EndFailed(const std::string& what, const std::string& offSite = {});
    // A failure of this side (no client command failed): shown as a failed command is, then EndFailed.
    Outcome FailNow();
    // Shows the failure of the last command as RunFtpCommand with report does: "Command FAILED.", the
    // "Fail" button, and the connection quit.
    void ReportFailure();
    // The same for a failure whose words were taken earlier (another command ran since).
    void ReportFailure(const std::string& reply);
    // The words of the last command's failure: the client's error text, or else the server's reply.
    std::string FailureText() const;
    // A file the site confirmed: counted, kept from the clean-up, and kept in the mirror.
    Outcome Confirmed(Upload& run, const UploadItem& item);
    enum class Sent { Stored, UnderOwnName, Failed };
    // The file goes to the site under its sending name. A refusal where the site lists that name (a part
    // an earlier upload left, ours) deletes it and sends again; where the server deletes it neither, the
    // file goes under its own name (UnderOwnName). Failed: the run ended (reported).
    Sent SendUnderSendingName(Upload& run, const UploadItem& item, const std::string& sending);
    enum class Placement { Placed, Refused, NotAFile, Failed };
    // Why a placement failed, for the last line: the command that broke ("Renaming A to B") and, where
    // the live page was off the site then, the words that say so.
    struct PlacementFailure {
        std::string What;
        std::string OffSite;
    };
    // The file sent under its sending name takes its own name at the site (upload_placement.cpp). A live
    // page steps aside only where the listing shows it as a plain file. Refused: the server refused a
    // rename with the session still up, and the live page still has its name and bytes (stranded names
    // the name it stepped aside to where it could not take its name back: the file sent under the page's
    // name then puts it back). NotAFile: the site holds the name as something other than a plain file
    // (failure.What gives the server's words), which nothing touches. Failed: the session broke (reported)
    // or the user aborted.
    Placement MoveIntoPlace(Upload& run, const std::string& sending, const std::string& siteName, std::string& stranded,
                            PlacementFailure& failure);
    enum class Renamed { Done, Refused, NotAFile, Broke };
    // Renames a name at the site with RNFR and RNTO as two commands; rntoSent tells whether the RNTO
    // went out (after a break there the server may have renamed). Broke: the session broke (reported) or
    // the user aborted. NotAFile: the rule of WhatIsAtSite keeps the rename from going (why in
    // failureWords). A successful rename marks the run as one whose server renames.
    Renamed RenameAtSite(Upload& run, const std::string& from, const std::string& to, bool& rntoSent);
    std::string failureWords_;
    enum class AtSite { Absent, File, Other };
    // What the site holds under a name: nothing (Absent), a plain file the run may replace, rename or
    // delete (File), or something it leaves alone (Other): What says what it is ("a folder", "a link")
    // and Words the server's own words for it (the listing's line, CWD's answer).
    struct Known {
        AtSite At = AtSite::Absent;
        std::string What;
        std::string Words;
    };
    // The one rule every RNFR, every RNTO and STOR onto a name the site holds, and every DELE goes
    // through (upload_site_rule.cpp): the name is a plain file, known from a typed listing of the folder
    // (a long LIST line of a file, MLSD's type=file) or made by this run. Where no listing types the
    // name, it is a plain file only when CWD into it is refused and the program put it there itself (the
    // mirror holds it, or the record of its temporaries does); a CWD that goes in (a folder, or a link to
    // one) comes back to the site folder at once. A name with the program's temporary prefixes that its
    // record does not hold is a user's file. nullopt: the session broke (reported) or the user aborted.
    std::optional<Known> WhatIsAtSite(Upload& run, const std::string& name);
    // The run's own knowledge of the site after a command it gave succeeded: a file stored under the
    // name, a name renamed to another, a name deleted.
    void StoredAtSite(Upload& run, const std::string& name);
    void RenamedAtSite(Upload& run, const std::string& from, const std::string& to);
    void DeletedAtSite(Upload& run, const std::string& name);
    // A page that cannot go: counted, logged, and named again at the end of the run.
    void PageWaits(Upload& run, const std::string& siteName, const std::string& why);
    // A refused rename: the first one of a server that has renamed nothing yet makes the run send every
    // file under its own name (said once in the log); a later one concerns its file only.
    Placement RenameRefused(Upload& run, const std::string& siteName, const std::string& refusal);
    // The words of a page off the site under the name it stepped aside to (or perhaps so, when the break
    // came after the RNTO that moves it).
    static std::string OffSiteNote(const std::string& siteName, const std::string& aside, bool perhaps);
    // The file goes to the site under its own name (reported when it fails, with offSite behind the words
    // of the failure: the page is off the site until that store succeeds).
    Outcome SendUnderOwnName(Upload& run, const UploadItem& item, const std::string& offSite = {});
    // The one way a name is made at the site (STOR, RNTO; RunFtpCommand sends neither otherwise): a name
    // of the program's temporary kind goes into the site record first, durably; where the record cannot
    // take it, nothing is sent, the failure is reported with the record's words ("Recording <name> in
    // <record> FAILED: <why>"), failureWords_ says what failed and unrecorded_ is set. The result is the
    // command's.
    bool MakeAtSite(Upload& run, const std::string& name, bool report, bool (TFtpClient::*make)());
    // Deletes a name of this run's own at the site. A refusal is logged and the name left; false
    // (reported) only when the session broke or the user aborted.
    bool RemoveAtSite(Upload& run, const std::string& name);
    bool AskYesNo(BeepKind beep, const std::string& text, const std::string& caption);

    std::unique_ptr<UploadLog> log_;
    // The send handler is running (it waits in the loop, where a second click could arrive).
    bool sending_ = false;
    // The second "Exit" aborted the client: what the abort made fail is no failure to report.
    bool abortedByUser_ = false;
    // The client's error text of the last reported command that failed, taken before the quit clears it.
    std::string failedReply_;
    // The last MakeAtSite sent nothing: the site record could not take the name (reported).
    bool unrecorded_ = false;
    // MakeAtSite is sending its command: the only time RunFtpCommand sends a STOR or an RNTO.
    bool making_ = false;
};

}  // namespace fv
