// What must hold after every step of a journey, checked against the journey's model:
// 1. what was saved is read back equal; a failed or killed save leaves the earlier files whole; after
//    damage, a save never leaves fewer readable records than the file held without keeping a copy of it;
// 2. the publish folder after any publish is the earlier site or a forced publish of the records (made
//    by a new program in a scratch folder), with no dead link;
// 4. no crash, no hang, every failure named in words, no success shown where a check fails.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "journeys/journey.h"
#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "publish/publish_setup_form.h"
#include "publish/publish_state.h"
#include "publish/publisher.h"
#include "records/configuration.h"
#include "records/configuration_reader.h"
#include "records/record_text.h"
#include "support/site_links.h"

namespace fv::testing {
namespace {

const char* const ReadBack = "1 saved is read back equal, earlier files whole";
const char* const DamageKept = "1 a damaged file is kept or its records saved";
const char* const SettingsBack = "1 the settings read are those saved";
const char* const SiteWhole = "2 publish folder is the earlier site or a forced publish";
const char* const MirrorBack = "2 a run that ended leaves no mirror file aside";
const char* const NoCrash = "4 no crash, no hang";
const char* const Named = "4 failures named in words, no Ok where a check fails";

// Every file below a folder by its path, the publisher's own state folder left out.
FileTree AllFiles(const std::string& root) {
    FileTree files;
    if (!std::filesystem::exists(root)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == PublishState::FolderName) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            files[std::filesystem::relative(it->path(), root).string()] = ReadWholeFile(it->path().string()).value_or("");
    }
    return files;
}

// The site a publish folder stands for: its files over the copies of the files an upload sent, which it
// moved into the "atsite" mirror folder.
FileTree SiteTree(const std::string& root) {
    FileTree site;
    for (const auto& [name, bytes] : AllFiles(root))
        if (name.rfind("atsite/", 0) == 0) site.emplace(name.substr(7), bytes);
        else site[name] = bytes;
    // The mirror folder's files that a run put aside in the state folder and that a kill kept from coming
    // back are the mirror's still: the next run puts them back first thing (a copy the mirror holds again
    // is the newer one), so the site a later step starts from holds them, and a stopped run that leaves
    // them back in the mirror has left the earlier site.
    const std::string aside = root + "/" + PublishState::FolderName + "/atsite";
    std::error_code ec;
    if (std::filesystem::is_directory(aside, ec))
        for (const auto& entry : std::filesystem::directory_iterator(aside, ec))
            if (entry.is_regular_file() && !site.count(entry.path().filename().string()) &&
                !std::filesystem::exists(root + "/atsite/" + entry.path().filename().string(), ec))
                site.emplace(entry.path().filename().string(), ReadWholeFile(entry.path().string()).value_or(""));
    return site;
}

// What the site held as the last upload left it, by the mirror folder: its files, and those a run put
// aside in the state folder that the mirror does not hold again.
FileTree MirrorTree(const std::string& root) {
    FileTree mirror;
    std::error_code ec;
    for (const std::string& folder : {root + "/atsite", root + "/" + PublishState::FolderName + "/atsite"})
        if (std::filesystem::is_directory(folder, ec))
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.is_regular_file())
                    mirror.emplace(entry.path().filename().string(), ReadWholeFile(entry.path().string()).value_or(""));
    return mirror;
}

