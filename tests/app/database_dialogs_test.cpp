// The database setup dialog and the FTP settings, driven as a user drives them: NEW, DELETE and Select with
// the names they set, the FTP dialog's Cancel, and the current directory after every dialog.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/browser_form.h"
#include "app/database_dialogs_fixture.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/image_form.h"
#include "import/db_form.h"
#include "import/import_wizard_form.h"
#include "platform/ui/button.h"
#include "records/new_database_defaults.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "support/database_files_printer.h"
#include "support/program_fixture.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

TEST_F(DatabaseDialogsTest, NewStockGivesStockDbAndStockCfg) {
    RunSetup([](TDBSetupForm& s) {
        s.SelectedDatabase->UserSetText("stock");
        s.NewButton->Click();
    });
    EXPECT_EQ(program->DatabaseFileName, "stock.db");
    EXPECT_EQ(program->ConfigFileName, "stock.cfg");
    // The new database is loaded at once: empty, under its name.
    EXPECT_EQ(program->NewDatabase, 0);
    EXPECT_EQ(program->RecordCount, 0);
    EXPECT_EQ(Main().CurrentDatabase->Text(), "stock.db");
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);

    // ".dbx" is not ".db": the suffix is added, and the companions follow the full name.
    RunSetup([](TDBSetupForm& s) {
        s.SelectedDatabase->UserSetText("stock.dbx");
        s.NewButton->Click();
    });
    EXPECT_EQ(program->DatabaseFileName, "stock.dbx.db");
    EXPECT_EQ(program->ConfigFileName, "stock.dbx.cfg");
}

// The load's message about pictures not found shows over the database it is about: its name and its first
// record are on screen behind the message, not the name of one over the record of the other.
TEST_F(DatabaseDialogsTest, TheMissingPicturesMessageShowsOverTheDatabaseItIsAbout) {
    Write("other.db", "1\r\n\"Sport\"\t\"Lotus\"" + std::string(24, '\t') + "\r\n");
    RunSetup([](TDBSetupForm& s) {
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("other.db"));
        s.SelectButton->Click();
    });
    ASSERT_EQ(Main().DBEdit[0]->Text(), "Lotus");
    Write("cars.db", *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db"));
    std::string databaseShown, recordShown, caption;
    Messages().OnShown = [&](const std::string& text) {
        if (text.rfind("These image files have not been located", 0) != 0) return;
        databaseShown = Main().CurrentDatabase->Text();
        recordShown = Main().DBEdit[0]->Text();
        caption = Main().DBGroup->Caption();
    };
    RunSetup([](TDBSetupForm& s) {
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("cars.db"));
        s.SelectButton->Click();
    });
    Messages().OnShown = nullptr;
    EXPECT_EQ(databaseShown, "cars.db");
    EXPECT_EQ(recordShown, "Jaguar XJ") << "the first record of the database named";
    EXPECT_EQ(caption, "Record (1) of (3)");
}

// A database made with NEW and left without a save is not there to open next time: the last-use file names
// the database that was open before it, which the next start opens. Once saved, the new one is named.
TEST_F(DatabaseDialogsTest, ANewDatabaseLeftUnsavedIsNotTheOneTheNextStartOpens) {
    Write("cars.db", *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db"));
    RunSetup([](TDBSetupForm& s) {
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("cars.db"));
        s.SelectButton->Click();
    });
    ASSERT_EQ(program->RecordCount, 3);
    RunSetup([](TDBSetupForm& s) {
        s.SelectedDatabase->UserSetText("fresh");
        s.NewButton->Click();
    });
    ASSERT_EQ(program->DatabaseFileName, "fresh.db");
    ASSERT_EQ(program->RecordCount, 0);
    EXPECT_EQ(Main().CurrentLastUse().DatabaseFileName, "cars.db");
    EXPECT_EQ(Main().CurrentLastUse().DatabaseDirectory, dir.Path());
    Messages().ClearLog();
    Main().ExitButtonClick(nullptr);
    EXPECT_TRUE(Messages().Messages().empty()) << "nothing to save: no question";
    EXPECT_EQ(ParseLastUse(File(LastUseFileName)).DatabaseFileName, "cars.db");
    // Saved, the new database is there to open.
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(Main().CurrentLastUse().DatabaseFileName, "fresh.db");
}

