// The publishing settings dialog through the control model: its controls and initial values, the colour
// boxes and patches, the font patches, the image pickers, the publish folder, the percentage sums checked
// at OK, an activation that marks records only when a setting really changes, and the settings of a new
// database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/fs/files.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_list_box.h"
#include "platform/ui/image.h"
#include "program/picture_types.h"
#include "publish/font_form.h"
#include "publish/publish_setup_form.h"
#include "publish_forms_fixture.h"
#include "support/picture_files.h"

namespace fv::testing {
namespace {

// Three records give the marking checks something to mark, and the database folder is the
// temporary folder that the picker and publish-folder tests fill.
class PublishSetupFormTest : public PublishFormsFixture {
protected:
    void SetUp() override {
        PublishFormsFixture::SetUp();
        program->DatabaseDirectory = dir.Path();
        program->RecordCount = 3;
    }
    TPublishSetupForm& F() { return *program->PublishSetupForm; }
    ScriptedDialogs& Dialogs() { return app->ScriptedDialogBoxes(); }
    // "Every record marked" means each record's NeedsPublishing is set and RepublishAll is 1;
    // NoneMarked requires the reverse, with RepublishAll at 0.
    bool AllMarked() {
        for (int i = 0; i < program->RecordCount; ++i)
            if (!program->RecordTable[std::size_t(i)].NeedsPublishing) return false;
        return program->RepublishAll == 1;
    }
    bool NoneMarked() {
        for (int i = 0; i < program->RecordCount; ++i)
            if (program->RecordTable[std::size_t(i)].NeedsPublishing) return false;
        return program->RepublishAll == 0;
    }
    // Resetting the marks, DatabaseModified and the message log before a step lets each assertion
    // see only that step's effects.
    void ClearFlags() {
        for (int i = 0; i < program->RecordCount; ++i) program->RecordTable[std::size_t(i)].NeedsPublishing = 0;
        program->RepublishAll = 0;
        program->DatabaseModified = 0;
        Messages().ClearLog();
    }
    // UserSelect goes through the user's path, so the box's change handler runs. Plain SetText
    // elsewhere imitates a configuration restore, where no handler runs.
    void Select(ComboBox* box, const std::string& item) { box->UserSelect(box->IndexOf(item)); }
};

// Each row names a control, its starting text and, for edit controls only, its maximum length.
// Combo boxes carry 0 in the table, but the dynamic_cast skips their length check.
TEST_F(PublishSetupFormTest, ControlsAndTheirInitialValues) {
    EXPECT_EQ(F().Caption(), "General Publishing Setup Rules (KEEP THIS WINDOW ACTIVE WHILE REPUBLISHING)");
    struct TextCase {
        const char* name;
        std::string text;
        int maxLength;
    };
    const TextCase texts[] = {
        {"PageBackgroundColour", "Image", 0},   {"TableHeaderColour", "Image", 0},
        {"TableHeader", "Folivex", 0},          {"TableBackgroundColour", "Image", 0},
        {"Alt1TableBackgroundColour", "None", 0}, {"Alt2TableBackgroundColour", "None", 0},
        {"PageBackgroundImageFile", "", 0},     {"TableHeadingImageFile", "", 0},
        {"TableBackgroundImageFile", "", 0},    {"ImageWidth", "120", 4},
        {"ImageHeight", "80", 4},               {"ButtonWidth", "18", 2},
        {"ButtonHeight", "18", 2},              {"DetailPageTableWidth", "500", 4},
        {"DetailPageColumnWidthLABEL", "20", 2}, {"DetailPageColumnWidthDATA", "45", 2},
        {"DetailPageColumnWidthIMAGE", "35", 2}, {"QuickViewPageTableWidth", "500", 4},
        {"QuickViewFields", "1,2,3,4,5,6,7,8", 60}, {"DETAILLabelHAlign", "left", 0},
        {"DETAILDataHAlign", "left", 0},        {"DETAILImageHAlign", "center", 0},
        {"DETAILLabelVAlign", "middle", 0},     {"DETAILDataVAlign", "middle", 0},
        {"DETAILImageVAlign", "middle", 0},     {"QUICKHAlign", "left", 0},
        {"QUICKVAlign", "middle", 0},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.name);
        Control* control = F().Find<Control>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Text(), c.text);
        if (auto* e = dynamic_cast<Edit*>(control)) {
            EXPECT_EQ(e->MaxLength(), c.maxLength);
        }
    }
    // The ten QuickView column edits start at 20 for the first five and 0 for the rest, so they
    // already sum to 100.
    for (int k = 1; k <= 10; ++k) {
        auto* e = F().Find<Edit>("QuickViewPageColumnWidth" + std::to_string(k));
        ASSERT_NE(e, nullptr) << k;
        EXPECT_EQ(e->Text(), k <= 5 ? "20" : "0");
        EXPECT_EQ(e->MaxLength(), 2);
    }
    // The page box has 17 items from "Image" to "White", and the table box adds "None" before
    // "Image", making 18. The alternate-colour boxes also have 17 items but start with "None".
    EXPECT_EQ(F().PageBackgroundColour->Items().size(), 17u);
    EXPECT_EQ(F().PageBackgroundColour->Items()[0], "Image");
    EXPECT_EQ(F().PageBackgroundColour->Items()[16], "White");
    EXPECT_EQ(F().TableBackgroundColour->Items().size(), 18u);
    EXPECT_EQ(F().TableBackgroundColour->Items()[0], "None");
    EXPECT_EQ(F().TableBackgroundColour->Items()[1], "Image");
    EXPECT_EQ(F().Alt1TableBackgroundColour->Items().size(), 17u);
    EXPECT_EQ(F().Alt1TableBackgroundColour->Items()[0], "None");
    EXPECT_EQ(F().DETAILLabelHAlign->Items(), (std::vector<std::string>{"none", "left", "center", "right"}));
    EXPECT_EQ(F().QUICKVAlign->Items(), (std::vector<std::string>{"none", "top", "middle", "bottom"}));
    EXPECT_TRUE(F().ForcePublish->Checked());
    EXPECT_EQ(F().ForcePublish->Caption(), "Force Publish of ALL Pages every time.");
    EXPECT_FALSE(F().LinkImagesAtUpload->Checked());
    EXPECT_EQ(F().LinkImagesAtUpload->Caption(), "Link Images ONLY at Upload time");
    EXPECT_FALSE(F().ScaleImages->Checked());
    EXPECT_EQ(F().ScaleImages->Caption(), "Publish Images to Scale");
    EXPECT_EQ(F().PublishGroup->Caption(), "Publish from:");
    EXPECT_EQ(F().TableHeadingGroup->Caption(), "Table Heading (Image or Text)");
    EXPECT_EQ(F().C1Label->Caption(), "C1");
    EXPECT_EQ(F().C2Label->Caption(), "C2");
    EXPECT_EQ(F().InstructionLabel->Caption(), "Instruction Text Settings");
    EXPECT_FALSE(F().PublishFileList->Visible());
    EXPECT_EQ(F().PublishFileList->Mask(), "qlx*.*");
    // The same pictures as every other picture list of the program.
    for (FileListBox* list : {F().FileListBackground, F().FileListHeader, F().FileListTableBackground})
        EXPECT_EQ(list->Mask(), PictureMask) << list->Name();
    for (Image* preview : {F().OlePageBackground, F().OleTableHeading, F().OleTableBackground})
        EXPECT_FALSE(preview->Visible()) << preview->Name();
    // The wiring of the lists: each folder list feeds its file list, and the drive box feeds the
    // heading folder list.
    EXPECT_EQ(F().DirectoryListBackground->FileList, F().FileListBackground);
    EXPECT_EQ(F().DriveComboBox2->DirList, F().DirectoryListHeader);
    EXPECT_EQ(F().PublishDirectory->FileList, F().PublishFileList);
    EXPECT_TRUE(F().OKButton->Default);
    EXPECT_EQ(F().OKButton->Caption(), "OK");
}

