// Delimited files as other programs write them (R, pandas, spreadsheets, `;` files, quoted headers, a
// first line of digits, quoted line breaks, lines that begin or end with a double quote, UTF-16 without
// its mark whose letters hold CR and LF bytes) open through the
// import wizard with the right delimiter guessed and import the values Python's csv module reads from
// them, without a word of damage. The expected rows are written by
// tests/fixtures/records/delimited/make_fixtures.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/started_program_fixture.h"
#include "import/import_wizard_form.h"
#include "platform/ui/edit.h"
#include "records/record_text.h"
#include "records/text_encoding.h"

namespace fv::testing {
namespace {

const std::string Fixtures = std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/delimited/";

// The rows of an expected file: rows separated by 0x1E, values by 0x1F.
std::vector<std::vector<std::string>> ExpectedRows(const std::string& bytes) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (char c : bytes) {
        if (c == '\x1E') rows.emplace_back(1);
        else if (c == '\x1F') rows.back().emplace_back();
        else rows.back().back() += c;
    }
    return rows;
}

class DelimitedFilesTest : public StartedProgramTest {};

TEST_F(DelimitedFilesTest, FilesOfManyMakersImportAsPythonsCsvReadsThem) {
    struct Case {
        const char* file;
        int delimiter;  // the character code the guess must find
        bool converted = false;  // UTF-16: the load says it was converted, and nothing else
    };
    const Case cases[] = {
        {"people.csv", ','},           {"r_export.csv", ','},        {"pandas_export.csv", ','},
        {"spreadsheet_utf8.csv", ','}, {"semicolon_quoted.csv", ';'}, {"quoted_header.csv", ','},
        {"digits_first.csv", ','},     {"quoted_line_break.csv", ','}, {"quoted_tabs.txt", '\t'},
        {"quote_at_line_ends.csv", ','},
        {"malayalam_utf16.txt", ',', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name(c.file);
        const std::string stem = name.substr(0, name.rfind('.'));
        const std::vector<std::vector<std::string>> rows =
            ExpectedRows(ReadWholeFile(Fixtures + stem + ".expected").value());
        std::size_t columns = 0;
        for (const auto& row : rows) columns = std::max(columns, row.size());
        ASSERT_LE(columns, 20u);
        Write(name, ReadWholeFile(Fixtures + name).value());
        int wizardShown = 0;
        app->OnModal = [&](Form& f) {
            ASSERT_EQ(&f, program->ImportWizardForm);
            ++wizardShown;
            TImportWizardForm& w = *program->ImportWizardForm;
            EXPECT_EQ(w.Delimiter->Text(), std::to_string(c.delimiter)) << "the delimiter guessed";
            for (std::size_t i = 0; i < w.MapToDB.size(); ++i)
                w.MapToDB[i]->UserSetText(i < columns ? std::to_string(i + 1) : "");
            w.GoImportButton->Click();
        };
        Messages().ClearLog();
        Open(name);
        EXPECT_EQ(wizardShown, 1);
        EXPECT_EQ(Messages().Messages(),
                  c.converted ? std::vector<std::string>{ConvertedMessage(name, TextEncoding::Utf16LittleEndian, false)}
                              : std::vector<std::string>());
        ASSERT_EQ(program->RecordCount, int(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < columns; ++k) {
                // A value is stored as the record editor stores a typed one: a line break is a blank, a
                // double quote two single quotes.
                const std::string value = k < rows[r].size() ? CleanSlotText(rows[r][k]) : std::string();
                EXPECT_EQ(program->RecordTable[r].Field[k], value) << "row " << r + 1 << ", column " << k + 1;
            }
    }
}

}  // namespace
}  // namespace fv::testing
