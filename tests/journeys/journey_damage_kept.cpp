// Open then Save never loses a byte: after a file of the database is damaged, its damaged bytes stay on
// disk, as the file itself or as a copy kept beside it, until the program writes over a file it read
// whole and exactly (the writer's text for what it read is those very bytes), or the user chose to
// write other records over it (a New import).
#include <filesystem>

#include "journeys/journey.h"
#include "platform/fs/files.h"
#include "records/configuration.h"
#include "records/record_text.h"
#include "records/state_files.h"

namespace fv::testing {
namespace {

const char* const BytesKept = "1 a damaged file's bytes stay on disk, the file or a copy beside it";

std::string FirstSaid(const std::vector<std::string>& said) {
    return said.empty() ? std::string(" (nothing was said)") : " (said: \"" + said.front() + "\")";
}

}  // namespace

void Journey::NoteDamage(const std::string& extension, const std::string& bytes, const std::string& what) {
    // A file the damage cut to nothing holds no byte to lose.
    if (bytes.empty()) {
        unkept_.erase(extension);
        return;
    }
    unkept_[extension] = Unkept{Companion(extension), bytes, what};
}

void Journey::NoteReplaced(bool replaced) {
    for (const char* extension : {".db", ".rep"})
        if (const auto it = unkept_.find(extension); it != unkept_.end()) it->second.Replaced = replaced;
}

void Journey::CheckDamagedBytesKept(const Step& step, const Outcome& outcome) {
    const bool started = step.Op == Operation::Restart || step.Op == Operation::Damage || step.Injected == Fault::Kill;
    // The database the program has open now, and whether the step read it: a start (which opens the
    // database last used, not always the model's), or an Open that went to another database.
    const std::string open = program_.P().DatabaseFileName;
    const bool read = started || (step.Op == Operation::OpenOther && open != current_);
    for (auto it = unkept_.begin(); it != unkept_.end();) {
        Unkept& u = it->second;
        const std::string& extension = it->first;
        const std::optional<std::string> now = ReadWholeFile(u.Path);
        if (now == u.Bytes) {
            // The program read it at its start or at an Open: whether that read was exact, the writer's text
            // for what it read. Judged only where the program has this file's database open: a start that
            // opened another database read none of it (its own Open later reads it).
            if (read && open.size() > 3 && u.Path == db_ + "/" + open.substr(0, open.size() - 3) + extension) {
                u.Replaced = false;
                const Program& p = program_.P();
                const std::string written = extension == ".db"    ? DatabaseText(p)
                                            : extension == ".cfg" ? ConfigurationText(program_.App(), p)
                                                                  : RepublishBytes(p);
                u.Exact = written == u.Bytes;
            }
            ++it;
            continue;
        }
        if (!u.Exact && !u.Replaced) {
            report_.Checked(BytesKept);
            bool kept = false;
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(DirName(u.Path), ec))
                kept = kept || (e.is_regular_file() && ReadWholeFile(e.path().string()) == u.Bytes);
            if (!kept)
                report_.Failed(BytesKept, std::string(outcome.Killed ? "a killed step" : "the step") + " wrote over " +
                                              BaseName(u.Path) + ", damaged (" + u.What + ") and not read exactly, " +
                                              "and no copy of its bytes is kept beside it" + FirstSaid(outcome.Said));
        }
        it = unkept_.erase(it);
    }
}

}  // namespace fv::testing
