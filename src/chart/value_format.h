// Number and date texts of the chart's labels, from format masks.
//
// Number masks: an optional literal prefix and suffix around a pattern of `0` (a digit always shown),
// `#` (a digit shown when needed), `,` (group thousands) and `.` (the decimal point); a second section
// after `;` formats negative values without their sign. Date masks: d dd ddd dddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn (minutes; `m` right after an hour means minutes too), s ss, am/pm, `/` and `:`
// (written as themselves), and text in quotes. Number separators come from the locale the caller passes,
// so a test fixes them.
#pragma once

#include <string>

#include "chart/chart_units.h"

namespace fv {

std::string FormatNumber(double value, const std::string& mask, const ChartLocaleInfo& locale = ChartLocale());
// The value with `digits` significant digits, in exponent form ("1.5E-7", "5E36") where that is the
// shorter: for values a mask would write alike or at a length no label has room for.
std::string CompactNumber(double value, int digits, const ChartLocaleInfo& locale = ChartLocale());
// A double holds 17 significant decimal digits: a text that shows more shows digits of the binary
// fraction no value was given with ("1,499,999,999,999,999,989,843,979,766,188,736,512" for 1.5E36).
constexpr int DoubleDigits = 17;
// The digits a number's text shows from its first to its last that is not 0, its exponent left out.
int SignificantDigits(const std::string& text);
// The value in the mask, unless the mask loses it: a value that is not 0 but reads as 0, a text that
// shows more digits than a double holds, or a text too long to stand beside others, is written with six
// significant digits instead (CompactNumber).
std::string ReadableNumber(double value, const std::string& mask, const ChartLocaleInfo& locale = ChartLocale());
// A value that is not a date in the years 1 to 9999 gives an empty text.
std::string FormatDateTime(double value, const std::string& mask);

}  // namespace fv
