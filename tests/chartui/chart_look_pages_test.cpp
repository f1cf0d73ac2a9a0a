// The titles, walls, legend and panel pages of the chart editor, driven as a user drives them: each
// control set as a user sets it and the chart read back, the controls filled from the chart, and the
// rules of each page.
#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "chartui/dialogs/brush_dialog.h"
#include "chartui/editor/chart_legend_page.h"
#include "chartui/editor/chart_panel_page.h"
#include "chartui/editor/chart_title_page.h"
#include "chartui/editor/chart_wall_page.h"
#include "chartui/dialogs/pen_dialog.h"
#include "dialog_fixture.h"
#include "platform/fs/files.h"
#include "support/picture_files.h"

namespace fv::testing {
namespace {

// A chart that counts its repaints.
struct LookCountingChart : TChart {
    using TChart::TChart;
    // Counts each repaint request and then passes it on to TChart, so a test can tell whether a
    // control wrote into the chart: zero repaints since the last reset means nothing was written.
    void Invalidate() override {
        ++repaints;
        TChart::Invalidate();
    }
    // Starts at 0 and is never reset by the struct itself, so tests set it to 0 just before the
    // step they measure.
    int repaints = 0;
};

// Each test gets a new chart named "Chart1" with no owner, opens editor pages on it through Open,
// and has every opened page hidden in TearDown.
class ChartLookPages : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Made fresh in every SetUp, so no setting from an earlier test reaches the next.
        chart = std::make_unique<LookCountingChart>(nullptr, "Chart1");
    }
    // Builds the page through the application with the program, the chart and any extra arguments,
    // such as the title or wall to edit, then shows it so its controls are filled from the chart.
    // The arguments are taken by lvalue reference, so a temporary cannot be passed.
    template <class T, class... Args> T& Open(Args&... args) {
        T& page = *app->CreateForm<T>(*program, *chart, args...);
        page.Show();
        // Recorded so TearDown can hide it; the fixture does not delete pages, which come from
        // app->CreateForm.
        shown.push_back(&page);
        return page;
    }
    void TearDown() override {
        // Pages are hidden before the base teardown runs, while the application that created them
        // is still in place.
        for (Form* f : shown) f->Hide();
        DialogFixture::TearDown();
    }
    // Clears the message log and runs the action through app->Dispatch, so only the messages this
    // action caused are seen.
    std::string Act(const std::function<void()>& act) {
        Messages().ClearLog();
        app->Dispatch(act);
        const std::vector<std::string> messages = Messages().Messages();
        // The last message logged, or an empty string when the action logged none.
        return messages.empty() ? "" : messages.back();
    }

    std::unique_ptr<LookCountingChart> chart;
    // Pointers to the pages Open created, in the order they were opened.
    std::vector<Form*> shown;
};

// ---- Titles ----

TEST_F(ChartLookPages, TitleControlsWriteIntoTheTitle) {
    // The title is passed as the extra argument, so the page edits chart->Title().
    TFormChartTitle& page = Open<TFormChartTitle>(chart->Title());
    const Font font{"Courier", 14, ClWhite};
    // One user step: action names the step in a failure, act performs it, holds checks the title
    // afterwards.
    struct Case {
        const char* action;
        std::function<void()> act;
        std::function<bool(TChartTitle&)> holds;
    };
    // The steps run in order and several toggle state, so each check assumes the ones before it
    // ran. For example, "Sales\r\n2020\r\n" must give exactly the two lines "Sales" and "2020",
    // because the trailing break adds no empty line. Likewise, the visible and adjust clicks each
    // flip the title's starting value once.
    const Case cases[] = {
        {"text typed", [&] { page.MText->UserSetText("Sales\r\n2020\r\n"); },
         [](TChartTitle& t) { return t.Text() == std::vector<std::string>{"Sales", "2020"}; }},
        {"hidden", [&] { page.CBVisible->Click(); }, [](TChartTitle& t) { return !t.Visible(); }},
        {"frame not adjusted", [&] { page.CBAdjust->Click(); }, [](TChartTitle& t) { return !t.AdjustFrame(); }},
        {"aligned left", [&] { page.RGAlign->SetItemIndex(0); },
         [](TChartTitle& t) { return t.Alignment() == TAlignment::taLeftJustify; }},
        {"aligned right", [&] { page.RGAlign->SetItemIndex(2); },
         [](TChartTitle& t) { return t.Alignment() == TAlignment::taRightJustify; }},
        {"font", [&] { page.BFont->Click(); }, [&](TChartTitle& t) { return t.GetFont() == font; }},
        {"back colour", [&] { page.BColor->Click(); }, [](TChartTitle& t) { return t.GetColor() == ClNavy; }},
    };
    // Scripted answers, one per dialog shown: the BFont click gets this font and the BColor click
    // gets ClNavy. They are set before the loop because the clicks open those dialogs.
    Dialogs().fonts = {font};
    Dialogs().colors = {ClNavy};
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds(chart->Title())) << c.action;
    }
    // After the loop, the memo has taken on the title's new font and back colour.
    EXPECT_EQ(page.MText->GetFont(), font) << "the memo writes in the title's font";
    EXPECT_EQ(page.MText->GetColor(), ClNavy);
    // Cancelled font and colour dialogs leave the title as it was.
    Dialogs().fonts = {std::nullopt};
    Dialogs().colors = {std::nullopt};
    page.BFont->Click();
    page.BColor->Click();
    // Still the font and colour chosen in the loop.
    EXPECT_EQ(chart->Title().GetFont(), font);
    EXPECT_EQ(chart->Title().GetColor(), ClNavy);
}

