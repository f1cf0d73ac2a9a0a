// The user's input reaching the control model's events exactly once through its user actions: typing,
// selections, clicks on buttons, boxes and lists, and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/memo.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/speed_button.h"
#include "view/qt_view_fixture.h"

namespace fv {
namespace {

// ---- screen to model

TEST_F(ViewTest, TypingReachesTheModelOnceAKeyAndMaxLengthNeverCutsACharacter) {
    auto* edit = Add<Edit>(nullptr, "Edit1", 8, 8, 121, 21);
    // The limit counts UTF-8 bytes. For "héllo!", h is 1 byte, é is 2 and each l is 1, which makes
    // 5, so the 'o' would be the sixth byte and is refused, and '!' after it too. The é is kept
    // whole.
    edit->SetMaxLength(5);  // bytes
    std::vector<std::string> changes;
    // The text is recorded at each OnChange, so the vector shows one entry per key the model kept.
    edit->OnChange = [&](Component*) { changes.push_back(edit->Text()); };
    ShowForm();
    auto* w = WidgetOf<QLineEdit>(*edit);
    // Type is used instead of QTest::keyClicks because the text has an accented letter.
    Type(w, QString::fromUtf8("héllo!"));
    EXPECT_EQ(edit->Text(), "h\xC3\xA9ll");
    EXPECT_EQ(w->text(), QString::fromUtf8("héll")) << "the box shows what the model kept";
    // There are four changes for the four kept keys; the two refused keys fire none.
    EXPECT_EQ(changes, (std::vector<std::string>{"h", "h\xC3\xA9", "h\xC3\xA9l", "h\xC3\xA9ll"}));
}

TEST_F(ViewTest, WhatTheModelDoesWithTypedTextIsWhatTheBoxShows) {
    auto* edit = Add<Edit>(nullptr, "Edit1", 8, 8, 121, 21);
    // The handler rewrites the text while OnChange is running, so the box must show the model's
    // upper-case text, not the lower-case keys that were typed.
    edit->OnChange = [&](Component*) {
        std::string upper = edit->Text();
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        edit->SetText(upper);
    };
    ShowForm();
    QTest::keyClicks(WidgetOf(*edit), "abc");
    EXPECT_EQ(edit->Text(), "ABC");
    // WidgetOf runs the pending work first, so this reads the box after the view has taken in the
    // handler's SetText.
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->text(), QString("ABC"));
}

TEST_F(ViewTest, AMemoKeepsCrLfBetweenLines) {
    auto* memo = Add<Memo>(nullptr, "Memo1", 8, 8, 200, 100);
    int changes = 0;
    memo->OnChange = [&](Component*) { ++changes; };
    ShowForm();
    auto* w = WidgetOf<QPlainTextEdit>(*memo);
    QTest::keyClicks(w, "ab");
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClicks(w, "cd");
    // Return becomes CR LF in the model. The five changes come from a, b, Return, c and d, one
    // each.
    EXPECT_EQ(memo->Text(), "ab\r\ncd");
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"ab", "cd"}));
    memo->SetLines({"x", "y"});
    // The model's lines reach the widget with a plain \n ending each one, the last line included.
    EXPECT_EQ(w->toPlainText(), QString("x\ny\n"));
}

