// The legend's settings, its items, its layout on the four sides of the chart, its drawing and its click test.
#include "chart/legend.h"

#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/name_shortening.h"
#include "platform/gfx/pixel_math.h"

namespace fv {

// Each of the legend's own pens and its brush is given a callback that invalidates the chart, so a
// change to any of them repaints it.
TCustomChartLegend::TCustomChartLegend(TCustomChart* chart)
    : TChartFontObject(chart),
      chart(chart),
      brush([chart] { chart->Invalidate(); }),
      dividingLines([chart] { chart->Invalidate(); }),
      frame([chart] { chart->Invalidate(); }) {}

void TCustomChartLegend::SetColorWidth(int v) {
    if (v < 0 || v > 100) throw LegendException("Legend Color Width must be between 0 and 100 %");
    Store(colorWidth, v);
}

void TCustomChartLegend::SetFirstValue(int v) {
    if (v < 0) throw LegendException("First Legend Value must be > 0");
    Store(firstValue, v);
}

void TCustomChartLegend::SetTopPos(int v) {
    if (v < 0 || v > 100) throw LegendException("Top Legend Position must be between 0 and 100 %");
    Store(topPos, v);
}

// Unlike the other setters this one does not go through Store: it refreshes styleInUse at once and
// invalidates even when the value is unchanged.
void TCustomChartLegend::SetLegendStyle(TLegendStyle v) {
    legendStyle = v;
    styleInUse = ResolveStyle();
    parent->Invalidate();
}

TLegendStyle TCustomChartLegend::ResolveStyle() const {
    if (legendStyle != TLegendStyle::lsAuto) return legendStyle;
    int active = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (chart->GetSeries(i)->Active()) ++active;
    // Zero active series also resolves to lsValues; ValueSeries is then null and ItemCount gives
    // 0. For example, 3 active series give lsSeries.
    return active < 2 ? TLegendStyle::lsValues : TLegendStyle::lsSeries;
}

TChartSeries* TCustomChartLegend::ValueSeries() const {
    TChartSeries* s = chart->FirstActiveSeries();
    return s && s->ShowInLegend() ? s : nullptr;
}

int TCustomChartLegend::ItemCount() const {
    int n = 0;
    // lsValues counts the points of ValueSeries; every other style, lsLastValues included, counts
    // the active series shown in the legend.
    if (ResolveStyle() == TLegendStyle::lsValues) {
        if (TChartSeries* s = ValueSeries()) n = s->CountLegendItems();
    } else {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            const TChartSeries* s = chart->GetSeries(i);
            if (s->Active() && s->ShowInLegend()) ++n;
        }
    }
    // For example, 5 items with firstValue 2 give 3; with firstValue 7 the count stops at 0.
    return std::max(0, n - firstValue);
}