// The frame and pattern buttons open the pen and brush dialogs. WhenShown registers what to do
// with each dialog when it appears.
TEST_F(ChartLookPages, TitleFrameAndPatternGoThroughTheirDialogs) {
    TFormChartTitle& page = Open<TFormChartTitle>(chart->Title());
    // The pen dialog flips CBVisible and is confirmed with Button1, so the frame's visibility
    // should change.
    WhenShown<TPenDialog>([](TPenDialog& d) {
        d.CBVisible->Click();
        d.Button1->Click();
    });
    // Read first, so the test holds whatever the title's frame visibility starts as.
    const bool frameShown = chart->Title().Frame().Visible();
    page.BFrame->Click();
    EXPECT_NE(chart->Title().Frame().Visible(), frameShown);
    WhenShown<TBrushDialog>([](TBrushDialog& d) {
        // Style item 6 is chosen only to show that a cancel throws it away.
        d.RGStyle->SetItemIndex(6);
        d.Button3->Click();  // cancelled: the brush is put back
    });
    // Read first, so the check does not depend on the title's starting brush style.
    const BrushStyle style = chart->Title().Brush().Style();
    page.BBrush->Click();
    EXPECT_EQ(chart->Title().Brush().Style(), style);
}

TEST_F(ChartLookPages, TitleAndFootEachShowTheirOwn) {
    // The title and the foot get different text, alignment and visibility, so each control shows
    // which one the page has loaded.
    chart->Title().SetText({"Top"});
    chart->Foot().SetText({"Bottom", "line"});
    chart->Foot().SetAlignment(TAlignment::taRightJustify);
    chart->Foot().SetVisible(false);
    TFormChartTitle& page = Open<TFormChartTitle>(chart->Foot());
    // Opened on the foot, the selector shows item 1; item 0 is the title.
    EXPECT_EQ(page.CBTitles->ItemIndex(), 1);
    EXPECT_EQ(page.MText->Lines(), (std::vector<std::string>{"Bottom", "line"}));
    // Item 2 is right-justified, as in the first test.
    EXPECT_EQ(page.RGAlign->ItemIndex(), 2);
    EXPECT_FALSE(page.CBVisible->Checked());
    // Selecting item 0 makes TheTitle the chart's title and refills every control from it.
    page.CBTitles->UserSelect(0);
    EXPECT_EQ(&page.TheTitle(), &chart->Title());
    EXPECT_EQ(page.MText->Lines(), std::vector<std::string>{"Top"});
    // The title's alignment was never set here, and it shows as item 1.
    EXPECT_EQ(page.RGAlign->ItemIndex(), 1);
    EXPECT_TRUE(page.CBVisible->Checked());
    // Switching back to the foot loads its lines again, which shows the earlier switch did not
    // lose them.
    page.CBTitles->UserSelect(1);
    EXPECT_EQ(page.MText->Lines(), (std::vector<std::string>{"Bottom", "line"}));
    // Switching wrote nothing into either.
    EXPECT_EQ(chart->Title().Text(), std::vector<std::string>{"Top"});
    // The foot keeps the alignment and hidden state it was given before the page opened.
    EXPECT_EQ(chart->Foot().Alignment(), TAlignment::taRightJustify);
    EXPECT_FALSE(chart->Foot().Visible());
}

