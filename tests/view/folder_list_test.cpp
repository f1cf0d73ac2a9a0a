// A folder list shown through the Qt view, double-clicked as a user does it: press, release, press, release
// through the window system, so that Qt makes the double click itself. The list that the double click
// rebuilt shows the folder just opened as its highlighted row, the model agrees, and the second click's
// half of the gesture picks no row of the new list.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "app/image_form.h"
#include "app/startup.h"
#include "platform/app/application.h"
#include "platform/fs/files.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/form.h"
#include "program/program.h"
#include "support/placed_control.h"
#include "support/temp_dir.h"
#include "view/qt_loop.h"
#include "view/qt_view.h"

namespace fv {
namespace {

class FolderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opened folder's subfolders are more than the folders above it, so that the row double-clicked
        // names another folder once the list is rebuilt.
        for (const char* sub : {"alpha", "beta", "gamma", "gamma/g1", "gamma/g2", "gamma/g3"})
            ASSERT_TRUE(MakeDirectory(dir.File(sub))) << sub;
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
        form = app.CreateForm<Form>("FolderForm");
        form->SetCaption("Folders");
        form->SetBounds(30, 40, 308, 327);
        list = fv::testing::PlacedControl<DirectoryListBox>(*form, form, "DirList", 8, 8, 280, 280);
        list->OnClick = [this](Component*) { clicks.push_back(list->ItemIndex()); };
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->WindowOf(*form)));
        loop.ProcessPending();
        widget = qobject_cast<QListWidget*>(view->WidgetOf(*list));
        ASSERT_NE(widget, nullptr);
    }

    int RowNamed(const std::string& name) const {
        for (int i = 0; i < widget->count(); ++i)
            if (widget->item(i)->text().toStdString() == name) return i;
        return -1;
    }

    // A double click on a row as the window system delivers it: Qt turns the second press into the
    // double click, and the second release follows.
    void DoubleClickRow(int row) {
        QWidget* window = view->WindowOf(*form);
        const QPoint at = widget->viewport()->mapTo(window, widget->visualItemRect(widget->item(row)).center());
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
        loop.ProcessPending();
    }

    std::string ShownRowText() const {
        const int row = widget->currentRow();
        return row < 0 ? "<none>" : widget->item(row)->text().toStdString();
    }

    fv::testing::TempDir dir;
    QtLoop loop;
    Application app{loop};
    std::unique_ptr<QtView> view = std::make_unique<QtView>(app);
    Form* form = nullptr;
    DirectoryListBox* list = nullptr;
    QListWidget* widget = nullptr;
    std::vector<int> clicks;  // the model's row at each click the list reports
};

TEST_F(FolderListTest, ADoubleClickOpensTheFolderAndHighlightsItsRowNotTheRowClicked) {
    const int gamma = RowNamed("gamma");
    ASSERT_GE(gamma, 0);
    DoubleClickRow(gamma);
    ASSERT_EQ(list->Directory(), dir.File("gamma"));
    ASSERT_NE(RowNamed("g3"), -1) << "the list shows the opened folder's subfolders";
    // The row double-clicked now names one of gamma's subfolders: it must not be the one highlighted.
    ASSERT_NE(widget->item(gamma)->text().toStdString(), "gamma");
    EXPECT_EQ(ShownRowText(), "gamma") << "the opened folder is the highlighted row";
    EXPECT_EQ(list->ItemIndex(), RowNamed("gamma")) << "the model's row is the one shown";
    EXPECT_EQ(widget->selectedItems().size(), 1);
    // The first click of the gesture picked gamma; its second half picks nothing in the new list.
    EXPECT_EQ(clicks, std::vector<int>{gamma});
}

TEST_F(FolderListTest, ADoubleClickOnTheRowAboveGoesUpAndAnotherDoubleClickGoesOnFromThere) {
    DoubleClickRow(RowNamed("gamma"));
    ASSERT_EQ(list->Directory(), dir.File("gamma"));
    // Up to the test folder through the row of the way down, then into beta.
    const std::string top = dir.Path().substr(dir.Path().rfind('/') + 1);
    DoubleClickRow(RowNamed(top));
    ASSERT_EQ(list->Directory(), dir.Path());
    EXPECT_EQ(ShownRowText(), top);
    EXPECT_EQ(list->ItemIndex(), RowNamed(top));
    DoubleClickRow(RowNamed("beta"));
    EXPECT_EQ(list->Directory(), dir.File("beta"));
    EXPECT_EQ(ShownRowText(), "beta");
    EXPECT_EQ(list->ItemIndex(), RowNamed("beta"));
    EXPECT_EQ(clicks.size(), 3u) << "one click for each double click's first press, none for its second";
}

// The same in the program's own picker window: the picker's folder list, double-clicked by the user,
// highlights the opened folder and lists its pictures.
TEST_F(FolderListTest, TheImagePickersFolderListHighlightsTheOpenedFolder) {
    ASSERT_TRUE(WriteWholeFile(dir.File("gamma/leaf.gif"), "GIF89a leaf"));
    Program program(app);
    program.ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
    ASSERT_TRUE(StartProgram(program));
    ASSERT_TRUE(loop.RunUntil([&] { return program.FolivexForm && !program.IsLoading && program.ImageForm; }, 10000));
    TImageForm& picker = *program.ImageForm;
    ASSERT_TRUE(picker.DirList->SetDirectory(dir.Path()));
    picker.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->WindowOf(picker)));
    loop.ProcessPending();
    form = &picker;
    list = picker.DirList;
    widget = qobject_cast<QListWidget*>(view->WidgetOf(*list));
    ASSERT_NE(widget, nullptr);
    const int gamma = RowNamed("gamma");
    ASSERT_GE(gamma, 0);
    DoubleClickRow(gamma);
    ASSERT_EQ(list->Directory(), dir.File("gamma"));
    ASSERT_NE(widget->item(gamma)->text().toStdString(), "gamma");
    EXPECT_EQ(ShownRowText(), "gamma");
    EXPECT_EQ(list->ItemIndex(), RowNamed("gamma"));
    EXPECT_EQ(picker.FileList->Items(), std::vector<std::string>{"leaf.gif"});
    picker.Hide();
}

}  // namespace
}  // namespace fv