// The default percentages sum to 100 in both tables, so OK closes with MrOk. It marks every record
// even though nothing changed, and moves the working directory from "/" back to the database
// folder.
TEST_F(PublishSetupFormTest, ValidPercentagesCloseTheDialogAndMarkEveryRecordEvenWithoutAChange) {
    ChangeDirectory("/");
    F().Show();
    ClearFlags();
    F().OKButton->Click();
    EXPECT_FALSE(F().Visible());
    EXPECT_EQ(F().ModalResult(), MrOk);
    EXPECT_TRUE(AllMarked());
    EXPECT_EQ(CurrentDirectory(), dir.Path());
    EXPECT_TRUE(Messages().Messages().empty());
}

// The Detail columns now read 20+46+35=101, and the QuickView ones 99+4×20=179. Only the Detail
// message appears, so that sum is checked first and the refusal stops there, with one exclamation
// beep, the form still showing and no marks.
TEST_F(PublishSetupFormTest, ADetailSumOtherThanAHundredIsRefusedBeforeTheQuickViewIsLookedAt) {
    F().Show();
    F().DetailPageColumnWidthDATA->UserSetText("46");
    F().QuickViewPageColumnWidth[0]->UserSetText("99");
    ClearFlags();
    F().OKButton->Click();
    EXPECT_TRUE(F().Visible());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The Detail Page column precentages must all add up to 100%"});
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Exclamation});
    EXPECT_TRUE(NoneMarked());
    EXPECT_EQ(F().DetailPageColumnWidthDATA->Text(), "46") << "the values stay for correction";
}

