// The class registry, the gallery's list of series types and functions, and naming, creating, cloning
// and replacing series.
#include "chart/series_types.h"

#include <algorithm>

#include "chart/chart_properties.h"
#include "chart/fast_line.h"
#include "platform/text/utf8.h"

namespace fv {
namespace {

// A function-local static is created on the first call, so a registration that runs during another
// file's static initialisation still finds the list. Each class sits behind a unique_ptr, so its
// address stays fixed when the vector grows. That lets the pointers handed out, and stored in
// gallery entries, stay valid while the class is registered.
std::vector<std::unique_ptr<ChartClass>>& Classes() {
    static std::vector<std::unique_ptr<ChartClass>> classes;
    return classes;
}

// Gallery texts are short: they label a tab and a preview.
constexpr std::size_t MaxTypeText = 20;

}  // namespace

const ChartClass* RegisterChartClass(const std::string& name, std::type_index type,
                                     std::function<Component*(Component*)> create,
                                     std::function<PropertyTable<Component>()> makeProperties,
                                     const std::string& parent) {
    // A second registration under a taken name returns the earlier class. Its creator, table and
    // parent are kept, and the new ones are dropped, even if the type differs.
    if (const ChartClass* known = FindChartClass(name)) return known;
    Classes().push_back(std::make_unique<ChartClass>(
        ChartClass{name, type, std::move(create), std::move(makeProperties), parent, std::nullopt}));
    return Classes().back().get();
}

const ChartClass* FindChartClass(const std::string& name) {
    // The search is linear, and the first class with the name wins.
    for (const auto& c : Classes())
        if (c->Name == name) return c.get();
    return nullptr;
}

const ChartClass* ChartClassOf(const Component& object) {
    // typeid gives the object's dynamic type, and it must match exactly. An object of an
    // unregistered subclass of a registered class finds nothing.
    std::type_index type = typeid(object);
    for (const auto& c : Classes())
        if (c->Type == type) return c.get();
    return nullptr;
}

void UnregisterChartClass(const std::string& name) {
    auto& classes = Classes();
    auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c->Name == name; });
    if (it == classes.end()) return;
    // Gallery entries hold raw ChartClass pointers. Entries naming the class either as a series or
    // as a function are removed before the class itself is erased.
    RemoveSeriesTypes(true, it->get());
    RemoveSeriesTypes(false, it->get());
    classes.erase(it);
}

TChartSeriesTypes& ChartSeriesTypes() {
    static TChartSeriesTypes types;
    return types;
}

void AddSeriesTypeEntry(const ChartClass* seriesClass, const ChartClass* functionClass, const std::string& description,
                        const std::string& page, int count) {
    auto& entries = ChartSeriesTypes().entries_;
    for (const auto& e : entries)
        if (e->SeriesClass == seriesClass && e->FunctionClass == functionClass) return;
    auto entry = std::make_unique<TChartSeriesType>();
    entry->SeriesClass = seriesClass;
    entry->FunctionClass = functionClass;
    entry->Description = Utf8Truncate(description, MaxTypeText);
    entry->GalleryPage = Utf8Truncate(page, MaxTypeText);
    entry->NumGallerySeries = count;
    entries.push_back(std::move(entry));
}

void RegisterSeriesType(const ChartClass* seriesClass, const std::string& description, const std::string& page, int count) {
    AddSeriesTypeEntry(seriesClass, nullptr, description, page, count);
}

void RegisterFunctionType(const ChartClass* functionClass, const std::string& description, const std::string& page,
                          int count) {
    AddSeriesTypeEntry(nullptr, functionClass, description, page, count);
}

void RegisterBasicFunctionType(const ChartClass* functionClass, const std::string& description) {
    // Every basic function lands on the "Functions" page with a gallery count of 2.
    RegisterFunctionType(functionClass, description, "Functions", 2);
}

void RemoveSeriesTypes(bool bySeries, const ChartClass* cls) {
    auto& entries = ChartSeriesTypes().entries_;
    // bySeries chooses which field is compared. Passing nullptr removes every entry whose field is
    // empty. For example, RemoveSeriesTypes(true, nullptr) removes all plain function entries,
    // since their SeriesClass is nullptr.
    std::erase_if(entries, [&](const auto& e) { return (bySeries ? e->SeriesClass : e->FunctionClass) == cls; });
}

