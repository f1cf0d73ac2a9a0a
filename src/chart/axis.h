// A chart axis: its settings, the automatic range flags, the mapping between values and pixels (linear,
// inverted, logarithmic and along the depth), its pixel extent and its place beside the chart rectangle.
//
// An axis belongs to a chart that implements TAxisHost: the chart gives it the series (for automatic
// limits and the date-time test), the canvas it measures texts on, the chart rectangle, the wall sizes and
// the 3D depth, and repaints when a setting changes. The axis never keeps pixels outside what 32-bit
// coordinates hold: values far outside the limits saturate at the coordinate range instead of wrapping.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/canvas_3d.h"
#include "chart/chart_exception.h"
#include "chart/chart_pens.h"
#include "chart/series_host.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace fv {

class TCustomChartAxis;

// The side of the chart an axis stands on; it fixes `Horizontal`, `OppositeSide` and `DepthRole`.
enum class TAxisSide { Left, Top, Right, Bottom, Depth };

class AxisException : public ChartException {
public:
    using ChartException::ChartException;
};

// What an axis needs of the chart that owns it.
class TAxisHost : public SeriesHost {
public:
    TAxisHost* AsAxisHost() override { return this; }
    virtual TCanvas3D& AxisCanvas() = 0;
    // The rectangle the series are drawn in.
    virtual PixelRect AxisChartRect() const = 0;
    // The wall on a side of the chart rectangle, in pixels (0 in 2D).
    virtual int AxisWallSize(TAxisSide) const { return 0; }
    // The depth of the 3D view in pixels: where the back plane lies.
    virtual int AxisHorizDepth() const { return 0; }
    // The depth the depth axis spans.
    virtual int AxisWidth3D() const { return AxisHorizDepth(); }
    // Whether the chart shows the axis at all.
    virtual bool AxisShown(const TCustomChartAxis&) const { return true; }
    // The colour behind labels: the panel's colour.
    virtual TColor AxisBackColor() const { return ClWhite; }
    // Whether the chart is drawing for a printer.
    virtual bool IsPrinting() const { return false; }
    // The chart's back colour (its back wall); AutomaticColour when it has none of its own.
    virtual TColor ChartBackColor() const { return AutomaticColour; }
    // The colour behind legend symbols; the chart's back colour where there is no legend of its own.
    virtual TColor LegendBackColor() const { return ChartBackColor(); }
    // The width labels must keep within: a label wider than a third of it is written shorter.
    virtual int AxisPanelWidth() const { return AxisChartRect().Width(); }
    // The scale texts are measured at: a turned 3D view zoomed in writes them larger (never below 1); an
    // orthogonal view measures them in the chart's own pixels, which its zoom scales with the texts.
    virtual double AxisTextZoom() const { return 1.0; }
    // The rectangle the picture is cut to while the axes are drawn, where a projected view is cut.
    virtual std::optional<PixelRect> AxisClipArea() const { return std::nullopt; }
    // The chart's area of the current drawing (the part the titles and the legend leave), whether or not
    // the picture is cut to it; none where the host has no such area.
    virtual std::optional<PixelRect> AxisChartArea() const { return AxisClipArea(); }
    // The widest point label and the widest mark text of the series, for axes that show them.
    virtual int WidestPointLabel() { return 0; }
    virtual int WidestMarkText() { return 0; }
    // The text of the mark of point `index` of a series. Without marks of its own the chart shows the
    // point's label, or its value when it has none.
    virtual std::string SeriesMarkText(const TChartSeries& series, int index) const;
    // The legend title of the index-th series shown in the legend, for the labels of the depth axis.
    virtual std::string SeriesTitleOfLegendIndex(int index) const { return {}; }
    // The width the depth axis' names may take beside it in the present layout (texts measured as the
    // axes measure them): a name wider is written shorter. Without a layout that limits them, none.
    virtual std::optional<double> AxisDepthNamesWidth() const { return std::nullopt; }