TEST_F(PublishSetupFormTest, AQuickViewSumOtherThanAHundredIsRefused) {
    F().Show();
    // A leading number is read and trailing text ignored, so "2x" counts 2 and the sum becomes
    // 4×20+2=82.
    F().QuickViewPageColumnWidth[4]->UserSetText("2x");  // reads 2: 82
    ClearFlags();
    F().OKButton->Click();
    EXPECT_TRUE(F().Visible());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The QuickView Page column precentages must all add up to 100%"});
    // A text with no leading digit counts as 0, giving 80; the tenth column's 20 then restores 100
    // and OK closes.
    F().QuickViewPageColumnWidth[4]->UserSetText("x");  // a letter counts as 0: 80
    F().QuickViewPageColumnWidth[9]->UserSetText("20");
    Messages().ClearLog();
    F().OKButton->Click();
    EXPECT_FALSE(F().Visible());
    EXPECT_TRUE(Messages().Messages().empty());
}

// The numbers are parsed, not compared as text. Signs, leading zeros and spaces are accepted, and
// an empty text counts as 0. "1000" and a 20-digit number both fail, so an oversized value never
// wraps round to 100.
TEST_F(PublishSetupFormTest, PercentageTextsAreReadWholeAndNeverCut) {
    // A configuration file may restore texts longer than the edits let anyone type.
    F().DetailPageColumnWidthLABEL->SetText("100");
    F().DetailPageColumnWidthDATA->SetText("  -0");
    F().DetailPageColumnWidthIMAGE->SetText("");
    for (std::size_t k = 0; k < 10; ++k) F().QuickViewPageColumnWidth[k]->SetText(k == 0 ? "+100" : "000");
    EXPECT_TRUE(F().ValidateDetailColumnWidths("100", "0", ""));
    EXPECT_FALSE(F().ValidateDetailColumnWidths("1000", "0", "0"));
    EXPECT_FALSE(F().ValidateDetailColumnWidths("10000000000000000000", "0", "0"));
    // Leading spaces and a trailing " %" are ignored, so 50+25+25 passes.
    EXPECT_TRUE(F().ValidateDetailColumnWidths(" 50", "25", "25 %"));
    Messages().ClearLog();
    // Both sums are 100 here ("100"+"  -0"+"" for Detail, "+100" plus nine "000" for QuickView),
    // so OK closes without a message.
    F().Show();
    F().OKButton->Click();
    EXPECT_FALSE(F().Visible());
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(PublishSetupFormTest, OkAlsoEndsAModalShowing) {
    // The modal hook runs while ShowModal waits, so clicking OK there must both close the form and
    // make ShowModal return MrOk.
    app->OnModal = [&](Form&) { F().OKButton->Click(); };
    EXPECT_EQ(F().ShowModal(), MrOk);
}

// Choosing a keyword leaves the patch, DatabaseModified and the marks alone. Choosing a real
// colour paints the patch, sets DatabaseModified and marks every record.
TEST_F(PublishSetupFormTest, ChoosingImageChangesNothingAndAColourColoursThePatchAndMarksEveryRecord) {
    ClearFlags();
    F().PageBackgroundSwatch->SetColor(ClWhite);
    Select(F().PageBackgroundColour, "Image");
    EXPECT_EQ(F().PageBackgroundSwatch->GetColor(), ClWhite);
    EXPECT_EQ(program->DatabaseModified, 0);
    EXPECT_TRUE(NoneMarked());

    Select(F().PageBackgroundColour, "Navy");
    EXPECT_EQ(F().PageBackgroundSwatch->GetColor(), ClNavy);
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_TRUE(AllMarked());
    // Marking also writes the republish file, with one 0x01 byte per record, three here.
    EXPECT_EQ(ReadWholeFile(dir.File(program->RepublishFileName)), std::string(3, '\x01'));

    struct BoxCase {
        ComboBox* box;
        Edit* patch;
        const char* keyword;
    };
    const BoxCase boxes[] = {
        {F().TableBackgroundColour, F().TableBackgroundSwatch, "Image"},
        {F().Alt1TableBackgroundColour, F().C1Swatch, "None"},
        {F().Alt2TableBackgroundColour, F().C2Swatch, "None"},
    };
    for (const BoxCase& b : boxes) {
        SCOPED_TRACE(b.box->Name());
        ClearFlags();
        Select(b.box, "Maroon");
        EXPECT_EQ(b.patch->GetColor(), ClMaroon);
        EXPECT_TRUE(AllMarked());
        ClearFlags();
        Select(b.box, b.keyword);
        EXPECT_EQ(b.patch->GetColor(), ClMaroon);
        EXPECT_TRUE(NoneMarked());
        // A typed decimal colour works too, and a long text is taken whole.
        b.box->UserSetText("32768");
        EXPECT_EQ(b.patch->GetColor(), ClGreen);
        b.box->UserSetText("000000000000000000000000000000065280");
        EXPECT_EQ(b.patch->GetColor(), ClLime);
    }
}

// The heading box's colour is copied into HeaderFont's colour and the HeaderColour patch, while
// the font's size stays "+2". Choosing "Image" changes neither the font nor the marks.
TEST_F(PublishSetupFormTest, TheTableHeadingColourIsAlsoTheColourOfTheHeaderFont) {
    program->HeaderFont = {"Red", " ", "+2", "Bold"};
    ClearFlags();
    Select(F().TableHeaderColour, "Blue");
    EXPECT_EQ(F().HeaderColour->GetColor(), ClBlue);
    EXPECT_EQ(program->HeaderFont.Colour, "Blue");
    EXPECT_EQ(program->HeaderFont.Size, "+2");
    EXPECT_TRUE(AllMarked());
    EXPECT_EQ(program->DatabaseModified, 1);
    ClearFlags();
    Select(F().TableHeaderColour, "Image");
    EXPECT_EQ(program->HeaderFont.Colour, "Blue");
    EXPECT_TRUE(NoneMarked());
}

// After real colours are chosen, repeated activations find every setting already applied, so they
// mark nothing and leave DatabaseModified at 0.
TEST_F(PublishSetupFormTest, AnActivationMarksNothingWhenNoSettingChanges) {
    Select(F().PageBackgroundColour, "Navy");
    Select(F().TableHeaderColour, "Red");
    Select(F().TableBackgroundColour, "Silver");
    Select(F().Alt1TableBackgroundColour, "Red");
    Select(F().Alt2TableBackgroundColour, "Blue");
    ClearFlags();
    for (int round = 0; round < 3; ++round) {
        F().Show();
        F().Hide();
    }
    EXPECT_TRUE(NoneMarked());
    EXPECT_EQ(program->DatabaseModified, 0);
}

// The activation recolours each patch from its box's restored text. The keyword "None" leaves C2's
// white patch as it was, and showing the colours alone counts as no change.
TEST_F(PublishSetupFormTest, AnActivationColoursThePatchesOfRestoredBoxes) {
    // As a configuration file restores them: texts set, no change handler.
    program->IsLoading = 1;
    F().PageBackgroundColour->SetText("Olive");
    F().TableBackgroundColour->SetText("Teal");
    F().Alt1TableBackgroundColour->SetText("Aqua");
    F().Alt2TableBackgroundColour->SetText("None");
    program->IsLoading = 0;
    ClearFlags();
    F().C2Swatch->SetColor(ClWhite);
    F().Show();
    EXPECT_EQ(F().PageBackgroundSwatch->GetColor(), ClOlive);
    EXPECT_EQ(F().TableBackgroundSwatch->GetColor(), ClTeal);
    EXPECT_EQ(F().C1Swatch->GetColor(), ClAqua);
    EXPECT_EQ(F().C2Swatch->GetColor(), ClWhite);
    EXPECT_TRUE(NoneMarked()) << "the patches only show the settings";
    EXPECT_EQ(program->DatabaseModified, 0);
}

// The heading text was set with no handler, so the header font is out of step with it until the
// activation syncs them. The activation then marks every record; the second activation finds them
// equal and marks nothing.
TEST_F(PublishSetupFormTest, AnActivationThatChangesTheHeaderFontMarksEveryRecord) {
    program->HeaderFont = {"Red", " ", "+2", "Bold"};
    F().TableHeaderColour->SetText("Purple");  // no change handler ran
    ClearFlags();
    F().Show();
    EXPECT_EQ(program->HeaderFont.Colour, "Purple");
    EXPECT_EQ(F().HeaderColour->GetColor(), ClPurple);
    EXPECT_TRUE(AllMarked());
    EXPECT_EQ(program->DatabaseModified, 1);
    F().Hide();
    ClearFlags();
    F().Show();
    EXPECT_TRUE(NoneMarked()) << "the next activation finds nothing to change";
}

// Each double-click takes the next answer from the scripted colour dialog queue. A named colour
// sets the box to its name and gives one default beep, and any other colour sets the box to its
// decimal value.
TEST_F(PublishSetupFormTest, APatchDoubleClickPicksAColourForItsBox) {
    struct PatchCase {
        Edit* patch;
        ComboBox* box;
    };
    const PatchCase patches[] = {
        {F().PageBackgroundSwatch, F().PageBackgroundColour},
        {F().TableBackgroundSwatch, F().TableBackgroundColour},
        {F().C1Swatch, F().Alt1TableBackgroundColour},
        {F().C2Swatch, F().Alt2TableBackgroundColour},
    };
    for (const PatchCase& c : patches) {
        SCOPED_TRACE(c.patch->Name());
        ClearFlags();
        Dialogs().colors.push_back(ClYellow);
        c.patch->DblClick();
        EXPECT_EQ(c.patch->GetColor(), ClYellow);
        EXPECT_EQ(c.box->Text(), "Yellow");
        EXPECT_EQ(program->DatabaseModified, 1);
        EXPECT_TRUE(AllMarked()) << "the box's colour is a setting of every page";
        EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Default});

        ClearFlags();
        Dialogs().colors.push_back(RGB(10, 20, 30));
        c.patch->DblClick();
        EXPECT_EQ(c.box->Text(), std::to_string(RGB(10, 20, 30)));

        ClearFlags();
        // A null answer is a cancelled dialog: the box keeps its text and nothing is marked, yet
        // DatabaseModified is still set.
        Dialogs().colors.push_back(std::nullopt);
        c.patch->DblClick();
        EXPECT_EQ(c.box->Text(), std::to_string(RGB(10, 20, 30)));
        EXPECT_EQ(program->DatabaseModified, 1) << "a cancelled colour dialog still counts";
        EXPECT_TRUE(NoneMarked());
    }
}

