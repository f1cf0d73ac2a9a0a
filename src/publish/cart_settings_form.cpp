// The shopping-cart setup: controls, the extraction of the numbers from pasted HTML, and help.
#include "publish/cart_settings_form.h"

#include <cstring>

#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "publish/publish_helpers.h"
#include "publish/web_sites.h"

namespace fv {

namespace {
// Labels start at 8 and are 146 wide, ending at 154, so the fields at 158 leave a 4-pixel gap.
constexpr int LabelWidth = 146, FieldLeft = 158;
}  // namespace

TKarvoForm::TKarvoForm(Component* owner, Program& program) : ProgramForm(owner, program, "KarvoForm") {
    SetCaption("Karvo Shopping Cart");
    EscapeCloses = true;  // no cancel button: Escape closes it as the close box does
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    SetHint("Please read the Shopping Cart section of the Helpfile for further details on Karvo' Shopping Cart System");
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, 452, 438);
    SizeToContainer(*MainPanel);
    SetupGroup = Add<GroupBox>(MainPanel, "SetupGroup", 8, 8, 436, 388, "Karvo Shopping Cart Setup");

    // Each row is a label 4 pixels below its edit's top, plus a 21-high edit at FieldLeft. The
    // label member is set through the reference, and the edit is returned. Rows lie 26 pixels
    // apart: 20, 46, 72, 98.
    auto row = [&](const std::string& labelName, const std::string& caption, const std::string& editName, int top,
                   int width, Label*& label) {
        label = Add<Label>(SetupGroup, labelName, 8, top + 4, LabelWidth, 13, caption);
        return Add<Edit>(SetupGroup, editName, FieldLeft, top, width, 21);
    };
    KarvoUserNumber = row("UserNumberLabel", "Karvo User Number", "KarvoUserNumber", 20, 120, UserNumberLabel);
    KarvoWebSiteNumber =
        row("WebSiteNumberLabel", "Karvo Web Site Number", "KarvoWebSiteNumber", 46, 120, WebSiteNumberLabel);
    KarvoOrderGif = row("OrderGifLabel", "Karvo Order GIF file:", "KarvoOrderGif", 72, 270, OrderGifLabel);
    // The default image names are filled in before the OnChange handlers are attached further
    // down, so setting them here does not count as a setting change.
    KarvoOrderGif->SetText(CartOrderButtonImage);
    KarvoCheckoutGif = row("CheckoutGifLabel", "Karvo Checkout GIF file:", "KarvoCheckoutGif", 98, 270,
                           CheckoutGifLabel);
    KarvoCheckoutGif->SetText(CartCheckoutButtonImage);
    KarvoQuickViewCheckout = Add<CheckBox>(SetupGroup, "KarvoQuickViewCheckout", 8, 126, 420, 17,
                                           "Automatically add a Checkout Button to the QuickView Page");
    KarvoProductNumber =
        row("ProductNumberLabel", "Karvo Current Product", "KarvoProductNumber", 150, 120, ProductNumberLabel);
    KarvoProductNumber->SetHint(
        "This is an example of a Product code that you would add to your Folivex fields. Please read the Help "
        "file for more details.");
    const char* const lines[4] = {
        "Your Karvo User Number and WebSite number are contained",
        "in the HTML tags for each of your registered products.",
        "Cut && Paste one of your product  HTML tags into the window",
        "below and click 'Extract' for Folivex to retrieve them for you.",
    };
    // Four instruction lines, 14 pixels apart from 182, named Instruction1 to Instruction4.
    for (int i = 0; i < 4; ++i)
        Instructions[std::size_t(i)] =
            Add<Label>(SetupGroup, "Instruction" + std::to_string(i + 1), 8, 182 + i * 14, 420, 13, lines[i]);
    KarvoHTML = Add<Memo>(SetupGroup, "KarvoHTML", 8, 244, 420, 104);
    // Pasted HTML keeps its own lines, and long tags scroll sideways instead of wrapping.
    KarvoHTML->ScrollBars = ScrollStyle::Both;
    KarvoHTML->WordWrap = false;
    KarvoHTML->SetHint("Cust & Paste your Karvo HTML here to extract your User and Website numbers automatically.");
    Extract = Add<Button>(SetupGroup, "Extract", 8, 354, 75, 25, "Extract");
    Extract->SetHint("Take the User and Website numbers out of the HTML above");

    HelpButton = Add<BitBtn>(MainPanel, "HelpButton", 8, 404, 75, 25, "Help");
    HelpButton->ButtonKind = BitBtn::BtnKind::Help;
    HelpButton->SetHint("Click here for a list of Help Topics");
    // The OK button does not close the form itself; BitBtn1Click decides between a modal result
    // and Close.
    BitBtn1 = AddOkButton(MainPanel, "BitBtn1", 369, 404, 75, 25, {.closes = false});

    NumberTabOrder(*this);
    Extract->OnClick = [this](Component* s) { ExtractClick(s); };
    HelpButton->OnClick = [this](Component* s) { HelpButtonClick(s); };
    BitBtn1->OnClick = [this](Component* s) { BitBtn1Click(s); };
    // The numbers and images go into the cart buttons of the published pages.
    auto changed = [this](Component*) { SettingChanged(P, true); };
    // KarvoProductNumber is left out, since it only shows an example code.
    for (Edit* e : {KarvoUserNumber, KarvoWebSiteNumber, KarvoOrderGif, KarvoCheckoutGif}) e->OnChange = changed;
    KarvoQuickViewCheckout->OnClick = changed;
}

void TKarvoForm::ExtractClick(Component*) {
    struct Key {
        const char* Text;
        Edit* Target;
    };
    // A value is the text from just after its key up to the next '>'. For example, karvo_usercode
    // value=1234> gives 1234; with quotes around the number, the quotes are kept too.
    const Key keys[] = {
        {"karvo_usercode value=", KarvoUserNumber},
        {"karvo_websitenr value=", KarvoWebSiteNumber},
        {"karvo_productnr value=", KarvoProductNumber},
    };
    const std::string html = KarvoHTML->Text();
    int found = 0;
    try {
        for (const Key& key : keys) {
            // Only the first occurrence of each key in the HTML is used.
            const std::size_t at = html.find(key.Text);
            if (at == std::string::npos) continue;
            const std::size_t end = html.find('>', at);
            // A key with no '>' after it is skipped and not counted.
            if (end == std::string::npos) continue;
            const std::size_t from = at + std::strlen(key.Text);
            key.Target->SetText(html.substr(from, end - from));
            key.Target->Repaint();
            ++found;
        }
    } catch (const std::exception& e) {
        P.App.ShowException(e);
        P.App.ShowMessage("An Error occurred Extracting the data. Aborted.");
    }
    // The summary always appears, even when nothing was found.
    P.App.Beep(BeepKind::Default);
    P.App.ShowMessage("We located " + std::to_string(found) + " entries from your HTML");
}

void TKarvoForm::HelpButtonClick(Component* sender) {
    // The anchor is set before ShowInBrowser is called, so the help opens at the shopping-cart
    // section.
    P.ViewTarget = "#shopping";
    P.Main->ShowInBrowser(sender);
}

void TKarvoForm::BitBtn1Click(Component*) {
    // Shown modally, setting the result ends ShowModal's loop. Shown modelessly, Close hides the
    // form.
    if (Modal()) SetModalResult(MrOk);
    else Close();
}

}  // namespace fv
