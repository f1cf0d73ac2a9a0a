// Windows of the control model: controls added and removed later, a freed form, the close box, modal
// forms, the main menu, forms placed inside controls and the smallest window.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/menu.h"
#include "platform/ui/page_control.h"
#include "platform/ui/tab_sheet.h"
#include "view/qt_view_fixture.h"

namespace fv {
namespace {

// This form is shown before any control is added, so the view must build widgets for controls that
// arrive later.
TEST_F(ViewTest, ControlsAddedAndRemovedLaterAppearAndDisappear) {
    ShowForm();
    auto* label = Add<Label>(nullptr, "Late", 20, 30, 80, 13, "Added later");
    // A QPointer becomes null when its widget is destroyed, which is how the test sees a widget go
    // away.
    QPointer<QWidget> w = WidgetOf(*label);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), Client());
    EXPECT_TRUE(w->isVisible());
    auto* group = Add<GroupBox>(nullptr, "Group", 120, 30, 150, 100, "Group");
    auto* inner = Add<Edit>(group, "Inner", 10, 20, 100, 21);
    QPointer<QWidget> groupWidget = WidgetOf(*group);
    QPointer<QWidget> innerWidget = WidgetOf(*inner);
    ASSERT_FALSE(innerWidget.isNull());

    // Freeing the control must destroy its widget as well.
    form->FreeComponent(label);
    EXPECT_TRUE(w.isNull());
    // Taking the edit out of its parent destroys its widget, and the view then reports no widget
    // for it. The group's widget is left alone.
    inner->SetParent(nullptr);
    EXPECT_TRUE(innerWidget.isNull());
    EXPECT_EQ(view->WidgetOf(*inner), nullptr);
    // Giving it a parent again creates a fresh widget, now directly on the client area.
    inner->SetParent(form);
    ASSERT_NE(WidgetOf(*inner), nullptr) << "a control put back gets a widget again";
    EXPECT_EQ(WidgetOf(*inner)->parentWidget(), Client());
    EXPECT_FALSE(groupWidget.isNull());
}

