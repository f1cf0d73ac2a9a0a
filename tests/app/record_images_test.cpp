// The record images, driven as a user drives them: the image picker's three results and the record's
// image paths, the preview and the full view.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/database_dialogs_fixture.h"
#include "app/folivex_form.h"
#include "app/full_image_form.h"
#include "app/image_form.h"
#include "platform/ui/button.h"
#include "support/picture_files.h"

namespace fv::testing {
namespace {

// Fixture with two records set straight into the table, not loaded. Record 1 is on screen and its
// second image slot names b.gif. The picker starts in the pics folder. The publish marks and the
// message log are cleared, so each test sees only what its own pick changes.
class RecordImagesTest : public DatabaseDialogsTest {
protected:
    void SetUp() override {
        DatabaseDialogsTest::SetUp();
        std::filesystem::create_directories(dir.File("pics"));
        // The text file sits beside the two pictures, so the file list in the OK test shows that
        // only a.jpg and b.gif are offered.
        for (const char* f : {"pics/a.jpg", "pics/b.gif"}) ASSERT_TRUE(WritePictureFile(dir.File(f)));
        Touch("pics/notes.txt");
        program->RecordCount = 2;
        program->RecordTable[0].Field[0] = "one";
        program->RecordTable[1].Field[0] = "two";
        program->RecordTable[0].Image[1] = dir.File("pics/b.gif");
        // CurrentRecord counts from 1 and CopyRecordToScreen takes a 0-based index, so 1 and 0
        // both name the first record.
        program->CurrentRecord = 1;
        Main().CopyRecordToScreen(nullptr, 0);
        program->LastImageDirectory = dir.File("pics");
        for (auto& r : program->RecordTable) r.NeedsPublishing = 0;
        Messages().ClearLog();
    }
    // Clicks a slot button and runs act inside the picker while it is modal. It returns the
    // dialog's modal result as it stands after act, or -1 if no dialog opened. The tests below
    // expect 1 after OK, 2 after Cancel and 5 after Clear Image.
    int Pick(Button* slotButton, const std::function<void(TImageForm&)>& act) {
        int result = -1;
        app->OnModal = [&](Form& f) {
            act(*program->ImageForm);
            // The result is read inside the hook, after act has closed the picker, because nothing
            // else reports it back to the test.
            result = f.ModalResult();
        };
        slotButton->Click();
        return result;
    }
};

// OK writes the full path only into the edit buffer EditImagePaths and shows its radio button
// checked. The record's own slot changes only at Save, yet the record is marked for publishing at
// once. The working directory returns to the database folder after the picker's browsing.
TEST_F(RecordImagesTest, OkSetsTheSlotToTheFullPathAndShowsIt) {
    EXPECT_EQ(Pick(Main().Image1Button, [](TImageForm& p) {
                  EXPECT_EQ(p.FileList->Items(), (std::vector<std::string>{"a.jpg", "b.gif"}));
                  p.FileList->UserSelect(0);
                  p.OKButton->Click();
              }),
              1);
    EXPECT_EQ(program->EditImagePaths[0], dir.File("pics/a.jpg"));
    EXPECT_TRUE(Main().RadioButton1->Visible());
    EXPECT_TRUE(Main().RadioButton1->Checked());
    EXPECT_TRUE(Main().TheImage->Visible());
    EXPECT_EQ(program->RecordModified, 1);
    EXPECT_EQ(program->RecordTable[0].Image[0], "") << "the record changes when it is saved";
    EXPECT_EQ(program->RecordTable[0].NeedsPublishing, 1);
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
    Main().SaveButton->Click();
    EXPECT_EQ(program->RecordTable[0].Image[0], dir.File("pics/a.jpg"));
}

// Cancel keeps the slot and the marks. The folder the picker was left in is still remembered for
// its next opening.
TEST_F(RecordImagesTest, CancelChangesNothingAndMarksNothing) {
    EXPECT_EQ(Pick(Main().Image2Button, [](TImageForm& p) {
                  EXPECT_EQ(p.CurrentImageFile->Text(), p.FileList->FileName());
                  EXPECT_TRUE(p.ImageSelect->Visible());
                  // Moving to "/" before cancelling shows that LastImageDirectory follows where
                  // the picker closed, even on Cancel.
                  p.DirList->SetDirectory("/");
                  p.CancelButton->Click();
              }),
              2);
    EXPECT_EQ(program->EditImagePaths[1], dir.File("pics/b.gif"));
    EXPECT_EQ(program->RecordTable[0].NeedsPublishing, 0);
    EXPECT_EQ(program->RecordModified, 0);
    EXPECT_EQ(program->LastImageDirectory, "/") << "the picker opens where it was last closed";
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
}

// Clear Image empties only the edit buffer's slot and starts an edit, as a pick does.
TEST_F(RecordImagesTest, ClearImageEmptiesTheSlotAndHidesItsButton) {
    EXPECT_EQ(Pick(Main().Image2Button, [](TImageForm& p) { p.ClearImageButton->Click(); }), 5);
    EXPECT_EQ(program->EditImagePaths[1], "");
    EXPECT_FALSE(Main().RadioButton2->Visible());
    EXPECT_EQ(program->RecordModified, 1);
    EXPECT_EQ(program->RecordTable[0].NeedsPublishing, 1);
}

TEST_F(RecordImagesTest, DuringAnInsertThePickerShowsTheNewRecordsSlotNotAStaleEntry) {
    // Index 2 is the first row past the two records, where the insert places its record; the path
    // planted there must not show in the picker.
    program->RecordTable[2].Image[0] = dir.File("pics/a.jpg");  // left over in the unused entry
    Main().AddButton->Click();
    Pick(Main().Image1Button, [](TImageForm& p) {
        EXPECT_EQ(p.CurrentImageFile->Text(), "");
        p.FileList->UserSelect(1);
        p.OKButton->Click();
    });
    EXPECT_EQ(program->EditImagePaths[0], dir.File("pics/b.gif"));
    EXPECT_EQ(program->Inserting, 1);
}

TEST_F(RecordImagesTest, ASlotWithoutAPictureOpensThePickerWithoutTheLastOnesPreview) {
    // Slot 2 shows b.gif in the preview; slot 1 has no image, slot 3 names a file that is gone.
    Pick(Main().Image2Button, [](TImageForm& p) {
        EXPECT_TRUE(p.ImageSelect->Visible());
        p.CancelButton->Click();
    });
    program->EditImagePaths[2] = dir.File("pics/gone.gif");
    // Runs twice: slot 1 has an empty path and slot 3 names a missing file, and neither may
    // inherit slot 2's preview.
    for (Button* slot : {Main().Image1Button, Main().Image3Button}) {
        // Opening slot 2 first each time puts b.gif in the preview just before the slot under test
        // is opened.
        Pick(Main().Image2Button, [](TImageForm& p) { p.CancelButton->Click(); });
        Pick(slot, [&](TImageForm& p) {
            EXPECT_FALSE(p.ImageSelect->Visible()) << slot->Name() << ": no picture of another slot";
            EXPECT_EQ(p.ImageSelect->Picture(), nullptr) << slot->Name();
            EXPECT_EQ(p.CurrentImageFile->Text(), "") << slot->Name();
            // The file shown before is a new choice here: selecting it shows it again.
            app->ScriptedImageLoader().loaded.clear();
            // Selecting b.gif by name must load it again, since the earlier preview was cleared.
            p.FileList->UserSelect(p.FileList->IndexOf("b.gif"));
            EXPECT_EQ(app->ScriptedImageLoader().loaded, std::vector<std::string>{dir.File("pics/b.gif")});
            EXPECT_TRUE(p.ImageSelect->Visible()) << slot->Name();
            p.CancelButton->Click();
        });
    }
}

// With no record the slot button shows only the message. The picker form is then driven directly
// to check that one selection followed by a click loads its file once, not twice.
TEST_F(RecordImagesTest, NoRecordNoPickerAndPreviewLoadsAFileOnce) {
    program->RecordCount = 0;
    Main().Image3Button->Click();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{
        "You must have at least 1 Record to use this option. Click on '+' to add a new record."});

