// The configuration reader: every row of the item table that the file's version holds, in file order.
#include "records/configuration_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/app/application.h"
#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "platform/gfx/colour_names.h"
#include "platform/text/numbers.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_caption.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/memo.h"
#include "records/config_controls.h"
#include "records/configuration_lines.h"
#include "records/file_warning.h"
#include "records/new_database_defaults.h"
#include "records/record_text.h"
#include "records/text_encoding.h"

namespace fv {

namespace {

void SetListDirectory(DirectoryListBox& list, const std::string& dir);

class Reader {
public:
    // Without an application the reader only places the items (nothing is applied). The items the
    // file's version holds that are not applied go to missing, in file order, when it is given.
    Reader(Application* app, DatabaseState* db, TextStream& s, bool importSource,
           std::vector<const ConfigItem*>* missing, std::vector<ConfigCorrection>* corrected = nullptr,
           std::vector<int>* brokenLines = nullptr, bool quiet = false, const std::set<int>& damagedLines = {})
        : app_(app), db_(db), s_(s), import_(importSource), quiet_(quiet), missing_(missing), corrected_(corrected),
          brokenLines_(brokenLines), placed_(s.Bytes(), damagedLines) {
        if (app) controls_.emplace(*app);
        if (missing_) missing_->clear();
        if (corrected_) corrected_->clear();
        if (brokenLines_) brokenLines_->clear();
    }