TEST_F(PublishSetupFormTest, TheHeaderPatchEditsTheHeaderFontAndTheHeadingColour) {
    program->HeaderFont = {"Red", " ", "+2", "Bold"};
    F().HeaderColour->SetColor(ClRed);
    TFontForm& font = *program->FontForm;
    ClearFlags();
    // The hook first proves that the header patch opens the font form loaded with the current
    // header font. It then changes the colour and size and confirms.
    app->OnModal = [&](Form& f) {
        ASSERT_EQ(&f, &font);
        EXPECT_EQ(font.ColourMenu->Text(), "Red");
        EXPECT_EQ(font.ColourSwatch->GetColor(), ClRed);
        EXPECT_EQ(font.FontSize->Text(), "+2");
        EXPECT_EQ(font.FontStyle->Text(), "Bold");
        font.ColourMenu->UserSelect(font.ColourMenu->IndexOf("Green"));
        font.FontSize->UserSetText("+3");
        font.OKButton->Click();
    };
    F().HeaderColour->DblClick();
    // Confirming writes the new colour and size into HeaderFont while keeping its style, and
    // carries the colour to the patch and the heading box, marking every record.
    EXPECT_EQ(program->HeaderFont.Colour, "Green");
    EXPECT_EQ(program->HeaderFont.Size, "+3");
    EXPECT_EQ(program->HeaderFont.Style, "Bold");
    EXPECT_EQ(F().HeaderColour->GetColor(), ClGreen);
    EXPECT_EQ(F().TableHeaderColour->Text(), "Green");
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_TRUE(AllMarked());
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Default});

    // Cancel leaves the font, the patch and the flags.
    ClearFlags();
    app->OnModal = [&](Form&) {
        font.ColourMenu->UserSelect(font.ColourMenu->IndexOf("Navy"));
        font.CancelButton->Click();
    };
    F().HeaderColour->DblClick();
    EXPECT_EQ(program->HeaderFont.Colour, "Green");
    EXPECT_EQ(F().HeaderColour->GetColor(), ClGreen);
    EXPECT_EQ(program->DatabaseModified, 0);
    EXPECT_TRUE(NoneMarked());
}

