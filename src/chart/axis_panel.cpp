// The axis panel's series list, axes, extreme values, paging and depth slots.
#include "chart/axis_panel.h"

#include <algorithm>

#include "chart/chart_units.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

TCustomAxisPanel::TCustomAxisPanel(Component* owner, std::string name)
    : TCustomChartPanelExtended(owner, std::move(name)) {}

TCustomAxisPanel::~TCustomAxisPanel() {
    destroying = true;
    while (!seriesList.empty()) seriesList.front()->SetParentChart(nullptr);
}

void TCustomAxisPanel::InsertSeries(TChartSeries& series) {
    if (std::find(seriesList.begin(), seriesList.end(), &series) != seriesList.end()) return;
    if (series.SeriesColor() == AutomaticColour) series.SetSeriesColor(PickFreeSeriesColor(true));
    AdoptSeries(series, this);
    if (Designing && !series.SeriesFunction()) series.FillSampleValues(series.NumSampleValues());
    else series.RefreshFromSource();
    seriesList.push_back(&series);
    ++listChanges_;
    Repaint();
}

void TCustomAxisPanel::RemoveSeries(TChartSeries& series) {
    auto it = std::find(seriesList.begin(), seriesList.end(), &series);
    if (it == seriesList.end()) return;
    series.LeaveSources();
    ForgetParent(series);
    seriesList.erase(it);
    ++listChanges_;
    Repaint();
}

void TCustomAxisPanel::DestroyAllSeries() {
    while (!seriesList.empty()) {
        TChartSeries* s = seriesList.front();
        s->SetParentChart(nullptr);
        // A series that a form owns is freed through it, so the owner does not free it again.
        if (Component* owner = s->Owner()) owner->FreeComponent(s);
        else delete s;
    }
}

bool TCustomAxisPanel::IsBackgroundColor(Color colour) const {
    // The background is compared as it shows: a default or system colour by the colour it stands for.
    const Color shown = ResolveColor(colour);
    if (colour == GetColor() || shown == ResolveColor(GetColor())) return true;
    return colour == BackColor() || (BackColor() != AutomaticColour && shown == ResolveColor(BackColor()));
}

bool TCustomAxisPanel::IsFreeSeriesColor(Color colour, bool checkBackground) const {
    if (checkBackground && IsBackgroundColor(colour)) return false;
    return std::none_of(seriesList.begin(), seriesList.end(),
                        [&](const TChartSeries* s) { return s->SeriesColor() == colour; });
}

void TCustomAxisPanel::Assign(const TCustomAxisPanel& other) {
    axisVisible = other.axisVisible;
    bottomAxis.Assign(other.bottomAxis);
    topAxis.Assign(other.topAxis);
    leftAxis.Assign(other.leftAxis);
    rightAxis.Assign(other.rightAxis);
    depthAxis.Assign(other.depthAxis);
    clipPoints = other.clipPoints;
    maxPointsPerPage = other.maxPointsPerPage;
    page = other.page;
    scaleLastPage = other.scaleLastPage;
    view3DWalls = other.view3DWalls;
    TCustomChartPanelExtended::Assign(other);
}

Color TCustomAxisPanel::PickFreeSeriesColor(bool checkBackground) const {
    for (int i = 0; i < PaletteSize; ++i)
        if (IsFreeSeriesColor(PaletteColor(i), checkBackground)) return PaletteColor(i);
    // With every colour taken the palette runs round again: the colour the fewest series have, the first
    // such in the palette's order, so that the series after it take the next ones rather than one colour.
    int best = -1;
    std::ptrdiff_t fewest = 0;
    for (int i = 0; i < PaletteSize; ++i) {
        const Color colour = PaletteColor(i);
        if (checkBackground && IsBackgroundColor(colour)) continue;
        const std::ptrdiff_t uses = std::count_if(seriesList.begin(), seriesList.end(),
                                                  [&](const TChartSeries* s) { return s->SeriesColor() == colour; });
        if (best < 0 || uses < fewest) best = i, fewest = uses;
    }
    return PaletteColor(best < 0 ? PaletteSize : best);
}

