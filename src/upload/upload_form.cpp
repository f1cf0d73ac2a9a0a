// The upload dialog: its controls, the FTP client's settings, and the handlers of everything but the
// upload itself (upload_run.cpp).
#include "upload/upload_form.h"

#include <stdexcept>

#include "platform/app/application.h"
#include "records/database_state.h"

namespace fv {

// Sets up the FTP client and wires its events to this form's handlers, lays out the controls in
// the sketch's places, sets tab order and the key and click handlers, and leaves the dialog hidden
// until it is shown.
TUploadForm::TUploadForm(Component* owner, Program& program)
    : ProgramForm(owner, program, "UploadForm"), FtpClient1(Make<TFtpClient>()) {
    SetCaption("Upload to Web Site");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;

    FtpClient1->SetName("FtpClient1");
    // The upload later changes this wait per stage (see TransferTimeout); 90 is only the client's
    // starting value.
    FtpClient1->SetTimeout(90);
    // Not multi-threaded: each call returns only when its command is done, so the run goes step by
    // step on the GUI thread.
    FtpClient1->SetMultiThreaded(false);
    FtpClient1->SetPort("ftp");
    FtpClient1->SetDisplayFileFlag(false);
    // Binary transfers: pages and pictures reach the server byte for byte, with no line-ending
    // conversion.
    FtpClient1->SetBinary(true);
    FtpClient1->SetShareMode(ftpShareExclusive);
    FtpClient1->SetOptions(ftpAcceptLF);
    FtpClient1->SetConnectionType(ftpDirect);
    // Each event goes to a member handler of the same name, so a handler can be changed without
    // touching the wiring.
    FtpClient1->OnProgress = [this](Component* s, std::int64_t count, bool& abort) { FtpClient1Progress(s, count, abort); };
    FtpClient1->OnSessionConnected = [this](Component* s, int e) { FtpClient1SessionConnected(s, e); };
    FtpClient1->OnSessionClosed = [this](Component* s, int e) { FtpClient1SessionClosed(s, e); };
    FtpClient1->OnRequestDone = [this](Component* s, TFtpRequest rq, int e) { FtpClient1RequestDone(s, rq, e); };
    FtpClient1->OnStateChange = [this](Component* s) { FtpClient1StateChange(s); };

    //  [logo]  WebSite Upload / Manager
    //  Status Messages
    //  [DisplayMemo......................................]
    //  [FileNow..........................................]
    //  [S E N D] [Ok] [Fail]                       [Exit]
    //  [FTP Status][Not connected yet.....................]
    //  [.................................................]
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, 460, 370);
    PelmarixLogo = Add<Image>(MainPanel, "PelmarixLogo", 8, 8, 64, 48);
    HeaderText1 = Add<Label>(MainPanel, "HeaderText1", 80, 12, 240, 16, "           WebSite Upload");
    HeaderText2 = Add<Label>(MainPanel, "HeaderText2", 80, 34, 240, 16, "                 Manager");
    // Both header labels get the same bold 10-point font; each takes its font, changes it and sets
    // it back.
    for (Label* header : {HeaderText1, HeaderText2}) {
        Font f = header->GetFont();
        f.Style = FsBold;
        f.Size = 10;
        header->SetFont(f);
    }
    FilesAtSite = Add<ListBox>(MainPanel, "FilesAtSite", 400, 8, 52, 48);
    FilesAtSite->Hide();

