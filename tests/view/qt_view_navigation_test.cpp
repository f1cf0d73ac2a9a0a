// Moving through the view: scroll bars, tabs, up-downs and radio groups moving the model, clicks on a
// label and the form, focus and the Tab order, the default and cancel buttons, and an event handler that
// throws.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/page_control.h"
#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/tab_sheet.h"
#include "platform/ui/up_down.h"
#include "view/qt_view_fixture.h"

namespace fv {
namespace {

// A scroll bar's page size is its thumb's length out of the whole range; the thumb's start goes no
// further than the last full page, and showing that changes nothing in the model.
TEST_F(ViewTest, AScrollBarsPageSizeIsItsThumbsShare) {
    // Each case gives the model's page size and position, followed by the maximum and value the
    // QScrollBar must show.
    struct Case {
        int page, position;
        int qtMaximum, qtValue;
        const char* why;
    } cases[] = {
        {30000, 15000, 1, 1, "a page of the whole range: the thumb fills the bar wherever the position is"},
        {15000, 7500, 15001, 7500, "half the range: a thumb half the bar long, at its place"},
        {15000, 29000, 15001, 15001, "a start past the last full page shows the thumb at the end"},
        {0, 29000, 30000, 29000, "no page size: the whole range, a large step's thumb"},
    };
    auto* scroll = Add<ScrollBar>(nullptr, "Scroll", 8, 140, 150, 16);
    scroll->SetRange(0, 30000);
    int changes = 0;
    scroll->OnChange = [&](Component*) { ++changes; };
    ShowForm();
    // Expected maximum is range max minus page plus 1: 30000 - 15000 + 1 = 15001, and 30000 -
    // 30000 + 1 = 1. The value is clamped to that maximum, so 29000 shows as 15001 and 15000 as 1.
    // With a page of 0 the maximum is the whole 30000, and the page step falls back to
    // LargeChange.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // The page size is set before the position, so the clamp applies to the new maximum.
        scroll->SetPageSize(k.page);
        scroll->SetPosition(k.position);
        auto* q = WidgetOf<QScrollBar>(*scroll);
        EXPECT_EQ(q->minimum(), 0);
        EXPECT_EQ(q->maximum(), k.qtMaximum);
        EXPECT_EQ(q->pageStep(), k.page > 0 ? k.page : scroll->LargeChange);
        EXPECT_EQ(q->value(), k.qtValue);
        EXPECT_EQ(scroll->Position(), k.position) << "the model keeps its own position";
    }
    const int before = changes;
    scroll->SetPageSize(15000);
    // SliderToMinimum is a user-style action, so it must bring the model to 0 and fire OnChange.
    WidgetOf<QScrollBar>(*scroll)->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(scroll->Position(), 0) << "the user's move reaches the model";
    // Changes are counted from here on because the programmatic sets above are not what this
    // checks.
    EXPECT_GT(changes, before);
}

TEST_F(ViewTest, TabsScrollBarsUpDownsAndRadioGroupsMoveTheModel) {
    auto* pages = Add<PageControl>(nullptr, "Pages", 8, 8, 200, 120);
    // The sheets get zero bounds; their place comes from the page control.
    auto* first = Add<TabSheet>(pages, "First", 0, 0, 0, 0, "One");
    auto* second = Add<TabSheet>(pages, "Second", 0, 0, 0, 0, "Two");
    pages->SetActivePage(first);
    auto* scroll = Add<ScrollBar>(nullptr, "Scroll", 8, 140, 150, 16);
    auto* updown = Add<UpDown>(nullptr, "Spin", 220, 8, 16, 24);
    auto* group = Add<RadioGroup>(nullptr, "Group", 220, 40, 150, 90, "Size");
    group->SetItems({"Small", "Medium", "Large"});
    auto* tabs = Add<TabControl>(nullptr, "Tabs", 8, 170, 200, 60);
    tabs->Tabs = {"A", "B", "C"};
    tabs->SetTabIndex(0);
    int pageChanges = 0, scrollChanges = 0, spinChanges = 0, groupClicks = 0, tabChanges = 0;
    pages->OnChange = [&](Component*) { ++pageChanges; };
    scroll->OnChange = [&](Component*) { ++scrollChanges; };
    updown->OnChange = [&](Component*) { ++spinChanges; };
    group->OnClick = [&](Component*) { ++groupClicks; };
    tabs->OnChange = [&](Component*) { ++tabChanges; };
    ShowForm();

    QTabBar* bar = WidgetOf<QTabWidget>(*pages)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(pageChanges, 1);

    WidgetOf<QScrollBar>(*scroll)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(scroll->Position(), 1);
    EXPECT_EQ(scrollChanges, 1);

    // Both arrows are tool buttons, and the up one is picked by its arrow type, since the order of
    // the children is not relied on.
    auto arrows = WidgetOf(*updown)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    up->click();
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(spinChanges, 1);

    auto radios = WidgetOf(*group)->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_EQ(radios[1]->text(), QString("Medium"));
    radios[1]->click();
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(groupClicks, 1);
    EXPECT_TRUE(radios[1]->isChecked());
    radios[2]->click();
    // Checking the third radio button clears the second, so only one stays checked.
    EXPECT_FALSE(radios[1]->isChecked()) << "the model keeps one item checked";

    auto* tabBar = WidgetOf(*tabs)->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    ASSERT_EQ(tabBar->count(), 3);
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(2).center());
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(tabChanges, 1);
}

