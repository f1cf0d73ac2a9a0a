// The browser dialog and the launches of the browser.
//
//   Select your Browser and Click View..
//   [drive.............v] [files of the folder......]
//   [folders...........] [.........................]
//   [x] Don't ask me again this session
//                                    [ View ] [Cancel]
#include "app/browser_form.h"

#include "platform/fs/files.h"
#include "publish/publish_helpers.h"
#include "publish/publish_setup_form.h"
#include "publish/web_sites.h"

namespace fv {

std::string HelpPagePath(const Program& p) {
    const std::string inStart = JoinPath(JoinPath(p.ProgramDirectory, "help"), "folivex.htm");
    if (IsRegularFile(inStart)) return inStart;
    // The page ships with the program in its resources folder (beside the program once built or installed).
    if (!p.ResourceDirectory.empty()) {
        const std::string shipped = JoinPath(JoinPath(p.ResourceDirectory, "help"), "folivex.htm");
        if (IsRegularFile(shipped)) return shipped;
    }
    return inStart;
}

TBrowserForm::TBrowserForm(Component* owner, Program& program) : ProgramForm(owner, program, "BrowserForm") {
    SetCaption("Browser Selection");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    SetHint("Enter your Browser program and click View to see your published results....");
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, 380, 282);
    SizeToContainer(*MainPanel);

    Label1 = Add<Label>(MainPanel, "Label1", 8, 8, 250, 13, "Select your Browser and Click View..");
    DriveComboBox1 = Add<DriveComboBox>(MainPanel, "DriveComboBox1", 8, 28, 170, 21);
    DirectoryListBox1 = Add<DirectoryListBox>(MainPanel, "DirectoryListBox1", 8, 54, 170, 160);
    FileListBox1 = Add<FileListBox>(MainPanel, "FileListBox1", 186, 28, 186, 186);
    FileListBox1->SetHint("Double Click your browser program to view");
    DriveComboBox1->DirList = DirectoryListBox1;
    DirectoryListBox1->FileList = FileListBox1;
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
    CheckBox = Add<fv::CheckBox>(MainPanel, "CheckBox", 8, 224, 250, 17, "Don't ask me again this session");
    View2 = AddOkButton(MainPanel, "View2", 216, 248, 75, 25, {}, "View");
    CancelButton = AddCancelButton(MainPanel, "CancelButton", 297, 248, 75, 25);

    NumberTabOrder(*this);
    View2->OnClick = [this](Component* s) { LoadBrowser(s); };
    FileListBox1->OnDblClick = [this](Component* s) { LoadBrowser(s); };
    FileListBox1->OnClick = [this](Component*) { RememberBrowser(); };
    DirectoryListBox1->OnChange = [this](Component*) { RememberBrowser(); };
    DriveComboBox1->OnChange = [this](Component*) { DirectoryListBox1->SetDirectory(DriveComboBox1->Drive()); };
    OnActivate = [this](Component* s) { FormActivate(s); };
}

std::string TBrowserForm::SelectedBrowser() const {
    if (FileListBox1->ItemIndex() < 0) return {};
    return JoinPath(DirectoryListBox1->Directory(), BaseName(FileListBox1->FileName()));
}

void TBrowserForm::SetBrowser(const std::string& directory, const std::string& program) {
    if (!directory.empty()) DirectoryListBox1->SetDirectory(directory);
    if (!program.empty()) FileListBox1->SelectFile(program);
    RememberBrowser();
}

void TBrowserForm::RememberBrowser() {
    P.BrowserDirectory = DirectoryListBox1->Directory();
    P.BrowserProgram = SelectedBrowser();
}

namespace {

std::string PublishFolder(const Program& p) {
    return p.PublishSetupForm ? p.PublishSetupForm->PublishDirectory->Directory() : std::string();
}

}  // namespace

std::string TBrowserForm::ResultsDocument() const {
    const std::string dir = PublishFolder(P);
    const std::string inFolder = JoinPath(dir, "qlx_index.htm");
    const std::string uploaded = JoinPath(JoinPath(dir, "atsite"), "qlx_index.htm");
    if (!IsRegularFile(inFolder) && IsRegularFile(uploaded)) return uploaded;
    return inFolder;
}

void TBrowserForm::TellWhereUploadedPagesAre() const {
    const std::string dir = PublishFolder(P);
    if (!IsRegularFile(JoinPath(dir, "qlx_index.htm"))) return;
    // A published page that is in the mirror folder only went to the site with an upload.
    const std::string mirror = JoinPath(dir, "atsite");
    for (const std::string& name : ListFiles(mirror, "qlx*.htm"))
        if (!IsRegularFile(JoinPath(dir, name))) {
            P.App.ShowMessage("The publish folder [" + dir + "] holds only the pages waiting for the next upload. "
                              "The pages uploaded earlier are at the site, with their copies in [" + mirror +
                              "]: links to them from the pages shown lead nowhere here. After the next upload "
                              "View Results shows the whole site from [" + mirror + "].");
            return;
        }
}

