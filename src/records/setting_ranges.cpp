// The ranges of the settings that hold numbers.
#include "records/setting_ranges.h"

namespace fv {

namespace {

// The value of a text of digits only; nothing for any other text, or one too long for a setting.
std::optional<int> SmallNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Blank(const std::string& text) { return text.empty() || text == " "; }

}  // namespace

std::optional<int> ParseDelimiterCode(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::optional<int> code = SmallNumber(text.substr(first, text.find_last_not_of(' ') + 1 - first));
    if (!code || *code < 1 || *code > 255 || *code == 10 || *code == 13 || *code == 34) return std::nullopt;
    return code;
}

bool InNumberRange(NumberRange range, const std::string& text) {
    const std::optional<int> n = SmallNumber(text);
    switch (range) {
    case NumberRange::None: return true;
    case NumberRange::SortOrder: return text.empty() || text == "1" || text == "2" || text == "3";
    case NumberRange::FieldNumber: return Blank(text) || (n && *n >= 1 && *n <= 20);
    case NumberRange::DelimiterCode: return Blank(text) || ParseDelimiterCode(text).has_value();
    case NumberRange::CategoryColumn: return Blank(text) || (n && *n <= 21);
    case NumberRange::Port: return Blank(text) || (n && *n >= 1 && *n <= 65535);
    case NumberRange::Size: {
        // Digits, however many (a size too large for a page is the user's to see), with a % after them.
        const std::string digits = !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
        return Blank(text) || text == "(null)" ||
               (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    }
    }
    return true;
}

}  // namespace fv
