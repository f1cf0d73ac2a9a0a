// TCustomFtpClient: the requests a caller starts. The single-command requests, each one command and the
// codes that count as its success, and the multi-step requests, each the set of steps TFtpSequencer runs.
#include "net/custom_ftp_client.h"

namespace fv {

// --- single-command requests ----------------------------------------------------------------------------

void TCustomFtpClient::UserAsync() {
    // An empty user name ends the request as a usage error, and no command goes to the server.
    if (userName_.empty()) {
        UsageError("UserName emtpy");
        return;
    }
    std::string cmd = "USER " + userName_;
    if (connectionType_ == ftpProxy) cmd += "@" + hostName_;
    // Both 331 (a password is wanted) and 230 (logged in already) count as success; the sequencer
    // then runs PASS only after a 331.
    ExecCommand(ftpRqUser, cmd, {331, 230}, nullptr);
}

void TCustomFtpClient::PassAsync() {
    if (passWord_.empty()) {
        UsageError("Password emtpy");
        return;
    }
    // Only 230 counts as success; a 332 or any other reply fails the request.
    ExecCommand(ftpRqPass, "PASS " + passWord_, {230}, nullptr);
}

void TCustomFtpClient::CwdAsync() {
    if (hostDirName_.empty()) {
        UsageError("HostDirName emtpy");
        return;
    }
    // 200, 250 and 257 all count as a successful change of directory.
    ExecCommand(ftpRqCwd, "CWD " + hostDirName_, {200, 250, 257}, nullptr);
}

void TCustomFtpClient::SystAsync() { ExecCommand(ftpRqSyst, "SYST", {215}, nullptr); }

void TCustomFtpClient::QuitAsync() {
    CloseLocalFile();
    // The local file is closed before QUIT goes out; the action handed to ExecCommand closes the
    // control socket.
    ExecCommand(ftpRqQuit, "QUIT", {221}, [this] { controlSocket_->Close(); });
    // From here on the close of the control connection is how this request ends.
    if (state_ == ftpStateWaitReply && commandVerb_ == "QUIT") closeExpected_ = true;
}

void TCustomFtpClient::SizeAsync() {
    // Reset first, so a failed SIZE does not leave an earlier request's size behind.
    sizeResult_ = 0;
    ExecCommand(ftpRqSize, "SIZE " + hostFileName_, {213}, nullptr);
}

void TCustomFtpClient::MkdAsync() { ExecCommand(ftpRqMkd, "MKD " + hostFileName_, {257}, nullptr); }
void TCustomFtpClient::RmdAsync() { ExecCommand(ftpRqRmd, "RMD " + hostFileName_, {250, 257}, nullptr); }
void TCustomFtpClient::DeleAsync() { ExecCommand(ftpRqDele, "DELE " + hostFileName_, {250, 257}, nullptr); }
// RNTO takes the new name from localFileName_, while RNFR takes the old one from hostFileName_. A
// rename therefore needs both fields set.
void TCustomFtpClient::RntoAsync() { ExecCommand(ftpRqRnto, "RNTO " + localFileName_, {200, 250, 257}, nullptr); }
void TCustomFtpClient::RnfrAsync() { ExecCommand(ftpRqRnfr, "RNFR " + hostFileName_, {350}, nullptr); }
void TCustomFtpClient::PwdAsync() { ExecCommand(ftpRqPwd, "PWD", {250, 257}, nullptr); }
// The whole command line is localFileName_, sent as it stands, with an empty list of success
// codes.
void TCustomFtpClient::QuoteAsync() { ExecCommand(ftpRqQuote, localFileName_, {}, nullptr); }
void TCustomFtpClient::CdupAsync() { ExecCommand(ftpRqCdup, "CDUP", {250}, nullptr); }

void TCustomFtpClient::TypeSetAsync() {
    ExecCommand(ftpRqType, std::string("TYPE ") + typeLetter_, {200}, nullptr);
}

void TCustomFtpClient::TypeBinaryAsync() {
    // SetBinary runs before TypeSetAsync, so the TYPE command is built after the mode changes.
    SetBinary(true);
    TypeSetAsync();
}

void TCustomFtpClient::TypeAsciiAsync() {
    SetBinary(false);
    TypeSetAsync();
}

void TCustomFtpClient::AbortAsync() { AbortWith("426 Operation aborted."); }

void TCustomFtpClient::AbortWith(const std::string& text) {
    abortText_ = text;
    // The old state is kept because SetState overwrites it, and only the old state tells whether a
    // DNS lookup is still pending.
    FtpState old = state_;
    SetState(ftpStateAborting);
    CloseLocalFile();
    if (old == ftpStateDnsLookup) controlSocket_->CancelDnsLookup();
    // The data connection goes first, with a reset: closed in the ordinary way, the server would keep
    // what it got of a transfer as if it were whole. The request ends with the abort's text, not with
    // what the reset makes of the data connection.
    dataSocket_->OnSessionClosed = nullptr;
    dataSocket_->OnDataAvailable = nullptr;
    dataSocket_->OnDataSent = nullptr;
    try {
        // Socket exceptions are swallowed so that one failing close cannot stop the control socket
        // from closing and the request from ending.
        if (dataSocket_->State() != wsClosed) dataSocket_->Abort();
    } catch (const ESocketException&) {
    }
    try {
        if (controlSocket_->State() != wsClosed) controlSocket_->Close();
    } catch (const ESocketException&) {
    }
    CloseLocalFile();
    connected_ = false;
    // A request whose connection was already gone hears of no close: it ends here.
    if (requestRunning_) {
        // The client is ready again before FailRequest runs, so whatever FailRequest calls no
        // longer sees the aborting state.
        SetState(ftpStateReady);
        FailRequest(LocalFailureCode, abortText_);
    }
    // The client ends ready whether or not a request was running.
    SetState(ftpStateReady);
}

// --- high-level requests ----------------------------------------------------------------------------------

void TCustomFtpClient::ConnectAsync() { StartSequence(ftpRqConnect, {ftpStepOpen, ftpStepUser, ftpStepPass}); }
// A session request opens and logs in, changes directory, sets the type, transfers and quits. The
// list's order does not matter, because the sequencer runs steps in its own fixed order.
void TCustomFtpClient::SessionGetAsync() {
    StartSequence(ftpRqSessionGet, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepType, ftpStepPort,
                                    ftpStepRetr, ftpStepQuit});
}
// A request without Open expects the control connection to be logged in already; only PORT and the
// listing run.
void TCustomFtpClient::DirAsync() { StartSequence(ftpRqDir, {ftpStepPort, ftpStepList}); }
void TCustomFtpClient::LsAsync() { StartSequence(ftpRqLs, {ftpStepPort, ftpStepNlst}); }
void TCustomFtpClient::MachineDirAsync() { StartSequence(ftpRqMlsd, {ftpStepPort, ftpStepMlsd}); }
void TCustomFtpClient::GetAsync() { StartSequence(ftpRqGet, {ftpStepPort, ftpStepRetr}); }
void TCustomFtpClient::SessionDirAsync() {
    StartSequence(ftpRqSessionDir,
                  {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepPort, ftpStepList, ftpStepQuit});
}
void TCustomFtpClient::SessionLsAsync() {
    StartSequence(ftpRqSessionLs,
                  {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepPort, ftpStepNlst, ftpStepQuit});
}
void TCustomFtpClient::SessionSystAsync() {
    StartSequence(ftpRqSessionSyst, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepSyst, ftpStepQuit});
}
// This runs under the same request code as SizeAsync.
void TCustomFtpClient::SessionSizeAsync() {
    StartSequence(ftpRqSize, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepSize, ftpStepQuit});
}
void TCustomFtpClient::PutAsync() { StartSequence(ftpRqPut, {ftpStepPort, ftpStepStor}); }
void TCustomFtpClient::AppendAsync() { StartSequence(ftpRqAppend, {ftpStepPort, ftpStepAppe}); }
void TCustomFtpClient::SessionRenameAsync() {
    StartSequence(ftpRqSessionRename,
                  {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepRnfr, ftpStepRnto, ftpStepQuit});
}
// RNTO runs only when RNFR ended well, that is, after the server's 350.
void TCustomFtpClient::RenameAsync() { StartSequence(ftpRqRename, {ftpStepRnfr, ftpStepRnto}); }
void TCustomFtpClient::SessionDeleAsync() {
    StartSequence(ftpRqSessionDele, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepDele, ftpStepQuit});
}
void TCustomFtpClient::SessionMkdAsync() {
    StartSequence(ftpRqSessionMkd, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepMkd, ftpStepQuit});
}
void TCustomFtpClient::SessionRmdAsync() {
    StartSequence(ftpRqSessionRmd, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepRmd, ftpStepQuit});
}
void TCustomFtpClient::SessionQuoteAsync() {
    StartSequence(ftpRqSessionQuote,
                  {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepQuote, ftpStepQuit});
}
void TCustomFtpClient::SessionPutAsync() {
    StartSequence(ftpRqSessionPut, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepType, ftpStepPort,
                                    ftpStepStor, ftpStepQuit});
}
void TCustomFtpClient::SessionAppendAsync() {
    StartSequence(ftpRqSessionPut, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepType, ftpStepPort,
                                    ftpStepAppe, ftpStepQuit});
}
// The fixed order puts REST after PORT and just before RETR, so the restart position applies to
// that transfer.
void TCustomFtpClient::ResumeGetAsync() { StartSequence(ftpRqResumeGet, {ftpStepPort, ftpStepRest, ftpStepRetr}); }
void TCustomFtpClient::SessionResumeGetAsync() {
    StartSequence(ftpRqSessionResumeGet, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepType,
                                          ftpStepPort, ftpStepRest, ftpStepRetr, ftpStepQuit});
}
void TCustomFtpClient::ResumePutAsync() { StartSequence(ftpRqResumePut, {ftpStepPort, ftpStepRest, ftpStepStor}); }
void TCustomFtpClient::SessionResumePutAsync() {
    StartSequence(ftpRqSessionResumePut, {ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd, ftpStepType,
                                          ftpStepPort, ftpStepRest, ftpStepStor, ftpStepQuit});
}

}  // namespace fv
