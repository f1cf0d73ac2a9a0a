// The view of the control model: a widget per control at the model's geometry, its window placed and
// shown as the form says, and model changes shown without echoing back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <vector>

#include "platform/ui/bevel.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/memo.h"
#include "platform/ui/page_control.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/tab_sheet.h"
#include "platform/ui/up_down.h"
#include "view/qt_view_fixture.h"

namespace fv {
namespace {

// ---- widgets and places

TEST_F(ViewTest, EveryKindGetsItsWidgetAtTheControlsPlaceInTheClientArea) {
    // The ampersand in the caption marks an access key, which the widget is expected to leave out
    // of the text it shows.
    auto* label = Add<Label>(nullptr, "Label1", 8, 280, 120, 13, "&Name:");
    label->AutoSize = false;  // set after the control is placed, as forms do: the view reads it on the next turn
    // Each case pairs a control with the Qt class its widget must inherit. inherits() also accepts
    // subclasses, so a "QWidget" entry only asks for some widget at the right place.
    struct Case {
        Control* control;
        const char* qtClass;
    };
    // Some kinds share a Qt class: Button and BitBtn both expect QPushButton, Label and Image both
    // expect QLabel, and GroupBox and RadioGroup both expect QGroupBox.
    const std::vector<Case> cases = {
        {label, "QLabel"},
        {Add<Edit>(nullptr, "Edit1", 8, 8, 121, 21), "QLineEdit"},
        {Add<Memo>(nullptr, "Memo1", 8, 36, 185, 89), "QPlainTextEdit"},
        {Add<Button>(nullptr, "Button1", 200, 8, 75, 25, "&OK"), "QPushButton"},
        {Add<BitBtn>(nullptr, "BitBtn1", 200, 40, 75, 25, "Cancel"), "QPushButton"},
        {Add<SpeedButton>(nullptr, "Speed1", 280, 8, 23, 22, ">"), "QToolButton"},
        {Add<CheckBox>(nullptr, "Check1", 8, 130, 97, 17, "Active"), "QCheckBox"},
        {Add<RadioButton>(nullptr, "Radio1", 8, 150, 97, 17, "One"), "QRadioButton"},
        {Add<GroupBox>(nullptr, "Group1", 200, 70, 185, 60, "Group"), "QGroupBox"},
        {Add<RadioGroup>(nullptr, "RadioGroup1", 200, 135, 185, 60, "Choice"), "QGroupBox"},
        {Add<Panel>(nullptr, "Panel1", 8, 170, 90, 30, "Panel"), "QWidget"},
        {Add<ComboBox>(nullptr, "Combo1", 8, 205, 145, 21), "QComboBox"},
        {Add<ListBox>(nullptr, "List1", 160, 200, 120, 60), "QListWidget"},
        {Add<Image>(nullptr, "Image1", 290, 200, 32, 32), "QLabel"},
        {Add<ProgressBar>(nullptr, "Progress1", 8, 232, 145, 16), "QProgressBar"},
        {Add<ScrollBar>(nullptr, "Scroll1", 8, 252, 145, 16), "QScrollBar"},
        {Add<UpDown>(nullptr, "UpDown1", 330, 200, 16, 24), "QWidget"},
        {Add<PageControl>(nullptr, "Pages1", 290, 240, 100, 55), "QTabWidget"},
        {Add<TabControl>(nullptr, "Tabs1", 160, 265, 120, 30), "QWidget"},
        {Add<Bevel>(nullptr, "Bevel1", 0, 296, 400, 2), "QWidget"},
    };
    // Every control is added before the form is shown, so the checks below are on the widgets the
    // view builds when it first shows the form.
    ShowForm();
    for (const Case& c : cases) {
        // The check uses ASSERT inside the loop, so a control with no widget ends the whole test
        // rather than only that case.
        QWidget* w = WidgetOf(*c.control);
        ASSERT_NE(w, nullptr) << c.control->Name();
        EXPECT_TRUE(w->inherits(c.qtClass)) << c.control->Name() << " is a " << w->metaObject()->className();
        // Each control here was added with a null parent, so its widget must sit directly on the
        // client area and not on the window itself.
        EXPECT_EQ(w->parentWidget(), Client()) << c.control->Name();
        // The geometry is compared in client coordinates, and BoundsOf gives the control's own
        // rectangle.
        EXPECT_EQ(w->geometry(), BoundsOf(*c.control)) << c.control->Name();
        EXPECT_TRUE(w->isVisible()) << c.control->Name();
    }
    // The caption "&Name:" must be shown as "Name:". The ampersand's access key is not drawn as
    // text.
    EXPECT_EQ(WidgetOf<QLabel>(*label)->text(), QString("Name:")) << "a label shows its caption without the access key";
}

// Widget geometry is relative to the parent widget. Edit at (10,15) in a group at (20,30) lands at
// (30,45) on the client, and a button at (5,5) in a panel at (230,30) lands at (235,35).
TEST_F(ViewTest, GroupBoxChildrenArePlacedFromTheGroupBoxsOwnCorner) {
    auto* group = Add<GroupBox>(nullptr, "Group1", 20, 30, 200, 120, "Address");
    auto* edit = Add<Edit>(group, "Street", 10, 15, 150, 21);
    auto* panel = Add<Panel>(nullptr, "Panel1", 230, 30, 150, 100);
    auto* button = Add<Button>(panel, "Go", 5, 5, 60, 25, "Go");
    ShowForm();
    QWidget* e = WidgetOf(*edit);
    EXPECT_EQ(e->parentWidget(), WidgetOf(*group));
    EXPECT_EQ(e->geometry(), QRect(10, 15, 150, 21));
    EXPECT_EQ(e->mapTo(Client(), QPoint(0, 0)), QPoint(30, 45));
    EXPECT_EQ(WidgetOf(*button)->mapTo(Client(), QPoint(0, 0)), QPoint(235, 35));
    // Moving the model control after the form is shown moves its widget at once: left 40 plus the
    // group's 20 gives 60 on the client.
    edit->SetLeft(40);
    EXPECT_EQ(e->mapTo(Client(), QPoint(0, 0)), QPoint(60, 45));
}

// The label is given a 5 x 5 box, but with AutoSize left on the view sizes it to its text and
// ignores that box.
TEST_F(ViewTest, AnAutoSizedLabelTakesTheSizeOfItsText) {
    auto* label = Add<Label>(nullptr, "Label1", 10, 10, 5, 5, "A");
    ShowForm();
    // This is the width the single letter "A" needs, taken as the baseline for the longer caption.
    int narrow = WidgetOf(*label)->width();
    label->SetCaption("A much longer caption");
    QWidget* w = WidgetOf(*label);
    // The 50 pixel margin is loose on purpose, so the check holds for any font the platform picks.
    EXPECT_GT(w->width(), narrow + 50);
    EXPECT_EQ(w->pos(), QPoint(10, 10));
    EXPECT_EQ(w->size(), w->sizeHint());
}

// The title, place and client size checked first are those of the form the ViewTest fixture sets
// up.
TEST_F(ViewTest, TheWindowHasTheFormsTitlePlaceAndClientSize) {
    ShowForm();
    QWidget* w = Window();
    EXPECT_EQ(w->windowTitle(), QString("Test window"));
    EXPECT_EQ(Client()->size(), QSize(400, 300));
    EXPECT_EQ(w->size(), QSize(400, 300)) << "no menu bar: the window is all client area";
    EXPECT_EQ(w->pos(), QPoint(30, 40));

    form->SetCaption("Renamed");
    EXPECT_EQ(w->windowTitle(), QString("Renamed"));
    // Only the client area is resized here. The window's size follows because there is no frame or
    // menu counted inside it.
    form->SetClientSize(300, 200);
    EXPECT_EQ(Client()->size(), QSize(300, 200));
    // A sizeable form leaves the minimum and maximum apart. A Dialog border sets both to the same
    // size, which fixes the window's size.
    EXPECT_NE(w->minimumSize(), w->maximumSize()) << "a sizeable form can be resized";
    form->SetBorder(FormBorder::Dialog);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->isVisible()) << "changing the border keeps the window shown";
    // A None border must also make the window frameless. The form's outer Width and Height then
    // equal its client size, because no frame is counted.
    form->SetBorder(FormBorder::None);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Client()->size(), QSize(form->Width(), form->Height()));
}

