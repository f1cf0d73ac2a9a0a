// The print preview dialog: what opening it does, typed margins and their refusals, drags that end
// proportional printing, the reset of the margins, the orientation and the detail.
#include <gtest/gtest.h>

#include "chartui/window/chart_preview.h"
#include "platform/app/scripted_output.h"
#include "support/hub_fixture.h"

namespace fv::testing {
namespace {

// Each test starts from a 300 x 200 chart with proportional printing off, margins of 10, 20, 30
// and 40, and a print resolution of -20, and a preview page placed on the form and given the
// chart.
class ChartPreviewTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        chart = std::make_unique<TDraw3D>(nullptr);
        chart->SetBounds(0, 0, 300, 200);
        chart->SetPrintProportional(false);
        chart->PrintMargins = {10, 20, 30, 40};
        chart->SetPrintResolution(-20);
        dialog = std::make_unique<TChartPreview>(nullptr, *program);
        dialog->ChartPreviewPage->SetBounds(130, 41, 400, 300);
        dialog->ChartPreviewPage->SetImage(chart.get());
        app->ScriptedPrinterService().pageSize = {2480, 3508};  // A4 upright; the dialog turns it across
        // Shown last, so opening acts on the settings above.
        dialog->Show();
    }
    void TearDown() override {
        // The dialog goes first, so its page never outlives the chart it was given by SetImage.
        dialog.reset();
        chart.reset();
        HubFixture::TearDown();
    }
    // Left, top, right, bottom: the same order as the indices of PrintMargins.
    std::vector<std::string> Fields() const {
        return {dialog->SELeftMa->Text(), dialog->SETopMa->Text(), dialog->SERightMa->Text(), dialog->SEBotMa->Text()};
    }
    std::unique_ptr<TDraw3D> chart;
    std::unique_ptr<TChartPreview> dialog;
};

TEST_F(ChartPreviewTest, OpeningTurnsThePaperToLandscapeAndShowsTheChartsSettings) {
    EXPECT_EQ(app->Printer().Orientation(), PaperOrientation::Landscape);
    EXPECT_EQ(dialog->Orientation->ItemIndex(), 1);
    EXPECT_EQ(dialog->Printers->Items(), (std::vector<std::string>{"Scripted Printer"}));
    EXPECT_EQ(dialog->Printers->ItemIndex(), 0);
    // The fields take the chart's margins.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "20", "30", "40"}));
    EXPECT_EQ(dialog->UDBotMa->Position(), 40);
    EXPECT_FALSE(dialog->CBProp->Checked());
    EXPECT_EQ(dialog->Resolution->Position(), -20);
    EXPECT_FALSE(dialog->BReset->Enabled()) << "nothing to reset yet";
    // Opening wrote nothing into the margins.
    EXPECT_EQ(chart->PrintMargins, (std::array<int, 4>{10, 20, 30, 40}));
}