TEST_F(PublishSetupFormTest, TheInstructionPatchEditsTheInstructionFont) {
    program->InstructionFont = {"Silver", " ", "-1", "Bold Italic"};
    TFontForm& font = *program->FontForm;
    ClearFlags();
    // Confirming without a change still sets DatabaseModified but marks nothing, because nothing a
    // page shows has changed.
    app->OnModal = [&](Form&) {
        EXPECT_EQ(font.ColourMenu->Text(), "Silver");
        font.OKButton->Click();  // confirms without a change
    };
    F().InstructionColour->DblClick();
    EXPECT_EQ(program->InstructionFont.Colour, "Silver");
    EXPECT_EQ(F().InstructionColour->GetColor(), ClSilver);
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_TRUE(NoneMarked()) << "nothing changed that a page shows";

    ClearFlags();
    // The font button takes the scripted font dialog's answer. A Serif, size-11 italic font must
    // come back as face "Serif", size "2" and style " Italic ", and because the values differ,
    // every record is marked.
    Dialogs().fonts.push_back(Font{"Serif", 11, ClBlack, FsItalic, 0});
    app->OnModal = [&](Form&) {
        font.FontButton->Click();
        font.OKButton->Click();
    };
    F().InstructionColour->DblClick();
    EXPECT_EQ(program->InstructionFont.Face, "Serif");
    EXPECT_EQ(program->InstructionFont.Size, "2");
    EXPECT_EQ(program->InstructionFont.Style, " Italic ");
    EXPECT_TRUE(AllMarked());
}

