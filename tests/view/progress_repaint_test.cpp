// Repainting shown through the view: a form's repaint paints at once what waits to be painted in its
// window (its changed controls) and leaves the others as they are; a control's repaint asks for its own
// paint; and a publish in the window shows, at every paint, the stage caption and the bar the model holds,
// ending on the last stage's caption and its bar; a list refilled while its window is hidden shows its
// items once the window shows, without being refilled on the way.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/startup.h"
#include "platform/app/application.h"
#include "platform/ui/form.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/progress_bar.h"
#include "program/program.h"
#include "publish/publish_progress_form.h"
#include "records/record_text.h"
#include "support/placed_control.h"
#include "view/qt_loop.h"
#include "view/qt_view.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

// Counts the paints of a widget and notes what it showed at each.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<std::string()> shown) : shown_(std::move(shown)) {
        widget->installEventFilter(this);
    }
    int Count() const { return int(seen.size()); }
    std::vector<std::string> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) seen.push_back(shown_());
        return false;
    }

private:
    std::function<std::string()> shown_;
};

class FormRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<Form>("ProgressTest");
        form->SetCaption("Progress");
        form->SetBounds(100, 100, 300, 140);
        label = Add<Label>(form, "Note", 8, 8, 200, 17, "Please wait");
        group = Add<GroupBox>(form, "Group", 8, 40, 240, 50, "Stage 1");
        bar = Add<ProgressBar>(group, "Bar", 8, 20, 220, 17);
        form->Show();
        window = view.WindowOf(*form);
        ASSERT_TRUE(loop.RunUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000));
        // Whatever the first showing left to paint is painted before the watches begin.
        loop.ProcessPending();
        labelPaints = std::make_unique<PaintWatch>(view.WidgetOf(*label), [] { return std::string(); });
        groupPaints = std::make_unique<PaintWatch>(view.WidgetOf(*group), [this] {
            return static_cast<QGroupBox*>(view.WidgetOf(*group))->title().toStdString();
        });
        barPaints = std::make_unique<PaintWatch>(view.WidgetOf(*bar), [this] {
            return std::to_string(static_cast<QProgressBar*>(view.WidgetOf(*bar))->value());
        });
    }

    template <class T>
    T* Add(Control* parent, const std::string& name, int left, int top, int width, int height,
           const std::string& caption = {}) {
        return fv::testing::PlacedControl<T>(*form, parent, name, left, top, width, height, caption);
    }

    QtLoop loop;
    Application app{loop};
    QtView view{app};
    Form* form = nullptr;
    Label* label = nullptr;
    GroupBox* group = nullptr;
    ProgressBar* bar = nullptr;
    QWidget* window = nullptr;
    std::unique_ptr<PaintWatch> labelPaints, groupPaints, barPaints;
};

TEST_F(FormRepaintTest, AFormsRepaintPaintsItsChangedControlsAtOnceAndNoOthers) {
    // Each case changes the model, repaints the form without the loop turning, and looks at the paints.
    struct Case {
        std::string what;
        std::function<void()> change;
        std::string caption;
        int position;
    };
    const std::vector<Case> cases = {
        {"the bar moved", [&] { bar->SetPosition(37); }, "Stage 1", 37},
        {"the caption changed", [&] { group->SetCaption("Stage 2"); }, "Stage 2", 37},
        {"both changed", [&] { group->SetCaption("Stage 3"); bar->SetPosition(0); }, "Stage 3", 0},
    };
    for (const Case& c : cases) {
        c.change();
        const int groupBefore = groupPaints->Count();
        const int barBefore = barPaints->Count();
        form->Repaint();
        // The group box paints its caption when the caption changed; the bar has shown its position.
        if (c.what != "the bar moved") {
            EXPECT_GT(groupPaints->Count(), groupBefore) << c.what;
            EXPECT_EQ(groupPaints->seen.back(), c.caption) << c.what;
        }
        ASSERT_GT(barPaints->Count(), 0) << c.what;
        EXPECT_EQ(barPaints->seen.back(), std::to_string(c.position)) << c.what;
        EXPECT_GE(barPaints->Count(), barBefore) << c.what;
        EXPECT_EQ(labelPaints->Count(), 0) << c.what << ": the label did not change and is not painted again";
    }
    // With nothing changed, a repaint of the form paints nothing again, neither now nor at the next turn.
    const int groupBefore = groupPaints->Count(), barBefore = barPaints->Count();
    form->Repaint();
    loop.ProcessPending();
    EXPECT_EQ(groupPaints->Count(), groupBefore);
    EXPECT_EQ(barPaints->Count(), barBefore);
    EXPECT_EQ(labelPaints->Count(), 0);
}

TEST_F(FormRepaintTest, AControlsRepaintPaintsItAgainAtTheNextTurn) {
    label->Repaint();
    EXPECT_EQ(labelPaints->Count(), 0) << "asked for, not painted in the middle of the caller's work";
    loop.ProcessPending();
    EXPECT_EQ(labelPaints->Count(), 1);
    EXPECT_EQ(groupPaints->Count(), 0);
}

