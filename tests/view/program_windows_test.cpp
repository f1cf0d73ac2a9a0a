// The whole program on Qt's loop: the splash for four seconds, then the main window, with pictures of
// both saved in the build folder to be looked at; every control of every form has its widget where the
// model puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/category_form.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/intro_form.h"
#include "app/progress_forms.h"
#include "app/startup.h"
#include "chartui/window/chart_window.h"
#include "import/import_wizard_form.h"
#include "platform/app/application.h"
#include "platform/fs/files.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/tab_sheet.h"
#include "program/program.h"
#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "support/temp_dir.h"
#include "view/qt_loop.h"
#include "view/qt_view.h"
#include "view/widgets.h"
#include "upload/ftp_form.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

// Counts the distinct pixel colours, sampling every second pixel in each direction, so a 200x100
// image is read at 100x50 = 5000 points; a plain window yields only a few colours, a picture many.
int DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

using ProgramWindowsTest = ViewProgramFixture;

TEST_F(ProgramWindowsTest, SplashForFourSecondsThenTheMainWindowWithPictures) {
    // Taken before the start so the time until the main window shows can be measured against the
    // splash's length.
    Millis start = loop.Now();
    ASSERT_TRUE(StartProgram(*program));
    QWidget* splash = view->WindowOf(*program->IntroForm);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->size(), QSize(222, 86));
    // A predicate that never holds makes RunUntil turn the loop for the whole 200 ms and come back
    // false; the main form must still be hidden after that wait.
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 200));
    EXPECT_FALSE(program->FolivexForm->Visible());

    // The picture is written under the test's picture path and read back from that same path for
    // the colour count.
    SavePicture(*program->IntroForm, "splash.png");
    QImage splashPicture(QString::fromStdString(PicturePath("splash.png")));
    EXPECT_GT(DistinctColours(splashPicture), 50) << "the shipped splash picture is shown, not a plain window";

    // The 8000 ms bound is only a ceiling; the check below needs at least the splash time less 50
    // ms of slack, so a main window shown too early still fails.
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible(); }, 8000));
    EXPECT_GE(loop.Now() - start, TIntroForm::SplashMillis - 50);
    EXPECT_FALSE(splash->isVisible());
    QWidget* main = view->WindowOf(*program->FolivexForm);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QString("Folivex: [v2.4]"));
    // The client widget is compared, not the outer window, which also holds the menu bar.
    EXPECT_EQ(view->ClientOf(*program->FolivexForm)->size(),
              QSize(program->FolivexForm->ClientWidth(), program->FolivexForm->ClientHeight()));
    EXPECT_TRUE(view->WindowOf(*program->LoadForm)->isVisible());

    // Let the main window's own start-up timer run before the picture is taken.
    loop.RunUntil([] { return false; }, 1200);
    SavePicture(*program->FolivexForm, "main_window.png");
    SavePicture(*program->LoadForm, "load_form.png");
    // No exit was asked for and no scripted message came up during the start; the message text is
    // streamed only when the check fails, so front() is read only when a message exists.
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(app.Scripted().Messages().empty()) << app.Scripted().Messages().front();
}

// The windows of the forms the start-up made, for what the view has built so far.
int FormWindows() {
    // Only top-level widgets that are FormWindows count, so other top-level widgets Qt makes do
    // not change the number.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<FormWindow*>(w)) ++n;
    return n;
}

TEST_F(ProgramWindowsTest, OnlyTheSplashHasItsWindowBeforeItPaintsAndTheOthersComeWhenShown) {
    ASSERT_TRUE(StartProgram(*program));
    // All 25 forms exist as model objects at once, even though their windows are built later.
    EXPECT_EQ(app.Forms().size(), 25u) << "every form is created at start, in its order";
    EXPECT_EQ(FormWindows(), 1) << "only the splash's window is made before the splash paints";
    EXPECT_EQ(view->WindowOf(*program->IntroForm)->findChild<QMenuBar*>(), nullptr) << "a window without a menu has no bar";
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible(); }, 8000));
    // Two more windows than before the splash ended: one each for the load form and the main form.
    EXPECT_EQ(FormWindows(), 3) << "the splash, then the load form and the main form as they are shown";
    EXPECT_TRUE(view->WindowOf(*program->FolivexForm)->isVisible());
    QMenuBar* bar = view->WindowOf(*program->FolivexForm)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->actions().isEmpty()) << "the main window's menu is on its bar";
    // A form never shown gets its window when it is first asked for, built as showing it would.
    QWidget* ftp = view->WindowOf(*program->FTPForm);
    ASSERT_NE(ftp, nullptr);
    EXPECT_FALSE(ftp->isVisible());
    EXPECT_EQ(FormWindows(), 4);
    EXPECT_EQ(view->ClientOf(*program->FTPForm)->size(), QSize(program->FTPForm->ClientWidth(), program->FTPForm->ClientHeight()));
}