    TImageForm& p = *program->ImageForm;
    p.DirList->SetDirectory(dir.File("pics"));
    app->ScriptedImageLoader().loaded.clear();
    p.FileList->UserSelect(0);
    p.FileList->MouseDown(MouseButton::Left, 0, 1, 1);
    p.FileList->MouseUp(MouseButton::Left, 0, 1, 1);
    EXPECT_EQ(app->ScriptedImageLoader().loaded, std::vector<std::string>{dir.File("pics/a.jpg")});

    // The arrow keys move through the list: the picture follows when the key comes up.
    int key = KeyDown;
    // KeyDown takes the key by reference, hence the variable. The picture changes only on KeyUp,
    // after the selection has moved to index 1.
    p.FileList->KeyDown(key, 0);
    p.FileList->UserSelect(1);
    p.FileList->KeyUp(key, 0);
    EXPECT_EQ(app->ScriptedImageLoader().loaded,
              (std::vector<std::string>{dir.File("pics/a.jpg"), dir.File("pics/b.gif")}));
}

// Scale turns stretching off and leaves the focus on the Help button. Double-clicking the shown
// image opens the full view with its own picture object of the same width.
TEST_F(RecordImagesTest, ScaleTogglesAndTheFullViewShowsACopy) {
    EXPECT_TRUE(Main().TheImage->Stretch());
    Main().ScaleButton->Click();
    EXPECT_FALSE(Main().TheImage->Stretch());
    EXPECT_TRUE(Main().HelpButton->Focused());
    Main().RadioButton2->Click();
    ASSERT_TRUE(Main().TheImage->Visible());
    bool shown = false;
    app->OnModal = [&](Form& f) {
        shown = &f == program->FullImageForm;
        TFullImageForm& full = *program->FullImageForm;
        ASSERT_NE(full.Image->Picture(), nullptr);
        EXPECT_NE(full.Image->Picture(), Main().TheImage->Picture());
        EXPECT_EQ(full.Image->Picture()->Width, Main().TheImage->Picture()->Width);
        // BitBtn1 closes the full view so the modal call returns.
        full.BitBtn1->Click();
    };
    Main().TheImage->DblClick();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace fv::testing
