// The print preview dialog: its controls and the logic between the typed margins, the paper's drags, the
// proportional flag and the printer.
#include "chartui/window/chart_preview.h"

#include <charconv>
#include <memory>

#include "chartui/dialogs/chart_editors.h"
#include "program/program.h"

namespace fv {

namespace {

// Margins are indexed 0 left, 1 top, 2 right, 3 bottom, so the opposite lies two places on,
// wrapping: left 0 gives (0+2)%4 = 2, right; bottom 3 gives 5%4 = 1, top.
constexpr int OppositeMargin(int index) { return (index + 2) % 4; }

}  // namespace

// The constructor places every control at its design position, wires the handlers and leaves the
// form hidden until it is shown modally.
TChartPreview::TChartPreview(Component* owner, Program& program) : ProgramForm(owner, program, "ChartPreview") {
    SetCaption("Chart Print Preview");
    // ChartPreviewPage is still null here, so the overridden SetBounds skips LayOut; the explicit
    // LayOut call below does it once the paper exists.
    SetBounds(0, 0, 620, 440);
    Position = FormPosition::ScreenCenter;
    KeyPreview = true;
    Font f = GetFont();
    f.Name = "MS Sans Serif";
    f.Size = 8;
    f.FontColor = ClBlack;
    SetFont(f);

    Panel1 = Add<fv::Panel>(this, "Panel1", 0, 0, 620, 41);
    Panel1->SetAlign(Align::Top);
    Label1 = Add<Label>(Panel1, "Label1", 8, 14, 40, 13, "P&rinter:");
    Printers = Add<ComboBox>(Panel1, "Printers", 52, 10, 220, 21);
    Printers->Style = ComboBox::ComboStyle::DropDownList;
    BSetupPrinter = Add<Button>(Panel1, "BSetupPrinter", 280, 8, 100, 25, "Printer &Setup...");
    BPrint = Add<Button>(Panel1, "BPrint", 388, 8, 75, 25, "&Print");
    BClose = Add<Button>(Panel1, "BClose", 471, 8, 75, 25, "Close");
    BClose->Default = true;
    BClose->Cancel = true;
    BClose->ModalResult = MrOk;

    Panel2 = Add<fv::Panel>(this, "Panel2", 0, 41, 130, 399);
    Panel2->SetAlign(Align::Left);
    Orientation = Add<RadioGroup>(Panel2, "Orientation", 6, 4, 118, 60, "Paper Orientation:");
    Orientation->SetItems({"P&ortrait", "&Landscape"});
    // Item 0 is portrait and 1 landscape, the same mapping ShowPrinterOrientation and
    // OrientationClick use.
    Orientation->SetItemIndex(1);
    GBMargins = Add<GroupBox>(Panel2, "GBMargins", 6, 70, 118, 130, "Margins (%)");
    auto margin = [&](Edit*& edit, UpDown*& upDown, const std::string& name, int left, int top) {
        edit = Add<Edit>(GBMargins, "SE" + name, left, top, 34, 21);
        edit->SetText("0");
        upDown = Add<UpDown>(GBMargins, "UD" + name, left + 34, top, 15, 21);
        // Each up-down allows 0..100 on its own; MarginTyped adds the rule that a margin and its
        // opposite stay under 100 together.
        upDown->SetRange(0, 100);
        upDown->SetAssociate(edit);
    };
    margin(SETopMa, UDTopMa, "TopMa", 42, 18);
    margin(SELeftMa, UDLeftMa, "LeftMa", 8, 46);
    margin(SERightMa, UDRightMa, "RightMa", 66, 46);
    margin(SEBotMa, UDBotMa, "BotMa", 42, 74);
    ShowMargins = Add<CheckBox>(GBMargins, "ShowMargins", 8, 102, 104, 17, "&View Margins");
    ShowMargins->SetChecked(true);
    BReset = Add<Button>(Panel2, "BReset", 6, 206, 118, 25, "Reset &Margins");
    BReset->SetEnabled(false);
    ChangeDetailGroup = Add<GroupBox>(Panel2, "ChangeDetailGroup", 6, 236, 118, 66, "Detail:");
    Resolution = Add<ScrollBar>(ChangeDetailGroup, "Resolution", 8, 20, 102, 16);
    // The scroll position, -100..0, is handed unchanged to the chart as its print resolution.
    Resolution->SetRange(-100, 0);
    Label2 = Add<Label>(ChangeDetailGroup, "Label2", 8, 42, 30, 13, "More");
    Label3 = Add<Label>(ChangeDetailGroup, "Label3", 72, 42, 40, 13, "Normal");
    CBProp = Add<CheckBox>(Panel2, "CBProp", 6, 308, 118, 17, "Proportional");
    CBProp->SetChecked(true);

    // The paper fills the rest of the dialog.
    ChartPreviewPage = Make<TChartPreviewPage>("ChartPreviewPage", program.App);
    ChartPreviewPage->SetBounds(130, 41, 490, 399);
    ChartPreviewPage->SetAlign(Align::Client);
    ChartPreviewPage->SetParent(this);
    LayOut();
    // The paper reports every margin change, and byDrag tells ShowMarginValues whether
    // proportional printing must be switched off.
    ChartPreviewPage->OnChangeMargins = [this](Component*, bool byDrag, const PixelRect&) { ShowMarginValues(byDrag); };

    Printers->OnChange = [this](Component* s) { PrintersChange(s); };
    BSetupPrinter->OnClick = [this](Component* s) { BSetupPrinterClick(s); };
    BPrint->OnClick = [this](Component* s) { BPrintClick(s); };
    BClose->OnClick = [this](Component* s) { BCloseClick(s); };
    Orientation->OnClick = [this](Component* s) { OrientationClick(s); };
    // i is captured by value, so each field reports its own margin index.
    for (int i = 0; i < 4; ++i) MarginEdit(i)->OnChange = [this, i](Component*) { MarginTyped(i); };
    ShowMargins->OnClick = [this](Component* s) { ShowMarginsClick(s); };
    BReset->OnClick = [this](Component* s) { BResetClick(s); };
    CBProp->OnClick = [this](Component* s) { CBPropClick(s); };
    Resolution->OnChange = [this](Component* s) { ResolutionChange(s); };
    OnShow = [this](Component* s) { FormShow(s); };
    Hide();
}

PrinterService& TChartPreview::Printer() const { return P.App.Printer(); }

Edit* TChartPreview::MarginEdit(int index) const {
    // The order matches the margin index (left, top, right, bottom), so index must be 0..3.
    Edit* const edits[] = {SELeftMa, SETopMa, SERightMa, SEBotMa};
    return edits[index];
}

UpDown* TChartPreview::MarginUpDown(int index) const {
    UpDown* const upDowns[] = {UDLeftMa, UDTopMa, UDRightMa, UDBotMa};
    return upDowns[index];
}

void TChartPreview::FormShow(Component*) {
    P.App.SetScreenCursor(Cursor::Default);
    // Both flags stay set while the chart's stored settings are copied into the controls, so their
    // change handlers neither write back nor repaint; ApplyMargins runs after suppressRefresh is
    // cleared, so it repaints once.
    loading = true;
    suppressRefresh = true;
    PrinterService& printer = Printer();
    ShowPrinterChoice();
    printer.SetOrientation(PaperOrientation::Landscape);
    if (TCustomChartPanel* panel = PreviewedChart()) {
        suppressPropClick = true;
        CBProp->SetChecked(panel->PrintProportional());
        suppressPropClick = false;
        Resolution->SetPosition(panel->PrintResolution());
        // The margins the chart opened with become the reset target; ApplyMargins replaces them
        // when the chart prints proportionally.
        resetMargins = panel->PrintMargins;
    }
    suppressRefresh = false;
    ApplyMargins();
    loading = false;
}

void TChartPreview::ShowPrinterChoice() {
    PrinterService& printer = Printer();
    const std::vector<std::string> printers = printer.Printers();
    // With no printers the box holds a single descriptive item at index 0, which PrintersChange
    // must not pass to the printer.
    if (printers.empty()) {
        // Nothing to choose from: the box says where a job would go, and cannot be opened.
        const std::string file = printer.OutputFile();
        Printers->SetItems({file.empty() ? std::string(NoPrinterText) : PdfFileText(file)});
        Printers->SetItemIndex(0);
    } else {
        Printers->SetItems(printers);
        Printers->SetItemIndex(printer.PrinterIndex());
    }
    Printers->SetEnabled(!printers.empty());
}

bool TChartPreview::PrinterReady() {
    PrinterService& printer = Printer();
    // Jobs have somewhere to go when there is a printer or a chosen PDF file.
    if (!printer.Printers().empty() || !printer.OutputFile().empty()) return true;
    // Cancelling the message gives false without opening the setup dialog.
    if (P.App.MessageBox(NoPrinterMessage, P.App.Title, MbOkCancel | MbIconAsterisk) != IdOk) return false;
    const bool chosen = printer.Setup();
    ShowPrinterChoice();
    ShowPrinterOrientation();
    ChartPreviewPage->Repaint();
    // The setup dialog has to be confirmed, and it must have left a printer or a PDF file.
    return chosen && (!printer.Printers().empty() || !printer.OutputFile().empty());
}

void TChartPreview::ShowPrinterOrientation() {
    Orientation->SetItemIndex(Printer().Orientation() == PaperOrientation::Portrait ? 0 : 1);
}

void TChartPreview::ApplyMargins() {
    TCustomChartPanel* panel = PreviewedChart();
    if (!panel) return;
    // Proportional margins are recalculated from the printer's current page and become the new
    // reset target, so they alone never enable Reset.
    if (panel->PrintProportional()) {
        panel->PrintMargins = panel->CalcProportionalPrintRect(Printer());
        resetMargins = panel->PrintMargins;
    }
    ShowPrinterOrientation();
    ShowMarginValues(false);
}

void TChartPreview::ShowMarginValues(bool byDrag) {
    TCustomChartPanel* panel = PreviewedChart();
    if (!panel) return;
    // The caller's flags are saved and restored because this also runs nested inside FormShow and
    // ApplyMargins.
    const bool wasSuppressed = suppressRefresh, wasLoading = loading;
    suppressRefresh = true;
    loading = true;  // the fields follow the margins without storing them again
    for (int i = 0; i < 4; ++i) {
        // Setting the up-down and the text while loading is true keeps MarginTyped from treating
        // these as typed values.
        MarginUpDown(i)->SetPosition(panel->PrintMargins[std::size_t(i)]);
        MarginEdit(i)->SetText(std::to_string(panel->PrintMargins[std::size_t(i)]));
    }
    loading = wasLoading;
    if (byDrag) {
        panel->SetPrintProportional(false);
        // suppressPropClick stops CBPropClick from running ApplyMargins, which would call back
        // into this method.
        suppressPropClick = true;
        CBProp->SetChecked(false);
        suppressPropClick = false;
    }
    suppressRefresh = wasSuppressed;
    // When the page's DragImage is set, or the change did not come from a drag, Refresh repaints
    // and updates Reset; otherwise only the page repaints.
    if (ChartPreviewPage->DragImage || !byDrag) {
        Refresh();
    } else {
        ChartPreviewPage->Repaint();  // the guide lines at their new place
        // Margins dragged away from the reset target can be reset, whether or not the chart was redrawn.
        if (!suppressRefresh) BReset->SetEnabled(panel->PrintMargins != resetMargins);
    }
}

void TChartPreview::Refresh() {
    // Nothing repaints while the controls are being filled.
    if (suppressRefresh) return;
    ChartPreviewPage->Repaint();
    if (TCustomChartPanel* panel = PreviewedChart()) BReset->SetEnabled(panel->PrintMargins != resetMargins);
}

void TChartPreview::MarginTyped(int index) {
    // Changes made by the code itself, with loading set, are not typed input.
    if (loading) return;
    TCustomChartPanel* panel = PreviewedChart();
    if (!panel) return;
    Edit* edit = MarginEdit(index);
    const std::string& text = edit->Text();
    int value = 0;
    // The whole text must be a non-negative number: "12a" stops early and "-3" is negative, so
    // both are refused, as an empty field is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const int stored = panel->PrintMargins[std::size_t(index)];
    const bool number = error == std::errc() && end == text.data() + text.size() && value >= 0;
    // With right at 60, a left of 40 gives 100 and is refused, while 39 is accepted.
    if (!number || value + panel->PrintMargins[std::size_t(OppositeMargin(index))] >= 100) {
        // The chart would have no room (or the text is no margin): the field goes back.
        loading = true;
        MarginUpDown(index)->SetPosition(stored);
        edit->SetText(std::to_string(stored));
        loading = false;
        return;
    }
    panel->PrintMargins[std::size_t(index)] = value;
    // The up-down follows the typed value, and loading keeps its echo from re-entering.
    loading = true;
    MarginUpDown(index)->SetPosition(value);
    loading = false;
    Refresh();
}

void TChartPreview::SetBounds(int left, int top, int width, int height) {
    // The sizes are compared before the base call changes them.
    const bool resized = width != Width() || height != Height();
    ProgramForm::SetBounds(left, top, width, height);
    // The paper is null only while the constructor is still running.
    if (resized && ChartPreviewPage) LayOut();
}

void TChartPreview::LayOut() {
    const int w = ClientWidth(), h = ClientHeight();
    Panel1->SetBounds(0, 0, w, Panel1->Height());
    // The max(0, …) guards keep a very small form from producing negative sizes.
    Panel2->SetBounds(0, Panel1->Height(), Panel2->Width(), std::max(0, h - Panel1->Height()));
    ChartPreviewPage->SetBounds(Panel2->Width(), Panel1->Height(), std::max(0, w - Panel2->Width()),
                                std::max(0, h - Panel1->Height()));
    ChartPreviewPage->Repaint();
}

void TChartPreview::PrintersChange(Component*) {
    // Without printers the box only shows the placeholder item, so there is no printer index to
    // pass on.
    if (Printer().Printers().empty()) return;
    Printer().SetPrinterIndex(Printers->ItemIndex());
    ShowPrinterOrientation();
    // The new printer's orientation is shown and then pushed back through OrientationClick, which
    // recalculates proportional margins for its page.
    OrientationClick(Orientation);
}

void TChartPreview::BSetupPrinterClick(Component*) {
    Printer().Setup();
    // The dialog may have chosen another printer, a PDF file, another paper or way round.
    ShowPrinterChoice();
    ShowPrinterOrientation();
    ChartPreviewPage->Repaint();
}

void TChartPreview::OrientationClick(Component*) {
    Printer().SetOrientation(Orientation->ItemIndex() == 0 ? PaperOrientation::Portrait : PaperOrientation::Landscape);
    ApplyMargins();
    ChartPreviewPage->Repaint();
}

void TChartPreview::ShowMarginsClick(Component*) { ChartPreviewPage->SetShowMargins(ShowMargins->Checked()); }

void TChartPreview::BResetClick(Component*) {
    if (TCustomChartPanel* panel = PreviewedChart()) panel->PrintMargins = resetMargins;
    // ShowMarginValues(false) ends in Refresh, which disables Reset now that the margins equal the
    // target.
    ShowMarginValues(false);
}

void TChartPreview::CBPropClick(Component*) {
    // The box was changed by the code itself, not by a click.
    if (suppressPropClick) return;
    if (TCustomChartPanel* panel = PreviewedChart()) panel->SetPrintProportional(CBProp->Checked());
    // When checked, the margins are recalculated; when unchecked, the current margins are only
    // shown again.
    ApplyMargins();
}

void TChartPreview::ResolutionChange(Component*) {
    if (TCustomChartPanel* panel = PreviewedChart()) panel->SetPrintResolution(Resolution->Position());
    ChartPreviewPage->Repaint();
    ShowPrinterOrientation();
}

void TChartPreview::BPrintClick(Component*) {
    // PrinterReady may open the setup dialog; the image is printed only when jobs end up having
    // somewhere to go.
    if (PrinterReady()) ChartPreviewPage->PrintImage();
}

void TChartPreview::BCloseClick(Component*) { Close(); }

void ChartPreview(Component*, Program& program, TCustomChartPanel& panel) {
    // The dialog belongs to the application for its run, whoever asks: an owner of its own would free it
    // a second time.
    try {
        TemporaryDialog<TChartPreview> dialog(program);
        dialog->ChartPreviewPage->SetImage(&panel);
        dialog->ShowModal();
    } catch (...) {
        // The chart is repainted whether the dialog ends normally or by an exception, and the
        // exception still propagates.
        panel.Invalidate();
        throw;
    }
    panel.Invalidate();
}

}  // namespace fv
