// A disabled control looks disabled in the Qt view, whatever text colour its form gives it: its caption is
// drawn in the desktop's grey where the enabled one's is in the text colour. Every kind with a caption or a
// text is tried, each in a form with the text colour of its own (black, as the print preview's) and in
// one with a coloured text.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_button.h"
#include "platform/ui/speed_button.h"
#include "support/placed_control.h"
#include "view/qt_loop.h"
#include "view/qt_view.h"

namespace fv {
namespace {

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 120;
}

// The desktop's grey of disabled text, give or take the smoothing of the letters' edges.
bool Grey(QColor c) {
    return std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16 && c.red() >= 100 && c.red() <= 215;
}

struct Look {
    int ink = 0;     // pixels of the text colour in the enabled control
    int left = 0;    // pixels of the text colour still in the disabled one
    int greyed = 0;  // pixels of the enabled one's text that are grey in the disabled one
};

Look Compare(const QImage& enabled, const QImage& disabled, QColor text) {
    Look look;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            const bool inked = Near(enabled.pixelColor(x, y), text);
            look.ink += inked;
            look.left += Near(disabled.pixelColor(x, y), text);
            look.greyed += inked && Grey(disabled.pixelColor(x, y));
        }
    return look;
}

class DisabledLookTest : public ::testing::Test {
protected:
    using Make = std::function<Control*(Form&, const std::string& name, int top)>;
    template <class T> static Make Placed(int width, int height, const char* caption) {
        return [=](Form& form, const std::string& name, int top) -> Control* {
            return fv::testing::PlacedControl<T>(form, &form, name, 8, top, width, height, caption);
        };
    }

    QtLoop loop;
    Application app{loop};
    std::unique_ptr<QtView> view = std::make_unique<QtView>(app);
};

TEST_F(DisabledLookTest, ADisabledControlsCaptionIsGreyWhereTheEnabledOnesIsInItsColour) {
    struct Kind { const char* name; Make make; } kinds[] = {
        {"Button", Placed<Button>(100, 25, "&Print")},
        {"BitBtn", Placed<BitBtn>(100, 25, "&Print")},
        {"SpeedButton", Placed<SpeedButton>(100, 25, "Print")},
        {"CheckBox", Placed<CheckBox>(100, 20, "Print")},
        {"RadioButton", Placed<RadioButton>(100, 20, "Print")},
        {"Label", Placed<Label>(100, 16, "Print")},
        {"GroupBox", Placed<GroupBox>(100, 40, "Print")},
        {"Edit", [](Form& form, const std::string& name, int top) -> Control* {
             auto* edit = fv::testing::PlacedControl<Edit>(form, &form, name, 8, top, 100, 21);
             edit->SetText("Print");
             return edit;
         }},
    };
    for (const Color colour : {ClBlack, ClRed}) {
        Form* form = app.CreateForm<Form>("Look" + std::to_string(colour));
        form->SetBounds(0, 0, 300, 8 + 2 * 50 * int(std::size(kinds)));
        Font font = form->GetFont();
        font.FontColor = colour;
        form->SetFont(font);
        std::vector<std::pair<Control*, Control*>> pairs;
        int top = 4;
        for (const Kind& k : kinds) {
            Control* on = k.make(*form, std::string(k.name) + "On", top);
            Control* off = k.make(*form, std::string(k.name) + "Off", top + 50);
            off->SetEnabled(false);
            pairs.emplace_back(on, off);
            top += 100;
        }
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->WindowOf(*form)));
        loop.ProcessPending();
        const QColor text(RedOf(colour), GreenOf(colour), BlueOf(colour));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(std::string(kinds[i].name) + (colour == ClBlack ? " in black" : " in red"));
            QWidget* on = view->WidgetOf(*pairs[i].first);
            QWidget* off = view->WidgetOf(*pairs[i].second);
            ASSERT_NE(on, nullptr);
            ASSERT_NE(off, nullptr);
            EXPECT_TRUE(on->isEnabled());
            EXPECT_FALSE(off->isEnabled());
            const QImage enabled = on->grab().toImage(), disabled = off->grab().toImage();
            ASSERT_EQ(enabled.size(), disabled.size());
            const Look look = Compare(enabled, disabled, text);
            EXPECT_GE(look.ink, 10) << "the enabled caption is drawn in its colour";
            EXPECT_EQ(look.left, 0) << "nothing of the disabled one is in the text colour";
            EXPECT_GE(look.greyed * 2, look.ink) << "the disabled caption is grey where the enabled one is inked";
        }
        form->Hide();
    }
}

}  // namespace
}  // namespace fv
