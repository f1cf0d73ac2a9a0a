// Number and date formatting from masks.
#include "chart/value_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chart/date_steps.h"

namespace fv {

namespace {

bool IsPatternChar(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

// The mask is split at its first run of pattern characters. For example, "$#,##0.00 USD" gives
// prefix "$", pattern "#,##0.00" and suffix " USD". Any pattern characters after the suffix starts
// are copied as literal text.
std::string FormatSection(double value, const std::string& mask, const ChartLocaleInfo& locale) {
    std::size_t begin = 0;
    while (begin < mask.size() && !IsPatternChar(mask[begin])) ++begin;
    std::size_t end = begin;
    while (end < mask.size() && IsPatternChar(mask[end])) ++end;
    std::string prefix = mask.substr(0, begin), suffix = mask.substr(end), pattern = mask.substr(begin, end - begin);

    std::size_t point = pattern.find('.');
    std::string intPart = pattern.substr(0, point);
    std::string fracPart = point == std::string::npos ? "" : pattern.substr(point + 1);
    // For "#,##0.0#", grouping is on and minInt is 1. The fraction "0#" gives minFrac 1 and
    // maxFrac 2.
    bool grouping = intPart.find(',') != std::string::npos;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (char c : intPart) minInt += c == '0';
    for (char c : fracPart) {
        if (c == '0') ++minFrac, ++maxFrac;
        else if (c == '#') ++maxFrac;
    }
    // A mask with no pattern characters shows only its text, not the value.
    if (pattern.empty()) return prefix + suffix;

    double magnitude = std::fabs(value);
    std::vector<char> buffer(400);
    // The magnitude is printed with maxFrac decimals. A very large value with many decimals can
    // exceed 400 bytes, so it is printed again into a buffer of the exact length.
    int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", maxFrac, magnitude);
    if (n < 0 || std::size_t(n) >= buffer.size()) {
        buffer.resize(std::size_t(std::max(n, 0)) + 1);
        std::snprintf(buffer.data(), buffer.size(), "%.*f", maxFrac, magnitude);
    }
    std::string digits(buffer.data());
    std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot), frac = dot == std::string::npos ? "" : digits.substr(dot + 1);
    while (int(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (int(whole.size()) < minInt) whole.insert(whole.begin(), '0');
    // The minus is shown only when some digit shown is non-zero. For example, -0.001 with "0.00"
    // gives "0.00", not "-0.00".
    bool negative = value < 0 && (whole.find_first_not_of('0') != std::string::npos ||
                                  frac.find_first_not_of('0') != std::string::npos);
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each group of three counted from the right, so 1234567 becomes
        // 1,234,567.
        if (grouping && i > 0 && (whole.size() - i) % 3 == 0) text += locale.ThousandSeparator;
        text += whole[i];
    }
    if (!frac.empty()) {
        text += locale.DecimalSeparator;
        text += frac;
    }
    // When nothing is left to show, as with 0 and "#", a single "0" is shown.
    if (text.empty()) text.push_back('0');
    // The minus goes before the prefix, giving "-$5".
    std::string out = negative ? "-" : "";
    out += prefix;
    out += text;
    out += suffix;
    return out;
}

}  // namespace

std::string FormatNumber(double value, const std::string& mask, const ChartLocaleInfo& locale) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    std::size_t semi = mask.find(';');
    // A section after ';' formats negative values. They are passed as positive, so that section
    // supplies its own sign text, and anything after a second ';' is ignored. Without ';', a
    // negative value uses the mask with a leading minus. Zero always uses the first section.
    if (semi != std::string::npos && value < 0) {
        std::string negative = mask.substr(semi + 1);
        negative = negative.substr(0, negative.find(';'));
        return FormatSection(-value, negative, locale);
    }
    return FormatSection(value, mask.substr(0, semi), locale);
}

std::string CompactNumber(double value, int digits, const ChartLocaleInfo& locale) {
    if (!std::isfinite(value)) return FormatNumber(value, "0");
    char buffer[64];
    // Digits are clamped to 1 through 17. %G then chooses fixed or exponent form by itself.
    std::snprintf(buffer, sizeof buffer, "%.*G", std::clamp(digits, 1, 17), value);
    std::string text(buffer), out;
    // "1.5E-07" reads "1.5E-7", "5E+36" reads "5E36"; the decimal point is the locale's.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            out += locale.DecimalSeparator;
        } else if (c == 'E') {
            out += 'E';
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                if (text[j] == '-') out += '-';
                ++j;
            }
            while (j + 1 < text.size() && text[j] == '0') ++j;
            out += text.substr(j);
            break;
        } else {
            out += c;
        }
    }
    return out;
}