    // May change a label's text: the axis, the series (nil for value labels), the point index (-1 for
    // value labels) and the text.
    std::function<void(TCustomChartAxis&, TChartSeries*, int, std::string&)> OnGetAxisLabel;
    // Delivers custom label values one at a time: the handler clears `stop` to deliver `value`.
    std::function<void(TCustomChartAxis&, int index, bool& stop, double& value)> OnGetNextAxisLabel;

    // The screen boxes of the labels the axes have written on this picture in a turned view, where the
    // turn may bring the labels of two axes together: a label that would touch one of them is left out.
    std::vector<PixelRect> TurnedLabelBoxes;
    // The screen boxes of the axes' titles in such a view, known before any axis draws its labels: a
    // label that would touch another axis' title is left out too.
    std::vector<std::pair<const TCustomChartAxis*, PixelRect>> TurnedTitleBoxes;
    // The screen boxes of the value labels that a vertical axis brings inside the chart's picture of a
    // zoomed or moved view, and of the depth axis' names where a turned view stands them one below another,
    // known before any axis draws: where two axes' texts meet at a corner, these keep it and another axis'
    // label that would touch one is left out.
    std::vector<std::pair<const TCustomChartAxis*, PixelRect>> ReservedLabelBoxes;
};

enum class TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };

class TChartAxisTitle {
public:
    explicit TChartAxisTitle(TCustomChartAxis& axis) : axis_(axis) {}
    int Angle() const { return angle_; }
    void SetAngle(int value);  // 0..359, else ChartException naming "Axis Title"
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& value);
    void Assign(const TChartAxisTitle& other);

private:
    friend class TCustomChartAxis;
    TCustomChartAxis& axis_;
    int angle_ = 0;
    std::string caption_;
    Font font_;
};

class TCustomChartAxis {
public:
    TCustomChartAxis(TAxisHost* chart, TAxisSide side);
    virtual ~TCustomChartAxis() = default;
    TCustomChartAxis(const TCustomChartAxis&) = delete;
    TCustomChartAxis& operator=(const TCustomChartAxis&) = delete;

    // Role, fixed at creation.
    TAxisHost* ParentChart() const { return chart_; }
    TAxisSide Side() const { return side_; }
    bool Horizontal() const { return side_ == TAxisSide::Top || side_ == TAxisSide::Bottom; }
    bool OppositeSide() const { return side_ == TAxisSide::Top || side_ == TAxisSide::Right || side_ == TAxisSide::Depth; }
    bool DepthRole() const { return side_ == TAxisSide::Depth; }
    // The title's own angle: 0 for horizontal axes, 90 left, 270 right.
    int DefaultTitleAngle() const;

