// The main window by the keyboard: what a double click opens, a key opens on the control that has the
// focus; a focused button takes Return; the settings dialogs without a cancel button close on Escape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/browser_form.h"
#include "app/category_form.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/search_form.h"
#include "chartui/window/chart_window.h"
#include "import/overwrite_form.h"
#include "publish/cart_settings_form.h"
#include "publish/font_form.h"
#include "publish/publish_setup_form.h"
#include "upload/upload_form.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "publish/search_setup_form.h"
#include "support/program_fixture.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

class MainWindowKeysTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        program->DatabaseDirectory = dir.Path();
        program->RecordCount = 2;
        Main().CopyRecordToScreen(nullptr, 0);
        program->CurrentRecord = 1;
        // Every dialog is noted and left at once, as a cancel would leave it.
        app->OnModal = [this](Form& f) {
            opened.push_back(f.Name());
            f.SetModalResult(MrCancel);
        };
    }
    TFolivexForm& Main() { return *program->FolivexForm; }
    std::vector<std::string> opened;
};

// A focused control that acts on a double click opens on a key what the double click opens: Return on the
// boxes that take no typing (and on the picture, Space too), F3 on a field, where Return is part of the
// typing.
TEST_F(MainWindowKeysTest, AKeyOpensWhatADoubleClickOpens) {
    struct Case {
        Control* control;
        int key;
        std::string dialog;
        const char* reason;
    };
    const std::vector<Case> cases{
        {Main().DBEdit[3], KeyF3, "SearchForm", "a field's double click searches that field"},
        {Main().Category, KeyReturn, "CategoryForm", "the category box's double click edits the categories"},
        {Main().Colour[4], KeyReturn, "FontForm", "a field's swatch opens the font of that field"},
        {Main().LabelColour, KeyReturn, "FontForm", "the labels' swatch opens the labels' font"},
        {Main().ScrollColour, KeyReturn, "FontForm", "the memo's swatch opens the memo's font"},
        {Main().TheImage, KeyReturn, "FullImageForm", "the picture's double click shows it full size"},
        {Main().TheImage, KeySpace, "FullImageForm", "the picture takes Space as a button does"},
    };
    for (const Case& c : cases) {
        opened.clear();
        c.control->SetFocus();
        ASSERT_TRUE(c.control->TabStop()) << c.reason;
        int key = c.key;
        c.control->KeyDown(key, 0);
        EXPECT_EQ(key, KeyNone) << c.reason;  // used here, so it goes no further
        EXPECT_EQ(opened, std::vector<std::string>{c.dialog}) << c.reason;
    }
}

