// The marks of the open database's changes: each kind of change and what it asks of the save and of Exit,
// each reason a mark is cleared, remembering and restoring the mark, and the edits held elsewhere that
// every question notes first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/database_state.h"

namespace fv {
namespace {

// Each case gets a fresh state, checks that it starts with no marks, marks one kind of change and
// reads every answer and both flags. The case table shows that ChartWindowClosed makes the chart
// file due without asking for a save, and that ImportPending alone turns the exit question into
// SaveImported, even for a Settings change.
TEST(DatabaseChanges, EachKindOfChangeAndWhatItAsksOfTheSaveAndOfExit) {
    struct Case {
        const char* name;
        Change what;
        bool importPending;
        bool saveNeeded;
        ExitQuestion exit;
        bool chartFileDue;
    };
    const Case cases[] = {
        {"record", Change::Record, false, true, ExitQuestion::SaveChanges, false},
        {"record order", Change::RecordOrder, false, true, ExitQuestion::SaveChanges, false},
        {"categories", Change::Categories, false, true, ExitQuestion::SaveChanges, false},
        {"settings", Change::Settings, false, true, ExitQuestion::SaveChanges, false},
        {"other database chosen", Change::OtherDatabaseChosen, false, true, ExitQuestion::SaveChanges, false},
        {"text converted from an older encoding", Change::TextConverted, false, true, ExitQuestion::SaveChanges, false},
        {"import", Change::Import, true, true, ExitQuestion::SaveImported, false},
        {"a change while an import is pending", Change::Settings, true, true, ExitQuestion::SaveImported, false},
        {"chart edit", Change::ChartEdit, false, true, ExitQuestion::SaveChanges, true},
        {"chart window closed", Change::ChartWindowClosed, false, false, ExitQuestion::None, true},
        {"chart window closed, import pending", Change::ChartWindowClosed, true, false, ExitQuestion::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DatabaseState for each case keeps one case's marks from reaching the next;
        // `changes` refers into it, so it must live as long as `state`.
        auto state = std::make_unique<DatabaseState>();
        DatabaseChanges& changes = state->Changes;
        // ImportPending is set before the mark, because the exit question is read from this flag
        // of the state and not from the kind of change.
        state->ImportPending = c.importPending;
        // These ASSERTs end the case early if a fresh state already reports a change, since every
        // later expectation assumes a clean start.
        ASSERT_FALSE(changes.SaveNeeded());
        ASSERT_EQ(changes.AskOnExit(), ExitQuestion::None);
        ASSERT_FALSE(changes.ChartFileDue());

        changes.Mark(c.what);
        EXPECT_EQ(changes.SaveNeeded(), c.saveNeeded);
        EXPECT_EQ(changes.AskOnExit(), c.exit);
        // Inserting and RecordModified stay 0 here, so the offer before opening another database
        // follows the unsaved mark alone.
        EXPECT_EQ(changes.SaveOfferedBeforeOpening(), c.saveNeeded);
        EXPECT_EQ(changes.ChartFileDue(), c.chartFileDue);
        // The flags the files and the dialogs read say the same.
        EXPECT_EQ(state->DatabaseModified, c.saveNeeded ? 1 : 0);
        EXPECT_EQ(state->ChartModified, c.chartFileDue ? 1 : 0);
        // A mark repeated is the same mark.
        changes.Mark(c.what);
        // The flags are ints compared with exactly 0 or 1, so a second Mark must not count up.
        EXPECT_EQ(state->DatabaseModified, c.saveNeeded ? 1 : 0);
        EXPECT_EQ(state->ChartModified, c.chartFileDue ? 1 : 0);
    }
}

// Each case starts from a ChartEdit mark, which sets both the unsaved mark and the chart mark.
// Saved, Published, Loaded and ImportCancelled clear only the unsaved mark, while
// OtherDatabaseOpening clears only the chart mark.
TEST(DatabaseChanges, EachReasonClearsItsOwnMark) {
    struct Case {
        const char* name;
        Settled why;
        bool saveNeededAfter;
        bool chartFileDueAfter;
    };
    const Case cases[] = {
        {"saved", Settled::Saved, false, true},
        {"published", Settled::Published, false, true},
        {"loaded", Settled::Loaded, false, true},
        {"import cancelled", Settled::ImportCancelled, false, true},
        {"another database opening", Settled::OtherDatabaseOpening, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DatabaseState>();
        DatabaseChanges& changes = state->Changes;
        changes.Mark(Change::ChartEdit);
        changes.Clear(c.why);
        EXPECT_EQ(changes.SaveNeeded(), c.saveNeededAfter);
        // ImportPending is never set here, so the exit question is SaveChanges exactly when the
        // unsaved mark survives.
        EXPECT_EQ(changes.AskOnExit(), c.saveNeededAfter ? ExitQuestion::SaveChanges : ExitQuestion::None);
        EXPECT_EQ(changes.ChartFileDue(), c.chartFileDueAfter);

        // Clearing what is already clear leaves it clear, and touches nothing else.
        auto clean = std::make_unique<DatabaseState>();
        // Clear on a state with no marks must leave both flags at 0, whichever reason is given.
        clean->Changes.Clear(c.why);
        EXPECT_EQ(clean->DatabaseModified, 0);
        EXPECT_EQ(clean->ChartModified, 0);
    }
}

// A record being inserted or modified is offered for saving before another database opens, yet it
// sets no mark, so SaveNeeded and the exit question stay unchanged.
TEST(DatabaseChanges, ARecordUnderEditIsOfferedForSavingBeforeAnotherDatabaseOpens) {
    auto state = std::make_unique<DatabaseState>();
    DatabaseChanges& changes = state->Changes;
    EXPECT_FALSE(changes.SaveOfferedBeforeOpening());
    state->Inserting = 1;
    EXPECT_TRUE(changes.SaveOfferedBeforeOpening());
    EXPECT_EQ(changes.AskOnExit(), ExitQuestion::None) << "Exit asks only about marked changes";
    // Inserting goes back to 0 first, so the next check sees RecordModified on its own.
    state->Inserting = 0;
    state->RecordModified = 1;
    EXPECT_TRUE(changes.SaveOfferedBeforeOpening());
    EXPECT_FALSE(changes.SaveNeeded());
}

// Both starting states are tried, and Restore must undo a later Mark as well as a later Clear.
TEST(DatabaseChanges, ARememberedMarkIsPutBackAsItWas) {
    for (const bool markedBefore : {false, true}) {
        SCOPED_TRACE(markedBefore ? "marked before" : "clean before");
        auto state = std::make_unique<DatabaseState>();
        DatabaseChanges& changes = state->Changes;
        if (markedBefore) changes.Mark(Change::Record);
        const DatabaseChanges::Remembered before = changes.Remember();
        changes.Mark(Change::Settings);
        changes.Restore(before);
        EXPECT_EQ(changes.SaveNeeded(), markedBefore);

        // Restoring after a save puts the unsaved mark back even though Clear had removed it.
        changes.Clear(Settled::Saved);
        changes.Restore(before);
        EXPECT_EQ(changes.SaveNeeded(), markedBefore);
    }
    // Restore puts back the unsaved mark alone.
    auto state = std::make_unique<DatabaseState>();
    const DatabaseChanges::Remembered clean = state->Changes.Remember();
    state->Changes.Mark(Change::ChartEdit);
    state->Changes.Restore(clean);
    EXPECT_FALSE(state->Changes.SaveNeeded());
    EXPECT_TRUE(state->Changes.ChartFileDue());
}

TEST(DatabaseChanges, AChartMarkClearedForAnotherDatabaseComesBackWhenTheOpenOneIsKept) {
    // The chart edited in its window, then another database chosen: the chart mark is cleared for the
    // load. The load keeps the open database after all (a cancelled import), and the chart mark with it.
    auto state = std::make_unique<DatabaseState>();
    DatabaseChanges& changes = state->Changes;
    changes.Mark(Change::ChartEdit);
    const DatabaseChanges::Remembered beforeOpening = changes.Remember();
    changes.Clear(Settled::OtherDatabaseOpening);
    ASSERT_FALSE(changes.ChartFileDue());
    // RestoreChartMark is the counterpart to Restore: it returns only the chart mark and leaves
    // the unsaved mark alone.
    changes.RestoreChartMark(beforeOpening);
    EXPECT_TRUE(changes.ChartFileDue());
    EXPECT_TRUE(changes.SaveNeeded()) << "the unsaved mark is left as it is";

    // A chart with nothing due stays so.
    auto clean = std::make_unique<DatabaseState>();
    const DatabaseChanges::Remembered nothing = clean->Changes.Remember();
    // ChartWindowClosed makes the chart file due, and restoring a snapshot in which nothing was
    // due clears it again. RestoreChartMark therefore sets the remembered value rather than adding
    // to it.
    clean->Changes.Mark(Change::ChartWindowClosed);
    clean->Changes.RestoreChartMark(nothing);
    EXPECT_FALSE(clean->Changes.ChartFileDue());
    EXPECT_FALSE(clean->Changes.SaveNeeded());
}

// Every question first calls each watching holder, so an edit that is still held elsewhere is
// marked before the answer is given.
TEST(DatabaseChanges, EveryQuestionNotesTheEditsHeldElsewhereFirst) {
    using Question = bool (*)(DatabaseChanges&);
    struct Case {
        const char* name;
        Question ask;
    };
    const Case cases[] = {
        {"save needed", [](DatabaseChanges& c) { return c.SaveNeeded(); }},
        {"exit", [](DatabaseChanges& c) { return c.AskOnExit() == ExitQuestion::SaveChanges; }},
        {"before opening another", [](DatabaseChanges& c) { return c.SaveOfferedBeforeOpening(); }},
        {"chart file due", [](DatabaseChanges& c) { return c.ChartFileDue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DatabaseState>();
        DatabaseChanges& changes = state->Changes;
        // A holder with one edit that is marked when it is noted, as the open chart window does.
        bool edited = true;
        // `notes` must end at 1, which shows that each question calls the holders exactly once.
        int notes = 0;
        auto watch = changes.Watch([&] {
            ++notes;
            if (edited) changes.Mark(Change::ChartEdit);
            // With `edited` cleared, a second note would mark nothing more.
            edited = false;
        });
        EXPECT_TRUE(c.ask(changes)) << "the held edit answers the question";
        EXPECT_EQ(notes, 1);
        EXPECT_EQ(state->ChartModified, 1);
        // A ChartEdit mark sets both flags, so a single held edit answers all four questions.
        EXPECT_EQ(state->DatabaseModified, 1);
    }
}

// A holder is noted only while the handle returned by Watch lives. Once the handle leaves its
// scope, its callback is no longer called.
TEST(DatabaseChanges, AHolderGoneIsNoLongerNoted) {
    auto state = std::make_unique<DatabaseState>();
    DatabaseChanges& changes = state->Changes;
    int first = 0, second = 0;
    auto watchFirst = changes.Watch([&] { ++first; });
    {
        auto watchSecond = changes.Watch([&] { ++second; });
        changes.NotePendingEdits();
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
    }
    // SaveNeeded notes the holders itself, which takes `first` to 2 without a call to
    // NotePendingEdits. These callbacks mark nothing, so no save is needed.
    EXPECT_FALSE(changes.SaveNeeded());
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1) << "the second holder is gone";
    // A watch made after one went away still works.
    int third = 0;
    // Removing one watch must leave the registry usable for watches added afterwards.
    auto watchThird = changes.Watch([&] { ++third; });
    changes.NotePendingEdits();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(third, 1);
}

}  // namespace
}  // namespace fv