int SignificantDigits(const std::string& text) {
    // An exponent ("1.5E36") is not among them.
    std::size_t end = text.size();
    // An 'E' counts as an exponent only when a digit comes before it, so a literal 'E' in the text
    // is not taken for one.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == 'E' && std::isdigit((unsigned char)text[i - 1])) {
            end = i;
            break;
        }
    const std::string mantissa = text.substr(0, end);
    // Digits are counted from the first to the last non-zero digit, and separators are skipped.
    // "0.00120" counts 2 and "1,005" counts 4. Text with no non-zero digit counts 0.
    const std::size_t first = mantissa.find_first_of("123456789"), last = mantissa.find_last_of("123456789");
    if (first == std::string::npos) return 0;
    int digits = 0;
    for (std::size_t i = first; i <= last; ++i) digits += text[i] >= '0' && text[i] <= '9';
    return digits;
}

std::string ReadableNumber(double value, const std::string& mask, const ChartLocaleInfo& locale) {
    constexpr std::size_t LongestText = 20;
    std::string text = FormatNumber(value, mask, locale);
    if (!std::isfinite(value) || value == 0) return text;
    bool readsZero = text.find_first_of("123456789") == std::string::npos;
    // The masked text is kept only if it shows a non-zero digit, is at most 20 bytes long, and has
    // no more than DoubleDigits significant digits. Otherwise six significant digits are used. For
    // example, 0.0001 with "0.00" reads "0.00", so "0.0001" is returned instead. Zero and
    // non-finite values always keep the masked text.
    if (!readsZero && text.size() <= LongestText && SignificantDigits(text) <= DoubleDigits) return text;
    return CompactNumber(value, 6, locale);
}

std::string FormatDateTime(double value, const std::string& mask) {
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (!std::isfinite(value)) return {};
    double day = std::floor(value);
    long long ms = std::llround((value - day) * 86400000.0);
    // Rounding can reach a full day: 0.99999999 gives 86400000 ms, which becomes midnight of the
    // next day.
    if (ms >= 86400000) day += 1, ms = 0;
    int y, mo, d;
    // An out-of-range day gives empty text.
    if (!DecodeDate(day, y, mo, d)) return {};
    int hour = int(ms / 3600000), minute = int(ms / 60000 % 60), second = int(ms / 1000 % 60);
    // Day 0 (30 December 1899) was a Saturday.
    int weekday = int(((long long)day % 7 + 7 + 6) % 7);

    auto two = [](int v) { char b[8]; std::snprintf(b, sizeof b, "%02d", v); return std::string(b); };
    std::string out;
    bool afterHour = false;
    std::string lower;
    for (char c : mask) lower += char(std::tolower((unsigned char)c));
    for (std::size_t i = 0; i < mask.size();) {
        char c = lower[i];
        std::size_t run = 1;
        while (i + run < mask.size() && lower[i + run] == c) ++run;
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotes. An unclosed quote copies the rest of the
            // mask.
            std::size_t close = mask.find(mask[i], i + 1);
            if (close == std::string::npos) close = mask.size();
            out += mask.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (lower.compare(i, 5, "am/pm") == 0) {
            out += hour < 12 ? "am" : "pm";
            i += 5;
            continue;
        }
        switch (c) {
        // Runs of one or two y give two digits; three or more give the full year.
        case 'y': out += run >= 3 ? std::to_string(y) : two(y % 100); break;
        case 'd':
            if (run >= 4) out += days[weekday];
            else if (run == 3) out += std::string(days[weekday]).substr(0, 3);
            else out += run == 2 ? two(d) : std::to_string(d);
            break;
        case 'm':
            // An m or mm right after an hour is read as minutes, and ':' between them does not
            // break this, so "hh:mm" gives minutes. "mmm" gives the month name even after an hour.
            if (afterHour && run <= 2) out += run == 2 ? two(minute) : std::to_string(minute);
            else if (run >= 4) out += months[mo - 1];
            else if (run == 3) out += std::string(months[mo - 1]).substr(0, 3);
            else out += run == 2 ? two(mo) : std::to_string(mo);
            break;
        case 'h': {
            // The hour is 12-hour if "am/pm" appears anywhere in the mask: 0 shows as 12 and 13 as
            // 1.
            bool twelve = lower.find("am/pm") != std::string::npos;
            int h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += run >= 2 ? two(h) : std::to_string(h);
            break;
        }
        case 'n': out += run >= 2 ? two(minute) : std::to_string(minute); break;
        case 's': out += run >= 2 ? two(second) : std::to_string(second); break;
        // Any other character, including letters not handled above, is copied as it stands.
        default: out += mask.substr(i, run); break;
        }
        if (c == 'h') afterHour = true;
        else if (std::isalpha((unsigned char)c)) afterHour = false;
        i += run;
    }
    return out;
}

}  // namespace fv