// A centred window sits in the middle of the screen's free area; one larger than that area keeps its top
// left corner on the screen (its caption and first controls reachable) instead of starting off it.
TEST_F(ViewTest, ACentredWindowNeverStartsOffTheScreen) {
    // A test setup can lack a primary screen, so the test stops here instead of using a null
    // pointer.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // availableGeometry is the screen minus areas the system reserves, such as task bars, and all
    // expected places are worked out from it.
    const QRect area = screen->availableGeometry();
    struct Case {
        const char* what;
        int width, height;
        QPoint expected;
    };
    // Example for a 1920 x 1040 area at (0,0): the 400 x 300 window goes to (760,370). A window
    // 300 wider than the area is pinned to x 0 and still centred on y at 370.
    const Case cases[] = {
        {"smaller than the screen", 400, 300,
         QPoint(area.x() + (area.width() - 400) / 2, area.y() + (area.height() - 300) / 2)},
        {"wider than the screen", area.width() + 300, 300,
         QPoint(area.x(), area.y() + (area.height() - 300) / 2)},
        {"taller than the screen", 400, area.height() + 300,
         QPoint(area.x() + (area.width() - 400) / 2, area.y())},
        {"larger both ways", area.width() + 300, area.height() + 300, area.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index of the case (0 to 3) is added to the name, so each case creates a form with a
        // name of its own.
        Form* centred = app.CreateForm<Form>(std::string("Centred") + std::to_string(&c - cases));
        centred->Position = FormPosition::ScreenCenter;
        // The position given here (0,0) must be overridden, because ScreenCenter decides where the
        // window goes when it is shown.
        centred->SetBounds(0, 0, c.width, c.height);
        centred->Show();
        QWidget* w = view->WindowOf(*centred);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), c.expected);
        EXPECT_TRUE(area.contains(w->pos())) << "the top left corner is on the screen";
        // Each form is hidden after its check, so its window is not left on screen during the next
        // case.
        centred->Hide();
    }
}