// The mirror folder's files that a run has put aside in the state folder.
std::set<std::string> AsideFiles(const std::string& root) {
    std::set<std::string> names;
    std::error_code ec;
    const std::string aside = root + "/" + PublishState::FolderName + "/atsite";
    if (std::filesystem::is_directory(aside, ec))
        for (const auto& entry : std::filesystem::directory_iterator(aside, ec))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

std::multiset<std::string> Lines(const std::string& bytes) {
    std::multiset<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        out.insert(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return out;
}

// The same records, perhaps in another order (a sort after the save).
bool SameRecords(const std::string& a, const std::string& b) { return a == b || Lines(a) == Lines(b); }

// How a published folder differs from a forced publish: files missing or different, and files no
// forced publish writes that are not the publisher's own (its own stale pages an upload deletes).
std::string Differences(const FileTree& now, const FileTree& forced) {
    std::vector<std::string> said;
    for (const auto& [name, bytes] : forced)
        if (!now.count(name)) said.push_back(name + " is missing");
        else if (now.at(name) != bytes) said.push_back(name + " differs " + FirstDifference(bytes, now.at(name)));
    for (const auto& [name, bytes] : now)
        if (!forced.count(name) && !IsPublisherOutputName(BaseName(name))) said.push_back(name + " is no file of ours");
    std::string out;
    for (std::size_t i = 0; i < said.size() && i < 3; ++i) out += (i ? "; " : "") + said[i];
    if (said.size() > 3) out += "; and " + std::to_string(said.size() - 3) + " more";
    return out;
}

std::string Said(const std::vector<std::string>& said) {
    return said.empty() ? std::string(" (nothing was said)") : " (said: \"" + said.front() + "\")";
}

}  // namespace

std::string Shown(const std::string& bytes, std::size_t at) {
    std::string out;
    for (std::size_t i = at; i < bytes.size() && out.size() < 80; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 32 && c < 127) out += char(c);
        else {
            static const char* hex = "0123456789abcdef";
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        }
    }
    return out;
}

std::string FirstDifference(const std::string& expected, const std::string& got) {
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i]) ++i;
    const std::size_t from = i > 20 ? i - 20 : 0;
    return "at byte " + std::to_string(i) + " of " + std::to_string(expected.size()) + "/" + std::to_string(got.size()) +
           ": expected \"" + Shown(expected, from) + "\", got \"" + Shown(got, from) + "\"";
}

std::vector<std::string> NotWholeAfterKill(const FileTree& earlier, const FileTree& mirror, const FileTree& forced,
                                           const FileTree& now) {
    std::vector<std::string> names;
    const auto holds = [](const FileTree& tree, const std::string& name, const std::string& bytes) {
        const auto it = tree.find(name);
        return it != tree.end() && it->second == bytes;
    };
    for (const auto& [name, bytes] : now)
        if (IsPublisherOutputName(BaseName(name)) && !holds(earlier, name, bytes) && !holds(forced, name, bytes) &&
            !holds(mirror, name, bytes))
            names.push_back(name);
    return names;
}

Journey::Before Journey::Look() {
    Before b;
    b.Db = ReadWholeFile(Db());
    b.Cfg = ReadWholeFile(db_ + "/folivex.cfg");
    b.Rep = ReadWholeFile(db_ + "/folivex.rep");
    b.Site = SiteTree(site_);
    b.Mirror = MirrorTree(site_);
    b.Aside = AsideFiles(site_);
    if (program_.Running()) b.Text = DatabaseText(program_.P());
    return b;
}

