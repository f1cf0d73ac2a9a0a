// Publishing only the changed records after records were edited, deleted, added or moved: the publish
// folder then holds, byte for byte, what a forced publish of the same database writes into an empty
// folder - every page number, "of n", neighbour and picture name that a change shifted included - and
// nothing else: the pages and pictures of places that no longer exist leave it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "publish/publisher.h"
#include "publish_fixture.h"
#include "support/file_clock.h"

namespace fv::testing {
namespace {

using Step = std::function<void()>;
struct Journey {
    std::vector<Step> steps;
    const char* why;
    std::vector<std::string> said = {};  // what the last publish says
};

class PublishChangesTest : public PublishFixture {
protected:
    // The record at table index r goes, as the record editor's delete takes it out of the table.
    void Delete(int r) {
        auto& table = program->RecordTable;
        std::rotate(table.begin() + r, table.begin() + r + 1, table.begin() + program->RecordCount);
        program->RecordCount -= 1;
        table[std::size_t(program->RecordCount)] = DatabaseRecord{};
    }
    // The record moves to the end of another category's records (where the sort puts it), marked.
    void MoveTo(int r, const std::string& category) {
        DatabaseRecord moved = program->RecordTable[std::size_t(r)];
        Delete(r);
        moved.Category = category;
        moved.NeedsPublishing = 1;
        int at = 0;
        for (int k = 0; k < program->RecordCount; ++k)
            if (program->RecordTable[std::size_t(k)].Category == category) at = k + 1;
        auto& table = program->RecordTable;
        std::rotate(table.begin() + at, table.begin() + program->RecordCount, table.begin() + program->RecordCount + 1);
        table[std::size_t(at)] = moved;
        program->RecordCount += 1;
    }
    void Edit(int r, const std::string& value) {
        program->RecordTable[std::size_t(r)].Field[2] = value;
        program->RecordTable[std::size_t(r)].NeedsPublishing = 1;
    }
    void ChangeOnly() {
        Settings().ForcePublish->SetChecked(false);
        Publish();
    }

    // What an upload does in the publish folder: every file sent is copied into the mirror folder (its
    // time of change kept, or with a time of its own as a copy by hand has), and the published files go.
    void Upload(CopyTime time = CopyTime::Kept) {
        for (const std::string& name : ListFiles(site, "*")) {
            ASSERT_NE(FileExtension(name), "img") << "no picture is linked at upload time here";
            ASSERT_TRUE(CopyFileBytes(JoinPath(site, name), JoinPath(site, "atsite/" + name), nullptr,
                                      Sync::Regenerable, time));
            if (name.rfind("qlx", 0) == 0) ASSERT_TRUE(RemoveFile(JoinPath(site, name)));
        }
    }

