// A user's double click on the first series of the chart editor's list, which opens that series' page.
#pragma once

#include "chartui/editor/chart_edit_form.h"
#include "chartui/series/series_list_box.h"
#include "chartui/series/series_page.h"
#include "platform/core/message_loop.h"

namespace fv {

// Selects the list's first row, double-clicks it as a mouse does and lets the loop run; the series page that
// opened, or nullptr when none did.
inline TFormChartSeries* DoubleClickFirstSeries(TChartEditForm& editor, MessageLoop& loop) {
    TChartListBox& list = *editor.LBSeries;
    list.UserSelect(0);
    list.MouseDown(MouseButton::Left, 0, 100, 5);
    list.DblClick();
    loop.ProcessPending();
    if (!editor.SeriesPage()) return nullptr;
    return dynamic_cast<TFormChartSeries*>(&editor.SeriesPage()->PageForm());
}

}  // namespace fv
