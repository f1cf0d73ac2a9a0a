// Fitting the import wizard's preview columns to their values.
#include "import/wizard_columns.h"

#include <algorithm>
#include <set>
#include <string>

#include "import/import_wizard_form.h"

namespace fv {

namespace {

// Room for a value in a preview cell: about six pixels a character and the cell's edges.
int RoomFor(const std::string& text) {
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;  // one per UTF-8 sequence
    return characters * 6 + 10;
}

}  // namespace

void FitPreviewColumns(TImportWizardForm& w) {
    using Wizard = TImportWizardForm;
    // The design places of column 1 give the cells' smallest width, the gap between columns and where
    // the number, field and image boxes lie in a column.
    constexpr int Narrowest = 45, Widest = 320, Gap = 1;
    const int first = w.MapFrom[0][0]->Left();
    const int numberOffset = w.ColumnNumber[0]->Left() - first;
    const int mapOffset = w.MapToDB[0]->Left() - first;
    const int checkOffset = w.CheckImage[0]->Left() - first;
    int left = first;
    for (std::size_t i = 0; i < std::size_t(Wizard::Columns); ++i) {
        int width = Narrowest;
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r)
            width = std::max(width, std::min(Widest, RoomFor(w.MapFrom[r][i]->Text())));
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r) {
            Edit& cell = *w.MapFrom[r][i];
            cell.SetBounds(left, cell.Top(), width, cell.Height());
        }
        w.ColumnNumber[i]->SetLeft(left + numberOffset);
        w.MapToDB[i]->SetLeft(left + mapOffset);
        w.CheckImage[i]->SetLeft(left + checkOffset);
        left += width + Gap;
    }
    // The panel holds every column; the wizard scrolls across it when it is wider than the window.
    const int reach = left - Gap + 10;
    Panel& panel = *w.MainPanel;
    std::set<const Control*> columns;
    for (std::size_t i = 0; i < std::size_t(Wizard::Columns); ++i) {
        columns.insert({w.ColumnNumber[i], w.MapToDB[i], w.CheckImage[i]});
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r) columns.insert(w.MapFrom[r][i]);
    }
    int designWidth = 0;
    for (const Control* c : panel.Controls())
        if (!columns.count(c)) designWidth = std::max(designWidth, c->Left() + c->Width());
    panel.SetWidth(std::max(reach, designWidth + 10));
}

}  // namespace fv
