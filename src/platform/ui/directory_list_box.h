// DirectoryListBox: the way down to a directory and its subdirectories. The shown directory is also the
// process's current directory: choosing a folder changes where relative paths point.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/file_list_box.h"
#include "platform/ui/list_box.h"

namespace fv {

class DirectoryListBox : public ListBox {
public:
    DirectoryListBox(Component* owner, std::string name = {});
    const char* Kind() const override { return "DirectoryListBox"; }

    const std::string& Directory() const { return directory_; }
    // Makes dir the shown directory and the process's current directory, updates the linked file list and
    // fires OnChange. False, with nothing changed, when dir cannot be entered.
    bool SetDirectory(const std::string& dir);
    // The same, except that while the list's window is hidden the list and its file list are not read
    // yet: a folder of thousands of files is entered for its name alone. ListIfUnlisted reads them; the
    // window that holds such a list calls it when it is shown. Until then the items are those listed
    // before.
    bool EnterUnlisted(const std::string& dir);
    void ListIfUnlisted();
    bool Unlisted() const { return unlisted_; }
    // The list shows the way down from the root to the directory, then its subdirectories.
    std::string DirectoryOfItem(int index) const;
    // A double click on an item opens that directory; so does Return on the selected item.
    void DblClick() override;

protected:
    void KeyAction(int& key, unsigned shift) override;

public:

    FileListBox* FileList = nullptr;
    NotifyEvent OnChange;
    // Subfolders of these names are the program's own workings: the list never offers them.
    std::vector<std::string> HiddenFolders;

private:
    bool Enter(const std::string& dir, bool list);
    void Rebuild();
    bool unlisted_ = false;
    std::string directory_;
    std::vector<std::string> itemPaths_;
};

}  // namespace fv
