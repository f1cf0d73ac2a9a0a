// The search dialog.
#include "app/search_form.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace fv {

TSearchForm::TSearchForm(Component* owner, Program& program) : ProgramForm(owner, program, "SearchForm") {
    // The window is named for what it does: its design caption was its resource name.
    SetCaption("Search");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, 297, 89);
    SizeToContainer(*MainPanel);
    Label1 = Add<Label>(MainPanel, "Label1", 12, 12, 90, 13, "Enter a Search:");
    SearchEdit = Add<Edit>(MainPanel, "SearchEdit", 12, 28, 273, 21);
    SearchEdit->SetMaxLength(50);
    SearchEdit->SetHint("Enter your search here. Any partial match will be located.");
    SearchButton = Add<Button>(MainPanel, "SearchButton", 130, 58, 75, 25, "Search");
    SearchButton->ModalResult = MrOk;
    SearchButton->Default = true;
    CancelButton = AddCancelButton(MainPanel, "CancelButton", 210, 58, 75, 25);
    OnShow = [this](Component* s) { FormShow(s); };
}

void TSearchForm::FormShow(Component*) {
    // The last search is offered whole and selected: typing replaces it, an arrow key keeps it.
    // (The box may show a caret of its own since the model's selection was last set: set afresh.)
    SearchEdit->SetFocus();
    SearchEdit->SetSelection(0, 0);
    SearchEdit->SetSelection(0, int(SearchEdit->Text().size()));
}

}  // namespace fv
