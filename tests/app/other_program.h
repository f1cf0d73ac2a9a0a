// A second copy of the program in the test's process, on a loop of its own: started as the entry point
// starts it (in the folder that is current then), and run past its splash and its first load. Its exit
// ends nothing. Starting changes the current folder: a test that goes on in its own folder changes back.
#pragma once

#include <string>

#include "app/startup.h"
#include "platform/app/application.h"
#include "platform/core/headless_loop.h"
#include "program/program.h"

namespace fv::testing {

struct OtherProgram {
    explicit OtherProgram(const std::string& resourceDirectory) {
        app.ExitHook = [](int) {};
        program.ResourceDirectory = resourceDirectory;
    }
    // Whether it started.
    bool Start() {
        if (!StartProgram(program)) return false;
        loop.AdvanceBy(5000);  // past the splash and the first load
        return true;
    }

    HeadlessLoop loop{true};
    Application app{loop};
    Program program{app};
};

}  // namespace fv::testing
