// Fitting the import wizard's preview columns to their values.
#include "import/wizard_columns.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    constexpr std::size_t Columns = std::size_t(Wizard::Columns);
    // The cells' usual width, the gap between columns and where the number, field and image boxes lie in a
    // column are the design's. A column that previews nothing can be slimmer: room
    // for its field box.
    constexpr int Narrowest = Wizard::CellWidth, Slim = 26, Widest = 320, Gap = Wizard::ColumnPitch - Wizard::CellWidth;
    const int first = w.MapFrom[0][0]->Left();
    constexpr int numberOffset = Wizard::NumberOffset, mapOffset = Wizard::MapOffset, checkOffset = Wizard::CheckOffset;
    std::array<int, Columns> base{}, widths{};
    int wanted = 0;  // the room the values want beyond the usual cells
    for (std::size_t i = 0; i < Columns; ++i) {
        int width = Narrowest;
        bool empty = true;
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r) {
            const std::string& text = w.MapFrom[r][i]->Text();
            width = std::max(width, std::min(Widest, RoomFor(text)));
            empty = empty && text.find_first_not_of(' ') == std::string::npos;
        }
        base[i] = empty ? Slim : Narrowest;
        widths[i] = width;
        wanted += width - Narrowest;
    }
    // The columns stay within the window (its design width, or more when it was made wider), so that no
    // scroll bar comes over the buttons below them. Columns that want more room take it from the columns
    // that preview nothing; where there is not enough, each gets its share of what there is.
    if (wanted == 0) base.fill(Narrowest);
    const int right = std::max(Wizard::DesignWidth, w.ClientWidth()) - 10;
    int fixed = 0;
    for (int b : base) fixed += b;
    const int room = std::max(0, right - first - fixed - (int(Columns) - 1) * Gap);
    for (std::size_t i = 0; i < Columns; ++i) {
        const int extra = widths[i] - Narrowest;
        widths[i] = base[i] + (wanted > room ? int(std::int64_t(extra) * room / wanted) : extra);
    }
    int left = first;
    for (std::size_t i = 0; i < Columns; ++i) {
        const int width = widths[i];
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r) {
            Edit& cell = *w.MapFrom[r][i];
            cell.SetBounds(left, cell.Top(), width, cell.Height());
        }
        // The boxes keep their places in a column of the usual width or more, and are centred in a slim one.
        const bool slim = width < Narrowest;
        auto centred = [&](const Control& c) { return left + (width - c.Width()) / 2; };
        w.ColumnNumber[i]->SetLeft(slim ? centred(*w.ColumnNumber[i]) : left + numberOffset);
        w.MapToDB[i]->SetLeft(slim ? centred(*w.MapToDB[i]) : left + mapOffset);
        w.CheckImage[i]->SetLeft(slim ? centred(*w.CheckImage[i]) : left + checkOffset);
        left += width + Gap;
    }
    const int reach = left - Gap + 10;
    Panel& panel = *w.MainPanel;
    std::set<const Control*> columns;
    for (std::size_t i = 0; i < Columns; ++i) {
        columns.insert({w.ColumnNumber[i], w.MapToDB[i], w.CheckImage[i]});
        for (std::size_t r = 0; r < std::size_t(Wizard::PreviewRows); ++r) columns.insert(w.MapFrom[r][i]);
    }
    int designWidth = 0;
    for (const Control* c : panel.Controls())
        if (!columns.count(c)) designWidth = std::max(designWidth, c->Left() + c->Width());
    panel.SetWidth(std::max(reach, designWidth + 10));
}

}  // namespace fv
