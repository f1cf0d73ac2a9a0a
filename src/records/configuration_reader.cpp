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
#include "records/file_warning.h"
#include "records/new_database_defaults.h"
#include "records/record_text.h"
#include "records/text_encoding.h"

namespace fv {

namespace {

void SetListDirectory(DirectoryListBox& list, const std::string& dir);

class Reader {
public:
    // Without an application the reader only walks the file to find where it ends (nothing is applied).
    // The items the file's version holds that the file does not hold whole go to missing, in file order,
    // when it is given.
    Reader(Application* app, DatabaseState* db, TextStream& s, bool importSource,
           std::vector<const ConfigItem*>* missing, std::vector<ConfigCorrection>* corrected = nullptr,
           std::vector<int>* brokenLines = nullptr, char loneEnd = 0, bool quiet = false)
        : app_(app), db_(db), s_(s), import_(importSource), quiet_(quiet), missing_(missing), corrected_(corrected),
          brokenLines_(brokenLines), loneEnd_(loneEnd),
          lfLines_(loneEnd == '\n' && s.Bytes().find('\r') == std::string::npos) {
        if (app) controls_.emplace(*app);
        if (missing_) missing_->clear();
        if (corrected_) corrected_->clear();
        if (brokenLines_) brokenLines_->clear();
    }