TEST_F(ChartLookPages, TheMemoChangesTheTitleOnlyWhenItsLinesDiffer) {
    chart->Title().SetText({"One", "Two"});
    TFormChartTitle& page = Open<TFormChartTitle>(chart->Title());
    // Reset after opening, so only repaints caused by the memo are counted.
    chart->repaints = 0;
    page.MText->UserSetText("One\r\nTwo");  // the same lines, without the last line break
    // Lines are compared, not raw text: "One\r\nTwo" splits into the same two lines, so the title
    // is left alone.
    EXPECT_EQ(chart->repaints, 0) << "the title was not touched";
    // The second line differs, so the title is rewritten, again without an empty line from the
    // trailing break.
    page.MText->UserSetText("One\r\nThree\r\n");
    EXPECT_EQ(chart->Title().Text(), (std::vector<std::string>{"One", "Three"}));
    EXPECT_GT(chart->repaints, 0);
}

// The memo's background is picked from the title font's colour and the title's colour.
TEST_F(ChartLookPages, TheMemoIsReadableOnAnAutomaticColour) {
    struct Case {
        Color font, title, memo;
    };
    // With an automatic title colour, the memo is white unless the font is white, in which case it
    // is gray. A title with a colour of its own lends that colour to the memo whatever the font
    // colour.
    const Case cases[] = {
        {ClBlack, AutomaticColour, ClWhite},
        {ClWhite, AutomaticColour, ClGray},  // white on white would not show
        {ClWhite, ClNavy, ClNavy},
    };
    // Every case reuses the same chart and opens a new page after setting the colours. The extra
    // pages collect in shown and are all hidden at teardown.
    for (const Case& c : cases) {
        // The font is copied and only its colour changed, so name and size stay as the title had
        // them.
        Font f = chart->Title().GetFont();
        f.FontColor = c.font;
        chart->Title().SetFont(f);
        chart->Title().SetColor(c.title);
        TFormChartTitle& page = Open<TFormChartTitle>(chart->Title());
        EXPECT_EQ(page.MText->GetColor(), c.memo) << c.font << " " << c.title;
    }
}

// ---- Walls ----

TEST_F(ChartLookPages, WallControlsWriteIntoTheWall) {
    // The page starts on the wall passed in, here the left wall.
    TFormChartWall& page = Open<TFormChartWall>(chart->LeftWall());
    TChartWall& wall = chart->LeftWall();
    struct Case {
        const char* action;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    // The cases run in order. "walls hidden" flips the chart-wide View3DWalls flag, not a setting
    // of one wall. Both colour cases open the colour dialog, the second through a left-button
    // release at (2,2) on the swatch. A size of 5 enables Dark3D, and size 0 disables it again.
    // The transparency box toggles between Clear and Solid. "size 0" steps the arrow down and then
    // types 0.
    const Case cases[] = {
        {"walls hidden", [&] { page.CBView3dWalls->Click(); }, [&] { return !chart->View3DWalls(); }},
        {"colour", [&] { page.BWallColor->Click(); }, [&] { return wall.GetColor() == ClTeal; }},
        {"colour from the swatch", [&] { page.SHWallColor->MouseUp(MouseButton::Left, 0, 2, 2); },
         [&] { return wall.GetColor() == ClMaroon && page.SHWallColor->BrushColor() == ClMaroon; }},
        {"size", [&] { page.SEWallSize->UserSetText("5"); },
         [&] { return wall.Size() == 5 && page.CBDark3D->Enabled(); }},
        {"dark 3D off", [&] { page.CBDark3D->Click(); }, [&] { return !wall.Dark3D(); }},
        {"transparent", [&] { page.CBWallTransp->Click(); }, [&] { return wall.Brush().Style() == BrushStyle::Clear; }},
        {"opaque", [&] { page.CBWallTransp->Click(); }, [&] { return wall.Brush().Style() == BrushStyle::Solid; }},
        {"size 0", [&] { page.UDWallSize->StepDown(); page.SEWallSize->UserSetText("0"); },
         [&] { return wall.Size() == 0 && !page.CBDark3D->Enabled(); }},
    };
    // Taken in order: ClTeal for the colour button, then ClMaroon for the swatch click.
    Dialogs().colors = {ClTeal, ClMaroon};
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.action;
    }
}

