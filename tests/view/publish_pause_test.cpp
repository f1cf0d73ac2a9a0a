// The main window while a publish runs, as the screen shows it: the window takes no input, and the record
// editor's Save and Cancel buttons are drawn as they act, disabled, whether the record on screen was being
// edited or not; after the run every button is drawn as the record editor's state says.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit.h"
#include "publish/publish_message_form.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

class PublishPauseTest : public ViewProgramFixture {
protected:
    void SetUp() override {
        ViewProgramFixture::SetUp();
        auto small = ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db");
        ASSERT_TRUE(small);
        ASSERT_TRUE(WriteWholeFile(dir.File("folivex.db"), *small));
        ASSERT_TRUE(StartProgram(*program));
        ASSERT_TRUE(loop.RunUntil(
            [&] { return program->RecordCount == 3 && !program->IsLoading && program->FolivexForm->Visible(); }, 10000));
        ASSERT_TRUE(MakeDirectory(dir.File("site")));
        program->PublishDirectory = dir.File("site");
        program->PublishMessageForm->DontShow->SetChecked(true);
        main = program->FolivexForm;
    }

    // A button as the screen shows it now: the window's painted surface, not a fresh drawing.
    QImage OnScreen(Button* button) {
        loop.ProcessPending();
        QWidget* window = view->WindowOf(*main);
        QWidget* w = view->WidgetOf(*button);
        const QImage all = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        return all.copy(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    bool QtEnabled(Button* button) { return view->WidgetOf(*button)->isEnabled(); }

    struct DuringRun {
        int looks = 0;             // times the run was looked at
        int saveDrawnEnabled = 0;  // of those, times Save was drawn as the enabled button
        int saveDrawnOther = 0;    // ... drawn as neither the disabled nor the enabled one
        int takingInput = 0;       // ... times Save, Cancel or the window took input in Qt
    };

    // Publishes with the button, looking at the screen each time the run reads its clock.
    DuringRun Publish(const QImage& disabledLook, const QImage& enabledLook) {
        DuringRun seen;
        main->PublishClock = [&] {
            ++seen.looks;
            const QImage save = OnScreen(main->SaveButton);
            seen.saveDrawnEnabled += save == enabledLook;
            seen.saveDrawnOther += save != enabledLook && save != disabledLook;
            seen.takingInput += QtEnabled(main->SaveButton) || QtEnabled(main->CancelButton) ||
                                view->WindowOf(*main)->isEnabled();
            return std::time_t(1796738639);
        };
        main->PublishItButton->Click();
        main->PublishClock = nullptr;
        return seen;
    }

    TFolivexForm* main = nullptr;
};

TEST_F(PublishPauseTest, SaveAndCancelAreDrawnDisabledWhileARunGoesAndAsTheEditorSaysAfterIt) {
    // Browsing: Save is off. Editing a field turns it on, and the screen shows both looks.
    ASSERT_FALSE(main->SaveButton->Enabled());
    const QImage disabledLook = OnScreen(main->SaveButton);
    main->DBEdit[1]->SetText("changed");
    ASSERT_TRUE(main->SaveButton->Enabled());
    ASSERT_TRUE(main->CancelButton->Enabled());
    const QImage enabledLook = OnScreen(main->SaveButton);
    ASSERT_NE(disabledLook, enabledLook) << "the two looks can be told apart";

    // A run from an edited record: the run saves the record first, so it ends browsing.
    const DuringRun fromEdit = Publish(disabledLook, enabledLook);
    ASSERT_GT(fromEdit.looks, 0) << "the run went";
    EXPECT_EQ(fromEdit.saveDrawnEnabled, 0);
    EXPECT_EQ(fromEdit.saveDrawnOther, 0);
    EXPECT_EQ(fromEdit.takingInput, 0);
    EXPECT_FALSE(main->SaveButton->Enabled());
    EXPECT_FALSE(QtEnabled(main->SaveButton));
    EXPECT_FALSE(QtEnabled(main->CancelButton));
    EXPECT_TRUE(QtEnabled(main->AddButton));
    EXPECT_EQ(OnScreen(main->SaveButton), disabledLook);
    EXPECT_NE(ReadWholeFile(dir.File("folivex.db")).value_or("").find("changed"), std::string::npos)
        << "the edited record was saved before the run";

    // A run from browsing: the same during the run, and every button back as it was.
    const QImage addBefore = OnScreen(main->AddButton);
    const DuringRun fromBrowse = Publish(disabledLook, enabledLook);
    ASSERT_GT(fromBrowse.looks, 0);
    EXPECT_EQ(fromBrowse.saveDrawnEnabled, 0);
    EXPECT_EQ(fromBrowse.saveDrawnOther, 0);
    EXPECT_EQ(fromBrowse.takingInput, 0);
    EXPECT_EQ(OnScreen(main->SaveButton), disabledLook);
    EXPECT_EQ(OnScreen(main->AddButton), addBefore);
    EXPECT_TRUE(QtEnabled(main->AddButton));
    EXPECT_TRUE(view->WindowOf(*main)->isEnabled());
}

}  // namespace
}  // namespace fv