// Counts the paint passes of the windows shown (the first window's children are painted in its pass).
struct PaintCounter : QObject {
    // Holds top-level windows rather than the painted widgets, so a paint of any child marks its
    // window as painted.
    QSet<QWidget*> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget*>(watched)->window());
        // Returning false lets every event go on to its widget; the filter only watches.
        return false;
    }
};

TEST_F(ProgramWindowsTest, TheSplashPaintsBeforeTheOtherFormsAreCreated) {
    PaintCounter counter;
    // Installed on the application, the filter sees the events of every object, including a splash
    // window that does not exist yet.
    qApp->installEventFilter(&counter);
    StartOptions options;
    struct Seen {
        int step;
        bool splashPainted;
        std::size_t forms;
    };
    std::vector<Seen> seen;
    // Called before each start-up step; each call records whether the splash window had been
    // painted by then and how many forms exist. IntroForm is still null in the earliest call,
    // hence the check.
    options.BeforeStep = [&](int step) {
        QWidget* splash = program->IntroForm ? view->WindowOf(*program->IntroForm) : nullptr;
        seen.push_back({step, splash && counter.painted.contains(splash), app.Forms().size()});
    };
    const bool started = StartProgram(*program, options);
    // Removed before the assert, so a failed start does not leave the application holding a filter
    // that is a local about to go out of scope.
    qApp->removeEventFilter(&counter);
    ASSERT_TRUE(started);
    // The first two calls come before the splash and the shopping-cart form, both at step 1.
    ASSERT_GE(seen.size(), 3u);
    // Call 0 runs before the splash is made, so it cannot be painted yet; every later call must
    // find the splash painted.
    EXPECT_FALSE(seen[0].splashPainted);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(seen[i].step));
        EXPECT_TRUE(seen[i].splashPainted) << "the splash is painted before the next form is created";
    }
    // At the second call exactly one form exists, so the splash painted before any other form was
    // created.
    EXPECT_EQ(seen[1].forms, 1u) << "only the splash exists when it has painted";
    EXPECT_EQ(app.Forms().size(), 25u);
}

TEST_F(ProgramWindowsTest, TheProgramItselfStartsAndPaintsItsSplash) {
    // The built program, asked to end once its first window has painted, as the start-up bench runs it.
    QProcess folivex;
    // The program runs in the test's temporary folder, so whatever it reads or writes at start is
    // kept there.
    folivex.setWorkingDirectory(QString::fromStdString(dir.Path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FOLIVEX_QUIT_WHEN_PAINTED", "1");
    // The offscreen platform lets the program paint without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    folivex.setProcessEnvironment(env);
    // The program's folder is a path given at compile time.
    folivex.start(QString::fromStdString(std::string(FOLIVEX_PROGRAM_DIR) + "/folivex"), {});
    ASSERT_TRUE(folivex.waitForStarted(30000));
    // A program that never painted would never end: the wait is only a bound for that failure.
    ASSERT_TRUE(folivex.waitForFinished(120000)) << "the program did not end after its first paint";
    // NormalExit rules out a crash; exit code 0 is the ordinary quit that follows the first paint.
    EXPECT_EQ(folivex.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(folivex.exitCode(), 0);
}

TEST_F(ProgramWindowsTest, TheMainWindowShowingARecord) {
    // A database with a few records in the start folder: the first load shows record 1.
    auto small = ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db");
    ASSERT_TRUE(small);
    // Written as folivex.db in the start folder, the database the start-up loads.
    ASSERT_TRUE(WriteWholeFile(dir.File("folivex.db"), *small));
    ASSERT_TRUE(StartProgram(*program));
    // Three records with loading finished means the first load is done and record 1 is on screen.
    ASSERT_TRUE(loop.RunUntil([&] { return program->RecordCount == 3 && !program->IsLoading; }, 10000));
    TFolivexForm& main = *program->FolivexForm;
    EXPECT_EQ(main.DBGroup->Caption(), "Record (1) of (3)");
    EXPECT_EQ(main.DBEdit[0]->Text(), "Jaguar XJ");
    // These label texts are set only so the saved picture shows readable names; nothing checks
    // them.
    main.DBLabel[0]->SetText("Model");
    main.DBLabel[3]->SetText("Engine (litres)");
    // 100 ms of loop turns let Qt paint the new texts before the picture is taken.
    loop.RunUntil([] { return false; }, 100);
    SavePicture(main, "main_window_record.png");
}

TEST_F(ProgramWindowsTest, TheMainWindowsCloseBoxEndsTheProgram) {
    ASSERT_TRUE(StartProgram(*program));
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible(); }, 8000));
    int destroyed = 0;
    // Hooked after start, this counter must see the load form's OnDestroy run exactly once when
    // the program ends.
    program->LoadForm->OnDestroy = [&](Component*) { ++destroyed; };
    // Closing the Qt window, as the close box does, must end the program with 0 as the only
    // recorded exit code.
    view->WindowOf(*program->FolivexForm)->close();
    EXPECT_EQ(exitCodes, (std::vector<int>{0}));
    EXPECT_EQ(destroyed, 1) << "every form's OnDestroy runs before the exit";
}