// Tab 0 is the left wall, 1 the bottom wall and 2 the back wall.
TEST_F(ChartLookPages, WallTabsEditEachWall) {
    // The sizes are made to differ, so switching tabs visibly changes what the controls show.
    chart->BottomWall().SetSize(4);
    chart->BackWall().SetSize(0);
    TFormChartWall& page = Open<TFormChartWall>(chart->BackWall());
    // Opening on the back wall selects its tab.
    EXPECT_EQ(page.TabSubWalls->TabIndex(), 2);
    EXPECT_TRUE(page.CBWallTransp->Checked()) << "the back wall starts clear";
    EXPECT_FALSE(page.CBDark3D->Enabled()) << "a wall of size 0 has no dark side";
    // Switching tabs makes TheWall the bottom wall and refills size, Dark3D and swatch from it.
    page.TabSubWalls->UserSelectTab(1);
    EXPECT_EQ(&page.TheWall(), &chart->BottomWall());
    EXPECT_EQ(page.SEWallSize->Text(), "4");
    EXPECT_TRUE(page.CBDark3D->Enabled());
    EXPECT_EQ(page.SHWallColor->BrushColor(), ClWhite);
    // Only the wall on the current tab is written; the back wall keeps its 0.
    page.SEWallSize->UserSetText("9");
    EXPECT_EQ(chart->BottomWall().Size(), 9);
    EXPECT_EQ(chart->BackWall().Size(), 0);
    // Pen width 3, confirmed with Button1, goes to the bottom wall, the one on the current tab.
    WhenShown<TPenDialog>([](TPenDialog& d) {
        d.SEWidth->UserSetText("3");
        d.Button1->Click();
    });
    page.BWallPen->Click();
    EXPECT_EQ(chart->BottomWall().Pen().Width(), 3);
    // Style item 2 is Horizontal; Button2 applies it, unlike the cancelling Button3 in the title
    // test.
    WhenShown<TBrushDialog>([](TBrushDialog& d) {
        d.RGStyle->SetItemIndex(2);
        d.Button2->Click();
    });
    page.BWallBrush->Click();
    EXPECT_EQ(chart->BottomWall().Brush().Style(), BrushStyle::Horizontal);
}

TEST_F(ChartLookPages, AnOpaqueWallOfTheAutomaticColourTurnsSilver) {
    TChartWall& back = chart->BackWall();
    ASSERT_EQ(back.GetColor(), AutomaticColour);
    // The bitmap is shared, so the test can later compare the brush's image pointer with it.
    auto pattern = std::make_shared<Bitmap>(8, 8);
    back.Brush().SetImage(pattern);
    TFormChartWall& page = Open<TFormChartWall>(back);
    // The back wall starts clear, so this click makes it opaque, and its automatic colour is
    // replaced by ClSilver in the wall and the swatch.
    page.CBWallTransp->Click();
    EXPECT_EQ(back.Brush().Style(), BrushStyle::Solid);
    EXPECT_EQ(back.GetColor(), ClSilver);
    EXPECT_EQ(page.SHWallColor->BrushColor(), ClSilver);
    EXPECT_EQ(back.Brush().Image(), pattern) << "the pattern picture stays";
    // A wall with a colour of its own keeps it.
    page.TabSubWalls->UserSelectTab(0);
    page.CBWallTransp->Click();
    page.CBWallTransp->Click();
    EXPECT_EQ(chart->LeftWall().GetColor(), Color(0x80FFFF));
}

// ---- Legend ----