TEST(HiddenListTest, AListRefilledWhileItsWindowIsHiddenShowsItsLastItemsWhenTheWindowShows) {
    QtLoop loop;
    Application app{loop};
    QtView view{app};
    Form* form = app.CreateForm<Form>("Files");
    form->SetBounds(50, 50, 300, 200);
    ListBox* list = form->Make<ListBox>("FileList");
    list->SetBounds(8, 8, 200, 150);
    list->SetParent(form);
    auto* widget = static_cast<QListWidget*>(view.WidgetOf(*list));
    ASSERT_NE(widget, nullptr);
    int refills = 0;
    QObject::connect(widget->model(), &QAbstractItemModel::rowsInserted, [&] { ++refills; });
    // Three fillings while the window is hidden, as a run lists a folder again and again.
    for (int round = 1; round <= 3; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 1000 * round; ++i) names.push_back("qlx_" + std::to_string(round) + "_" + std::to_string(i) + ".htm");
        list->SetItems(names);
    }
    EXPECT_EQ(refills, 0) << "nobody sees the list while its window is hidden";
    form->Show();
    ASSERT_EQ(widget->count(), 3000);
    EXPECT_EQ(widget->item(0)->text().toStdString(), "qlx_3_0.htm");
    EXPECT_EQ(widget->item(2999)->text().toStdString(), "qlx_3_2999.htm");
    EXPECT_EQ(refills, 1);
    // Once the window is shown, a change shows at once.
    list->SetItems({"one", "two"});
    ASSERT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->item(1)->text().toStdString(), "two");
    // Hidden again: asking for the widget shows the items the model holds.
    form->Hide();
    list->SetItems({"three"});
    QListWidget* asked = static_cast<QListWidget*>(view.WidgetOf(*list));
    ASSERT_EQ(asked->count(), 1);
    EXPECT_EQ(asked->item(0)->text().toStdString(), "three");
}

using PublishInTheWindowTest = ViewProgramFixture;

TEST_F(PublishInTheWindowTest, EveryPaintShowsTheStageAndTheBarAndTheRunEndsOnTheLastStage) {
    // 300 records in two categories: every stage moves the bar many times.
    auto db = std::make_unique<DatabaseState>();
    db->RecordCount = 300;
    for (int r = 0; r < db->RecordCount; ++r) {
        DatabaseRecord& rec = db->RecordTable[std::size_t(r)];
        rec.Category = r % 2 ? "Sport" : "Executive";
        rec.Field[0] = "Car " + std::to_string(r);
        rec.Field[1] = std::to_string(r * 7 % 100);
    }
    ASSERT_TRUE(WriteDatabaseFile(*db, dir.File("folivex.db")));
    ASSERT_TRUE(StartProgram(*program));
    ASSERT_TRUE(loop.RunUntil([&] { return program->RecordCount == 300 && !program->IsLoading && program->FolivexForm->Visible(); }, 20000));
    TPublishForm& progress = *program->PublishForm;
    auto* groupWidget = static_cast<QGroupBox*>(view->WidgetOf(*progress.PublishGroup));
    auto* barWidget = static_cast<QProgressBar*>(view->WidgetOf(*progress.PublishProgressBar));
    ASSERT_NE(groupWidget, nullptr);
    ASSERT_NE(barWidget, nullptr);
    // At each paint: what the widget shows, and what the model holds at that moment.
    std::vector<std::pair<std::string, std::string>> captions, bars;
    PaintWatch groupPaints(groupWidget, [&] {
        captions.emplace_back(groupWidget->title().toStdString(), progress.PublishGroup->Caption());
        return captions.back().first;
    });
    PaintWatch barPaints(barWidget, [&] {
        bars.emplace_back(std::to_string(barWidget->value()), std::to_string(progress.PublishProgressBar->Position()));
        return bars.back().first;
    });
    program->FolivexForm->ForcePublishofALLrecords1->Click();
    for (int r = 0; r < program->RecordCount; ++r) ASSERT_EQ(program->RecordTable[std::size_t(r)].NeedsPublishing, 0) << r;
    EXPECT_FALSE(progress.Visible()) << "the progress form is hidden at the end of the run";

    ASSERT_FALSE(captions.empty());
    ASSERT_FALSE(bars.empty());
    for (const auto& [shown, model] : captions) EXPECT_EQ(shown, model);
    for (const auto& [shown, model] : bars) EXPECT_EQ(shown, model);
    // Every stage showed its caption while it ran, and the run ended on the last one with its bar moved.
    std::vector<std::string> stages;
    for (const auto& [shown, model] : captions)
        if (stages.empty() || stages.back() != shown) stages.push_back(shown);
    // (The clean-ups have no files to delete in a new folder: the window may not be on the screen yet.)
    for (const char* stage : {"Publishing - Pass 1 of 5 (preparing Index page)...",
                              "Publishing - Pass 2 of 5 (writing Index page)...", "Publishing - Pass 3 of 5 (Quick View)...",
                              "Publishing - Pass 5 of 5 (Detail View)..."})
        EXPECT_NE(std::find(stages.begin(), stages.end(), stage), stages.end()) << stage << " was never shown";
    EXPECT_EQ(stages.back(), "Publishing - Pass 5 of 5 (Detail View)...");
    EXPECT_EQ(groupWidget->title().toStdString(), "Publishing - Pass 5 of 5 (Detail View)...");
    EXPECT_EQ(barWidget->value(), progress.PublishProgressBar->Position());
    EXPECT_GE(std::stoi(bars.back().first), 90) << "the last stage's bar was shown near its end";
}

}  // namespace
}  // namespace fv
