#include "journeys/journey_runner.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "journeys/journey.h"

namespace fv::testing {

JourneyResult PlayJourney(const std::vector<Step>& steps, const std::string& workFolder, int stepSeconds) {
    static int runs = 0;
    // The folder's name is as long for every journey: the paths its records hold (the pictures') are then
    // as long in a journey played again by itself as in the run that found it, so a damage at a byte's
    // offset hits the same bytes.
    char number[16];
    std::snprintf(number, sizeof number, "%06d", ++runs);
    const std::string root = workFolder + "/journey-" + number;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root);
    JourneyResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        result.Failed = true;
        result.Invariant = "the watcher";
        result.What = "no pipe";
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(pipeFds[0]);
        JourneyReport report(pipeFds[1]);
        {
            Journey journey(root, report);
            if (journey.Begin())
                for (std::size_t i = 0; i < steps.size() && !report.AnyFailure(); ++i) journey.Play(int(i), steps[i]);
            report.Ends();
        }
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string pending;
    bool ended = false, hung = false;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, stepSeconds * 1000);
        if (ready == 0) {
            hung = true;
            break;
        }
        if (ready < 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, std::size_t(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "E") ended = true;
            else result.Take(line);
        }
    }
    ::close(pipeFds[0]);
    if (hung) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!result.Failed && (hung || !ended)) {
        result.Failed = true;
        result.FailedStep = result.StepsPlayed - 1;
        result.Invariant = "4 no crash, no hang";
        result.What = hung ? "step " + std::to_string(result.FailedStep) + " did nothing for " + std::to_string(stepSeconds) + " s"
                    : WIFSIGNALED(status) ? "the program died of signal " + std::to_string(WTERMSIG(status))
                                          : "the journey ended early with status " + std::to_string(WEXITSTATUS(status));
    }
    // FOLIVEX_JOURNEY_KEEP=folder: each journey's folder is kept there (the work folder goes when the test
    // ends), to look at the files a failing step left.
    if (const char* keep = std::getenv("FOLIVEX_JOURNEY_KEEP"); keep && *keep) {
        const std::string kept = std::string(keep) + "/journey-" + number;
        std::filesystem::remove_all(kept, ec);
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy(root, kept, std::filesystem::copy_options::recursive, ec);
        std::cout << "journey folder kept: " << kept << (ec ? " (not whole: " + ec.message() + ")" : "") << std::endl;
    }
    std::filesystem::remove_all(root, ec);
    return result;
}

std::vector<Step> Shrink(std::vector<Step> steps, const JourneyResult& failed, const std::string& workFolder,
                         int stepSeconds, int budgetSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(budgetSeconds);
    if (failed.FailedStep >= 0 && std::size_t(failed.FailedStep) + 1 < steps.size()) steps.resize(std::size_t(failed.FailedStep) + 1);
    // The same failure: the same invariant, and every sign of the first failure's words still there (an
    // earlier file gone stays a file gone, not merely a page that differs).
    static const char* const signs[] = {" went", "deleted or moved", "changed the user's", "lists as a folder",
                                        "kept no copy", "read back differ", "died of signal", "did nothing for",
                                        "without a word", "said nothing"};
    const auto signsOf = [](const std::string& what) {
        std::vector<bool> found;
        for (const char* sign : signs) found.push_back(what.find(sign) != std::string::npos);
        return found;
    };
    const std::vector<bool> wanted = signsOf(failed.What);
    const auto stillFails = [&](const std::vector<Step>& candidate) {
        const JourneyResult r = PlayJourney(candidate, workFolder, stepSeconds);
        if (!r.Failed || r.Invariant != failed.Invariant) return false;
        const std::vector<bool> got = signsOf(r.What);
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i] && !got[i]) return false;
        return true;
    };
    // Blocks of half the sequence, then ever smaller, down to single steps, while time is left.
    for (std::size_t block = std::max<std::size_t>(1, steps.size() / 2); block >= 1; block /= 2) {
        bool dropped = true;
        while (dropped) {
            dropped = false;
            for (std::size_t at = 0; at + block <= steps.size() && std::chrono::steady_clock::now() < deadline;) {
                std::vector<Step> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(at));
                candidate.insert(candidate.end(), steps.begin() + std::ptrdiff_t(at + block), steps.end());
                if (!candidate.empty() && stillFails(candidate)) {
                    steps = std::move(candidate);
                    dropped = true;
                } else {
                    at += block;
                }
            }
        }
        if (block == 1 || std::chrono::steady_clock::now() >= deadline) break;
    }
    return steps;
}

}  // namespace fv::testing
