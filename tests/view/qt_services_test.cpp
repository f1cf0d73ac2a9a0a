// Message boxes with the buttons and icons the flags ask for, the answers of each button, and the screen
// cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "next_message_box.h"
#include "view/qt_services.h"

namespace fv {
namespace {

// Each row gives the flags passed to MessageBox, the standard buttons and icon the box must show
// for them, the button the test clicks, and the answer that click must return.
struct BoxCase {
    unsigned flags;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    int answer;
};

// Each row checks two mappings at once: flags to the box's buttons and icon, and the clicked
// button to the Id answer MessageBox returns.
TEST(QtMessagesTest, EachBoxHasTheButtonsAndIconOfItsFlagsAndAnswersWithThePressedButton) {
    using B = QMessageBox;
    // The two plain Abort/Retry/Ignore rows share their flags and differ only in the press, so
    // that with the Retry row above, all three answers of that box are covered.
    const BoxCase cases[] = {
        {MbOk, B::Ok, B::NoIcon, B::Ok, IdOk},
        {MbOkCancel | MbIconQuestion, B::Ok | B::Cancel, B::Question, B::Cancel, IdCancel},
        {MbOkCancel | MbIconExclamation, B::Ok | B::Cancel, B::Warning, B::Ok, IdOk},
        {MbAbortRetryIgnore | MbIconHand, B::Abort | B::Retry | B::Ignore, B::Critical, B::Retry, IdRetry},
        {MbAbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::NoIcon, B::Abort, IdAbort},
        {MbAbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::NoIcon, B::Ignore, IdIgnore},
        {MbYesNoCancel | MbIconQuestion, B::Yes | B::No | B::Cancel, B::Question, B::No, IdNo},
        {MbYesNoCancel, B::Yes | B::No | B::Cancel, B::NoIcon, B::Yes, IdYes},
        {MbYesNo | MbIconAsterisk, B::Yes | B::No, B::Information, B::No, IdNo},
        {MbRetryCancel, B::Retry | B::Cancel, B::NoIcon, B::Retry, IdRetry},
    };
    QtMessages messages;
    for (const BoxCase& c : cases) {
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon = B::NoIcon;
        QString title, text;
        // The callback is set before MessageBox is called because the call does not return until
        // the box is answered; it reads the box first, since the click at the end answers and
        // closes it.
        OnNextBox([&](QMessageBox* box) {
            shown = box->standardButtons();
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            box->button(c.press)->click();
        });
        // The text holds non-ASCII quotation marks, and the expectation below compares it with
        // fromUtf8, so the std::string argument must be read as UTF-8.
        int answer = messages.MessageBox("Save the changes to «ma base»?", "Folivex", c.flags);
        // The flags are printed in hex so that a failure names the row it came from.
        EXPECT_EQ(answer, c.answer) << std::hex << c.flags;
        EXPECT_EQ(shown, c.buttons) << std::hex << c.flags;
        EXPECT_EQ(icon, c.icon) << std::hex << c.flags;
        EXPECT_EQ(title, QString("Folivex"));
        EXPECT_EQ(text, QString::fromUtf8("Save the changes to «ma base»?"));
    }
}

// Escape and the close box answer what EscapeAnswer says for every button set: Cancel where the box has
// one, else No ("DELETE this record ?", "Launch Browser? "), OK on a plain message. The Qt box and the
// scripted one keep the one rule.
TEST(QtMessagesTest, EscapeAndTheCloseBoxAnswerTheBoxsCancelElseItsNo) {
    const struct {
        unsigned flags;
        int answer;
    } cases[] = {
        {MbOk, IdOk},
        {MbOkCancel | MbIconQuestion, IdCancel},
        {MbYesNoCancel | MbIconQuestion, IdCancel},
        {MbRetryCancel | MbIconExclamation, IdCancel},
        {MbYesNo | MbIconQuestion, IdNo},
        {MbYesNo, IdNo},
    };
    QtMessages messages;
    for (const auto& c : cases) {
        // ASSERT ends the test if EscapeAnswer disagrees with the table, so the Qt box below is
        // checked against the same rule the scripted box uses.
        ASSERT_EQ(EscapeAnswer(c.flags), std::optional<int>(c.answer)) << std::hex << c.flags;
        // Each row runs twice, once with the Escape key and once with close(), and both must give
        // the same answer.
        for (bool byCloseBox : {false, true}) {
            OnNextBox([byCloseBox](QMessageBox* box) {
                if (byCloseBox) box->close();
                else QTest::keyClick(box, Qt::Key_Escape);
            });
            EXPECT_EQ(messages.MessageBox("DELETE this record ?", "Delete", c.flags), c.answer)
                << std::hex << c.flags << (byCloseBox ? " by the close box" : " by Escape");
        }
    }
}

// Abort/Retry/Ignore has neither a Cancel nor a No, and every answer of it acts: neither Escape nor its
// close box answers it; the box stays until a button is pressed.
TEST(QtMessagesTest, EscapeAndTheCloseBoxLeaveAbortRetryIgnoreOpen) {
    using B = QMessageBox;
    QtMessages messages;
    // Two different presses show that the box still answers with the button pressed after Escape
    // and close() were refused.
    for (B::StandardButton press : {B::Retry, B::Abort}) {
        bool openAfterEscape = false, openAfterClose = false;
        OnNextBox([&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            // Visibility is read inside the callback, while the box is still up; a box that Escape
            // had answered would no longer be visible here.
            openAfterEscape = box->isVisible();
            box->close();
            openAfterClose = box->isVisible();
            // Only this click ends the box; without it MessageBox would not return.
            box->button(press)->click();
        });
        EXPECT_EQ(messages.MessageBox("Disk error", "Folivex", MbAbortRetryIgnore), press == B::Retry ? IdRetry : IdAbort);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(openAfterClose);
    }
}

// LoadImage gives a bitmap for a PNG file and nullptr both for a file that is not a picture and
// for a path that does not exist.
TEST(QtImagesTest, APictureFileBecomesABitmapAndAnythingElseNothing) {
    QtImages images;
    const std::string splash = std::string(FOLIVEX_SOURCE_DIR) + "/resources/splash.png";
    BitmapPtr bitmap = images.LoadImage(splash);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, 222);
    EXPECT_EQ(bitmap->Height, 88);
    QImage reference(QString::fromStdString(splash));
    // Pixels is row-major with a stride of the width: (221, 87) is index 87 * 222 + 221 = 19535,
    // the last of 222 * 88 = 19536 entries. The reference is converted to ARGB32 so that each
    // entry is compared as a 32-bit ARGB value.
    for (QPoint p : {QPoint(0, 0), QPoint(30, 40), QPoint(120, 30), QPoint(221, 87)})
        EXPECT_EQ(bitmap->Pixels[std::size_t(p.y() * 222 + p.x())], reference.convertToFormat(QImage::Format_ARGB32).pixel(p))
            << p.x() << "," << p.y();
    EXPECT_EQ(images.LoadImage(std::string(FOLIVEX_SOURCE_DIR) + "/CMakeLists.txt"), nullptr);
    EXPECT_EQ(images.LoadImage("/nonexistent/picture.jpg"), nullptr);
}

TEST(QtCursorsTest, TheScreenCursorIsTheOverrideCursorAndDefaultGivesTheWidgetsTheirsBack) {
    QtCursors cursors;
    // Precondition: no override cursor is left over from before, so the check at the end sees only
    // what this test pushed.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const std::pair<Cursor, Qt::CursorShape> cases[] = {
        {Cursor::HourGlass, Qt::WaitCursor}, {Cursor::IBeam, Qt::IBeamCursor}, {Cursor::HandPoint, Qt::PointingHandCursor},
        {Cursor::Arrow, Qt::ArrowCursor},    {Cursor::SizeWE, Qt::SizeHorCursor},
    };
    // Five cursors are set one after another, and one Default call at the end must leave none, so
    // a new cursor must replace the previous one rather than add another on Qt's override stack.
    for (auto [cursor, shape] : cases) {
        cursors.SetScreenCursor(cursor);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), shape);
    }
    cursors.SetScreenCursor(Cursor::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no cursor is left stacked";
}

}  // namespace
}  // namespace fv
