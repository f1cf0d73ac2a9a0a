// The database setup dialog's fixture: the program started past its splash and first load, the setup dialog
// run from the main window with the user's actions, and files made and looked for in the start folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "import/import_wizard_form.h"
#include "app/started_program_fixture.h"

namespace fv::testing {

class DatabaseDialogsTest : public StartedProgramTest {
protected:
    TDBSetupForm& SetupForm() { return *program->DBSetupForm; }
    // Runs the setup dialog from the main window with the user's actions; an import wizard that the
    // load then shows is cancelled.
    void RunSetup(const std::function<void(TDBSetupForm&)>& act) {
        wizardShown = false;
        app->OnModal = [&](Form& f) {
            if (&f == program->DBSetupForm) act(SetupForm());
            else if (&f == program->ImportWizardForm) {
                wizardShown = true;
                f.SetModalResult(MrCancel);
            }
        };
        Main().OpenButton->Click();
    }
    bool wizardShown = false;
    void Touch(const std::string& name) { ASSERT_TRUE(WriteWholeFile(dir.File(name), "x")); }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir.File(name)); }
};

}  // namespace fv::testing