// The window exists before the form is shown, but it stays hidden until Show is called.
TEST_F(ViewTest, ShowingAndHidingFollowTheForm) {
    EXPECT_FALSE(Window()->isVisible());
    form->Show();
    EXPECT_TRUE(Window()->isVisible());
    form->Hide();
    EXPECT_FALSE(Window()->isVisible());
}

// The view is destroyed first, so this form is created and shown while no view exists.
TEST_F(ViewTest, AFormMadeBeforeTheViewIsShownToo) {
    view.reset();
    auto* early = app.CreateForm<Form>("Early");
    early->SetClientSize(120, 80);
    early->Show();
    // The new view must take up the forms that already exist, both the early one and the fixture's
    // form, and show those that are visible.
    view = std::make_unique<QtView>(app);
    QWidget* w = view->WindowOf(*early);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(view->ClientOf(*early)->size(), QSize(120, 80));
    ASSERT_NE(view->WindowOf(*form), nullptr);
}

// ---- model to screen

TEST_F(ViewTest, ModelChangesShowInTheWidgetsAndNeverEchoBack) {
    auto* edit = Add<Edit>(nullptr, "Edit1", 8, 8, 121, 21);
    auto* check = Add<CheckBox>(nullptr, "Check1", 8, 40, 97, 17, "Active");
    auto* r1 = Add<RadioButton>(nullptr, "R1", 8, 60, 97, 17, "One");
    auto* r2 = Add<RadioButton>(nullptr, "R2", 8, 80, 97, 17, "Two");
    auto* combo = Add<ComboBox>(nullptr, "Combo1", 8, 100, 145, 21);
    auto* list = Add<ListBox>(nullptr, "List1", 160, 8, 120, 80);
    auto* progress = Add<ProgressBar>(nullptr, "Progress1", 8, 130, 145, 16);
    auto* scroll = Add<ScrollBar>(nullptr, "Scroll1", 8, 150, 145, 16);
    // These counters record every event handler call, so a widget signal that echoes a model
    // change back would show up as an extra count.
    int editChanges = 0, checkClicks = 0, r1Clicks = 0, r2Clicks = 0, comboEvents = 0, scrollChanges = 0;
    edit->OnChange = [&](Component*) { ++editChanges; };
    check->OnClick = [&](Component*) { ++checkClicks; };
    r1->OnClick = [&](Component*) { ++r1Clicks; };
    r2->OnClick = [&](Component*) { ++r2Clicks; };
    // Both events share one counter, so any event fired by the combo box makes it nonzero.
    combo->OnChange = combo->OnClick = [&](Component*) { ++comboEvents; };
    scroll->OnChange = [&](Component*) { ++scrollChanges; };
    // The radio button is checked before the form is shown, so its widget must start out checked.
    // r1's single click is counted from this call.
    r1->SetChecked(true);
    ShowForm();

    // SetText fires OnChange once from the model. The widget's own change from displaying the text
    // must not add a second call.
    edit->SetText("Hello");
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->text(), QString("Hello"));
    EXPECT_EQ(editChanges, 1) << "the model's own change only";
    // isHidden is checked rather than !isVisible, because it tests the widget's own hide flag.
    edit->Hide();
    EXPECT_TRUE(WidgetOf(*edit)->isHidden());
    edit->Show();
    EXPECT_TRUE(WidgetOf(*edit)->isVisible());
    edit->SetEnabled(false);
    EXPECT_FALSE(WidgetOf(*edit)->isEnabled());
    edit->SetHint("Type the name");
    EXPECT_EQ(WidgetOf(*edit)->toolTip(), QString("Type the name"));
    edit->SetReadOnly(true);
    EXPECT_TRUE(WidgetOf<QLineEdit>(*edit)->isReadOnly());
    edit->SetPasswordChar('*');
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->echoMode(), QLineEdit::Password);
    // The size is in points: 12 pt at 96 dpi is 12 x 96 / 72 = 16 pixels.
    Font big;
    big.Size = 12;
    big.Style = FsBold | FsItalic;
    edit->SetFont(big);
    EXPECT_TRUE(WidgetOf(*edit)->font().bold());
    EXPECT_TRUE(WidgetOf(*edit)->font().italic());
    EXPECT_EQ(WidgetOf(*edit)->font().pixelSize(), 16) << "12 points at 96 dots per inch";
    // The color goes to the palette's Base role, the background of an edit's text area. ClYellow
    // must give pure yellow.
    edit->SetColor(ClYellow);
    EXPECT_EQ(WidgetOf(*edit)->palette().color(QPalette::Base), QColor(255, 255, 0));
    edit->SetCursor(Cursor::HandPoint);
    EXPECT_EQ(WidgetOf(*edit)->cursor().shape(), Qt::PointingHandCursor);

    // Checking from code counts as a click in the model, and it is counted exactly once.
    check->SetChecked(true);
    EXPECT_TRUE(WidgetOf<QCheckBox>(*check)->isChecked());
    EXPECT_EQ(checkClicks, 1);

    EXPECT_TRUE(WidgetOf<QRadioButton>(*r1)->isChecked());
    // Checking r2 unchecks r1 in its widget. r1's count stays at one from its earlier SetChecked,
    // because being unchecked fires nothing.
    r2->SetChecked(true);
    EXPECT_FALSE(WidgetOf<QRadioButton>(*r1)->isChecked());
    EXPECT_TRUE(WidgetOf<QRadioButton>(*r2)->isChecked());
    EXPECT_EQ(r1Clicks, 1);
    EXPECT_EQ(r2Clicks, 1);

    combo->SetItems({"red", "green", "blue"});
    combo->SetItemIndex(2);
    auto* qcombo = WidgetOf<QComboBox>(*combo);
    EXPECT_EQ(qcombo->count(), 3);
    EXPECT_EQ(qcombo->currentIndex(), 2);
    EXPECT_EQ(qcombo->currentText(), QString("blue"));
    EXPECT_EQ(comboEvents, 0) << "setting a combo box's index from code fires nothing";

    // After deleting item 0 of alpha, beta and gamma with row 1 current, beta moves to row 0 and
    // stays current. Clearing the list leaves the model's index at -1.
    list->SetItems({"alpha", "beta", "gamma"});
    list->SetItemIndex(1);
    auto* qlist = WidgetOf<QListWidget>(*list);
    EXPECT_EQ(qlist->count(), 3);
    EXPECT_EQ(qlist->currentRow(), 1);
    list->DeleteItem(0);
    EXPECT_EQ(qlist->count(), 2);
    EXPECT_EQ(qlist->item(0)->text(), QString("beta"));
    EXPECT_EQ(qlist->currentRow(), 0);
    list->ClearItems();
    EXPECT_EQ(qlist->count(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);

    progress->SetRange(0, 200);
    progress->SetPosition(50);
    EXPECT_EQ(WidgetOf<QProgressBar>(*progress)->maximum(), 200);
    EXPECT_EQ(WidgetOf<QProgressBar>(*progress)->value(), 50);

    // Across SetRange and SetPosition, OnChange must fire exactly once.
    scroll->SetRange(0, 10);
    scroll->SetPosition(7);
    EXPECT_EQ(WidgetOf<QScrollBar>(*scroll)->maximum(), 10);
    EXPECT_EQ(WidgetOf<QScrollBar>(*scroll)->value(), 7);
    EXPECT_EQ(scrollChanges, 1);
}

