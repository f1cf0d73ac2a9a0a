// A window's layout as its size changes: anchored controls keep their distances to the edges they are
// anchored to, a window made smaller than its controls scrolls over them instead of moving them, and the
// words on screen that name a control.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.h"
#include "platform/core/headless_loop.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/control_caption.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"

namespace fv {
namespace {

template <class T> T* PlaceAt(Control* parent, const std::string& name, int left, int top, int width, int height,
                            const std::string& caption = {}) {
    T* c = parent->Make<T>(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<Form>("Window");
        form->SetClientSize(400, 300);
        memo = PlaceAt<Memo>(form, "Notes", 10, 10, 300, 200);
        ok = PlaceAt<Button>(form, "OK", 320, 270, 70, 25, "OK");
        name = PlaceAt<Edit>(form, "Name", 10, 220, 300, 21);
        panel = PlaceAt<Panel>(form, "Side", 320, 10, 70, 200);
        inner = PlaceAt<Edit>(panel, "Inner", 5, 5, 60, 21);
        fixed = PlaceAt<Label>(form, "Fixed", 10, 250, 50, 13, "Fixed");
    }
    HeadlessLoop loop{true};
    Application app{loop};
    Form* form;
    Memo* memo;
    Button* ok;
    Edit* name;
    Panel* panel;
    Edit* inner;
    Label* fixed;
};

// Each anchoring, the window made 100 wider and 50 higher and then back: the control's place follows the
// anchored edges and comes back whole.
TEST_F(LayoutTest, AnchoredControlsFollowTheEdgesTheyAreAnchoredTo) {
    const struct {
        const char* reason;
        Control* control;
        unsigned anchors;
        Rect grown;
    } cases[] = {
        {"left and top: stays", fixed, AkLeft | AkTop, {10, 250, 50, 13}},
        {"all four: widens and grows", memo, AkLeft | AkTop | AkRight | AkBottom, {10, 10, 400, 250}},
        {"right and bottom: moves along", ok, AkRight | AkBottom, {420, 320, 70, 25}},
        {"left, right and bottom: widens and moves down", name, AkLeft | AkRight | AkBottom, {10, 270, 400, 21}},
        {"right, top and bottom: moves across and grows", panel, AkRight | AkTop | AkBottom, {420, 10, 70, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Control& control = *c.control;
        const Rect design = control.Bounds();
        control.SetAnchors(c.anchors);
        form->SetClientSize(500, 350);
        EXPECT_EQ(control.Bounds(), c.grown);
        form->SetClientSize(400, 300);
        EXPECT_EQ(control.Bounds(), design);
        control.SetAnchors(AkLeft | AkTop);
    }
    // A control inside an anchored one follows its parent's new size by its own anchors.
    panel->SetAnchors(AkLeft | AkTop | AkRight);
    inner->SetAnchors(AkLeft | AkTop | AkRight);
    form->SetClientSize(500, 300);
    EXPECT_EQ(panel->Width(), 170);
    EXPECT_EQ(inner->Width(), 160);
}

// A place the program gives an anchored control is the one it keeps from then on.
TEST_F(LayoutTest, APlaceSetLaterIsTheOneTheAnchorsKeep) {
    ok->SetAnchors(AkRight | AkBottom);
    ok->SetBounds(300, 260, 80, 25);
    form->SetClientSize(450, 300);
    EXPECT_EQ(ok->Left(), 350);
    EXPECT_EQ(ok->Top(), 260);
}

// Made smaller than its controls reach, a sizeable window scrolls over them: its layout area stays the
// size they need and nothing moves or is cut; a window of fixed size, or one with a scroll size, likewise.
TEST_F(LayoutTest, AWindowMadeSmallerScrollsOverItsControlsInsteadOfMovingThem) {
    ok->SetAnchors(AkRight | AkBottom);
    memo->SetAnchors(AkLeft | AkTop | AkRight | AkBottom);
    form->SetClientSize(200, 120);
    EXPECT_EQ(form->ClientWidth(), 200);
    // The controls not anchored to the far edges reach 390 across (the panel) and 263 down (the label).
    EXPECT_EQ(form->LayoutWidth(), 390);
    EXPECT_EQ(form->LayoutHeight(), 263);
    EXPECT_EQ(memo->Bounds(), (Rect{10, 10, 290, 163}));
    EXPECT_EQ(ok->Bounds(), (Rect{310, 233, 70, 25}));
    auto inside = [&](const Control& c) {
        return c.Left() >= 0 && c.Top() >= 0 && c.Left() + c.Width() <= form->LayoutWidth() &&
               c.Top() + c.Height() <= form->LayoutHeight();
    };
    for (const Control* c : form->Controls()) EXPECT_TRUE(inside(*c)) << c->Name();

    // A scroll size keeps the design: the anchored controls are where they were at 400 x 300.
    form->SetScrollSize(400, 300);
    EXPECT_EQ(form->LayoutWidth(), 400);
    EXPECT_EQ(memo->Bounds(), (Rect{10, 10, 300, 200}));
    EXPECT_EQ(ok->Bounds(), (Rect{320, 270, 70, 25}));
    form->SetClientSize(600, 400);
    EXPECT_EQ(form->LayoutWidth(), 600);
    EXPECT_EQ(ok->Bounds(), (Rect{520, 370, 70, 25}));

    // A dialog does not scroll: it keeps its size.
    form->SetScrollSize(0, 0);
    form->SetBorder(FormBorder::Dialog);
    form->SetClientSize(200, 120);
    EXPECT_EQ(form->LayoutWidth(), 200);
}

TEST_F(LayoutTest, OnResizeRunsWhenTheSizeChangesOnly) {
    int resized = 0;
    form->OnResize = [&](Component*) { ++resized; };
    form->SetBounds(5, 5, form->Width(), form->Height());
    EXPECT_EQ(resized, 0);
    form->SetClientSize(500, 300);
    EXPECT_EQ(resized, 1);
}

// The words that name a control for its user, in the order they are looked for.
TEST(ControlCaption, TheWordsOnScreenThatNameAControl) {
    HeadlessLoop loop{true};
    Application app{loop};
    Form* form = app.CreateForm<Form>("Settings");
    GroupBox* group = PlaceAt<GroupBox>(form, "Group", 8, 8, 400, 200, "&Server");
    PlaceAt<Label>(group, "HostLabel", 8, 24, 60, 13, "&Host:");
    Edit* host = PlaceAt<Edit>(group, "FTPhost", 80, 20, 200, 21);
    PlaceAt<Label>(group, "PortLabel", 8, 54, 40, 13, "Port");
    PlaceAt<Label>(group, "Far", 50, 54, 20, 13, "at");  // nearer on the row wins
    Edit* port = PlaceAt<Edit>(group, "FTPPort", 80, 50, 60, 21);
    PlaceAt<Label>(group, "DirHeading", 8, 80, 120, 13, "Host directory");
    Edit* dir = PlaceAt<Edit>(group, "FTPHostDir", 8, 96, 200, 21);
    PlaceAt<Label>(group, "Below", 8, 150, 100, 13, "Below it");
    Edit* lone = PlaceAt<Edit>(group, "Lone", 300, 120, 60, 21);
    CheckBox* passive = PlaceAt<CheckBox>(group, "Passive", 8, 124, 150, 17, "Use &passive mode");
    Edit* outside = PlaceAt<Edit>(form, "Outside", 8, 220, 60, 21);
    Edit* builtIn = PlaceAt<Edit>(form, "BuiltIn", 8, 250, 100, 21);
    builtIn->SetText("Next record");
    builtIn->SetReadOnly(true);
    Edit* own = PlaceAt<Edit>(form, "Own", 120, 250, 100, 21);
    EXPECT_EQ(CaptionNaming(*host), "Server: Host") << "a label of one word, after the group's caption";
    EXPECT_EQ(CaptionNaming(*port), "Server: at");
    EXPECT_EQ(CaptionNaming(*dir), "Host directory");
    EXPECT_EQ(CaptionNaming(*own), "Next record") << "the built-in text beside the box that replaces it";
    EXPECT_EQ(CaptionNaming(*passive), "Use passive mode");
    EXPECT_EQ(CaptionNaming(*lone), "Server") << "nothing beside or over it: the group it is in";
    EXPECT_EQ(CaptionNaming(*outside), "") << "nothing names it";
}

}  // namespace
}  // namespace fv