    // Settings.
    bool Automatic() const { return automatic_; }
    void SetAutomatic(bool value);
    bool AutomaticMaximum() const { return automaticMaximum_; }
    void SetAutomaticMaximum(bool value);
    bool AutomaticMinimum() const { return automaticMinimum_; }
    void SetAutomaticMinimum(bool value);
    double Increment() const { return increment_; }
    void SetIncrement(double value);
    double Maximum() const { return maximum_; }
    void SetMaximum(double value);
    double Minimum() const { return minimum_; }
    void SetMinimum(double value);
    bool Logarithmic() const { return logarithmic_; }
    void SetLogarithmic(bool value);
    int LogarithmicBase() const { return logarithmicBase_; }
    void SetLogarithmicBase(int value);
    TChartAxisPen Axis;
    TChartAxisTitle Title{*this};
    int TitleSize() const { return titleSize_; }
    void SetTitleSize(int value) { Change(titleSize_, value); }
    TDottedGrayPen Grid;
    bool GridCentered() const { return gridCentered_; }
    void SetGridCentered(bool value) { Change(gridCentered_, value); }
    bool Labels() const { return labels_; }
    void SetLabels(bool value) { Change(labels_, value); }
    int LabelsAngle() const { return labelsAngle_; }
    void SetLabelsAngle(int value);  // 0..359, else ChartException naming "Axis Labels"
    const Font& LabelsFont() const { return labelsFont_; }
    void SetLabelsFont(const Font& value);
    bool LabelsOnAxis() const { return labelsOnAxis_; }
    void SetLabelsOnAxis(bool value) { Change(labelsOnAxis_, value); }
    int LabelsSeparation() const { return labelsSeparation_; }
    void SetLabelsSeparation(int value);
    int LabelsSize() const { return labelsSize_; }
    void SetLabelsSize(int value) { Change(labelsSize_, value); }
    TAxisLabelStyle LabelStyle() const { return labelStyle_; }
    void SetLabelStyle(TAxisLabelStyle value) { Change(labelStyle_, value); }
    const std::string& AxisValuesFormat() const { return axisValuesFormat_; }
    void SetAxisValuesFormat(const std::string& value) { Change(axisValuesFormat_, value); }
    const std::string& DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const std::string& value) { Change(dateTimeFormat_, value); }
    bool ExactDateTime() const { return exactDateTime_; }
    void SetExactDateTime(bool value) { Change(exactDateTime_, value); }
    bool RoundFirstLabel() const { return roundFirstLabel_; }
    void SetRoundFirstLabel(bool value) { Change(roundFirstLabel_, value); }
    bool LabelsMultiLine() const { return labelsMultiLine_; }
    void SetLabelsMultiLine(bool value) { Change(labelsMultiLine_, value); }
    int MinorTickCount() const { return minorTickCount_; }
    void SetMinorTickCount(int value) { Change(minorTickCount_, value); }
    int MinorTickLength() const { return minorTickLength_; }
    void SetMinorTickLength(int value) { Change(minorTickLength_, value); }
    TDarkGrayPen MinorTicks;
    TDarkGrayPen Ticks;
    TDarkGrayPen TicksInner;
    int TickInnerLength() const { return tickInnerLength_; }
    void SetTickInnerLength(int value) { Change(tickInnerLength_, value); }
    int TickLength() const { return tickLength_; }
    void SetTickLength(int value) { Change(tickLength_, value); }
    bool TickOnLabelsOnly() const { return tickOnLabelsOnly_; }
    void SetTickOnLabelsOnly(bool value) { Change(tickOnLabelsOnly_, value); }
    bool Inverted() const { return inverted_; }
    void SetInverted(bool value) { Change(inverted_, value); }
    // Stores Inverted without repainting.
    void SetInvertedQuiet(bool value) { inverted_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Change(visible_, value); }
    double StartPosition() const { return startPosition_; }
    void SetStartPosition(double value) { Change(startPosition_, value); }
    double EndPosition() const { return endPosition_; }
    void SetEndPosition(double value) { Change(endPosition_, value); }
    double PositionPercent() const { return positionPercent_; }
    void SetPositionPercent(double value) { Change(positionPercent_, value); }

    // Fixed limits: switches the automatic flags off without repainting; the smaller value becomes the
    // minimum, and a range under 1e-10 is widened to 1e-10.
    void SetRange(double aMin, double aMax);
    // Copies every setting and the depth role.
    virtual void Assign(const TCustomChartAxis& other);

    // Working state.
    double LowLimit = 0, HighLimit = 0, LimitRange = 0;
    bool IsDateTime = false;
    int StartPixel = 0, EndPixel = 0, PixelLength = 0, CenterPixel = 0;
    int LinePixel = 0, LabelsPixel = 0, TitlePixel = 0;

    // Whether the first active series that uses this axis keeps date-time values along it.
    bool IsDateTimeAxis() const;
    // The limits that automatic flags take from the series.
    void CalcAutoMinMax(double& min, double& max) const;
    // Automatic limits into Minimum and Maximum, and those into the working limits.
    void AdjustMaxMin();

    // Value and pixel conversions.
    int ValueToPixel(double value) const { return Horizontal() ? HorizPosOfValue(value) : VertPosOfValue(value); }
    int HorizPosOfValue(double value) const;
    int VertPosOfValue(double value) const;
    int ValueToPixelLength(double value) const;
    double PixelToValue(int pixel) const;

    // The pixel extent from the chart rectangle and StartPosition/EndPosition.
    void CalcExtent(const PixelRect& chartRect);
    // Sets the extent and recomputes PixelLength and CenterPixel.
    void SetPixels(int startPixel, int endPixel);
    // Leaves `low` pixels free at the start and `high` at the end by widening the limits.
    void ShrinkForMargins(int low, int high);
    // Without layout, places line, labels and title from the chart rectangle; with it, also takes the
    // title, label and tick space off the rectangle's side.
    void PlaceInRect(PixelRect& rect, bool layout);
    // The pixel of the axis line: the chart rectangle's side shifted by PositionPercent.
    int AxisLinePosition(const PixelRect& chartRect) const;

    int OuterTicksSize() const;
    // Places the axis line on its side of the chart rectangle, its labels beyond the ticks and the wall,
    // and its title beyond the labels (a chart rectangle moved after the layout takes its axes along).
    void PlaceBesideRect(const PixelRect& chartRect);
    // The pixel across the axis where the room of its labels and title ends, outward of the line.
    int OuterEdge() const;
    int LabelsSpace() const;
    // The height of one line of the labels, as written.
    int LabelsLineHeight() const;
    int TitleSpace() const;
    // Labels and increments (axis_labels.cpp).
    // The label text of a value: a number in AxisValuesFormat, or a date (nothing for a negative one).
    std::string FormatLabel(double value) const { return FormatLabelText(value, true, IsDateTime); }
    // The same without asking the chart's OnGetAxisLabel, and as a date whenever the axis' series keep
    // dates, whether or not the axis has been drawn (legend texts).
    std::string LabelTextOf(double value) const { return FormatLabelText(value, false, IsDateTimeAxis()); }
    TAxisLabelStyle ResolvedLabelStyle() const;
    // The label step that keeps labels of the limits apart along the axis' pixels.
    double CalcLabelsIncrement() const;
    // The step that allows at most `maxLabels` labels.
    double IncrementForLabelCount(int maxLabels) const;
    // The widest label's text width (plus a blank).
    virtual int WidestLabel() const;
    // How many value labels the axis writes with the step it chooses for its present extent and place (0
    // when it writes no value labels).
    std::size_t ValueLabelCount() const;
    // Labels of a turned 3D view, as they stand on the screen (axis_turned_labels.cpp).
    struct TurnedLabelPlace {
        // The side the labels read on, on the screen: the axis' own, or the one the turn shows it as.
        TAxisSide side = TAxisSide::Bottom;
        // The unit direction on the screen across the projected axis, away from the projected chart.
        double outX = 0, outY = 0;
        // The depth the axis and its labels stand at.
        int z = 0;
    };
    struct TurnedLabel {
        std::vector<Point> anchors;  // of each line, on the screen
        unsigned align = 0;
        PixelRect box;
    };
    // Where the labels of a side axis stand in a turned view; none where they are written flat.
    std::optional<TurnedLabelPlace> TurnedPlace() const;
    // How far labels and title reach across the axis line on the screen in a turned view: the room
    // between the line and the labels, the labels' size and the title's across the side they read on.
    int TurnedLabelsReach(const TurnedLabelPlace& place) const;
    // Draws title, labels with their ticks and grid, and the axis line. With `calcPosAxis` the line's
    // position is worked out from the chart rectangle first.
    void DrawAxis(bool calcPosAxis);

    // Whether (x, y) lies on the axis: between its ends, from its labels to 3 pixels beyond its line. In a
    // turned view, on the axis as the last drawing put it on the screen: its projected line, its labels'
    // boxes and the band between them.
    bool Clicked(int x, int y) const;

    // Draws the axis at given positions (its line at `posAxis`), the grid shown or hidden for this drawing
    // only, without working the line's position out again.
    void DrawAtPosition(int posLabels, int posTitle, int endPixel, int startPixel, bool showGrid, int posAxis);
    // The same with fixed limits and step; settings and working limits come back afterwards, also when
    // drawing fails.
    void DrawAtPositionWithRange(int posLabels, int posTitle, int endPixel, int startPixel, bool showGrid,
                                 int posAxis, double minimum, double maximum, double increment);

    // Writes the labels and title that the last DrawAxis brought inside the chart's picture from where a
    // zoom or a move of the view had carried them: the chart calls it once its series are drawn.
    void DrawDeferredTexts();
    // The screen box of the title where the view turns, zooms or moves the axis' texts; none otherwise.
    std::optional<PixelRect> ScreenTitleBox();
    // The screen boxes of the value labels a vertical axis will draw where a zoom or a move of the view
    // brings them inside the chart's picture, or where a turned view labels the axis with two values or
    // fewer; none otherwise (axis_screen_texts.cpp).
    std::vector<PixelRect> ScreenValueLabelBoxes();
    // The screen boxes of the depth axis' names where a turned view stands them one below another beside
    // the axis; none otherwise (axis_depth_titles.cpp).
    std::vector<PixelRect> ScreenDepthTitleBoxes() const;

    // The strip along the side of the chart's area that a zoomed or moved view's labels and title of this
    // axis take where the view carries them past that side: the chart keeps its walls, lines and series out
    // of it. None where the band stays where it stands.
    std::optional<PixelRect> LabelStrip();

    // Labels drawn by the last DrawAxis (value labels, capped), for tests and the chart's hit tests.
    int DrawnLabelCount = 0;

    // Draws the axis line with the current canvas pen.
    virtual void DrawAxisLine(int wallSize);
    // The row of the depth axis' line on the flat chart: below the chart, past the bottom wall.
    int DepthLineY() const;
    // Places at least `gap` apart, in the order of the `wanted` ones, each as near its wanted place as
    // the others leave room for (axis_depth_titles.cpp).
    static std::vector<double> SpreadApart(const std::vector<double>& wanted, double gap);