TEST_F(ChartLookPages, LegendControlsWriteIntoTheLegend) {
    // The legend page takes no extra argument and edits chart->Legend().
    TFormChartLegend& page = Open<TFormChartLegend>();
    TChartLegend& legend = chart->Legend();
    const Font font{"Times", 10, ClBlue};
    struct Case {
        const char* action;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    // The cases run in order and the last radio leaves the legend on the right. Combo item 3 of
    // the legend style list is lsLastValues, and item 5 of the text style list is ltsXValue. The
    // up arrow adds 5 to the colour width, so 17 means it started at 12. The two colour cases use
    // the queued ClYellow, then ClGray.
    const Case cases[] = {
        {"hidden", [&] { page.CBShow->Click(); }, [&] { return !legend.Visible(); }},
        {"back colour", [&] { page.BColor->Click(); }, [&] { return legend.GetColor() == ClYellow; }},
        {"font", [&] { page.BFont->Click(); }, [&] { return legend.GetFont() == font; }},
        {"chart not resized", [&] { page.CBResizeChart->Click(); }, [&] { return !legend.ResizeChart(); }},
        {"inverted", [&] { page.CBInverted->Click(); }, [&] { return legend.Inverted(); }},
        {"legend style Last Values", [&] { page.CBLegendStyle->UserSelect(3); },
         [&] { return legend.LegendStyle() == TLegendStyle::lsLastValues; }},
        {"text style X Value", [&] { page.CBLegStyle->UserSelect(5); },
         [&] { return legend.TextStyle() == ltsXValue; }},
        {"top position", [&] { page.SETopPos->UserSetText("40"); }, [&] { return legend.TopPos() == 40; }},
        {"colour width by the up arrow, a step of 5", [&] { page.UDColWi->StepUp(); },
         [&] { return legend.ColorWidth() == 17; }},
        {"shadow colour", [&] { page.BShadow->Click(); }, [&] { return legend.ShadowColor() == ClGray; }},
        {"shadow size", [&] { page.SEShadowSize->UserSetText("6"); }, [&] { return legend.ShadowSize() == 6; }},
        {"at the top", [&] { page.RBTop->Click(); }, [&] { return legend.Alignment() == TLegendAlignment::laTop; }},
        {"at the bottom", [&] { page.RBBottom->Click(); },
         [&] { return legend.Alignment() == TLegendAlignment::laBottom; }},
        {"on the left", [&] { page.RBLeft->Click(); }, [&] { return legend.Alignment() == TLegendAlignment::laLeft; }},
        {"on the right", [&] { page.RBRight->Click(); },
         [&] { return legend.Alignment() == TLegendAlignment::laRight; }},
    };
    // Queue order follows the case order: back colour first, shadow colour second.
    Dialogs().colors = {ClYellow, ClGray};
    Dialogs().fonts = {font};
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.action;
    }
    // A width of 2 confirmed with Button1 is written to the legend frame.
    WhenShown<TPenDialog>([](TPenDialog& d) {
        d.SEWidth->UserSetText("2");
        d.Button1->Click();
    });
    page.BFrame->Click();
    EXPECT_EQ(legend.Frame().Width(), 2);
    WhenShown<TPenDialog>([](TPenDialog& d) {
        d.CBVisible->Click();
        d.Button1->Click();
    });
    // Read first, so the toggle is checked whatever the dividing lines start as.
    const bool linesShown = legend.DividingLines().Visible();
    page.BDivLines->Click();
    EXPECT_NE(legend.DividingLines().Visible(), linesShown);
}

// One margin field stands for two margins: the horizontal one while the legend is at a side, the
// vertical one while it is at the top or bottom.
TEST_F(ChartLookPages, TheLegendMarginFollowsItsSide) {
    TChartLegend& legend = chart->Legend();
    // Different values, so the field shows which margin it stands for.
    legend.SetHorizMargin(7);
    legend.SetVertMargin(3);
    TFormChartLegend& page = Open<TFormChartLegend>();
    // No alignment was set, and the legend opens on the right.
    EXPECT_TRUE(page.RBRight->Checked());
    EXPECT_EQ(page.SEMargin->Text(), "7") << "a legend at the side shows its horizontal margin";
    page.SEMargin->UserSetText("12");
    EXPECT_EQ(legend.HorizMargin(), 12);
    EXPECT_EQ(legend.VertMargin(), 3);
    // Moving the legend to the top refills the field with the vertical margin, 3, without writing
    // the 12 anywhere.
    page.RBTop->Click();
    EXPECT_EQ(page.SEMargin->Text(), "3");
    EXPECT_EQ(legend.HorizMargin(), 12) << "showing the other margin writes nothing";
    page.SEMargin->UserSetText("20");
    EXPECT_EQ(legend.VertMargin(), 20);
    EXPECT_EQ(legend.HorizMargin(), 12);
    // Back at a side, the field shows the horizontal margin, still 12.
    page.RBLeft->Click();
    EXPECT_EQ(page.SEMargin->Text(), "12");
}