TEST_F(PublishSetupFormTest, PickingAnImageNamesItPreviewsItAndMarksEveryRecord) {
    ASSERT_TRUE(MakeDirectory(dir.File("pics")));
    ASSERT_TRUE(WritePictureFile(dir.File("pics/back.gif")));
    ASSERT_TRUE(WritePictureFile(dir.File("pics/head.jpg")));
    ASSERT_TRUE(WriteWholeFile(dir.File("pics/notes.txt"), "text"));
    // Each row ties a folder list to its file list, the edit holding the chosen name and the
    // preview image.
    struct PickerCase {
        DirectoryListBox* folders;
        FileListBox* files;
        Edit* name;
        Image* preview;
    };
    const PickerCase pickers[] = {
        {F().DirectoryListBackground, F().FileListBackground, F().PageBackgroundImageFile, F().OlePageBackground},
        {F().DirectoryListHeader, F().FileListHeader, F().TableHeadingImageFile, F().OleTableHeading},
        {F().DirectoryListTableBackground, F().FileListTableBackground, F().TableBackgroundImageFile,
         F().OleTableBackground},
    };
    for (const PickerCase& c : pickers) {
        SCOPED_TRACE(c.files->Name());
        ASSERT_TRUE(c.folders->SetDirectory(dir.File("pics")));
        // The picture mask filters out notes.txt, so only the two pictures are listed.
        EXPECT_EQ(c.files->Items(), (std::vector<std::string>{"back.gif", "head.jpg"}));
        ClearFlags();
        c.files->UserSelect(1);
        EXPECT_EQ(c.name->Text(), "head.jpg");
        EXPECT_TRUE(c.preview->Visible());
        EXPECT_NE(c.preview->Picture(), nullptr);
        // The preview is loaded from the full path in the picked folder, while the edit holds only
        // the bare file name.
        EXPECT_EQ(app->ScriptedImageLoader().loaded.back(), dir.File("pics/head.jpg"));
        EXPECT_EQ(program->DatabaseModified, 1);
        EXPECT_TRUE(AllMarked());
    }
    // A file that has gone since the list was read: named, warned about, not previewed.
    ASSERT_TRUE(F().DirectoryListBackground->SetDirectory(dir.File("pics")));
    // The preview is hidden first, so the check shows that a failed load does not show it again.
    F().OlePageBackground->Hide();
    ASSERT_TRUE(RemoveFile(dir.File("pics/back.gif")));
    Messages().ClearLog();
    F().FileListBackground->UserSelect(0);
    EXPECT_EQ(F().PageBackgroundImageFile->Text(), "back.gif");
    EXPECT_FALSE(F().OlePageBackground->Visible());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The File [" + dir.File("pics/back.gif") + "] has not been located."});
}

