// The file system's clock, whose times of change are coarse (a tick of a few milliseconds): waiting for
// its next tick sets what is done afterwards apart from what was done before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace fv::testing
