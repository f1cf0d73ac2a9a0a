// ListBox: what the user picks.
#include "platform/ui/list_box.h"

#include <algorithm>

namespace fv {

ListBox::ListBox(Component* owner, std::string name) : ItemsControl(owner, std::move(name)) {
    SetColor(ClWindow);
    SetTabStop(true);
}

void ListBox::UserSelect(int index) {
    // -1 is accepted and clears the pick. Any other index outside 0..Count-1 is ignored, and
    // nothing fires.
    if (index < -1 || index >= int(items_.size())) return;
    SetItemIndex(index);
    // The whole selection is rebuilt, so a plain pick leaves only this item selected even with
    // MultiSelect; with -1 none is.
    selected_.assign(items_.size(), false);
    if (index >= 0) selected_[std::size_t(index)] = true;
    Changed(Property::Selection);
    Click();  // a list that reacts to clicks itself hears this one too
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= int(items_.size())) return false;
    if (!MultiSelect) return index == ItemIndex();
    // selected_ can be shorter than the items, since an item edit clears it, so an index beyond
    // its end counts as not selected.
    return index < int(selected_.size()) && selected_[std::size_t(index)];
}

void ListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= int(items_.size())) return;
    if (!MultiSelect) {
        if (selected) SetItemIndex(index);
        else if (index == ItemIndex()) SetItemIndex(-1);
        return;
    }
    // This grows the flags back to the item count after an item edit emptied them, keeping those
    // already set, so the index below is within range.
    selected_.resize(items_.size(), false);
    if (selected_[std::size_t(index)] == selected) return;
    selected_[std::size_t(index)] = selected;
    Changed(Property::Selection);
}

int ListBox::SelCount() const {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (Selected(i)) ++n;
    return n;
}

void ListBox::UserSetSelection(const std::vector<int>& indexes) {
    if (!MultiSelect) {
        if (!indexes.empty()) UserSelect(indexes.front());
        return;
    }
    selected_.assign(items_.size(), false);
    for (int i : indexes)
        if (i >= 0 && i < Count()) selected_[std::size_t(i)] = true;
    Changed(Property::Selection);
    Click();
}

int ListBox::PageRows() const {
    // A plain list's row is its font's height (points at 96 pixels an inch) and a little space.
    const int row = DrawsItems() && ItemHeight() > 0 ? ItemHeight() : (GetFont().Size * 96 + 71) / 72 + 2;
    const int inside = Height() - 4;  // the sunken border
    return std::max(1, inside / std::max(1, row));
}

void ListBox::KeyAction(int& key, unsigned shift) {
    // Ctrl alone may be held. Any other modifier, or an empty list, leaves the key unhandled.
    if ((shift & ~unsigned(SsCtrl)) != 0 || items_.empty()) return;
    const int last = Count() - 1, now = ItemIndex(), page = PageRows();
    int to = now;
    switch (key) {
    case KeyHome: to = 0; break;
    case KeyEnd: to = last; break;
    case KeyPageUp: to = std::max(0, now - page); break;
    // With nothing current (now is -1), Page Down picks the last row of the first page: a page of
    // 10 gives index 9, capped at the last item. Page Up from -1 gives 0.
    case KeyPageDown: to = now < 0 ? std::min(last, page - 1) : std::min(last, now + page); break;
    default: return;
    }
    key = KeyNone;
    // With MultiSelect the pick goes through even on the same item, because it narrows a wider
    // selection to that one item.
    if (to != now || MultiSelect) UserSelect(to);
}

}  // namespace fv
