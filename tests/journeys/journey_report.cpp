/*
 * Writes a journey's report as lines to a file descriptor, and reads such lines back into a
 * JourneyResult. Each line is a kind letter, then tab-separated fields. Take counts checks and
 * faults by their words, and keeps only the first failure.
 */
#include "journeys/journey_report.h"

#include <unistd.h>

namespace fv::testing {

void JourneyReport::Line(const std::string& line) {
    std::string text = line;
    // A line end inside the text would split one record in two for the reader, so each becomes
    // '|'.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = '|';
    text += '\n';
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked, so the loop sends the rest; on an error or a zero
    // write the rest of the line is dropped.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n <= 0) return;
        p += n;
        left -= std::size_t(n);
    }
}

void JourneyReport::StepBegins(int index) { Line("S\t" + std::to_string(index)); }
void JourneyReport::Checked(const std::string& invariant) { Line("C\t" + invariant); }
void JourneyReport::Failed(const std::string& invariant, const std::string& what) {
    ++failures_;
    Line("F\t" + invariant + "\t" + what);
}
void JourneyReport::Fault(const std::string& kind) { Line("X\t" + kind); }
void JourneyReport::Ends() { Line("E"); }

void JourneyResult::Take(const std::string& line) {
    const std::size_t tab = line.find('\t');
    const std::string kind = line.substr(0, tab), rest = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    if (kind == "S") {
        // Steps are numbered from 0: "S\t4" means five steps played.
        StepsPlayed = std::stoi(rest) + 1;
    } else if (kind == "C") {
        ++Checks[rest];
    } else if (kind == "X") {
        ++Faults[rest];
    } else if (kind == "F" && !Failed) {
        Failed = true;
        FailedStep = StepsPlayed - 1;
        const std::size_t t = rest.find('\t');
        Invariant = rest.substr(0, t);
        What = t == std::string::npos ? std::string() : rest.substr(t + 1);
    }
}

}  // namespace fv::testing