TEST_F(ViewTest, TheUsersSelectionReachesTheModelInBytesAndTheModelsShowsOnScreen) {
    auto* edit = Add<Edit>(nullptr, "Edit1", 8, 8, 150, 21);
    auto* memo = Add<Memo>(nullptr, "Memo1", 8, 40, 200, 100);
    edit->SetText("d\xC3\xA9j\xC3\xA0 vu");  // "déjà vu"
    memo->SetLines({"Books", "Caf\xC3\xA9s", "Toys"});
    ShowForm();
    auto* line = WidgetOf<QLineEdit>(*edit);
    // QLineEdit counts UTF-16 characters: 1..3 is "éjà". The model counts bytes: 'd' is 1 byte, so
    // the start is 1, and é, j, à are 2 + 1 + 2 = 5 bytes.
    line->setSelection(1, 3);  // "éjà"
    EXPECT_EQ(edit->SelText(), "\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 5);
    // Byte offsets go the other way: d(1) é(2) j(1) à(2) = 6, so byte 6 is the space, and 3 bytes
    // give " vu".
    edit->SetSelection(6, 3);  // " vu"
    EXPECT_EQ(line->selectedText(), QString(" vu"));

    // The category list selects a whole line with the mouse; the model counts CR LF.
    auto* text = WidgetOf<QPlainTextEdit>(*memo);
    QTextCursor cursor = text->textCursor();
    // Widget positions count "Books\n" as 6, so 6..11 is the five characters of "Cafés". The model
    // counts "Books\r\n" as 7 bytes, which gives SelStart 7.
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    EXPECT_EQ(memo->SelText(), "Caf\xC3\xA9s");
    EXPECT_EQ(memo->SelStart(), 7);
    // Byte 15 is 7 for "Books\r\n" plus 6 for "Cafés" (é is 2 bytes) plus 2 for its CR LF, so 4
    // bytes select "Toys".
    memo->SetSelection(15, 4);
    EXPECT_EQ(text->textCursor().selectedText(), QString("Toys"));

    line->setCursorPosition(0);
    Type(line, "x");
    EXPECT_EQ(edit->Text(), "xd\xC3\xA9j\xC3\xA0 vu");
    EXPECT_EQ(edit->SelStart(), 1) << "after typing, the model's caret is where the typing left it";
    EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(ViewTest, AButtonClickIsMouseDownThenClickThenMouseUpEachOnce) {
    auto* button = Add<Button>(nullptr, "Button1", 8, 8, 75, 25, "&Save");
    std::vector<std::string> log;
    // The entry records the button's number, the widget-local position and whether SsLeft is set
    // in the shift flags. A left click is expected to log button 0 with SsLeft.
    button->OnMouseDown = [&](Component*, MouseButton b, unsigned shift, int x, int y) {
        log.push_back("down " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y) +
                      ((shift & SsLeft) ? " left" : ""));
    };
    button->OnClick = [&](Component*) { log.push_back("click"); };
    button->OnMouseUp = [&](Component*, MouseButton, unsigned, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    button->ModalResult = MrOk;
    ShowForm();
    QTest::mouseClick(WidgetOf(*button), Qt::LeftButton, {}, QPoint(10, 12));
    // The click must give exactly one entry of each kind, in the order down, click, up, all at the
    // clicked point.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 10,12 left", "click", "up 10,12"}));
    EXPECT_EQ(form->ModalResult(), MrOk);
}

TEST_F(ViewTest, PressAndReleaseOfASpeedButtonReachTheModelSeparately) {
    // The main window's fast scroll runs a timer between the press and the release.
    auto* speed = Add<SpeedButton>(nullptr, "Next", 8, 8, 23, 22, ">");
    int downs = 0, ups = 0, clicks = 0;
    speed->OnMouseDown = [&](Component*, MouseButton, unsigned, int, int) { ++downs; };
    speed->OnMouseUp = [&](Component*, MouseButton, unsigned, int, int) { ++ups; };
    speed->OnClick = [&](Component*) { ++clicks; };
    ShowForm();
    QWidget* w = WidgetOf(*speed);
    // Press and release are sent as two separate events so that the model can be checked in
    // between: only the press has been seen at that point.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ViewTest, SpeedButtonsOfAGroupStayDownOneAtATime) {
    auto* a = Add<SpeedButton>(nullptr, "A", 8, 8, 23, 22, "A");
    auto* b = Add<SpeedButton>(nullptr, "B", 32, 8, 23, 22, "B");
    // Two speed buttons with the same nonzero GroupIndex form a group, where pressing one releases
    // the other.
    a->GroupIndex = b->GroupIndex = 1;
    ShowForm();
    WidgetOf<QToolButton>(*a)->click();
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(WidgetOf<QToolButton>(*a)->isChecked());
    WidgetOf<QToolButton>(*b)->click();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(WidgetOf<QToolButton>(*a)->isChecked());
    // A second click on the button that is already down leaves it down.
    WidgetOf<QToolButton>(*b)->click();
    EXPECT_TRUE(WidgetOf<QToolButton>(*b)->isChecked()) << "without AllowAllUp the last one stays down";
}

TEST_F(ViewTest, CheckBoxAndRadioButtonClicksGoThroughTheModel) {
    auto* check = Add<CheckBox>(nullptr, "Check1", 8, 8, 97, 17, "Active");
    auto* r1 = Add<RadioButton>(nullptr, "R1", 8, 30, 97, 17, "One");
    auto* r2 = Add<RadioButton>(nullptr, "R2", 8, 50, 97, 17, "Two");
    int checkClicks = 0, r2Clicks = 0;
    check->OnClick = [&](Component*) { ++checkClicks; };
    r2->OnClick = [&](Component*) { ++r2Clicks; };
    // r1 is checked before the form is shown, so the view starts with r1 on and the click on r2
    // must turn it off in both model and widget.
    r1->SetChecked(true);
    ShowForm();
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(checkClicks, 1);
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(check->Checked());
    EXPECT_FALSE(WidgetOf<QCheckBox>(*check)->isChecked());
    EXPECT_EQ(checkClicks, 2);

    QTest::mouseClick(WidgetOf(*r2), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(WidgetOf<QRadioButton>(*r1)->isChecked());
    EXPECT_EQ(r2Clicks, 1);
    QTest::mouseClick(WidgetOf(*r2), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(WidgetOf<QRadioButton>(*r2)->isChecked()) << "a second click leaves a radio button checked";
    EXPECT_TRUE(r2->Checked());
}

TEST_F(ViewTest, ChoosingFromAComboBoxOrTypingInItReachesTheModel) {
    auto* combo = Add<ComboBox>(nullptr, "Combo1", 8, 8, 145, 21);
    combo->SetItems({"red", "green", "blue"});
    std::vector<std::string> log;
    combo->OnClick = [&](Component*) { log.push_back("click " + combo->Text()); };
    combo->OnChange = [&](Component*) { log.push_back("change " + combo->Text()); };
    ShowForm();
    auto* w = WidgetOf<QComboBox>(*combo);
    ASSERT_TRUE(w->isEditable());
    // activated is emitted by hand after setCurrentIndex to copy what the drop-down list does when
    // the user picks a row. The model must report the choice as a click followed by a change.
    w->setCurrentIndex(1);  // what the list does before it reports the choice
    emit w->activated(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"click green", "change green"}));
    log.clear();
    // The clear is done on the widget, not typed, and the expected log has no entry for it, so
    // only the two keys report changes.
    w->lineEdit()->clear();
    QTest::keyClicks(w->lineEdit(), "bl");
    EXPECT_EQ(combo->Text(), "bl");
    // "bl" names no item, so there is no item index.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"change b", "change bl"}));
    EXPECT_EQ(w->count(), 3) << "typing adds nothing to the list";

    // Style is set as a plain field. The box becomes non-editable only after the next model call
    // and WidgetOf's pending work have been run.
    combo->Style = ComboBox::ComboStyle::DropDownList;
    combo->SetItemIndex(0);
    EXPECT_FALSE(WidgetOf<QComboBox>(*combo)->isEditable());
}

TEST_F(ViewTest, ADoubleClickAnywhereOnAnEditableComboBoxIsTheBoxs) {
    // The text part of an editable box covers all of it but the edge and the arrow.
    auto* combo = Add<ComboBox>(nullptr, "Combo1", 8, 8, 145, 21);
    combo->SetItems({"red", "green"});
    combo->SetText("red");
    int doubles = 0;
    combo->OnDblClick = [&](Component*) { ++doubles; };
    ShowForm();
    auto* w = WidgetOf<QComboBox>(*combo);
    ASSERT_TRUE(w->isEditable());
    // The double click is aimed at the editable box's inner line edit, and it must still count as
    // the combo box's OnDblClick.
    QTest::mouseDClick(w->lineEdit(), Qt::LeftButton, {}, w->lineEdit()->rect().center());
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(combo->Text(), "red") << "the double click selects in the text and changes nothing";
}

// A double click whose handler selects a text of its own (a search selecting what it found) keeps that
// selection: Qt's word selection under the mouse does not follow it. A handler that leaves the box as it
// was leaves the double click its word.
TEST_F(ViewTest, ADoubleClickKeepsTheSelectionItsHandlerMade) {
    const struct {
        bool selects;
        int start, length;
        const char* reason;
    } cases[] = {
        {true, 22, 5, "the handler's selection (\"Sport\") stays, not the word under the mouse"},
        {false, 0, 11, "without a selection of the handler's, the double click selects the word under the mouse"},
    };
    std::vector<Edit*> edits;
    std::vector<int> doubles(std::size(cases), 0);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        auto* edit = Add<Edit>(nullptr, "Edit" + std::to_string(k + 1), 8, 8 + int(k) * 30, 300, 21);
        edit->SetText("Grandtourer Executive Sport");
        // edit and k are captured by value, so each handler keeps its own edit and counter slot,
        // while doubles is shared by reference.
        edit->OnDblClick = [edit, &doubles, k, selects = cases[k].selects](Component*) {
            ++doubles[k];
            // Offset 22 is "Grandtourer " (12) plus "Executive " (10), so 22, 5 selects "Sport".
            if (selects) edit->SetSelection(22, 5);
        };
        edits.push_back(edit);
    }
    ShowForm();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        auto* w = WidgetOf<QLineEdit>(*edits[k]);
        // x = 12 falls inside the first word, so a double click left alone selects "Grandtourer",
        // 0 to 11.
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(12, w->height() / 2));
        EXPECT_EQ(doubles[k], 1) << c.reason;
        EXPECT_EQ(edits[k]->SelStart(), c.start) << c.reason;
        EXPECT_EQ(edits[k]->SelLength(), c.length) << c.reason;
        EXPECT_EQ(w->selectionStart(), c.start) << c.reason;
        // The text is ASCII, so the widget's UTF-16 length equals the model's byte length.
        EXPECT_EQ(w->selectedText().size(), c.length) << c.reason;
    }
}