TEST_F(ViewTest, ClicksOnALabelAndOnTheFormAreTheirs) {
    auto* panel = Add<Panel>(nullptr, "Panel1", 8, 8, 200, 100);
    auto* label = Add<Label>(panel, "Label1", 10, 10, 60, 13, "Caption");
    int labelClicks = 0, labelDoubles = 0, panelClicks = 0, formClicks = 0;
    label->OnClick = [&](Component*) { ++labelClicks; };
    label->OnDblClick = [&](Component*) { ++labelDoubles; };
    panel->OnClick = [&](Component*) { ++panelClicks; };
    form->OnClick = [&](Component*) { ++formClicks; };
    ShowForm();
    // A click on the label reaches the label only, not the panel under it.
    QTest::mouseClick(WidgetOf(*label), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(panelClicks, 0);
    QTest::mouseDClick(WidgetOf(*label), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelDoubles, 1);
    // (300, 250) lies outside the panel, which spans 8..208 by 8..108, so the click lands on the
    // bare client area and belongs to the form.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(formClicks, 1);
    EXPECT_EQ(panelClicks, 0);
}

TEST_F(ViewTest, FocusMovesThroughTheModelSoEnterAndExitFire) {
    auto* first = Add<Edit>(nullptr, "First", 8, 8, 100, 21);
    auto* second = Add<Edit>(nullptr, "Second", 8, 40, 100, 21);
    std::vector<std::string> log;
    first->OnEnter = [&](Component*) { log.push_back("enter first"); };
    first->OnExit = [&](Component*) { log.push_back("exit first"); };
    second->OnEnter = [&](Component*) { log.push_back("enter second"); };
    // The active control is set before the form is shown, so the first edit must have the focus
    // once the window is active.
    form->SetActiveControl(first);
    ShowFormActive();
    EXPECT_TRUE(WidgetOf(*first)->hasFocus()) << "the form's active control has the focus";
    log.clear();
    // A mouse click moves the focus, and the model must report it as leaving first and then
    // entering second, in that order.
    QTest::mouseClick(WidgetOf(*second), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second"}));
    form->SetActiveControl(first);
    EXPECT_TRUE(WidgetOf(*first)->hasFocus()) << "the model moves the focus too";
}

TEST_F(ViewTest, TabRunsByTabOrderIntoContainersAndPastControlsWithoutATabStop) {
    auto* a = Add<Edit>(nullptr, "A", 8, 8, 100, 21);
    auto* group = Add<GroupBox>(nullptr, "Group", 8, 40, 200, 80, "Group");
    Add<Edit>(group, "Inner", 10, 20, 100, 21);
    auto* b = Add<Edit>(nullptr, "B", 8, 130, 100, 21);
    auto* skipped = Add<Edit>(nullptr, "Skipped", 8, 160, 100, 21);
    skipped->SetTabStop(false);
    // With tab orders B 0, Group 1, Skipped 2 and A 3, Tab goes from B into the group's Inner,
    // passes Skipped (no tab stop) to A, and then wraps back to B.
    b->SetTabOrder(0);
    group->SetTabOrder(1);
    skipped->SetTabOrder(2);
    a->SetTabOrder(3);
    ShowFormActive();
    std::vector<std::string> visited;
    WidgetOf(*b)->setFocus();
    for (int i = 0; i < 4; ++i) {
        // "?" stands in the record when the form has no active control at that step.
        visited.push_back(form->ActiveControl() ? form->ActiveControl()->Name() : "?");
        // Each Tab goes to whichever widget has the focus at that moment, as a keyboard would send
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"B", "Inner", "A", "B"}));
}

TEST_F(ViewTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
    auto* ok = Add<Button>(nullptr, "OK", 8, 8, 75, 25, "OK");
    auto* cancel = Add<Button>(nullptr, "Cancel", 90, 8, 75, 25, "Cancel");
    ok->Default = true;
    cancel->Cancel = true;
    std::vector<std::string> log;
    ok->OnClick = [&](Component*) { log.push_back("ok"); };
    cancel->OnClick = [&](Component*) { log.push_back("cancel"); };
    ShowForm();
    EXPECT_TRUE(WidgetOf<QPushButton>(*ok)->isDefault());
    // Both keys are sent to the window, not to the buttons, so Return and Escape must find the
    // default and cancel buttons through the form.
    QTest::keyClick(Window(), Qt::Key_Return);
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(ViewTest, AnExceptionInAnEventHandlerIsShownAndTheProgramGoesOn) {
    auto* button = Add<Button>(nullptr, "Button1", 8, 8, 75, 25, "Fail");
    int clicks = 0;
    // The handler throws on every click.
    button->OnClick = [&](Component*) {
        ++clicks;
        throw std::runtime_error("The database file is damaged");
    };
    ShowForm();
    WidgetOf<QPushButton>(*button)->click();
    WidgetOf<QPushButton>(*button)->click();
    EXPECT_EQ(clicks, 2);
    // The second click counts and the two texts reach the scripted messages, which shows that each
    // exception was shown and the program went on.
    EXPECT_EQ(app.Scripted().Messages(),
              (std::vector<std::string>{"The database file is damaged", "The database file is damaged"}));
}

}  // namespace
}  // namespace fv
