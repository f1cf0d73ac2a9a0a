// The property tables of value lists, series and the fast line. A series' data sources are stored by
// component name and found again when loading ends; its function by its registered class name.
#include "chart/chart_properties.h"
#include "chart/series_types.h"

namespace fv {
namespace {

const EnumNames<TChartListOrder> OrderNames = {{loNone, "loNone"}, {loAscending, "loAscending"}, {loDescending, "loDescending"}};
// A custom axis is an object of its own that a file cannot name, so only the standard choices are stored.
const EnumNames<THorizAxis> HorizAxisNames = {{aTopAxis, "aTopAxis"}, {aBottomAxis, "aBottomAxis"}, {aBothHorizAxis, "aBothHorizAxis"}};
const EnumNames<TVertAxis> VertAxisNames = {{aLeftAxis, "aLeftAxis"}, {aRightAxis, "aRightAxis"}, {aBothVertAxis, "aBothVertAxis"}};
const EnumNames<TFunctionPeriodStyle> PeriodStyleNames = {{psNumPoints, "psNumPoints"}, {psRange, "psRange"}};
const EnumNames<TFunctionPeriodAlign> PeriodAlignNames = {{paFirst, "paFirst"}, {paCenter, "paCenter"}, {paLast, "paLast"}};

// "Function": an object whose first record is the function's class name, then the function's own
// properties by its registered table.
void WriteFunction(PropertyWriter& w, const TChartSeries& series, const TChartSeries* ref) {
    // A series with no function, or whose function's class is not registered, gets no "Function"
    // record at all.
    TChartFunction* function = series.SeriesFunction();
    const ChartClass* cls = function ? ChartClassOf(*function) : nullptr;
    if (!cls) return;
    // A new function of the same class stands for the defaults. It is passed only when the series
    // is written against a reference series. Without a reference, nullptr is passed and the
    // function's own values are compared against nothing.
    std::unique_ptr<Component> fresh(cls->Create(nullptr));
    w.BeginObject("Function");
    w.String("Class", cls->Name);
    cls->Properties().Write(w, *function, ref ? fresh.get() : nullptr);
    w.EndObject();
}

void ReadFunction(PropertyRecord& r, TChartSeries& series, const PropertyReadContext& ctx) {
    // The first record must be "Class", because the class decides which table reads the remaining
    // records. A missing first record, or one of another name, throws.
    ByteReader& in = r.AsObject();
    PropertyRecord cls(PropertyType::End, {}, ByteReader({}));
    if (!NextProperty(in, &cls) || cls.Name() != "Class") throw PropertyError("Invalid property value of Function");
    const ChartClass* functionClass = FindChartClass(cls.AsString());
    // An unknown class name throws before anything is created, and the error carries the name.
    if (!functionClass) throw PropertyError("Class " + cls.AsString() + " not found");
    std::unique_ptr<Component> made(functionClass->Create(nullptr));
    // A registered class that is not a function, such as a series class, is refused. The
    // unique_ptr frees the object it made when this throws.
    if (!dynamic_cast<TChartFunction*>(made.get())) throw PropertyError("Class " + functionClass->Name + " is not a function");
    // The rest of the object is read into the new function before the series sees it. If reading
    // throws, `made` still owns the function and frees it.
    functionClass->Properties().Read(in, *made, ctx);
    // The dynamic_cast above already checked the type, so the static_cast only changes the pointer
    // type of the released object.
    std::unique_ptr<TChartFunction> function(static_cast<TChartFunction*>(made.release()));
    // SetFunction takes a unique_ptr, so ownership of the function moves to the series.
    series.SetFunction(std::move(function));
}

}  // namespace

const PropertyTable<TChartFunction>& FunctionProperties() {
    // Each table is built by the lambda on the first call only. Later calls return the same table.
    static const PropertyTable<TChartFunction> table = [] {
        using F = TChartFunction;
        PropertyTable<F> t;
        t.Double("Period", &F::Period, &F::SetPeriod);
        t.Enum("PeriodStyle", &F::PeriodStyle, &F::SetPeriodStyle, PeriodStyleNames);
        t.Enum("PeriodAlign", &F::PeriodAlign, &F::SetPeriodAlign, PeriodAlignNames);
        return t;
    }();
    return table;
}

const PropertyTable<TChartValueList>& ValueListProperties() {
    static const PropertyTable<TChartValueList> table = [] {
        using L = TChartValueList;
        PropertyTable<L> t;
        t.Bool("DateTime", &L::DateTime, &L::SetDateTime);
        t.Double("Multiplier", &L::Multiplier, &L::SetMultiplier);
        t.Enum("Order", &L::Order, &L::SetOrder, OrderNames);
        t.String("ValueSource", &L::ValueSource, &L::SetValueSource);
        return t;
    }();
    return table;
}

const PropertyTable<TChartSeries>& SeriesProperties() {
    static const PropertyTable<TChartSeries> table = [] {
        using S = TChartSeries;
        PropertyTable<S> t;
        t.Bool("Active", &S::Active, &S::SetActive);
        t.Bool("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint);
        t.String("ColorSource", &S::ColorSource, &S::SetColorSource);
        // Values are limited to the 16-bit signed range, -32768 to 32767.
        t.Int("Cursor", &S::Cursor, &S::SetCursor, -32768, 32767);
        // One source goes by name; several as the list "DataSources". Both are looked up when loading ends.
        t.Add({"DataSource",
               [](PropertyWriter& w, const S& s, const S*) {
                   // Exactly one source goes under "DataSource". A series with no source writes
                   // neither record, and more than one source goes to "DataSources", so at most
                   // one of the two records is ever written.
                   if (s.DataSources().size() == 1) w.String("DataSource", s.DataSource()->Name());
               },
               [](PropertyRecord& r, S& s, const PropertyReadContext&) { s.ReadDataSourceNames({r.AsString()}); }});
        t.Add({"DataSources",
               [](PropertyWriter& w, const S& s, const S*) {
                   if (s.DataSources().size() > 1) w.Strings("DataSources", s.DataSourceNames());
               },
               [](PropertyRecord& r, S& s, const PropertyReadContext&) { s.ReadDataSourceNames(r.AsStrings()); }});
        t.Enum("HorizAxis", &S::HorizAxis, &S::SetHorizAxis, HorizAxisNames);
        t.Colour("SeriesColor", &S::SeriesColor, &S::SetSeriesColor);
        t.Bool("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend);
        t.String("Title", &S::Title, &S::SetTitle);
        t.String("ValueFormat", &S::ValueFormat, &S::SetValueFormat);
        t.String("PercentFormat", &S::PercentFormat, &S::SetPercentFormat);
        t.Enum("VertAxis", &S::VertAxis, &S::SetVertAxis, VertAxisNames);
        t.String("XLabelsSource", &S::XLabelsSource, &S::SetXLabelsSource);
        t.Object("Marks", [](S& s) -> TSeriesMarks& { return s.Marks(); }, MarksProperties());
        // XValues and YValues are reached through pointers, so a series read with this table needs
        // both lists to exist.
        t.Object("XValues", [](S& s) -> TChartValueList& { return *s.XValues; }, ValueListProperties());
        t.Object("YValues", [](S& s) -> TChartValueList& { return *s.YValues; }, ValueListProperties());
        t.Add({"Function", WriteFunction, ReadFunction});
        return t;
    }();
    return table;
}

const PropertyTable<TFastLineSeries>& FastLineProperties() {
    static const PropertyTable<TFastLineSeries> table = [] {
        PropertyTable<TFastLineSeries> t;
        // The inherited series properties come first, so a fast line is stored with every series
        // property followed by LinePen.
        t.Inherit(SeriesProperties());
        SeriesColouredObject(t, "LinePen", [](TFastLineSeries& s) -> TChartPen& { return s.LinePen; }, PenProperties());
        return t;
    }();
    return table;
}

}  // namespace fv