TEST_F(ChartLookPages, TheLegendPageShowsTheLegend) {
    TChartLegend& legend = chart->Legend();
    // Every setting is changed before the page opens, so each control is checked against a known
    // value.
    legend.SetVisible(false);
    legend.SetLegendStyle(TLegendStyle::lsSeries);
    legend.SetTextStyle(ltsRightPercent);
    legend.SetTopPos(55);
    legend.SetColorWidth(30);
    legend.SetShadowSize(0);
    legend.SetAlignment(TLegendAlignment::laBottom);
    TFormChartLegend& page = Open<TFormChartLegend>();
    EXPECT_FALSE(page.CBShow->Checked());
    // lsSeries shows as item 1 and ltsRightPercent as item 4.
    EXPECT_EQ(page.CBLegendStyle->ItemIndex(), 1);
    EXPECT_EQ(page.CBLegStyle->ItemIndex(), 4);
    EXPECT_EQ(page.SETopPos->Text(), "55");
    EXPECT_EQ(page.SEColWi->Text(), "30");
    EXPECT_EQ(page.SEShadowSize->Text(), "0");
    EXPECT_TRUE(page.RBBottom->Checked());
    EXPECT_FALSE(page.RBRight->Checked());
    // Filling CBShow from the legend did not write a visible state back.
    EXPECT_FALSE(legend.Visible()) << "showing wrote nothing back";
}

// ---- Panel ----

TEST_F(ChartLookPages, PanelControlsWriteIntoTheChart) {
    // The panel page edits the chart itself, so no extra argument is passed.
    TFormChartPanel& page = Open<TFormChartPanel>();
    struct Case {
        const char* action;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    // In the bevel groups, item 0 is None, 1 Lowered and 2 Raised. One step up on the border arrow
    // gives 1, from a starting 0. The colour dialog answers ClAqua, ClRed and ClGreen in case
    // order, the last through a click on swatch Shape2. Showing the gradient enables its combo and
    // swatch, hiding it disables them. Combo item 4 is gdFromCenter.
    const Case cases[] = {
        {"inner bevel lowered", [&] { page.RGBevelIn->SetItemIndex(1); },
         [&] { return chart->BevelInner == BevelKind::Lowered; }},
        {"outer bevel none", [&] { page.RGBevelOut->SetItemIndex(0); },
         [&] { return chart->BevelOuter == BevelKind::None; }},
        {"bevel width", [&] { page.SEPanelWi->UserSetText("4"); }, [&] { return chart->BevelWidth == 4; }},
        {"border width", [&] { page.UDPanelBor->StepUp(); }, [&] { return chart->BorderWidth == 1; }},
        {"border", [&] { page.CBPanelBorder->Click(); },
         [&] { return chart->GetBorderStyle() == BorderStyle::Single; }},
        {"panel colour", [&] { page.BPanelColor->Click(); }, [&] { return chart->GetColor() == ClAqua; }},
        {"gradient shown", [&] { page.CBGradVisible->Click(); },
         [&] { return chart->Gradient().Visible() && page.ComboBox1->Enabled() && page.Shape1->Enabled(); }},
        {"gradient start", [&] { page.BGradientStart->Click(); },
         [&] { return chart->Gradient().StartColor() == ClRed && page.Shape1->BrushColor() == ClRed; }},
        {"gradient end from the swatch", [&] { page.Shape2->MouseUp(MouseButton::Left, 0, 2, 2); },
         [&] { return chart->Gradient().EndColor() == ClGreen && page.Shape2->BrushColor() == ClGreen; }},
        {"gradient from the centre", [&] { page.ComboBox1->UserSelect(4); },
         [&] { return chart->Gradient().Direction() == TGradientDirection::gdFromCenter; }},
        {"gradient hidden", [&] { page.CBGradVisible->Click(); },
         [&] { return !chart->Gradient().Visible() && !page.ComboBox1->Enabled() && !page.BGradientEnd->Enabled(); }},
    };
    Dialogs().colors = {ClAqua, ClRed, ClGreen};
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.action;
    }
}

