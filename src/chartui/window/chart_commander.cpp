// The chart toolbar: its buttons, the mouse hooks on its chart, the drag steps and the status texts.
#include "chartui/window/chart_commander.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "chart/axis_panel.h"
#include "chart/chart.h"
#include "chart/series/pie_series.h"
#include "chartui/window/chart_preview.h"
#include "platform/gfx/pixel_math.h"
#include "program/program.h"

namespace fv {

// Brings an angle into 0..360 and keeps both ends as given. For example, 450 gives 90, -90 gives
// 270, 720 gives 360 and -360 gives 0: a whole number of turns maps a positive angle to 360 and a
// negative one to 0.
int WrapAngle(int a) {
    if (a >= 0 && a <= 360) return a;
    const int r = a % 360;
    if (r == 0) return a > 0 ? 360 : 0;
    return r < 0 ? r + 360 : r;
}

namespace {

// Fills the pattern with one or two ints; snprintf cuts any text longer than 95 characters.
std::string Format(const char* pattern, int a) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

std::string Format(const char* pattern, int a, int b) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

}  // namespace

// ---- the base: the panel and its mouse ----

TCustomChartCommander::TCustomChartCommander(Component* owner, std::string name) : Panel(owner, std::move(name)) {
    // A 400-by-33 raised strip; the buttons' tops and heights below fit inside this height.
    SetBounds(0, 0, 400, 33);
    BevelOuter = BevelKind::Raised;
    SetColor(ClBtnFace);
}

TCustomChartCommander::~TCustomChartCommander() {
    // The hooks capture this commander, so they are cleared before it goes and the panel can no
    // longer call into it.
    if (panel) {
        panel->OnMouseDown = nullptr;
        panel->OnMouseMove = nullptr;
        panel->OnMouseUp = nullptr;
    }
}

void TCustomChartCommander::SetPanel(TCustomChartPanel* value) {
    panel = value;
    // The controls stay disabled while no panel is set.
    if (panel) HookPanel();
    EnableControls(panel != nullptr);
}

void TCustomChartCommander::HookPanel() {
    // Each hook runs the commander's own drag handling first, and passes the event on to the
    // user's handler only while IsNormalMode holds.
    panel->OnMouseDown = [this](Component* s, MouseButton b, unsigned shift, int x, int y) {
        ChartMouseDown(b, shift, x, y);
        if (OnChartMouseDown && IsNormalMode()) OnChartMouseDown(s, b, shift, x, y);
    };
    panel->OnMouseMove = [this](Component* s, unsigned shift, int x, int y) {
        ChartMouseMove(shift, x, y);
        if (OnChartMouseMove && IsNormalMode()) OnChartMouseMove(s, shift, x, y);
    };
    panel->OnMouseUp = [this](Component* s, MouseButton b, unsigned shift, int x, int y) {
        ChartMouseUp(b, shift, x, y);
        if (OnChartMouseUp && IsNormalMode()) OnChartMouseUp(s, b, shift, x, y);
    };
}

void TCustomChartCommander::EnableControls(bool enabled) {
    for (Control* c : Controls()) c->SetEnabled(enabled);
}

// ---- the toolbar ----

TChartCommander::TChartCommander(Component* owner, Program& program, std::string name)
    : TCustomChartCommander(owner, std::move(name)), program(program) {
    // Left edges are in pixels. Mode buttons are 25 wide and adjoin; command buttons are 27 wide;
    // the separators at 32 and 137 split the three groups.
    Normal = AddMode("Normal", 4);
    AddSeparator(32);
    Rotate = AddMode("Rotate", 36);
    Move = AddMode("Move", 61);
    Zoom = AddMode("Zoom", 86);
    Depth = AddMode("Depth", 111);
    AddSeparator(137);
    Edit = AddCommand("Edit", 142);
    Print = AddCommand("Print", 172);
    Copy = AddCommand("Copy", 202);
    StatusLabel = Make<Label>("StatusLabel");
    // The status text runs from StatusLeft to 4 pixels short of the right edge; on a narrower
    // panel its width is held at 0 rather than going negative.
    StatusLabel->SetBounds(StatusLeft, 12, std::max(0, Width() - StatusLeft - 4), 13);
    Font f = StatusLabel->GetFont();
    f.FontColor = 0x800000;
    StatusLabel->SetFont(f);
    StatusLabel->SetParent(this);
    // Normal mode is down from the start, and every button stays disabled until SetPanel gives a
    // panel.
    Normal->SetDown(true);

    Edit->OnClick = [this](Component*) {
        // Editing needs an axis panel and a set OnEditChart; otherwise the click does nothing.
        if (dynamic_cast<TCustomAxisPanel*>(panel) && OnEditChart) OnEditChart(*panel);
    };
    Print->OnClick = [this](Component*) {
        if (panel) ChartPreview(nullptr, this->program, *panel);
    };
    Copy->OnClick = [this](Component*) {
        if (panel) panel->CopyToClipboardBitmap(this->program.App.Raster(), this->program.App.Clipboard());
    };
    EnableControls(false);
}

bool TChartCommander::PressKey(int key, unsigned shift) {
    // Only a shift state equal to SsAlt counts; any other state leaves the key untaken.
    if (shift != SsAlt) return false;
    const std::pair<int, Control*> keys[] = {{'N', Normal}, {'R', Rotate}, {'M', Move}, {'Z', Zoom},
                                             {'D', Depth},  {'E', Edit},   {'P', Print}, {'C', Copy}};
    for (const auto& [letter, button] : keys) {
        if (key != letter) continue;
        // A matching letter is taken even when its button is disabled or hidden: the key is
        // consumed, and nothing is clicked.
        if (button->Enabled() && button->Showing()) button->Click();
        return true;
    }
    return false;
}

SpeedButton* TChartCommander::AddMode(const std::string& hint, int left) {
    auto* b = Make<SpeedButton>(hint + "Button");
    b->SetBounds(left, 4, 25, 25);
    // All five mode buttons share group index 1.
    b->GroupIndex = 1;
    b->SetHint(hint);
    b->SetShowHint(true);
    // Names follow the hint: "Rotate" gives the button "RotateButton" and the glyph
    // "chartRotate.bmp".
    b->Glyph = "chart" + hint + ".bmp";
    b->SetParent(this);
    b->OnClick = [this](Component*) { ShowModeText(); };
    return b;
}

BitBtn* TChartCommander::AddCommand(const std::string& hint, int left) {
    auto* b = Make<BitBtn>(hint + "Button");
    b->SetBounds(left, 3, 27, 27);
    // Command buttons stay out of the tab order; the constructor sets their clicks.
    b->SetTabStop(false);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->Glyph = "chart" + hint + ".bmp";
    b->SetParent(this);
    return b;
}

void TChartCommander::AddSeparator(int left) {
    auto* bevel = Make<Bevel>();
    bevel->BevelShape = Bevel::Shape::LeftLine;
    // A 2-pixel line down the toolbar that leaves 1 pixel free at the top.
    bevel->SetBounds(left, 1, 2, Height() - 2);
    bevel->SetParent(this);
}

void TChartCommander::SetLabelValues(bool v) {
    labelValues = v;
    StatusLabel->SetVisible(v);
}

void TChartCommander::EnableControls(bool enabled) {
    TCustomChartCommander::EnableControls(enabled);
    // The base call enables every control first, then Depth and Edit are turned off again unless
    // the panel is an axis chart. Swapping the two steps would leave them enabled.
    const bool axisChart = enabled && dynamic_cast<TCustomAxisPanel*>(panel) != nullptr;
    Depth->SetEnabled(axisChart);
    Edit->SetEnabled(axisChart);
}

TPieSeries* TChartCommander::FirstActivePie() const {
    auto* chart = dynamic_cast<TCustomChart*>(panel);
    if (!chart) return nullptr;
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (auto* pie = dynamic_cast<TPieSeries*>(chart->GetSeries(i)); pie && pie->Active()) return pie;
    return nullptr;
}

std::string TChartCommander::PanelWord() const {
    return dynamic_cast<TCustomAxisPanel*>(panel) ? "Chart" : "Panel";
}

void TChartCommander::ShowModeText() {
    if (!labelValues) {
        StatusLabel->Hide();
        return;
    }
    const std::string word = PanelWord();
    std::string text;
    // Mode buttons are checked before the pie, so a pie chart in Rotate mode shows the rotate
    // text. The last text is the hint for Normal mode with no pie.
    if (Rotate->Down()) text = "Drag " + word + " to Rotate";
    else if (Move->Down()) text = "Drag " + word + " to Move";
    else if (Zoom->Down()) text = "Drag " + word + " to Zoom";
    else if (Depth->Down()) text = "Drag " + word + " to resize 3D";
    else if (FirstActivePie()) text = "Drag a Pie Slice to Explode it";
    else text = "Drag Left button to Zoom, Right button to Scroll";
    StatusLabel->SetCaption(text);
}

void TChartCommander::SetBounds(int left, int top, int width, int height) {
    TCustomChartCommander::SetBounds(left, top, width, height);
    // Keeps the status text's right edge 4 pixels from the new width, as the constructor set it.
    if (StatusLabel) StatusLabel->SetBounds(StatusLeft, 12, std::max(0, width - StatusLeft - 4), 13);
}

void TChartCommander::ShowValues() {
    if (!panel) return;
    const TView3DOptions& o = panel->View3DOptions();
    if (Rotate->Down()) {
        StatusLabel->SetCaption(Format("Rotation: %d\xC2\xB0 Elevation: %d\xC2\xB0", o.Rotation(), o.Elevation()));
    } else if (Move->Down()) {
        StatusLabel->SetCaption(Format("Horiz.Offset: %d Vert.Offset: %d", o.HorizOffset(), o.VertOffset()));
    } else if (Zoom->Down()) {
        // The doubled percent sign makes snprintf print a single one.
        StatusLabel->SetCaption(Format("Zoom: %d %%", o.Zoom()));
    } else if (Depth->Down()) {
        // The depth the chart is drawn with, which stops at its cap however large the percent set.
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(panel))
            StatusLabel->SetCaption(Format("3D: %d %%", chart->Chart3DPercentInUse(chart->Chart3DPercent())));
    } else if (TPieSeries* pie = FirstActivePie(); pie && clickedSlice != -1) {
        // Shown only while a slice was hit at mouse down; after mouse up clickedSlice is -1 and
        // the text is cleared.
        StatusLabel->SetCaption(
            Format("Slice: %d Exploded: %d %%", clickedSlice, pie->ExplodedSlices.Value(clickedSlice)));
    } else {
        StatusLabel->SetCaption({});
    }
    // Repainted at once so the values follow the drag step by step.
    StatusLabel->Repaint();
}