// A first record typed into an empty new database, its category picked first, is a change like any other
// when another database is opened: the user is asked; No leaves it behind, Yes saves it into the new
// database's file, which opens again with it whole.
TEST_F(DatabaseDialogsTest, AFirstRecordTypedIntoANewDatabaseIsOfferedForSavingBeforeAnotherOpens) {
    Write("cars.db", *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db"));
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Yes" : "No");
        RunSetup([](TDBSetupForm& s) {
            s.SelectedDatabase->UserSetText("fresh");
            s.NewButton->Click();
        });
        ASSERT_EQ(program->RecordCount, 0);
        ASSERT_FALSE(Main().Category->Items().empty());
        const std::string category = Main().Category->Items()[0];
        Main().Category->UserSelect(0);
        Main().DBEdit[0]->UserSetText("Lotus");
        EXPECT_EQ(program->RecordCount, 1);
        EXPECT_EQ(Main().DBGroup->Caption(), "Record (1) of (1)");
        Messages().ClearLog();
        Messages().Answer(save ? IdYes : IdNo);
        RunSetup([](TDBSetupForm& s) {
            s.FileListBox->UserSelect(s.FileListBox->IndexOf("cars.db"));
            s.SelectButton->Click();
        });
        ASSERT_FALSE(Messages().Messages().empty());
        EXPECT_EQ(Messages().Messages().front(), "Do you want to Save your recent changes ?");
        EXPECT_EQ(program->DatabaseFileName, "cars.db");
        EXPECT_EQ(program->RecordCount, 3);
        EXPECT_EQ(program->Inserting, 0);
        EXPECT_EQ(PathExistsOnDisk(dir.File("fresh.db")), save);
        if (!save) continue;
        RunSetup([](TDBSetupForm& s) {
            s.FileListBox->UserSelect(s.FileListBox->IndexOf("fresh.db"));
            s.SelectButton->Click();
        });
        ASSERT_EQ(program->RecordCount, 1);
        EXPECT_EQ(program->RecordTable[0].Category, category);
        EXPECT_EQ(program->RecordTable[0].Field[0], "Lotus");
        EXPECT_EQ(Main().DBEdit[0]->Text(), "Lotus");
    }
}

// The name typed for NEW names the database and, with it, its configuration, chart settings and republish
// flags, which the load then reads and the next save writes.
TEST_F(DatabaseDialogsTest, NewNamesTheDatabaseWithAllItsFiles) {
    struct Case {
        std::string typed;
        DatabaseFiles files;
        const char* why;
    };
    const Case cases[] = {
        {"shop", {"shop.db", "shop.cfg", "shop.cht", "shop.rep"}, "the database extension is added"},
        {"BOOKS.DB", {"BOOKS.DB", "BOOKS.cfg", "BOOKS.cht", "BOOKS.rep"}, "an upper-case .db is .db"},
        {"my.shop", {"my.shop.db", "my.shop.cfg", "my.shop.cht", "my.shop.rep"}, "a dot inside the name stays"},
        {"/elsewhere/x.y/tools", {"tools.db", "tools.cfg", "tools.cht", "tools.rep"},
         "a typed folder is dropped: the database goes in the database folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + ": " + c.why);
        Messages().ClearLog();
        RunSetup([&](TDBSetupForm& s) {
            s.SelectedDatabase->UserSetText(c.typed);
            s.NewButton->Click();
        });
        EXPECT_EQ(program->Files(), c.files);
        EXPECT_EQ(Main().CurrentDatabase->Text(), c.files.DatabaseFileName);
        EXPECT_TRUE(Messages().Messages().empty());
    }
}

TEST_F(DatabaseDialogsTest, NewRefusesAnExistingOrEmptyOrUnderivableName) {
    Touch("stock.db");
    RunSetup([](TDBSetupForm& s) {
        s.NewButton->Click();
        s.SelectedDatabase->UserSetText("stock");
        s.NewButton->Click();
        s.SelectedDatabase->UserSetText(".db");
        s.NewButton->Click();
        EXPECT_EQ(s.ModalResult(), MrNone);
        s.CancelButton->Click();
    });
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{"Please specify a database name first.",
                                        "This database already exists. If you wish to re-create it, select Delete first.\n" +
                                            dir.File("stock.db") + "\nThe existing database was left as it is.",
                                        "This file does not have a .db extension."}));
    EXPECT_EQ(program->NewDatabase, 0);
    EXPECT_EQ(program->DatabaseFileName, "folivex.db");
}