TEST_F(ProgramWindowsTest, EveryControlOfEveryFormHasItsWidgetWhereTheModelPutsIt) {
    ASSERT_TRUE(StartProgram(*program));
    // Refresh brings every widget in line with the model before any geometry is compared.
    view->Refresh();
    int checked = 0;
    // A std::function lets the lambda call itself for each child's own children.
    std::function<void(Control&)> visit = [&](Control& parent) {
        for (Control* c : parent.Controls()) {
            QWidget* w = view->WidgetOf(*c);
            ASSERT_NE(w, nullptr) << parent.Name() << "." << c->Name();
            auto* label = dynamic_cast<Label*>(c);
            // Controls Qt places itself skip the exact geometry check: tab sheets, aligned
            // controls, and auto-sized labels that do not wrap, whose size follows their text.
            // Such a label must still sit at the model's Left and Top.
            bool placedByQt = dynamic_cast<TabSheet*>(c) || c->GetAlign() != Align::None ||
                              (label && label->AutoSize && !label->WordWrap);
            if (!placedByQt) {
                EXPECT_EQ(w->geometry(), QRect(c->Left(), c->Top(), c->Width(), c->Height()))
                    << parent.Name() << "." << c->Name();
                ++checked;
            } else if (label) {
                EXPECT_EQ(w->pos(), QPoint(c->Left(), c->Top())) << parent.Name() << "." << c->Name();
            }
            // Tab sheets are left out of the hidden check as they are of the geometry check.
            if (!dynamic_cast<TabSheet*>(c)) {
                EXPECT_EQ(w->isHidden(), !c->Visible()) << c->Name();
            }
            visit(*c);
        }
    };
    for (Form* f : app.Forms()) {
        ASSERT_NE(view->WindowOf(*f), nullptr) << f->Name();
        EXPECT_EQ(view->ClientOf(*f)->size(), QSize(f->ClientWidth(), f->ClientHeight())) << f->Name();
        visit(*f);
    }
    // More than 10 exactly checked controls guards against a walk that silently checks almost
    // nothing.
    EXPECT_GT(checked, 10);
}

TEST_F(ProgramWindowsTest, DoubleClickingTheCategoryBoxOpensTheCategoryDialog) {
    // The help page tells users to add categories this way: anywhere on the box, not only on its edge.
    ASSERT_TRUE(StartProgram(*program));
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible() && !program->IsLoading; }, 8000));
    Form* shown = nullptr;
    // Called when a form is shown modally: it notes which form came up and sets Cancel, so the
    // modal call returns and the test goes on.
    app.OnModal = [&](Form& f) {
        shown = &f;
        f.SetModalResult(MrCancel);
    };
    auto* box = qobject_cast<QComboBox*>(view->WidgetOf(*program->FolivexForm->Category));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    // The double-click lands on the centre of the box's line edit, inside the box rather than on
    // its border.
    QTest::mouseDClick(box->lineEdit(), Qt::LeftButton, {}, box->lineEdit()->rect().center());
    EXPECT_EQ(shown, static_cast<Form*>(program->CategoryForm));
}

