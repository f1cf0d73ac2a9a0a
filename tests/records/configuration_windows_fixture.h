// The fixture of the settings reader tests: a folder to work in, the windows a settings file is written
// from (source, with the database state written) and the ones it is read into (target, with read), every
// folder list of both showing the folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/files.h"
#include "platform/ui/directory_list_box.h"
#include "records/database_state.h"
#include "support/temp_dir.h"
#include "synthetic_windows.h"

namespace fv {

// Every folder list the settings file names, showing the folder.
inline void ShowFolderInEveryList(SyntheticWindows& w, const std::string& folder) {
    for (const char* list : {"DirectoryListBackground", "DirectoryListHeader", "DirectoryListTableBackground",
                             "PublishDirectory"})
        w.Control<DirectoryListBox>("PublishSetupForm", list).SetDirectory(folder);
}

class ConfigurationWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
        for (DatabaseState* db : {&written, &read}) db->DatabaseDirectory = dir.Path();
        for (SyntheticWindows* w : {&source, &target}) ShowFolderInEveryList(*w, dir.Path());
    }

    ::fv::testing::TempDir dir;
    SyntheticWindows source, target;
    DatabaseState written, read;
};

}  // namespace fv
