// Marking and clearing the changes of the open database, and the questions asked of the marks.
#include "records/database_changes.h"

#include <algorithm>

#include "records/database_state.h"
#include "records/state_files.h"

namespace fv {

// A closed chart window sets only the chart mark, a chart edit sets both marks, and every other
// kind of change sets only the unsaved mark. With no default case, a Change value with no case
// here marks nothing.
void DatabaseChanges::Mark(Change what) {
    switch (what) {
        case Change::ChartWindowClosed:
            state_.ChartModified = 1;
            return;
        case Change::ChartEdit:
            state_.ChartModified = 1;
            state_.DatabaseModified = 1;
            return;
        case Change::Record:
        case Change::RecordOrder:
        case Change::Categories:
        case Change::Settings:
        case Change::OtherDatabaseChosen:
        case Change::Import:
        case Change::TextConverted:
        case Change::DamagedLinesLeftOut:
            state_.DatabaseModified = 1;
            return;
    }
}

// A save, a publish or a load first takes the republish bytes of the state as it now is, then
// clears the unsaved mark. A cancelled import clears the mark but keeps the bytes taken before.
// Opening another database touches only the chart mark.
void DatabaseChanges::Clear(Settled why) {
    switch (why) {
        case Settled::OtherDatabaseOpening:
            state_.ChartModified = 0;
            return;
        case Settled::Saved:
        case Settled::Published:
        case Settled::Loaded:
            state_.SettledRepublishBytes = RepublishBytes(state_);
            state_.DatabaseModified = 0;
            return;
        case Settled::ImportCancelled:
            state_.DatabaseModified = 0;
            return;
    }
}

DatabaseChanges::Remembered DatabaseChanges::Remember() const {
    return {state_.DatabaseModified, state_.ChartModified};
}

// The chart mark is left alone, so a chart edit made since Remember stays due.
void DatabaseChanges::Restore(Remembered remembered) { state_.DatabaseModified = remembered.databaseModified; }

void DatabaseChanges::RestoreChartMark(Remembered remembered) { state_.ChartModified = remembered.chartModified; }

std::shared_ptr<DatabaseChanges::NoteEdits> DatabaseChanges::Watch(NoteEdits note) {
    // Handles whose owners are gone are dropped here, so repeated watches do not grow the list
    // with dead entries.
    std::erase_if(watchers_, [](const std::weak_ptr<NoteEdits>& w) { return w.expired(); });
    // The caller holds the only owning pointer and the list keeps a weak one, so dropping the
    // handle ends the watch.
    auto handle = std::make_shared<NoteEdits>(std::move(note));
    watchers_.push_back(handle);
    return handle;
}

void DatabaseChanges::NotePendingEdits() {
    // A note may add a watch; the ones present when the notes began are run.
    const std::vector<std::weak_ptr<NoteEdits>> watchers = watchers_;
    for (const std::weak_ptr<NoteEdits>& w : watchers)
        if (std::shared_ptr<NoteEdits> note = w.lock(); note && *note) (*note)();
}

bool DatabaseChanges::SaveNeeded() {
    NotePendingEdits();
    // The notes run before the flag is read, so an edit they mark through Mark counts here.
    return state_.DatabaseModified != 0;
}

ExitQuestion DatabaseChanges::AskOnExit() {
    if (!SaveNeeded()) return ExitQuestion::None;
    // ImportPending only picks which question is asked. Whether one is asked rests on the unsaved
    // mark alone.
    return state_.ImportPending ? ExitQuestion::SaveImported : ExitQuestion::SaveChanges;
}

bool DatabaseChanges::SaveOfferedBeforeOpening() {
    NotePendingEdits();
    // Unlike SaveNeeded, a record being inserted or edited also offers a save, even while the
    // unsaved mark is clear.
    return state_.DatabaseModified || state_.Inserting || state_.RecordModified;
}

bool DatabaseChanges::ChartFileDue() {
    NotePendingEdits();
    return state_.ChartModified != 0;
}

}  // namespace fv
