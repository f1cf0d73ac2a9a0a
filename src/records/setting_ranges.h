// The settings that hold a number of a fixed range: the windows check a typed value against the same rule
// as the configuration reader checks a stored one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fv {

enum class NumberRange : std::uint8_t {
    None,
    SortOrder,       // a field's sort order: 1, 2 or 3, or blank
    FieldNumber,     // a field of the record: 1 to 20, or blank
    DelimiterCode,   // a character code that separates values: 1 to 255 but 10, 13 and 34, or blank
    CategoryColumn,  // the column holding the category: 0 (none) to 21, or blank
    Port,            // a TCP port: 1 to 65535, or blank
    Size,            // a size of a published page in pixels or percent: 0 or more (a % after it allowed),
                     // blank, or "(null)" (no size written)
};

// Whether the text (as a control shows it) is a value of the range.
bool InNumberRange(NumberRange range, const std::string& text);

// A usable field delimiter code of a text (blanks around it allowed): 1 to 255, not a line end (10, 13)
// nor the double quote (34) that the reader drops; nothing for anything else, a non-number included.
std::optional<int> ParseDelimiterCode(const std::string& text);

}  // namespace fv