void Journey::Check(const Step& step, const Before& before, const Outcome& outcome) {
    report_.Checked(NoCrash);
    if (!outcome.Threw.empty()) report_.Failed(NoCrash, "the step ended with: " + outcome.Threw);
    if (!program_.Running()) return;
    const std::string before_ = current_;
    // The files of the database open before the step, then the model of the one open now (a program
    // killed and started again opens the database it last left).
    CheckSaved(step, before, outcome);
    CheckDamagedBytesKept(step, outcome);
    if (step.Op == Operation::PublishForced || step.Op == Operation::PublishChanged || step.Op == Operation::PublishCancel)
        CheckPublished(step, before, outcome);
    if (step.Op == Operation::Upload) CheckUploaded(step, before, outcome);
    Follow();
    // Read back: after a start, and after Open of another database (an Open cancelled keeps the records
    // in memory, changed or not).
    if (step.Op == Operation::Restart || step.Op == Operation::Damage || step.Injected == Fault::Kill ||
        (step.Op == Operation::OpenOther && current_ != before_)) {
        CheckReadBack();
        CheckSettingsReadBack();
    }
    // A program started again reads the damaged file again: what it holds comes from that file.
    const bool started = step.Op == Operation::Restart || step.Op == Operation::Damage || step.Injected == Fault::Kill;
    if (started && damaged_) damaged_->Replaced = false;
    if (step.Op == Operation::Damage && damaged_ && current_ == before_) {
        // The load after the damage reads every record line the damage left whole, the first line's too.
        report_.Checked(DamageKept);
        if (program_.P().RecordCount < damaged_->WholeRecords)
            report_.Failed(DamageKept, "the load after the damage (" + damaged_->What + ") read " +
                                           std::to_string(program_.P().RecordCount) + " records of the " +
                                           std::to_string(damaged_->WholeRecords) + " record lines it left whole" +
                                           Said(outcome.Said));
        CheckDamagedRecordsRead(outcome);
    }
}


void Journey::CheckSaved(const Step& step, const Before& before, const Outcome& outcome) {
    const std::optional<std::string> now = ReadWholeFile(Db());
    report_.Checked(ReadBack);
    const bool started = step.Op == Operation::Restart || step.Op == Operation::Damage || step.Injected == Fault::Kill;
    if ((step.Op == Operation::Save || (step.Op == Operation::Import && outcome.Saved)) && step.Injected != Fault::Kill) {
        report_.Checked(Named);
        if (!outcome.Saved && outcome.Said.empty()) report_.Failed(Named, "the save failed without a word");
        if (outcome.Saved && now != DatabaseText(program_.P()))
            report_.Failed(Named, "the save said it succeeded, but the file does not hold the records " +
                                      FirstDifference(DatabaseText(program_.P()), now.value_or("")));
    }
    if (step.Op == Operation::Damage || now == before.Db) return;
    if (!now) {
        report_.Failed(ReadBack, "the database file went" + Said(outcome.Said));
        return;
    }
    // Written: the records the program held before the step or (a step that went on after its save) after
    // it, whole, perhaps sorted.
    // A step that opened another database holds that one's records now; a New import saved writes the
    // imported rows.
    const bool switched = program_.P().DatabaseFileName != current_;
    const bool whole = SameRecords(*now, before.Text) ||
                       (!started && !switched && SameRecords(*now, DatabaseText(program_.P()))) ||
                       (step.Op == Operation::Import && import_ && !import_->Append && SameRecords(*now, import_->Text()));
    if (!whole) {
        report_.Failed(ReadBack, std::string(outcome.Killed ? "a killed" : "a") + " step left a database file that is neither the earlier " +
                                     "one nor the records " + FirstDifference(before.Text, *now) + Said(outcome.Said));
        savedText_.reset();
        return;
    }
    savedText_ = *now;
    // A New import that went ahead and saved its records: the user chose to write them over the database
    // (also where the step was played in a child, killed or not, whose own model of it is gone).
    const bool importedOver = step.Op == Operation::Import && import_ && !import_->Append && SameRecords(*now, import_->Text());
    if (importedOver) NoteReplaced(true);
    // The user chose to write the imported records over it, and whatever the program held after them.
    if (damaged_ && (damaged_->Replaced || importedOver)) damaged_.reset();
    if (damaged_) {
        report_.Checked(DamageKept);
        const int records = int(std::count(now->begin(), now->end(), '\r')) - 1;
        bool kept = false;
        for (const auto& e : std::filesystem::directory_iterator(db_))
            kept = kept || (e.is_regular_file() && ReadWholeFile(e.path().string()) == damaged_->Bytes);
        // Fewer records than the damaged file's lines: a damaged line is gone, and its copy must stay.
        if ((records < damaged_->WholeRecords || records < damaged_->Lines) && !kept)
            report_.Failed(DamageKept, "a save wrote " + std::to_string(records) + " records over a damaged database file " +
                                           "that held " + std::to_string(damaged_->WholeRecords) +
                                           " whole record lines (" + damaged_->What + "), and kept no copy of it" + Said(outcome.Said));
        damaged_.reset();
    }
}