void UnregisterSeriesTypes(const std::vector<const ChartClass*>& classes) {
    for (const ChartClass* c : classes) RemoveSeriesTypes(true, c);
}

void UnregisterFunctionTypes(const std::vector<const ChartClass*>& classes) {
    for (const ChartClass* c : classes) RemoveSeriesTypes(false, c);
}

// Only gallery entries are cleared; the class registry is untouched.
void FreeSeriesTypes() { ChartSeriesTypes().entries_.clear(); }

void RegisterChartEngineTypes() {
    RegisterChartClass<TChart>("TChart", ChartProperties);
    // Charts saved from a database chart load like any other.
    RegisterChartClass<TODBCChart>("TODBCChart", ChartProperties);
    // Gallery order is registration order, so Fast Line follows whatever series types were
    // registered before this call.
    RegisterSeriesType(
        RegisterChartClass<TFastLineSeries>("TFastLineSeries", FastLineProperties, "TChartSeries"),
        "Fast Line", "Standard", 2);
}

// ------------------------------------------------------------------------------------------ naming

std::string UniqueComponentName(const Component* owner, const std::string& base) {
    // Counting restarts at 1 every time, so gaps are filled. If the owner has Series1 and Series3,
    // the result is Series2. A null owner always gives base + "1".
    for (long n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!owner || !owner->FindComponent(name)) return name;
    }
}

std::string NewSeriesName(const Component* owner) { return UniqueComponentName(owner, "Series"); }

// Functions belong to their series rather than to a form, so the names to avoid are those of the series'
// owner's components and of the functions of its series.
std::string NewFunctionName(const Component* owner) {
    for (long n = 1;; ++n) {
        std::string name = "ChartFunction" + std::to_string(n);
        bool taken = false;
        // A name is taken if it is a component of the owner, or the function name of any series
        // the owner holds. For example, if Series1's function is ChartFunction1, the result is
        // ChartFunction2. A null owner gives ChartFunction1.
        if (owner)
            for (const Component* c : owner->Components()) {
                auto* s = dynamic_cast<const TChartSeries*>(c);
                if (c->Name() == name || (s && s->SeriesFunction() && s->SeriesFunction()->Name() == name)) taken = true;
            }
        if (!taken) return name;
    }
}

// ---------------------------------------------------------------------------------------- creation

TChartFunction* CreateFunctionOfClass(TChartSeries& series, const ChartClass& functionClass) {
    // The unique_ptr frees the made object only on the throw path. After release it is handed to
    // the series by AttachToSeries.
    std::unique_ptr<Component> made(functionClass.Create(nullptr));
    auto* function = dynamic_cast<TChartFunction*>(made.get());
    if (!function) throw ChartException("Not a function class: " + functionClass.Name);
    made.release();
    // The name is chosen from the series' owner before the function is attached.
    function->SetName(NewFunctionName(series.Owner()));
    function->AttachToSeries(&series);
    return function;
}

TChartSeries* CreateSeriesOfClass(Component* owner, TCustomAxisPanel& chart, const ChartClass& seriesClass,
                                  const ChartClass* functionClass) {
    // A null owner makes the chart the owner.
    if (!owner) owner = &chart;
    Component* made = seriesClass.Create(owner);
    auto* series = dynamic_cast<TChartSeries*>(made);
    if (!series) {
        // Create may have given the wrong-class object to the owner. In that case it is freed
        // through the owner; otherwise it is deleted directly.
        if (made->Owner()) made->Owner()->FreeComponent(made);
        else delete made;
        throw ChartException("Not a series class: " + seriesClass.Name);
    }
    series->SetName(NewSeriesName(owner));
    series->SetParentChart(&chart);
    if (functionClass) CreateFunctionOfClass(*series, *functionClass);
    return series;
}

