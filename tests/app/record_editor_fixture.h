// The fixture of the record editor tests: the program started on an empty database with five
// categories, and what the tests look at (the flags, the first fields, the caption, the flag file).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/category_form.h"
#include "app/folivex_form.h"
#include "support/program_fixture.h"

namespace fv::testing {

class RecordEditorTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);  // past the splash and the first load
        // The categories of the database these tests work on.
        Main().Category->SetItems({"Executive", "4x4", "Sport", "Family", "Bargain Basement"});
        Messages().ClearLog();
    }

    TFolivexForm& Main() { return *program->FolivexForm; }
    // Opens the category dialog by a double click on the category box and leaves `list` in it; a dialog
    // that comes back (the list was refused) is cancelled. Gives how many times the dialog was shown.
    int ReplaceCategoryList(const std::string& list) {
        categoryShowings = 0;
        app->OnModal = [this, list](Form&) {
            TCategoryForm& form = *program->CategoryForm;
            if (++categoryShowings > 1) {
                form.BitBtn1->Click();  // refused: the dialog came back
                return;
            }
            form.CatList->UserSetText(list);
            form.BitBtn2->Click();
        };
        Main().CategoryDblClick(nullptr);
        return categoryShowings;
    }
    int categoryShowings = 0;

    // Puts records into the table as a load would, and shows record 1.
    void Load(const std::vector<std::pair<std::string, std::string>>& categoryAndField1) {
        program->RecordCount = int(categoryAndField1.size());
        for (std::size_t i = 0; i < categoryAndField1.size(); ++i) {
            DatabaseRecord r;
            r.Category = categoryAndField1[i].first;
            r.Field[0] = categoryAndField1[i].second;
            program->RecordTable[i] = r;
        }
        program->CurrentRecord = 1;
        if (program->RecordCount > 0) Main().CopyRecordToScreen(nullptr, 0);
        Messages().ClearLog();
    }

    std::string RepublishFile() { return ReadWholeFile(dir.File("folivex.rep")).value_or("<missing>"); }
    std::string Flags() {
        std::string out;
        for (int i = 0; i < program->RecordCount; ++i) out += char('0' + program->RecordTable[std::size_t(i)].NeedsPublishing);
        return out;
    }
    std::vector<std::string> Field1s() {
        std::vector<std::string> out;
        for (int i = 0; i < program->RecordCount; ++i) out.push_back(program->RecordTable[std::size_t(i)].Field[0]);
        return out;
    }
    std::string Caption() { return Main().DBGroup->Caption(); }
    void ClearFlags() {
        for (auto& r : program->RecordTable) r.NeedsPublishing = 0;
    }
};

}  // namespace fv::testing
