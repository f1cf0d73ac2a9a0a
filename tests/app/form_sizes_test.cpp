// Sizes of the windows whose size is known before their controls are built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "chartui/editor/chart_edit_form.h"
#include "chartui/window/chart_commander.h"
#include "chartui/window/chart_window.h"
#include "platform/ui/page_control.h"
#include "platform/ui/tab_sheet.h"
#include "support/layout_check.h"
#include "support/program_fixture.h"

namespace fv::testing {
namespace {

using FormSizesTest = ProgramFixture;

TEST_F(FormSizesTest, ChartWindowHasItsDesignSizeAndRoomForItsPanel) {
    ASSERT_TRUE(Start());
    TRozizAForm& chart = *program->RozizAForm;
    EXPECT_EQ(chart.Width(), 649);
    EXPECT_EQ(chart.Height(), 400);
    // The panel that holds everything on the window (625 by 353) fits inside the frame.
    EXPECT_GE(chart.ClientWidth(), 625);
    EXPECT_GE(chart.ClientHeight(), 353);
    // The load form's activation sizes only the small dialogs; the chart window keeps its size.
    loop.AdvanceBy(4000);
    EXPECT_TRUE(program->LoadForm->Visible());
    EXPECT_EQ(chart.Width(), 649);
    EXPECT_EQ(chart.Height(), 400);
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// Where a control lies in its form's layout area.
Rect InForm(const Control& c) {
    Rect r = c.Bounds();
    for (const Control* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
        r.Left += p->Left();
        r.Top += p->Top();
    }
    return r;
}

// Every window a user can make smaller, made small: every control that shows lies in the window's layout
// area, which the window scrolls over where it is larger than the window; a window with a minimum size
// stays at least that big instead. The windows of fixed size cannot be made smaller.
TEST_F(FormSizesTest, EveryWindowMadeSmallKeepsEachControlInsideOrReachableByScrolling) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);  // past the splash and the first load: every window has its final controls
    const struct {
        const char* form;
        int width, height;  // the client size asked for
    } cases[] = {
        {"FolivexForm", 420, 320}, {"ImportWizardForm", 400, 250}, {"LangForm", 400, 250},
        {"HTMLForm", 400, 250},    {"RozizAForm", 300, 200},
    };
    std::vector<std::string> sizeable;
    for (Form* f : app->Forms())
        if (f->Border() == FormBorder::Sizeable && !f->Parent()) sizeable.push_back(f->Name());
    std::vector<std::string> listed;
    for (const auto& c : cases) listed.push_back(c.form);
    EXPECT_EQ(sizeable, listed) << "the table holds every window a user can resize";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Form& f = *app->FindForm(c.form);
        f.Show();
        f.SetClientSize(c.width, c.height);
        EXPECT_TRUE(f.ClientWidth() == c.width || f.ClientWidth() == f.MinimumClientWidth());
        EXPECT_TRUE(f.ClientHeight() == c.height || f.ClientHeight() == f.MinimumClientHeight());
        int checked = 0;
        std::function<void(const Control&)> visit = [&](const Control& parent) {
            for (const Control* child : parent.Controls()) {
                if (!child->Visible() || std::string(child->Kind()) == "TabSheet") continue;
                const Rect r = InForm(*child);
                ++checked;
                EXPECT_GE(r.Left, 0) << child->Name();
                EXPECT_GE(r.Top, 0) << child->Name();
                EXPECT_LE(r.Left + r.Width, f.LayoutWidth()) << child->Name();
                EXPECT_LE(r.Top + r.Height, f.LayoutHeight()) << child->Name();
                visit(*child);
            }
        };
        visit(f);
        EXPECT_GT(checked, 3);
        f.Hide();
    }
}

