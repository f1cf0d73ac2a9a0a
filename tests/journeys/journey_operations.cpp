// The steps of a journey as the user does them: through the main window's buttons, menu entries and
// boxes, with the questions they ask answered as the step chose.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "journeys/journey.h"
#include "journeys/journey_faults.h"
#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "platform/ui/menu.h"
#include "publish/publish_progress_form.h"
#include "publish/publish_setup_form.h"
#include "publish/search_setup_form.h"
#include "support/picture_files.h"

namespace fv::testing {

Journey::Journey(std::string root, JourneyReport& report)
    : root_(std::move(root)), db_(root_ + "/db"), site_(root_ + "/db/publish"), pictures_(root_ + "/pics"),
      report_(report) {}

bool Journey::Begin() {
    for (const char* name : Databases) std::filesystem::create_directories(SiteOf(name));
    std::filesystem::create_directories(pictures_);
    for (const char* name : {"leaf.gif", "fern.png", "rake.jpg", "caf\xc3\xa9 bar.bmp"})
        WritePictureFile(pictures_ + "/" + name);
    if (!ChangeDirectory(db_)) return false;
    std::string why;
    if (!program_.Start(&why)) {
        report_.Failed("4 no crash", why);
        return false;
    }
    program_.Main().Category->SetItems({"Cars", "Vans & Trucks", "Caf\xc3\xa9 \"Bar\""});
    // Publishes without the search engine's pages, as a setting of the database's own: every later start
    // and every Open reads it from the saved settings.
    program_.P().SearchSetup->EnableSearchButton->SetChecked(false);
    program_.P().PublishDirectory = site_;
    program_.P().DatabaseModified = 1;
    if (!program_.Main().SaveDatabase()) {
        report_.Failed("1 saved is read back", "the first save of a new database failed");
        return false;
    }
    savedText_ = ReadWholeFile(Db());
    // The user's other databases, new and empty.
    for (const char* name : Databases)
        if (name != current_ && !WriteWholeFile(db_ + "/" + name, "")) return false;
    program_.Messages().ClearLog();
    return true;
}

// What a user types or pastes: text of a window system, so always whole UTF-8 (bytes of other encodings
// come in by import), with TABs, quotes, line ends and control characters.
std::string Journey::Text(std::mt19937& rng, bool memo) {
    static const std::vector<std::string> pieces = {
        "a", "Defender", " ", "  ", "\t", "\"", "''", "'", ",", ";", "|", "\\", "caf\xc3\xa9", "Z\xc3\xbcrich",
        "\xe2\x82\xac", "\xf0\x9f\x8c\xbf", "\xc3\xbf", "<b>", "&amp;", "&", "http://example.com/x::Link",
        "mailto:a@example.com", "qlx_1_1.htm", "qlx-sending-", "\r\n", "\n", "\r", "\x01", "\x7f", "0", "-12.50",
        "1e9", "9999999999"};
    std::string out;
    const int length = rng() % 10 == 0 ? int(rng() % 400) : int(rng() % 8);
    for (int i = 0; i < length; ++i) {
        const std::string& p = pieces[rng() % pieces.size()];
        if (!memo && (p == "\r\n" || p == "\n" || p == "\r") && rng() % 2) continue;
        out += p;
    }
    if (rng() % 20 == 0) out = std::string(300 + rng() % 3000, char('a' + rng() % 26));
    return out;
}

void Journey::Show(int record) {
    program_.P().CurrentRecord = record + 1;
    program_.Main().CopyRecordToScreen(nullptr, record);
}

void Journey::Add(std::mt19937& rng) {
    TFolivexForm& m = program_.Main();
    m.AddButton->Click();
    if (!program_.P().Inserting) return;
    if (const auto n = m.Category->Items().size(); n > 0) m.Category->UserSelect(int(rng() % n));
    for (int k = 1 + int(rng() % 4); k > 0; --k) m.DBEdit[rng() % 6]->UserSetText(Text(rng, false));
    if (rng() % 2) m.ScrollBox->UserSetText(Text(rng, true));
    m.SaveButton->Click();
    if (rng() % 3 == 0 && program_.P().RecordCount > 0) {
        // A picture chosen for the record: one on disk, or one that has gone since.
        static const char* names[] = {"leaf.gif", "fern.png", "rake.jpg", "caf\xc3\xa9 bar.bmp", "gone.gif"};
        DatabaseRecord& r = program_.P().RecordTable[std::size_t(program_.P().RecordCount - 1)];
        r.Image[rng() % ImageCount] = pictures_ + "/" + names[rng() % 5];
        r.NeedsPublishing = 1;
        program_.P().DatabaseModified = 1;
    }
}

namespace {

const char* const FlagsMarked = "1 a record changed waits to be published";

// A record's texts, to tell whether an edit changed it.
std::string Texts(const DatabaseRecord& r) {
    std::string out = r.Category;
    for (const std::string& f : r.Field) out += '\x1f' + f;
    for (const std::string& i : r.Image) out += '\x1f' + i;
    return out + '\x1f' + r.Memo;
}

}  // namespace

void Journey::Edit(std::mt19937& rng) {
    const int count = program_.P().RecordCount;
    if (count == 0) return;
    TFolivexForm& m = program_.Main();
    const int shown = int(rng() % count);
    Show(shown);
    const std::string before = Texts(program_.P().RecordTable[std::size_t(shown)]);
    switch (rng() % 3) {
    case 0: m.ScrollBox->UserSetText(Text(rng, true)); break;
    case 1:
        if (const auto n = m.Category->Items().size(); n > 0) m.Category->UserSelect(int(rng() % n));
        break;
    default: m.DBEdit[rng() % 6]->UserSetText(Text(rng, false));
    }
    m.SaveButton->Click();
    // The record edited, changed, waits to be published again, however often it was published before.
    if (program_.P().RecordCount != count) return;
    const DatabaseRecord& after = program_.P().RecordTable[std::size_t(shown)];
    report_.Checked(FlagsMarked);
    if (Texts(after) != before && after.NeedsPublishing == 0)
        report_.Failed(FlagsMarked, "record " + std::to_string(shown + 1) + " was changed by an edit, but is not marked "
                                    "to be published");
}

void Journey::Delete(std::mt19937& rng) {
    const int count = program_.P().RecordCount;
    if (count == 0) return;
    Show(int(rng() % count));
    program_.Messages().Answer(IdYes);
    program_.Main().DeleteButton->Click();
    // A record the user deleted is no record a save over a damaged file lost.
    if (damaged_ && program_.P().RecordCount < count) {
        --damaged_->WholeRecords;
        --damaged_->Lines;
    }
}

bool Journey::StartAgain(Outcome& outcome) {
    std::string why;
    if (!ChangeDirectory(db_) || !program_.Start(&why)) {
        outcome.Threw = why.empty() ? "the database folder has gone" : why;
        return false;
    }
    program_.P().PublishDirectory = SiteOf(program_.P().DatabaseFileName);
    return true;
}

void Journey::Restart(std::mt19937& rng, Outcome& outcome) {
    program_.ExitCodes.clear();
    program_.Messages().Answer(rng() % 3 ? IdYes : IdNo);
    program_.Main().ExitButtonClick(nullptr);
    if (program_.ExitCodes.empty()) {
        // The save failed and the program stayed: the user leaves without saving.
        program_.Messages().ClearAnswers();
        program_.Messages().Answer(IdNo);
        program_.Main().ExitButtonClick(nullptr);
    }
    StartAgain(outcome);
}

void Journey::Publish(const Step& step, std::mt19937& rng) {
    TFolivexForm& m = program_.Main();
    Program& p = program_.P();
    if (step.Op == Operation::PublishForced) {
        m.ForcePublishofALLrecords1->Click();
        return;
    }
    p.PublishSetupForm->ForcePublish->SetChecked(step.Op == Operation::PublishCancel && rng() % 3 == 0);
    if (step.Op == Operation::PublishChanged) {
        m.Publishonlymodifiedrecords1->Click();
        return;
    }
    // Cancel after so many turns of the loop within the run; a run that ends first is not cancelled.
    const int turns = 1 + int(rng() % 60);
    auto seen = std::make_shared<int>(0);
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [this, seen, turns, weak = std::weak_ptr<std::function<void()>>(watch)] {
        if (!program_.Running() || !program_.Main().Publishing) return;
        if (++*seen >= turns) {
            program_.P().PublishForm->BitBtn1->Click();
            return;
        }
        if (auto w = weak.lock()) program_.Loop().Post(*w);
    };
    program_.Loop().Post(*watch);
    m.PublishItButton->Click();
}

void Journey::Damage(std::mt19937& rng) {
    static const char* files[] = {".db", ".cfg", ".rep"};
    const std::string file = files[rng() % 3 == 0 ? rng() % 3 : 0];
    const DamageDone d = DamageFile(Companion(file), std::uint32_t(rng()));
    report_.Fault("damage of the " + file + " file");
    if (d.After != d.Before) NoteDamage(file, d.After, d.What);
    if (file == ".cfg" && d.After != d.Before) damagedSettings_ = d.After;
    if (file == ".db" && d.After != d.Before) {
        // The record lines the damage left whole: lines of the file as last written whole, after its count
        // line. A file damaged again before any save is no such file: its lines the first damage hit are
        // no whole records, though the second damage leaves them as they were.
        const std::string& written = damaged_ && d.Before == damaged_->Bytes ? damaged_->Written : d.Before;
        std::multiset<std::string> lines;
        const auto split = [](const std::string& bytes) {
            std::vector<std::string> out;
            std::size_t at = 0;
            while (at < bytes.size()) {
                const std::size_t end = bytes.find("\r\n", at);
                out.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
                if (end == std::string::npos) break;
                at = end + 2;
            }
            return out;
        };
        const std::vector<std::string> before = split(written), after = split(d.After);
        for (std::size_t i = 1; i < before.size(); ++i) lines.insert(before[i]);
        int whole = 0;
        // A line cut short at the end of the file is no whole line though it matches one: only lines ended
        // by CR LF in the damaged file count, the first line's record too when it is the file's only line.
        const bool lastEnded = d.After.size() >= 2 && d.After.compare(d.After.size() - 2, 2, "\r\n") == 0;
        const auto count = [&](const std::string& line, bool ended) {
            if (!ended) return;
            if (auto it = lines.find(line); it != lines.end()) {
                ++whole;
                lines.erase(it);
            }
        };
        // The record after the damaged bytes of the first line (NULs over the count line and its end):
        // the salvage reads it from the byte after the last control byte.
        if (!after.empty()) {
            const std::string& first = after[0];
            std::size_t last = std::string::npos;
            for (std::size_t i = 0; i < first.size(); ++i)
                if (static_cast<unsigned char>(first[i]) < 0x20 && first[i] != '\t') last = i;
            if (last != std::string::npos && last + 1 < first.size()) count(first.substr(last + 1), after.size() > 1 || lastEnded);
        }
        for (std::size_t i = 1; i < after.size(); ++i) count(after[i], i + 1 < after.size() || lastEnded);
        const int held = int(std::count_if(after.begin() + (after.empty() ? 0 : 1), after.end(),
                                           [](const std::string& line) { return !line.empty(); }));
        damaged_ = Damaged{d.After, whole, held, d.What, written};
        savedText_.reset();
    }
}

void Journey::Perform(const Step& step, Outcome& outcome) {
    std::mt19937 rng(step.Seed);
    program_.Messages().ClearLog();
    program_.Messages().ClearAnswers();
    program_.Dialogs.clear();
    if (step.Injected == Fault::WriteError) {
        InjectWriteFault(WriteStep(step.WriteStep), step.Nth, step.Error);
        report_.Fault(ErrorName(step.Error));
    }
    try {
        switch (step.Op) {
        case Operation::Add: Add(rng); break;
        case Operation::Edit: Edit(rng); break;
        case Operation::Delete: Delete(rng); break;
        case Operation::Sort:
            program_.Main().Order[0]->SetText("1");
            program_.Main().SortDatabase(nullptr);
            break;
        case Operation::Save: outcome.Saved = program_.Main().SaveDatabase(); break;
        case Operation::Restart: Restart(rng, outcome); break;
        case Operation::PublishForced:
        case Operation::PublishChanged:
        case Operation::PublishCancel:
            Publish(step, rng);
            program_.Main().ViewItButton->Click();  // the site just published, shown
            break;
        case Operation::Damage:
            Damage(rng);
            StartAgain(outcome);
            break;
        case Operation::Upload: Upload(rng, outcome); break;
        case Operation::Import: Import(rng, outcome); break;
        case Operation::OpenOther: OpenOther(rng, outcome); break;
        case Operation::Count: break;
        }
    } catch (const std::exception& e) {
        outcome.Threw = e.what();
    }
    ClearWriteFaults();
    if (program_.Running())
        for (const std::string& m : program_.Messages().Messages()) outcome.Said.push_back(m);
}

void Journey::PerformKilled(const Step& step, Outcome& outcome) {
    report_.Fault("kill");
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        KillAtChange(step.Nth);
        Outcome played;
        Perform(step, played);
        // What the step said, for the checks in the parent: the step ended before its point.
        KillAtChange(0);
        std::string said;
        for (const std::string& m : played.Said) said += m + '\x1e';
        WriteWholeFile(root_ + "/said", said);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (const auto said = ReadWholeFile(root_ + "/said")) {
        for (std::size_t at = 0, end; (end = said->find('\x1e', at)) != std::string::npos; at = end + 1)
            outcome.Said.push_back(said->substr(at, end - at));
        RemoveFile(root_ + "/said");
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        outcome.Threw = "the step died of signal " + std::to_string(WTERMSIG(status));
    outcome.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // The user starts the program again after it was killed (or, when the step ended before its point,
    // after the child that played it ended).
    StartAgain(outcome);
}

void Journey::Play(int index, const Step& step) {
    report_.StepBegins(index);
    const auto began = std::chrono::steady_clock::now();
    const Before before = Look();
    Outcome outcome;
    if (step.Op == Operation::Upload) {
        std::mt19937 rng(step.Seed ^ 0x5eed);
        OpenSite(rng, outcome);
    }
    import_.reset();
    if (step.Op == Operation::Import) {
        std::mt19937 rng(step.Seed ^ 0x1e7);
        import_ = MakeImport(rng);
        WriteWholeFile(db_ + "/import.txt", import_->Bytes);
    }
    if (step.Injected == Fault::Kill) PerformKilled(step, outcome);
    else Perform(step, outcome);
    if (ftp_) {
        ftp_->Finished(1000);  // an upload that had nothing to send never came
        outcome.ServerAfter = ftp_->Files();
        outcome.Commands = ftp_->Commands();
        ftp_.reset();
        server_ = outcome.ServerAfter;
        std::erase_if(goneAtSite_, [this](const std::string& name) { return server_.count(name) != 0; });
    }
    Check(step, before, outcome);
    RemoveFile(db_ + "/import.txt");
    if (const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
        ms > 3000 && std::getenv("FOLIVEX_JOURNEY_SLOW"))
        std::fprintf(stderr, "slow step %d (%lld ms): %s%s\n", index, static_cast<long long>(ms), Describe(step).c_str(),
                     outcome.ServerFault.empty() ? "" : (", " + outcome.ServerFault).c_str());
}

}  // namespace fv::testing
