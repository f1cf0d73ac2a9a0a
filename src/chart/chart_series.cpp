// TChartSeries: points, colours, labels, axes, copying and sample values.
#include "chart/chart_series.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "chart/axis_panel.h"
#include "chart/chart_exception.h"
#include "chart/chart_function.h"
#include "chart/chart_units.h"
#include "chart/date_steps.h"
#include "chart/series_marks.h"

namespace fv {

void ChartRandom::SeedFromClock() {
    engine_.seed(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int ChartRandom::Random(int n) {
    // A sample fill over a negative or tiny range asks for Random(0) or less: there is no number below
    // such an n to draw, so the answer is 0.
    if (n <= 0) return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(engine_));
}

TChartSeries::TChartSeries(Component* owner, std::string name) : Component(owner, std::move(name)) {
    XValues = new TChartValueList(this, "X");
    // X values are kept ascending, so AddValue places each new X by its value and returns that
    // index; Y, colour and label are then inserted at the same index so that every list stays
    // aligned point by point.
    XValues->SetOrder(loAscending);
    YValues = new TChartValueList(this, "Y");
    marks_ = std::make_unique<TSeriesMarks>(*this);
    // Until SetRandomSeed fixes a seed, sample values depend on the clock.
    random_.SeedFromClock();
}

TChartSeries::~TChartSeries() {
    // The function is freed before sources and dependents are let go.
    function_.reset();
    LeaveSources();
    // Every dependent drops this series from its sources and recalculates from what is left.
    while (!dependents_.empty()) {
        TChartSeries* d = dependents_.back();
        dependents_.pop_back();
        d->RemoveDataSource(this);
    }
    // When the chart itself is being destroyed, the points are not cleared one by one.
    if (parent_ && !parent_->IsDestroying()) ClearLists();
    if (parent_) parent_->RemoveSeries(*this);
    parent_ = nullptr;
    for (TChartValueList* list : valueLists_) delete list;
}

void TChartSeries::CheckPoint(int index) const {
    // Valid indexes are 0..Count()-1, so an empty series rejects every index.
    if (index < 0 || index >= Count()) throw ListIndexError(index);
}

void TChartSeries::Repaint() {
    // A chart filling many points at once switches its automatic repaint off meanwhile.
    if (parent_ && parent_->AutoRepaint()) parent_->Repaint();
}

// ---------------------------------------------------------------------------------------------- adding

void TChartSeries::LearnShape() {
    // vertical_ caches IsVertical so that the plain path of AddY avoids the virtual
    // MandatoryValueList call. The shape is Plain only with exactly two lists, X and Y.
    vertical_ = IsVertical();
    shape_ = valueLists_.size() == 2 ? Shape::Plain : Shape::Other;
}

int TChartSeries::AddNoticedPoint(double x, double y, const std::string& label, Color colour) {
    // The pending values are set before OnBeforeAdd runs, and AddValue reads them back afterwards,
    // so a handler may change them. For example, setting YValues->PendingValue to 5 stores 5. A
    // refusal returns -1 and stores nothing.
    XValues->PendingValue = x;
    YValues->PendingValue = y;
    if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
    int index = XValues->AddValue(XValues->PendingValue);
    YValues->InsertValue(index, YValues->PendingValue);
    colours_.Insert(std::size_t(index), colour);
    labels_.Insert(std::size_t(index), label);
    NotifyAdded(index);
    return index;
}

// NoColour stored as the point's own colour is what ValueColor returns for it, so the point is
// drawn as a null point.
int TChartSeries::AddEmpty(const std::string& label) { return AddY(0, label, NoColour); }

int TChartSeries::AddEmptyXY(double x, double y, const std::string& label) { return AddPoint(x, y, label, NoColour); }

void TChartSeries::AddExtraValues(int index) {
    // The loop starts at 2, past X and Y, and each extra list inserts the PendingValue already set
    // for it.
    for (std::size_t k = 2; k < valueLists_.size(); ++k)
        valueLists_[k]->InsertValue(index, valueLists_[k]->PendingValue);
}

void TChartSeries::NotifyAdded(int index) {
    // The order is the add event first, then the dependents, then a repaint, and the repaint
    // happens only for an active series that sits on a chart.
    if (OnAfterAdd) OnAfterAdd(this, index);
    NotifyDependents(SourceChange::PointAdded, index);
    if (active_ && parent_) Repaint();
}

// ------------------------------------------------------------------------------------ changing points

void TChartSeries::SetXValue(int index, double value) {
    XValues->SetValue(index, value);
    Repaint();
}

void TChartSeries::SetYValue(int index, double value) {
    YValues->SetValue(index, value);
    Repaint();
}

void TChartSeries::SetPointColor(int index, Color colour) {
    CheckPoint(index);
    colours_.Set(std::size_t(index), colour);
    Repaint();
}

void TChartSeries::SetPointLabel(int index, const std::string& label) {
    CheckPoint(index);
    labels_.Set(std::size_t(index), label);
    Repaint();
}

void TChartSeries::DeletePoint(int index) {
    CheckPoint(index);
    // Every list, extras included, loses the value at index, and colours and labels follow, so all
    // of them stay Count long. Dependents hear of the deletion before the repaint.
    for (TChartValueList* list : valueLists_) list->DeleteValue(index);
    colours_.Erase(std::size_t(index));
    labels_.Erase(std::size_t(index));
    NotifyDependents(SourceChange::PointDeleted, index);
    Repaint();
}

void TChartSeries::ClearLists() {
    // This only empties the storage, with no event or notice; Clear adds those.
    for (TChartValueList* list : valueLists_) list->ClearValues();
    colours_.Clear();
    labels_.Clear();
    marks_->FreePositions();
}

void TChartSeries::Clear() {
    // The event and the dependents' notice come after the lists are empty, so handlers already see
    // Count() == 0.
    ClearLists();
    if (OnClearValues) OnClearValues(this);
    NotifyDependents(SourceChange::Cleared);
    if (parent_ && !parent_->IsDestroying()) Repaint();
}

void TChartSeries::SwapPoints(int a, int b) {
    CheckPoint(a);
    CheckPoint(b);
    // All lists, colours and labels swap together, so each point keeps its own colour and label;
    // nothing is repainted or notified.
    for (TChartValueList* list : valueLists_) list->Exchange(a, b);
    colours_.Swap(std::size_t(a), std::size_t(b));
    labels_.Swap(std::size_t(a), std::size_t(b));
}

// ------------------------------------------------------------------------------------- reading points

std::string TChartSeries::PointLabel(int index) const {
    // A label past the points is no error: there is none.
    if (index < 0 || std::size_t(index) >= labels_.size()) return {};
    return labels_[std::size_t(index)];
}

Color TChartSeries::PointColor(int index) const {
    // Unlike PointLabel, a bad index raises ListIndexError here, and also through HasOwnColor.
    CheckPoint(index);
    return colours_[std::size_t(index)];
}

bool TChartSeries::HasOwnColor(int index) const { return PointColor(index) != AutomaticColour; }

bool TChartSeries::HasLabel(int index) const {
    // Asked for every point of a large series: the label is looked at where it is stored, not copied.
    return index >= 0 && std::size_t(index) < labels_.size() && !labels_[std::size_t(index)].empty();
}

bool TChartSeries::HasFinitePosition(int index) const {
    // An index outside the points counts as finite, so ValueColor(-1) falls through to
    // seriesColor_.
    if (index < 0 || index >= Count()) return true;
    return std::isfinite(XValues->GetValue(index)) && std::isfinite(YValues->GetValue(index));
}

Color TChartSeries::ValueColor(int index) const {
    // A point at no number or at an infinity has no place to be drawn at: it is a null point.
    if (!HasFinitePosition(index)) return NoColour;
    if (index < 0 || std::size_t(index) >= colours_.size()) return seriesColor_;
    Color c = colours_[std::size_t(index)];
    if (c != AutomaticColour) return c;
    // An automatic point colour gives the palette colour of its index when ColorEachPoint is on,
    // and the series colour otherwise.
    return colorEachPoint_ ? PaletteColor(index) : seriesColor_;
}

void TChartSeries::SetColorEachPoint(bool value) {
    // Setting the same value does nothing and causes no repaint.
    if (value == colorEachPoint_) return;
    colorEachPoint_ = value;
    // Switched off, every point goes back to the automatic colour: switching it on again shows the
    // palette, not the former point colours.
    if (!value) colours_.Reset(std::size_t(Count()));
    Repaint();
}

double TChartSeries::PrecedingSum(int index, bool includeSelf) const {
    if (!parent_) return 0;
    double sum = 0;
    // The chart's series are walked in order. Without includeSelf the walk stops at this series;
    // with it, every series counts, later ones too. For same-kind A, B and C holding 1, 2 and 3 at
    // the index, B gets 1, or 6 with includeSelf. Series too short for the index are skipped.
    for (int i = 0, n = parent_->SeriesCount(); i < n; ++i) {
        const TChartSeries* s = parent_->GetSeries(i);
        if (!includeSelf && s == this) break;
        if (!s->Active() || !s->SameKindAs(*this) || s->Count() <= index) continue;
        // A value that is not finite is left out of a stack, as it is out of the drawing.
        if (const double v = s->MarkValue(index); std::isfinite(v)) sum += v;
    }
    return sum;
}


// --------------------------------------------------------------------------------------------- axes

void TChartSeries::ResolveAxes() {
    if (!parent_) {
        // Without a chart both references are null.
        horizAxisRef_ = vertAxisRef_ = nullptr;
        return;
    }
    // A custom choice whose axis pointer is null falls back to the bottom axis; aBothHorizAxis
    // also resolves to bottom, and the same holds for vertical axes with left.
    if (horizAxis_ == aTopAxis) horizAxisRef_ = parent_->TopAxis();
    else if (horizAxis_ == aCustomHorizAxis && customHorizAxis_) horizAxisRef_ = customHorizAxis_;
    else horizAxisRef_ = parent_->BottomAxis();
    if (vertAxis_ == aRightAxis) vertAxisRef_ = parent_->RightAxis();
    else if (vertAxis_ == aCustomVertAxis && customVertAxis_) vertAxisRef_ = customVertAxis_;
    else vertAxisRef_ = parent_->LeftAxis();
}

void TChartSeries::SetHorizAxis(THorizAxis value) {
    horizAxis_ = value;
    ResolveAxes();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis value) {
    vertAxis_ = value;
    ResolveAxes();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TCustomChartAxis* axis) {
    customHorizAxis_ = axis;
    ResolveAxes();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TCustomChartAxis* axis) {
    customVertAxis_ = axis;
    ResolveAxes();
    Repaint();
}

bool TChartSeries::UsesAxis(const TCustomChartAxis* axis) const {
    if (!UsesAxes() || !parent_ || !axis) return false;
    // aBothHorizAxis or aBothVertAxis counts every axis of that direction as used.
    if (parent_->IsHorizontalAxis(axis)) return horizAxis_ == aBothHorizAxis || axis == horizAxisRef_;
    return vertAxis_ == aBothVertAxis || axis == vertAxisRef_;
}

// -------------------------------------------------------------------------------------------- chart

void TChartSeries::SetParentChart(SeriesHost* chart) {
    if (chart == parent_) return;
    // The old chart lets the series go first, and the axes are resolved against the new chart
    // before InsertSeries runs.
    if (parent_) parent_->RemoveSeries(*this);
    parent_ = chart;
    ResolveAxes();
    if (chart) chart->InsertSeries(*this);
}

void TChartSeries::SetFunction(std::unique_ptr<TChartFunction> function) {
    // The previous function is freed by this assignment, and RefreshFromSource then recalculates
    // with the new one.
    function_ = std::move(function);
    if (function_) function_->parentSeries_ = this;
    RefreshFromSource();
}

std::unique_ptr<TChartFunction> TChartSeries::ReleaseFunction() {
    // The back link is cleared so that the released function no longer points at this series.
    if (function_) function_->parentSeries_ = nullptr;
    return std::move(function_);
}

// ------------------------------------------------------------------------------------------- copying

void TChartSeries::Assign(TChartSeries& source) {
    if (&source == this) return;
    SetTag(source.Tag());
    // Own sources are dropped first, so the copy does not keep following the old ones.
    SetDataSource(nullptr);
    if (IsVertical() == source.IsVertical()) {
        XValues->Assign(*source.XValues);
        YValues->Assign(*source.YValues);
    } else {
        YValues->Assign(*source.XValues);
        XValues->Assign(*source.YValues);
    }
    xLabelsSource_ = source.xLabelsSource_;
    colorSource_ = source.colorSource_;
    marks_->Assign(*source.marks_);
    // Extra lists are copied only up to the shorter list count of the two series.
    for (std::size_t k = 2; k < std::min(valueLists_.size(), source.valueLists_.size()); ++k)
        valueLists_[k]->Assign(*source.valueLists_[k]);
    // The function moves only when this series has none; the source is left without one.
    if (source.function_ && !function_) {
        function_ = source.ReleaseFunction();
        function_->parentSeries_ = this;
    }
    // A source with sources of its own is followed through the same sources; otherwise its points
    // are copied, unless the source's chart is designing.
    if (!source.sources_.empty()) {
        for (Component* c : source.sources_) AddDataSource(c);
    } else if (!(source.parent_ && source.parent_->IsDesigning())) {
        AddValuesFrom(source);
    }
    active_ = source.active_;
    seriesColor_ = source.seriesColor_;
    colorEachPoint_ = source.colorEachPoint_;
    title_ = source.title_;
    valueFormat_ = source.valueFormat_;
    percentFormat_ = source.percentFormat_;
    horizAxis_ = source.horizAxis_;
    vertAxis_ = source.vertAxis_;
    customHorizAxis_ = source.customHorizAxis_;
    customVertAxis_ = source.customVertAxis_;
    // Axes are resolved against this series' own chart, not the source's.
    ResolveAxes();
    SourceUpdateFlags = source.SourceUpdateFlags;
    cursor_ = source.cursor_;
    showInLegend_ = source.showInLegend_;
    // The direct field copies bypass Change, so the version is bumped once here.
    ++settingsVersion_;
    RefreshFromSource();
}

// ------------------------------------------------------------------------------------- sample values

void TChartSeries::SetRandomSeed(std::uint32_t seed) {
    random_.Seed(seed);
    fixedSeed_ = true;
}

void TChartSeries::RandomBounds(int numValues, double& startX, double& stepX, double& minY, double& rangeY,
                                double& firstY) {
    // Every fill reseeds from the clock unless a fixed seed was set.
    if (!fixedSeed_) random_.SeedFromClock();
    double maxY, minX, maxX;
    bool chartHasPoints = false;
    if (parent_)
        for (int i = 0, n = parent_->SeriesCount(); i < n && !chartHasPoints; ++i) {
            const TChartSeries* s = parent_->GetSeries(i);
            chartHasPoints = s->Active() && s->Count() > 0;
        }
    if (chartHasPoints) {
        minY = parent_->MinYValue(vertAxisRef_);
        maxY = parent_->MaxYValue(vertAxisRef_);
        // An empty range is widened: a minimum of 0 gives 1000, and 5 gives 10. A minimum of -5
        // gives -10, a negative range, so Random answers 0.
        if (maxY == minY) maxY = minY == 0 ? 1000 : 2 * minY;
        minX = parent_->MinXValue(horizAxisRef_);
        maxX = parent_->MaxXValue(horizAxisRef_);
        if (maxX == minX) maxX = minX == 0 ? numValues : 2 * minX;
    } else {
        minY = 0;
        maxY = 1000;
        // Date-time X values start today, one step per day.
        minX = XValues->DateTime() ? Today() : 0;
        maxX = minX + numValues - 1;
    }
    stepX = maxX - minX;
    // For 26 values over 0..25 the step is 1; with one value, stepX is the whole X range.
    if (numValues > 1) stepX /= numValues - 1;
    // Clamping keeps the rounded range inside int for Random and the cast.
    rangeY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    // The first Y is drawn within [minY, minY + rangeY).
    firstY = random_.Random(int(std::lround(rangeY))) + minY;
    startX = minX;
}

void TChartSeries::FillSampleValues(int numValues) {
    if (numValues <= 0) throw std::runtime_error("FillSampleValues NumValues must be > 0");
    Clear();
    double x, stepX, minY, rangeY, y;
    RandomBounds(numValues, x, stepX, minY, rangeY, y);
    int r = int(std::lround(rangeY));
    bool repaint = parent_ && parent_->AutoRepaint();
    // Automatic repaint is off during the fill and is restored afterwards.
    if (parent_) parent_->SetAutoRepaint(false);
    for (int i = 0; i < numValues; ++i) {
        // Each point is a random walk step: with r = 1000, Random(250) - 125 moves Y by -125..124,
        // and fabs keeps it non-negative.
        y = std::fabs(random_.Random(r / 4) + y - r / 8);
        AddPoint(x, y, {}, AutomaticColour);
        x += stepX;
    }
    if (parent_) parent_->SetAutoRepaint(repaint);
    RefreshDependents();
}

void TChartSeries::SetChartView3D(bool on) {
    // Only a chart that is an axis panel has a 3D view; any other chart is left unchanged.
    auto* panel = dynamic_cast<TCustomAxisPanel*>(ParentChart());
    if (!panel) return;
    panel->SetView3D(on);
    panel->SetClipPoints(!on);
}

void TChartSeries::PrepareForGallery(bool enabled) {
    // A gallery entry shows four sample points in one colour without marks, and a disabled entry
    // is drawn silver.
    FillSampleValues(4);
    marks_->SetVisible(false);
    colorEachPoint_ = false;
    if (!enabled) seriesColor_ = ClSilver;
}

}  // namespace fv