    AGroup = Add<GroupBox>(MainPanel, "AGroup", 8, 62, 444, 258);
    Label1 = Add<Label>(AGroup, "Label1", 10, 18, 120, 13, "Status Messages");
    DisplayMemo = Add<Memo>(AGroup, "DisplayMemo", 10, 36, 424, 150);
    // The log writes into DisplayMemo, so it is made right after the memo and before any handler
    // can call AddLogLine.
    log_ = std::make_unique<UploadLog>(*DisplayMemo);
    DisplayMemo->SetReadOnly(true);
    DisplayMemo->ScrollBars = ScrollStyle::Vertical;
    FileNow = Add<Edit>(AGroup, "FileNow", 10, 194, 424, 21);
    FileNow->SetReadOnly(true);
    FileNow->SetEnabled(false);
    SendButton = Add<Button>(AGroup, "SendButton", 10, 224, 100, 25, "S E N D");
    SendButton->Default = true;
    // Tick and Abort stay hidden until a run ends; their ModalResult closes the dialog with MrOk
    // or MrAbort when clicked.
    Tick = Add<BitBtn>(AGroup, "Tick", 120, 224, 75, 25, "Ok");
    Tick->ButtonKind = BitBtn::BtnKind::Ok;
    Tick->ModalResult = MrOk;
    Tick->Hide();
    Abort = Add<BitBtn>(AGroup, "Abort", 205, 224, 75, 25, "Fail");
    Abort->ButtonKind = BitBtn::BtnKind::Abort;
    Abort->ModalResult = MrAbort;
    Abort->Hide();
    ExitButton = Add<Button>(AGroup, "ExitButton", 334, 224, 100, 25, "Exit");

    StatusBar1 = Add<StatusBar>(MainPanel, "StatusBar1", 4, 326, 452, 19);
    StatusBar1->SetPanels({{"FTP Status", 100}});
    StatusBar1->SetSimpleText(NotConnectedYet);
    StatusBar2 = Add<StatusBar>(MainPanel, "StatusBar2", 4, 347, 452, 19);
    // Runs after every child is added, so the form's size covers the whole panel.
    SizeToContainer(*MainPanel);
    // Tab runs through each group's controls in the order they stand above.
    for (Control* parent : {static_cast<Control*>(this), static_cast<Control*>(MainPanel), static_cast<Control*>(AGroup)}) {
        // Tab order counts from 0 within each parent, because each container orders only its own
        // children.
        int next = 0;
        for (Control* c : parent->Controls()) c->SetTabOrder(next++);
    }

    SendButton->OnClick = [this](Component* s) { SendButtonClick(s); };
    ExitButton->OnClick = [this](Component* s) { ExitButtonClick(s); };
    // Escape is the Exit button while nothing is being sent; during a transfer it does nothing, since
    // leaving would break the upload off.
    ExitButton->Cancel = true;
    // The form sees keys before the focused control, so the Escape below is swallowed before the
    // Cancel button can act on it.
    KeyPreview = true;
    OnKeyDown = [this](Component*, int& key, unsigned shift) {
        // Only a bare Escape is swallowed (shift 0); setting the key to KeyNone consumes it.
        if (key == KeyEscape && shift == 0 && UploadRunning) key = KeyNone;
    };
    Abort->OnClick = [this](Component* s) { AbortClick(s); };
    OnActivate = [this](Component* s) { FormActivate(s); };
    Hide();
}

// Focus on Send, which is the Default button, so Enter starts the upload.
void TUploadForm::FormActivate(Component*) { SendButton->SetFocus(); }

// The button's ModalResult MrAbort closes the dialog; this only restores the working folder first.
void TUploadForm::AbortClick(Component*) { ReturnToDatabaseDirectory(P); }

// Counts confirmed exits while a run is going: with ExitClickCount at 0 a yes requests a stop
// before the next file and leaves it at 1; the next yes finds 1 and breaks off the transfer in
// hand.
void TUploadForm::ExitButtonClick(Component*) {
    if (!UploadRunning) {
        ReturnToDatabaseDirectory(P);
        SetModalResult(MrOk);
        return;
    }
    // A "No" changes nothing, not even the count.
    if (!AskYesNo(BeepKind::Question, "Do you want to Exit now ?", "Transfer Abort ?")) return;
    Tick->Hide();
    Abort->Hide();
    P.App.Beep(BeepKind::Default);
    if (ExitClickCount++ != 1) {
        // The transfer in hand completes; the upload stops before the next file.
        UploadAbortRequested = 1;
        return;
    }
    // The second confirmation breaks off the transfer in hand.
    UploadAbortRequested = 0;
    UploadRunning = 0;
    // Set before the abort so that RunFtpCommand treats the failures the abort causes as no
    // failure to report.
    abortedByUser_ = true;
    RunFtpCommand(false, &TFtpClient::Abort);
    P.App.SetScreenCursor(Cursor::Default);
    SendButton->SetEnabled(true);
    SetModalResult(MrCancel);
}