TEST_F(ChartLookPages, TheBackImageIsBrowsedForAndCleared) {
    // Writes a picture file the browse step can load; ASSERT stops the test if it could not be
    // written.
    ASSERT_TRUE(WritePictureFile("back.bmp"));
    TFormChartPanel& page = Open<TFormChartPanel>();
    // With no image, the button browses, and the mode and inside controls are disabled.
    EXPECT_EQ(page.BBrowseImage->Caption(), "B&rowse...");
    EXPECT_FALSE(page.RGBitmap->Enabled());
    EXPECT_FALSE(page.CBImageInside->Enabled());

    // The file dialog closed without a choice leaves the chart with no image.
    Dialogs().files = {std::nullopt};
    page.BBrowseImage->Click();
    EXPECT_EQ(chart->BackImage(), nullptr) << "cancelled";

    Dialogs().files = {std::string("missing.bmp")};
    // A file that cannot be loaded gives this message, leaves no image and keeps the button
    // browsing.
    EXPECT_EQ(Act([&] { page.BBrowseImage->Click(); }), "Bitmap image is not valid");
    EXPECT_EQ(chart->BackImage(), nullptr);
    EXPECT_EQ(page.BBrowseImage->Caption(), "B&rowse...");

    Dialogs().files = {std::string("back.bmp")};
    page.BBrowseImage->Click();
    // The file dialog was opened with "BMP" as its default extension.
    EXPECT_EQ(Dialogs().lastFileOptions.DefaultExtension, "BMP");
    ASSERT_NE(chart->BackImage(), nullptr);
    // With an image loaded, the same button now clears, and the image controls are enabled.
    EXPECT_EQ(page.BBrowseImage->Caption(), "Clea&r");
    EXPECT_TRUE(page.RGBitmap->Enabled());
    // Item 1 is pbmTile.
    page.RGBitmap->SetItemIndex(1);
    EXPECT_EQ(chart->BackImageMode(), TChartBackImageMode::pbmTile);
    page.CBImageInside->Click();
    EXPECT_TRUE(chart->BackImageInside());

    // A second click, now a clear, removes the image and returns the button and controls to their
    // empty state.
    page.BBrowseImage->Click();
    EXPECT_EQ(chart->BackImage(), nullptr);
    EXPECT_EQ(page.BBrowseImage->Caption(), "B&rowse...");
    EXPECT_FALSE(page.RGBitmap->Enabled());
    EXPECT_FALSE(page.CBImageInside->Enabled());
}

TEST_F(ChartLookPages, ThePanelPageShowsThePanel) {
    // Fields are set directly on the chart before opening, so the page fills its controls from
    // them.
    chart->BevelInner = BevelKind::Raised;
    chart->BevelOuter = BevelKind::Lowered;
    chart->BevelWidth = 3;
    chart->BorderWidth = 6;
    chart->SetBorderStyle(BorderStyle::Single);
    chart->Gradient().SetVisible(true);
    chart->Gradient().SetDirection(TGradientDirection::gdLeftRight);
    TFormChartPanel& page = Open<TFormChartPanel>();
    // Raised shows as item 2 and Lowered as item 1.
    EXPECT_EQ(page.RGBevelIn->ItemIndex(), 2);
    EXPECT_EQ(page.RGBevelOut->ItemIndex(), 1);
    EXPECT_EQ(page.SEPanelWi->Text(), "3");
    EXPECT_EQ(page.SEPanelBor->Text(), "6");
    EXPECT_TRUE(page.CBPanelBorder->Checked());
    EXPECT_TRUE(page.CBGradVisible->Checked());
    // gdLeftRight is item 2, and a visible gradient enables its buttons.
    EXPECT_EQ(page.ComboBox1->ItemIndex(), 2);
    EXPECT_TRUE(page.BGradientStart->Enabled());
    // Unchecking the border box writes BorderStyle::None.
    page.CBPanelBorder->Click();
    EXPECT_EQ(chart->GetBorderStyle(), BorderStyle::None);
}

}  // namespace
}  // namespace fv
