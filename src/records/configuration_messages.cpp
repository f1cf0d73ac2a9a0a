// The words the load says about a configuration file it could not read as it was written.
#include "records/configuration_messages.h"

#include <algorithm>
#include <utility>

#include "platform/app/application.h"
#include "platform/fs/read_ledger.h"
#include "platform/ui/control_caption.h"
#include "platform/ui/form.h"
#include "records/text_encoding.h"

namespace fv {

std::string BrokenLinesMessage(const std::string& configFile, const std::vector<int>& brokenLines,
                               const std::string& keptName) {
    const bool one = brokenLines.size() == 1;
    return "The configuration file '" + configFile + "' is damaged: " + (one ? "line " : "lines ") +
           LineNumberList(brokenLines) + (one ? " holds" : " hold") +
           " a CR or LF byte without the other byte of a line end (read as a blank inside a setting, as a line "
           "end where the LF after a CR was lost); every other setting was read in its place. The file as it "
           "is now will be kept as '" + keptName + "' before the database is saved.";
}

namespace {

// The digits a name ends with ("Search12" gives "12"); empty when none.
std::string TrailingNumber(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
    return name.substr(i);
}

// What the user calls the setting an item holds: the words on screen that name its control, the field a
// main-window row belongs to, or the text a font styles; the control's name only where nothing names it.
std::string SettingName(const Application& app, const ConfigItem& item) {
    const std::string number = TrailingNumber(item.Control);
    const std::string stem = item.Control.substr(0, item.Control.size() - number.size());
    if (item.Form.empty()) {
        if (stem == "FieldFont") return "font of field " + number;
        if (item.Control == "LabelFont") return "font of the field labels";
        if (item.Control == "ScrollFont") return "font of the further details";
        if (item.Control == "InstructionFont") return "font of the instruction texts";
        if (item.Control == "HeaderFont") return "font of the table headings";
        return item.Control;
    }
    if (item.Form == "FolivexForm") {
        if (stem == "DBLabel") return "label of field " + number;
        if (stem == "Order") return "sort order of field " + number;
        if (stem == "Search") return "search of field " + number;
        if (item.Control == "Category") return "category list";
    }
    const Form* form = app.FindForm(item.Form);
    const auto* control = form ? dynamic_cast<const Control*>(form->FindComponent(item.Control)) : nullptr;
    std::string caption = control ? CaptionNaming(*control) : std::string();
    if (caption.empty()) return item.Control;
    // One caption over a numbered row of controls (the column widths, the import's columns): the number
    // tells them apart.
    if (!number.empty() && TrailingNumber(caption).empty()) caption += " " + number;
    return caption;
}

}  // namespace

bool IsUnknownConfigVersion(const std::string& version) {
    return version != ConfigVersion && FirstListOf(version) == 0;
}

std::string UnknownVersionMessage(const std::string& configFile, const std::string& version,
                                  const std::string& keptName) {
    return "The configuration file '" + configFile + "' is of version " + version + ", which this version (" +
           ConfigVersion + ") does not know: its settings were read as those of " + ConfigVersion +
           ", and may not all be right. When the database is saved, the file as it is will be kept as '" + keptName +
           "' and a file of version " + ConfigVersion + " written in its place.";
}

namespace {

// The window whose setting an item holds, as the user knows it.
std::string WindowName(const Application& app, const ConfigItem& item) {
    if (item.Kind == ConfigKind::Version || item.Kind == ConfigKind::ImageDirectory) return "Database";
    if (item.Form.empty()) return "Publication fonts";
    if (item.Form == "FolivexForm") return "Main window";  // its caption is the program's name
    const Form* form = app.FindForm(item.Form);
    return form && !form->Caption().empty() ? form->Caption() : item.Form;
}

}  // namespace

std::string OutOfRangeMessage(const Application& app, const std::string& configFile,
                              const std::vector<ConfigCorrection>& corrected) {
    // One line for the settings of a window that held the same value and took the same one instead.
    struct Line {
        std::string Window, Read, Used;
        std::vector<std::string> Names;
    };
    std::vector<Line> lines;
    for (const ConfigCorrection& c : corrected) {
        const std::string window = WindowName(app, *c.Item);
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const Line& l) { return l.Window == window && l.Read == c.Read && l.Used == c.Used; });
        if (line == lines.end()) line = lines.insert(lines.end(), {window, c.Read, c.Used, {}});
        line->Names.push_back(SettingName(app, *c.Item));
    }
    std::string text = "The configuration file '" + configFile + "' holds " + std::to_string(corrected.size()) +
                       (corrected.size() == 1 ? " setting" : " settings") +
                       " outside the values they can take; the values used instead are saved with the database:";
    constexpr std::size_t Shown = 6;
    for (const Line& l : lines) {
        text += "\r\n" + l.Window + ": ";
        for (std::size_t i = 0; i < l.Names.size() && i < Shown; ++i) text += (i ? ", " : "") + l.Names[i];
        if (l.Names.size() > Shown) text += " and " + std::to_string(l.Names.size() - Shown) + " more";
        text += ": " + l.Read + ", now " + (l.Used.empty() ? std::string("blank") : l.Used);
    }
    return text;
}

namespace {

// The settings by window, in file order, each window with the captions of its settings, after the lead
// words; then the name the file will be kept under.
std::string SettingsByWindowMessage(const Application& app, std::string text,
                                    const std::vector<const ConfigItem*>& missing, const std::string& keptName) {
    // The missing settings by window, in file order, each window with the captions of its settings.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const ConfigItem* item : missing) {
        std::string window = WindowName(app, *item);
        std::string name = SettingName(app, *item);
        if (item->Kind == ConfigKind::Version) name = "version line";
        else if (item->Kind == ConfigKind::ImageDirectory) name = "image folder";
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == window; });
        if (group == groups.end()) group = groups.insert(groups.end(), {window, {}});
        std::vector<std::string>& names = group->second;
        // A font's four lines are one font; a setting named twice (two controls under one caption) once.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    constexpr std::size_t Shown = 6;
    for (const auto& [window, names] : groups) {
        text += "\r\n" + window + ": ";
        for (std::size_t i = 0; i < names.size() && i < Shown; ++i) text += (i ? ", " : "") + names[i];
        if (names.size() > Shown) text += " and " + std::to_string(names.size() - Shown) + " more";
    }
    text += "\r\nThe file as it is now will be kept as '" + keptName + "' before the database is saved.";
    return text;
}

}  // namespace

std::string EndedEarlyMessage(const Application& app, const std::string& configFile,
                              const std::vector<const ConfigItem*>& missing, const std::string& keptName) {
    return SettingsByWindowMessage(app,
                                   "The configuration file '" + configFile + "' ended early: " +
                                       std::to_string(missing.size()) +
                                       " of its settings were not in it whole and took their defaults:",
                                   missing, keptName);
}

std::string DamagedSettingsMessage(const Application& app, const std::string& configFile,
                                   const std::vector<const ConfigItem*>& unread, const std::string& keptName) {
    return SettingsByWindowMessage(app,
                                   "The configuration file '" + configFile + "' is damaged: a line of it is lost, "
                                   "broken or added, and " + std::to_string(unread.size()) +
                                       (unread.size() == 1 ? " setting" : " settings") +
                                       " whose line could not be told took their defaults; every other setting "
                                       "was read from its own line:",
                                   unread, keptName);
}

std::string KeptConfigurationName(const std::string& configFile) {
    return KeptBesideName(configFile, ".bak");
}

}  // namespace fv