TChartSeries* TCustomAxisPanel::FirstSeriesOfAxis(const TCustomChartAxis& axis) const {
    for (TChartSeries* s : seriesList)
        if (s->Active() && s->UsesAxis(&axis)) return s;
    return nullptr;
}

double TCustomAxisPanel::AxisTextZoom() const {
    // The canvas scales its texts with the zoom of a 3D view that zooms its text. Texts zoomed larger are
    // measured larger; smaller ones keep the room of their full size, so a zoomed-out view keeps its
    // labels' steps.
    const TView3DOptions& options = View3DOptions();
    if (!View3D()) return 1.0;
    // An orthogonal view scales its texts with the picture about the centre: in the chart's own pixels a
    // zoomed text keeps its size (one that does not zoom is smaller there).
    if (options.Orthogonal()) return options.ZoomText() || options.Zoom() <= 0 ? 1.0 : 100.0 / options.Zoom();
    const int zoom = layingOutUnzoomed_ ? 100 : options.Zoom();
    return options.ZoomText() && zoom > 100 ? zoom * 0.01 : 1.0;
}

bool TCustomAxisPanel::AxisShown(const TCustomChartAxis& axis) const {
    if (!axisVisible || !axis.Visible()) return false;
    if (axis.DepthRole()) return View3D();
    bool anyWithAxes = false;
    for (const TChartSeries* s : seriesList) {
        if (!s->Active() || !s->UsesAxes()) continue;
        anyWithAxes = true;
        if (s->UsesAxis(&axis)) return true;
    }
    return !anyWithAxes;
}

int TCustomAxisPanel::MaxValuesCount() const {
    int most = 0;
    for (const TChartSeries* s : seriesList)
        if (s->Active()) most = std::max(most, s->Count());
    return most;
}

TChartSeries* TCustomAxisPanel::SeriesOfLegendIndex(int index) const {
    // The active series shown in the legend, in series order; worked out again once the list or any
    // series' settings changed, so that asking for every index in turn walks the series once.
    if (legendListChanges_ != listChanges_ || legendSettingsVersion_ != TChartSeries::SettingsVersion()) {
        legendSeries_.clear();
        for (TChartSeries* s : seriesList)
            if (s->Active() && s->ShowInLegend()) legendSeries_.push_back(s);
        legendListChanges_ = listChanges_;
        legendSettingsVersion_ = TChartSeries::SettingsVersion();
    }
    return index >= 0 && std::size_t(index) < legendSeries_.size() ? legendSeries_[std::size_t(index)] : nullptr;
}

std::string TCustomAxisPanel::SeriesTitleOfLegendIndex(int index) const {
    const TChartSeries* s = SeriesOfLegendIndex(index);
    if (!s) return {};
    if (!s->Title().empty()) return s->Title();
    if (!s->Name().empty()) return s->Name();
    return "Series " + std::to_string(index);
}