std::string TBrowserForm::SiteDocument() const {
    return P.BrowserMode == 3 ? CartServiceWebSite : MakerWebSite;
}

std::string TBrowserForm::HelpDocument() const { return HelpPagePath(P); }

void TBrowserForm::Launch(LaunchDescription& launch, std::string (TBrowserForm::*document)() const) {
    for (;;) {
        if (launch.Rebuild) {
            launch = LaunchDescription{};
            launch.Browser = SelectedBrowser();
            launch.Document = (this->*document)();
        }
        // A fresh description starts the chosen browser with the document; a stored one opens the document
        // by its association. Without a chosen browser the association opens it in any case.
        const std::string program = launch.Rebuild ? launch.Browser : std::string();
        ShellService& shell = P.App.Shell();
        shell.LateFailure = [this, &launch, page = launch.Document] { OpenedTooLate(launch, page); };
        const bool started = shell.Open(program, launch.Document);
        shell.LateFailure = nullptr;
        if (started) {
            launch.Rebuild = false;
            break;
        }
        // The association failed and no browser is chosen: launching again would fail the same way, and
        // the user would see nothing at all. Say what did not happen.
        if (program.empty() && SelectedBrowser().empty()) {
            P.App.Beep(BeepKind::Exclamation);
            P.App.ShowMessage("The page [" + launch.Document +
                              "] could not be opened. Select your Browser and Click View.");
            launch.Rebuild = true;
            break;
        }
        // The desktop's opener failed at once: the browser picked was not tried. It is started now with
        // the page, as after any failure; only a browser that fails itself is asked about.
        if (program.empty()) {
            launch.Rebuild = true;
            continue;
        }
        // A browser that fails stays the next launch of this kind, whatever the answer. Once the user has
        // seen it fail, "Don't ask me again" no longer holds: the next view offers the choice again.
        P.App.Beep(BeepKind::Question);
        CheckBox->SetChecked(false);
        if (P.App.MessageBox("Browser not Found - Launch again ?", "Launch Browser? ", MbYesNo | MbIconQuestion) !=
            IdYes)
            break;
        launch.Rebuild = true;
        // Launched without the dialog, the choice could not change: launching again is choosing again, in
        // the dialog, whose View launches with what is chosen there.
        if (!Modal()) {
            P.App.Beep(BeepKind::Default);
            ShowModal();
            return;
        }
    }
    SetModalResult(MrOk);
}

void TBrowserForm::OpenedTooLate(LaunchDescription& launch, const std::string& page) {
    // The desktop's opener said only after its start was taken for success that it could not show the
    // page: the next launch of this kind starts the chosen browser again, and the user is told now, once
    // the handler that is running has ended.
    // Without a chosen browser the next view asks for one, "Don't ask me again" or not.
    launch.Rebuild = true;
    const std::string browser = SelectedBrowser();
    if (browser.empty()) CheckBox->SetChecked(false);
    P.App.GetLoop().Post([this, page, browser] {
        P.App.Dispatch([this, &page, &browser] {
            P.App.Beep(BeepKind::Exclamation);
            P.App.ShowMessage("The page [" + page + "] could not be opened: the desktop's program for it failed. " +
                              (browser.empty() ? std::string("Click View again, select your Browser and Click View.")
                                               : "View it again to open it in your Browser [" + browser + "]."));
        });
    });
}

void TBrowserForm::View2Click(Component*) {
    if (P.BrowserMode != LastBrowserMode) SiteLaunch.Rebuild = true;
    LastBrowserMode = P.BrowserMode;
    if (P.BrowserMode == 2 || P.BrowserMode == 3) {
        Launch(SiteLaunch, &TBrowserForm::SiteDocument);
        return;
    }
    // The pages move to the mirror folder with an upload: each view looks where they are now.
    if (!ResultsLaunch.Rebuild) ResultsLaunch.Document = ResultsDocument();
    TellWhereUploadedPagesAre();
    Launch(ResultsLaunch, &TBrowserForm::ResultsDocument);
}

void TBrowserForm::ViewHelp(Component*) { Launch(HelpLaunch, &TBrowserForm::HelpDocument); }

void TBrowserForm::LoadBrowser(Component* sender) {
    RememberBrowser();
    if (P.BrowserMode == 2 || P.BrowserMode == 3 || P.ViewTarget == "RESULTS") View2Click(sender);
    else ViewHelp(sender);
}

void TBrowserForm::FormActivate(Component*) { View2->SetCaption(P.BrowserMode == 2 ? "VisitSite" : "View"); }

}  // namespace fv
