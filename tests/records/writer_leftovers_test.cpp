// The temporary files of killed writes beside a database's files: those of ended processes go, those of
// running processes and everything else stay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/files.h"
#include "records/setting_ranges.h"
#include "records/writer_leftovers.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

// Two table-driven tests check how leftovers and setting values are judged. The first forks and
// reaps a child so that its process number belongs to an ended process, and uses this process's
// own number for a running one. It writes temporary-looking names built from both numbers beside
// cars.db. It then expects RemoveLeftTemporaries, given the cars database, configuration and rep
// paths, to remove exactly the two entries marked to go. The second runs InNumberRange over pairs
// of range and text, then checks ParseDelimiterCode on three inputs.
TEST(WriterLeftovers, OnlyTheTemporariesOfEndedProcessesBesideTheFilesGo) {
    testing::TempDir dir;
    // A process that has ended (and was reaped), and one that runs: this one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit so that the forked copy of the test runs no exit handlers or
    // test teardown of its own.
    if (child == 0) ::_exit(0);
    // Until it is reaped, the child's number still names an existing zombie process, so this wait
    // must come before the names are built.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string ended = std::to_string(child), running = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool stays;
        const char* why;
    };
    const Case cases[] = {
        {"cars.db.tmp" + ended + "-1", false, "the database's, of an ended process"},
        {"cars.cfg.tmp" + ended + "-12", false, "the configuration's, of an ended process"},
        {"cars.db.tmp" + running + "-1", true, "of a running process: it may be writing it now"},
        {"boats.db.tmp" + ended + "-1", true, "another database's file"},
        {"cars.db.tmp" + ended + "-1.old", true, "not a writer's name"},
        {"cars.db.tmpx-1", true, "no process number"},
        {"cars.db", true, "the database itself"},
    };
    for (const Case& c : cases) ASSERT_TRUE(WriteWholeFile(dir.File(c.name), "x")) << c.name;
    // Of the seven names, only the cars.db and cars.cfg entries with the ended number should go,
    // which makes the count 2; nothing carries a cars.rep name.
    EXPECT_EQ(RemoveLeftTemporaries({dir.File("cars.db"), dir.File("cars.cfg"), dir.File("cars.rep")}), 2);
    for (const Case& c : cases) EXPECT_EQ(PathExistsOnDisk(dir.File(c.name)), c.stays) << c.name << ": " << c.why;
}

// The number settings' ranges, as the configuration reader and the windows check them.
TEST(SettingRanges, EachRangeTakesItsValuesAndBlank) {
    struct Case {
        NumberRange range;
        const char* text;
        bool in;
    };
    const Case cases[] = {
        {NumberRange::SortOrder, "", true},          {NumberRange::SortOrder, "3", true},
        {NumberRange::SortOrder, "4", false},        {NumberRange::SortOrder, "01", false},
        {NumberRange::SortOrder, "21", false},       {NumberRange::FieldNumber, " ", true},
        {NumberRange::FieldNumber, "20", true},      {NumberRange::FieldNumber, "0", false},
        {NumberRange::FieldNumber, "2147483647", false}, {NumberRange::FieldNumber, "99999999999", false},
        {NumberRange::DelimiterCode, "44", true},    {NumberRange::DelimiterCode, " 9 ", true},
        {NumberRange::DelimiterCode, "34", false},   {NumberRange::DelimiterCode, "256", false},
        {NumberRange::DelimiterCode, "x", false},    {NumberRange::CategoryColumn, "0", true},
        {NumberRange::CategoryColumn, "21", true},   {NumberRange::CategoryColumn, "22", false},
        {NumberRange::CategoryColumn, "-1", false},  {NumberRange::None, "anything", true},
    };
    // The range is printed as an int so that a failing case names both its range and its text.
    for (const Case& c : cases) EXPECT_EQ(InNumberRange(c.range, c.text), c.in) << int(c.range) << " '" << c.text << "'";
    // The leading space is taken, so the result is 124.
    EXPECT_EQ(ParseDelimiterCode(" 124"), 124);
    EXPECT_EQ(ParseDelimiterCode(""), std::nullopt);
    EXPECT_EQ(ParseDelimiterCode("13"), std::nullopt);
}

}  // namespace
}  // namespace fv
