// The open database's initial state.
#include "records/database_state.h"

#include "platform/fs/files.h"

namespace fv {

DatabaseState::DatabaseState()
    // Built without the zero-filling that value-initialisation would do first: every member of a record is
    // set by its own constructor or initialiser, and filling the table twice is a pass over megabytes at
    // every start.
    : RecordTablePtr(new (HugePageStorage(sizeof(std::array<DatabaseRecord, MaxRecords>))) std::array<DatabaseRecord, MaxRecords>),
      RecordTable(*RecordTablePtr) {}

bool ReturnToDatabaseDirectory(const DatabaseState& db) {
    return !db.DatabaseDirectory.empty() && ChangeDirectory(db.DatabaseDirectory);
}

}  // namespace fv