TEST_F(ViewTest, AFreedFormTakesItsWindowWithIt) {
    // This form gets its own button. Edit1 goes on the fixture's form and must survive when this
    // form is freed.
    auto* other = app.CreateForm<Form>("Other");
    other->SetClientSize(100, 60);
    Add<Edit>(nullptr, "Edit1", 8, 8, 80, 21);
    auto* button = other->Make<Button>("Button1");
    button->SetBounds(8, 8, 60, 25);
    button->SetParent(other);
    other->Show();
    QPointer<QWidget> window = view->WindowOf(*other);
    QPointer<QWidget> buttonWidget = view->WidgetOf(*button);
    ASSERT_FALSE(window.isNull());
    // Freeing the form must destroy both its window and its controls' widgets.
    app.FreeComponent(other);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(buttonWidget.isNull());
    // After the free, only the fixture's form is left in the application's list.
    EXPECT_EQ(app.Forms().size(), 1u);
    ShowForm();  // the view goes on with the forms that are left
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(ViewTest, TheCloseBoxAsksTheFormWhichDecides) {
    int asked = 0;
    CloseAction answer = CloseAction::None;
    // The handler writes whatever answer the test has set, so each close can get a different
    // decision.
    form->OnClose = [&](Component*, CloseAction& a) {
        ++asked;
        a = answer;
    };
    ShowForm();
    // A close request from the window must go to the form. With CloseAction::None the form and its
    // window both stay visible.
    Window()->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(Window()->isVisible());
    // With the answer set to Hide, the same close hides both the model form and its window.
    answer = CloseAction::Hide;
    Window()->close();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(ViewTest, AModalFormIsApplicationModalWhileItRunsAndItsOkButtonEndsIt) {
    auto* dialog = app.CreateForm<Form>("Dialog");
    dialog->SetBorder(FormBorder::Dialog);
    dialog->SetClientSize(200, 100);
    auto* ok = dialog->Make<Button>("OK");
    ok->SetBounds(60, 60, 75, 25);
    ok->SetCaption("OK");
    ok->ModalResult = MrOk;
    ok->SetParent(dialog);
    ShowForm();
    Qt::WindowModality during = Qt::NonModal;
    bool shownDuring = false;
    // ShowModal does not return until the dialog ends, so this posted task runs inside the modal
    // loop. It checks the window there and then ends the dialog by clicking OK.
    loop.Post([&] {  // runs in the modal loop
        QWidget* w = view->WindowOf(*dialog);
        during = w->windowModality();
        shownDuring = w->isVisible();
        static_cast<QPushButton*>(view->WidgetOf(*ok))->click();
    });
    EXPECT_EQ(dialog->ShowModal(), MrOk);
    EXPECT_EQ(during, Qt::ApplicationModal);
    EXPECT_TRUE(shownDuring);
    // Once ShowModal returns, the window must be hidden and have its modality reset to NonModal.
    EXPECT_FALSE(view->WindowOf(*dialog)->isVisible());
    EXPECT_EQ(view->WindowOf(*dialog)->windowModality(), Qt::NonModal);
}

TEST_F(ViewTest, TheMainMenuIsTheMenuBarAndChoosingAnItemClicksItOnce) {
    auto* menu = form->Make<MainMenu>("MainMenu1");
    MenuItem* file = menu->Add(form->Make<MenuItem>("File1", "&File"));
    MenuItem* open = file->Add(form->Make<MenuItem>("Open1", "&Open...", "Ctrl+O"));
    // A "-" caption becomes a separator action, so the File menu holds three actions: Open, the
    // separator, and Exit.
    file->Add(form->Make<MenuItem>("N1", "-"));
    MenuItem* exit = file->Add(form->Make<MenuItem>("Exit1", "E&xit", "Alt+F4"));
    // "&&" stands for a literal ampersand and is kept as it is in the action text.
    menu->Add(form->Make<MenuItem>("Help1", "&Help && About"));
    form->SetMenu(menu);
    int opened = 0;
    open->OnClick = [&](Component*) { ++opened; };
    // The window is shown active so that the Ctrl+O key press below reaches its shortcut.
    ShowFormActive();

    auto* bar = Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), QString("&File"));
    EXPECT_EQ(top[1]->text(), QString("&Help && About"));
    QMenu* fileMenu = top[0]->menu();
    ASSERT_NE(fileMenu, nullptr);
    QList<QAction*> items = fileMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));

    items[0]->trigger();
    EXPECT_EQ(opened, 1);
    QTest::keyClick(Window(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 2) << "the shortcut chooses the item";
    // QAction::trigger does nothing on a disabled action, so the count must stay at 2.
    open->SetEnabled(false);
    EXPECT_FALSE(items[0]->isEnabled());
    items[0]->trigger();
    EXPECT_EQ(opened, 2);
    exit->SetCaption("&Quit");
    EXPECT_EQ(items[2]->text(), QString("&Quit"));
    exit->SetChecked(true);
    EXPECT_TRUE(items[2]->isChecked());
    // An item added after the form is shown is appended to the live menu as its fourth action.
    file->Add(form->Make<MenuItem>("Save1", "&Save", "Ctrl+S"));
    ASSERT_EQ(fileMenu->actions().size(), 4);
    EXPECT_EQ(fileMenu->actions()[3]->text(), QString("&Save"));

    // The model's client area lies under the bar, whatever height Qt gives the bar.
    EXPECT_EQ(Client()->size(), QSize(form->ClientWidth(), form->ClientHeight()));
    // The client area starts right below the menu bar, and the window's height is the bar's height
    // plus the form's client height.
    EXPECT_EQ(Client()->mapTo(Window(), QPoint(0, 0)).y(), bar->height());
    EXPECT_EQ(Window()->height(), bar->height() + form->ClientHeight());
}

// ---- forms inside controls and the smallest window

// The windows on screen.
std::vector<QWidget*> ShownWindows() {
    // Only visible top-level widgets are collected, so hidden windows from other forms are not
    // counted.
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.push_back(w);
    return shown;
}

