// DirectoryListBox: entering directories and the file list that follows.
#include "platform/ui/directory_list_box.h"

#include <algorithm>

#include "platform/fs/files.h"
#include "platform/ui/form.h"

namespace fv {

// Starts from the process's current directory and lists it at once, so a new box shows that
// folder's way down and its subfolders before any SetDirectory call.
DirectoryListBox::DirectoryListBox(Component* owner, std::string name) : ListBox(owner, std::move(name)) {
    directory_ = CurrentDirectory();
    Rebuild();
}

bool DirectoryListBox::SetDirectory(const std::string& dir) { return Enter(dir, true); }

bool DirectoryListBox::EnterUnlisted(const std::string& dir) { return Enter(dir, false); }

// Fails with nothing changed when dir is empty, is not a directory or cannot be entered. The path
// is read back from CurrentDirectory instead of keeping dir, so a relative dir such as ".."
// becomes the absolute path that Rebuild splits on '/'. OnChange fires only when that path
// differs, so entering the same folder again can list it again but fires nothing.
bool DirectoryListBox::Enter(const std::string& dir, bool list) {
    if (dir.empty() || !IsDirectory(dir) || !ChangeDirectory(dir)) return false;
    std::string now = CurrentDirectory();
    bool changed = now != directory_;
    directory_ = now;
    // The flag is set first so that ListIfUnlisted below does the reading; when nothing lists now,
    // it stays set until the window calls ListIfUnlisted.
    unlisted_ = true;
    // A window already on screen shows its lists as they are now.
    const Form* form = ParentForm();
    if (list || (form && form->Visible())) ListIfUnlisted();
    if (changed && OnChange) OnChange(this);
    return true;
}

// The flag is cleared before reading. The linked file list is moved only here, so an entry that is
// not yet listed leaves the file list on the old folder too.
void DirectoryListBox::ListIfUnlisted() {
    if (!unlisted_) return;
    unlisted_ = false;
    Rebuild();
    if (FileList) FileList->SetDirectory(directory_);
}

std::string DirectoryListBox::DirectoryOfItem(int index) const {
    // An index of -1 (no selection) or past the end gives an empty path, which DblClick and
    // KeyAction take as nothing to enter.
    if (index < 0 || index >= int(itemPaths_.size())) return {};
    return itemPaths_[std::size_t(index)];
}

void DirectoryListBox::DblClick() {
    std::string target = DirectoryOfItem(ItemIndex());
    if (!target.empty()) SetDirectory(target);
    // The base double click runs after the directory is entered, so it sees the new directory.
    Control::DblClick();
}

void DirectoryListBox::KeyAction(int& key, unsigned shift) {
    // Only a Return with no shift keys is taken here; every other key goes on to ListBox.
    if (key != KeyReturn || shift != 0) {
        ListBox::KeyAction(key, shift);
        return;
    }
    std::string target = DirectoryOfItem(ItemIndex());
    if (!target.empty()) SetDirectory(target);
    // The key is used even when no item is selected.
    key = KeyNone;  // the folder list uses Return: it is not the dialog's OK
}

// Example: directory_ "/usr/lib" gives items "/", "usr", "lib" with paths "/", "/usr", "/usr/lib",
// and selects index 2, the directory itself; its subfolders follow. For "/" the loop never runs
// and index 0 is selected.
void DirectoryListBox::Rebuild() {
    std::vector<std::string> items;
    itemPaths_.clear();
    // The way down: "/", then each folder to the current one.
    items.push_back("/");
    itemPaths_.push_back("/");
    std::string path;
    // Starting at 1 skips the leading slash of the absolute path that CurrentDirectory gives.
    std::size_t start = 1;
    while (start < directory_.size()) {
        std::size_t end = directory_.find('/', start);
        if (end == std::string::npos) end = directory_.size();
        std::string part = directory_.substr(start, end - start);
        path += "/" + part;
        items.push_back(part);
        itemPaths_.push_back(path);
        start = end + 1;
    }
    int current = int(items.size()) - 1;
    for (const std::string& sub : ListSubdirectories(directory_)) {
        // Folder names are compared exactly with each entry of HiddenFolders.
        if (std::find(HiddenFolders.begin(), HiddenFolders.end(), sub) != HiddenFolders.end()) continue;
        items.push_back(sub);
        itemPaths_.push_back(JoinPath(directory_, sub));
    }
    SetItems(std::move(items));
    SetItemIndex(current);
}

}  // namespace fv