TEST_F(ProgramWindowsTest, CaptionsAndBuiltInTextsShowWhole) {
    ASSERT_TRUE(StartProgram(*program));
    view->Refresh();
    std::vector<std::string> clipped;
    // The text's width on screen and the room the widget keeps beside it (frame and padding).
    auto check = [&](Control& c, const std::string& text, int padding) {
        QWidget* w = view->WidgetOf(c);
        ASSERT_NE(w, nullptr) << c.Name();
        const int needed = w->fontMetrics().horizontalAdvance(QString::fromStdString(text)) + padding;
        if (needed > w->width())
            clipped.push_back(c.Name() + ": " + std::to_string(needed) + " > " + std::to_string(w->width()));
    };
    // Buttons keep 12 pixels beside their text, edits 8; labels are checked with no padding.
    constexpr int ButtonPadding = 12, EditPadding = 8;
    TCategoryForm& categories = *program->CategoryForm;
    check(*categories.Button1, categories.Button1->Caption(), ButtonPadding);
    for (Label* label : {categories.Label1, categories.Label2}) check(*label, label->Caption(), 0);
    TLangForm& lang = *program->LangForm;
    for (Label* label : {lang.Label1, lang.Label2, lang.Label3, lang.Label4, lang.PageTextsHeading,
                         lang.PagePublishHeading, lang.SearchTextsHeading, lang.SearchPublishHeading})
        check(*label, label->Caption(), 0);
    for (Edit* text : lang.TextEdits) check(*text, text->Text(), EditPadding);
    for (Edit* real : lang.RealEdits) check(*real, real->Text(), EditPadding);
    // Comparing with an empty vector makes a failure print every clipped control with both widths.
    EXPECT_EQ(clipped, std::vector<std::string>{});

    // The CRLF-separated text gives the list three lines for the saved picture.
    categories.CatList->SetText("Executive\r\n4x4\r\nSport");
    categories.NewName->SetText("Off-road");
    categories.Show();
    view->Refresh();
    SavePicture(categories, "category_form.png");
    categories.Hide();
}

TEST_F(ProgramWindowsTest, OnANewDatabaseTheFirstClickOnPlusAfterRenamingALabelAddsARecord) {
    ASSERT_TRUE(StartProgram(*program));
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible() && !program->IsLoading; }, 8000));
    TFolivexForm& main = *program->FolivexForm;
    app.OnModal = [&](Form& f) {
        // Only the database setup form may come up modally here; naming a database and pressing
        // New creates it.
        ASSERT_EQ(&f, static_cast<Form*>(program->DBSetupForm));
        program->DBSetupForm->SelectedDatabase->SetText("stock");
        program->DBSetupForm->NewButton->Click();
    };
    main.OpenButton->Click();
    // Cleared so later modal forms do not reach this handler, whose assertion would fail on them.
    app.OnModal = nullptr;
    ASSERT_TRUE(loop.RunUntil([&] { return !program->IsLoading && program->DatabaseFileName == "stock.db"; }, 8000));
    ASSERT_EQ(program->RecordCount, 0);
    QWidget* window = view->WindowOf(main);
    // The focus and key checks below need the main window active, so it is activated and waited
    // for first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Cleared so only messages raised by the clicks below are checked.
    app.Scripted().ClearLog();

    // The user renames the first label and tabs on (to the next label), then goes into the category box.
    QWidget* label = view->WidgetOf(*main.DBLabel[0]);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    // Ctrl+A selects the label's old text so the typed word replaces it.
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(label, "Make");
    QTest::keyClick(label, Qt::Key_Tab);
    EXPECT_EQ(main.DBLabel[0]->Text(), "Make");
    view->WidgetOf(*main.Category)->setFocus();
    ASSERT_TRUE(loop.RunUntil([&] { return main.Category->Focused(); }, 3000));

    // This click also takes focus from the category box; leaving the box must choose nothing, and
    // the same first click must still add one record.
    QTest::mouseClick(view->WidgetOf(*main.AddButton), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(app.Scripted().Messages(), std::vector<std::string>{}) << "leaving the box chooses nothing";
    EXPECT_EQ(program->RecordCount, 1);
    EXPECT_EQ(program->Inserting, 1);
    EXPECT_EQ(main.Category->Text(), "Category A");
}

