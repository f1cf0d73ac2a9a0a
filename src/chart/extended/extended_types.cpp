// The property tables of the grid and shape series and their registration.
#include "chart/extended/extended_types.h"

#include <climits>

#include "chart/chart_properties.h"
#include "chart/series/series_registration.h"
#include "chart/series_types.h"

namespace fv {
namespace {

// Gives each shape style the text name that the Style property takes through t.Enum.
const EnumNames<TChartShapeStyle> ShapeStyleNames = {
    {chasRectangle, "chasRectangle"}, {chasCircle, "chasCircle"}, {chasVertLine, "chasVertLine"},
    {chasHorizLine, "chasHorizLine"}, {chasTriangle, "chasTriangle"}, {chasInvertTriangle, "chasInvertTriangle"},
    {chasLine, "chasLine"}, {chasDiamond, "chasDiamond"}, {chasCube, "chasCube"}, {chasCross, "chasCross"},
    {chasDiagCross, "chasDiagCross"}, {chasStar, "chasStar"}, {chasPyramid, "chasPyramid"},
    {chasInvertPyramid, "chasInvertPyramid"}};
const EnumNames<TChartShapeXYStyle> XYStyleNames = {
    {xysPixels, "xysPixels"}, {xysAxis, "xysAxis"}, {xysAxisOrigin, "xysAxisOrigin"}};
// Only these three TAlignment values have names for the Alignment property of the shape table.
const EnumNames<TAlignment> AlignmentNames = {
    {TAlignment::taLeftJustify, "taLeftJustify"}, {TAlignment::taRightJustify, "taRightJustify"},
    {TAlignment::taCenter, "taCenter"}};

const EnumNames<TCandleStyle> CandleStyleNames = {{csCandleStick, "csCandleStick"}, {csCandleBar, "csCandleBar"}};
const EnumNames<TErrorSeriesStyle> ErrorStyleNames = {
    {essLeft, "essLeft"}, {essRight, "essRight"}, {essLeftRight, "essLeftRight"},
    {essTop, "essTop"},   {essBottom, "essBottom"}, {essTopBottom, "essTopBottom"}};
// The two width units the ErrorWidthUnits property can name; ErrorSettings uses this for both
// error series tables.
const EnumNames<TErrorWidthUnits> ErrorWidthUnitsNames = {{ewuPercent, "ewuPercent"}, {ewuPixels, "ewuPixels"}};

// What the polar and the radar store alike. The angle and radius increments are the axes' own and are
// stored with the axes.
template <class T> void PolarSettings(PropertyTable<T>& t) {
    // Both the polar and the radar tables start from the generic series table, so they carry every
    // property that SeriesProperties declares.
    t.Inherit(SeriesProperties());
    // Brush is a nested object. The lambda hands the table the series' own TChartBrush, and
    // BrushProperties describes that brush's fields.
    t.Object("Brush", [](T& s) -> TChartBrush& { return s.Brush; }, BrushProperties());
    t.Colour("CircleBackColor", &T::CircleBackColor, &T::SetCircleBackColor);
    t.Bool("CircleLabels", &T::CircleLabels, &T::SetCircleLabels);
    t.FontValue("CircleLabelsFont", &T::CircleLabelsFont, &T::SetCircleLabelsFont);
    t.Bool("CircleLabelsRotated", &T::CircleLabelsRotated, &T::SetCircleLabelsRotated);
    t.Object("CirclePen", [](T& s) -> TChartPen& { return s.CirclePen; }, PenProperties());
    t.Bool("Circled", &T::Circled, &T::SetCircled);
    t.Bool("CloseCircle", &T::CloseCircle, &T::SetCloseCircle);
    // The custom radii are held to 0..1000000 by the last two arguments, unlike most Int
    // properties in this file, which take the whole int range.
    t.Int("CustomXRadius", &T::CustomXRadius, &T::SetCustomXRadius, 0, 1000000);
    t.Int("CustomYRadius", &T::CustomYRadius, &T::SetCustomYRadius, 0, 1000000);
    // Pen goes through SeriesColouredObject rather than t.Object, as the coloured pens and brushes
    // do elsewhere in this file.
    SeriesColouredObject(t, "Pen", [](T& s) -> TChartPen& { return s.Pen; }, PenProperties());
    t.Object("Pointer", [](T& s) -> TSeriesPointer& { return s.Pointer; }, PointerProperties());
}

template <class T> void ErrorSettings(PropertyTable<T>& t) {
    // Both error series are described on top of the bar table, so they also carry every bar
    // property.
    t.Inherit(BarProperties());
    // The predicate given with ErrorPen is true only when DrawsBars() returns false. It is wrapped
    // in a std::function taking the series by const reference.
    SeriesColouredObject(t, "ErrorPen", [](T& s) -> TChartPen& { return s.ErrorPen; }, PenProperties(),
                         std::function<bool(const T&)>([](const T& s) { return !s.DrawsBars(); }));
    // ErrorValues is held by pointer and dereferenced here, so it must exist whenever the table
    // reads or writes this property.
    t.Object("ErrorValues", [](T& s) -> TChartValueList& { return *s.ErrorValues; }, ValueListProperties());
    t.Int("ErrorWidth", &T::ErrorWidth, &T::SetErrorWidth, INT_MIN, INT_MAX);
    t.Enum("ErrorWidthUnits", &T::ErrorWidthUnits, &T::SetErrorWidthUnits, ErrorWidthUnitsNames);
}

}  // namespace

const PropertyTable<TCustom3DSeries>& Custom3DProperties() {
    // The table is a function-local static built by the lambda on the first call and returned by
    // reference after that; C++ makes that first build thread-safe. Tables that inherit this one
    // build it first.
    static const PropertyTable<TCustom3DSeries> table = [] {
        using S = TCustom3DSeries;
        PropertyTable<S> t;
        t.Inherit(SeriesProperties());
        t.Int("TimesZOrder", &S::TimesZOrder, &S::SetTimesZOrder, INT_MIN, INT_MAX);
        // As with ErrorValues, the Z list is reached through a pointer that the TCustom3DSeries
        // constructor creates.
        t.Object("ZValues", [](S& s) -> TChartValueList& { return *s.ZValues; }, ValueListProperties());
        return t;
    }();
    return table;
}

const PropertyTable<TCustom3DGridSeries>& GridProperties() {
    static const PropertyTable<TCustom3DGridSeries> table = [] {
        using S = TCustom3DGridSeries;
        PropertyTable<S> t;
        // The grid table inherits the 3D table, which inherits the series table, so grid series
        // get Z values and TimesZOrder as well.
        t.Inherit(Custom3DProperties());
        // A changed count makes SetNumXValues regenerate the grid through FillGridValues, which
        // does nothing unless CanFillGrid() holds. SetNumZValues works the same way.
        t.Int("NumXValues", &S::NumXValues, &S::SetNumXValues, INT_MIN, INT_MAX);
        t.Int("NumZValues", &S::NumZValues, &S::SetNumZValues, INT_MIN, INT_MAX);
        // In CellColorOf a colour range wins over the palette. The palette is used only when the
        // range is off and the palette has entries.
        t.Bool("UseColorRange", &S::UseColorRange, &S::SetUseColorRange);
        // While a chart is loading, SetUsePalette leaves the palette empty. PrepareValues fills it
        // once points exist.
        t.Bool("UsePalette", &S::UsePalette, &S::SetUsePalette);
        // Any int is accepted here. SetPaletteSteps clears the palette while loading, and
        // otherwise FillPalette caps the count at MaxPaletteSteps and leaves the palette empty for
        // zero or less.
        t.Int("PaletteSteps", &S::PaletteSteps, &S::SetPaletteSteps, INT_MIN, INT_MAX);
        // Both colour setters rerun CalcColorRange. With the range on, the smallest Y is drawn in
        // EndColor and the largest in StartColor.
        t.Colour("StartColor", &S::StartColor, &S::SetStartColor);
        t.Colour("EndColor", &S::EndColor, &S::SetEndColor);
        return t;
    }();
    return table;
}

const PropertyTable<TSurfaceSeries>& SurfaceProperties() {
    static const PropertyTable<TSurfaceSeries> table = [] {
        using S = TSurfaceSeries;
        PropertyTable<S> t;
        // Surface and contour both build on the grid table and add only their own drawing
        // properties.
        t.Inherit(GridProperties());
        t.Object("Pen", [](S& s) -> TChartPen& { return s.Pen; }, PenProperties());
        t.Object("Brush", [](S& s) -> TChartBrush& { return s.Brush; }, BrushProperties());
        t.Bool("WireFrame", &S::WireFrame, &S::SetWireFrame);
        t.Bool("DotFrame", &S::DotFrame, &S::SetDotFrame);
        return t;
    }();
    return table;
}

const PropertyTable<TContourSeries>& ContourProperties() {
    static const PropertyTable<TContourSeries> table = [] {
        using S = TContourSeries;
        PropertyTable<S> t;
        t.Inherit(GridProperties());
        // Any stored count is taken; the setter keeps it to the level table's 1..251.
        t.Int("NumLevels", &S::NumLevels, &S::SetNumLevels, INT_MIN, INT_MAX);
        // YPosition is a double with no bounds given, unlike the Int properties.
        t.Double("YPosition", &S::YPosition, &S::SetYPosition);
        t.Bool("YPositionLevel", &S::YPositionLevel, &S::SetYPositionLevel);
        t.Object("Pen", [](S& s) -> TChartPen& { return s.Pen; }, PenProperties());
        return t;
    }();
    return table;
}

const PropertyTable<TChartShape>& ShapeProperties() {
    static const PropertyTable<TChartShape> table = [] {
        using S = TChartShape;
        PropertyTable<S> t;
        t.Inherit(SeriesProperties());
        // The shape table inherits only the series table, not the 3D or grid tables.
        t.Enum("Style", &S::Style, &S::SetStyle, ShapeStyleNames);
        t.Enum("XYStyle", &S::XYStyle, &S::SetXYStyle, XYStyleNames);
        t.Enum("Alignment", &S::Alignment, &S::SetAlignment, AlignmentNames);
        SeriesColouredObject(t, "Brush", [](S& s) -> TChartBrush& { return s.Brush; }, BrushProperties());
        t.Object("Pen", [](S& s) -> TChartPen& { return s.Pen; }, PenProperties());
        // Font is read through ShapeFont but written through SetFont.
        t.FontValue("Font", &S::ShapeFont, &S::SetFont);
        t.Strings("Text", &S::Text, &S::SetText);
        t.Bool("Transparent", &S::Transparent, &S::SetTransparent);
        t.Bool("RoundRectangle", &S::RoundRectangle, &S::SetRoundRectangle);
        return t;
    }();
    return table;
}

const PropertyTable<TPolarSeries>& PolarProperties() {
    static const PropertyTable<TPolarSeries> table = [] {
        PropertyTable<TPolarSeries> t;
        // The polar table is the shared polar settings plus RotationAngle, which is held to
        // 0..359.
        PolarSettings(t);
        t.Int("RotationAngle", &TPolarSeries::RotationAngle, &TPolarSeries::SetRotationAngle, 0, 359);
        return t;
    }();
    return table;
}

const PropertyTable<TRadarSeries>& RadarProperties() {
    static const PropertyTable<TRadarSeries> table = [] {
        PropertyTable<TRadarSeries> t;
        // The radar table is exactly the shared polar settings, with nothing added.
        PolarSettings(t);
        return t;
    }();
    return table;
}

const PropertyTable<TCandleSeries>& CandleProperties() {
    static const PropertyTable<TCandleSeries> table = [] {
        using S = TCandleSeries;
        PropertyTable<S> t;
        t.Inherit(SeriesProperties());
        t.Enum("CandleStyle", &S::CandleStyle, &S::SetCandleStyle, CandleStyleNames);
        t.Int("CandleWidth", &S::CandleWidth, &S::SetCandleWidth, INT_MIN, INT_MAX);
        t.Bool("Dark3D", &S::Dark3D, &S::SetDark3D);
        t.Colour("DownCloseColor", &S::DownCloseColor, &S::SetDownCloseColor);
        t.Bool("Draw3D", &S::Draw3D, &S::SetDraw3D);
        // The candle pen is reached by calling Pen(), not through a field as in the other tables.
        t.Object("Pen", [](S& s) -> TChartPen& { return s.Pen(); }, PenProperties());
        t.Bool("ShowCloseTick", &S::ShowCloseTick, &S::SetShowCloseTick);
        t.Bool("ShowOpenTick", &S::ShowOpenTick, &S::SetShowOpenTick);
        t.Colour("UpCloseColor", &S::UpCloseColor, &S::SetUpCloseColor);
        // The high, low and close lists are exposed as nested value lists, each held by pointer.
        t.Object("HighValues", [](S& s) -> TChartValueList& { return *s.HighValues; }, ValueListProperties());
        t.Object("LowValues", [](S& s) -> TChartValueList& { return *s.LowValues; }, ValueListProperties());
        t.Object("CloseValues", [](S& s) -> TChartValueList& { return *s.CloseValues; }, ValueListProperties());
        return t;
    }();
    return table;
}

const PropertyTable<TVolumeSeries>& VolumeProperties() {
    static const PropertyTable<TVolumeSeries> table = [] {
        PropertyTable<TVolumeSeries> t;
        t.Inherit(SeriesProperties());
        t.Object("LinePen", [](TVolumeSeries& s) -> TChartPen& { return s.LinePen; }, PenProperties());
        return t;
    }();
    return table;
}

const PropertyTable<TErrorSeries>& ErrorProperties() {
    static const PropertyTable<TErrorSeries> table = [] {
        PropertyTable<TErrorSeries> t;
        ErrorSettings(t);
        // Only the error series adds ErrorStyle; the error bar table is the shared error settings
        // alone.
        t.Enum("ErrorStyle", &TErrorSeries::ErrorStyle, &TErrorSeries::SetErrorStyle, ErrorStyleNames);
        return t;
    }();
    return table;
}

const PropertyTable<TErrorBarSeries>& ErrorBarProperties() {
    static const PropertyTable<TErrorBarSeries> table = [] {
        PropertyTable<TErrorBarSeries> t;
        ErrorSettings(t);
        return t;
    }();
    return table;
}

// ------------------------------------------------------------ point 3D, bubble, arrow, gantt, Bezier

const PropertyTable<TPoint3DSeries>& Point3DProperties() {
    static const PropertyTable<TPoint3DSeries> table = [] {
        using S = TPoint3DSeries;
        PropertyTable<S> t;
        // Point 3D builds on the 3D table, not the grid table, so it has Z values but no grid
        // counts or palette.
        t.Inherit(Custom3DProperties());
        t.Object("Pointer", [](S& s) -> TSeriesPointer& { return s.Pointer; }, PointerProperties());
        t.Object("LinePen", [](S& s) -> TChartPen& { return s.LinePen; }, PenProperties());
        t.Double("DepthSize", &S::DepthSize, &S::SetDepthSize);
        return t;
    }();
    return table;
}

const PropertyTable<TBubbleSeries>& BubbleProperties() {
    static const PropertyTable<TBubbleSeries> table = [] {
        using S = TBubbleSeries;
        PropertyTable<S> t;
        // Bubble, arrow and Gantt inherit the point table rather than the generic series table.
        t.Inherit(PointProperties());
        t.Object("RadiusValues", [](S& s) -> TChartValueList& { return *s.RadiusValues; }, ValueListProperties());
        t.Bool("Squared", &S::Squared, &S::SetSquared);
        return t;
    }();
    return table;
}

const PropertyTable<TArrowSeries>& ArrowProperties() {
    static const PropertyTable<TArrowSeries> table = [] {
        using S = TArrowSeries;
        PropertyTable<S> t;
        t.Inherit(PointProperties());
        t.Object("EndXValues", [](S& s) -> TChartValueList& { return *s.EndXValues; }, ValueListProperties());
        t.Object("EndYValues", [](S& s) -> TChartValueList& { return *s.EndYValues; }, ValueListProperties());
        // Arrow sizes are held to at least 1.
        t.Int("ArrowWidth", &S::ArrowWidth, &S::SetArrowWidth, 1, 1000000);
        t.Int("ArrowHeight", &S::ArrowHeight, &S::SetArrowHeight, 1, 1000000);
        return t;
    }();
    return table;
}

const PropertyTable<TGanttSeries>& GanttProperties() {
    static const PropertyTable<TGanttSeries> table = [] {
        using S = TGanttSeries;
        PropertyTable<S> t;
        t.Inherit(PointProperties());
        t.Object("EndValues", [](S& s) -> TChartValueList& { return *s.EndValues; }, ValueListProperties());
        // NextTask is stored as a value list alongside the end values.
        t.Object("NextTask", [](S& s) -> TChartValueList& { return *s.NextTask; }, ValueListProperties());
        t.Object("ConnectingPen", [](S& s) -> TChartPen& { return s.ConnectingPen; }, PenProperties());
        return t;
    }();
    return table;
}

const PropertyTable<TBezierSeries>& BezierProperties() {
    static const PropertyTable<TBezierSeries> table = [] {
        using S = TBezierSeries;
        PropertyTable<S> t;
        t.Inherit(SeriesProperties());
        // As with the polar Pen, the line pen goes through SeriesColouredObject.
        SeriesColouredObject(t, "LinePen", [](S& s) -> TChartPen& { return s.LinePen; }, PenProperties());
        t.Object("Pointer", [](S& s) -> TSeriesPointer& { return s.Pointer; }, PointerProperties());
        // A count from a file is kept to what a curve can show: more pieces than pixels draw nothing more.
        t.Int("NumBezierPoints", &S::NumBezierPoints, &S::SetNumBezierPoints, 2, 10000);
        return t;
    }();
    return table;
}

void RegisterExtendedSeriesTypes() {
    // Each class is registered with its name, its table getter and a parent class name. The result
    // goes to RegisterSeriesType with a display name, a group and a number. Passing the getter
    // means a table is built only when it is first asked for.
    RegisterSeriesType(
        RegisterChartClass<TSurfaceSeries>("TSurfaceSeries", SurfaceProperties, "TCustom3DGridSeries"),
        "Surface", "Extended", 1);
    RegisterSeriesType(
        RegisterChartClass<TContourSeries>("TContourSeries", ContourProperties, "TCustom3DGridSeries"),
        "Contour", "Extended", 1);
    // The shape names TChartSeries as its parent, matching a table that inherits SeriesProperties
    // directly.
    RegisterSeriesType(
        RegisterChartClass<TChartShape>("TChartShape", ShapeProperties, "TChartSeries"), "Shape", "Standard", 2);
    RegisterSeriesType(
        RegisterChartClass<TPoint3DSeries>("TPoint3DSeries", Point3DProperties, "TCustom3DSeries"),
        "Point 3D", "Extended", 1);
    // Bubble, arrow and Gantt name TPointSeries as their parent, matching their tables' use of
    // PointProperties.
    RegisterSeriesType(
        RegisterChartClass<TBubbleSeries>("TBubbleSeries", BubbleProperties, "TPointSeries"),
        "Bubble", "Standard", 2);
    RegisterSeriesType(
        RegisterChartClass<TArrowSeries>("TArrowSeries", ArrowProperties, "TPointSeries"), "Arrow", "Standard", 2);
    RegisterSeriesType(
        RegisterChartClass<TGanttSeries>("TGanttSeries", GanttProperties, "TPointSeries"), "Gantt", "Standard", 1);
    RegisterSeriesType(
        RegisterChartClass<TBezierSeries>("TBezierSeries", BezierProperties, "TCustomSeries"),
        "Bezier", "Extended", 1);

    // Polar and radar share the parent TCustomPolarSeries, as they share PolarSettings.
    RegisterSeriesType(
        RegisterChartClass<TPolarSeries>("TPolarSeries", PolarProperties, "TCustomPolarSeries"),
        "Polar", "Extended", 2);
    RegisterSeriesType(
        RegisterChartClass<TRadarSeries>("TRadarSeries", RadarProperties, "TCustomPolarSeries"),
        "Radar", "Extended", 2);
    RegisterSeriesType(
        RegisterChartClass<TCandleSeries>("TCandleSeries", CandleProperties, "TOHLCSeries"), "Candle", "Extended", 1);
    RegisterSeriesType(
        RegisterChartClass<TVolumeSeries>("TVolumeSeries", VolumeProperties, "TCustomSeries"),
        "Volume", "Extended", 1);
    // The two error series name the same parent, TCustomErrorSeries, as they share ErrorSettings.
    RegisterSeriesType(
        RegisterChartClass<TErrorBarSeries>("TErrorBarSeries", ErrorBarProperties, "TCustomErrorSeries"),
        "Error Bar", "Extended", 1);
    RegisterSeriesType(
        RegisterChartClass<TErrorSeries>("TErrorSeries", ErrorProperties, "TCustomErrorSeries"),
        "Error", "Extended", 1);
}

}  // namespace fv