// Tab sheets are given zero bounds because the page control's tab widget places them.
TEST_F(ViewTest, PagesOfAPageControlAreTabsAndTheActivePageIsShown) {
    auto* pages = Add<PageControl>(nullptr, "Pages", 8, 8, 300, 200);
    auto* first = Add<TabSheet>(pages, "First", 0, 0, 0, 0, "&General");
    auto* second = Add<TabSheet>(pages, "Second", 0, 0, 0, 0, "&Advanced");
    // The edit's geometry is relative to its tab sheet's widget and not to the page control's.
    auto* inside = Add<Edit>(second, "Inside", 10, 12, 100, 21);
    pages->SetActivePage(first);
    ShowForm();
    auto* tabs = WidgetOf<QTabWidget>(*pages);
    ASSERT_EQ(tabs->count(), 2);
    // Unlike the label, the tab text keeps its ampersand, because QTabWidget reads "&" in tab text
    // as the access key marker itself.
    EXPECT_EQ(tabs->tabText(0), QString("&General"));
    EXPECT_EQ(tabs->widget(1), WidgetOf(*second));
    EXPECT_EQ(tabs->currentWidget(), WidgetOf(*first));
    EXPECT_EQ(WidgetOf(*inside)->parentWidget(), WidgetOf(*second));
    EXPECT_EQ(WidgetOf(*inside)->geometry(), QRect(10, 12, 100, 21));
    pages->SetActivePage(second);
    EXPECT_EQ(tabs->currentWidget(), WidgetOf(*second));
    // Renaming a sheet after the form is shown updates its tab's text at once.
    second->SetCaption("Expert");
    EXPECT_EQ(tabs->tabText(1), QString("Expert"));
}

