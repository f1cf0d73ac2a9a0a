// A program started as the entry point starts it, past its splash and its first load, with its service log
// cleared: the main window's tests begin there. Files are made, read and opened in the start folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/folivex_form.h"
#include "platform/fs/files.h"
#include "records/database_names.h"
#include "support/program_fixture.h"

namespace fv::testing {

class StartedProgramTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);  // past the splash and the first load
        Messages().ClearLog();
    }
    TFolivexForm& Main() { return *program->FolivexForm; }
    void Write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(WriteWholeFile(dir.File(name), bytes)); }
    std::string File(const std::string& name) { return ReadWholeFile(dir.File(name)).value_or("<missing>"); }
    // Opens the database as the database setup dialog does.
    void Open(const std::string& name) {
        program->SavedFiles = program->Files();
        program->Files() = CompanionFiles(name).value();
        Main().LoadDatabase(nullptr);
    }
};

}  // namespace fv::testing
