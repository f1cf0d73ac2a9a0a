// The FTP server settings dialog.
#include "platform/ui/bit_btn.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "upload/ftp_form.h"

namespace fv {

// The defaults are written into the edits before any OnChange handler is attached below, so
// filling them in cannot reach FTPVariableChange and mark the settings as changed while the dialog
// is being built.
TFTPForm::TFTPForm(Component* owner, Program& program) : ProgramForm(owner, program, "FTPForm") {
    SetCaption("FTP Web Server Settings");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    MainPanel = Add<GroupBox>(this, "MainPanel", 4, 4, 340, 196, "Internet Connection details");
    SizeToContainer(*MainPanel);
    auto row = [&](Label*& label, Edit*& edit, const std::string& name, const std::string& caption, int top,
                   int width) {
        label = Add<Label>(MainPanel, name + "Label", 12, top + 4, 130, 13, caption);
        edit = Add<Edit>(MainPanel, name, 146, top, width, 21);
    };
    row(HostLabel, FTPhost, "FTPhost", "Host Address", 22, 182);
    row(AccountLabel, FTPAccountID, "FTPAccountID", "Account ID", 48, 182);
    row(PasswordLabel, FTPPassword, "FTPPassword", "Password", 74, 182);
    row(PortLabel, FTPPort, "FTPPort", "Port", 100, 50);
    row(HostDirLabel, FTPHostDir, "FTPHostDir", "WebSite subdirectory", 126, 182);
    // The port takes at most five characters, enough for any port number up to 65535; the other
    // three text fields are limited to 199 characters each.
    FTPhost->SetMaxLength(199);
    FTPAccountID->SetMaxLength(199);
    FTPPassword->SetMaxLength(199);
    FTPPassword->SetPasswordChar('*');
    FTPPort->SetMaxLength(5);
    const char* dirHint = "Only enter this if your published files should reside in a sub-directory on your Web "
                          "Hosts Server.";
    FTPHostDir->SetHint(dirHint);
    HostDirLabel->SetHint(dirHint);
    FTPhost->SetText("ftp.example.com");
    FTPAccountID->SetText("anonymous");
    FTPPassword->SetText("tramlike");
    FTPPort->SetText("21");
    FTPHostDir->SetText("qlx");
    // Both buttons are added with closes false, and their OnClick handlers below set the modal
    // result themselves, so Cancel can restore the texts before the dialog ends.
    CancelButton = AddCancelButton(MainPanel, "CancelButton", 253, 160, 75, 25, {.closes = false});
    OKButton = AddOkButton(MainPanel, "OKButton", 172, 160, 75, 25, {.closes = false});

    // Every edit, whatever field it is, marks the settings as changed on each change, including
    // one that types the old text back.
    for (Edit* e : Edits()) e->OnChange = [this](Component* s) { FTPVariableChange(s); };
    OKButton->OnClick = [this](Component* s) { OKButtonClick(s); };
    CancelButton->OnClick = [this](Component* s) { CancelButtonClick(s); };
    OnShow = [this](Component* s) { FormShow(s); };
    Hide();
}

// The texts and the change state are taken again on each showing, so Cancel returns to what this
// showing started with, not to the constructor's defaults; shownTexts_ is matched to Edits() by
// position.
void TFTPForm::FormShow(Component*) {
    for (std::size_t i = 0; i < shownTexts_.size(); ++i) shownTexts_[i] = Edits()[i]->Text();
    shownModified_ = P.Changes.Remember();
}

void TFTPForm::FTPVariableChange(Component*) { P.Changes.Mark(Change::Settings); }

// OK keeps both the texts and the change marks that editing made.
void TFTPForm::OKButtonClick(Component*) { SetModalResult(MrOk); }

// The texts are written back before the change state is restored, so that any Settings mark raised
// by writing a text back is undone by the restore.
void TFTPForm::CancelButtonClick(Component*) {
    for (std::size_t i = 0; i < shownTexts_.size(); ++i) Edits()[i]->SetText(shownTexts_[i]);
    P.Changes.Restore(shownModified_);
    SetModalResult(MrCancel);
}

}  // namespace fv