void TChartCommander::ChartMouseDown(MouseButton, unsigned, int x, int y) {
    TPieSeries* pie = FirstActivePie();
    // In Normal mode a drag starts only when the chart has an active pie to explode; in every
    // other mode a drag always starts.
    if (!pie && Normal->Down()) return;
    dragging = true;
    startX = x;
    startY = y;
    // Rounding carries left from an earlier drag are dropped, so each drag starts exact.
    turnCarry = tiltCarry = zoomCarry = 0;
    // The slice under the pointer is kept for the whole drag, but it is used only when no view
    // mode is down.
    clickedSlice = pie ? pie->Clicked(x, y) : -1;
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(panel)) chart->MouseHandled = true;
}

void TChartCommander::RotateStep(int x, int y) {
    TView3DOptions& o = panel->View3DOptions();
    o.SetOrthogonal(false);
    const bool free = panel->Canvas3D().AllowsFreeRotation();
    TPieSeries* pie = FirstActivePie();
    // A panel of no width or height gives no angle: that half of the step is skipped.
    if (panel->Width() > 0) {
        // The step is rounded to whole degrees; what the rounding left carries to the next step, so a
        // slow drag turns as far as a fast one.
        const double turn = turnCarry + (x - startX) * 90.0 / panel->Width();
        // For example, on a 400-pixel-wide panel a 3-pixel move asks for 3 * 90 / 400 = 0.675
        // degrees plus the carry. A drag across the full width turns 90 degrees.
        const int dx = RoundPixel(turn);
        turnCarry = turn - dx;
        if (free) {
            o.SetRotation(WrapAngle(o.Rotation() + dx));
        } else if (pie) {
            // A pie is seen from the front and turns about its own centre instead.
            o.SetRotation(360);
            // The view stays at 360 while the pie's own angle turns; the % 360 makes a full turn
            // 0, so the angle stays within 0..359.
            if (dx != 0) pie->SetRotationAngle(WrapAngle(pie->RotationAngle() + dx) % 360);
        } else if (dx > 0) {
            // Without free rotation the view turns only between 270 and 360 degrees.
            o.SetRotation(std::min(360, o.Rotation() + dx));
        } else {
            o.SetRotation(std::max(270, o.Rotation() + dx));
        }
    }
    if (panel->Height() > 0) {
        // Moving up raises the elevation, by 90 degrees over the panel's full height.
        const double tilt = tiltCarry + (startY - y) * 90.0 / panel->Height();
        int dy = RoundPixel(tilt);
        tiltCarry = tilt - dy;
        // For a pie the vertical sense is reversed.
        if (pie) dy = -dy;
        if (free) o.SetElevation(WrapAngle(o.Elevation() + dy));
        else if (dy > 0) o.SetElevation(std::min(360, o.Elevation() + dy));
        else o.SetElevation(std::max(270, o.Elevation() + dy));
    }
    // The start moves to this point, so the next step measures only the new movement.
    startX = x;
    startY = y;
}

