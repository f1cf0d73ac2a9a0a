// The upload step of a journey and what must hold after it: the site's server made for the step with
// the user's own files and folders and one way of misbehaving, the upload done as the user does it
// ("Go !", "S E N D", the tick), and after it every page at the site old or new, the user's files and
// folders untouched, and after a clean upload nothing of ours left and the site the published one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "journeys/journey.h"
#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "publish/publisher.h"
#include "support/site_links.h"
#include "upload/ftp_form.h"
#include "upload/site_files.h"
#include "upload/site_temporaries.h"
#include "upload/upload_form.h"

namespace fv::testing {
namespace {

const char* const SiteOldOrNew = "3 every page at the FTP site old or new, the user's files untouched";
const char* const CleanUpload = "3 a clean upload leaves nothing of ours and the published site";
const char* const RenamesJudged = "3 one refused rename after others is not a server that renames nothing";

// Names of ours at a site: the publisher's files, the parts of a transfer, the files stepped aside, and
// the probe file "dummy" an upload writes to see that it may.
bool OurSiteName(const std::string& name) {
    return IsPublisherOutputName(name) || name == "dummy" || name.rfind("qlx-sending-", 0) == 0 ||
           name.rfind("qlx-replaced-", 0) == 0;
}

// The end of an upload's log, for a failure's words.
std::string LogEnd(const std::string& log) {
    return "\"" + (log.size() > 300 ? "..." + log.substr(log.size() - 300) : log) + "\"";
}

}  // namespace

// A server that refused one rename after others succeeded has shown that it renames: the refusal concerns
// that one file, which goes under its own name, and every later file still goes by rename.
void Journey::CheckRenamesJudged(const Outcome& outcome) {
    if (outcome.RntoRefusedOf.empty()) return;
    const std::vector<std::string>& commands = outcome.Commands;
    const auto refused = std::find(commands.begin(), commands.end(), "RNTO " + outcome.RntoRefusedOf);
    if (refused == commands.end()) return;
    // A rename before it, onto any other name, which this server does (no other fault is scripted).
    if (std::none_of(commands.begin(), refused, [](const std::string& c) { return c.rfind("RNTO ", 0) == 0; })) return;
    report_.Checked(RenamesJudged);
    if (outcome.UploadLog.find("renames nothing") != std::string::npos)
        report_.Failed(RenamesJudged, "after renames that succeeded, one refused rename (of " + outcome.RntoRefusedOf +
                                          ") was taken as a server that renames nothing");
    for (auto c = refused; c != commands.end(); ++c) {
        if (c->rfind("STOR ", 0) != 0) continue;
        const std::string name = c->substr(5);
        if (IsPublisherOutputName(name) && name != outcome.RntoRefusedOf)
            report_.Failed(RenamesJudged, "after one refused rename (of " + outcome.RntoRefusedOf + "), " + name +
                                              " went under its own name, not by rename");
    }
}

// The site's server for an upload, holding what the last upload left and the user's own files and
// folders, and misbehaving in one of the ways a server does.
void Journey::OpenSite(std::mt19937& rng, Outcome& outcome) {
    if (server_.empty()) {
        server_["index.html"] = "<html>the user's own home page</html>";
        server_["notes.txt"] = "the user's notes";
    }
    SiteScript script;
    script.IdleMs = 2000;
    script.Folders = {"images"};
    static const char* pages[] = {"qlx_index.htm", "qlx_1_1.htm", "qlx_1_s.htm", "qlx_2_1.htm"};
    std::string page = pages[rng() % 4];
    const int fault = int(rng() % 20);
    // A folder, a refused rename or a part left under the page's name is most telling where a page is sent
    // now: one in the publish folder, not yet moved into the mirror of what the site holds.
    if (fault == 6 || fault == 8 || fault == 9 || fault == 10 || fault == 11)
        if (const std::vector<std::string> toSend = ListFiles(site_, "qlx_*.htm"); !toSend.empty())
            // The rename refused is that of the last page the upload sends (it sends in the folder's
            // order), so that the renames before it succeeded.
            page = fault == 10 ? toSend.back() : toSend[rng() % toSend.size()];
    switch (fault) {  // a clean server two times in five
    case 0:
        script.CutFile = SendingName(page);
        script.CutBy = SiteScript::Cut::Reset;
        script.CutAfter = 10;
        outcome.ServerFault = "a drop in the store of " + page;
        break;
    case 1:
        script.RefuseStorOf = SendingName(page);
        script.RefuseReply = "421 Service not available, closing control connection.";
        outcome.ServerFault = "421 at the store of " + page;
        break;
    case 2:
        script.RefuseStorOf = SendingName(page);
        outcome.ServerFault = "STOR of " + page + " refused";
        break;
    case 3:
        script.RnfrReply = "550 Operation not permitted.";
        outcome.ServerFault = "RNFR refused";
        break;
    case 4:
        script.RntoReply = "550 Operation not permitted.";
        outcome.ServerFault = "RNTO refused";
        break;
    case 5:
        script.RefusesEveryDele = true;
        outcome.ServerFault = "DELE refused";
        break;
    case 6:
    case 8:
    case 9:
        // A user's folder named like a page, more often: no step may rename, move or delete it. The page
        // it replaced is gone from the site for good (the next upload's site has neither).
        script.Folders.push_back(page);
        if (server_.erase(page)) goneAtSite_.insert(page);
        outcome.ServerFault = "a folder named " + page;
        break;
    case 7: {
        // The earlier upload that left it had put its name into the program's record first.
        const std::string part = rng() % 2 ? SendingName(page) : AsideName(page);
        if (SiteTemporaries(site_).Add(part)) server_[part] = "a part an earlier upload left";
        break;
    }
    case 10:
        // A server that renames onto every name but one: the renames before it succeeded.
        script.RntoRefusedOf = page;
        outcome.RntoRefusedOf = page;
        outcome.ServerFault = "one RNTO refused, at the rename of " + page;
        break;
    case 11: {
        // A server that writes over nothing (a STOR or RNTO onto a name it holds is refused), though it
        // deletes: no fault, an upload there is clean and leaves no part behind, not even one an earlier
        // upload left under a name the program's record holds (a STOR onto it is refused: it goes first).
        script.Overwrites = false;
        script.RntoOntoExistingReply = "553 Could not rename: file exists.";
        outcome.OverwritesNothing = true;
        if (rng() % 2) {
            const std::string part = rng() % 2 ? SendingName(page) : AsideName(page);
            if (SiteTemporaries(site_).Add(part)) server_[part] = "a part an earlier upload left";
        }
        report_.Fault("server: overwrites nothing, deletes");
        break;
    }
    default: break;
    }
    if (!outcome.ServerFault.empty()) report_.Fault("server: " + outcome.ServerFault.substr(0, outcome.ServerFault.find(" of ")));
    // The program learns of a page gone at the site only from what it sends: a page its mirror still
    // holds goes up again when a publish puts it in the publish folder (changed, or forced), not before.
    for (const std::string& name : goneAtSite_)
        if (!IsRegularFile(JoinPath(site_, name))) outcome.GoneOnlyMirrored.insert(name);
    siteFolders_ = script.Folders;
    outcome.Folders = script.Folders;
    outcome.ServerBefore = server_;
    ftp_ = std::make_unique<ScriptedSite>(script);
    for (const auto& [name, bytes] : server_) ftp_->Hold(name, bytes);
}

void Journey::Upload(std::mt19937& rng, Outcome& outcome) {
    rng.discard(1);
    TFTPForm& f = *program_.P().FTPForm;
    f.FTPhost->SetText("127.0.0.1");
    f.FTPPort->SetText(ftp_->PortText());
    f.FTPAccountID->SetText("anonymous");
    f.FTPPassword->SetText("upload@example.com");
    f.FTPHostDir->SetText("site");
    TUploadForm& u = *program_.P().UploadForm;
    bool ticked = false;
    program_.App().OnModal = [&](Form& form) {
        if (&form != &u) {
            program_.Dialogs.push_back(form.Name());
            form.SetModalResult(MrCancel);
            return;
        }
        u.SendButton->Click();
        u.FlushLog();
        for (const std::string& line : u.DisplayMemo->Lines()) outcome.UploadLog += line + "\n";
        if (u.Tick->Visible()) {
            ticked = true;
            u.Tick->Click();
        } else if (u.Abort->Visible()) {
            u.Abort->Click();
        }
        if (u.ModalResult() == MrNone) u.SetModalResult(MrCancel);
    };
    program_.Main().GO2->Click();
    program_.App().OnModal = [this](Form& form) {
        program_.Dialogs.push_back(form.Name());
        form.SetModalResult(MrCancel);
    };
    outcome.Ticked = ticked;
    outcome.CleanUpload = ticked && outcome.ServerFault.empty();
    if (std::getenv("FOLIVEX_JOURNEY_TRACE")) std::fprintf(stderr, "upload log:\n%s", outcome.UploadLog.c_str());
}

void Journey::CheckUploaded(const Step& step, const Before& before, const Outcome& outcome) {
    report_.Checked(SiteOldOrNew);
    // What the publish folder holds, as the upload sends it (an image link file as its image).
    const FileTree published = SiteAsSent(before.Site);
    const std::string how = std::string(step.Injected == Fault::Kill ? "a killed upload" : "an upload") +
                            (outcome.ServerFault.empty() ? "" : " (" + outcome.ServerFault + ")");
    for (const auto& [name, bytes] : outcome.ServerBefore) {
        if (OurSiteName(name)) continue;
        if (!outcome.ServerAfter.count(name)) report_.Failed(SiteOldOrNew, how + " deleted or moved the user's file " + name);
        else if (outcome.ServerAfter.at(name) != bytes) report_.Failed(SiteOldOrNew, how + " changed the user's file " + name);
    }
    for (const std::string& c : outcome.Commands) {
        const std::string verb = c.substr(0, c.find(' ')), arg = c.find(' ') == std::string::npos ? "" : c.substr(c.find(' ') + 1);
        if ((verb == "RNFR" || verb == "RNTO" || verb == "DELE" || verb == "STOR") &&
            std::find(outcome.Folders.begin(), outcome.Folders.end(), arg) != outcome.Folders.end())
            report_.Failed(SiteOldOrNew, how + " sent \"" + c + "\" for a name the site lists as a folder");
    }
    for (const auto& [name, bytes] : outcome.ServerAfter) {
        if (!IsPublisherOutputName(name)) continue;
        const bool old = outcome.ServerBefore.count(name) && outcome.ServerBefore.at(name) == bytes;
        const bool fresh = published.count(name) && published.at(name) == bytes;
        if (!old && !fresh)
            report_.Failed(SiteOldOrNew, how + " left " + name + " at the site neither as it was nor as published " +
                                             FirstDifference(published.count(name) ? published.at(name) : "", bytes));
    }
    if (step.Injected != Fault::Kill) CheckRenamesJudged(outcome);
    // A server that overwrites nothing but deletes is no fault: an upload that went to it, with no fault
    // of its own, ends well.
    if (outcome.OverwritesNothing && step.Injected == Fault::None && !outcome.Commands.empty() && !outcome.Ticked) {
        report_.Checked(CleanUpload);
        std::string sent;
        for (std::size_t i = outcome.Commands.size() > 8 ? outcome.Commands.size() - 8 : 0; i < outcome.Commands.size(); ++i)
            sent += (sent.empty() ? "" : ", ") + outcome.Commands[i];
        report_.Failed(CleanUpload, "an upload to a server that overwrites nothing but deletes did not end well: " +
                                        LogEnd(outcome.UploadLog) + "; the last commands: " + sent);
    }
    if (!outcome.CleanUpload) return;
    report_.Checked(CleanUpload);
    for (const auto& [name, bytes] : outcome.ServerAfter)
        if (OurSiteName(name) && !IsPublisherOutputName(name))
            report_.Failed(CleanUpload, "a clean upload left " + name + " at the site");
    for (const auto& [name, bytes] : published) {
        // The user took this page away at the site after our upload left it there, and the publish folder
        // holds no new copy of it: the mirror stands for what our uploads left, so no upload sends it until
        // a publish writes it again. A page that waits in the publish folder must go up all the same.
        if (!outcome.ServerAfter.count(name) && outcome.GoneOnlyMirrored.count(name)) continue;
        // A whole-file write's own temporary that a killed run left in the publish folder is half made or
        // an old copy: no upload sends it.
        if (WriterTemporaryOwner(name)) continue;
        if (!outcome.ServerAfter.count(name)) report_.Failed(CleanUpload, "a clean upload did not send " + name);
        else if (outcome.ServerAfter.at(name) != bytes)
            report_.Failed(CleanUpload, "after a clean upload the site's " + name + " is not the published one");
    }
    for (const auto& [name, bytes] : outcome.ServerAfter)
        if (IsPublisherOutputName(name) && !published.count(name))
            report_.Failed(CleanUpload, "a clean upload left " + name + ", which the publish folder does not hold");
}

}  // namespace fv::testing