bool TUploadForm::AskYesNo(BeepKind beep, const std::string& text, const std::string& caption) {
    // The pending log lines reach the memo before the modal box, so the user answers with the
    // latest lines in view.
    FlushLog();
    P.App.Beep(beep);
    return P.App.MessageBox(text, caption, MbYesNo | MbIconQuestion) == IdYes;
}

namespace {
// The client's commands that make a name at the site: a store, an append, a rename, a new folder.
bool MakesAName(bool (TFtpClient::*call)()) {
    // Compares the member pointer against each command that creates a name; any command not listed
    // passes the check.
    for (bool (TFtpClient::*maker)() : {&TFtpClient::Put, &TFtpClient::Stor, &TFtpClient::SessionPut, &TFtpClient::Appe,
                                        &TFtpClient::Append, &TFtpClient::Rnto, &TFtpClient::Rename,
                                        &TFtpClient::SessionRename, &TFtpClient::Mkd, &TFtpClient::SessionMkd})
        if (call == maker) return true;
    return false;
}
}  // namespace

bool TUploadForm::RunFtpCommand(bool report, bool (TFtpClient::*call)()) {
    // Every command that makes a name at the site goes through MakeAtSite, which records it first.
    if (MakesAName(call) && !making_) throw std::logic_error("a name is made at the site only through MakeAtSite");
    // Client text is sent to the log on every call, so whatever the client displays during this
    // command lands in DisplayMemo.
    FtpClient1->OnDisplay = [this](Component* s, std::string& text) { ShowClientText(s, text); };
    if ((FtpClient1->*call)()) {
        AddLogLine("Command ok.");
        return true;
    }
    // What fails because the user broke the transfer off is no failure of the server's.
    if (!report || abortedByUser_) return false;
    ReportFailure();
    return false;
}

std::string TUploadForm::FailureText() const {
    // The client's error text wins; when it is empty the server's reply is used instead.
    return !FtpClient1->ErrorMessage().empty() ? FtpClient1->ErrorMessage() : FtpClient1->ReplyText();
}

void TUploadForm::ReportFailure() { ReportFailure(FailureText()); }

void TUploadForm::ReportFailure(const std::string& reply) {
    // Taken before the QUIT below, which replaces the client's error and reply.
    failedReply_ = reply;
    P.App.Beep(BeepKind::Exclamation);
    AddLogLine("Command FAILED.");
    Abort->Show();
    Abort->SetFocus();
    // The run counts as ended before the quit, so Escape works again at once.
    UploadRunning = 0;
    // Sent without report, so a failing QUIT cannot re-enter ReportFailure.
    RunFtpCommand(false, &TFtpClient::Quit);
    P.App.SetScreenCursor(Cursor::Default);
}

void TUploadForm::ShowClientText(Component*, std::string& text) { AddLogLine(text); }

void TUploadForm::FtpClient1Progress(Component*, std::int64_t count, bool&) {
    // Shows the raw count; the abort flag is left alone, so progress never cancels a transfer.
    StatusBar2->SetSimpleText("Progress =" + std::to_string(count));
}

void TUploadForm::FtpClient1RequestDone(Component*, TFtpRequest rqType, int error) {
    const int code = FtpClient1->ReplyCode();
    AddLogLine("Request " + std::to_string(int(rqType)) + " Done.");
    // The reply code is logged as its quotient and remainder by 65536: 131077 shows "2 : 5".
    AddLogLine("StatusCode = " + std::to_string(code / 65536) + " : " + std::to_string(code % 65536));
    AddLogLine("LastResponse was : \"" + FtpClient1->ReplyText() + "\"");
    AddLogLine(error ? "Error = " + std::to_string(error) + " (" + FtpClient1->ErrorMessage() + ")"
                     : std::string("No error"));
}

void TUploadForm::FtpClient1SessionConnected(Component*, int) { StatusBar1->SetSimpleText("Connected to Web Site"); }

void TUploadForm::FtpClient1SessionClosed(Component*, int) { StatusBar1->SetSimpleText("Not Connected to Web Site"); }

void TUploadForm::FtpClient1StateChange(Component*) {
    // The client's state is shown as its bare number.
    StatusBar2->SetSimpleText(std::to_string(int(FtpClient1->State())));
}

}  // namespace fv
