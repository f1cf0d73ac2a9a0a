// The steps of a journey: what the user does, and the fault that meets it. A journey is a list of steps
// made in advance from one seed; each step carries every choice it needs (its own seed for its texts and
// places), so that any part of the list can be played again alone and does the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fv::testing {

enum class Operation {
    Add,             // a record typed into the editor: texts of any bytes and length, a picture or none
    Edit,            // one field or the memo of a record typed over, or its category changed
    Delete,          // a record deleted and the question answered Yes
    Sort,            // the records sorted by the first field
    Save,            // the Save DB button
    Restart,         // Exit (saving or not), and the program started again over the same folder
    PublishForced,   // Publish > Force Publish of ALL records
    PublishChanged,  // Publish > Publish only modified records
    PublishCancel,   // a publish of the changed records cancelled after so many turns of the loop
                     // (each publish is then viewed, as the View button shows it)
    Damage,          // bytes of the database, its settings or its flags file damaged on disk, then a restart
    Upload,          // Go ! and S E N D to the scripted FTP server, which may misbehave as the step chose
    Import,          // a delimited file written here (any delimiter, quoting, line ends, a head line or none)
                     // opened through Open and the wizard, as a New database (saved at once over the
                     // current one's name) or appended to the open one
    OpenOther,       // Open of another of the journey's databases, the question to save answered Yes or No,
                     // or the dialog cancelled
    Count
};

enum class Fault {
    None,
    Kill,        // the step runs in a child process killed at its nth change to the disk
    WriteError,  // the nth call of one step of the whole-file writer fails with ENOSPC or EIO, or a link is
                 // refused (EPERM, EXDEV)
};

struct Step {
    Operation Op = Operation::Add;
    Fault Injected = Fault::None;
    std::uint32_t Seed = 0;  // the step's own choices
    int Nth = 1;             // Kill: the change to the disk that is not reached; WriteError: the call that fails
    int WriteStep = 0;       // WriteError: the writer's step (fv::WriteStep)
    int Error = 0;           // WriteError: the errno
};

// count steps from the seed.
std::vector<Step> MakeJourney(std::uint32_t seed, int count);
// One line a person can read, and paste into a plain test: the operation, its seed and its fault.
std::string Describe(const Step& step);
const char* OperationName(Operation op);
const char* ErrorName(int error);

}  // namespace fv::testing