TEST_F(DatabaseDialogsTest, DeleteRemovesTheDatabaseAndItsCompanionsOnly) {
    for (const char* f : {"old.db", "old.cfg", "old.rep", "old.cht", "old.txt", "older.db", "other.cfg"}) Touch(f);
    Messages().Answer(IdNo);
    Messages().Answer(IdYes);
    RunSetup([&](TDBSetupForm& s) {
        s.SelectedDatabase->UserSetText("old");
        s.DeleteButton->Click();
        EXPECT_TRUE(Exists("old.db"));
        s.DeleteButton->Click();
        EXPECT_EQ(s.FileListBox->IndexOf("old.db"), -1);
        EXPECT_NE(s.FileListBox->IndexOf("older.db"), -1);
        s.DeleteButton->Click();
        s.CancelButton->Click();
    });
    for (const char* gone : {"old.db", "old.cfg", "old.rep", "old.cht"}) EXPECT_FALSE(Exists(gone)) << gone;
    for (const char* kept : {"old.txt", "older.db", "other.cfg"}) EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{
                                         "Are you sure you want to delete this database ?",
                                         "Are you sure you want to delete this database ?",
                                         "The identified database file does not exist. Cannot delete.\n" +
                                             dir.File("old.db") + ": No such file or directory\nNothing was deleted."}));
    EXPECT_EQ(SetupForm().SelectedDatabase->Text(), JoinPath(program->DatabaseDirectory, "old.db"));
}

// The window opens with the keyboard in the database list, also after the image list had it; Return
// there opens the marked database as Select / Import does, and with nothing marked it is refused.
TEST_F(DatabaseDialogsTest, OpensWithTheKeyboardInTheDatabaseListWhereReturnSelects) {
    ASSERT_TRUE(WriteWholeFile(dir.File("other.db"), "0\r\n"));
    RunSetup([](TDBSetupForm& s) {
        EXPECT_EQ(s.ActiveControl(), s.FileListBox);
        s.ImageDirListBox->SetFocus();
        s.SetModalResult(MrCancel);
    });
    // Entering and leaving the image list marks the database changed: opening the window asks to save.
    Messages().Answer(MrNo);
    RunSetup([](TDBSetupForm& s) {
        EXPECT_EQ(s.ActiveControl(), s.FileListBox) << "the second time too";
        char key = '\r';
        s.FileListBox->KeyPress(key);
        EXPECT_EQ(s.ModalResult(), MrNone);
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("other.db"));
        key = '\r';
        s.FileListBox->KeyPress(key);
        EXPECT_EQ(key, 0) << "the list takes the Return";
    });
    // The Return without a selection was told; the database then opened (without a settings file).
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{"Do you want to Save your recent changes ?",
                                        "A database File has not been selected. Select one or press Cancel.",
                                        ConfigurationNotFoundMessage("other.cfg")}));
    EXPECT_EQ(program->DatabaseFileName, "other.db");
}

