// The steps of a journey made from a seed: operations in the proportions of a user's day, faults on the
// steps that write.
#include "journeys/journey_steps.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/fs/whole_file_writer.h"

namespace fv::testing {

// Gives each operation its enumerator's spelling; Count, and any value outside the enumeration,
// falls through to "?".
const char* OperationName(Operation op) {
    switch (op) {
    case Operation::Add: return "Add";
    case Operation::Edit: return "Edit";
    case Operation::Delete: return "Delete";
    case Operation::Sort: return "Sort";
    case Operation::Save: return "Save";
    case Operation::Restart: return "Restart";
    case Operation::PublishForced: return "PublishForced";
    case Operation::PublishChanged: return "PublishChanged";
    case Operation::PublishCancel: return "PublishCancel";
    case Operation::Damage: return "Damage";
    case Operation::Upload: return "Upload";
    case Operation::Import: return "Import";
    case Operation::OpenOther: return "OpenOther";
    case Operation::Count: break;
    }
    return "?";
}

namespace {

// How often each operation comes, in the order of Operation.
constexpr int Weights[] = {22, 12, 6, 4, 12, 8, 6, 8, 6, 6, 10, 6, 5};
// Requires one weight per operation, so adding an Operation without giving it a weight stops the
// build.
static_assert(sizeof(Weights) / sizeof(Weights[0]) == int(Operation::Count));

// The operations that can be given a fault; Edit, Sort and Damage are never given one.
bool Writes(Operation op) {
    return op == Operation::Save || op == Operation::Restart || op == Operation::PublishForced ||
           op == Operation::PublishChanged || op == Operation::PublishCancel || op == Operation::Add ||
           op == Operation::Delete || op == Operation::Upload || op == Operation::Import || op == Operation::OpenOther;
}

}  // namespace

// Names only the four errors MakeJourney chooses from; any other value reads "?".
const char* ErrorName(int error) {
    switch (error) {
    case ENOSPC: return "ENOSPC";
    case EIO: return "EIO";
    case EPERM: return "EPERM (link refused)";
    case EXDEV: return "EXDEV (link refused)";
    }
    return "?";
}

// All draws come from one mt19937, so the same seed and count give the same list. Each step draws
// its operation, its own seed, then (if it writes) its fault. Reordering these draws changes every
// step that follows.
std::vector<Step> MakeJourney(std::uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::discrete_distribution<int> pick(std::begin(Weights), std::end(Weights));
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step s;
        s.Op = Operation(pick(rng));
        s.Seed = std::uint32_t(rng());
        if (Writes(s.Op)) {
            // f runs 0..99: below 15 is Kill, 15..29 is WriteError, so 30% of writing steps carry
            // a fault and the rest none.
            const int f = int(rng() % 100);
            if (f < 15) {
                s.Injected = Fault::Kill;
                // The change that is not reached, from 1 to 60.
                s.Nth = 1 + int(rng() % 60);
            } else if (f < 30) {
                s.Injected = Fault::WriteError;
                s.WriteStep = int(rng() % 5);  // Open, Write, Copy, Finish, Link
                // The failing call, from 1 to 8.
                s.Nth = 1 + int(rng() % 8);
                // A link refused as a file system without hard links refuses it; a full or failing disk.
                const bool odd = rng() % 2;
                // One coin picks the error: index 4 (Link) gets EPERM or EXDEV, the other writer
                // steps ENOSPC or EIO.
                s.Error = s.WriteStep == int(WriteStep::Link) ? (odd ? EPERM : EXDEV) : odd ? ENOSPC : EIO;
            }
        }
        steps.push_back(s);
    }
    return steps;
}

std::string Describe(const Step& s) {
    // Same order as the writer steps MakeJourney numbers 0..4, indexed by WriteStep.
    static const char* writeSteps[] = {"Open", "Write", "Copy", "Finish", "Link"};
    std::string out = std::string(OperationName(s.Op)) + " seed " + std::to_string(s.Seed);
    if (s.Injected == Fault::Kill) out += ", killed at change " + std::to_string(s.Nth);
    if (s.Injected == Fault::WriteError)
        out += std::string(", ") + ErrorName(s.Error) + " at " + writeSteps[s.WriteStep] + " call " +
               std::to_string(s.Nth);
    return out;
}

}  // namespace fv::testing