// Each move zooms by the step for the distance since the last move, never the whole drag again. What the
// rounding to whole percents left carries to the next move, so a slow drag zooms as far as a fast one:
// a drag of d pixels ends d * 10 / PlotHeight percent from where it began (at least 5).
void TChartCommander::ZoomStep(int y) {
    // A plot of no height gives no zoom step, and the start point stays where it was.
    if (panel->PlotHeight == 0) return;
    TView3DOptions& o = panel->View3DOptions();
    const double step = zoomCarry + (startY - y) * 10.0 / panel->PlotHeight;
    const int dz = RoundPixel(step);
    zoomCarry = step - dz;
    // For example, at zoom 6 a step of -3 gives 3, so the zoom rests at 5 and the carry is
    // dropped.
    const int zoom = o.Zoom() + dz;
    if (zoom < 5) zoomCarry = 0;  // held at the floor: the way back up starts from there
    o.SetZoom(std::max(5, zoom));
    startY = y;
}

void TChartCommander::DepthStep(int x, int y) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(panel);
    if (!chart) return;
    // The depth is measured against the plot's diagonal; a 300-by-400 plot gives 500.
    const int diagonal = RoundPixel(std::hypot(double(panel->PlotWidth), double(panel->PlotHeight)));
    if (diagonal == 0) return;
    // The distance is from the mouse-down point, which this step never moves. The depth follows
    // the whole drag, and dragging back toward the start lowers it.
    const int distance = RoundPixel(std::hypot(double(x - startX), double(y - startY)));
    // Half the diagonal makes 100 percent: 100 pixels on a 500-pixel diagonal gives 40. A result
    // under 1 leaves the depth as it is.
    const int d = RoundPixel(200.0 * distance / diagonal);
    // The control goes no further than the depth's cap: every step it takes changes the picture.
    if (d >= 1) panel->SetChart3DPercent(std::min(chart->Chart3DPercentInUse(100), d));
}

