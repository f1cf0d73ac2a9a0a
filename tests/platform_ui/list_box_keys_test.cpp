// Home, End, Page Up and Page Down in a list box pick the first, the last and the item a page away, as the
// user's pick (OnClick fires), and the list uses the key: it goes no further.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/file_list_box.h"
#include "platform/ui/form.h"
#include "platform/ui/list_box.h"

namespace fv {
namespace {

// Ten items in a list whose inside shows four rows of its 8-point font (13 pixels each, 2-pixel border).
struct TenItems {
    Form form{nullptr};
    ListBox* list = form.Make<ListBox>("List");
    int clicks = 0;
    TenItems() {
        list->SetBounds(0, 0, 120, 4 + 4 * 13);
        list->SetItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
        list->OnClick = [this](Component*) { ++clicks; };
    }
};

TEST(ListBoxKeys, MoveToTheFirstTheLastOrAPageAway) {
    const struct {
        const char* reason;
        int from;  // the current item before the key, -1 for none
        int key;
        int to;
    } cases[] = {
        {"End with none current picks the last, not the first", -1, KeyEnd, 9},
        {"End from the middle", 3, KeyEnd, 9},
        {"Home from the end", 9, KeyHome, 0},
        {"Home with none current", -1, KeyHome, 0},
        {"Page Down moves a page of four rows", 2, KeyPageDown, 6},
        {"Page Down stops at the last", 8, KeyPageDown, 9},
        {"Page Down with none current shows the first page's last row", -1, KeyPageDown, 3},
        {"Page Up moves a page of four rows", 7, KeyPageUp, 3},
        {"Page Up stops at the first", 2, KeyPageUp, 0},
        {"Page Up with none current picks the first", -1, KeyPageUp, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TenItems t;
        t.list->SetItemIndex(c.from);
        int key = c.key;
        t.list->KeyDown(key, 0);
        EXPECT_EQ(t.list->ItemIndex(), c.to);
        EXPECT_EQ(t.clicks, 1) << "the move is the user's pick";
        EXPECT_EQ(key, KeyNone) << "the list used the key";
    }
}

TEST(ListBoxKeys, AKeyThatMovesNowhereFiresNothingAndOtherKeysPassOn) {
    TenItems t;
    t.list->SetItemIndex(9);
    int end = KeyEnd;
    t.list->KeyDown(end, 0);
    EXPECT_EQ(end, KeyNone);
    EXPECT_EQ(t.clicks, 0);
    // Arrows and shifted keys are the toolkit's own list handling.
    for (auto [key, shift] : {std::pair{int(KeyDown), 0u}, std::pair{int(KeyHome), unsigned(SsShift)}}) {
        int k = key;
        t.list->KeyDown(k, shift);
        EXPECT_EQ(k, key);
        EXPECT_EQ(t.list->ItemIndex(), 9);
    }
    ListBox empty(nullptr);
    int k = KeyEnd;
    empty.KeyDown(k, 0);
    EXPECT_EQ(empty.ItemIndex(), -1);
}

// The database list of the setup window: End before any file is marked marks the last file.
TEST(ListBoxKeys, EndInAFileListMarksTheLastFile) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "list_box_keys";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* name : {"cars.db", "boats.db", "vans.db", "notes.txt"}) std::ofstream(dir / name) << "0\r\n";
    Form form(nullptr);
    auto* files = form.Make<FileListBox>("Files");
    files->SetBounds(0, 0, 200, 180);
    files->SetMask("*.db");
    files->SetDirectory(dir.string());
    ASSERT_EQ(files->Count(), 3);
    ASSERT_EQ(files->ItemIndex(), -1);
    int key = KeyEnd;
    files->KeyDown(key, 0);
    EXPECT_EQ(files->FileName(), (dir / files->Items().back()).string());
    EXPECT_EQ(files->ItemIndex(), 2);
    key = KeyHome;
    files->KeyDown(key, 0);
    EXPECT_EQ(files->ItemIndex(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fv