    std::string Run();
    bool EndedEarly() const { return placed_.EndedEarly(); }

private:
    bool Applying() const { return app_ != nullptr; }
    void Missed(const ConfigItem& item) {
        if (missing_) missing_->push_back(&item);
    }
    // Names the line last read as damaged, once.
    void Broken() {
        if (brokenLines_ && (brokenLines_->empty() || brokenLines_->back() != lineNumber_))
            brokenLines_->push_back(lineNumber_);
    }
    // A one-line value holding a CR or an LF alone, which the writer never writes there: each is read as
    // a blank (as the writer writes a line break of a value), and the line is named as damaged.
    std::string_view OneLine(std::string_view line) {
        if (line.find_first_of("\r\n") == std::string_view::npos) return line;
        Broken();
        oneLine_.assign(line);
        std::replace_if(oneLine_.begin(), oneLine_.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return oneLine_;
    }
    static std::string Text(std::string_view line) { return line == ConfigNull ? std::string() : std::string(line); }
    // True when the line is the word, a space and the block's tag ("START HTML", "END SQL").
    template <class T> T& Get(const std::string& form, const std::string& name) {
        return controls_->Get<T>(form, name);
    }
    template <class T> T& Get(const ConfigItem& item, ConfigPart part = ConfigPart::Setting) {
        return controls_->Get<T>(item, part);
    }
    void SetSwatch(const std::string& form, const std::string& name, const std::string& colour) {
        Get<Control>(form, name).SetColor(NameToColour(colour));
    }
    void SetSwatch(const ConfigItem& item, const std::string& colour) {
        Get<Control>(item, ConfigPart::Swatch).SetColor(NameToColour(colour));
    }

    // Puts one line back where the writer took it from. The line is the file's, or for a row the file
    // lacks, the table's line for old files.
    void Apply(const ConfigItem& item, std::string_view line);
    // Rows whose lines are not a single line of the file.
    // Each false when the file ended before the item was read whole (then nothing is applied).
    void ColourNumber(const ConfigItem& item, std::string_view bytes);
    void Block(const ConfigItem& item, const std::vector<const ConfigLine*>& lines, bool apply);
    void Directory(const ConfigItem& item, const std::string& line);
    void Preview(const ConfigItem& directory, const std::string& dir);
    // DirectoryOrRoot, without its word when the settings are put back.
    std::string Existing(const std::string& dir, const std::string& prefix) {
        if (!quiet_) return DirectoryOrRoot(*app_, dir, prefix);
        return !dir.empty() && PathExistsOnDisk(dir) ? dir : std::string("/");
    }

    Application* app_;
    std::optional<ConfigControls> controls_;
    DatabaseState* db_;
    TextStream& s_;
    bool import_;
    bool quiet_;  // settings put back, not read from a file: nothing is said, no picture previewed
    std::string version_;
    int firstList_ = 0;  // of version_, see FirstListOf
    std::vector<const ConfigItem*>* missing_;
    std::vector<ConfigCorrection>* corrected_;
    std::vector<int>* brokenLines_;
    ConfigurationLines placed_;
    int lineNumber_ = 0;    // of the line being applied, from 1
    std::string oneLine_;   // a one-line value whose lone CR or LF became blanks

    // The value a number setting takes: the one read when it is in the setting's range, else its default
    // (noted in corrected_).
    std::string InRange(const ConfigItem& item, std::string value) {
        if (InNumberRange(item.Range, value)) return value;
        if (corrected_) corrected_->push_back({&item, value, item.OutOfRange});
        return item.OutOfRange;
    }
};

std::string Reader::Run() {
    if (Applying()) {
        db_->ReadingConfig = 1;
        InitialiseFontStructure(*db_);
        SetSwatch("FolivexForm", "LabelColour", "White");
        SetSwatch("FolivexForm", "ScrollColour", "Silver");
        SetSwatch("PublishSetupForm", "InstructionColour", "Silver");
    }
    for (int line : placed_.LoneEndLines()) {
        lineNumber_ = line;
        Broken();
    }
    // An item that is not applied (the file ends before it, or it cannot be told which line holds it)
    // keeps the value it had: the load puts the defaults of a database without configuration there first.
    // A cut or misplaced line is never taken for a value.
    version_ = placed_.Version();
    firstList_ = placed_.FirstList();
    auto at = placed_.Items().begin();
    for (const ConfigItem& item : ConfigurationTable()) {
        if (item.Kind != ConfigKind::Version && !FileHasItem(item, firstList_)) {
            if (item.OldLine && Applying()) Apply(item, *item.OldLine);
            continue;
        }
        const ConfigItemLines& placed = *at++;
        if (!placed.Applied) {
            Missed(item);
            continue;
        }
        if (item.Kind == ConfigKind::Version) {
            lineNumber_ = placed.Lines[0]->Number;
            OneLine(placed.Lines[0]->Text);
            continue;
        }
        const bool apply = Applying() && !(item.KeptOnImport && import_);
        if (item.Kind == ConfigKind::ColourNumber) {
            if (apply) ColourNumber(item, placed.Lines[0]->Text);
            continue;
        }
        if (item.Kind == ConfigKind::Block) {
            // The memo is emptied only when its block is there whole.
            if (apply && item.ClearedFirst) Get<Memo>(item).SetText("");
            Block(item, placed.Lines, apply);
            continue;
        }
        lineNumber_ = placed.Lines[0]->Number;
        const std::string_view line = OneLine(placed.Lines[0]->Text);
        if (!apply) continue;
        if (item.Kind == ConfigKind::Categories) Get<Control>(item).Repaint();
        Apply(item, line);
    }
    s_.SetPosition(s_.Size());
    s_.MarkEof();
    if (Applying()) {
        ReturnToDatabaseDirectory(*db_);
        db_->ReadingConfig = 0;
    }
    return version_;
}

void Reader::Apply(const ConfigItem& item, std::string_view line) {
    switch (item.Kind) {
    case ConfigKind::Version:
    case ConfigKind::ColourNumber:
        break;
    case ConfigKind::Text:
        if (!item.Unset.empty() && (line == ConfigNull || line.starts_with("notused")))
            Get<Control>(item).SetText(item.Unset);
        else
            Get<Control>(item).SetText(InRange(item, Text(line)));
        break;
    case ConfigKind::OrderNumber: {
        std::int32_t order = LeadingInteger(line);
        Get<Control>(item).SetText(InRange(item, order != 0 ? std::to_string(order) : std::string()));
        break;
    }
    case ConfigKind::Check:
        Get<CheckBox>(item).SetChecked(LeadingInteger(line) == 1);
        break;
    case ConfigKind::Scale:
        Get<CheckBox>(item).SetChecked(line.starts_with("SCALE"));
        break;
    case ConfigKind::Directory:
        Directory(item, Text(line));
        break;
    case ConfigKind::ImageDirectory: {
        // A folder that is not there is the root: the folder used is the one held and saved.
        std::string imageDir = Text(line);
        if (Form* setup = app_->FindForm("DBSetupForm"))
            if (auto* list = dynamic_cast<DirectoryListBox*>(setup->FindComponent("ImageDirListBox"))) {
                imageDir = Existing(imageDir, "The default 'Images' Directory is Invalid :");
                SetListDirectory(*list, imageDir);
            }
        db_->DatabaseImageDirectory = imageDir;
        db_->LastImageDirectory = imageDir;
        break;
    }
    case ConfigKind::Font: {
        PublishFont& font = FontOfRow(*db_, item);
        std::string* parts[] = {&font.Colour, &font.Face, &font.Size, &font.Style};
        *parts[item.Part] = Text(line);
        if (item.Part == 0) SetSwatch(item, font.Colour);
        break;
    }
    case ConfigKind::Block:
        break;  // read by Run, never given by the table
    case ConfigKind::Categories: {
        std::vector<std::string> items;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            items.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        Get<ComboBox>(item).SetItems(items);
        break;
    }
    }
}

// Four bytes, least significant first.
void Reader::ColourNumber(const ConfigItem& item, std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < 4 && b < bytes.size(); ++b) value |= std::uint32_t(static_cast<unsigned char>(bytes[b])) << (8 * b);
    std::string name = ColourToName(std::int32_t(value));
    FontOfRow(*db_, item).Colour = name;
    SetSwatch(item, name);
}

// A memo of the lines between "START tag" and "END tag".
void Reader::Block(const ConfigItem& item, const std::vector<const ConfigLine*>& lines, bool apply) {
    if (!apply) return;
    Memo& memo = Get<Memo>(item);
    if (lines.size() == 1 && lines[0]->Text == ConfigNull) {
        memo.SetText("");
        return;
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += UnescapeBlockLine(lines[i]->Text, item.Tag);
    }
    memo.SetText(text);
}

// Sets a directory list of a row to dir. A list that already shows that folder is entered and its item
// selected without reading its subfolders again: a configuration is read on every load, and reading the
// same folders each time cost more than the rest of the read. Its linked file list is read again, as
// setting the folder does.
void SetListDirectory(DirectoryListBox& list, const std::string& dir) {
    if (!dir.empty() && IsDirectory(dir) && ChangeDirectory(dir)) {
        const std::string now = CurrentDirectory();
        if (now != list.Directory()) {
            list.SetDirectory(now);
            return;
        }
        for (int i = 0; i < list.Count(); ++i)
            if (list.DirectoryOfItem(i) == now) {
                list.SetItemIndex(i);
                break;
            }
        if (list.FileList) list.FileList->SetDirectory(now);
        return;
    }
    list.SetDirectory(dir);
}

void Reader::Directory(const ConfigItem& item, const std::string& dir) {
    DirectoryListBox& list = Get<DirectoryListBox>(item);
    if (item.PublishFolder) {
        // A publish folder that no longer exists is left unset rather than replaced by the root: the
        // publisher empties its folder, and refuses to publish until one is chosen.
        if (!dir.empty() && PathExistsOnDisk(dir)) {
            // Only the folder's name is wanted now: the folder, thousands of pages once a site is
            // published, is listed when the publishing window shows.
            list.EnterUnlisted(dir);
            db_->PublishDirectory = list.Directory();
        } else {
            if (!quiet_) {
                app_->Beep(BeepKind::Exclamation);
                app_->ShowMessage(item.Missing + "'" + dir + "'. Please choose one before Publishing.");
            }
            db_->PublishDirectory = "none";
        }
        // Choosing a folder in a directory list moves the current directory.
        ReturnToDatabaseDirectory(*db_);
        return;
    }
    SetListDirectory(list, Existing(dir, item.Missing));
    if (!item.PreviewFile.empty() && !quiet_) Preview(item, list.Directory());
}

// The picture a directory row's file control names, shown in its preview when the file is there.
void Reader::Preview(const ConfigItem& directory, const std::string& dir) {
    const std::string& file = Get<Control>(directory, ConfigPart::PreviewFile).Text();
    if (file.empty()) return;
    std::string path = JoinPath(dir, file);
    if (!FileExistsOrWarn(*app_, path)) return;
    Image& preview = Get<Image>(directory, ConfigPart::PreviewImage);
    preview.SetPicture(app_->Images().LoadImage(path));
    preview.Show();
}

}  // namespace

std::string DirectoryOrRoot(Application& app, const std::string& dir, const std::string& prefix) {
    if (!dir.empty() && PathExistsOnDisk(dir)) return dir;
    app.Beep(BeepKind::Exclamation);
    app.ShowMessage(prefix + "'" + dir + "'. Defaulting to '/'. Please modify before Publishing or Saving.");
    return "/";
}

std::string ReadConfiguration(Application& app, DatabaseState& db, TextStream& s, bool importSource,
                              std::vector<const ConfigItem*>* missing, std::vector<ConfigCorrection>* corrected,
                              std::vector<int>* brokenLines, const std::set<int>& damagedLines) {
    Reader reader(&app, &db, s, importSource, missing, corrected, brokenLines, false, damagedLines);
    return reader.Run();
}

void PutBackSettings(Application& app, DatabaseState& db, const std::string& text, bool importSource) {
    TextStream s(text);
    Reader reader(&app, &db, s, importSource, nullptr, nullptr, nullptr, true);
    reader.Run();
}

UnreadConfiguration UnreadConfigurationItems(const std::string& bytes, const std::set<int>& damagedLines) {
    TextStream s(bytes);
    UnreadConfiguration unread;
    Reader reader(nullptr, nullptr, s, false, &unread.Items, nullptr, nullptr, false, damagedLines);
    reader.Run();
    unread.EndedEarly = reader.EndedEarly();
    return unread;
}

std::vector<const ConfigItem*> MissingConfigurationItems(const std::string& bytes) {
    return UnreadConfigurationItems(bytes).Items;
}

}  // namespace fv