protected:
    void Repaint() { if (chart_) chart_->Repaint(); }
    template <class T> void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Repaint();
    }
    // Moves a coordinate `by` pixels outward: away from the chart rectangle on the axis' side.
    int Outward(int pixel, int by) const;
    double LogRange(double& logMin, double& logMax) const;
    bool RunsAlongAxis(int angle) const;
    // Start + offset (or start - offset) worked out in double, saturated at the int range.
    static int OffsetPixel(int start, double offset);
    // How far along `length` the value lies, LowLimit at 0 and HighLimit at `length`.
    double Along(double value, double length) const;
    void SetCanvasFont(const Font& font) const;
    // The rectangle's side is moved inward by `by`; answers the new edge.
    int ShrinkSide(PixelRect& rect, int by) const;
    // The shift of PositionPercent, in the direction the axis line moves.
    int PositionShift(const PixelRect& chartRect) const;

    std::string FormatLabelText(double value, bool withEvent, bool dateTime) const;
    int LabelSize(double value) const;  // across the label's direction of stacking
    void DrawValueLabels(double step, int dateStepIndex);
    // The values the value labels stand at for a step, from the highest down; each is worked out from its
    // index, so no drift of repeated subtraction reaches the texts (axis_label_form.cpp).
    std::vector<double> ValueLabelValues(double step, int dateStepIndex) const;
    // The date-time step index in force for a step (25 when none).
    int DateStepIndexFor(double step) const;
    // The label step, with the form of the labels chosen for it: the axis' format when it writes every
    // label apart and none wider than a third of the chart, else the shortest precision or exponent form
    // that does (a date with its time for date labels).
    double ChooseLabelStep() const;
    bool LabelFormFits(const std::vector<double>& values) const;
    // A text's size on the screen, with the zoom the canvas writes it at.
    int ZoomedTextWidth(std::string_view text) const;
    // The range in steps, also where the limits' difference overflows a double.
    double RangeInSteps(double step) const;
    int ZoomedFontHeight() const;
    // Whether a label's box keeps apart from the last label drawn on this axis (by LabelsSeparation per
    // cent of its size); a label that does is remembered as the last one.
    bool KeepsApartFromLastLabel(const PixelRect& box);
    // Whether two label boxes, each grown by half the separation of its own size on every side, meet.
    bool LabelBoxesMeet(const PixelRect& a, const PixelRect& b) const;
    // The screen box of a label's lines written at `angle` from (x, y) with `align`; at depth `z` when the
    // anchor is projected.
    PixelRect LabelBox(int x, int y, unsigned align, int angle, int dx, int dy, const std::vector<std::string>& lines,
                       int z, bool projected) const;
    // The screen box of lines written at `angle` with `align`, each from its own point on the screen.
    PixelRect LinesBox(const std::vector<Point>& anchors, unsigned align, int angle,
                       const std::vector<std::string>& lines) const;
    // A label's text cut at its line breaks.
    static std::vector<std::string> LabelLines(const std::string& text);
    // The corners on the screen of a text of `width` x `height` written at `angle` from `anchor` with `align`.
    static std::array<std::pair<double, double>, 4> TextCorners(Point anchor, unsigned align, int angle, double width,
                                                                double height);

    // How far across the projected axis line the labels at `pixel` begin: the room the flat chart keeps
    // between the line and its labels at least, however the turn shortens it.
    double TurnedLabelsStart(int pixel, const TurnedLabelPlace& place) const;
    // Where the labels at `pixel` stand on the screen in a turned view: their edge, before alignment.
    Point TurnedLabelAnchor(int pixel, const TurnedLabelPlace& place) const;
    // How far across the projected axis line the widest label reaches.
    double TurnedLabelsEdge(const TurnedLabelPlace& place) const;
    // Where the title stands in a turned view, its alignment, and how far across the line it reaches.
    Point TurnedTitleAnchor(const TurnedLabelPlace& place, unsigned& align, double& reach) const;
    // The range across the axis, measured from `from`, that a text of `width` x `height` written at
    // `angle` from `anchor` with `align` covers.
    static void TurnedTextAcross(Point from, Point anchor, unsigned align, int angle, double width, double height,
                                 const TurnedLabelPlace& place, double& low, double& high);
    // The title of a turned view: centred on the axis beyond its labels, on the side the turn shows.
    void DrawTurnedTitle(const TurnedLabelPlace& place);
    // A label at `pixel` in a turned view: beyond the projected axis line on the side away from the
    // chart, a tick's room at least from the line however the turn shortens the room across the axis.
    TurnedLabel PlaceTurnedLabel(int pixel, const std::vector<std::string>& lines, const TurnedLabelPlace& place) const;
    // The label step of a turned view: from the length and direction of the axis on the screen and the
    // labels' boxes there, grown to the next step until every value label of the step keeps apart. The
    // place of a side axis' labels, or none for the depth axis.
    double TurnedLabelsIncrement(const TurnedLabelPlace* place) const;
    // Whether the value labels of a step all keep apart from their neighbours, as a turned view places
    // them (at `place`, or at their depths for the depth axis) or as the flat chart does.
    bool ValueLabelsApart(double step, const std::optional<TurnedLabelPlace>& place) const;
    // The step for at most `maxLabels` labels, widened until the value labels of the step keep apart.
    double StepKeepingLabelsApart(int maxLabels, const std::optional<TurnedLabelPlace>& place) const;
    // The screen box of the label of a value as the flat chart (or an orthogonal view) draws it.
    PixelRect FlatLabelBox(double value) const;
    // The screen box of the label of a value as a turned view draws it.
    PixelRect TurnedLabelBox(double value, const TurnedLabelPlace* place) const;
    // Whether a point lies on the axis as a turned view draws it (axis_turned_labels.cpp).
    bool TurnedClicked(int x, int y) const;
    // The screen point of the axis at `pixel` along it and `across` the chart, at depth z.
    Point ProjectedAxisPoint(int pixel, int across, int z) const;
    // Whether the labels and title this axis writes flat are carried to the screen by the projection of
    // an orthogonal view (its zoom and offsets), at the front plane (axis_screen_texts.cpp).
    bool ProjectsFlatTexts() const;
    // Where a point of the flat chart's texts stands on the screen: projected where the view projects
    // them, then moved by the shift that keeps the axis' texts inside the area the picture is cut to.
    Point ScreenTextPoint(int x, int y) const;
    // The shift on the screen that brings the band of this axis' labels and title back inside the area
    // the picture is cut to, where a zoom or a move carries it out; none otherwise.
    // With `inner`, where the band's edge on the chart's side lies across the screen once moved.
    Point TextBandShift(int* inner = nullptr) const;
    // The set-up of one drawing of the axis' texts: the turned place, the label step, the band's shift or
    // level row and its strip. Answers the step.
    double PrepareScreenTexts();
    // Clears what PrepareScreenTexts set for the drawing at the end of it.
    struct ScreenTextsDone {
        TCustomChartAxis& axis;
        ~ScreenTextsDone() { axis.stripEdge_.reset(), axis.stripInner_.reset(); }
    };
    // The move that puts the title's box of a level row below (above) the labels at the area's side, whole
    // inside the area.
    Point StripTitleShift(const PixelRect& box) const;
    // Where a turned view lays its labels in one level row along the area's side: the row their outer
    // edges stand on. None otherwise.
    std::optional<int> stripEdge_;
    // The edge across the screen of the band on the chart's side, where the band was moved into the area.
    std::optional<int> stripInner_;
    // Whether a label's screen box lies along the axis inside the area the picture is cut to, where a
    // zoom or a move of the view may carry labels past its ends.
    bool LabelInsideArea(const PixelRect& box) const;
    static PixelRect Shifted(const PixelRect& r, Point by);
    // Writes a label's or the title's text at a point on the screen in the canvas' font and alignment, or,
    // where the text was brought inside the chart's picture, keeps it to be written after the series.
    void WriteAxisText(Point at, int angle, const std::string& text);
    struct DeferredText {
        Font font;
        unsigned align = 0;
        Point at;
        int angle = 0;
        std::string text;
    };
    std::vector<DeferredText> deferredTexts_;
    void DrawLogarithmicLabels();
    bool DrawCustomLabels();
    // Ticks and grid at `pixel`, and the text unless `show` is false (a label the overlap test hid).
    void DrawLabel(int pixel, double value, const std::string& text, bool show = true);
    void DrawTicksAndGrid(int pixel, double value);
    void DrawTick(int pixel, int from, int length);
    void DrawTitle();
    void DrawSeriesLabels(bool marks);
    // A label of a point on the axis: where it stands, its value and its text.
    struct SeriesLabel {
        int pixel = 0;
        double value = 0;
        std::string text;
        // False for a name with no room for even its first letter: its tick is drawn, not its text.
        bool shown = true;
    };
    // The step through the points' labels of a turned view: the smallest that keeps every label it takes
    // apart from the next one it takes on the screen (axis_turned_labels.cpp).
    std::size_t TurnedSeriesLabelsStep(const std::vector<SeriesLabel>& labels) const;
    // The series' names along the depth axis (axis_depth_titles.cpp).
    void DrawDepthTitles();
    // The depth axis' names, each at its slot's pixel along the depth, each shortened to the width the
    // chart gives the names.
    std::vector<SeriesLabel> DepthTitles() const;
    // A name each of whose lines is at most `width` wide: a line wider keeps the most of its start that
    // fits with an ellipsis after it, and is left out where not even one character fits so.
    std::string DepthNameWithin(const std::string& text, double width) const;
    // The screen points (top left) of the depth axis' names one below another beside the axis, where the
    // names written at their slots would cover one another; none where they keep apart there. A name the
    // column leaves out (it keeps only every k-th slot's where all do not fit beside the axis) has none.
    std::vector<std::optional<Point>> DepthTitlesColumn(const std::vector<SeriesLabel>& titles) const;
    // Where the depth axis' name being drawn stands on the screen instead of at its slot's point.
    std::optional<Point> depthTextAt_;
    // Whether a name of that column stands whole inside the chart's area.
    bool DepthColumnNameInsideArea(const PixelRect& box) const;
    // The text alignment that puts a block of lines at `angle` outward of an edge on `side`, centred
    // across; dx and dy move the first line's point in the text's own frame.
    unsigned OutwardAlignment(int angle, int lineCount, int lineHeight, int& dx, int& dy, TAxisSide side) const;
    // An offset in the frame of a text at `angle` (x along its lines, `down` down them) on the screen.
    static Point TurnedOffset(int angle, int dx, int down);
    // The depth a turned 3D view projects an axis and its texts at (the back plane for the top and right
    // axes, the front for the others); none where texts are written flat.
    std::optional<int> AxisTextDepth() const;
    void DrawGridLine(int pixel);

    // State of one drawing.
    double labelStep_ = 0;
    // The form of the value labels: 0 the axis' format, n > 0 n significant digits (exponent form where it
    // is shorter), -1 a date with its time.
    mutable int labelForm_ = 0;
    // The step the value labels' texts are written for: date labels less than a minute apart show seconds.
    mutable double textStep_ = 0;
    bool hasLastLabelBox_ = false;
    PixelRect lastLabelBox_;
    // Where the labels stand on the screen in a turned view, for this drawing.
    std::optional<TurnedLabelPlace> turnedPlace_;
    // The screen boxes of the labels a turned view drew on this axis, for the click test.
    std::vector<PixelRect> turnedLabelBoxes_;
    int previousTick_ = -1;
    int wall_ = 0;
    // The shift of this drawing's labels and title on the screen (TextBandShift).
    Point textShift_{};
    // Whether a label's screen box meets a label or the title of another axis written on this picture.
    bool MeetsOtherAxisTexts(const PixelRect& box) const;
    // Whether the last label tried was left out for meeting another axis' label.
    bool metOtherAxis_ = false;