    // Each journey starts from a forced publish of the shop database into the site, takes its steps and
    // ends with a publish of the changed records; the site then holds, byte for byte, what a forced
    // publish of the same database writes into an empty folder, and nothing else. With afterUpload, the
    // journey's last publish is uploaded too, and what the site holds after it (the mirror folder) is
    // what is compared.
    void ExpectJourneysEndAsAForcedPublish(const std::vector<Journey>& journeys, bool afterUpload = false);
};

void PublishChangesTest::ExpectJourneysEndAsAForcedPublish(const std::vector<Journey>& journeys, bool afterUpload) {
    const std::string forcedSite = dir.File("forced");
    for (const Journey& c : journeys) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(site);
        std::filesystem::remove_all(forcedSite);
        ASSERT_TRUE(MakeDirectory(site));
        ASSERT_TRUE(MakeDirectory(forcedSite));
        program->PublishDirectory = site;
        program->RecordCount = 0;
        program->SearchSetup->EnableSearchButton->SetChecked(false);
        MakeShopDatabase();
        Settings().ForcePublish->SetChecked(true);
        Publish();
        for (const Step& step : c.steps) step();
        ChangeOnly();
        ASSERT_EQ(Messages().Messages(), c.said);
        if (afterUpload) Upload();
        const auto changedOnly = Tree(afterUpload ? JoinPath(site, "atsite") : site);

        program->PublishDirectory = forcedSite;
        Settings().ForcePublish->SetChecked(true);
        Publish();
        const auto forced = Tree(forcedSite);
        for (const auto& [name, bytes] : forced) {
            EXPECT_TRUE(changedOnly.count(name)) << name << " is missing";
            if (changedOnly.count(name))
                EXPECT_TRUE(changedOnly.at(name) == bytes) << name << " differs from the forced publish";
        }
        // Nothing is left over: the page or picture of a place that is gone leaves the folder with it.
        for (const auto& [name, bytes] : changedOnly)
            EXPECT_TRUE(forced.count(name)) << name << " stays, though a forced publish does not write it";
        Messages().ClearLog();
    }
}

TEST_F(PublishChangesTest, AfterEditsAndDeletesAChangedOnlyPublishEqualsAForcedOne) {
    const auto del = [this](int r) { return Step([this, r] { Delete(r); }); };
    const auto edit = [this](int r, const char* v) { return Step([this, r, v] { Edit(r, v); }); };
    const auto move = [this](int r, const char* c) { return Step([this, r, c] { MoveTo(r, c); }); };
    const Step publish = [this] { ChangeOnly(); };
    const Step picture = [this] {
        program->RecordTable[6].Image[0] = Picture("pics/rake.gif");
        program->RecordTable[6].NeedsPublishing = 1;
    };
    ExpectJourneysEndAsAForcedPublish({
        {{del(0), del(0), del(1)}, "three records of the first category go: the others renumber, and the book "
                                   "sharing the first record's picture now names it itself, as does the music"},
        {{del(5)}, "a record in the middle of a category: the later ones move up, their pictures with them"},
        {{del(4), publish, edit(9, "12.00"), publish, del(0)}, "deletes and an edit with publishes between"},
        {{move(0, "Music")}, "a record moves to another category: both categories renumber"},
        {{del(11), publish, del(10)}, "the last records of the last category go one after the other"},
        {{picture, publish, del(4)}, "a picture that a later record shares with an earlier one loses its owner"},
        {{del(3), edit(2, "1.00"), edit(7, "2.00")}, "a delete and edits in other categories in one run"},
    });
}

// The run looks at the table's pictures while it saves, and numbers them once the records are sorted: a
// record stored by the save (under edit when the publish starts) and records the sort moves still end as
// a forced publish.
TEST_F(PublishChangesTest, ARecordStoredByTheSaveAndRecordsMovedByTheSortEndAsAForcedPublish) {
    // Within each category, by title: the shop's records are not in that order, so the first sort moves
    // pictures and all.
    const Step sortByTitle = [this] {
        Main().Sort = [this] {
            auto& table = program->RecordTable;
            std::stable_sort(table.begin(), table.begin() + program->RecordCount,
                             [](const DatabaseRecord& a, const DatabaseRecord& b) {
                                 return a.Category != b.Category ? a.Category < b.Category : a.Field[0] < b.Field[0];
                             });
            return true;
        };
    };
    // As the record editor's save stores an edit: a new picture no record had, one another record has.
    const auto storedBySave = [this](int r) {
        return Step([this, r] {
            program->RecordModified = 1;
            program->DatabaseModified = 1;
            Main().Save = [this, r] {
                DatabaseRecord& rec = program->RecordTable[std::size_t(r)];
                rec.Image[1] = Picture("pics/hoe.gif");
                rec.Image[2] = Picture("my.pics/fern.gif");
                rec.Field[2] = "33.00";
                rec.NeedsPublishing = 1;
                program->RecordModified = 0;
                Main().Save = nullptr;
                return true;
            };
        });
    };
    const Step publish = [this] { ChangeOnly(); };
    ExpectJourneysEndAsAForcedPublish({
        {{storedBySave(6)}, "a record under edit is stored by the save at the start of the run"},
        {{sortByTitle}, "the sort moves records, and their pictures, within their categories"},
        {{sortByTitle, storedBySave(0), publish, storedBySave(9)}, "both, over two runs"},
    });
    EXPECT_FALSE(Main().Save) << "the last run's save stored the edit";
    const auto& last = program->RecordTable;
    EXPECT_TRUE(std::any_of(last.begin(), last.begin() + program->RecordCount,
                            [](const DatabaseRecord& r) { return r.Image[1].ends_with("pics/hoe.gif"); }));
}

// Changes that mark no record, and changes to the folder itself: what the last whole run left for the next
// one must never keep a page or picture that a forced publish would write otherwise.
TEST_F(PublishChangesTest, ChangesThatMarkNoRecordAndChangesToTheFolderEndAsAForcedPublish) {
    const Step publish = [this] { ChangeOnly(); };
    // Whatever marked the records is undone: only the state of the last run can tell what changed.
    const auto unmarked = [this](Step change) {
        return Step([this, change] {
            change();
            for (int r = 0; r < program->RecordCount; ++r) program->RecordTable[std::size_t(r)].NeedsPublishing = 0;
            program->RepublishAll = 0;
        });
    };
    const auto file = [this](const std::string& name) { return JoinPath(site, name); };
    // The file's bytes changed by hand, its size and its time of change kept.
    const auto editByHand = [this, file](const std::string& name) {
        return Step([file, name] {
            std::string bytes = ReadWholeFile(file(name)).value();
            const auto time = std::filesystem::last_write_time(file(name));
            bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
            std::FILE* f = std::fopen(file(name).c_str(), "r+b");
            ASSERT_TRUE(f);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            std::filesystem::last_write_time(file(name), time);
        });
    };
    const auto remove = [file](const std::string& name) {
        return Step([file, name] { std::filesystem::remove(file(name)); });
    };
    const auto state = file(std::string(PublishState::FolderName) + "/" + PublishState::FileName);
    const Step cutState = [state] {
        const std::string bytes = ReadWholeFile(state).value();
        ASSERT_TRUE(WriteWholeFile(state, bytes.substr(0, bytes.size() / 2)));
    };
    const Step foreignState = [state] { ASSERT_TRUE(WriteWholeFile(state, "folivex publish state 6\nnot a state")); };
    const Step cancelledRun = [this] {
        auto turns = std::make_shared<int>(0);
        Watch([this, turns] {
            if (program->PublishForm->PublishGroup->Caption() != "Publishing - Pass 5 of 5 (Detail View)..." ||
                ++*turns < 3)
                return false;
            program->PublishForm->BitBtn1->Click();
            return true;
        });
        ChangeOnly();
        ASSERT_EQ(Messages().Messages(), std::vector<std::string>{"Publishing Cancelled."});
        Messages().ClearLog();
    };
    const Step replacePicture = [this] {
        // New bytes of the same size under the same path, the time of change set back.
        const std::string path = Picture("pics/leaf.gif");
        const auto time = std::filesystem::last_write_time(path);
        std::string bytes = ReadWholeFile(path).value();
        bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 0x55);
        std::filesystem::remove(path);
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        std::filesystem::last_write_time(path, time);
    };
    const Step lang = [this] { program->LangForm->Real("record")->SetText("Item"); };
    const Step font = [this] { program->LabelFont.Face = "Verdana"; };
    const Step label = [this] { Main().Labels[1] = "Author"; };
    const Step quickFields = [this] { Settings().QuickViewFields->SetText("1,3"); };
    const Step rename = [this] {
        Main().CategoryList[2] = "Sounds";
        for (int r = 0; r < program->RecordCount; ++r)
            if (program->RecordTable[std::size_t(r)].Category == "Music") program->RecordTable[std::size_t(r)].Category = "Sounds";
    };
    const Step typed = [this] { program->RecordTable[5].Field[1] = "Forgeworks Ltd"; };
    const Step missingPicture = [this] { std::filesystem::remove(Picture("pics/rake.gif")); };
    // Names added or removed by hand in a folder, its times then set back to what they were: the run must
    // still see them, though the folder's time of change says nothing moved.
    const auto hidden = [](const std::string& folder, Step change) {
        return Step([folder, change] { WithFolderTimesKept(folder, change); });
    };
    const auto stray = [file](const std::string& name) {
        return Step([file, name] { ASSERT_TRUE(WriteWholeFile(file(name), "put here by hand")); });
    };
    // The folder swapped for a copy of itself (times kept) that holds one more page.
    const Step swapFolder = [this] {
        const std::string copy = site + ".copy", old = site + ".old";
        ASSERT_EQ(std::system(("cp -a '" + site + "' '" + copy + "'").c_str()), 0);
        ASSERT_TRUE(WriteWholeFile(JoinPath(copy, "qlx_2_9.htm"), "put here by hand"));
        std::filesystem::rename(site, old);
        std::filesystem::rename(copy, site);
        std::filesystem::remove_all(old);
    };
    const Step search = [this] { program->SearchSetup->EnableSearchButton->SetChecked(true); };
    const Step editTen = [this] { Edit(10, "3.00"); };
    ExpectJourneysEndAsAForcedPublish({
        {{unmarked(lang)}, "a language text of every page"},
        {{unmarked(font)}, "the label font"},
        {{unmarked(label)}, "a field label"},
        {{unmarked(quickFields)}, "the fields of the quick-view pages"},
        {{unmarked(rename)}, "a category renamed with its records"},
        {{unmarked(typed)}, "a record's value changed without its mark"},
        {{unmarked(missingPicture)}, "a picture file that is gone",
         {"The File [" + dir.File("pics/rake.gif") + "] has not been located."}},
        {{replacePicture}, "a picture file replaced by other bytes of the same size"},
        {{remove("qlx_1_2.htm"), remove("qlx_3_s.htm"), remove("qlx_index.htm")}, "pages deleted by hand"},
        {{remove("qlx1_1_1.gif")}, "a picture deleted by hand"},
        {{editByHand("qlx_2_1.htm"), editByHand("qlx_2_s.htm"), editByHand("qlx_index.htm")},
         "pages edited by hand, their sizes and times kept"},
        {{cutState, unmarked(typed)}, "the state cut short: every page is compared"},
        {{foreignState, unmarked(typed)}, "a state file of another layout"},
        {{editTen, cancelledRun, unmarked(typed)}, "a cancelled run after an edit, then a change without a mark"},
        {{search, publish, editTen, publish, unmarked(typed)}, "the search pages, then records changed"},
        {{publish, publish}, "nothing changed twice over"},
        {{publish, stray("qlx_3_7.htm"), stray("qlx9_1_1.gif")}, "files of the publisher's names put in by hand"},
        {{publish, hidden(site, stray("qlx_1_9.htm"))}, "a page put in by hand, the folder's times set back"},
        {{publish, hidden(site, remove("qlx_2_1.htm"))}, "a page deleted by hand, the folder's times set back"},
        {{publish, hidden(site, [this] { std::filesystem::rename(JoinPath(site, "qlx_3_1.htm"), JoinPath(site, "qlx_3_9.htm")); })},
         "a page renamed by hand, the folder's times set back"},
        {{publish, hidden(file("atsite"), stray("atsite/qlx_4_4.htm"))},
         "a copy of a site page put into the mirror folder by hand, its times set back"},
        {{publish, swapFolder}, "the folder replaced by a copy of itself holding one more page"},
        {{publish, publish, unmarked(typed), hidden(site, remove("qlx_index.htm")), unmarked(label)},
         "runs that took the folder's names from the state, then a page deleted and a label changed"},
    });
}

