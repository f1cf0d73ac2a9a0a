// What a table of cases found wrong, a line each that names its case: a helper that runs the cases returns
// it, and the test's body expects it empty, so that the body states what it checks and a failure prints
// every case that failed.
#pragma once

#include <string>
#include <vector>

namespace fv::testing {

using Failures = std::vector<std::string>;

// The failures one a line, for the message of the expectation that the list is empty.
inline std::string Listed(const Failures& failures) {
    std::string out;
    for (const std::string& failure : failures) out += failure + "\n";
    return out;
}

}  // namespace fv::testing
