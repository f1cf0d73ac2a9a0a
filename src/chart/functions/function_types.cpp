// The standard calculated functions' registration and property tables.
#include "chart/functions/function_types.h"

#include <cstdint>
#include <limits>

#include "chart/chart_properties.h"
#include "chart/functions/basic_functions.h"
#include "chart/series_types.h"

namespace fv {

namespace {

// The names the TypeFitting property is read and written with; cfPolynomial is the only value
// listed.
const EnumNames<TTypeFitting> TypeFittingNames = {{cfPolynomial, "cfPolynomial"}};

// The whole int32 range, so the four point-range properties below accept any value, negative ones
// included, and the table clamps none of them.
constexpr std::int32_t AnyInt32Low = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t AnyInt32High = std::numeric_limits<std::int32_t>::max();

// One function of the gallery: its class name, gallery text and sample series, and how its class
// registers (with its own table, or with the period settings alone).
struct StandardFunction {
    const char* ClassName;
    const char* Description;
    int NumGallerySeries;
    // Either WithPeriodOnly or WithTable below, chosen per entry; it registers the class under the
    // given name and returns the ChartClass that the gallery registration then uses.
    const ChartClass* (*RegisterClass)(const char* className);
};

// Registers T with FunctionProperties alone, the period settings that the three dedicated tables
// below also inherit.
template <class T> const ChartClass* WithPeriodOnly(const char* className) {
    return RegisterChartClass<T>(className, FunctionProperties);
}
// The table accessor is a template argument so that each instance stays a plain function that
// matches the RegisterClass pointer type.
template <class T, const auto& (*Table)()> const ChartClass* WithTable(const char* className) {
    return RegisterChartClass<T>(className, Table);
}

// Registering and unregistering both walk this array in order, so an entry added here is covered
// by both; Trend alone is shown with one gallery series.
const StandardFunction StandardFunctions[] = {
    {"TAddChartFunction", "Add", 2, WithPeriodOnly<TAddChartFunction>},
    {"TSubtractChartFunction", "Subtract", 2, WithPeriodOnly<TSubtractChartFunction>},
    {"TMultiplyChartFunction", "Multiply", 2, WithPeriodOnly<TMultiplyChartFunction>},
    {"TDivideChartFunction", "Divide", 2, WithPeriodOnly<TDivideChartFunction>},
    {"THighChartFunction", "High", 2, WithPeriodOnly<THighChartFunction>},
    {"TLowChartFunction", "Low", 2, WithPeriodOnly<TLowChartFunction>},
    {"TAverageChartFunction", "Average", 2, WithPeriodOnly<TAverageChartFunction>},
    {"TCumulative", "Cumulative", 2, WithPeriodOnly<TCumulative>},
    {"TCountChartFunction", "Count", 2, WithPeriodOnly<TCountChartFunction>},
    {"TCurveFittingFunction", "Curve Fitting", 2, WithTable<TCurveFittingFunction, CurveFittingProperties>},
    {"TTrendFunction", "Trend", 1, WithPeriodOnly<TTrendFunction>},
    {"TMovingAverageFunction", "Moving Average", 2, WithPeriodOnly<TMovingAverageFunction>},
    {"TExpAverageFunction", "Exp. Average", 2, WithTable<TExpAverageFunction, ExpAverageProperties>},
    {"TRSIFunction", "R.S.I.", 2, WithPeriodOnly<TRSIFunction>},
    {"TMomentumFunction", "Momentum", 2, WithPeriodOnly<TMomentumFunction>},
    {"TStdDeviationFunction", "Std.Deviation", 2, WithTable<TStdDeviationFunction, StdDeviationProperties>},
};

}  // namespace

const PropertyTable<TExpAverageFunction>& ExpAverageProperties() {
    // A function-local static: the lambda builds the table once, on the first call, and every
    // later call returns that same table.
    static const PropertyTable<TExpAverageFunction> table = [] {
        using F = TExpAverageFunction;
        PropertyTable<F> t;
        // The shared function settings come first, then this class's own property is added after
        // them.
        t.Inherit(FunctionProperties());
        t.Double("Weight", &F::Weight, &F::SetWeight);
        return t;
    }();
    return table;
}

const PropertyTable<TStdDeviationFunction>& StdDeviationProperties() {
    static const PropertyTable<TStdDeviationFunction> table = [] {
        using F = TStdDeviationFunction;
        PropertyTable<F> t;
        t.Inherit(FunctionProperties());
        t.Bool("Complete", &F::Complete, &F::SetComplete);
        return t;
    }();
    return table;
}

// Keyed on TCustomFittingFunction; the StandardFunctions entry passes it for
// TCurveFittingFunction.
const PropertyTable<TCustomFittingFunction>& CurveFittingProperties() {
    static const PropertyTable<TCustomFittingFunction> table = [] {
        using F = TCustomFittingFunction;
        PropertyTable<F> t;
        t.Inherit(FunctionProperties());
        // PolyDegree is held between 1 and MaxPolyCoefficients, while the four point indexes below
        // take any int32.
        t.Int("PolyDegree", &F::PolyDegree, &F::SetPolyDegree, 1, MaxPolyCoefficients);
        t.Enum("TypeFitting", &F::TypeFitting, &F::SetTypeFitting, TypeFittingNames);
        t.Int("FirstPoint", &F::FirstPoint, &F::SetFirstPoint, AnyInt32Low, AnyInt32High);
        t.Int("LastPoint", &F::LastPoint, &F::SetLastPoint, AnyInt32Low, AnyInt32High);
        t.Int("FirstCalcPoint", &F::FirstCalcPoint, &F::SetFirstCalcPoint, AnyInt32Low, AnyInt32High);
        t.Int("LastCalcPoint", &F::LastCalcPoint, &F::SetLastCalcPoint, AnyInt32Low, AnyInt32High);
        return t;
    }();
    return table;
}

void RegisterStandardFunctions() {
    // Each class is registered first, and the ChartClass it returns is listed in the Functions
    // gallery group with its description and sample-series count.
    for (const StandardFunction& f : StandardFunctions)
        RegisterFunctionType(f.RegisterClass(f.ClassName), f.Description, "Functions", f.NumGallerySeries);
}

void UnregisterStandardFunctions() {
    // Only the classes are unregistered, by the same names they were registered under.
    for (const StandardFunction& f : StandardFunctions) UnregisterChartClass(f.ClassName);
}

}  // namespace fv
