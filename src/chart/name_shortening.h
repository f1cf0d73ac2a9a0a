// Names shortened to a width: a series name in the legend or beside the depth axis that is wider than its
// room keeps whole letters from its start and from its end with an ellipsis between, so names that share
// a long start ("Revenue of the region North", "Revenue of the region South") still tell themselves apart.
#pragma once

#include <functional>
#include <string>

namespace fv {

// How wide a text is drawn, in pixels.
using TextMeasure = std::function<double(const std::string&)>;

// One line of text within `width`: the line itself when it fits; else the widest start and end of whole
// characters with "…" between that fit, the end taking up to half the room (no space at either side of the
// ellipsis); empty when not even one character and the ellipsis fit. Without `keepEnd` only the start is
// kept before the ellipsis.
std::string ShortenedName(const std::string& line, double width, const TextMeasure& measure, bool keepEnd = true);

}  // namespace fv
