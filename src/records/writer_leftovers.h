// The temporary files that a whole-file writer leaves beside a file when its process is killed in the
// middle of a write ("<name>.tmp<process id>-<number>").
#pragma once

#include <string>
#include <vector>

namespace fv {

// Removes the temporary files left beside each of the files by writers of processes that no longer run,
// and returns how many went. A temporary file of a running process (this one, or another copy of the
// program saving the same database now) is kept, and so is anything that only looks like one.
int RemoveLeftTemporaries(const std::vector<std::string>& files);

}  // namespace fv
