// The print preview as a window on the Qt view: dragged larger, its paper control fills the rest of the
// window and the paper painted in it grows; a portrait page at the first size is whole; without a
// printer the printer box says so, and Print and Printer Setup are offered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "chartui/window/chart_preview.h"
#include "chartui/window/chart_window.h"
#include "platform/app/scripted_output.h"
#include "view/qt_output.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

// Starts the program with ten records and its chart form shown, drawing through a Qt raster and no
// printer.
class PrintPreviewWindowTest : public ViewProgramFixture {
protected:
    void SetUp() override {
        ViewProgramFixture::SetUp();
        // Everything below uses the program, so the setup stops here if it did not start.
        ASSERT_TRUE(StartProgram(*program));
        app.SetPrinter(nullptr);
        app.SetRaster(&raster);
        // The first field of records one to ten gets 10, 20, ..., 100, and the count is set only
        // after the table is filled.
        for (int n = 1; n <= 10; ++n) program->RecordTable[std::size_t(n - 1)].Field[0] = std::to_string(10 * n);
        program->RecordCount = 10;
        TRozizAForm& w = *program->RozizAForm;
        // The field choice is typed as a user would, before the form is shown and the view
        // refreshed.
        w.WhichFields->UserSetText("1");
        w.Show();
        view->Refresh();
    }
    void TearDown() override {
        ViewProgramFixture::TearDown();
        // The raster is detached only after the base teardown, while this fixture's raster member
        // still exists.
        app.SetRaster(nullptr);
    }
    TChartPreview& OpenPreview() {
        // The preview page is given the main form's chart, so it shows what that form draws.
        TChartPreview& preview = *app.CreateForm<TChartPreview>(*program);
        preview.ChartPreviewPage->SetImage(program->RozizAForm->ChartVue);
        preview.Show();
        view->Refresh();
        return preview;
    }
    // The paper as painted: the outline's black pixels found along the middle row and column of the page.
    static PixelRect PaintedPaper(const QImage& page) {
        // The starting edges lie outside the page, so the min and max below replace them with the
        // first black pixel found; with no black pixel the rectangle stays inverted.
        PixelRect r{page.width(), page.height(), -1, -1};
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, page.height() / 2) == QColor(0, 0, 0)) r.Left = std::min(r.Left, x), r.Right = std::max(r.Right, x);
        for (int y = 0; y < page.height(); ++y)
            if (page.pixelColor(page.width() / 2, y) == QColor(0, 0, 0)) r.Top = std::min(r.Top, y), r.Bottom = std::max(r.Bottom, y);
        return r;
    }
    QtRaster raster;
};

TEST_F(PrintPreviewWindowTest, ThePaperFillsTheWindowAndGrowsWithIt) {
    // A page taller than wide, to match the portrait orientation chosen below.
    app.ScriptedPrinterService().pageSize = {2480, 3508};
    TChartPreview& preview = OpenPreview();
    preview.Orientation->SetItemIndex(0);  // portrait
    view->Refresh();
    QWidget* window = view->WindowOf(preview);
    QWidget* page = view->WidgetOf(*preview.ChartPreviewPage);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(page, nullptr);
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        view->Refresh();
        // The page control's rectangle in window coordinates; right() is left plus width minus
        // one, hence the comparison with width minus one.
        const QRect onWindow(page->mapTo(window, QPoint(0, 0)), page->size());
        EXPECT_EQ(onWindow.right(), window->width() - 1) << "the paper control reaches the window's right edge";
        EXPECT_EQ(onWindow.bottom(), window->height() - 1) << "and its bottom edge";
        EXPECT_EQ(page->width(), preview.ChartPreviewPage->Width()) << "the page lays the paper out for its real size";
        EXPECT_EQ(page->height(), preview.ChartPreviewPage->Height());
        const QImage drawn = page->grab().toImage();
        const PixelRect paper = PaintedPaper(drawn);
        EXPECT_GE(paper.Top, 0);
        // Strictly above the last row, so the outline lies inside the page and is not clipped by
        // its edge.
        EXPECT_LT(paper.Bottom, drawn.height() - 1) << "the paper's bottom edge is inside the page";
        return paper;
    };
    SavePicture(preview, "print_preview_portrait.png");
    const PixelRect small = check("portrait at the first size");
    // The frame is subtracted so that the form, whose size counts the frame, becomes 900 x 800.
    window->windowHandle()->resize(900 - Form::FrameWidth, 800 - Form::FrameHeight);
    // The resize reaches the form asynchronously, so the test waits up to 30 seconds and reports
    // the height it saw if the wait fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Height() == 800; }, 30000)) << preview.Height();
    const PixelRect large = check("portrait at 900 x 800");
    SavePicture(preview, "print_preview_portrait_900x800.png");
    // Going from the first size to 800 high must make the painted paper more than 300 pixels
    // taller.
    EXPECT_GT(large.Height(), small.Height() + 300) << "the paper grows with the window";
    preview.Hide();
}

TEST_F(PrintPreviewWindowTest, WithoutAPrinterThePrinterBoxSaysWhyAndPrintingIsOffered) {
    // With the list empty, the box has no printer to show.
    app.ScriptedPrinterService().printers.clear();
    TChartPreview& preview = OpenPreview();
    auto* box = qobject_cast<QComboBox*>(view->WidgetOf(*preview.Printers));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText().toStdString(), TChartPreview::NoPrinterText);
    EXPECT_FALSE(box->isEnabled()) << "nothing to choose from: the box is shown disabled";
    EXPECT_TRUE(view->WidgetOf(*preview.BPrint)->isEnabled()) << "Print says what to do without a printer";
    EXPECT_TRUE(view->WidgetOf(*preview.BSetupPrinter)->isEnabled()) << "the setup dialog offers a PDF file";
    // The text's width plus 24 pixels of room must fit the box, so the message is not cut off.
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->currentText()) + 24, box->width()) << "the reason is whole";
    SavePicture(preview, "print_preview_no_printer.png");
    preview.Hide();
}

}  // namespace
}  // namespace fv
