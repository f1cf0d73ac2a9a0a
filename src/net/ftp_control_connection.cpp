// TCustomFtpClient: the control connection. Opening it (look-up, connect, greeting), the reply lines it
// carries, its close, and the texts of its failures, which name a SOCKS proxy when the connection went
// through one.
#include "net/custom_ftp_client.h"

namespace fv {

// --- the control connection ---------------------------------------------------------------------------------

void TCustomFtpClient::OpenAsync() {
    if (!CheckReady()) return;
    if (connected_) {
        UsageError("FTP component already connected");
        return;
    }
    BeginRequest(ftpRqOpen);
    doneSignalled_ = false;
    serverType_ = 0;
    replyReader_.Clear();
    replyTracker_.Reset();
    requestError_ = 0;
    resolvedAddr_.clear();
    SetState(ftpStateDnsLookup);
    try {
        controlSocket_->DnsLookup(connectionType_ == ftpProxy ? proxyServer_ : hostName_);
    } catch (const ESocketException&) {
        // An empty or malformed name: reported like a look-up that failed.
        if (state_ == ftpStateDnsLookup) ControlDnsLookupDone(SockEINVAL);
    }
}

void TCustomFtpClient::ConnectFailed(int error) {
    // A proxy's refusal is told in the SOCKS words the socket gave it, not as an unknown Winsock code.
    const std::string& socksWords = controlSocket_->SocksErrorText();
    // Any other failure before the server's greeting, on a connection through a proxy, is the proxy's:
    // the proxy reports a destination it could not reach with a SOCKS code.
    if (IsSocksErrorCode(error) && !socksWords.empty())
        replyText_ = "500 " + socksWords + " (SOCKS error #" + std::to_string(error) + ")";
    else if (ThroughProxy(*controlSocket_))
        replyText_ = "500 The " + ProxyName(*controlSocket_) + " could not be reached: " + SocketErrorText(error) +
                     " (Winsock error #" + std::to_string(error) + ")";
    else replyText_ = "500 " + SocketErrorText(error) + " (Winsock error #" + std::to_string(error) + ")";
    replyCode_ = 500;
    requestError_ = 500;
    NoteError(replyText_);
}

void TCustomFtpClient::ControlDnsLookupDone(int error) {
    if (state_ != ftpStateDnsLookup && state_ != ftpStateAborting) return;
    if (error != 0) {
        ConnectFailed(error);
        EndStep(error);
        return;
    }
    resolvedAddr_ = controlSocket_->DnsResult();
    try {
        controlSocket_->SetAddr(resolvedAddr_);
        controlSocket_->SetProto("tcp");
        controlSocket_->SetPort(port_);
        SetState(ftpStateWaitBanner);
        controlSocket_->Connect();
    } catch (const ESocketException&) {
        int e = controlSocket_->LastError() ? controlSocket_->LastError() : int(SockEINVAL);
        ConnectFailed(e);
        sequenceDone_ = nullptr;
        EndStep(e);
        if (controlSocket_->State() != wsClosed) controlSocket_->Close();
        SetState(ftpStateReady);
    }
}

void TCustomFtpClient::ControlSessionConnected(int error) {
    if (error != 0) {
        ConnectFailed(error);
        sequenceDone_ = nullptr;
        EndStep(error);
        if (controlSocket_->State() != wsClosed) controlSocket_->Close();
        SetState(ftpStateReady);
        return;
    }
    connected_ = true;
    greetingError_ = error;
}

void TCustomFtpClient::ControlDataAvailable(int error) {
    int n = controlSocket_->Receive(replyReader_.Space(), replyReader_.SpaceLeft());
    if (n == 0) {
        controlSocket_->Close();
        return;
    }
    if (n < 0) return;
    replyReader_.Added(n);
    greetingError_ = error;
    std::weak_ptr<int> alive = alive_;
    std::string line;
    while (replyReader_.NextLine(line)) {
        replyText_ = line;
        if (OnResponse) OnResponse(this);
        if (alive.expired()) return;
        HandleReplyLine(line);
        if (alive.expired()) return;
        if (controlSocket_->State() != wsConnected) return;
    }
}

void TCustomFtpClient::HandleReplyLine(const std::string& line) {
    FtpLineKind kind = replyTracker_.Classify(line);
    switch (state_) {
        case ftpStateWaitBanner: {
            FireDisplay("< " + line);
            if (kind != FtpLineKind::Final) return;
            int code = FtpReplyCode(line);
            replyCode_ = code;
            if (code != 220) {
                NoteError(line);
                requestError_ = code;
                controlSocket_->Close();
                return;
            }
            SetState(ftpStateConnected);
            if (OnSessionConnected) OnSessionConnected(this, greetingError_);
            EndStep(0);
            return;
        }
        case ftpStateWaitReply: {
            if (kind != FtpLineKind::Final) return;
            if (!nextStep_) {
                UsageError("Program error: FNext is nil");
                return;
            }
            // 421: the server closes the session. The request ends with its words, and the session
            // with it, so that no further command goes out to a server that will not answer it.
            const bool closing = FtpReplyCode(line) == 421;
            std::weak_ptr<int> alive = alive_;
            Continuation next = nextStep_;
            next();
            if (closing && !alive.expired() && controlSocket_->State() == wsConnected) controlSocket_->Close();
            return;
        }
        default:
            FireDisplay("< " + line);
            return;
    }
}

bool TCustomFtpClient::ThroughProxy(const TAsyncSocket& socket) { return !socket.SocksServer().empty(); }

std::string TCustomFtpClient::ProxyName(const TAsyncSocket& socket) {
    return "SOCKS proxy " + socket.SocksServer() + ":" + socket.SocksPort();
}

std::string TCustomFtpClient::TimeoutText() const {
    const std::string timeout = "426 Timeout";
    // Waiting for the greeting through a proxy that has not connected the server yet: the proxy is silent.
    if (state_ == ftpStateWaitBanner && !connected_ && ThroughProxy(*controlSocket_))
        return timeout + ": the " + ProxyName(*controlSocket_) +
               (controlSocket_->State() == wsConnected ? " took the connection but never answered"
                                                       : " never took the connection");
    if (transferRunning_ && ThroughProxy(*dataSocket_) && dataSocket_->SocksState() != 0)
        return timeout + ": the " + ProxyName(*dataSocket_) +
               (dataSocket_->State() == wsConnected ? " took the data connection but never answered"
                                                    : " never took the data connection");
    return timeout;
}

void TCustomFtpClient::ControlSessionClosed(int error) {
    serverType_ = 0;
    const bool wasConnected = connected_;
    if (connected_) {
        connected_ = false;
        if (state_ != ftpStateAborting) SetState(ftpStateClosed);
        if (OnSessionClosed) OnSessionClosed(this, error);
    }
    // The server went away before it answered: whatever the request was doing did not happen. A close
    // of this side's abort ends even a QUIT as failed: the server never confirmed it.
    const bool aborting = state_ == ftpStateAborting;
    if (requestRunning_ && !closeExpected_ && !aborting && transferRunning_) {
        // The server's end of a transfer: what the data connection did meanwhile is told behind it.
        std::string text = "426 Control connection dropped during " + (sending_ ? storeCommand_ : dataCommand_);
        if (error != 0) text += ", error #" + std::to_string(error);
        if (!errorMessage_.empty()) text += " (" + errorMessage_ + ")";
        errorMessage_ = text;
        if (requestError_ == 0) requestError_ = error != 0 ? error : LocalFailureCode;
        sequenceDone_ = nullptr;
    } else if (requestRunning_ && (!closeExpected_ || aborting) && requestError_ == 0) {
        if (aborting) {
            requestError_ = LocalFailureCode;
            NoteError(abortText_);
        } else {
            requestError_ = error != 0 ? error : LocalFailureCode;
            const std::string words = error != 0 ? "426 Connection closed, error #" + std::to_string(error)
                                                 : std::string("426 Connection closed before the reply");
            // Closed before the server's greeting on a connection through a proxy: the proxy closed it.
            if (!wasConnected && ThroughProxy(*controlSocket_))
                NoteError(words + ": the " + ProxyName(*controlSocket_) + " closed the connection");
            else NoteError(words);
        }
        sequenceDone_ = nullptr;
    }
    if (state_ != ftpStateAborting) SetState(ftpStateStepDone);
    EndStep(requestError_);
}

}  // namespace fv