TEST_F(ViewTest, AFormPlacedInsideAControlIsASurfaceOfItsWindowAndNoWindowOfItsOwn) {
    auto* pages = Add<PageControl>(nullptr, "Pages", 8, 8, 300, 200);
    auto* sheet = Add<TabSheet>(pages, "Sheet", 0, 0, 0, 0, "Sheet");
    pages->SetActivePage(sheet);
    auto* inner = app.CreateForm<Form>("Inner");
    inner->SetBorder(FormBorder::None);
    inner->SetClientSize(200, 100);
    auto* button = inner->Make<Button>("InnerButton");
    button->SetBounds(10, 20, 80, 25);
    button->SetParent(inner);
    int clicks = 0, shows = 0;
    button->OnClick = [&](Component*) { ++clicks; };
    inner->OnShow = [&](Component*) { ++shows; };
    ShowFormActive();
    // The form is put in the sheet before it is shown, so showing it makes a surface inside the
    // sheet and no window.
    inner->SetParent(sheet);
    inner->SetBounds(5, 6, 200, 100);
    inner->Show();
    // OnShow fires once even though no window of its own is shown.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(app.ActiveForm(), form) << "the form inside stays part of the active one";

    // The fixture's window must be the only top-level window on screen.
    EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{Window()});
    QWidget* surface = WidgetOf(*inner);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->parentWidget(), WidgetOf(*sheet));
    EXPECT_EQ(surface->geometry(), QRect(5, 6, 200, 100));
    QWidget* b = WidgetOf(*button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), surface) << "its controls stay its own";
    EXPECT_EQ(b->geometry(), QRect(10, 20, 80, 25));
    EXPECT_TRUE(b->isVisibleTo(Window()));
    // A real mouse click is sent to the button's widget, and it must reach the button's OnClick.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "its controls take the user's clicks";
    inner->Hide();
    EXPECT_FALSE(surface->isVisibleTo(Window()));
    EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{Window()});

    // Taken out of the control, it is a window of its own again the next time it is shown.
    inner->SetParent(nullptr);
    // Leaving the sheet drops the form's widgets. They are built again as a window of its own the
    // next time it is shown.
    EXPECT_EQ(view->WidgetOf(*button), nullptr);
    inner->Show();
    ASSERT_NE(view->WindowOf(*inner), nullptr);
    EXPECT_TRUE(view->WindowOf(*inner)->isVisible());
    EXPECT_EQ(WidgetOf(*button)->window(), view->WindowOf(*inner));
}

TEST_F(ViewTest, AWindowCannotBeMadeSmallerThanItsFormsMinimumSize) {
    // The minimum is given for the whole form. The 8 x 27 difference from 200 x 100 is frame space
    // the model counts, and this window has none.
    form->SetMinimumSize(208, 127);  // a client area of at least 200 x 100
    ShowForm();
    QWidget* w = Window();
    EXPECT_EQ(w->minimumSize(), QSize(200, 100));
    EXPECT_EQ(w->windowHandle()->minimumSize(), QSize(200, 100)) << "what the window system is told";
    // QWidget::resize is clamped to the minimum size, so 120 x 60 comes out as 200 x 100.
    w->resize(120, 60);
    EXPECT_EQ(w->size(), QSize(200, 100));
    // A user dragging the window's edge: the window system reports the new size, and the model follows.
    w->windowHandle()->resize(320, 140);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ClientWidth() == 320 && form->ClientHeight() == 140; }, 30000))
        << form->ClientWidth() << " x " << form->ClientHeight();
    // A window system that lets the window get smaller than its form allows: the window is put back.
    w->windowHandle()->resize(120, 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ClientWidth() == 200 && w->size() == QSize(200, 100); }, 30000))
        << form->ClientWidth() << " x " << form->ClientHeight();
    // The program cannot make it smaller either.
    form->SetClientSize(50, 40);
    EXPECT_EQ(form->Width(), 208);
    EXPECT_EQ(form->Height(), 127);
    EXPECT_EQ(w->size(), QSize(200, 100));
    // A larger minimum enlarges the form at once.
    form->SetMinimumSize(308, 227);
    EXPECT_EQ(form->Width(), 308);
    EXPECT_EQ(w->size(), QSize(300, 200));
}

}  // namespace
}  // namespace fv