TEST_F(ViewTest, LeavingAComboBoxWhoseTextNamesAnItemChoosesNothing) {
    // Qt picks the item an edited text names when the box loses the focus; the user chose nothing.
    auto* combo = Add<ComboBox>(nullptr, "Combo1", 8, 8, 145, 21);
    auto* button = Add<Button>(nullptr, "Button1", 8, 40, 75, 25, "Next");
    combo->SetItems({"red", "green"});
    combo->SetText("green");
    std::vector<std::string> log;
    combo->OnClick = [&](Component*) { log.push_back("click"); };
    combo->OnChange = [&](Component*) { log.push_back("change"); };
    button->OnClick = [&](Component*) { log.push_back("button"); };
    // The window must be active for the clicks below to move the keyboard focus.
    ShowFormActive();
    QTest::mouseClick(WidgetOf<QComboBox>(*combo)->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(combo->Focused());
    // Moving the focus from the combo box to the button must not report a choice, even though
    // "green" names item 1. The log holds only the button, and the index stays -1.
    QTest::mouseClick(WidgetOf(*button), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, std::vector<std::string>{"button"});
    EXPECT_EQ(combo->Text(), "green");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ViewTest, ClickingARowOfAListBoxSelectsItAndClicksOnce) {
    auto* list = Add<ListBox>(nullptr, "List1", 8, 8, 150, 100);
    list->SetItems({"alpha", "beta", "gamma"});
    int clicks = 0, doubles = 0;
    list->OnClick = [&](Component*) { ++clicks; };
    list->OnDblClick = [&](Component*) { ++doubles; };
    ShowForm();
    auto* w = WidgetOf<QListWidget>(*list);
    // Rows are found through visualItemRect, and the click goes to the viewport, which receives
    // the item view's mouse events.
    QPoint row2 = w->visualItemRect(w->item(2)).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, row2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, row2);
    // The second click on row 2 changes no selection, yet it must still count as a click.
    EXPECT_EQ(clicks, 2) << "a click on the current row is still a click";
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, row2);
    EXPECT_EQ(doubles, 1);
}