TEST_F(ViewTest, AnImageShowsItsBitmapOrItsShippedPicture) {
    auto* image = Add<Image>(nullptr, "Image1", 10, 10, 40, 30);
    // 0xFFFF0000 is read as opaque red in ARGB order, so any pixel of the 4 x 3 picture must come
    // out as (255,0,0).
    auto bitmap = std::make_shared<Bitmap>(4, 3, 0xFFFF0000u);
    image->SetPicture(bitmap);
    ShowForm();
    auto* label = WidgetOf<QLabel>(*image);
    QImage shown = label->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(4, 3));
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(255, 0, 0));
    EXPECT_FALSE(label->hasScaledContents());
    image->SetStretch(true);
    EXPECT_TRUE(label->hasScaledContents());

    // This image is added after the form is shown, and its picture comes only from ResourceName,
    // with no bitmap set.
    auto* splash = Add<Image>(nullptr, "Splash", 60, 10, 222, 88);
    splash->ResourceName = "splash.png";
    EXPECT_EQ(WidgetOf<QLabel>(*splash)->pixmap().size(), QSize(222, 88)) << "found in the resources folder";
}

// The picture's 4:1 ratio in an 80 x 80 box: fitting the width gives a scale of 2, so 80 x 20, and
// centring leaves (80 - 20) / 2 = 30 rows above it.
TEST_F(ViewTest, AProportionalPictureKeepsItsShapeInsideTheBox) {
    // A red picture four times as wide as high in a square box on a white form.
    form->SetColor(ClWhite);
    auto* image = Add<Image>(nullptr, "Image1", 10, 10, 80, 80);
    image->SetPicture(std::make_shared<Bitmap>(40, 10, 0xFFFF0000u));
    ShowForm();
    struct Case {
        bool stretch, proportional;
        QSize red;  // the red area's size on screen
        const char* why;
    } cases[] = {
        {true, true, QSize(80, 20), "fitted to the box's width, a quarter as high, centred"},
        {true, false, QSize(80, 80), "stretched to the box's own shape"},
        {false, true, QSize(40, 10), "unscaled: proportional alone scales nothing"},
    };
    for (const Case& c : cases) {
        image->SetStretch(c.stretch);
        image->Proportional = c.proportional;
        // Stretch and Proportional are set as plain fields, so the picture is set again to make
        // the view apply both flags together.
        image->SetPicture(std::make_shared<Bitmap>(40, 10, 0xFFFF0000u));  // the view reads the flags again
        // Pending work is run before the grab, so the widget paints with the new settings.
        loop.ProcessPending();
        // grab renders the widget as it would appear on screen, including any scaling of the
        // picture.
        const QImage shown = WidgetOf(*image)->grab().toImage();
        QRect red;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 80) red |= QRect(x, y, 1, 1);
        EXPECT_EQ(red.size(), c.red) << c.why;
        if (c.stretch && c.proportional) {
            // The red rows are 30 to 49, and QRect::center gives (30 + 49) / 2 = 39.
            EXPECT_EQ(red.center().y(), 39) << "in the middle of the box";
        }
    }
}

}  // namespace
}  // namespace fv