void TChartCommander::ExplodeStep(TPieSeries& pie, int x, int y) {
    // As in the depth step, the distance is from the mouse-down point. For example, radii 60 and
    // 80 give 100, so a 30-pixel drag explodes the slice 30 percent; the value is capped at 100.
    const int radius = RoundPixel(std::hypot(double(pie.XRadius), double(pie.YRadius)));
    if (radius == 0) return;  // a pie not laid out yet has no radius to measure the drag by
    const int distance = RoundPixel(std::hypot(double(x - startX), double(y - startY)));
    pie.ExplodedSlices.SetValue(clickedSlice, std::min(100, RoundPixel(100.0 * distance / radius)));
}

void TChartCommander::ChartMouseMove(unsigned, int x, int y) {
    if (!dragging || !panel) return;
    // The flag is off while a step runs, so a move that arrives during the step returns at once.
    dragging = false;
    const bool viewStep = Rotate->Down() || Move->Down() || Zoom->Down() || Depth->Down();
    // Any view mode switches the panel to 3D before its step.
    if (viewStep) panel->SetView3D(true);
    if (Rotate->Down()) {
        RotateStep(x, y);
    } else if (Move->Down()) {
        TView3DOptions& o = panel->View3DOptions();
        // The offsets follow the pointer pixel for pixel since the last move.
        o.SetHorizOffset(o.HorizOffset() + x - startX);
        o.SetVertOffset(o.VertOffset() + y - startY);
        startX = x;
        startY = y;
    } else if (Zoom->Down()) {
        ZoomStep(y);
    } else if (Depth->Down()) {
        DepthStep(x, y);
    } else if (TPieSeries* pie = FirstActivePie(); pie && clickedSlice != -1) {
        ExplodeStep(*pie, x, y);
    }
    dragging = true;
    // Values are shown only after SetLabelValues turned them on.
    if (labelValues) ShowValues();
}

void TChartCommander::ChartMouseUp(MouseButton, unsigned, int, int) {
    dragging = false;
    // Forgetting the slice keeps later value texts from showing a slice of a finished drag.
    clickedSlice = -1;
}

}  // namespace fv