TEST_F(ViewTest, KeysReachTheModelDownBeforeAndUpAfterTheControlActs) {
    auto* list = Add<ListBox>(nullptr, "List1", 8, 8, 150, 100);
    list->SetItems({"alpha", "beta", "gamma"});
    list->SetItemIndex(0);
    std::vector<std::string> seen;
    list->OnKeyDown = [&](Component*, int& key, unsigned shift) {
        seen.push_back("down " + std::to_string(key) + " shift " + std::to_string(shift) + " at " +
                       std::to_string(list->ItemIndex()));
    };
    list->OnKeyUp = [&](Component*, int& key, unsigned) {
        seen.push_back("up " + std::to_string(key) + " at " + std::to_string(list->ItemIndex()));
    };
    ShowForm();
    auto* w = WidgetOf<QListWidget>(*list);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->ItemIndex(), 2);
    // OnKeyDown sees the index before the list moves and OnKeyUp after. Down reaches the model as
    // 40, and with Shift held, Shift's own down comes first (16, shift 1) and its up comes last.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 40 shift 0 at 0", "up 40 at 1", "down 16 shift 1 at 1",
                                              "down 40 shift 1 at 1", "up 40 at 2", "up 16 at 2"}));
}

TEST_F(ViewTest, AKeyHandlerThatClearsTheKeyKeepsItFromTheControl) {
    auto* edit = Add<Edit>(nullptr, "Edit1", 8, 8, 121, 21);
    // Digits only, and Delete refused.
    edit->OnKeyPress = [](Component*, char& c) {
        // Setting the character to 0 keeps a lowercase letter from the box, so "1a2b3" leaves
        // "123".
        if (c >= 'a' && c <= 'z') c = 0;
    };
    edit->OnKeyDown = [](Component*, int& key, unsigned) {
        // Setting the key to KeyNone in OnKeyDown keeps Delete from the box; at Home, Delete would
        // otherwise remove the '1'.
        if (key == KeyDelete) key = KeyNone;
    };
    ShowForm();
    auto* w = WidgetOf<QLineEdit>(*edit);
    QTest::keyClicks(w, "1a2b3");
    EXPECT_EQ(edit->Text(), "123");
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "123");
    QTest::keyClick(w, Qt::Key_End);
    // Backspace is not filtered, so at End it removes the '3'. This shows that only the cleared
    // key was blocked.
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(w->text(), QString("12"));
}

}  // namespace
}  // namespace fv