// Moving the publish folder list sets the program's publish folder and DatabaseModified but marks
// no record. Its file list shows only names matching "qlx*.*".
TEST_F(PublishSetupFormTest, ThePublishFolderIsTheListsFolder) {
    ASSERT_TRUE(MakeDirectory(dir.File("site")));
    ASSERT_TRUE(WriteWholeFile(dir.File("site/qlx_index.htm"), "<HTML>"));
    ASSERT_TRUE(WriteWholeFile(dir.File("site/other.htm"), "<HTML>"));
    ClearFlags();
    ASSERT_TRUE(F().PublishDirectory->SetDirectory(dir.File("site")));
    EXPECT_EQ(program->PublishDirectory, dir.File("site"));
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_TRUE(NoneMarked());
    EXPECT_EQ(F().PublishFileList->Items(), std::vector<std::string>{"qlx_index.htm"});
    // Reselecting an entry of the list puts the program's publish folder back to the list's
    // folder, whatever value it held.
    program->PublishDirectory = "none";
    F().PublishDirectory->UserSelect(0);
    EXPECT_EQ(program->PublishDirectory, dir.File("site"));
}

// "Publish from" offers the folders a user publishes into, never the one where a publish keeps its state.
TEST_F(PublishSetupFormTest, ThePublishFolderListNeverOffersThePublishStateFolder) {
    for (const char* folder : {"site", "site/.folivex", "site/atsite", "site/.pictures"})
        ASSERT_TRUE(MakeDirectory(dir.File(folder)));
    ASSERT_TRUE(F().PublishDirectory->SetDirectory(dir.File("site")));
    const std::vector<std::string>& items = F().PublishDirectory->Items();
    // The user's own ".pictures" and "atsite" stay as the last two entries, while ".folivex" is
    // never listed.
    const std::vector<std::string> below(items.end() - 2, items.end());
    EXPECT_EQ(below, (std::vector<std::string>{".pictures", "atsite"})) << "a folder of the user's own stays";
    EXPECT_EQ(std::count(items.begin(), items.end(), ".folivex"), 0);
}

