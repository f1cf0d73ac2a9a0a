// The caption naming a control: its own, the label on its row to its left, the label over it, or the
// caption of the group it lies in.
#include "platform/ui/control_caption.h"

#include <climits>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/edit.h"

namespace fv {

namespace {

// A caption as a user reads it: "&Host:" reads "Host".
std::string Readable(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
        text += caption[i];
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

bool OwnCaption(std::string_view kind) {
    return kind == "CheckBox" || kind == "RadioButton" || kind == "GroupBox" || kind == "RadioGroup" ||
           kind == "Button" || kind == "BitBtn";
}

// A text that names what lies beside it: a label, or a read-only box showing a text the user cannot
// change (a built-in text beside the box that replaces it).
bool IsLabel(const Control& c) {
    const std::string_view kind = c.Kind();
    if (Readable(c.Caption()).empty()) return false;
    if (kind == "Label") return true;
    const auto* edit = dynamic_cast<const Edit*>(&c);
    return edit && edit->ReadOnly();
}

// The caption of the group a control lies in; empty when it lies in none.
std::string GroupCaption(const Control& control) {
    for (const Control* p = control.Parent(); p && p->Parent(); p = p->Parent())
        if (OwnCaption(p->Kind()) && !Readable(p->Caption()).empty()) return Readable(p->Caption());
    return {};
}

// A label of one word says little alone: it comes after the caption of the group the control lies in,
// "Page Background: Colour".
std::string InGroup(const Control& control, const std::string& words) {
    if (words.find(' ') != std::string::npos) return words;
    const std::string group = GroupCaption(control);
    return group.empty() || group == words ? words : group + ": " + words;
}

}  // namespace

std::string CaptionNaming(const Control& control) {
    if (OwnCaption(control.Kind()) && !Readable(control.Caption()).empty()) return Readable(control.Caption());
    const Control* parent = control.Parent();
    if (!parent) return {};
    const int top = control.Top(), bottom = control.Top() + control.Height();
    const int left = control.Left(), right = control.Left() + control.Width();
    // The nearest label on the control's row, to its left.
    const Control* beside = nullptr;
    int besideGap = INT_MAX;
    // The nearest label over the control, across part of its width.
    const Control* over = nullptr;
    int overGap = INT_MAX;
    constexpr int MostOver = 24;  // farther up, a label names a row or group above
    for (const Control* c : parent->Controls()) {
        if (c == &control || !IsLabel(*c)) continue;
        const int cTop = c->Top(), cBottom = c->Top() + c->Height();
        const int cLeft = c->Left(), cRight = c->Left() + c->Width();
        const int middle = (cTop + cBottom) / 2;
        if (middle >= top && middle < bottom && cLeft < left) {
            const int gap = left - cRight;
            if (gap < besideGap) besideGap = gap, beside = c;
        } else if (cBottom <= top + 2 && top - cBottom <= MostOver && cLeft < right && left < cRight) {
            const int gap = top - cBottom;
            if (gap < overGap) overGap = gap, over = c;
        }
    }
    if (beside) return InGroup(control, Readable(beside->Caption()));
    if (over) return InGroup(control, Readable(over->Caption()));
    return GroupCaption(control);
}

}  // namespace fv
