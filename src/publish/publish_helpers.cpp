// Link values, script escaping, style tags, non-breaking spaces, published files and the republish mark.
#include "publish/publish_helpers.h"

#include "platform/fs/files.h"
#include "platform/ui/control.h"
#include "program/program.h"
#include "program/republish_file.h"
#include "publish/publish_output.h"
#include "publish/publish_setup_form.h"

namespace fv {

namespace {
constexpr std::string_view LinkSeparator = "::";
}  // namespace

std::string LinkTarget(std::string_view value) {
    // find takes the first "::", so the target is everything before it: "::x" gives an empty
    // target, and an empty value gives an empty one.
    std::size_t at = value.find(LinkSeparator);
    return std::string(at == std::string_view::npos ? value : value.substr(0, at));
}

std::string WebLinkTarget(std::string_view target) {
    if (target.rfind("www", 0) == 0) return "http://" + std::string(target);
    return std::string(target);
}

std::string LinkDisplayText(std::string_view value) {
    std::size_t at = value.find(LinkSeparator);
    // Skipping the separator's two characters after the first "::" keeps any later "::" in the
    // shown text; "a::" gives an empty text.
    return std::string(at == std::string_view::npos ? value : value.substr(at + LinkSeparator.size()));
}

std::string EscapeForScript(std::string_view text) {
    std::string out;
    // The reserve only guesses about one escape per eight characters; more escapes just make the
    // string grow.
    out.reserve(text.size() + text.size() / 8 + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '<':
            // "</" would end the script element wherever it stands, even inside a string.
            if (i + 1 < text.size() && text[i + 1] == '/') {
                // The output is never scanned again, so this added backslash is not doubled, and
                // skipping the slash turns "</script>" into "<\/script>".
                out += "<\\/";
                ++i;
            } else {
                out += '<';
            }
            break;
        default: out += c; break;
        }
    }
    return out;
}

std::string StyleOpenTags(std::string_view style) {
    std::string tags;
    if (style.find("Bold") != std::string_view::npos) tags += "<B>";
    if (style.find("Italic") != std::string_view::npos) tags += "<I>";
    if (style.find("Underline") != std::string_view::npos) tags += "<U>";
    return tags;
}

std::string StyleCloseTags(std::string_view style) {
    std::string tags;
    // Closing in the reverse order keeps the tags nested: "Bold Italic" opens "<B><I>" and closes
    // "</I></B>".
    if (style.find("Underline") != std::string_view::npos) tags += "</U>";
    if (style.find("Italic") != std::string_view::npos) tags += "</I>";
    if (style.find("Bold") != std::string_view::npos) tags += "</B>";
    return tags;
}

std::string SpacesToNbsp(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each space grows the result by five bytes beyond the reserved size.
        if (c == ' ') out += "&nbsp;";
        else out += c;
    }
    return out;
}

std::string EscapeForAttribute(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Each character is replaced once and the output is not scanned again, so "&quot;" typed
        // by the user becomes "&amp;quot;" and shows as typed.
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ImageLinkFileName(const std::string& publishedPath, const std::string& extension) {
    // When the extension is longer than the path, nothing is kept and the result is just "img";
    // the dot before the extension stays, as in "x.gif" giving "x.img".
    const std::size_t keep = publishedPath.size() >= extension.size() ? publishedPath.size() - extension.size() : 0;
    return publishedPath.substr(0, keep) + "img";
}

namespace {

bool ReportMissing(Program& p, const std::string& source) {
    // Returning false makes the || in CopyPublishFile yield false after the message.
    p.App.ShowMessage("Unable to locate file '" + source + "'");
    return false;
}

}  // namespace

bool CopyPublishFile(Program& p, const std::string& source, const std::string& destination) {
    // Published files can always be made again from the database: no need to wait for the disk.
    return CopyFileBytes(source, destination, nullptr, Sync::Regenerable) || ReportMissing(p, source);
}

bool PublishImageFile(Program& p, const std::string& source, PublishOutput& out, const std::string& name,
                      const std::string& extension) {
    // Without the setup form the image is copied as if the box were unchecked, and the copy's
    // failure is recorded by the output.
    if (!p.PublishSetupForm || !p.PublishSetupForm->LinkImagesAtUpload->Checked()) return out.PutCopy(source, name);
    // The image already in its published place (the pictures live in the publish folder) needs no link.
    if (out.Has(name) && SameFile(source, JoinPath(out.Dir(), name))) {
        // Keep marks the name current, so the output does not later list the image as obsolete.
        out.Keep(name);
        return true;
    }
    // Written through PutPage, so a failure is recorded as the output's failure like any page.
    return out.PutPage(ImageLinkFileName(name, extension), source + "\r\n");
}

void SettingChanged(Program& p, bool affectsEveryPage) {
    // While loading, neither the settings change nor the republish mark is made.
    if (p.IsLoading) return;
    p.Changes.Mark(Change::Settings);
    if (affectsEveryPage) MarkAllForRepublish(p);
}

void NumberTabOrder(Control& parent) {
    // Each parent numbers its own children from 0; the recursion then numbers each child's
    // controls, depth first.
    int next = 0;
    for (Control* c : parent.Controls()) {
        c->SetTabOrder(next++);
        NumberTabOrder(*c);
    }
}

}  // namespace fv
