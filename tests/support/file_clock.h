// The file system's clock, whose times of change are coarse (a tick of a few milliseconds): waiting for
// its next tick sets what is done afterwards apart from what was done before.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"

namespace fv::testing {

// Returns once a file written now gets a later time of change than one written on entry; probe names a
// scratch file in a folder of the test's own, on the file system being timed.
inline void WaitForNextFileTick(const std::string& probe) {
    ASSERT_TRUE(WriteWholeFile(probe, "tick", nullptr, Sync::Regenerable));
    const std::uint64_t before = StampFile(probe)->ChangedNs;
    for (;;) {
        ASSERT_TRUE(WriteWholeFile(probe, "tick", nullptr, Sync::Regenerable));
        if (StampFile(probe)->ChangedNs > before) return;
    }
}

// Makes a change in a folder (a name added, removed or renamed), then sets the folder's times back to what
// they were before it, as a hand that hides the change would: only its status change time still moves.
inline void WithFolderTimesKept(const std::string& folder, const std::function<void()>& change) {
    struct stat before {};
    ASSERT_EQ(::stat(folder.c_str(), &before), 0);
    change();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

}  // namespace fv::testing