std::string WithCategoriesOfNewSettings(const std::string& databaseText) {
    std::string out;
    out.reserve(databaseText.size());
    for (std::size_t at = 0; at < databaseText.size();) {
        const std::size_t end = databaseText.find("\r\n", at);
        const std::size_t next = end == std::string::npos ? databaseText.size() : end + 2;
        // An empty category is written as nothing before the record line's first TAB.
        if (at > 0 && databaseText[at] == '\t') out += "\"Category unknown\"";
        out.append(databaseText, at, next - at);
        at = next;
    }
    return out;
}

void Journey::CheckReadBack() {
    if (!savedText_ || damaged_) return;
    report_.Checked(ReadBack);
    const std::string read = DatabaseText(program_.P());
    if (read == *savedText_) return;
    // Records read without their settings whole (the settings file gone, damaged or cut short) take a new
    // database's settings, which name every record without a category "Category unknown".
    const std::optional<std::string> settings = ReadWholeFile(Companion(".cfg"));
    const bool newSettings = !settings || settings->empty() || (damagedSettings_ && *settings == *damagedSettings_) ||
                             !MissingConfigurationItems(*settings).empty();
    if (newSettings && read == WithCategoriesOfNewSettings(*savedText_)) return;
    report_.Failed(ReadBack, "the records read back differ from those saved " + FirstDifference(*savedText_, read));
}

void Journey::CheckSettingsReadBack() {
    const std::optional<std::string> file = ReadWholeFile(Companion(".cfg"));
    if (!file || file->empty()) return;
    if (damagedSettings_ && *file == *damagedSettings_) return;  // damaged, and not written since
    // A damaged database file may be read as no file of the program's own, whose settings are not taken.
    if (damaged_) return;
    damagedSettings_.reset();
    report_.Checked(SettingsBack);
    // Every line of the file ends in CR LF: a CR or LF alone is a line end to one reader and none to another.
    for (std::size_t i = 0; i < file->size(); ++i) {
        const bool crAlone = (*file)[i] == '\r' && (i + 1 == file->size() || (*file)[i + 1] != '\n');
        const bool lfAlone = (*file)[i] == '\n' && (i == 0 || (*file)[i - 1] != '\r');
        if (crAlone || lfAlone) {
            report_.Failed(SettingsBack, "the settings file " + BaseName(Companion(".cfg")) + " holds a " +
                                             (crAlone ? "CR" : "LF") + " alone at byte " + std::to_string(i) + ": \"" +
                                             Shown(*file, i > 20 ? i - 20 : 0) + "\"");
            return;
        }
    }
    std::string read;
    try {
        read = ConfigurationText(program_.App(), program_.P());
    } catch (const std::exception& e) {
        report_.Failed(SettingsBack, std::string("the settings read could not be written again: ") + e.what());
        return;
    }
    if (read != *file)
        report_.Failed(SettingsBack, "the settings read back from " + BaseName(Companion(".cfg")) +
                                         " differ from the file " + FirstDifference(*file, read));
}

// The earlier site as a run that ends without its new site leaves it: a whole-file write's own temporary
// that a killed run left is no file of the site, and any run may clear it.
static FileTree WithoutWriterTemporaries(FileTree site) {
    std::erase_if(site, [](const auto& file) { return WriterTemporaryOwner(BaseName(file.first)).has_value(); });
    return site;
}

