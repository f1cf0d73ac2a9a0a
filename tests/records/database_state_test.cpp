// The state of the open database as the program starts: an empty table of exactly 5000 entries, the flags
// and counters at their initial values, and the default file names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/database_state.h"

namespace fv {
namespace {

TEST(DatabaseState, StartsEmptyWithTheInitialFlagsNamesAndCounters) {
    // The state lives on the heap here and is read through the const reference s, so the checks
    // only look and never write.
    auto state = std::make_unique<DatabaseState>();
    const DatabaseState& s = *state;

    // Each Flag copies its int when the array is built, so the table holds the values as they were
    // right after construction.
    struct Flag {
        const char* name;
        int value, initial;
    };
    // Only ReadingConfig and FirstLoad start at 1 and ImportDelimiter at 9; every other listed
    // flag starts at 0.
    const Flag flags[] = {
        {"RecordCount", s.RecordCount, 0},         {"CurrentRecord", s.CurrentRecord, 0},
        {"SortKey1", s.SortKey1, 0},               {"SortKey2", s.SortKey2, 0},
        {"SortKey3", s.SortKey3, 0},               {"DatabaseModified", s.DatabaseModified, 0},
        {"Inserting", s.Inserting, 0},             {"RecordModified", s.RecordModified, 0},
        {"ImportPending", s.ImportPending, 0},     {"OdbcImport", s.OdbcImport, 0},
        {"IsLoading", s.IsLoading, 0},             {"ReadingConfig", s.ReadingConfig, 1},
        {"FirstLoad", s.FirstLoad, 1},             {"NewDatabase", s.NewDatabase, 0},
        {"ChartModified", s.ChartModified, 0},     {"RepublishAll", s.RepublishAll, 0},
        {"PublishCancelled", s.PublishCancelled, 0}, {"ImportDelimiter", s.ImportDelimiter, 9},
        {"BrowserMode", s.BrowserMode, 0},
    };
    // The streamed name tells which row of the table failed, which the loop would otherwise hide.
    for (const Flag& f : flags) EXPECT_EQ(f.value, f.initial) << f.name;

    // Text holds a reference rather than a copy, so each entry reads the state's own string; s
    // outlives the array, which keeps every reference valid.
    struct Text {
        const char* name;
        const std::string& value;
        const char* initial;
    };
    const Text texts[] = {
        {"ViewTarget", s.ViewTarget, "RESULTS"},
        {"PublishDirectory", s.PublishDirectory, "none"},
        {"ProgramDirectory", s.ProgramDirectory, ""},
        {"DatabaseFileName", s.DatabaseFileName, "folivex.db"},
        {"ConfigFileName", s.ConfigFileName, "folivex.cfg"},
        {"ChartFileName", s.ChartFileName, "folivex.cht"},
        {"RepublishFileName", s.RepublishFileName, "folivex.rep"},
        {"SavedFiles.DatabaseFileName", s.SavedFiles.DatabaseFileName, "folivex.db"},
        {"SavedFiles.ConfigFileName", s.SavedFiles.ConfigFileName, "folivex.cfg"},
        {"SavedFiles.ChartFileName", s.SavedFiles.ChartFileName, "folivex.cht"},
        {"SavedFiles.RepublishFileName", s.SavedFiles.RepublishFileName, "folivex.rep"},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(t.value, t.initial) << t.name;
        // Every text, the defaults included, must also fit within MaxFileNameLength.
        EXPECT_LE(t.value.size(), MaxFileNameLength) << t.name;
    }

    for (const std::string& p : s.EditImagePaths) EXPECT_EQ(p, "");
    // Of the field fonts, only the first and last (indices 0 and 19) are sampled, beside the four
    // named fonts; all four parts of each must be empty.
    for (const PublishFont* f : {&s.LabelFont, &s.ScrollFont, &s.InstructionFont, &s.HeaderFont, &s.FieldFonts[0], &s.FieldFonts[19]})
        EXPECT_TRUE(f->Colour.empty() && f->Face.empty() && f->Size.empty() && f->Style.empty());
}

TEST(DatabaseState, TheTableHoldsExactly5000EmptyEntries) {
    auto state = std::make_unique<DatabaseState>();
    ASSERT_EQ(state->RecordTable.size(), 5000u);
    // The owning pointer and the table are compared by address.
    EXPECT_EQ(&state->RecordTable, state->RecordTablePtr.get()) << "one table, not a copy";
    // The published picture names are made when first asked for, once.
    EXPECT_EQ(state->PublishedImageNamesPtr, nullptr);
    ASSERT_EQ(state->PublishedImageNames().size(), 5000u);
    // After the first call has made the names, a later call returns the object the pointer now
    // owns, not a new one.
    EXPECT_EQ(&state->PublishedImageNames(), state->PublishedImageNamesPtr.get());
    // A write read back proves the names are writable; clearing it again leaves every slot empty
    // as before.
    state->PublishedImageNames()[7][1] = "qlx1_8_2.gif";
    EXPECT_EQ(state->PublishedImageNames()[7][1], "qlx1_8_2.gif");
    state->PublishedImageNames()[7][1].clear();
    int nonEmpty = 0;
    for (const DatabaseRecord& r : state->RecordTable) {
        // A record counts as empty only when its category, memo, both counters and all its field
        // and image slots are empty or zero.
        bool empty = r.Category.empty() && r.Memo.empty() && r.NeedsPublishing == 0 && r.SortPosition == 0;
        for (const std::string& f : r.Field) empty = empty && f.empty();
        for (const std::string& i : r.Image) empty = empty && i.empty();
        if (!empty) ++nonEmpty;
    }
    EXPECT_EQ(nonEmpty, 0);
    EXPECT_EQ(state->RecordTable[0].Field.size(), 20u);
    EXPECT_EQ(state->RecordTable[0].Image.size(), 4u);
    EXPECT_EQ(state->PublishedImageNames()[4999].size(), 4u);

    // Each program has its own state: a change in one is not seen by another.
    state->RecordTable[4999].Field[19] = "last";
    state->RecordCount = 1;
    // A second state made after the first was changed must still start empty, so the two share
    // none of their storage.
    DatabaseState other;
    EXPECT_EQ(other.RecordTable[4999].Field[19], "");
    EXPECT_EQ(other.RecordCount, 0);
}

}  // namespace
}  // namespace fv