private:
    TAxisHost* chart_;
    TAxisSide side_;
    bool automatic_ = true, automaticMaximum_ = true, automaticMinimum_ = true;
    double increment_ = 0, maximum_ = 0, minimum_ = 0;
    bool logarithmic_ = false;
    int logarithmicBase_ = 10;
    int titleSize_ = 0;
    bool gridCentered_ = false;
    bool labels_ = true;
    int labelsAngle_ = 0;
    Font labelsFont_;
    bool labelsOnAxis_ = true;
    int labelsSeparation_ = 10;
    int labelsSize_ = 0;
    TAxisLabelStyle labelStyle_ = TAxisLabelStyle::talAuto;
    std::string axisValuesFormat_ = "#,##0.###";
    std::string dateTimeFormat_;
    bool exactDateTime_ = true, roundFirstLabel_ = true, labelsMultiLine_ = false;
    int minorTickCount_ = 3, minorTickLength_ = 2, tickInnerLength_ = 0, tickLength_ = 4;
    bool tickOnLabelsOnly_ = true, inverted_ = false, visible_ = true;
    double startPosition_ = 0, endPosition_ = 100, positionPercent_ = 0;
};

// The four side axes.
class TChartAxis : public TCustomChartAxis {
public:
    TChartAxis(TAxisHost* chart, TAxisSide side) : TCustomChartAxis(chart, side) {}
};

// The depth axis of a 3D chart: hidden unless asked for.
class TChartDepthAxis : public TCustomChartAxis {
public:
    explicit TChartDepthAxis(TAxisHost* chart);
};

}  // namespace fv