// An upload moves the published files into the mirror folder: the publish after it still knows them for
// what its last run left, and the site after the next upload holds what a forced publish writes.
TEST_F(PublishChangesTest, AfterAnUploadAChangedOnlyPublishAndTheNextUploadLeaveTheSiteAsAForcedPublish) {
    const Step publish = [this] { ChangeOnly(); };
    // The state of a run that ends a tick later than the pages it found, so that an upload's copies of
    // them can be told from later writes; then the upload.
    const auto upload = [this](CopyTime time) {
        return Step([this, time] {
            WaitForNextFileTick(dir.File("probe"));
            ChangeOnly();
            Upload(time);
        });
    };
    const Step typed = [this] {
        program->RecordTable[5].Field[1] = "Forgeworks Ltd";
        program->RecordTable[5].NeedsPublishing = 0;
    };
    // A price of the same length: the page keeps its size.
    const Step editNine = [this] { Edit(9, "19.00"); };
    const Step lang = [this] { program->LangForm->Real("record")->SetText("Item"); };
    const Step deleteFour = [this] { Delete(4); };
    const Step removeNine = [this] { ASSERT_TRUE(std::filesystem::remove(JoinPath(site, "qlx_3_2.htm"))); };
    ExpectJourneysEndAsAForcedPublish(
        {
            {{upload(CopyTime::Kept), typed}, "an upload, then a value changed without its mark"},
            {{upload(CopyTime::Kept), editNine}, "an upload, then an edit"},
            {{upload(CopyTime::Kept), deleteFour}, "an upload, then a delete: the later records renumber"},
            {{upload(CopyTime::Kept), lang}, "an upload, then a language text of every page"},
            {{upload(CopyTime::Kept), editNine, publish, removeNine},
             "an edit published after an upload and not sent, its page deleted by hand: the mirror's copy is "
             "the one from before"},
            {{upload(CopyTime::New), typed}, "an upload whose copies have times of their own"},
            {{upload(CopyTime::Kept), editNine, upload(CopyTime::Kept), typed}, "two uploads with an edit between"},
        },
        true);
}

}  // namespace
}  // namespace fv::testing