void Journey::CheckPublished(const Step& step, const Before& before, const Outcome& outcome) {
    const FileTree now = SiteTree(site_);
    report_.Checked(SiteWhole);
    // A run that ended, stopped, cancelled or whole, leaves none of the mirror's files aside: a stopped one
    // puts them back, a whole one lets them go. Only a kill keeps them there (the next run puts them back
    // first thing), and a failing disk may keep one from going back.
    if (!outcome.Killed && step.Injected == Fault::None) {
        report_.Checked(MirrorBack);
        for (const std::string& name : AsideFiles(site_))
            if (!before.Aside.count(name)) {
                report_.Failed(MirrorBack, std::string(OperationName(step.Op)) + " ended and left the mirror's " + name +
                                               " aside in the state folder" + Said(outcome.Said));
                break;
            }
    }
    const bool earlier = WithoutWriterTemporaries(now) == WithoutWriterTemporaries(before.Site);
    if (earlier && (outcome.Killed || !outcome.Said.empty())) return;  // the earlier site, and a word why
    const std::optional<FileTree> forced = ForcedPublish();
    if (!forced) {
        report_.Failed(SiteWhole, "a forced publish of the records in a scratch folder failed");
        return;
    }
    // A whole-file write's temporary that an earlier killed step left (an upload's copy into the mirror
    // folder) is no file of the site either where this run ended early; one this step left is, and a run
    // that ended whole clears those of ended programs.
    FileTree compared = now;
    if (!outcome.Said.empty())
        std::erase_if(compared, [&](const auto& file) {
            return WriterTemporaryOwner(BaseName(file.first)) && before.Site.count(file.first) &&
                   before.Site.at(file.first) == file.second;
        });
    const std::string differences = Differences(compared, *forced);
    if (outcome.Killed) {
        // A killed run cannot put the earlier files back itself: every file it left is whole, and the next
        // run that ends puts the site right.
        for (const std::string& name : NotWholeAfterKill(before.Site, before.Mirror, *forced, now))
            report_.Failed(SiteWhole, std::string(OperationName(step.Op)) + " killed: " + name +
                                          " is neither the earlier file, nor the one a forced publish writes, nor the "
                                          "mirror's copy " +
                                          FirstDifference(forced->count(name) ? forced->at(name) : std::string(), now.at(name)));
        return;
    }
    if (earlier) {
        report_.Checked(Named);
        if (!differences.empty())
            report_.Failed(Named, "the publish said nothing and left the earlier site, which is not a forced publish of "
                                  "the records: " + differences);
        return;
    }
    if (!differences.empty()) {
        std::string changed;
        int n = 0;
        for (const auto& [name, bytes] : before.Site)
            if (!now.count(name)) changed += (n++ < 3 ? name + " went; " : "");
        report_.Failed(SiteWhole, std::string(OperationName(step.Op)) + (outcome.Killed ? " killed" : "") +
                                      ": the publish folder is neither the earlier site (" + changed +
                                      std::to_string(before.Site.size()) + " files before, " + std::to_string(now.size()) +
                                      " now) nor a forced publish of the records: " + differences + Said(outcome.Said));
        return;
    }
    const std::vector<std::string> broken = BrokenLinks(now);
    if (!broken.empty()) report_.Failed(SiteWhole, "a dead link after the publish: " + broken.front());
}

std::optional<FileTree> Journey::ForcedPublish() {
    const std::string scratch = root_ + "/reference";
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::filesystem::create_directories(scratch + "/publish");
    // The open database's files, under the name a new program opens.
    for (const char* extension : {".db", ".cfg", ".cht", ".rep"})
        if (IsRegularFile(Companion(extension)))
            std::filesystem::copy_file(Companion(extension), scratch + "/folivex" + extension, ec);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        try {
            program_.Stop();
            std::string why;
            if (!ChangeDirectory(scratch) || !program_.Start(&why)) ::_exit(2);
            program_.P().PublishDirectory = scratch + "/publish";
            program_.P().PublishSetupForm->ForcePublish->SetChecked(true);
            program_.Main().PublishItButton->Click();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return SiteTree(scratch + "/publish");
}

}  // namespace fv::testing