    std::string Run();
    // Block items whose first line was no "START" line: in a file of this version's layout read with its
    // lines in their places, none.
    int AbsentBlocks() const { return absentBlocks_; }

private:
    bool Applying() const { return app_ != nullptr; }
    void Missed(const ConfigItem& item) {
        if (missing_) missing_->push_back(&item);
    }
    // One line, read whole however long (a longer line than the old limit would otherwise shift every
    // later item); false when the file ends before the line's end, so the line is cut or not there at all.
    // A line ends at CR LF, as the writer ends every line, or at a CR that is the file's last byte (its LF
    // cut off). A CR or an LF alone (in a damaged file) is part of the line: ending it there would shift
    // every later item by a line; only when the file is read as one whose LFs were lost does a CR alone
    // end its line, and only in a file whose lines end at an LF alone (written by hand, or copied through
    // a program that changes line ends) does an LF alone (the line is then named as damaged). The run up
    // to the line end is taken in one step, as a view of the stream's bytes (copied only where a value
    // keeps it); the stream then stands as a read byte by byte leaves it.
    bool WholeLine(std::string_view& line) {
        const std::string& bytes = s_.Bytes();
        const std::size_t start = std::min(s_.Position(), bytes.size());
        ++lineNumber_;
        for (std::size_t from = start;;) {
            const void* cr = std::memchr(bytes.data() + from, '\r', bytes.size() - from);
            if (loneEnd_ == '\n') {
                const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
                if (lf && (!cr || lf < cr)) {
                    const std::size_t end = std::size_t(static_cast<const char*>(lf) - bytes.data());
                    line = std::string_view(bytes).substr(start, end - start);
                    s_.SetPosition(end + 1);
                    // A file whose every line ends at an LF (written by hand) is whole in its way.
                    if (!lfLines_) Broken();
                    return true;
                }
            }
            if (!cr) {
                line = std::string_view(bytes).substr(start);
                s_.SetPosition(bytes.size());
                s_.Get();  // the read that runs into the end
                return false;
            }
            const std::size_t end = std::size_t(static_cast<const char*>(cr) - bytes.data());
            const bool alone = end + 1 < bytes.size() && bytes[end + 1] != '\n';
            if (alone && loneEnd_ != '\r') {
                from = end + 1;
                continue;
            }
            line = std::string_view(bytes).substr(start, end - start);
            s_.SetPosition(end + 1);
            if (alone) {
                // The byte after it starts the next line: taken away, it could be the first byte of a
                // letter whose other bytes would then be read as broken text.
                Broken();
                return true;
            }
            s_.Get();  // the LF of the line end, or the read that runs into the end
            return true;
        }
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
    static bool TagLine(std::string_view line, std::string_view word, const std::string& tag) {
        return line.size() == word.size() + 1 + tag.size() && line.starts_with(word) && line[word.size()] == ' ' &&
               line.substr(word.size() + 1) == tag;
    }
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
    bool ColourNumber(const ConfigItem& item);
    bool Block(const ConfigItem& item, std::string_view first, bool apply);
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
    char loneEnd_;  // the byte that ends a line alone too ('\r' or '\n'), or 0: only CR LF does
    bool lfLines_;  // every line of the file ends at an LF alone: none of them is damaged
    int absentBlocks_ = 0;
    int lineNumber_ = 0;    // of the last line read, from 1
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

    // A file that ends early: the item it cuts and every later one are not applied, so that each keeps
    // the value it had (the load puts the defaults of a database without configuration there first); a
    // cut line or block is never taken for a whole value.
    bool ended = false;
    for (const ConfigItem& item : ConfigurationTable()) {
        if (item.Kind == ConfigKind::Version) {
            std::string_view line;
            ended = !WholeLine(line);
            version_ = ended ? std::string() : Text(OneLine(line));
            firstList_ = FirstListOf(version_);
            if (ended) Missed(item);
            continue;
        }
        if (!FileHasItem(item, firstList_)) {
            if (item.OldLine && Applying()) Apply(item, *item.OldLine);
            continue;
        }
        if (ended) {
            Missed(item);
            continue;
        }
        if (item.Kind == ConfigKind::ColourNumber) {
            ended = !ColourNumber(item);
            if (ended) Missed(item);
            continue;
        }
        std::string_view line;
        ended = !WholeLine(line);
        if (!ended && item.Kind == ConfigKind::Block) {
            const bool apply = Applying() && !(item.KeptOnImport && import_);
            // The memo is emptied only when its block is there whole.
            if (apply && item.ClearedFirst) Get<Memo>(item).SetText("");
            ended = !Block(item, line, apply);
            if (!ended) continue;
        }
        if (ended) {
            Missed(item);
            continue;
        }
        line = OneLine(line);
        if (!Applying() || (item.KeptOnImport && import_)) continue;
        if (item.Kind == ConfigKind::Categories) Get<Control>(item).Repaint();
        Apply(item, line);
    }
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

// Four bytes straight after the previous line's end, least significant first.
bool Reader::ColourNumber(const ConfigItem& item) {
    std::uint32_t value = 0;
    for (int b = 0; b < 4; ++b) {
        int c = s_.Get();
        if (c < 0) return false;
        value |= std::uint32_t(c) << (8 * b);
    }
    if (!Applying()) return true;
    std::string name = ColourToName(std::int32_t(value));
    FontOfRow(*db_, item).Colour = name;
    SetSwatch(item, name);
    return true;
}

// A memo between "START tag" and "END tag"; the first line decides whether a block is there at all. A
// block the file ends in before its end line is cut: false, and the memo is left as it was.
bool Reader::Block(const ConfigItem& item, std::string_view first, bool apply) {
    if (!TagLine(first, "START", item.Tag)) {
        ++absentBlocks_;
        return true;
    }
    std::vector<std::string_view> lines;
    for (;;) {
        std::string_view l;
        if (!WholeLine(l)) return false;
        if (TagLine(l, "END", item.Tag)) break;
        lines.push_back(l);
    }
    if (!apply) return true;
    Memo& memo = Get<Memo>(item);
    if (lines.size() == 1 && lines[0] == ConfigNull) {
        memo.SetText("");
        return true;
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += UnescapeBlockLine(lines[i], item.Tag);
    }
    memo.SetText(text);
    return true;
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

namespace {

// Whether the file's lines are in their places when read so: every item there whole, and every block
// where its "START" line stands.
bool LinesInPlace(const std::string& bytes, char loneEnd) {
    std::vector<const ConfigItem*> missing;
    TextStream s(bytes);
    Reader reader(nullptr, nullptr, s, false, &missing, nullptr, nullptr, loneEnd);
    reader.Run();
    return missing.empty() && reader.AbsentBlocks() == 0;
}

// The byte that ends a line of this file alone too: a CR alone only when the file holds one, its lines are
// not in their places with lines ending at CR LF alone, and they are so (an LF lost after a CR leaves a line
// too few; a CR that came into a line moves none); an LF alone likewise (a file whose lines end at an LF).
// 0 when only CR LF ends a line.
char LoneLineEnd(const std::string& bytes) {
    bool loneCr = false, loneLf = false;
    for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos && !(loneCr && loneLf);
         at = bytes.find_first_of("\r\n", at + 1)) {
        if (bytes[at] == '\r') {
            if (at + 1 < bytes.size() && bytes[at + 1] != '\n') loneCr = true;
            else ++at;  // the LF of a CR LF
        } else {
            loneLf = true;
        }
    }
    if ((!loneCr && !loneLf) || LinesInPlace(bytes, 0)) return 0;
    if (loneCr && LinesInPlace(bytes, '\r')) return '\r';
    if (loneLf && LinesInPlace(bytes, '\n')) return '\n';
    return 0;
}

}  // namespace

std::string ReadConfiguration(Application& app, DatabaseState& db, TextStream& s, bool importSource,
                              std::vector<const ConfigItem*>* missing, std::vector<ConfigCorrection>* corrected,
                              std::vector<int>* brokenLines) {
    Reader reader(&app, &db, s, importSource, missing, corrected, brokenLines, LoneLineEnd(s.Bytes()));
    return reader.Run();
}

void PutBackSettings(Application& app, DatabaseState& db, const std::string& text, bool importSource) {
    TextStream s(text);
    Reader reader(&app, &db, s, importSource, nullptr, nullptr, nullptr, 0, true);
    reader.Run();
}

std::vector<const ConfigItem*> MissingConfigurationItems(const std::string& bytes) {
    TextStream s(bytes);
    std::vector<const ConfigItem*> missing;
    Reader reader(nullptr, nullptr, s, false, &missing, nullptr, nullptr, LoneLineEnd(bytes));
    reader.Run();
    return missing;
}

}  // namespace fv