// Every window a user can resize, made small on screen: each control that shows lies in the scrolling
// client area, and scrolling to it brings it into the window's view. The main window made large shows its
// wider field boxes and memo.
TEST_F(ProgramWindowsTest, EveryResizableWindowMadeSmallScrollsToEachOfItsControls) {
    ASSERT_TRUE(StartProgram(*program));
    ASSERT_TRUE(loop.RunUntil([&] { return program->FolivexForm->Visible() && !program->IsLoading; }, 8000));
    // Each size is below the form's laid-out client size, so the window has to scroll.
    const struct {
        Form* form;
        int width, height;
    } cases[] = {
        {program->FolivexForm, 420, 320}, {program->ImportWizardForm, 400, 250}, {program->LangForm, 400, 250},
        {program->HTMLForm, 400, 250},    {program->RozizAForm, 300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->Name());
        Form& f = *c.form;
        // A form is shown so its window is laid out as on screen.
        if (!f.Visible()) f.Show();
        f.SetClientSize(c.width, c.height);
        view->Refresh();
        auto* window = dynamic_cast<FormWindow*>(view->WindowOf(f));
        ASSERT_NE(window, nullptr);
        QScrollArea* area = window->ScrollArea();
        QWidget* client = view->ClientOf(f);
        ASSERT_EQ(area->widget(), client);
        // The window may be no wider than the width asked for, unless the form's minimum client
        // width is larger: 420 asked with a minimum of 500 allows up to 500.
        EXPECT_LE(window->width(), std::max(c.width, f.MinimumClientWidth()));
        // The scroll bars reach the whole client area.
        EXPECT_GE(area->horizontalScrollBar()->maximum(), client->width() - area->viewport()->width());
        EXPECT_GE(area->verticalScrollBar()->maximum(), client->height() - area->viewport()->height());
        int checked = 0;
        std::function<void(Control&)> visit = [&](Control& parent) {
            for (Control* control : parent.Controls()) {
                QWidget* w = view->WidgetOf(*control);
                // Controls with no widget, not visible within the client, or zero wide cannot be
                // scrolled to and are skipped.
                if (!w || !w->isVisibleTo(client) || w->width() == 0) continue;
                ++checked;
                // The position in client coordinates, the same frame as the scroll values.
                const QRect inClient(w->mapTo(client, QPoint(0, 0)), w->size());
                EXPECT_TRUE(client->rect().contains(inClient)) << control->Name();
                // Scrolled as far as the control's corner, as far as the bars go.
                area->horizontalScrollBar()->setValue(inClient.x());
                area->verticalScrollBar()->setValue(inClient.y());
                const QRect inView(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(area->viewport()->rect().intersects(inView)) << control->Name() << " cannot be scrolled to";
                // Only a control that fits inside the viewport must show whole; a larger one need
                // only overlap it.
                if (w->width() <= area->viewport()->width() && w->height() <= area->viewport()->height()) {
                    EXPECT_TRUE(area->viewport()->rect().contains(inView)) << control->Name() << " shows only in part";
                }
                visit(*control);
            }
        };
        visit(f);
        EXPECT_GT(checked, 3);
        if (&f == program->FolivexForm) SavePicture(f, "main_window_small.png");
        if (&f == program->HTMLForm) SavePicture(f, "html_form_small.png");
        // The main window stays shown, since the checks after the loop resize and picture it.
        if (&f != program->FolivexForm) f.Hide();
    }

    TFolivexForm& main = *program->FolivexForm;
    // At this size the layout widens the field boxes and the memo, which the widths below check.
    main.SetClientSize(1180, 760);
    view->Refresh();
    QWidget* memo = view->WidgetOf(*main.ScrollBox);
    EXPECT_EQ(memo->geometry(), QRect(main.ScrollBox->Left(), main.ScrollBox->Top(), main.ScrollBox->Width(),
                                      main.ScrollBox->Height()));
    EXPECT_EQ(view->WidgetOf(*main.DBEdit[0])->width(), main.DBEdit[0]->Width());
    EXPECT_GT(main.DBEdit[0]->Width(), 400);
    auto* window = dynamic_cast<FormWindow*>(view->WindowOf(main));
    EXPECT_FALSE(window->ScrollArea()->horizontalScrollBar()->isVisible())
        << "a large window does not scroll: window " << window->width() << " x " << window->height() << ", viewport "
        << window->ScrollArea()->viewport()->width() << " x " << window->ScrollArea()->viewport()->height();
    EXPECT_EQ(view->ClientOf(main)->size(), QSize(1180, 760));
    SavePicture(main, "main_window_large.png");
}

}  // namespace
}  // namespace fv
