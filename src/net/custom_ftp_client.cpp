// TCustomFtpClient: properties, the command layer, the reply reader and the sequencer. The control
// connection is in ftp_control_connection.cpp, the transfer steps in ftp_transfer_steps.cpp.
#include "net/custom_ftp_client.h"

#include <algorithm>

namespace fv {

namespace {

// The first word of a command, upper-cased.
std::string Verb(const std::string& cmd) {
    // A command with no space is taken whole, since find gives npos and substr runs to the end:
    // "pass x" gives "PASS", "pwd" gives "PWD".
    std::string v = cmd.substr(0, cmd.find(' '));
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return v;
}

}  // namespace

// Both sockets are made with this client as owner and run on the client's loop; only the control
// socket gets its handlers here, and the data socket starts with none.
TCustomFtpClient::TCustomFtpClient(Component* owner, MessageLoop* loop)
    : Component(owner),
      loop_(LoopFrom(owner, loop)),
      controlSocket_(new TAsyncSocket(this, &loop_)),
      dataSocket_(new TAsyncSocket(this, &loop_)),
      data_(*dataSocket_) {
    controlSocket_->SetName("ControlSocket");
    dataSocket_->SetName("DataSocket");
    controlSocket_->OnSessionConnected = [this](Component*, int e) { ControlSessionConnected(e); };
    controlSocket_->OnDataAvailable = [this](Component*, int e) { ControlDataAvailable(e); };
    controlSocket_->OnSessionClosed = [this](Component*, int e) { ControlSessionClosed(e); };
    controlSocket_->OnDnsLookupDone = [this](Component*, int e) { ControlDnsLookupDone(e); };
    // The reply reader's acceptance of bare line feeds follows the options as they stand now;
    // SetOptions keeps the two in step afterwards.
    replyReader_.SetAcceptLF(options_ & ftpAcceptLF);
}

TCustomFtpClient::~TCustomFtpClient() {
    // Reset first: every message posted by PostClientMessage holds a weak pointer to alive_ and
    // does nothing once it has expired, so queued work cannot reach this object.
    alive_.reset();
    CloseLocalFile();
    // The sockets go with the components this one owns; none of their events may reach a client that is
    // being destroyed.
    for (TAsyncSocket* s : {controlSocket_, dataSocket_}) {
        s->OnSessionConnected = nullptr;
        s->OnDataAvailable = nullptr;
        s->OnSessionClosed = nullptr;
        s->OnDnsLookupDone = nullptr;
        s->OnSessionAvailable = nullptr;
        s->OnDataSent = nullptr;
    }
}

// --- properties ---------------------------------------------------------------------------------------

TFtpShareMode TCustomFtpClient::ShareMode() const {
    // Reads the stored flag back as a mode; 16, and any value not listed, reads as exclusive.
    switch (shareFlags_) {
        case 0: return ftpShareCompat;
        case 32: return ftpShareDenyWrite;
        case 48: return ftpShareDenyRead;
        case 64: return ftpShareDenyNone;
        default: return ftpShareExclusive;
    }
}

void TCustomFtpClient::SetShareMode(int mode) {
    // The mode is an index into these flags: mode 2 stores 32, which ShareMode reads as
    // deny-write; a mode outside 0..4 stores 16.
    static constexpr int Flags[] = {0, 16, 32, 48, 64};
    shareFlags_ = mode >= 0 && mode < 5 ? Flags[mode] : 16;
}

void TCustomFtpClient::SetOptions(TFtpOptions v) {
    options_ = v;
    replyReader_.SetAcceptLF(v & ftpAcceptLF);
}

void TCustomFtpClient::SetConnectionType(int type) {
    // Sockets are reconfigured only while no connection is open.
    if (connected_) {
        UsageError("FTP component connected");
        return;
    }
    TAsyncSocket* sockets[] = {controlSocket_, dataSocket_};
    switch (type) {
        // Proxy and the SOCKS types turn passive mode on; the direct case leaves passive_ as it
        // was.
        case ftpProxy:
            connectionType_ = ftpProxy;
            passive_ = true;
            for (TAsyncSocket* s : sockets) s->SetSocksAuthentication(socksNoAuthentication);
            break;
        case ftpSocks4:
        case ftpSocks4A:
        case ftpSocks5: {
            connectionType_ = TFtpConnectionType(type);
            passive_ = true;
            const char* level = type == ftpSocks4 ? "4" : type == ftpSocks4A ? "4A" : "5";
            for (TAsyncSocket* s : sockets) {
                s->SetSocksLevel(level);
                s->SetSocksAuthentication(socksAuthenticateUsercode);
            }
            break;
        }
        // Any type not listed above, not only ftpDirect, ends here.
        default:
            // Direct means direct: a SOCKS server left on the sockets would still carry every connection.
            connectionType_ = ftpDirect;
            for (TAsyncSocket* s : sockets) {
                s->SetSocksAuthentication(socksNoAuthentication);
                s->SetSocksServer("");
            }
            break;
    }
}

void TCustomFtpClient::SetSocksServer(const std::string& v) {
    // Each SOCKS setting goes to both sockets, so data connections take the same route as the
    // control connection.
    controlSocket_->SetSocksServer(v);
    dataSocket_->SetSocksServer(v);
}

void TCustomFtpClient::SetSocksPort(const std::string& v) {
    controlSocket_->SetSocksPort(v);
    dataSocket_->SetSocksPort(v);
}

void TCustomFtpClient::SetSocksUserCode(const std::string& v) {
    controlSocket_->SetSocksUsercode(v);
    dataSocket_->SetSocksUsercode(v);
}

void TCustomFtpClient::SetSocksPassword(const std::string& v) {
    controlSocket_->SetSocksPassword(v);
    dataSocket_->SetSocksPassword(v);
}

// --- events -------------------------------------------------------------------------------------------

void TCustomFtpClient::FireDisplay(const std::string& msg) {
    if (!OnDisplay) return;
    // The handler takes a mutable string, so it gets a copy and the caller's text stays as passed.
    std::string m = msg;
    OnDisplay(this, m);
}

void TCustomFtpClient::FireDisplayFile(std::string msg) {
    if (OnDisplayFile) OnDisplayFile(this, msg);
}

bool TCustomFtpClient::FireReadyToTransmit() {
    bool cancel = false;
    if (OnReadyToTransmit) OnReadyToTransmit(this, cancel);
    // The handler may set cancel; true means go on.
    return !cancel;
}

void TCustomFtpClient::FireFtpError(const std::string& msg) {
    if (OnFtpError) {
        std::string m = msg;
        OnFtpError(this, m);
        return;
    }
    // With no OnFtpError handler the error reaches the caller as an FtpException.
    throw FtpException(msg);
}

void TCustomFtpClient::UsageError(const std::string& msg) {
    // Inside a step this never throws: the first message is kept for StartStep, which fails the
    // request once the step returns.
    if (stepDepth_ > 0) {
        // Met by a step the sequencer started: nobody called that step, so the error ends its request.
        if (stepUsageError_.empty()) stepUsageError_ = msg;
        if (OnFtpError) {
            std::string m = msg;
            OnFtpError(this, m);
        }
        return;
    }
    FireFtpError(msg);
}

void TCustomFtpClient::HandleEscapedException(const std::exception& e) {
    bool canClose = true;
    if (!OnBgException) return;
    // Whatever the handler throws is swallowed, so nothing leaves the posted message through this
    // path.
    try {
        OnBgException(this, e, canClose);
    } catch (...) {
    }
}

void TCustomFtpClient::PostClientMessage(std::function<void()> handler) {
    std::weak_ptr<int> alive = alive_;
    // The alive check runs when the message runs, not when it is posted; ScriptFailure passes
    // through, any other exception goes to OnBgException.
    loop_.Post([this, alive, handler = std::move(handler)] {
        if (alive.expired()) return;
        try {
            handler();
        } catch (const ScriptFailure&) {
            throw;
        } catch (const std::exception& e) {
            if (!alive.expired()) HandleEscapedException(e);
        }
    });
}

void TCustomFtpClient::SetState(FtpState s) {
    // OnStateChange fires only on a real change.
    if (s == state_) return;
    state_ = s;
    if (OnStateChange) OnStateChange(this);
}

void TCustomFtpClient::NoteError(const std::string& text) {
    // Only the first error text of a request is kept; BeginRequest and StartSequence clear it.
    if (errorMessage_.empty()) errorMessage_ = text;
}

// --- command layer ------------------------------------------------------------------------------------

bool TCustomFtpClient::CheckReady() {
    // StepDone counts as ready: EndStep sets it before calling the sequencer, whose next step then
    // passes this check.
    if (state_ == ftpStateReady || state_ == ftpStateStepDone) return true;
    UsageError("FTP component not ready");
    return false;
}

void TCustomFtpClient::BeginRequest(TFtpRequest rq) {
    // Within a sequence each step's command keeps the request that StartSequence began, with its
    // type, serial and error text.
    if (inSequence_) return;
    requestType_ = rq;
    ++requestSerial_;
    requestRunning_ = true;
    closeExpected_ = false;
    // A request reports its own failure, never the text of an earlier one.
    requestError_ = 0;
    errorMessage_.clear();
}

bool TCustomFtpClient::HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool TCustomFtpClient::RefusesLineBreak(const std::string& cmd) {
    // A name holding a line end would smuggle a second command onto the control connection.
    if (!HoldsLineBreak(cmd)) return false;
    UsageError(LineBreakError);
    return true;
}

void TCustomFtpClient::SendCommand(std::string cmd) {
    if (OnCommand) {
        OnCommand(this, cmd);
        // The handler may have changed the command: what goes out is what is checked.
        if (HoldsLineBreak(cmd)) {
            FailRequest(UsageErrorCode, LineBreakError);
            return;
        }
    }
    // The password never reaches the log.
    if (Verb(cmd) == "PASS") FireDisplay("> PASS ********");
    else FireDisplay("> " + cmd);
    // The command is shown in every case but sent only while the control socket is connected.
    if (controlSocket_->State() == wsConnected) controlSocket_->SendStr(cmd + "\r\n");
}

void TCustomFtpClient::ExecCommand(TFtpRequest rq, const std::string& cmd, std::vector<int> expected,
                                   Continuation afterReply) {
    if (!CheckReady()) return;
    if (!connected_) {
        UsageError("FTP component not connected");
        return;
    }
    if (RefusesLineBreak(cmd)) return;
    BeginRequest(rq);
    // At most 16 expected codes are kept.
    if (expected.size() > 16) expected.resize(16);
    expectedCodes_ = std::move(expected);
    commandVerb_ = Verb(cmd);
    if (commandVerb_ == "TYPE") {
        // The letter after "TYPE": "TYPE I" gives 'I', a bare "TYPE" gives 0; it becomes
        // serverType_ only when the reply succeeds.
        std::size_t letter = cmd.find_first_not_of(' ', 4);
        typeAsked_ = letter == std::string::npos ? 0 : char(std::toupper(static_cast<unsigned char>(cmd[letter])));
    }
    doneSignalled_ = false;
    nextStep_ = [this] { GenericReplyCheck(); };
    afterReply_ = std::move(afterReply);
    SetState(ftpStateWaitReply);
    SendCommand(cmd);
}

void TCustomFtpClient::GenericReplyCheck() {
    ShowReply();
    replyCode_ = FtpReplyCode(replyText_);
    // With no expected codes any reply under 500 succeeds (450 passes, 550 fails with 550); with a
    // list, any code not in it is the error, so expecting 250 and getting 550 fails with 550.
    if (expectedCodes_.empty()) {
        requestError_ = replyCode_ < 500 ? 0 : replyCode_;
    } else {
        requestError_ = replyCode_;
        if (std::find(expectedCodes_.begin(), expectedCodes_.end(), replyCode_) != expectedCodes_.end())
            requestError_ = 0;
    }
    if (requestError_ != 0) NoteError(replyText_);
    // In passive mode a 227 reply is kept.
    if (passive_ && replyCode_ == 227) pasvReply_ = replyText_;
    if (commandVerb_ == "TYPE" && requestError_ == 0) serverType_ = typeAsked_;
    if (requestError_ == 0) {
        // A negative number from a SIZE reply counts as 0.
        if (commandVerb_ == "SIZE") sizeResult_ = std::max<std::int64_t>(0, FtpNumberAfterCode(replyText_));
        if (commandVerb_ == "CWD" || commandVerb_ == "MKD" || commandVerb_ == "PWD" || commandVerb_ == "CDUP")
            dirResult_ = FtpQuotedName(replyText_);
    }
    if (afterReply_) {
        // A copy is called because the continuation may start another command, which replaces
        // afterReply_ while it runs.
        Continuation after = afterReply_;
        after();
        return;
    }
    EndStep(requestError_);
}

void TCustomFtpClient::EndStep(int code) {
    // A step ends once; ExecCommand, FailRequest and HighLevelSequencer reset the flag before
    // ending anew.
    if (doneSignalled_) return;
    doneSignalled_ = true;
    // Success inside a sequence hands over to the sequencer (copied, as HighLevelSequencer
    // reassigns sequenceDone_); any error code ends the whole request below.
    if (code == 0 && sequenceDone_) {
        if (state_ != ftpStateAborting) SetState(ftpStateStepDone);
        Continuation next = sequenceDone_;
        next();
        return;
    }
    SetState(ftpStateReady);
    transferRunning_ = false;
    // Nothing of a finished request stays open: no data connection, no local file.
    dataSocket_->OnSessionClosed = nullptr;
    dataSocket_->OnDataAvailable = nullptr;
    dataSocket_->OnDataSent = nullptr;
    dataSocket_->OnSessionAvailable = nullptr;
    dataSocket_->OnSessionConnected = nullptr;
    CloseDataSocket();
    CloseLocalFile();
    // savedReplyCode_ is 0 or more only after the QUIT step saved the reply before it, which the
    // request then reports.
    if (inSequence_ && savedReplyCode_ >= 0) {
        replyText_ = savedReplyText_;
        replyCode_ = savedReplyCode_;
    }
    inSequence_ = false;
    sequencer_.Clear();
    sequenceDone_ = nullptr;
    requestRunning_ = false;
    closeExpected_ = false;
    std::uint64_t serial = requestSerial_;
    TFtpRequest rq = requestType_;
    // Only the low 16 bits are reported: 550 stays 550, 65536 + 550 becomes 550.
    int word = code & 0xFFFF;
    // Posted rather than called, so OnRequestDone runs after EndStep has returned; the serial is
    // captured now and stays that of the request that ended.
    PostClientMessage([this, serial, rq, word] {
        if (OnRequestDone) OnRequestDone(this, rq, word);
        RequestDelivered(serial, word);
    });
}

void TCustomFtpClient::FailRequest(int code, const std::string& text) {
    // Without a running request this does nothing; clearing sequenceDone_ and doneSignalled_ makes
    // EndStep end the whole request even mid-sequence or after the step had already ended.
    if (!requestRunning_) return;
    requestError_ = code;
    NoteError(text);
    FireDisplay("! " + text);
    doneSignalled_ = false;
    sequenceDone_ = nullptr;
    EndStep(code);
}

// --- the sequencer ------------------------------------------------------------------------------------

void TCustomFtpClient::StartSequence(TFtpRequest rq, std::initializer_list<FtpStep> steps) {
    const TFtpSequencer::StepSet bits = TFtpSequencer::Set(steps);
    // Only a sequence holding the open step is refused on a connected client.
    if (TFtpSequencer::Holds(bits, ftpStepOpen) && connected_) {
        UsageError("FTP component already connected");
        return;
    }
    if (!CheckReady()) return;
    savedReplyText_ = replyText_;
    // -1 marks that no QUIT step has saved a reply yet.
    savedReplyCode_ = -1;
    requestType_ = rq;
    ++requestSerial_;
    requestRunning_ = true;
    closeExpected_ = false;
    requestError_ = 0;
    sequencer_.Start(bits);
    sequenceError_ = 0;
    inSequence_ = true;
    replyText_.clear();
    errorMessage_.clear();
    HighLevelSequencer();
}

void TCustomFtpClient::HighLevelSequencer() {
    // An abort empties the sequencer and ends the request with 426 and the abort text.
    if (state_ == ftpStateAborting) {
        sequencer_.Clear();
        sequenceError_ = 426;
        errorMessage_ = abortText_;
    }
    // Set before the step starts, so that step's successful EndStep calls back here.
    sequenceDone_ = [this] { HighLevelSequencer(); };
    const FtpStep step = sequencer_.Next(replyCode_, !hostDirName_.empty());
    if (step != ftpStepNone) {
        const FtpStep previous = sequencer_.Previous();
        // A resume position is kept only when the step before was REST with a position of 0 or
        // more and the server answered 350; any other RETR starts at 0.
        if (step == ftpStepRetr && !(previous == ftpStepRest && resumeAt_ >= 0 && replyCode_ == 350)) resumeAt_ = 0;
        if (step == ftpStepQuit) {
            // The request reports the reply of the step before QUIT.
            savedReplyText_ = replyText_;
            savedReplyCode_ = replyCode_;
        }
        StartStep(step);
        return;
    }
    sequenceDone_ = nullptr;
    // The last step's EndStep already set the flag; reset so this final EndStep runs.
    doneSignalled_ = false;
    EndStep(sequenceError_);
}

void TCustomFtpClient::StartStep(FtpStep step) {
    // While stepDepth_ is above zero UsageError records instead of throwing; any exception but
    // ScriptFailure also becomes the step's error.
    ++stepDepth_;
    stepUsageError_.clear();
    try {
        switch (step) {
            case ftpStepOpen: OpenAsync(); break;
            case ftpStepUser: UserAsync(); break;
            case ftpStepPass: PassAsync(); break;
            case ftpStepCwd: CwdAsync(); break;
            case ftpStepSize: SizeAsync(); break;
            case ftpStepMkd: MkdAsync(); break;
            case ftpStepRmd: RmdAsync(); break;
            case ftpStepRnfr: RnfrAsync(); break;
            case ftpStepRnto: RntoAsync(); break;
            case ftpStepRetr: RetrAsync(); break;
            case ftpStepList: ListAsync(); break;
            case ftpStepQuit: QuitAsync(); break;
            case ftpStepSyst: SystAsync(); break;
            case ftpStepDele: DeleAsync(); break;
            case ftpStepPwd: PwdAsync(); break;
            case ftpStepQuote: QuoteAsync(); break;
            case ftpStepStor: StorAsync(); break;
            case ftpStepType: TypeSetAsync(); break;
            case ftpStepRest: RestAsync(); break;
            case ftpStepCdup: CdupAsync(); break;
            case ftpStepNlst: NlstAsync(); break;
            case ftpStepMlsd: MlsdAsync(); break;
            case ftpStepAppe: AppeAsync(); break;
            case ftpStepPort: PortAsync(); break;
            case ftpStepNone: break;
        }
    } catch (const ScriptFailure&) {
        --stepDepth_;
        throw;
    } catch (const std::exception& e) {
        if (stepUsageError_.empty()) stepUsageError_ = e.what();
    }
    --stepDepth_;
    if (stepUsageError_.empty()) return;
    std::string text = std::move(stepUsageError_);
    // Cleared after the move so the next step starts with an empty error.
    stepUsageError_.clear();
    // The first error of the step fails the whole request with UsageErrorCode.
    FailRequest(UsageErrorCode, text);
}

}  // namespace fv
