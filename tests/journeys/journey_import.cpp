// Two steps that change which records the program holds: a delimited file imported through Open and the
// import wizard (as a New database saved at once over the open one's name, or appended to it), and Open
// of another of the journey's databases. The file is written here from the step's seed: any delimiter,
// quoting none, always or where a value needs it (quotes inside doubled, line breaks inside quotes),
// empty values, a head line or none, CR LF or LF; the records the user expects are worked out from the
// values written, as a user reads the file, never by the program's reader.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/db_setup_form.h"
#include "import/import_wizard_form.h"
#include "import/overwrite_form.h"
#include "journeys/journey.h"
#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"

namespace fv::testing {
namespace {

const char* const Imported = "1 an import holds the file's rows as written";
const char* const ImportCategory = "Imported";

// A value as the user sees it stored: each line break (CR LF, CR or LF) and each TAB one blank, a double
// quote two single quotes.
std::string Stored(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out += ' ';
        } else if (c == '"') {
            out += "''";
        } else {
            out += c;
        }
    }
    return out;
}

// A value held to a slot's bytes as the user sees it kept: a letter the limit would split is left out whole.
std::string Held(std::string value, std::size_t limit) {
    if (value.size() <= limit) return value;
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    value.resize(n);
    return value;
}

constexpr std::size_t SlotBytes = 300;

}  // namespace