// A folder with a database's name is named as a folder by NEW and by DELETE, and a delete the system refuses
// says why and keeps every file: each message names the path, the system's reason and what was kept.
TEST_F(DatabaseDialogsTest, NewAndDeleteNameAFolderInTheWayAndTheSystemsReason) {
    ASSERT_TRUE(MakeDirectory(dir.File("x.db")));
    ASSERT_TRUE(MakeDirectory(dir.File("locked")));
    ::chmod(dir.Path().c_str(), 0755);  // a user without privileges reaches the locked folder
    for (const char* f : {"locked/shop.db", "locked/shop.cfg"}) Touch(f);
    const std::string folder = dir.File("x.db");
    const struct {
        const char* reason;
        const char* typed;
        bool lockedFolder;  // the database folder is read-only
        bool deletes;       // DELETE (answered Yes when it asks), else NEW
        std::string message;
    } cases[] = {
        {"NEW over a folder", "x", false, false,
         "A folder has this name, so no database can be created under it.\n" + folder +
             ": Is a directory\nThe folder was left as it is. Choose another name."},
        {"DELETE of a folder", "x", false, true,
         "The identified database is a folder, not a database file. Cannot delete.\n" + folder +
             ": Is a directory\nNothing was deleted."},
        {"DELETE in a read-only folder", "shop", true, true,
         "Unable to delete the database.\n" + dir.File("locked/shop.db") +
             ": Permission denied\nThe database and its configuration, chart and republish files were kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Messages().ClearLog();
        if (c.deletes && c.lockedFolder) Messages().Answer(IdYes);
        if (c.lockedFolder) ::chmod(dir.File("locked").c_str(), 0555);
        RunSetup([&](TDBSetupForm& s) {
            if (c.lockedFolder) s.DirectoryListBox->SetDirectory(dir.File("locked"));
            s.SelectedDatabase->UserSetText(c.typed);
            // Root deletes in any folder: this thread reaches the files as a user without privileges.
            const int previous = c.lockedFolder ? ::setfsuid(65534) : -1;
            (c.deletes ? s.DeleteButton : s.NewButton)->Click();
            if (c.lockedFolder) ::setfsuid(previous);
            EXPECT_EQ(s.ModalResult(), MrNone);
            s.CancelButton->Click();
        });
        ::chmod(dir.File("locked").c_str(), 0755);
        std::vector<std::string> messages = Messages().Messages();
        if (c.deletes && c.lockedFolder) {
            ASSERT_EQ(messages.size(), 2u);
            messages.erase(messages.begin());  // the question
        }
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(IsDirectory(folder));
        for (const char* f : {"locked/shop.db", "locked/shop.cfg"}) EXPECT_TRUE(Exists(f)) << f;
        EXPECT_EQ(program->NewDatabase, 0);
    }
}

TEST_F(DatabaseDialogsTest, SelectTakesTheListedFileAndAnyExtensionThatMakesCompanions) {
    Touch("list.txt");
    Touch("README");
    RunSetup([](TDBSetupForm& s) {
        s.SelectedDatabase->UserSetText("list.txt");
        s.SelectButton->Click();  // typed, but not among the files of the type shown
        s.FilesOfType->UserSelect(2);
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("README"));
        s.SelectButton->Click();
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("list.txt"));
        EXPECT_EQ(s.SelectedDatabase->Text(), "list.txt");
        s.SelectButton->Click();
    });
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{
                  "The database [" + dir.File("list.txt") +
                      "] was not found among the files of the type chosen. Select one or press Cancel.",
                  "Remember, when Importing a database, the data must first be Exported from its native Database to a "
                  "text file. Any delimiter may be used when exporting a database, e.g. comma, tab, space, etc.",
                  "This file does not have a .db extension."}));
    // The foreign file goes to the import wizard; cancelling it keeps the database that was open, under
    // its own names, so that a save cannot overwrite the file offered for import.
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(program->DatabaseFileName, "folivex.db");
    EXPECT_EQ(program->ConfigFileName, "folivex.cfg");
    EXPECT_EQ(program->Files(), DatabaseFiles{});
}

// A name or a full path typed into "Selected Database" selects that file, the lists moving to its folder;
// a typed name of no file is refused, never taken for the file the list had selected.
TEST_F(DatabaseDialogsTest, ANameOrFullPathTypedIntoSelectedDatabaseOpensThatFile) {
    std::filesystem::create_directories(dir.File("elsewhere"));
    ASSERT_TRUE(WriteWholeFile(dir.File("elsewhere/shop.db"), "1\r\n\"Sport\"\t\"Lotus\"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n"));
    RunSetup([this](TDBSetupForm& s) {
        s.FileListBox->UserSelect(s.FileListBox->IndexOf("folivex.db"));
        s.SelectedDatabase->UserSetText("nothing.db");
        s.SelectButton->Click();
        s.SelectedDatabase->UserSetText(dir.File("elsewhere/shop.db"));
        s.SelectButton->Click();
    });
    // The database opened without a settings file, which is said once.
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{"The database [" + dir.File("nothing.db") +
                                            "] was not found among the files of the type chosen. Select one or "
                                            "press Cancel.",
                                        ConfigurationNotFoundMessage("shop.cfg")}));
    EXPECT_EQ(program->DatabaseFileName, "shop.db");
    EXPECT_EQ(program->DatabaseDirectory, dir.File("elsewhere"));
    ASSERT_EQ(program->RecordCount, 1);
    EXPECT_EQ(program->RecordTable[0].Field[0], "Lotus");
}

