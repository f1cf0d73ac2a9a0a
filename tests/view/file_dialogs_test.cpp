// The open and save dialogs as the view builds them from the program's options: the filters as Qt writes
// them, the filter shown first, the folder, and the default suffix a typed name without one receives.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "view/qt_dialogs.h"

namespace fv {
namespace {

// Each case runs twice, open then save, and the RunFileDialog hook inspects the built QFileDialog
// in place of showing it, returning Rejected so that no window waits for a user.
TEST(FileDialogsTest, FiltersTheFirstFilterAndTheFolderAreTheOptions) {
    fv::testing::TempDir dir;
    struct Case {
        std::vector<std::pair<std::string, std::string>> filters;
        int filterIndex;
        QStringList shown;
        const char* first;
        const char* why;
    } cases[] = {
        {{{"*.bmp, BitMap file", "*.bmp"}}, 1, {"*.bmp, BitMap file (*.bmp)"}, "*.bmp, BitMap file (*.bmp)",
         "the chart window's bitmap: a description without masks gets them in brackets"},
        {{{"Pictures (*.jpg;*.gif)", "*.jpg;*.gif"}, {"All files (*.*)", "*.*"}}, 2,
         {"Pictures (*.jpg *.gif)", "All files (*.*)"}, "All files (*.*)",
         "masks are taken from the mask list, apart by blanks; the second filter first"},
        {{{"Database", "*.db"}, {"Text", "*.txt;*.csv"}}, 0, {"Database (*.db)", "Text (*.txt *.csv)"},
         "Database (*.db)", "a filter index of 0 shows the first"},
        {{{"Database", "*.db"}}, 5, {"Database (*.db)"}, "Database (*.db)", "an index past the list shows the first"},
    };
    // Only the accept and file modes depend on save: AcceptSave with AnyFile, or AcceptOpen with
    // ExistingFile; filters, title and folder are built alike.
    for (const bool save : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.why) + (save ? " (save)" : " (open)"));
            QtDialogs dialogs;
            FileDialogOptions options;
            options.Title = "Choose";
            options.InitialDirectory = dir.Path();
            options.Filters = c.filters;
            options.FilterIndex = c.filterIndex;
            bool ran = false;
            // The hook's return value stands as the dialog's result, so Rejected here makes
            // OpenFile and SaveFile give no file.
            dialogs.RunFileDialog = [&](QFileDialog& d) {
                ran = true;
                EXPECT_EQ(d.windowTitle(), QString("Choose"));
                EXPECT_EQ(d.nameFilters(), c.shown);
                EXPECT_EQ(d.selectedNameFilter(), QString(c.first));
                EXPECT_EQ(d.directory().absolutePath(), QString::fromStdString(dir.Path()));
                EXPECT_EQ(d.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                EXPECT_EQ(d.fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
                return int(QDialog::Rejected);
            };
            EXPECT_EQ(save ? dialogs.SaveFile(options) : dialogs.OpenFile(options), std::nullopt) << "cancelled";
            // Without this check, a dialog function that never called the hook would pass every
            // expectation inside it unseen.
            EXPECT_TRUE(ran);
        }
    }
}

// A name typed without a suffix gets the default one; a name with its own keeps it.
TEST(FileDialogsTest, ANameTypedWithoutASuffixGetsTheDefaultOne) {
    fv::testing::TempDir dir;
    // The suffix is added only to a bare name: "chart" with "bmp" gives "chart.bmp", while
    // "chart.png" keeps its own suffix and an empty default leaves "chart" as typed.
    struct Case { const char* suffix; const char* typed; const char* chosen; } cases[] = {
        {"bmp", "chart", "chart.bmp"},
        {"bmp", "chart.bmp", "chart.bmp"},
        {"bmp", "chart.png", "chart.png"},
        {"", "chart", "chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QtDialogs dialogs;
        FileDialogOptions options;
        options.InitialDirectory = dir.Path();
        options.DefaultExtension = c.suffix;
        options.Filters = {{"*.bmp, BitMap file", "*.bmp"}};
        dialogs.RunFileDialog = [&](QFileDialog& d) {
            EXPECT_EQ(d.defaultSuffix(), QString(c.suffix));
            // The user types the name into the dialog's name box and presses Save.
            auto* name = d.findChild<QLineEdit*>("fileNameEdit");
            // The name box is found by its object name; if it is absent, the test fails and
            // rejects instead of using a null pointer.
            if (!name) {
                ADD_FAILURE() << "the dialog has no name box";
                return int(QDialog::Rejected);
            }
            name->setText(c.typed);
            // accept is virtual, so the cast still runs QFileDialog's own accept, which reads the
            // typed name and applies the default suffix.
            static_cast<QDialog&>(d).accept();  // the dialog's own button
            // After accept the result is Accepted, so SaveFile goes on to return the chosen path.
            return d.result();
        };
        const std::optional<std::string> file = dialogs.SaveFile(options);
        ASSERT_TRUE(file.has_value());
        // The dialog opened in the temporary folder, so the chosen file is the typed name joined
        // to that folder.
        EXPECT_EQ(*file, dir.File(c.chosen));
    }
}

TEST(FileDialogsTest, TheFileNameOfTheOptionsIsProposed) {
    fv::testing::TempDir dir;
    QtDialogs dialogs;
    FileDialogOptions options;
    options.InitialDirectory = dir.Path();
    options.FileName = "folivex.db";
    options.DefaultExtension = "db";
    // Accepting at once, with nothing typed, shows that the proposed name alone is returned.
    dialogs.RunFileDialog = [&](QFileDialog& d) {
        static_cast<QDialog&>(d).accept();
        return d.result();
    };
    // The proposed name already ends in the default suffix, so nothing is added.
    EXPECT_EQ(dialogs.SaveFile(options), dir.File("folivex.db"));
}

}  // namespace
}  // namespace fv
