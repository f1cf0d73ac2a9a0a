// The print preview dialog: the printer, the paper's orientation, the print margins (typed in percent or
// dragged on the paper), proportional printing and the print detail of a chart, and printing it. The
// margins, the proportional flag and the detail belong to the chart, so they stay with it.
//
// Rules:
// - Opening the preview turns the paper to landscape.
// - A typed margin that would leave the chart no room (it and the opposite margin making 100 or more, or
//   no number at all) is refused: the field shows the margin as it was.
// - Dragging the chart on the paper turns proportional printing off.
// - The paper control takes the whole form but the top strip and the left column, at every size of the
//   form: the paper grows with the window and lies whole in it.
// - The printer box lists the system's printers with the one jobs go to selected. Without a printer it
//   shows NoPrinterText, or the PDF file jobs go to (PdfFileText) once the setup dialog chose one, and
//   cannot be opened.
// - Printer Setup is always offered: the system's setup dialog offers a PDF file when there is no printer.
//   Print without a printer and without a PDF file says so (NoPrinterMessage) and, when the user goes on,
//   opens the setup dialog to choose the PDF file; the chart is printed when that dialog is confirmed.
// - "Reset &Margins" is enabled exactly while the margins differ from those the preview opened with (or
//   last made proportional), after a drag as after typing.
#pragma once

#include <array>

#include "chartui/window/print_preview.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/up_down.h"
#include "program/program_form.h"

namespace fv {

class TChartPreview : public ProgramForm {
public:
    TChartPreview(Component* owner, Program& program);

    fv::Panel* Panel1;
    Label* Label1;
    ComboBox* Printers;
    Button* BSetupPrinter;
    Button* BPrint;
    Button* BClose;
    fv::Panel* Panel2;
    RadioGroup* Orientation;
    GroupBox* GBMargins;
    Edit* SETopMa;
    Edit* SELeftMa;
    Edit* SEBotMa;
    Edit* SERightMa;
    UpDown* UDTopMa;
    UpDown* UDLeftMa;
    UpDown* UDBotMa;
    UpDown* UDRightMa;
    CheckBox* ShowMargins;
    Button* BReset;
    GroupBox* ChangeDetailGroup;
    ScrollBar* Resolution;
    Label* Label2;
    Label* Label3;
    CheckBox* CBProp;
    TChartPreviewPage* ChartPreviewPage = nullptr;

    static constexpr const char* NoPrinterText = "(no printer installed)";
    static constexpr const char* NoPrinterMessage =
        "No printer is installed. The chart can be printed to a PDF file instead: choose the file in the "
        "dialog that follows.";
    // What the printer box shows while jobs go to a PDF file.
    static std::string PdfFileText(const std::string& file) { return "PDF file: " + file; }

    // A new size lays the parts out again for it.
    void SetBounds(int left, int top, int width, int height) override;

    TCustomChartPanel* PreviewedChart() const { return ChartPreviewPage->Image(); }

    void FormShow(Component* sender);
    void PrintersChange(Component* sender);
    void BSetupPrinterClick(Component* sender);
    void OrientationClick(Component* sender);
    // The four margin fields, by their margin index (0 left, 1 top, 2 right, 3 bottom).
    void MarginTyped(int index);
    void ShowMarginsClick(Component* sender);
    void BResetClick(Component* sender);
    void CBPropClick(Component* sender);
    void ResolutionChange(Component* sender);
    void BPrintClick(Component* sender);
    void BCloseClick(Component* sender);

private:
    PrinterService& Printer() const;
    void ApplyMargins();
    // Places the top strip, the left column and the paper control for the form's client size.
    void LayOut();
    void ShowPrinterOrientation();
    // The printer box for the printers there are and where jobs go.
    void ShowPrinterChoice();
    // Without a printer or a PDF file: says so and offers the setup dialog. True when jobs have somewhere
    // to go.
    bool PrinterReady();
    // The margins into the fields; a drag turns proportional printing off.
    void ShowMarginValues(bool byDrag);
    void Refresh();
    Edit* MarginEdit(int index) const;
    UpDown* MarginUpDown(int index) const;

    std::array<int, 4> resetMargins{};
    bool loading = true;
    bool suppressRefresh = true;
    bool suppressPropClick = false;
};

// Opens the preview modally on a chart and repaints the chart afterwards. The dialog belongs to the
// application for the run; `owner` is not used.
void ChartPreview(Component* owner, Program& program, TCustomChartPanel& panel);

}  // namespace fv
