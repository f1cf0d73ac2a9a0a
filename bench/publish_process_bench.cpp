// Publishing the 5000-record shop (100 categories, 2 pictures per record, 30% of them shared) timed as
// whole processes, the way a user waits for it: each run is a program of its own that starts, holds the
// database and publishes once, into a site folder on tmpfs (/dev/shm) that an earlier forced publish
// filled. The sides alternate round by round (bench/alternating.h) and each prints the median with its
// spread (the lowest and highest of the rounds). Two goals, each with its verdict:
//  - a publish of the changed records only, after 10 of the 5000 were edited, at most 0.1x a forced
//    publish, its cost growing with the changed records (printed for 10 and for 100), not with all of
//    them; the program started without publishing is printed beside, as the floor of every side. Two
//    verdicts: the whole processes, and the publish a user waits for in a running program (each side less
//    the floor);
//  - a forced publish of the 5000 records at most 1.5x `cp -r` of the same output (into a new folder, as
//    the forced publish into a new folder; a forced publish over its earlier output is printed beside).
// Usage: bench_publish_processes [rounds]. The program runs itself with "publish <mode> <folder> <n>" for
// one publish.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "alternating.h"
#include "published_shop.h"

namespace {

namespace fs = std::filesystem;

const fs::path Root = "/dev/shm/folivex-bench-publish-processes";

// One publish in this process: "forced", "changed" (n records edited), or "none" (started, no publish).
int PublishOnce(const std::string& mode, const fs::path& site, int changed, int run) {
    fv::bench::PublishedShop shop(Root, false);
    shop.program.PublishDirectory = site.string();
    shop.program.FolivexForm->PublishClock = [run] { return std::time_t(1796738639 + run); };
    if (mode == "none") return 0;
    auto& table = shop.program.RecordTable;
    if (mode == "changed") {
        shop.program.PublishSetupForm->ForcePublish->SetChecked(false);
        for (int r = 0; r < fv::MaxRecords; ++r) table[std::size_t(r)].NeedsPublishing = 0;
        // The edited records spread over the table, their text new in every run.
        for (int k = 0; k < changed; ++k) {
            fv::DatabaseRecord& rec = table[std::size_t(k * (fv::MaxRecords / changed))];
            rec.Field[1] = "edited in run " + std::to_string(run);
            rec.NeedsPublishing = 1;
        }
    }
    shop.program.FolivexForm->PublishSetupButtonClick(nullptr);
    const auto& messages = shop.app.Scripted().Messages();
    if (!messages.empty()) {
        std::fprintf(stderr, "publish failed: %s\n", messages.back().c_str());
        return 1;
    }
    return 0;
}

std::string Self;

void RunChild(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(args[0].c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed\n", args[0].c_str(), args[1].c_str());
        std::exit(1);
    }
}

int runs = 0;
void Publish(const std::string& mode, const fs::path& site, int changed = 0) {
    RunChild({Self, "publish", mode, site.string(), std::to_string(changed), std::to_string(++runs)});
}

double Lowest(std::vector<double> s) { return s.empty() ? 0 : *std::min_element(s.begin(), s.end()); }
double Highest(std::vector<double> s) { return s.empty() ? 0 : *std::max_element(s.begin(), s.end()); }

void Print(const std::vector<fv::bench::TimedSide>& sides) {
    for (const auto& s : sides)
        std::printf("  %-44s clock %8.1f ms (%.1f-%.1f), processor %8.1f ms (%.1f-%.1f), %zu rounds\n", s.name.c_str(),
                    s.ClockMedian() * 1e3, Lowest(s.clock) * 1e3, Highest(s.clock) * 1e3, s.Median() * 1e3,
                    Lowest(s.seconds) * 1e3, Highest(s.seconds) * 1e3, s.seconds.size());
}

void Verdict(const std::string& what, const fv::bench::TimedSide& ours, const fv::bench::TimedSide& peer, double goal) {
    // Whole processes on a machine shared with others: the clock is what the user waits, the processor time
    // what the work costs; the goal is judged on the clock, both ratios are printed.
    const double clock = ours.ClockMedian() / peer.ClockMedian(), cpu = ours.Median() / peer.Median();
    std::printf("%s: %.3f x on the clock, %.3f x in processor time (goal <= %.2f x): %s\n", what.c_str(), clock, cpu,
                goal, clock <= goal ? "MET" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    Self = fs::canonical("/proc/self/exe").string();
    if (argc == 6 && std::string(argv[1]) == "publish")
        return PublishOnce(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    // "prepare": the shop and a site of a forced publish are made and left in place, for a profiler to
    // run the children on ("publish changed <Root>/site 10 2" and so on).
    const bool prepareOnly = argc > 1 && std::string(argv[1]) == "prepare";

    // The shop and its pictures, once; then a site of a forced publish for the other runs to work over.
    { fv::bench::PublishedShop shop(Root, true); }
    const fs::path site = Root / "site", fresh = Root / "fresh", copy = Root / "copy";
    fs::create_directories(site);
    Publish("forced", site);
    if (prepareOnly) {
        std::printf("prepared %s\n", site.c_str());
        return 0;
    }

    std::printf("Publishing 5000 records on tmpfs, whole processes, %d rounds alternating\n", rounds);
    std::vector<fv::bench::TimedSide> changed = {
        {"changed-only publish, 10 records edited", [&] { Publish("changed", site, 10); }},
        {"changed-only publish, 100 records edited", [&] { Publish("changed", site, 100); }},
        {"forced publish over its earlier output", [&] { Publish("forced", site); }},
        {"program started, no publish", [&] { Publish("none", site); }},
    };
    fv::bench::RunAlternating(changed, rounds);
    Print(changed);
    std::printf("Whole processes, each side as a program started for one publish:\n");
    Verdict("changed-only (10 of 5000) / forced, whole processes", changed[0], changed[2], 0.10);
    std::printf("changed-only: 100 edited / 10 edited = %.3f x on the clock; above the started program: 10 edited "
                "%.1f ms, 100 edited %.1f ms\n",
                changed[1].ClockMedian() / changed[0].ClockMedian(),
                (changed[0].ClockMedian() - changed[3].ClockMedian()) * 1e3,
                (changed[1].ClockMedian() - changed[3].ClockMedian()) * 1e3);
    // A user publishes with a click in a program already running, the database open: what they wait for is
    // each side's whole process less the program started without publishing (its start-up and the shop
    // this bench builds in every child), medians less the floor's median.
    const auto above = [&](const fv::bench::TimedSide& side, double (fv::bench::TimedSide::*median)() const) {
        return (side.*median)() - (changed[3].*median)();
    };
    const double waitClock = above(changed[0], &fv::bench::TimedSide::ClockMedian) /
                             above(changed[2], &fv::bench::TimedSide::ClockMedian);
    const double waitCpu =
        above(changed[0], &fv::bench::TimedSide::Median) / above(changed[2], &fv::bench::TimedSide::Median);
    std::printf("The publish a user waits for (each side less the started program):\n");
    std::printf("changed-only (10 of 5000) / forced, above the started program: %.1f ms / %.1f ms = %.3f x on the "
                "clock, %.3f x in processor time (goal <= 0.10 x): %s\n",
                above(changed[0], &fv::bench::TimedSide::ClockMedian) * 1e3,
                above(changed[2], &fv::bench::TimedSide::ClockMedian) * 1e3, waitClock, waitCpu,
                waitClock <= 0.10 ? "MET" : "NOT MET");

    // cp -r of the output against a forced publish into a new folder; the folder each side makes goes
    // before its next run, outside the times (the rounds alternate as RunAlternating's do).
    std::vector<fv::bench::TimedSide> copies = {
        {"forced publish into a new folder", [&] { Publish("forced", fresh); }},
        {"cp -r of the published site", [&] {
             if (std::system(("cp -r '" + site.string() + "' '" + copy.string() + "'").c_str()) != 0) std::exit(1);
         }},
    };
    for (int r = -1; r < rounds; ++r)
        for (std::size_t k = 0; k < copies.size(); ++k) {
            fv::bench::TimedSide& side = copies[(k + std::size_t(r + 1)) % copies.size()];
            for (const fs::path& folder : {fresh, copy}) fs::remove_all(folder);
            fs::create_directories(fresh);
            ::sync();
            const double cpu = fv::bench::ProcessorSeconds();
            const auto start = std::chrono::steady_clock::now();
            side.run();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (r < 0) continue;
            side.seconds.push_back(fv::bench::ProcessorSeconds() - cpu);
            side.clock.push_back(took.count());
        }
    Print(copies);
    Verdict("forced publish / cp -r of its output", copies[0], copies[1], 1.5);
    Verdict("forced publish over its earlier output / cp -r", changed[2], copies[1], 1.5);
    fs::remove_all(Root);
    return 0;
}