// Every window, as it first shows, fits a screen of 1024 by 768 with its frame, and its buttons lie inside
// it: none is cut by the screen's edge or left to a scroll bar.
TEST_F(FormSizesTest, EveryWindowFitsAScreenOf1024By768WithItsButtons) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);  // past the splash and the first load: every window has its final controls
    int windows = 0, pages = 0, buttons = 0;
    auto check = [&](const Form& f) {
        SCOPED_TRACE(f.Name());
        ++windows;
        EXPECT_LE(f.Width(), 1024);
        EXPECT_LE(f.Height(), 768);
        EXPECT_LE(f.LayoutWidth(), f.ClientWidth()) << "a scroll bar across";
        EXPECT_LE(f.LayoutHeight(), f.ClientHeight()) << "a scroll bar down";
        std::function<void(const Control&)> visit = [&](const Control& parent) {
            for (const Control* child : parent.Controls()) {
                const std::string kind = child->Kind();
                // A page of a page control shows when it is picked: its buttons are checked as well.
                if (!child->Visible() && kind != "TabSheet") continue;
                if (kind == "TabSheet") ++pages;
                if (kind == "Button" || kind == "BitBtn") {
                    ++buttons;
                    const Rect r = InForm(*child);
                    EXPECT_GE(r.Left, 0) << child->Name();
                    EXPECT_GE(r.Top, 0) << child->Name();
                    EXPECT_LE(r.Left + r.Width, f.ClientWidth()) << child->Name();
                    EXPECT_LE(r.Top + r.Height, f.ClientHeight()) << child->Name();
                }
                visit(*child);
            }
        };
        visit(f);
    };
    for (Form* f : app->Forms())
        if (!f->Parent()) check(*f);
    EXPECT_GT(windows, 20);
    // The chart editor, made when it is opened, holds its settings in pages: each picked once, so that
    // what a page makes when it first shows is there, then all of them checked.
    int editorPages = 0;
    app->OnModal = [&](Form& f) {
        auto* editor = dynamic_cast<TChartEditForm*>(&f);
        ASSERT_NE(editor, nullptr) << f.Name();
        for (TabSheet* page : editor->Notebook1->Pages()) editor->Notebook1->UserSelectPage(page);
        editorPages = int(editor->Notebook1->Pages().size());
        const int before = pages;
        check(f);
        EXPECT_GE(pages - before, editorPages) << "every page of the editor was looked into";
        editor->BClose->Click();
    };
    program->RozizAForm->Show();
    program->RozizAForm->ChartCommander->Edit->Click();
    app->OnModal = nullptr;
    EXPECT_GT(editorPages, 3);
    EXPECT_GT(buttons, 40);
}

// Made large, the main window gives the room to what holds text: the field boxes and the memo widen, the
// memo grows, the columns beside them move along, and nothing comes to lie on anything else.
TEST_F(FormSizesTest, TheMainWindowMadeLargeWidensItsFieldsAndMemo) {
    ASSERT_TRUE(Start());
    TFolivexForm& m = *program->FolivexForm;
    const int width = m.ClientWidth(), height = m.ClientHeight();
    const Rect field = m.DBEdit[0]->Bounds(), memo = m.ScrollBox->Bounds(), colour = m.Colour[0]->Bounds();
    const Rect group = m.DBGroup->Bounds(), database = m.CurrentDatabase->Bounds();
    m.SetClientSize(width + 400, height + 200);
    for (Edit* e : m.DBEdit) EXPECT_EQ(e->Width(), field.Width + 200) << e->Name();
    EXPECT_EQ(m.Category->Width(), field.Width + 200);
    EXPECT_EQ(m.Colour[0]->Left(), colour.Left + 200);
    EXPECT_EQ(m.Search[19]->Left() - m.Colour[19]->Left(), m.Search[0]->Left() - m.Colour[0]->Left());
    EXPECT_EQ(m.ScrollBox->Bounds(), (Rect{memo.Left + 200, memo.Top, memo.Width + 200, memo.Height + 200}));
    EXPECT_EQ(m.DBGroup->Left(), group.Left + 200);
    EXPECT_EQ(m.CurrentDatabase->Bounds(), (Rect{database.Left + 200, database.Top, database.Width + 200,
                                                 database.Height}));
    // The right-hand column ends where the window's margin begins, as designed.
    EXPECT_EQ(m.ScrollBox->Left() + m.ScrollBox->Width(), m.ClientWidth() - (width - memo.Left - memo.Width));
    const std::vector<Control*>& controls = m.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Intersect(controls[i]->Bounds(), controls[j]->Bounds()))
                << controls[i]->Name() << " on " << controls[j]->Name();

    // Back to the design size, everything is where it was; smaller, it stays there and the window scrolls.
    for (const auto& [w, h] : {std::pair{width, height}, std::pair{420, 320}}) {
        m.SetClientSize(w, h);
        EXPECT_EQ(m.DBEdit[0]->Bounds(), field);
        EXPECT_EQ(m.ScrollBox->Bounds(), memo);
        EXPECT_EQ(m.LayoutWidth(), width);
        EXPECT_EQ(m.LayoutHeight(), height);
    }
}

}  // namespace
}  // namespace fv::testing