double TCustomAxisPanel::MinMaxOfAxis(const TCustomChartAxis* axis, bool minimum, bool horizontal) const {
    if (!axis) return 0;
    if (axis->DepthRole()) {
        if (axis->ResolvedLabelStyle() != TAxisLabelStyle::talValue) return minimum ? -0.5 : HighestDepthSlot + 0.5;
        for (const TChartSeries* s : seriesList)
            if (s->Active()) return minimum ? s->MinZValue() : s->MaxZValue();
        return 0;
    }
    const TChartSeries* first = FirstSeriesOfAxis(*axis);
    bool positionAxis = first ? first->IsVertical() == horizontal : horizontal;
    if (maxPointsPerPage <= 0 || !positionAxis) return SeriesHost::MinMaxOfAxis(axis, minimum, horizontal);
    if (!first || first->Count() == 0) return 0;
    int n = first->Count(), p = maxPointsPerPage;
    // In 64 bits: a page number near the int limit times the page size must not wrap.
    long long firstIndex = (long long)p * (page - 1);
    if (firstIndex >= n) firstIndex = (long long)std::max(0, n / p - 1) * p;
    long long lastIndex = firstIndex + p - 1;
    if (lastIndex >= n) lastIndex = firstIndex + n % p - 1;
    const TChartValueList* list = first->PositionList();
    double low = list->GetValue(int(firstIndex));
    if (minimum) return low;
    double high = list->GetValue(int(lastIndex));
    long long held = lastIndex - firstIndex + 1;
    // A short last page is stretched to the width of a full one so its points keep their spacing.
    if (!scaleLastPage && held < p) return low + (high - low) * p / double(held);
    return high;
}

int TCustomAxisPanel::PageCount() const {
    if (maxPointsPerPage <= 0 || seriesList.empty()) return 1;
    bool vertical = seriesList.front()->IsVertical();
    const TCustomChartAxis* axes[2] = {vertical ? BottomAxis() : LeftAxis(), vertical ? TopAxis() : RightAxis()};
    int result = 1;
    for (const TCustomChartAxis* axis : axes) {
        int count = 0;
        for (const TChartSeries* s : seriesList)
            if (s->Active() && s->UsesAxis(axis)) count = std::max(count, s->Count());
        int pages = count == 0 ? 1 : count / maxPointsPerPage + (count % maxPointsPerPage > 0 ? 1 : 0);
        result = std::max(result, pages);
    }
    return result;
}

void TCustomAxisPanel::SetPage(int value) {
    value = std::max(std::min(value, PageCount()), 1);
    if (value == page) return;
    page = value;
    Repaint();
    if (OnPageChange) OnPageChange(this);
}

void TCustomAxisPanel::SetMaxPointsPerPage(int value) {
    if (value < 0) throw ChartException("MaxPointsPerPage must be >= 0");
    Store(maxPointsPerPage, value);
    if (PageCount() < page) SetPage(PageCount());
}

int TCustomAxisPanel::DepthSlots() const { return DepthPerSeries ? std::max(1, HighestDepthSlot + 1) : 1; }

int TCustomAxisPanel::SlotDepthFor(int percent, bool* capped) const {
    int w = RoundPixel(double(Width()) * percent / 1000);
    if (!View3DOptions().Orthogonal()) w *= 2;
    const int slots = DepthSlots();
    // Many series share a depth of at most a third of the panel's smaller side, so that twenty series
    // (with points or still empty) are not one deep box that leaves no chart.
    const std::int64_t most = std::max(1, std::min(Width(), Height()) / 3);
    const bool over = std::int64_t(slots) * w > most && slots > 1;
    if (capped) *capped = over;
    return over ? int(std::max<std::int64_t>(1, most / slots)) : w;
}

int TCustomAxisPanel::Chart3DPercentInUse(int percent) const {
    // Past the cap on the total depth every percent draws as the smallest one that reaches it does.
    bool capped = false;
    const int w = SlotDepthFor(percent, &capped);
    if (!capped) return percent;
    int low = 1, high = std::max(1, percent);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (SlotDepthFor(middle) >= w) high = middle;
        else low = middle + 1;
    }
    return low;
}

int TCustomAxisPanel::CalcSlotDepth() {
    if (!View3D()) {
        SlotWidth3D = SlotHeight3D = HorizDepth = VertDepth = 0;
        return 0;
    }
    const int slots = DepthSlots();
    SlotWidth3D = SlotHeight3D = SlotDepthFor(Chart3DPercent());
    HorizDepth = VertDepth = SaturateToInt(std::int64_t(slots) * SlotWidth3D);
    return slots;
}

}  // namespace fv