// Every edit listed is a setting that every page uses, so any typed change marks every record. The
// same holds for an alignment box and ScaleImages.
TEST_F(PublishSetupFormTest, SettingsOfEveryPageMarkEveryRecordAndTheSwitchesCountAsChanges) {
    for (Edit* e : {F().TableHeader, F().ImageWidth, F().ButtonHeight, F().DetailPageTableWidth,
                    F().DetailPageColumnWidthIMAGE, F().QuickViewPageTableWidth, F().QuickViewPageColumnWidth[7],
                    F().QuickViewFields, F().TableBackgroundImageFile}) {
        SCOPED_TRACE(e->Name());
        ClearFlags();
        e->UserSetText("9");
        EXPECT_TRUE(AllMarked());
        EXPECT_EQ(program->DatabaseModified, 1);
    }
    ClearFlags();
    Select(F().DETAILImageVAlign, "bottom");
    EXPECT_TRUE(AllMarked());
    ClearFlags();
    F().ScaleImages->Click();
    EXPECT_TRUE(AllMarked());
    // These two switches change no page, so they set DatabaseModified, which makes the exit offer
    // to save, but mark nothing.
    for (CheckBox* box : {F().ForcePublish, F().LinkImagesAtUpload}) {
        SCOPED_TRACE(box->Name());
        ClearFlags();
        box->Click();
        EXPECT_EQ(program->DatabaseModified, 1) << "the exit offers to save the switch";
        EXPECT_TRUE(NoneMarked());
    }
    // While a database loads, restored settings neither mark nor count as changes.
    ClearFlags();
    program->IsLoading = 1;
    F().TableHeader->SetText("Restored");
    F().ForcePublish->SetChecked(false);
    program->IsLoading = 0;
    EXPECT_TRUE(NoneMarked());
    EXPECT_EQ(program->DatabaseModified, 0);
}

// SetNewDatabaseDefaults needs stone.gif in the program folder. It creates "publish" below it and
// points both the program and the list there, even though the working directory starts at "/".
TEST_F(PublishSetupFormTest, ANewDatabasePublishesBelowTheStartFolderOnStone) {
    program->ProgramDirectory = dir.Path();
    ASSERT_TRUE(CopyFileBytes(std::string(FOLIVEX_SOURCE_DIR) + "/resources/stone.gif", dir.File("stone.gif")));
    ChangeDirectory("/");
    F().SetNewDatabaseDefaults(nullptr);
    EXPECT_TRUE(IsDirectory(dir.File("publish")));
    EXPECT_EQ(program->PublishDirectory, dir.File("publish"));
    EXPECT_EQ(F().PublishDirectory->Directory(), dir.File("publish"));
    // The three image pickers open on the program folder, where the shipped picture lies.
    for (DirectoryListBox* list : {F().DirectoryListBackground, F().DirectoryListHeader, F().DirectoryListTableBackground})
        EXPECT_EQ(list->Directory(), dir.Path()) << list->Name();
    EXPECT_EQ(F().PageBackgroundColour->Text(), "White");
    EXPECT_EQ(F().TableBackgroundColour->Text(), "Image");
    EXPECT_EQ(F().TableHeaderColour->Text(), "Red");
    EXPECT_EQ(F().TableHeader->Text(), "== Folivex ==");
    EXPECT_EQ(F().TableBackgroundImageFile->Text(), "stone.gif");
    EXPECT_TRUE(F().OleTableBackground->Visible());
    EXPECT_TRUE(F().ScaleImages->Checked());
    EXPECT_EQ(F().HeaderColour->GetColor(), ClRed);
    EXPECT_EQ(F().InstructionColour->GetColor(), ClSilver);
    EXPECT_EQ(CurrentDirectory(), dir.Path()) << "it ends in the database's folder";
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});

    // Without the shipped picture the name stays, with the missing-file warning and no preview.
    std::filesystem::remove(dir.File("stone.gif"));
    // The preview is hidden first, so the check shows the missing picture leaves it hidden. The
    // warning is the one message expected.
    F().OleTableBackground->Hide();
    F().SetNewDatabaseDefaults(nullptr);
    EXPECT_EQ(F().TableBackgroundImageFile->Text(), "stone.gif");
    EXPECT_FALSE(F().OleTableBackground->Visible());
    EXPECT_EQ(Messages().Messages().size(), 1u);
}

TEST_F(PublishSetupFormTest, TheEndReturnsToTheDatabaseFolder) {
    ChangeDirectory("/");
    // Destroying the form moves the working directory from "/" back to the database folder.
    F().FormDestroy(&F());
    EXPECT_EQ(CurrentDirectory(), dir.Path());
}

}  // namespace
}  // namespace fv::testing
