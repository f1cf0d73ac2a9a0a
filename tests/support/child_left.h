// Whether a test's process has a child it has not reaped: a process the code under test started (a reading
// process, a helper) and left behind.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

namespace fv::testing {

// True while any child of this process, running or ended, is not yet reaped. Reaps none that is running.
inline bool ChildLeft() {
    errno = 0;
    const pid_t r = waitpid(-1, nullptr, WNOHANG);
    return !(r == -1 && errno == ECHILD);
}

}  // namespace fv::testing
