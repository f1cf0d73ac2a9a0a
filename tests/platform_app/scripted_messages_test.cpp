// The scripted message boxes answer Escape as the real ones do: Cancel where there is one, else No, OK on a
// plain message, and nothing on Abort/Retry/Ignore, which waits for a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/app/scripted_services.h"

namespace fv {
namespace {

TEST(ScriptedMessagesTest, EscapeAnswersOnlyWhereTheBoxHasAnAnswerForIt) {
    const struct {
        const char* reason;
        unsigned flags;
        int answer;  // after Escape and then Yes, Retry or OK queued
        int ignored;
    } cases[] = {
        {"a plain message: Escape is OK", MbOk | MbIconExclamation, IdOk, 0},
        {"OK/Cancel: Escape is Cancel", MbOkCancel, IdCancel, 0},
        {"Yes/No/Cancel: Escape is Cancel", MbYesNoCancel | MbIconQuestion, IdCancel, 0},
        {"Retry/Cancel: Escape is Cancel", MbRetryCancel, IdCancel, 0},
        {"Yes/No: Escape is No", MbYesNo | MbIconQuestion, IdNo, 0},
        {"Abort/Retry/Ignore: Escape does not answer, Retry does", MbAbortRetryIgnore, IdRetry, 1},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        messages.PressEscape();
        messages.Answer((c.flags & MbButtonMask) == MbAbortRetryIgnore ? IdRetry : IdYes);
        EXPECT_EQ(messages.MessageBox("Save Changes?", "Folivex", c.flags), c.answer) << c.reason;
        EXPECT_EQ(messages.IgnoredEscapes(), c.ignored) << c.reason;
        EXPECT_EQ(messages.Log().back().Answer, c.answer) << c.reason;
    }
    // Escape alone never answers Abort/Retry/Ignore: the box still waits.
    ScriptedMessages messages;
    messages.PressEscape();
    EXPECT_THROW(messages.MessageBox("Disk error", "Folivex", MbAbortRetryIgnore), UnansweredQuestion);
}

// Over every button set and icon a flags word can hold: the answer Escape gives is one of the box's own
// buttons, its Cancel where it has one, else its No; a box with neither is not answered by Escape.
TEST(ScriptedMessagesTest, EscapeIsTheBoxsCancelElseItsNoForEveryFlagsWord) {
    const struct {
        unsigned buttons;
        std::vector<int> answers;
    } sets[] = {
        {MbOk, {IdOk}},
        {MbOkCancel, {IdOk, IdCancel}},
        {MbAbortRetryIgnore, {IdAbort, IdRetry, IdIgnore}},
        {MbYesNoCancel, {IdYes, IdNo, IdCancel}},
        {MbYesNo, {IdYes, IdNo}},
        {MbRetryCancel, {IdRetry, IdCancel}},
    };
    for (const auto& set : sets)
        for (unsigned icon = 0; icon <= MbIconMask; icon += 0x10) {
            const unsigned flags = set.buttons | icon;
            auto has = [&](int a) { return std::find(set.answers.begin(), set.answers.end(), a) != set.answers.end(); };
            const std::optional<int> expected = has(IdCancel) ? std::optional<int>(IdCancel)
                                                : has(IdNo)   ? std::optional<int>(IdNo)
                                                : set.answers == std::vector<int>{IdOk} ? std::optional<int>(IdOk)
                                                                                        : std::nullopt;
            EXPECT_EQ(EscapeAnswer(flags), expected) << std::hex << flags;
            ScriptedMessages messages;
            messages.PressEscape();
            messages.Answer(set.answers.front());
            const int answer = messages.MessageBox("Question", "Folivex", flags);
            EXPECT_EQ(answer, expected.value_or(set.answers.front())) << std::hex << flags;
            EXPECT_TRUE(has(answer)) << std::hex << flags;
        }
}

}  // namespace
}  // namespace fv
