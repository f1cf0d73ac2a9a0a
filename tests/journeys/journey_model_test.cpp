// The journeys' model of what a load gives back: records read with a new database's settings (the settings
// file gone, damaged or cut short) have every empty category named "Category unknown", as the program's
// own load does (its own test reads such a file through the program).
#include <gtest/gtest.h>

#include "journeys/journey.h"

namespace fv::testing {
namespace {

TEST(JourneyModel, EmptyCategoriesAreNamedAsANewDatabasesSettingsNameThem) {
    struct Case {
        std::string saved, read, why;
    };
    const std::string rest = std::string(24, '\t') + "\r\n";
    const Case cases[] = {
        {"1\r\n\t\"a\"" + rest.substr(1), "1\r\n\"Category unknown\"\t\"a\"" + rest.substr(1), "an empty category"},
        {"2\r\n\"Sport\"" + rest + "\t" + rest, "2\r\n\"Sport\"" + rest + "\"Category unknown\"\t" + rest,
         "one of two records"},
        {"1\r\n\"Sport\"" + rest, "1\r\n\"Sport\"" + rest, "a record with a category keeps it"},
        {"0\r\n", "0\r\n", "no record"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithCategoriesOfNewSettings(c.saved), c.read) << c.why;
}

}  // namespace
}  // namespace fv::testing