// An import file in another folder than the open database: the setup dialog browses there, so the
// database folder moves with it. A cancelled import or an append must leave the open database where it was,
// with its names and its settings; a save then writes beside it, never over the other folder's database.
class ImportFromAnotherFolderTest : public DatabaseDialogsTest {
protected:
    void SetUp() override {
        DatabaseDialogsTest::SetUp();
        // The database lives in a folder of its own, not the folder the program started in.
        std::filesystem::create_directories(dir.File("shop"));
        ASSERT_TRUE(WriteWholeFile(dir.File("shop/folivex.db"),
                                   *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db")));
        RunSetup([this](TDBSetupForm& s) {
            ASSERT_TRUE(s.DirectoryListBox->SetDirectory(dir.File("shop")));
            s.FileListBox->UserSelect(s.FileListBox->IndexOf("folivex.db"));
            s.SelectButton->Click();
        });
        ASSERT_EQ(program->DatabaseDirectory, shop);
        ASSERT_EQ(program->RecordCount, 3);
        Main().DBLabel[0]->UserSetText("Model");
        program->DatabaseModified = 1;
        Main().SaveDBButtonClick(nullptr);
        loop.AdvanceBy(1000);
        std::filesystem::create_directories(dir.File("imports"));
        ASSERT_TRUE(WriteWholeFile(dir.File("imports/cars.csv"), "Ford,Ka\r\nMini,Cooper\r\n"));
        ASSERT_TRUE(WriteWholeFile(dir.File("imports/folivex.db"), unrelated));
        // A setting changed and not saved: the user answers No when the dialog offers to save it.
        Main().DBLabel[1]->UserSetText("Unsaved");
        program->DatabaseModified = 1;
        publishDirectory = program->PublishDirectory;
        Messages().ClearLog();
    }
    // Opens imports/cars.csv through the setup dialog; the wizard maps its two columns and imports or
    // appends, or is cancelled.
    enum class Wizard { Cancel, Append };
    void ImportFromTheOtherFolder(Wizard choice) {
        Messages().Answer(IdNo);
        app->OnModal = [this, choice](Form& f) {
            if (&f == program->DBSetupForm) {
                TDBSetupForm& s = SetupForm();
                ASSERT_TRUE(s.DirectoryListBox->SetDirectory(dir.File("imports")));
                s.FilesOfType->UserSelect(2);
                s.FileListBox->UserSelect(s.FileListBox->IndexOf("cars.csv"));
                s.SelectButton->Click();
                return;
            }
            ASSERT_EQ(&f, program->ImportWizardForm);
            TImportWizardForm& w = *program->ImportWizardForm;
            if (choice == Wizard::Cancel) {
                w.BitBtn2->Click();
                return;
            }
            w.MapToDB[0]->UserSetText("1");
            w.MapToDB[1]->UserSetText("2");
            w.ImportMode->UserSelect(1);
            w.GoImportButton->Click();
        };
        Main().OpenButton->Click();
    }
    void ExpectTheOpenDatabaseWhereItWas() {
        EXPECT_EQ(program->DatabaseDirectory, shop);
        EXPECT_EQ(SetupForm().DirectoryListBox->Directory(), shop);
        EXPECT_EQ(CurrentDirectory(), shop);
        EXPECT_EQ(program->DatabaseFileName, "folivex.db");
        EXPECT_EQ(program->ConfigFileName, "folivex.cfg");
        EXPECT_EQ(program->Files(), DatabaseFiles{});
        EXPECT_EQ(program->PublishDirectory, publishDirectory);
        EXPECT_EQ(Main().DBLabel[0]->Text(), "Model");
        EXPECT_EQ(Main().DBLabel[1]->Text(), "Unsaved");
        EXPECT_EQ(program->DatabaseModified, 1);  // leaving still offers to save
        EXPECT_EQ(program->ImportPending, 0);
    }
    void SaveAndCheckTheFiles() {
        Main().SaveDBButtonClick(nullptr);
        EXPECT_EQ(ReadWholeFile(dir.File("shop/folivex.db")), DatabaseText(*program));
        EXPECT_NE(ReadWholeFile(dir.File("shop/folivex.cfg")).value_or("").find("Unsaved"), std::string::npos);
        EXPECT_EQ(ReadWholeFile(dir.File("imports/folivex.db")), unrelated);
        EXPECT_FALSE(std::filesystem::exists(dir.File("imports/folivex.cfg")));
    }
    const std::string unrelated = "1\r\n\"Someone else's\"" + std::string(25, '\t') + "\r\n";
    const std::string shop = dir.File("shop");
    std::string publishDirectory;
};

TEST_F(ImportFromAnotherFolderTest, ACancelledImportLeavesTheDatabaseItsFolderAndItsSettings) {
    ASSERT_NE(publishDirectory, "none");
    ImportFromTheOtherFolder(Wizard::Cancel);
    ExpectTheOpenDatabaseWhereItWas();
    EXPECT_EQ(program->RecordCount, 3);
    EXPECT_EQ(program->RecordTable[0].Field[0], "Jaguar XJ");
    SaveAndCheckTheFiles();
}

TEST_F(ImportFromAnotherFolderTest, AnAppendGoesIntoTheOpenDatabaseWhereItIs) {
    ImportFromTheOtherFolder(Wizard::Append);
    ExpectTheOpenDatabaseWhereItWas();
    ASSERT_EQ(program->RecordCount, 5);
    EXPECT_EQ(program->RecordTable[0].Field[0], "Jaguar XJ");
    EXPECT_EQ(program->RecordTable[4].Field[0], "Mini");
    EXPECT_EQ(program->RecordTable[4].Field[1], "Cooper");
    SaveAndCheckTheFiles();
}

TEST_F(ImportFromAnotherFolderTest, ACancelledDialogLeavesTheDatabaseFolderWhereItWas) {
    Messages().Answer(IdNo);
    RunSetup([this](TDBSetupForm& s) {
        ASSERT_TRUE(s.DirectoryListBox->SetDirectory(dir.File("imports")));
        s.CancelButton->Click();
    });
    EXPECT_EQ(program->DatabaseDirectory, shop);
    EXPECT_EQ(SetupForm().DirectoryListBox->Directory(), shop);
    EXPECT_EQ(CurrentDirectory(), shop);
    SaveAndCheckTheFiles();
}

TEST_F(DatabaseDialogsTest, UnsavedChangesAreOfferedForSavingFirst) {
    program->DatabaseModified = 1;
    Messages().Answer(IdNo);
    RunSetup([](TDBSetupForm& s) { s.CancelButton->Click(); });
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Do you want to Save your recent changes ?"});
}

TEST_F(DatabaseDialogsTest, TheImageDirectoryOkClosesWithFiveAndThePickerOpensThere) {
    std::filesystem::create_directories(dir.File("pictures/cars"));
    const std::string pictures = dir.File("pictures");
    RunSetup([&](TDBSetupForm& s) {
        s.ImageDirListBox->SetDirectory(pictures);
        s.OKButton->Click();
        EXPECT_EQ(s.ModalResult(), 5);
    });
    EXPECT_EQ(program->DatabaseImageDirectory, pictures);
    EXPECT_EQ(program->LastImageDirectory, pictures);
    EXPECT_EQ(SetupForm().ImageDirectory->Text(), pictures);
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory) << "the image lists moved it; the dialog's end restores it";
}

TEST_F(DatabaseDialogsTest, AClickOrAKeyOnTheImageFoldersShowsTheFolderTheyAreIn) {
    const std::vector<std::pair<const char*, std::function<void(Control&)>>> actions = {
        {"mouse down", [](Control& c) { c.MouseDown(MouseButton::Left, SsLeft, 5, 5); }},
        {"key press", [](Control& c) { char key = 'c'; c.KeyPress(key); }},
    };
    for (const auto& [what, act] : actions) {
        RunSetup([&, act = act, what = what](TDBSetupForm& s) {
            s.ImageDirectory->SetText("elsewhere");
            program->DatabaseImageDirectory = "elsewhere";
            act(*s.ImageDirListBox);
            EXPECT_EQ(s.ImageDirectory->Text(), s.ImageDirListBox->Directory()) << what;
            EXPECT_EQ(program->DatabaseImageDirectory, s.ImageDirListBox->Directory()) << what;
            s.CancelButton->Click();
        });
    }
}

// The database setup window's image list and the image picker list the same pictures of a folder: every
// kind the image service reads, in either case, and nothing else.
TEST_F(DatabaseDialogsTest, TheSetupWindowsImageListShowsThePicturesThePickerShows) {
    std::filesystem::create_directories(dir.File("pictures"));
    for (const char* f : {"a.png", "b.GIF", "c.jpeg", "d.bmp", "e.jpg", "notes.txt", "f.db"}) Touch("pictures/" + std::string(f));
    const std::string pictures = dir.File("pictures");
    SetupForm().ImageDirListBox->SetDirectory(pictures);
    program->ImageForm->DirList->SetDirectory(pictures);
    const std::vector<std::string> expected = {"a.png", "b.GIF", "c.jpeg", "d.bmp", "e.jpg"};
    EXPECT_EQ(SetupForm().ImageFileListBox->Items(), expected);
    EXPECT_EQ(program->ImageForm->FileList->Items(), expected);
}


TEST_F(DatabaseDialogsTest, FtpSettingsCancelRestoresTheTextsAndTheModifiedMark) {
    TFTPForm& ftp = *program->FTPForm;
    EXPECT_EQ(ftp.FTPAccountID->Text(), "anonymous");
    EXPECT_EQ(ftp.FTPPassword->PasswordChar(), '*');
    EXPECT_EQ(ftp.FTPPort->MaxLength(), 5);
    EXPECT_EQ(ftp.FTPhost->MaxLength(), 199);
    for (std::uint8_t before : {0, 1}) {
        program->DatabaseModified = before;
        app->OnModal = [&](Form&) {
            ftp.FTPHostDir->UserSetText("www");
            ftp.FTPPort->UserSetText("2121x");
            EXPECT_EQ(ftp.FTPPort->Text(), "2121x");
            EXPECT_EQ(program->DatabaseModified, 1);
            ftp.CancelButton->Click();
        };
        Main().FTPWebServersettings1->Click();
        EXPECT_EQ(ftp.FTPHostDir->Text(), "qlx");
        EXPECT_EQ(ftp.FTPPort->Text(), "21");
        EXPECT_EQ(program->DatabaseModified, before);
    }
    app->OnModal = [&](Form&) {
        ftp.FTPHostDir->UserSetText("");
        ftp.OKButton->Click();
    };
    program->DatabaseModified = 0;
    Main().FTPWebServersettings1->Click();
    EXPECT_EQ(ftp.FTPHostDir->Text(), "");
    EXPECT_EQ(program->DatabaseModified, 1);
}

TEST_F(DatabaseDialogsTest, TheHelpButtonsOpenTheHelpPageThroughTheBrowserChoice) {
    program->BrowserForm->CheckBox->SetChecked(true);  // "Don't ask me again this session"
    struct Case {
        std::function<void()> press;
        const char* target;
    };
    const Case cases[] = {
        {[&] { SetupForm().HelpButton->Click(); }, "#about"},
        {[&] { program->DBForm->HelpButton->Click(); }, "#odbc"},
    };
    for (const Case& c : cases) {
        app->ScriptedShellOpener().opened.clear();
        c.press();
        EXPECT_EQ(program->ViewTarget, c.target);
        ASSERT_FALSE(app->ScriptedShellOpener().opened.empty()) << c.target;
        EXPECT_NE(app->ScriptedShellOpener().opened.back().second.find("folivex.htm"), std::string::npos) << c.target;
    }
}

}  // namespace
}  // namespace fv::testing