std::string TCustomChartLegend::ItemText(int index) const {
    std::string text;
    switch (ResolveStyle()) {
    case TLegendStyle::lsValues:
        if (TChartSeries* s = ValueSeries(); s && index >= 0 && index < s->CountLegendItems())
            text = s->LegendString(index, textStyle);
        break;
    case TLegendStyle::lsLastValues:
        // A listed series without points has no last value to show.
        if (TChartSeries* s = chart->SeriesOfLegendIndex(index); s && s->Count() > 0)
            text = s->LegendString(s->Count() - 1, textStyle);
        break;
    // A series title is returned as it stands and skips the carriage-return replacement below.
    default: return chart->SeriesTitleOfLegendIndex(index);
    }
    // A value's text is written on one line.
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string TCustomChartLegend::ShownText(int index) const {
    std::string text = ItemText(index);
    chart->GetLegendText(nullptr, index, text);
    if (textRoom < 0) return text;
    TChartCanvas3D& c3 = chart->Canvas3D();
    // Widths come from the canvas's current font, so the legend font must be set before this is
    // called, as DrawLegend does before measuring.
    return ShortenedName(text, textRoom, [&c3](const std::string& s) { return double(c3.TextWidth(s)); });
}

int TCustomChartLegend::ItemWidest(int first, int count) const {
    TChartCanvas3D& c3 = chart->Canvas3D();
    int widest = 0;
    // Measures shown texts, so the result depends on textRoom at the time of the call.
    for (int i = first; i < first + count; ++i) widest = std::max(widest, c3.TextWidth(ShownText(i)));
    return widest;
}

int TCustomChartLegend::MostTextRoom() const {
    const int fw = frame.Width();
    const int inset = frame.Visible() ? fw + 1 : 0;
    // The text plus its symbol, which is colorWidth percent of the text width; for example,
    // colorWidth 12 gives 1.12.
    const double symbolShare = 1 + colorWidth * 0.01;
    if (IsVertical()) {
        // The legend takes its box, its frame, its shadow and the gap: (text + 10) * symbolShare + the rest.
        const int gap = horizMargin ? horizMargin : MulDiv(3, chart->PlotWidth, 100);
        const double half = chart->PlotWidth / 2.0 - inset - shadowSize - gap - 1;  // 1: the symbol's rounding
        // For example, with PlotWidth 600, a visible frame of width 1 (inset 2), shadow 3 and gap
        // 18: half = 300-2-3-18-1 = 276, and 276/1.12 floors to 246, less 10 gives 236.
        return std::max(0, int(std::floor(half / symbolShare)) - 10);
    }
    // One column (its symbol, its text and the margins) within the chart's width.
    const double room = chart->PlotWidth - 2 * fw - 8 - 8 - 2 * shadowSize - 1;
    // With the same numbers: 600-2-16-6-1 = 575, and 575/1.12 floors to 513, less 4 gives 509.
    return std::max(0, int(std::floor(room / symbolShare)) - 4);
}

int TCustomChartLegend::CalcMaxRows(int start, int itemSize) const {
    const PixelRect& r = chart->PlotRect;
    const int fw = frame.Width();
    int most = 0;
    // Guards the divisions below against zero.
    if (itemSize <= 0) return 0;
    if (IsVertical()) {
        if (start >= r.Bottom) return 0;
        // For example, PlotHeight 400, r.Top 20, fw 1, start 60 and itemSize 16 give
        // (400+20-2-60)/16 = 22, which is then cut to ItemCount.
        most = (chart->PlotHeight + r.Top - 2 * fw - start) / itemSize;
    } else {
        if (start >= chart->PlotWidth) return 0;
        most = (chart->PlotWidth - 2 * fw - start) / itemSize;
    }
    // A frame wider than the room left would give a negative count.
    return std::clamp(most, 0, ItemCount());
}

void TCustomChartLegend::DrawLegend() {
    TChartCanvas3D& c3 = chart->Canvas3D();
    Canvas& c = *c3.ReferenceCanvas();
    styleInUse = ResolveStyle();
    // The font is set first: FontHeight and every text width below depend on it.
    parent->SetCanvasFont(font);
    const int h = c3.FontHeight();
    ItemHeight = h;

    const int n = ItemCount();
    // Names too wide for the room are shortened, never the chart given up to them.
    textRoom = -1;
    if (ItemWidest(firstValue, n) > MostTextRoom()) textRoom = MostTextRoom();
    int w = ItemWidest(firstValue, n) + 4;
    // A first symbol width, used to fit the columns of a horizontal legend; a vertical legend
    // computes it again below.
    ColorWidthPixels = RoundPixel(w * colorWidth * 0.01);
    const bool framed = frame.Visible();
    const int fw = frame.Width();
    const int inset = framed ? fw + 1 : 0;
    const PixelRect plot = chart->PlotRect;
    const PixelRect& draw = chart->DrawRect;

    // Rows and the vertical extent.
    PixelRect r;
    if (IsVertical()) {
        NumCols = 1;
        // topPos is a percentage of the draw height; for example, topPos 10 of a 500-pixel draw
        // height starts the legend 50 pixels below its top.
        r.Top = draw.Top + RoundPixel(topPos * draw.Height() * 0.01);
        NumRows = CalcMaxRows(r.Top, h);
        r.Bottom = r.Top + NumRows * h + 2;
    } else {
        NumCols = CalcMaxRows(8, w + ColorWidthPixels + 8);
        // Rows are the item count divided by the columns, rounded up and capped by maxNumRows; for
        // example, 7 items in 3 columns take 3 rows.
        NumRows = NumCols <= 0 ? 0 : std::min(n / NumCols + (n % NumCols ? 1 : 0), maxNumRows);
        if (alignment == TLegendAlignment::laTop) {
            r.Top = plot.Top + inset;
            r.Bottom = r.Top + NumRows * h + 2;
        } else {
            r.Bottom = plot.Bottom - shadowSize - inset;
            r.Top = r.Bottom - NumRows * h - 2;
        }
    }

    // Items left out for want of room are not left out silently: the last place says how many there are.
    // Its text is measured with the items' (with as many digits as the count of all items has).
    auto moreWidth = [&](int places) { return places >= 1 && places < n ? c3.TextWidth(MoreItemsText(n)) : 0; };
    if (!IsVertical() && NumCols > 0) {
        if (const int more = moreWidth(NumCols * NumRows); more > w) {
            w = more;
            NumCols = CalcMaxRows(8, w + ColorWidthPixels + 8);
            NumRows = NumCols <= 0 ? 0 : std::min(n / NumCols + (n % NumCols ? 1 : 0), maxNumRows);
            // A top legend keeps its top and a bottom legend keeps its bottom; the next line then
            // gives back the same bottom for a bottom legend.
            r.Top = alignment == TLegendAlignment::laTop ? r.Top : r.Bottom - NumRows * h - 2;
            r.Bottom = r.Top + NumRows * h + 2;
        }
    }

    // Columns and the horizontal extent.
    int textX = 0, rowsDrawn = NumRows;
    if (IsVertical()) {
        // Only the items that get a row, or the "+N more" text, set the width.
        w = std::max(ItemWidest(firstValue, std::min(NumRows, n)), moreWidth(NumRows));
        ColorWidthPixels = RoundPixel((w + 10) * colorWidth * 0.01);
        if (alignment == TLegendAlignment::laLeft) {
            r.Left = plot.Left + inset;
            textX = r.Left + 8 + ColorWidthPixels;
            r.Right = r.Left + 10 + ColorWidthPixels + w;
        } else {
            r.Right = plot.Right - inset - shadowSize;
            textX = r.Right - w - 2;
            r.Left = textX - ColorWidthPixels - 8;
        }
    } else {
        // The width is capped at the plot width, centred, and then shifted by topPos percent of
        // the spare draw width; for example, (800-300)*10% moves it by 50.
        const int width = std::min(chart->PlotWidth, 2 * shadowSize + (ColorWidthPixels + w + 4) * NumCols + 8);
        const int shift = RoundPixel(topPos * (draw.Width() - width) * 0.01);
        r.Left = shift + chart->PlotXCenter - width / 2;
        r.Right = shift + chart->PlotXCenter + width / 2;
        textX = r.Left + 8 + ColorWidthPixels;
        rowsDrawn = NumCols * NumRows;
    }
    // The rectangle is stored after the event, so the rows drawn below and Clicked both use the
    // rectangle the event leaves.
    if (chart->OnGetLegendRect) chart->OnGetLegendRect(chart, r);
    RectLegend = r;
    if (NumRows < 1) return;

    // The shadow, then the box.
    Pen pen = frame.CanvasPen();
    if (pen.PenColor == AutomaticColour) pen.PenColor = ClBlack;
    if (!framed) pen.Style = PenStyle::Clear;
    PixelRect box = r;
    // How far the shadow reaches past the box. With a frame of width 3 and a shadow of 3, the box
    // grows by 3 on each side and the offset is 3+3+1 = 7.
    int offset = shadowSize - 1;
    if (framed) {
        box = {r.Left - fw, r.Top - fw, r.Right + fw, r.Bottom + fw};
        offset = shadowSize + fw + (fw - 1) / 2;
    }
    if (shadowSize > 0) {
        c.SetBrush({shadowColor, BrushStyle::Solid, nullptr});
        // The shadow goes first so the box covers it, leaving only the strip to the right and
        // below.
        c.FillRect({box.Left + shadowSize, box.Top + shadowSize, box.Right + offset, box.Bottom + offset});
    }
    c.SetPen(pen);
    // An image brush wins over the style and colour.
    if (brush.Image()) {
        c.SetBrush(brush.CanvasBrush());
    } else if (brush.Style() == BrushStyle::Solid || brush.Style() == BrushStyle::Clear) {
        c.SetBrush({color, brush.Style(), nullptr});
    } else {
        // A hatch is laid over the legend's colour.
        Color hatch = brush.GetColor() == AutomaticColour ? ClBlack : brush.GetColor();
        c.SetBrush({hatch, brush.Style(), nullptr});
        // An opaque background in the legend colour fills the gaps between the hatch lines.
        c.SetBackMode(BackMode::Opaque);
        c.SetBackColor(color);
    }
    c3.RectangleOfRect(box);

    // The items; when they do not all fit, the last place tells how many are left out.
    const bool leftOut = rowsDrawn < n;
    const int places = std::min(n, rowsDrawn);
    const int shown = leftOut ? places - 1 : places;
    const int last = shown + firstValue - 1;
    const int itemWidth = w + ColorWidthPixels + 4;
    for (int p = 0; p < shown; ++p)
        DrawItem(inverted ? last - p : firstValue + p, p, textX, itemWidth);
    if (leftOut && places >= 1) DrawMoreItems(n - shown, places - 1, textX, itemWidth);

    // The chart gives way to the legend, and keeps a gap to it.
    PixelRect& plotRect = chart->PlotRect;
    // The gaps default to 3% of the plot width and 4% of the plot height; for example, a width of
    // 600 gives 18.
    const int hGap = horizMargin ? horizMargin : MulDiv(3, chart->PlotWidth, 100);
    const int vGap = vertMargin ? vertMargin : MulDiv(4, chart->PlotHeight, 100);
    switch (alignment) {
    case TLegendAlignment::laLeft:
        // With resizeChart off the plot loses only the gap, and the legend lies over it.
        if (resizeChart) plotRect.Left = r.Right;
        plotRect.Left += hGap;
        break;
    case TLegendAlignment::laRight:
        if (resizeChart) plotRect.Right = r.Left;
        plotRect.Right -= hGap;
        break;
    case TLegendAlignment::laTop:
        if (resizeChart) plotRect.Top = r.Bottom + shadowSize;
        plotRect.Top += vGap;
        break;
    case TLegendAlignment::laBottom:
        if (resizeChart) plotRect.Bottom = r.Top;
        plotRect.Bottom -= vGap;
        break;
    }
    // Called after the rectangle changes so that the plot's derived sizes follow it.
    chart->UpdatePlotSize();
}

std::string TCustomChartLegend::MoreItemsText(int count) { return "+" + std::to_string(count) + " more"; }

Point TCustomChartLegend::ItemPlace(int position, int textX, int itemWidth) const {
    int x = textX, y = RectLegend.Top + 1;
    if (IsVertical()) {
        y += position * ItemHeight;
    } else {
        y += position / NumCols * ItemHeight;
        // Places fill row by row; for example, position 5 with 3 columns is row 1, column 2.
        x += position % NumCols * itemWidth;
    }
    return {x, y};
}

void TCustomChartLegend::DrawMoreItems(int count, int position, int textX, int itemWidth) {
    TChartCanvas3D& c3 = chart->Canvas3D();
    Canvas& c = *c3.ReferenceCanvas();
    const Point at = ItemPlace(position, textX, itemWidth);
    c.SetBackMode(BackMode::Transparent);
    c.SetBrush({c.GetBrush().BrushColor, BrushStyle::Clear, nullptr});
    c3.TextOut(at.X, at.Y, MoreItemsText(count));
}

void TCustomChartLegend::DrawItem(int index, int position, int textX, int itemWidth) {
    TChartCanvas3D& c3 = chart->Canvas3D();
    Canvas& c = *c3.ReferenceCanvas();
    const int h = ItemHeight;
    auto [x, y] = ItemPlace(position, textX, itemWidth);
    // The event may move each item on its own; the symbol and the dividing line follow the moved
    // point.
    if (chart->OnGetLegendPos) chart->OnGetLegendPos(chart, index, x, y);

    const std::string text = ShownText(index);
    c.SetBackMode(BackMode::Transparent);
    c.SetBrush({c.GetBrush().BrushColor, BrushStyle::Clear, nullptr});
    c3.TextOut(x, y, text);
    // An empty text draws no symbol.
    if (!text.empty()) {
        // The symbol is ColorWidthPixels wide, 4 pixels left of the text and 2 pixels inside the
        // row at the top and bottom.
        const PixelRect symbol{x - 4 - ColorWidthPixels, y + 2, x - 4, y + h - 2};
        // The symbol's outline stands out from the legend's colour.
        c.SetPen({color == ClBlack ? ClWhite : ClBlack, 1, PenStyle::Solid, PenMode::Copy});
        if (styleInUse == TLegendStyle::lsValues) {
            if (TChartSeries* s = ValueSeries()) {
                // The legend index is turned into the series' own value index.
                s->DrawLegend(s->LegendToValueIndex(index), symbol);
            } else {
                c.SetBrush({ClWhite, BrushStyle::Solid, nullptr});
                c3.RectangleOfRect(symbol);
            }
        } else if (TChartSeries* s = chart->SeriesOfLegendIndex(index)) {
            // -1 asks for the symbol of the whole series rather than of one point.
            s->DrawLegend(-1, symbol);
        }
    }
    // There is no dividing line before the first place; in a horizontal legend the line stands to
    // the left of the symbol.
    if (position > 0 && dividingLines.Visible()) {
        c3.AssignVisiblePen(dividingLines);
        c.SetBackMode(BackMode::Transparent);
        if (IsVertical())
            c3.HorizLine(RectLegend.Left, RectLegend.Right, y);
        else
            c3.VertLine(x - 4 - ColorWidthPixels - 4, RectLegend.Top, RectLegend.Bottom);
    }
}

int TCustomChartLegend::Clicked(int x, int y) const {
    const PixelRect& r = RectLegend;
    if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom) return -1;
    auto rowAt = [&](int height) {
        for (int row = 0; row < NumRows; ++row) {
            const int top = r.Top + row * height + 1;
            // Rows share their border pixel, and the upper row takes it.
            if (y >= top && y <= top + height) return row;
        }
        return -1;
    };
    if (IsVertical()) {
        if (NumRows <= 0) return -1;
        // A vertical legend's row height comes from the rectangle, which the legend-rect event may
        // have changed; a horizontal one uses ItemHeight.
        return rowAt((r.Bottom - r.Top) / NumRows);
    }
    if (NumCols <= 0) return -1;
    const int cw = (r.Right - r.Left) / NumCols;
    const int row = rowAt(ItemHeight);
    int result = -1;
    for (int k = 0; k < NumCols; ++k) {
        const int left = r.Left + k * cw + 1;
        // For example, with Left 100, Right 400 and 3 columns, cw is 100 and x 250 is in column 1;
        // on row 1 that gives place 4. At x 301 the later column, 2, wins the shared pixel.
        if (row != -1 && x >= left && x <= left + cw) result = row * NumCols + k;
    }
    return result;
}

// Fields are copied directly, so the setters' range checks and invalidations are skipped;
// styleInUse and the layout fields keep their old values until the next DrawLegend.
void TCustomChartLegend::Assign(const TCustomChartLegend& other) {
    visible = other.visible;
    legendStyle = other.legendStyle;
    firstValue = other.firstValue;
    alignment = other.alignment;
    textStyle = other.textStyle;
    colorWidth = other.colorWidth;
    horizMargin = other.horizMargin;
    vertMargin = other.vertMargin;
    resizeChart = other.resizeChart;
    inverted = other.inverted;
    topPos = other.topPos;
    color = other.color;
    frame.Assign(other.frame);
    dividingLines.Assign(other.dividingLines);
    shadowColor = other.shadowColor;
    shadowSize = other.shadowSize;
    maxNumRows = other.maxNumRows;
    brush.Assign(other.brush);
    TChartFontObject::Assign(other);
    parent->Invalidate();
}

}  // namespace fv
