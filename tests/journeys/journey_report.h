// What a journey tells the process that watches it, one line at a time through a pipe: the step it
// begins, each check made, each failure with its words, the faults injected, and its end. The watcher
// reads them back into a JourneyResult.
#pragma once

#include <map>
#include <string>

namespace fv::testing {

class JourneyReport {
public:
    explicit JourneyReport(int fd) : fd_(fd) {}
    void StepBegins(int index);
    void Checked(const std::string& invariant);
    void Failed(const std::string& invariant, const std::string& what);
    void Fault(const std::string& kind);
    void Ends();
    bool AnyFailure() const { return failures_ > 0; }

private:
    void Line(const std::string& line);
    int fd_;
    int failures_ = 0;
};

struct JourneyResult {
    bool Failed = false;
    std::string Invariant;  // of the first failure
    std::string What;
    int FailedStep = -1;
    int StepsPlayed = 0;
    std::map<std::string, int> Checks;
    std::map<std::string, int> Faults;
    // Reads one line the journey wrote; false at its end.
    void Take(const std::string& line);
};

}  // namespace fv::testing
