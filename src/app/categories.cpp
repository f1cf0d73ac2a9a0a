// The category box of the main window: typing picks a category from the list and the editing of the list, which
// refuses to drop a category that records still use.
#include "app/category_form.h"
#include "app/folivex_form.h"
#include "platform/ui/memo.h"
#include "records/record_text.h"

namespace fv {

namespace {

// The valid categories: the items before the first one that is empty or a single blank.
bool IsEnd(const std::string& item) { return item.empty() || item == " "; }

bool IsListed(const std::vector<std::string>& items, const std::string& text) {
    for (const std::string& item : items) {
        if (IsEnd(item)) return false;
        if (item == text) return true;
    }
    return false;
}

std::string FirstCategory(const std::vector<std::string>& items) {
    return items.empty() || IsEnd(items.front()) ? std::string() : items.front();
}

}  // namespace

namespace {

// The first valid category that begins with text, letters compared without regard to case; empty for none.
std::string CategoryStartingWith(const std::vector<std::string>& items, const std::string& text) {
    auto lower = [](std::string t) {
        for (char& c : t)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return t;
    };
    const std::string start = lower(text);
    for (const std::string& item : items) {
        if (IsEnd(item)) break;
        if (lower(item).rfind(start, 0) == 0) return item;
    }
    return {};
}

}  // namespace

// Typing in the category box works as in a drop-down list: what is typed so far stays while a category
// begins with it (no message, no keystroke lost), a letter that no category continues is not taken, and
// leaving the box (or saving the record) picks the category the typed text begins.
void TFolivexForm::CategoryChange(Component*) {
    const std::string text = Category->Text();
    if (text.empty() || !CategoryStartingWith(Category->Items(), text).empty()) return;
    std::string kept = text;
    while (!kept.empty() && CategoryStartingWith(Category->Items(), kept).empty()) kept.pop_back();
    P.App.Beep(BeepKind::Exclamation);
    Category->SetText(kept);
}

void TFolivexForm::PickTypedCategory() {
    const std::string& text = Category->Text();
    if (text.empty()) return;
    const std::string item = CategoryStartingWith(Category->Items(), text);
    if (!item.empty() && item != text) ShowCategoryText(item);
}

namespace {

// The list in the dialog, one category a line, without a line break after the last: a line added at its
// end (Ctrl+End, Return, the name) follows the last category directly.
void ShowList(Memo& list, const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : "\r\n") + items[i];
    list.SetText(text);
}

// The categories of the lines the user leaves: every line that holds a name. An empty line (or a single
// blank) is no category and ends nothing, so a name typed after one is a category the box takes. Each name
// is taken as a record stores its category (a TAB as a blank, a double quote as two quotes, at most a
// slot's length), so that a record saved with a category offered keeps the one offered.
std::vector<std::string> ListedLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string name = CleanSlotText(line);
        if (!IsEnd(name)) out.push_back(std::move(name));
    }
    return out;
}

}  // namespace

void TFolivexForm::CategoryDblClick(Component*) {
    Application& app = P.App;
    TCategoryForm& form = *P.CategoryForm;
    ShowList(*form.CatList, Category->Items());
    int refusals = 0;
    for (;;) {
        app.Beep(BeepKind::Default);
        app.SetScreenCursor(Cursor::Default);
        if (form.ShowModal() != MrOk) return;
        Repaint();
        app.SetScreenCursor(Cursor::HourGlass);
        const std::vector<std::string> lines = ListedLines(form.CatList->Lines());
        bool refused = false;
        // Only the records that exist are checked: the entry a new record being typed will take is not one
        // of them until it is saved, and may still hold what an earlier record left there. The new record
        // itself keeps to the list, as its box shows a listed category afterwards.
        const int existing = P.Inserting ? P.RecordCount - 1 : P.RecordCount;
        for (int i = 0; i < existing; ++i) {
            const std::string& category = P.RecordTable[std::size_t(i)].Category;
            if (category.empty()) continue;
            bool listed = false;
            for (const std::string& line : lines) {
                if (line.empty()) break;
                if (line == category) {
                    listed = true;
                    break;
                }
            }
            if (listed) continue;
            refused = true;
            // Four messages are enough to make the point; the walk ends at the fifth refusal.
            if (++refusals >= 5) break;
            app.SetScreenCursor(Cursor::Default);
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage("Record " + std::to_string(i + 1) + " is in Category '" + category +
                            "' - Cannot remove.");
            app.SetScreenCursor(Cursor::HourGlass);
        }
        if (!refused) {
            const std::string text = Category->Text();
            Category->SetItems(lines);
            // The box shows a listed category, so that a record saved from it never gets one the list
            // dropped: a text the new list lacks gives way to its first category.
            ShowCategoryText(text.empty() || IsListed(lines, text) ? text : FirstCategory(lines));
            P.Changes.Mark(Change::Categories);
            app.SetScreenCursor(Cursor::Default);
            return;
        }
        ShowList(*form.CatList, Category->Items());
    }
}

}  // namespace fv