TChartSeries* CloneSeries(TChartSeries& series) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(series.ParentChart());
    const ChartClass* cls = ChartClassOf(series);
    if (!chart || !cls) throw ChartException("Cannot clone a series that is on no chart or of no registered class");
    // Only the function's class is passed on here. A function of that class is created with the
    // copy, and its settings are copied next.
    const ChartClass* functionClass = series.SeriesFunction() ? ChartClassOf(*series.SeriesFunction()) : nullptr;
    // The copy gets the same owner and chart as the original.
    TChartSeries* copy = CreateSeriesOfClass(series.Owner(), *chart, *cls, functionClass);
    // The function's settings first: taking the series' sources calculates the copy's points with them.
    if (copy->SeriesFunction() && series.SeriesFunction()) copy->SeriesFunction()->Assign(*series.SeriesFunction());
    copy->Assign(series);
    return copy;
}

void FreeSeries(TChartSeries* series) {
    if (!series) return;
    // The series leaves its chart before it is freed.
    series->SetParentChart(nullptr);
    if (Component* owner = series->Owner()) owner->FreeComponent(series);
    else delete series;
}

void ReplaceSeries(TChartSeries*& old, TChartSeries& replacement) {
    // Assign copies settings only. The event handlers and FilledBy are copied one by one after it.
    replacement.Assign(*old);
    replacement.OnBeforeAdd = old->OnBeforeAdd;
    replacement.OnAfterAdd = old->OnAfterAdd;
    replacement.OnClearValues = old->OnClearValues;
    replacement.OnGetMarkText = old->OnGetMarkText;
    // The series keeps its place, so whatever filled the old one fills it next.
    replacement.FilledBy = old->FilledBy;
    // The name is saved now and given to the replacement only after the old series is freed, so
    // the two never hold it at the same time.
    std::string name = old->Name();
    // The front dependent is taken each time. RemoveDependent takes it off the old series' list,
    // which is what moves the loop on. A user that already reads the replacement is not given it a
    // second time.
    while (!old->Dependents().empty()) {
        TChartSeries* user = old->Dependents().front();
        const auto& sources = user->DataSources();
        if (std::find(sources.begin(), sources.end(), static_cast<Component*>(&replacement)) == sources.end())
            user->AddDataSource(&replacement);
        user->RemoveDataSource(old);
        old->RemoveDependent(user);
    }
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(old->ParentChart())) {
        // Both positions are searched on the chart. Swapping puts the replacement at the old
        // series' index: if the old series is at 0 and the replacement at 3, the two swap. Nothing
        // moves unless both are found.
        int from = -1, to = -1;
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            if (chart->GetSeries(i) == old) from = i;
            if (chart->GetSeries(i) == &replacement) to = i;
        }
        if (from >= 0 && to >= 0) {
            chart->SwapSeries(from, to);
            chart->Repaint();
        }
    }
    FreeSeries(old);
    old = nullptr;
    replacement.SetName(name);
    SeriesHost* chart = replacement.ParentChart();
    // Only at design time, and only when nothing feeds it, does the replacement get sample values.
    if (replacement.DataSources().empty() && chart && chart->IsDesigning())
        replacement.FillSampleValues(replacement.NumSampleValues());
    replacement.Repaint();
}

void ChangeSeriesClass(TChartSeries*& series, const ChartClass& newClass) {
    // When the class is already the same, the series and the pointer are left as they are.
    if (ChartClassOf(*series) == &newClass) return;
    auto* chart = dynamic_cast<TCustomAxisPanel*>(series->ParentChart());
    if (!chart) throw ChartException("Cannot change the class of a series that is on no chart");
    // The replacement is created with the old series' owner.
    Component* made = newClass.Create(series->Owner());
    auto* replacement = dynamic_cast<TChartSeries*>(made);
    if (!replacement) {
        if (made->Owner()) made->Owner()->FreeComponent(made);
        else delete made;
        throw ChartException("Not a series class: " + newClass.Name);
    }
    replacement->SetParentChart(chart);
    ReplaceSeries(series, *replacement);
    // ReplaceSeries cleared the pointer, so it is pointed at the replacement here.
    series = replacement;
}

}  // namespace fv