ImportPlan MakeImport(std::mt19937& rng) {
    ImportPlan plan;
    static const char delimiters[] = {',', ';', '\t', '|', '!', '#', '$', '%', '&', '*', '+', '/', ':', '=', '?', '@', '^', '~'};
    plan.Delimiter = rng() % 5 < 4 ? delimiters[rng() % 4] : delimiters[4 + rng() % (sizeof(delimiters) - 4)];
    const int quoting = int(rng() % 3);  // 0 none, 1 always, 2 where needed
    const std::string end = rng() % 2 ? "\r\n" : "\n";
    const bool head = rng() % 3 == 0;
    const int columns = 2 + int(rng() % 7);
    const int rows = 1 + int(rng() % 6);
    plan.Append = rng() % 2;
    const std::string d(1, plan.Delimiter);
    static const std::vector<std::string> pieces = {
        "a", "Land Rover", " ", "\"", "\"\"", "'", ",", ";", "|", "\t", "!", ":", "caf\xc3\xa9", "Z\xc3\xbcrich",
        "\xe2\x82\xac", "\xf0\x9f\x8c\xbf", "<b>", "&amp;", "12", "-3.5", "\r\n", "\n", "\r", "x y"};
    const auto value = [&](bool first) {
        std::string v = first ? std::string(1, char('A' + rng() % 26)) : std::string();
        for (int k = int(rng() % 6); k > 0; --k) {
            std::string p = pieces[rng() % pieces.size()];
            if (p == "\r\n" || p == "\n" || p == "\r") p = rng() % 2 ? end : p;
            v += p;
        }
        // Now and then a value up to and past a field's 300 bytes, with a letter of two to four bytes that
        // ends before the limit, at it, or across it.
        if (rng() % 6 == 0) {
            static const char* const letters[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8c\xbf"};
            const std::size_t before = SlotBytes - 4 + rng() % 5;
            v = std::string(1, first ? char('A' + rng() % 26) : 'l') + std::string(before - 1, 'l') + letters[rng() % 3] +
                std::string(rng() % 3, 'z');
        }
        // Unquoted, a value holds no delimiter and no line break, and begins with no double quote.
        if (quoting == 0) {
            std::erase_if(v, [&](char c) { return c == plan.Delimiter || c == '\r' || c == '\n'; });
            while (!v.empty() && v[0] == '"') v.erase(0, 1);
            if (first && v.empty()) v = "A";
        }
        return v;
    };
    const auto written = [&](const std::string& v) {
        const bool needs = v.find_first_of(d + "\"\r\n") != std::string::npos;
        if (quoting == 1 || (quoting == 2 && needs)) {
            std::string q = "\"";
            for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
            return q + "\"";
        }
        return v;
    };
    for (int r = 0; r < rows + (head ? 1 : 0); ++r) {
        std::vector<std::string> row;
        std::string line;
        for (int c = 0; c < columns; ++c) {
            std::string v = r == 0 && head ? "Column " + std::to_string(c + 1) : value(c == 0);
            line += (c ? d : std::string()) + written(v);
            row.push_back(Held(Stored(v), SlotBytes));
        }
        const bool last = r + 1 == rows + (head ? 1 : 0);
        plan.Bytes += line + (last && rng() % 3 == 0 ? std::string() : end);
        plan.Rows.push_back(row);
    }
    plan.Words = std::string(plan.Append ? "append" : "new") + ", delimiter " + std::to_string(int(plan.Delimiter)) +
                 ", quoting " + (quoting == 0 ? "none" : quoting == 1 ? "always" : "where needed") + ", " +
                 (end == "\r\n" ? "CR LF" : "LF") + (head ? ", a head line" : "") + ", " + std::to_string(columns) +
                 " columns: \"" + Shown(plan.Bytes) + "\"";
    return plan;
}

std::string ImportPlan::Text() const {
    std::string out = std::to_string(Rows.size()) + "\r\n";
    for (const auto& row : Rows) {
        std::string line = std::string("\"") + ImportCategory + "\"";
        for (int slot = 1; slot < 26; ++slot) {
            line += '\t';
            if (slot <= 20 && std::size_t(slot - 1) < row.size() && !row[std::size_t(slot - 1)].empty())
                line += "\"" + row[std::size_t(slot - 1)] + "\"";
        }
        out += line + "\r\n";
    }
    return out;
}

void Journey::OpenThrough(const std::function<void(Form&)>& dialogs) {
    Application& app = program_.App();
    const auto usual = app.OnModal;
    app.OnModal = [this, &dialogs, usual](Form& f) {
        dialogs(f);
        if (f.ModalResult() == 0 && usual) usual(f);
    };
    try {
        program_.Main().OpenButton->Click();
    } catch (...) {
        app.OnModal = usual;
        throw;
    }
    app.OnModal = usual;
}

void Journey::Import(std::mt19937& rng, Outcome& outcome) {
    if (!import_) return;
    const ImportPlan& plan = *import_;
    Program& p = program_.P();
    outcome.ImportFile = plan.Words;
    outcome.KeptBefore = plan.Append ? p.RecordCount : 0;
    const bool cancel = rng() % 8 == 0;
    bool went = false;
    if (p.Changes.SaveOfferedBeforeOpening()) program_.Messages().Answer(IdNo);
    OpenThrough([&](Form& f) {
        if (&f == p.DBSetupForm) {
            TDBSetupForm& s = *p.DBSetupForm;
            s.DirectoryListBox->SetDirectory(db_);
            s.FilesOfType->UserSelect(1);
            s.FileListBox->UserSelect(s.FileListBox->IndexOf("import.txt"));
            s.SelectButton->Click();
        } else if (&f == p.ImportWizardForm) {
            TImportWizardForm& w = *p.ImportWizardForm;
            w.Delimiter->UserSetText(std::to_string(int(static_cast<unsigned char>(plan.Delimiter))));
            w.ImportCategoryField->UserSetText("0");
            w.ImportCategory->UserSetText(ImportCategory);
            for (int c = 0; c < TImportWizardForm::Columns; ++c) {
                w.MapToDB[std::size_t(c)]->UserSetText(c < 20 ? std::to_string(c + 1) : std::string());
                if (w.CheckImage[std::size_t(c)]->Checked()) w.CheckImage[std::size_t(c)]->Click();
            }
            w.OverflowFields->UserSetText("");
            w.ImportMode->UserSelect(plan.Append ? 1 : 0);
            if (cancel) {
                w.BitBtn2->Click();
            } else {
                went = true;
                w.GoImportButton->Click();
            }
        }
    });
    p.PublishDirectory = site_;
    if (!went) return;
    outcome.Expected = plan.Rows;
    CheckImported(outcome);
    outcome.Expected.reset();
    if (plan.Append) return;
    if (damaged_) damaged_->Replaced = true;
    NoteReplaced(true);
    // The imported records saved at once under the open database's name, as the user keeps them: the
    // dialog's new name, and OK to the question whether to write over the database of that name.
    Application& app = program_.App();
    const auto usual = app.OnModal;
    app.OnModal = [this, usual](Form& f) {
        if (&f == program_.P().OverwriteForm) {
            program_.P().OverwriteForm->NewFileName->UserSetText(current_);
            program_.P().OverwriteForm->NewFileNameButton->Click();
            if (f.ModalResult() != 0) return;
        }
        usual(f);
    };
    outcome.Saved = program_.Main().SaveDatabase();
    app.OnModal = usual;
    p.PublishDirectory = site_;
}

void Journey::CheckImported(const Outcome& outcome) {
    if (!outcome.Expected) return;
    report_.Checked(Imported);
    const Program& p = program_.P();
    const auto& rows = *outcome.Expected;
    if (p.RecordCount != outcome.KeptBefore + int(rows.size())) {
        report_.Failed(Imported, "the import (" + outcome.ImportFile + ") left " + std::to_string(p.RecordCount) +
                                     " records, expected " + std::to_string(outcome.KeptBefore) + " + " +
                                     std::to_string(rows.size()));
        return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const DatabaseRecord& rec = p.RecordTable[std::size_t(outcome.KeptBefore) + r];
        std::string got = rec.Category, expected = ImportCategory;
        for (std::size_t f = 0; f < 20; ++f) {
            got += '|' + rec.Field[f];
            expected += '|' + (f < rows[r].size() ? rows[r][f] : std::string());
        }
        for (const std::string& image : rec.Image) got += '|' + image;
        expected += "||||";
        got += '|' + rec.Memo;
        expected += '|';
        if (got != expected) {
            report_.Failed(Imported, "row " + std::to_string(r + 1) + " of the import (" + outcome.ImportFile +
                                         ") was read as " + FirstDifference(expected, got));
            return;
        }
    }
}

void Journey::OpenOther(std::mt19937& rng, Outcome&) {
    std::vector<std::string> others;
    for (const char* name : Databases)
        if (name != current_) others.push_back(name);
    const std::string target = others[rng() % others.size()];
    const bool cancel = rng() % 6 == 0;
    Program& p = program_.P();
    if (p.Changes.SaveOfferedBeforeOpening()) program_.Messages().Answer(rng() % 2 ? IdYes : IdNo);
    OpenThrough([&](Form& f) {
        if (&f != p.DBSetupForm) return;
        TDBSetupForm& s = *p.DBSetupForm;
        if (cancel) {
            f.SetModalResult(MrCancel);
            return;
        }
        s.DirectoryListBox->SetDirectory(db_);
        s.FilesOfType->UserSelect(0);
        s.FileListBox->UserSelect(s.FileListBox->IndexOf(target));
        s.SelectButton->Click();
    });
    p.PublishDirectory = SiteOf(p.DatabaseFileName);
}

void Journey::Follow() {
    const std::string now = program_.P().DatabaseFileName;
    if (std::getenv("FOLIVEX_JOURNEY_TRACE"))
        std::fprintf(stderr, "model of %s, the program has %s open with %d records\n", current_.c_str(), now.c_str(),
                     program_.P().RecordCount);
    if (std::getenv("FOLIVEX_JOURNEY_TRACE"))
        for (const std::string& m : program_.Messages().Messages()) std::fprintf(stderr, "  said: %s\n", Shown(m).c_str());
    if (now == current_ || std::find(std::begin(Databases), std::end(Databases), now) == std::end(Databases)) return;
    parked_[current_] = Parked{savedText_, damaged_, server_, goneAtSite_, damagedSettings_};
    // Taken up again, the database is read from its file again.
    if (parked_[current_].Damage) parked_[current_].Damage->Replaced = false;
    Parked taken = parked_[now];
    savedText_ = taken.SavedText;
    damaged_ = taken.Damage;
    damagedSettings_ = taken.DamagedSettings;
    server_ = taken.Server;
    goneAtSite_ = taken.GoneAtSite;
    current_ = now;
    site_ = SiteOf(now);
}

}  // namespace fv::testing