// A typed margin is refused when it and the opposite margin add up to 100 or more. For example,
// left 70 with right 30 is refused, but right 89 with left 10 makes 99 and is kept. Text that is
// not a number, or is negative, is refused too. A refused field shows its previous value again.
TEST_F(ChartPreviewTest, TypedMarginsAreStoredUnlessTheyLeaveNoRoom) {
    // field is a pointer to the edit member, so one loop can type into any of the four fields.
    struct Case { Edit* TChartPreview::*field; const char* typed; std::array<int, 4> margins; const char* shown; const char* why; } cases[] = {
        {&TChartPreview::SELeftMa, "25", {25, 20, 30, 40}, "25", "stored"},
        {&TChartPreview::SELeftMa, "70", {10, 20, 30, 40}, "10", "70 with the right margin's 30 makes 100: refused"},
        {&TChartPreview::SERightMa, "89", {10, 20, 89, 40}, "89", "89 and 10 leave the chart 1 %"},
        {&TChartPreview::SETopMa, "60", {10, 20, 30, 40}, "20", "60 with the bottom's 40: refused"},
        {&TChartPreview::SEBotMa, "x", {10, 20, 30, 40}, "40", "no number: refused"},
        {&TChartPreview::SEBotMa, "-5", {10, 20, 30, 40}, "40", "no negative margins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Only the chart's margins are reset. Each case checks just the field it typed into, so
        // fields left over from earlier cases do not matter.
        chart->PrintMargins = {10, 20, 30, 40};
        (dialog.get()->*c.field)->UserSetText(c.typed);
        EXPECT_EQ(chart->PrintMargins, c.margins);
        EXPECT_EQ((dialog.get()->*c.field)->Text(), c.shown);
        // Reset is checked only for accepted changes.
        if (c.margins != std::array<int, 4>{10, 20, 30, 40}) EXPECT_TRUE(dialog->BReset->Enabled());
    }
}

TEST_F(ChartPreviewTest, TheLeftAndRightMarginsOfTheExampleAreRefused) {
    // A right margin of 40 with a left of 60 makes 100, so 60 is refused.
    chart->PrintMargins = {10, 20, 40, 40};
    dialog->SELeftMa->UserSetText("60");
    EXPECT_EQ(dialog->SELeftMa->Text(), "10");
    EXPECT_EQ(chart->PrintMargins[0], 10);
}

TEST_F(ChartPreviewTest, ADragTurnsProportionalOffAndResetBringsTheMarginsBack) {
    dialog->CBProp->SetChecked(true);  // proportional margins, which a reset brings back
    const std::array<int, 4> before = chart->PrintMargins;
    std::array<int, 4> dragged = before;
    // Widening the chart by 36 pixels to the right takes 10 off the right margin.
    dragged[2] -= 10;  // 36 of the paper's 360 pixels
    TChartPreviewPage& page = *dialog->ChartPreviewPage;
    // The rectangles are computed first, so ChartRect matches the page's present size.
    page.CalcRects();
    const PixelRect r = page.ChartRect;
    // The press on the chart's right edge at mid-height grabs that edge.
    page.MouseDown(MouseButton::Left, 0, r.Right, (r.Top + r.Bottom) / 2);
    page.MouseMove(0, r.Right + 36, (r.Top + r.Bottom) / 2);
    page.MouseUp(MouseButton::Left, 0, r.Right + 36, (r.Top + r.Bottom) / 2);
    // A drag switches proportional printing off in both the chart and the check box.
    EXPECT_FALSE(chart->PrintProportional());
    EXPECT_FALSE(dialog->CBProp->Checked());
    EXPECT_EQ(chart->PrintMargins, dragged);
    EXPECT_EQ(dialog->SERightMa->Text(), std::to_string(dragged[2]));
    EXPECT_TRUE(dialog->BReset->Enabled()) << "the dragged margins can be reset";

    // Reset brings back the margins held before the drag, the proportional ones, and disables
    // itself.
    dialog->BReset->Click();
    EXPECT_EQ(chart->PrintMargins, before);
    EXPECT_EQ(dialog->SERightMa->Text(), std::to_string(before[2]));
    EXPECT_FALSE(dialog->BReset->Enabled());
}

TEST_F(ChartPreviewTest, ProportionalMarginsBecomeTheResetTarget) {
    // Checking the box computes margins with CalcProportionalPrintRect for the current printer. It
    // stores them and makes them the reset target, so Reset stays disabled.
    dialog->CBProp->SetChecked(true);
    EXPECT_TRUE(chart->PrintProportional());
    const std::array<int, 4> proportional = chart->CalcProportionalPrintRect(app->Printer());
    EXPECT_EQ(chart->PrintMargins, proportional);
    EXPECT_EQ(dialog->SETopMa->Text(), std::to_string(proportional[1]));
    EXPECT_FALSE(dialog->BReset->Enabled());
}

TEST_F(ChartPreviewTest, OrientationDetailAndViewMargins) {
    // Item 0 is portrait; the fixture's opening had set landscape.
    dialog->Orientation->SetItemIndex(0);
    EXPECT_EQ(app->Printer().Orientation(), PaperOrientation::Portrait);
    // The detail slider's position is written to the chart's print resolution.
    dialog->Resolution->SetPosition(-60);
    EXPECT_EQ(chart->PrintResolution(), -60);
    dialog->ShowMargins->SetChecked(false);
    EXPECT_FALSE(dialog->ChartPreviewPage->ShowMargins());
}

TEST_F(ChartPreviewTest, PrintPrintsTheChartAndCloseEndsTheDialog) {
    // The scripted printer received exactly one page.
    dialog->BPrint->Click();
    EXPECT_EQ(app->ScriptedPrinterService().pages.size(), 1u);
    dialog->BClose->Click();
    EXPECT_FALSE(dialog->Visible());
}

// The paper control fills the form but the top strip and the left column at every size, so the paper
// grows with the window and a portrait page lies whole in the dialog at its first size.
TEST_F(ChartPreviewTest, ThePaperFillsTheRestOfTheFormAtEverySize) {
    // A second dialog made here, with no bounds set on its page, so only the form's layout places
    // it.
    TChartPreview fresh(nullptr, *program);
    fresh.ChartPreviewPage->SetImage(chart.get());
    // Checks that the page fills the client area right of Panel2 and below Panel1, that the panels
    // reach the form's edges, and that the computed paper lies inside the page. It returns the
    // paper so sizes can be compared.
    auto expectFilled = [&](const char* what) {
        SCOPED_TRACE(what);
        const TChartPreviewPage& page = *fresh.ChartPreviewPage;
        EXPECT_EQ(page.Left(), fresh.Panel2->Width());
        EXPECT_EQ(page.Top(), fresh.Panel1->Height());
        EXPECT_EQ(page.Left() + page.Width(), fresh.ClientWidth()) << "to the form's right edge";
        EXPECT_EQ(page.Top() + page.Height(), fresh.ClientHeight()) << "to the form's bottom edge";
        EXPECT_EQ(fresh.Panel2->Top() + fresh.Panel2->Height(), fresh.ClientHeight());
        EXPECT_EQ(fresh.Panel1->Width(), fresh.ClientWidth());
        // Computed first, so PaperRect matches the current size.
        fresh.ChartPreviewPage->CalcRects();
        const PixelRect paper = page.PaperRect;
        EXPECT_GE(paper.Left, 0);
        EXPECT_GE(paper.Top, 0);
        EXPECT_LE(paper.Right, page.ClientWidth()) << "the paper whole across";
        EXPECT_LE(paper.Bottom, page.ClientHeight()) << "the paper whole down, not cut at the bottom";
        return paper;
    };
    app->ScriptedPrinterService().pageSize = {2480, 3508};  // portrait
    fresh.Show();
    // Item 0 is portrait, chosen explicitly because opening the dialog turned the paper landscape.
    fresh.Orientation->SetItemIndex(0);
    const PixelRect small = expectFilled("portrait at the first size");
    fresh.SetBounds(0, 0, 900, 800);
    const PixelRect large = expectFilled("portrait at 900 x 800");
    // Enlarging the form to 900 x 800 must make the portrait paper more than 300 pixels taller.
    EXPECT_GT(large.Height(), small.Height() + 300) << "the paper grows with the window";
    fresh.Orientation->SetItemIndex(1);
    const PixelRect across = expectFilled("landscape at 900 x 800");
    EXPECT_GT(across.Width(), 650);
    // Shrinking again must still keep the landscape paper inside the page.
    fresh.SetBounds(0, 0, 620, 440);
    expectFilled("landscape back at the first size");
}

TEST_F(ChartPreviewTest, WithoutAPrinterThePrinterBoxSaysWhyAndPrintingIsStillOffered) {
    ScriptedPrinter& printer = app->ScriptedPrinterService();
    // The printer box is filled on showing, so the list is changed between Hide and Show.
    dialog->Hide();
    printer.printers.clear();
    dialog->Show();
    // With no printers, the box's only item is NoPrinterText.
    EXPECT_EQ(dialog->Printers->Items(), (std::vector<std::string>{TChartPreview::NoPrinterText}));
    EXPECT_EQ(dialog->Printers->ItemIndex(), 0) << "the reason is what the box shows";
    EXPECT_FALSE(dialog->Printers->Enabled()) << "nothing to choose from";
    EXPECT_TRUE(dialog->BPrint->Enabled()) << "Print says what to do";
    EXPECT_TRUE(dialog->BSetupPrinter->Enabled()) << "the setup dialog offers a PDF file";
    // With a printer again the box lists it and printing is offered.
    dialog->Hide();
    printer.printers = {"Office"};
    dialog->Show();
    EXPECT_EQ(dialog->Printers->Items(), (std::vector<std::string>{"Office"}));
    EXPECT_TRUE(dialog->Printers->Enabled());
    EXPECT_TRUE(dialog->BPrint->Enabled());
}

// Print with no printer and no PDF file says so in words and offers the setup dialog, where the user
// chooses the PDF file; the chart is printed when the file is chosen, and not otherwise.
TEST_F(ChartPreviewTest, PrintWithoutAPrinterSaysSoAndOffersThePdfFile) {
    ScriptedPrinter& printer = app->ScriptedPrinterService();
    dialog->Hide();
    printer.printers.clear();
    dialog->Show();
    const std::string pdf = dir.File("chart.pdf");
    // The scripted answer goes to the no-printer message. Cancel stops before the setup dialog. OK
    // opens setup, where OnSetup sets the PDF file and reports a choice only when chooses is true.
    // Printing happens only after a file was chosen.
    struct Case { int answer; bool chooses; std::vector<std::string> log; bool printed; const char* why; } cases[] = {
        {IdCancel, false, {}, false, "the user does not go on: no dialog, no job"},
        {IdOk, false, {"setup"}, false, "the setup dialog cancelled: no job"},
        {IdOk, true, {"setup", "begin", "end"}, true, "a PDF file chosen: the chart goes to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Log, pages and output file are cleared each case, so no earlier choice carries over.
        printer.log.clear();
        printer.pages.clear();
        printer.outputFile.clear();
        // Reassigned in each case and captures that case by reference, so setup reports this
        // case's choice.
        printer.OnSetup = [&](ScriptedPrinter& p) {
            if (c.chooses) p.outputFile = pdf;
            return c.chooses;
        };
        Messages().ClearLog();
        Messages().Answer(c.answer);
        dialog->BPrint->Click();
        // The no-printer message appears in every case, whatever the answer.
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{TChartPreview::NoPrinterMessage});
        ASSERT_EQ(printer.log.size(), c.log.size());
        // Log entries are compared by prefix, so only the start of each entry matters.
        for (std::size_t i = 0; i < c.log.size(); ++i) EXPECT_EQ(printer.log[i].substr(0, c.log[i].size()), c.log[i]);
        EXPECT_EQ(printer.pages.size(), c.printed ? 1u : 0u);
        EXPECT_EQ(dialog->Printers->Text(),
                  c.chooses ? TChartPreview::PdfFileText(pdf) : std::string(TChartPreview::NoPrinterText));
    }
    // The PDF file chosen, Print prints to it at once.
    printer.log.clear();
    Messages().ClearLog();
    // The third case left its PDF file set, so Print starts the job without the message or setup.
    dialog->BPrint->Click();
    EXPECT_TRUE(Messages().Messages().empty()) << "nothing to say: the job has a file to go to";
    ASSERT_FALSE(printer.log.empty());
    EXPECT_EQ(printer.log.front().substr(0, 5), "begin");
}

// Printer Setup runs the system's dialog, with or without printers, and the box shows its choice.
TEST_F(ChartPreviewTest, PrinterSetupShowsWhatTheDialogChose) {
    ScriptedPrinter& printer = app->ScriptedPrinterService();
    dialog->Hide();
    printer.printers.clear();
    dialog->Show();
    // The scripted setup chooses a PDF file, turns the paper to portrait and reports a choice.
    printer.OnSetup = [&](ScriptedPrinter& p) {
        p.outputFile = dir.File("setup.pdf");
        p.SetOrientation(PaperOrientation::Portrait);
        return true;
    };
    // Setup runs even with no printers listed.
    dialog->BSetupPrinter->Click();
    EXPECT_EQ(printer.log, std::vector<std::string>{"setup"});
    EXPECT_EQ(dialog->Printers->Text(), TChartPreview::PdfFileText(dir.File("setup.pdf")));
    // The orientation box follows what setup chose, portrait as item 0.
    EXPECT_EQ(dialog->Orientation->ItemIndex(), 0) << "the dialog's way round";
    EXPECT_TRUE(Messages().Messages().empty());
}

}  // namespace
}  // namespace fv::testing
