// The search engine settings dialog: controls, the fields' fallback and the check of the column widths.
#include "publish/search_setup_form.h"

#include "platform/text/numbers.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "publish/publish_helpers.h"

namespace fv {

namespace {
// Labels start at x 8 and are 206 wide, so they end at 214; the fields start at 220, which leaves
// a 6-pixel gap.
constexpr int LabelWidth = 206, FieldLeft = 220;
// This one text is the edit's starting value, the fallback in TopFrameHeight and the figure quoted
// in ValidateTopFrameSize's message, so they cannot drift apart.
constexpr const char* InitialTopFrameSize = "100";

// The height in pixels the text holds, or 0 when it holds none.
int PixelHeight(const std::string& text) {
    int value = 0;
    // A text that does not read as a whole number, or reads as 0 or less, gives 0, so 0 means "no
    // height".
    return ReadWholeNumber(text, value) && value >= 1 ? value : 0;
}
}  // namespace

std::string TopFrameHeight(const std::string& setting) {
    const int height = PixelHeight(setting);
    // A good setting comes back re-formatted by std::to_string, and any other gives "100": for
    // example "0" or "abc" both become "100".
    return height ? std::to_string(height) : InitialTopFrameSize;
}

TSearchSetup::TSearchSetup(Component* owner, Program& program) : ProgramForm(owner, program, "SearchSetup") {
    SetCaption("Search Engine Setup");
    EscapeCloses = true;  // no cancel button: Escape closes it as the close box does
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    SearchSetupPanel = Add<Panel>(this, "SearchSetupPanel", 0, 0, 460, 316);
    // The form takes the panel's 460 by 316 size, so the panel must be added before this call.
    SizeToContainer(*SearchSetupPanel);
    Panel* panel = SearchSetupPanel;

    EnableSearchButton = Add<CheckBox>(panel, "EnableSearchButton", 8, 8, 444, 17,
                                       "Enable the Search Engine && add a button to the published Main page.");
    EnableSearchButton->SetChecked(true);
    SearchPerCategory = Add<CheckBox>(panel, "SearchPerCategory", 8, 30, 444, 17,
                                      "Create a Search engine per Category rather than a Single Engine");
    SearchPerCategory->SetHint(
        "One search engine per category keeps each engine's file small: a file that is too large may not load in "
        "some browsers");
    IntraNetSearches = Add<CheckBox>(panel, "IntraNetSearches", 8, 52, 444, 17,
                                     "Force Search Engine to load before first search entered (for Intranets)");

    // The label sits 4 pixels lower than its 21-high edit. A maxLength of 0 sets no limit of its
    // own. The label comes back through the reference and the edit as the result.
    auto row = [&](const std::string& labelName, const std::string& caption, const std::string& editName, int top,
                   int width, int maxLength, const std::string& text, Label*& label) {
        label = Add<Label>(panel, labelName, 8, top + 4, LabelWidth, 13, caption);
        Edit* e = Add<Edit>(panel, editName, FieldLeft, top, width, 21);
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetText(text);
        return e;
    };
    SearchViewFields = row("FieldsLabel", "Search View Fields", "SearchViewFields", 80, 232, 60, "1,2,3,4,5,6,7,8",
                           FieldsLabel);
    SearchViewFields->SetHint("The field numbers shown in the search results, separated by commas");
    TargetPage = row("TargetPageLabel", "Re-start Page", "TargetPage", 106, 120, 0, "qlx_index.htm", TargetPageLabel);
    TargetPage->SetHint("The page loaded when the search engine is closed");
    TargetFrame = row("TargetFrameLabel", "Target Frame", "TargetFrame", 132, 120, 0, "_top", TargetFrameLabel);
    TargetFrame->SetHint("The frame the Re-start Page is loaded into");
    InitialFrame = row("InitialFrameLabel", "Initial Search Engine Target Frame", "InitialFrame", 158, 120, 0, "_top",
                       InitialFrameLabel);
    InitialFrame->SetHint("The frame the search engine is loaded into");
    TopFrameSize = row("TopFrameLabel", "Search Box Frame height (pixels)", "TopFrameSize", 184, 44, 0, InitialTopFrameSize,
                       TopFrameLabel);
    TopFrameSize->SetHint("Height in pixels of the top frame that holds the search box");
    SearchViewPageTableWidth = row("TableWidthLabel", "Search View Table Width (pixels)", "SearchViewPageTableWidth",
                                   210, 44, 4, "500", TableWidthLabel);
    ColumnsLabel = Add<Label>(panel, "ColumnsLabel", 8, 240, 300, 13, "Column widths % (leave unused columns as 0)");
    // There are ten width edits 30 pixels apart from x 8, so the last ends at 306. Two characters
    // allow at most 99 each. The starting five 20s and five 0s add up to 100, so an untouched
    // dialog passes the check.
    for (int k = 0; k < 10; ++k) {
        Edit* e = Add<Edit>(panel, "SearchViewPageColumnWidth" + std::to_string(k + 1), 8 + k * 30, 256, 28, 21);
        e->SetMaxLength(2);
        e->SetText(k < 5 ? "20" : "0");
        e->SetHint("Percentage of the result table taken by column " + std::to_string(k + 1) +
                   " (all ten must add up to 100)");
        SearchViewPageColumnWidth[std::size_t(k)] = e;
    }
    MaxSearchResults = row("MaxResultsLabel", "Maximum Search Results", "MaxSearchResults", 284, 44, 4, "100",
                           MaxResultsLabel);
    MaxSearchResults->SetHint(
        "The most results one search returns: keep the language text 'Results limited to first 100 matches !' in "
        "step with it");
    // The button does not close the dialog by itself: BitBtn2Click closes it only after both
    // checks pass.
    BitBtn2 = AddOkButton(panel, "BitBtn2", 377, 282, 75, 25, {.closes = false});

    // This numbers the tab order of the controls, so it runs after every control above has been
    // added.
    NumberTabOrder(*this);
    // SearchViewFields has its own handler instead of `changed`, because that handler refills an
    // empty field before it reports the change.
    SearchViewFields->OnChange = [this](Component* s) { SearchViewFieldsChange(s); };
    BitBtn2->OnClick = [this](Component* s) { BitBtn2Click(s); };
    // The settings shape the search pages and the index page, which every publish writes again; they are
    // kept in the configuration file, so a change must be offered for saving.
    auto changed = [this](Component*) { SettingChanged(P, false); };
    for (CheckBox* c : {EnableSearchButton, SearchPerCategory, IntraNetSearches}) c->OnClick = changed;
    for (Edit* e : {TargetPage, TargetFrame, InitialFrame, TopFrameSize, SearchViewPageTableWidth, MaxSearchResults})
        e->OnChange = changed;
    for (Edit* e : SearchViewPageColumnWidth) e->OnChange = changed;
}

void TSearchSetup::SearchViewFieldsChange(Component*) {
    // An emptied field becomes "1,2,3,4,5", which is not the starting "1,2,3,4,5,6,7,8", so an
    // empty list never reaches the setting.
    if (SearchViewFields->Text().empty()) SearchViewFields->SetText("1,2,3,4,5");
    SettingChanged(P, false);
}

bool TSearchSetup::ValidateSearchColumnWidths(const std::array<std::string, 10>& widths) {
    std::int64_t sum = 0;
    // The sum is 64-bit. For example, 25,25,25,25 and six 0s give 100 and pass, while 30,30,30 and
    // seven 0s give 90 and fail.
    for (const std::string& w : widths) sum += LeadingInteger(w);
    if (sum == 100) return true;
    P.App.Beep(BeepKind::Exclamation);
    P.App.ShowMessage("The SearchView Page column precentages must all add up to 100%");
    return false;
}

bool TSearchSetup::ValidateTopFrameSize(const std::string& text) {
    if (PixelHeight(text)) return true;
    P.App.Beep(BeepKind::Exclamation);
    P.App.ShowMessage("The Search Box Frame height must be a whole number of pixels, 1 or more (the initial "
                      "height is " + std::string(InitialTopFrameSize) + ").");
    return false;
}

void TSearchSetup::BitBtn2Click(Component*) {
    std::array<std::string, 10> widths;
    for (std::size_t k = 0; k < widths.size(); ++k) widths[k] = SearchViewPageColumnWidth[k]->Text();
    // The widths are checked first, so when both are wrong only the widths message shows, and the
    // height is checked on the next click.
    if (!ValidateSearchColumnWidths(widths)) return;
    if (!ValidateTopFrameSize(TopFrameSize->Text())) return;
    // A modal dialog ends with MrOk for its caller. A dialog shown modeless just closes.
    if (Modal()) SetModalResult(MrOk);
    else Close();
}

}  // namespace fv
