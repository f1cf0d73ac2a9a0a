// The run's table of names: each name once, found again by its own bytes among thousands, its marks its
// own, its key the same as the state file's.
#include <gtest/gtest.h>

#include <string>

#include "publish/folder_names.h"
#include "publish/input_hash.h"

namespace fv::testing {
namespace {

TEST(FolderNamesTest, EachNameIsHeldOnceWithMarksOfItsOwnThroughTheTablesGrowth) {
    FolderNames names;
    EXPECT_EQ(names.Find("qlx_1_1.htm"), -1) << "an empty table finds nothing";
    EXPECT_FALSE(names.Has("qlx_1_1.htm", FolderNames::There));
    // Enough names to make the table grow many times; names that differ in case or length only are apart.
    constexpr int Count = 20000;
    for (int i = 0; i < Count; ++i) ASSERT_EQ(names.Add("qlx_1_" + std::to_string(i) + ".htm"), i);
    const int upper = names.Add("QLX_1_1.HTM"), longer = names.Add("qlx_1_1.htm "), empty = names.Add("");
    EXPECT_EQ(names.Count(), Count + 3);
    for (int i = 0; i < Count; i += 997) {
        const std::string name = "qlx_1_" + std::to_string(i) + ".htm";
        EXPECT_EQ(names.Find(name), i);
        EXPECT_EQ(names.Add(name), i) << "a name added again keeps its number";
        EXPECT_EQ(names.Name(i), name);
        EXPECT_EQ(names.KeyOf(i), InputHash().Add(name).Value());
    }
    EXPECT_EQ(names.Find("qlx_1_1.htm "), longer);
    EXPECT_EQ(names.Find("QLX_1_1.HTM"), upper);
    EXPECT_EQ(names.Find(""), empty);
    EXPECT_EQ(names.Find("qlx_1_20000.htm"), -1);
    EXPECT_EQ(names.Count(), Count + 3);

    names.Set(1, FolderNames::Mark(FolderNames::There | FolderNames::Due));
    names.Set(upper, FolderNames::AtSite);
    names.Clear(1, FolderNames::Due);
    EXPECT_TRUE(names.Has("qlx_1_1.htm", FolderNames::There));
    EXPECT_FALSE(names.Has("qlx_1_1.htm", FolderNames::Due));
    EXPECT_FALSE(names.Has("qlx_1_1.htm", FolderNames::AtSite)) << "another letter case is another name";
    EXPECT_TRUE(names.Has(upper, FolderNames::AtSite));
    EXPECT_FALSE(names.Has(2, FolderNames::There));
    EXPECT_FALSE(names.Has(-1, FolderNames::There));
}

}  // namespace
}  // namespace fv::testing