// Escape on a yes/no question of the main window is its No: the record stays, the database window opens
// without a save first.
TEST_F(MainWindowKeysTest, EscapeOnAQuestionIsItsNo) {
    struct Case {
        const char* question;
        std::function<void()> ask;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"DELETE this record ?", [this] { Main().DeleteButton->Click(); },
         [this] {
             EXPECT_EQ(program->RecordCount, 2) << "No deletes nothing";
             EXPECT_TRUE(opened.empty());
         }},
        {"Do you want to Save your recent changes ?",
         [this] {
             program->DatabaseModified = 1;
             Main().OpenButton->Click();
         },
         [this] {
             EXPECT_EQ(opened, std::vector<std::string>{"DBSetupForm"}) << "No goes on to the database window";
             EXPECT_EQ(program->DatabaseModified, 1) << "No saved nothing";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        opened.clear();
        Messages().ClearLog();
        Messages().PressEscape();
        c.ask();
        EXPECT_EQ(Messages().IgnoredEscapes(), 0);
        EXPECT_EQ(Messages().UnusedAnswers(), 0u) << "the question took the Escape";
        const std::vector<std::string> shown = Messages().Messages();
        ASSERT_EQ(shown, std::vector<std::string>{c.question});
        for (const ServiceEvent& e : Messages().Log())
            if (e.What == ServiceEvent::Kind::Message) EXPECT_EQ(e.Answer, IdNo);
        c.check();
    }
}

// Return in a field while the record is edited is part of the typing: the edit goes on unsaved and no
// search window opens.
TEST_F(MainWindowKeysTest, ReturnInAFieldDuringAnEditNeitherSavesNorSearches) {
    ASSERT_GE(program->RecordCount, 1);
    const std::string stored = program->RecordTable[0].Field[2];
    Main().DBEdit[2]->SetFocus();
    Main().DBEdit[2]->UserSetText(stored + " changed");
    ASSERT_TRUE(program->RecordModified);
    opened.clear();
    int key = KeyReturn;
    Main().DBEdit[2]->KeyDown(key, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(program->RecordModified) << "the edit goes on";
    EXPECT_EQ(program->RecordTable[0].Field[2], stored) << "nothing was saved";
    EXPECT_TRUE(Main().SaveButton->Enabled());
}

// The "+" button, like every button, is pressed by Return when it has the focus: a new record starts.
TEST_F(MainWindowKeysTest, ReturnOnTheFocusedAddButtonAddsARecord) {
    ASSERT_TRUE(Main().AddButton->TabStop());
    Main().AddButton->SetFocus();
    int key = KeyReturn;
    Main().AddButton->KeyDown(key, 0);
    EXPECT_EQ(key, KeyNone);
    EXPECT_TRUE(program->Inserting);
    EXPECT_TRUE(Main().SaveButton->Enabled());
}

// The settings dialogs without a cancel button close on Escape, as their close box closes them.
TEST_F(MainWindowKeysTest, EscapeClosesTheSettingsDialogsWithoutACancelButton) {
    struct Case {
        Form* form;
        Control* focused;
    };
    const std::vector<Case> cases{
        {program->FTPForm, program->FTPForm->FTPhost},
        {program->HTMLForm, nullptr},
        {program->SearchSetup, nullptr},
        {program->LangForm, nullptr},
    };
    for (const Case& c : cases) {
        bool escapeUsed = false;
        app->OnModal = [&](Form& f) {
            ASSERT_EQ(&f, c.form);
            Control* target = c.focused ? c.focused : &f;
            int key = KeyEscape;
            target->KeyDown(key, 0);
            escapeUsed = key == KeyNone;
            if (f.ModalResult() == MrNone) f.SetModalResult(MrOk);  // Escape failed: leave, and report it
        };
        EXPECT_EQ(c.form->ShowModal(), MrCancel) << c.form->Name();
        EXPECT_TRUE(escapeUsed) << c.form->Name();
    }
}

// Escape in every window does what its Cancel does, or without one its close box or Exit button; and
// nothing where that would lose work.
TEST_F(MainWindowKeysTest, EscapeIsTheCancelOfEveryWindow) {
    struct Case {
        Form* form;
        bool modal;
        const char* reason;
    };
    const std::vector<Case> cases{
        {program->DBSetupForm, true, "its Cancel"},
        {program->FTPForm, true, "its Cancel"},
        {program->HTMLForm, true, "its close box"},
        {program->SearchSetup, true, "its close box"},
        {program->LangForm, true, "its close box"},
        {program->SearchForm, true, "its Cancel"},
        {program->CategoryForm, true, "its Cancel"},
        {program->FontForm, true, "its Cancel"},
        {program->BrowserForm, true, "its Cancel"},
        {program->OverwriteForm, true, "its Cancel"},
        {program->UploadForm, true, "its Exit button, while nothing is being sent"},
        {program->PublishSetupForm, false, "its close box"},
        {program->KarvoForm, false, "its close box"},
        {program->RozizAForm, false, "its Close button"},
    };
    for (const Case& c : cases) {
        if (c.modal) {
            bool escapeUsed = false, closed = false;
            app->OnModal = [&](Form& f) {
                ASSERT_EQ(&f, c.form);
                Control* target = f.ActiveControl() ? f.ActiveControl() : &f;
                int key = KeyEscape;
                target->KeyDown(key, 0);
                escapeUsed = key == KeyNone;
                closed = f.ModalResult() != MrNone || !f.Visible();
                if (!closed) f.SetModalResult(MrOk);  // Escape failed: leave, and report it
            };
            c.form->ShowModal();
            EXPECT_TRUE(escapeUsed) << c.form->Name() << ": " << c.reason;
            EXPECT_TRUE(closed) << c.form->Name() << ": " << c.reason;
        } else {
            c.form->Show();
            ASSERT_TRUE(c.form->Visible()) << c.form->Name();
            Control* target = c.form->ActiveControl() ? c.form->ActiveControl() : c.form;
            int key = KeyEscape;
            target->KeyDown(key, 0);
            EXPECT_EQ(key, KeyNone) << c.form->Name() << ": " << c.reason;
            EXPECT_FALSE(c.form->Visible()) << c.form->Name() << ": " << c.reason;
        }
    }
}

// Escape in the FTP settings throws what was typed away, as Cancel does.
TEST_F(MainWindowKeysTest, EscapeInTheFtpSettingsThrowsTheTypingAway) {
    TFTPForm& ftp = *program->FTPForm;
    const std::string host = ftp.FTPhost->Text();
    app->OnModal = [&](Form&) {
        ftp.FTPhost->SetFocus();
        ftp.FTPhost->UserSetText("typed.example.org");
        int key = KeyEscape;
        ftp.FTPhost->KeyDown(key, 0);
    };
    EXPECT_EQ(ftp.ShowModal(), MrCancel);
    EXPECT_EQ(ftp.FTPhost->Text(), host);
}

// While files are being sent, Escape in the upload window does nothing: leaving would break the upload off.
TEST_F(MainWindowKeysTest, EscapeDuringAnUploadDoesNothing) {
    TUploadForm& upload = *program->UploadForm;
    upload.UploadRunning = 1;
    Messages().ClearLog();
    app->OnModal = [&](Form& f) {
        int key = KeyEscape;
        upload.SendButton->KeyDown(key, 0);
        EXPECT_EQ(f.ModalResult(), MrNone);
        EXPECT_TRUE(Messages().Log().empty()) << "no question, no sound";
        upload.UploadRunning = 0;
        f.SetModalResult(MrOk);
    };
    EXPECT_EQ(upload.ShowModal(), MrOk);
}

}  // namespace
}  // namespace fv::testing
