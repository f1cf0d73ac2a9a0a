// The journey fuzzer: random, seeded sequences of what a user does, with faults between and inside the
// steps, each step checked against what must always hold. In CI a fixed set of seeds; by hand any seed
// and any length:
//   FOLIVEX_JOURNEY_SEED=n      the first seed (the next seeds follow it while time is left)
//   FOLIVEX_JOURNEY_SECONDS=s   play seeds from the first until s seconds have gone
//   FOLIVEX_JOURNEY_STEPS=k     steps per journey
//   FOLIVEX_JOURNEY_PICK=i,j,.. play only these steps of the first seed's journey (a shortened sequence)
// A failing journey prints its seed and the shortest sequence found that still fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "journeys/journey_runner.h"
#include "support/temp_dir.h"

namespace fv::testing {
namespace {

int EnvInt(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : otherwise;
}

// The seeds CI plays, each a journey of CiSteps steps.
constexpr std::uint32_t CiSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int CiSteps = 40;
constexpr int StepSeconds = 120;  // a step that says nothing for this long hangs

TEST(JourneyFuzz, EveryStepKeepsWhatMustAlwaysHold) {
    TempDir work;
    ASSERT_FALSE(work.Path().empty());
    const int steps = EnvInt("FOLIVEX_JOURNEY_STEPS", CiSteps);
    const int seconds = EnvInt("FOLIVEX_JOURNEY_SECONDS", 0);
    const char* firstSeed = std::getenv("FOLIVEX_JOURNEY_SEED");
    std::vector<std::uint32_t> seeds;
    if (firstSeed && *firstSeed) seeds.push_back(std::uint32_t(std::strtoul(firstSeed, nullptr, 10)));
    else seeds.assign(std::begin(CiSeeds), std::end(CiSeeds));
    std::vector<std::size_t> pick;
    if (const char* p = std::getenv("FOLIVEX_JOURNEY_PICK"); p && *p) {
        std::stringstream in(p);
        for (std::string n; std::getline(in, n, ',');) pick.push_back(std::size_t(std::stoul(n)));
    }

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()); };
    std::map<std::string, int> checks, faults;
    int operations = 0, journeys = 0, failures = 0;
    for (std::size_t i = 0;; ++i) {
        std::uint32_t seed;
        if (i < seeds.size()) seed = seeds[i];
        else if (seconds > 0 && elapsed() < seconds) seed = seeds.back() + std::uint32_t(i - seeds.size() + 1);
        else break;
        std::vector<Step> journey = MakeJourney(seed, steps);
        if (!pick.empty()) {
            std::vector<Step> chosen;
            for (std::size_t k : pick)
                if (k < journey.size()) chosen.push_back(journey[k]);
            journey = chosen;
        }
        const JourneyResult r = PlayJourney(journey, work.Path(), StepSeconds);
        ++journeys;
        operations += r.StepsPlayed;
        for (const auto& [name, n] : r.Checks) checks[name] += n;
        for (const auto& [name, n] : r.Faults) faults[name] += n;
        std::cout << "seed " << seed << ": " << r.StepsPlayed << " steps" << (r.Failed ? ", FAILED" : ", held") << " ("
                  << elapsed() << " s)" << std::endl;
        if (!r.Failed) continue;
        ++failures;
        const auto shrinkStart = elapsed();
        const std::vector<Step> shortest = Shrink(journey, r, work.Path(), StepSeconds, EnvInt("FOLIVEX_JOURNEY_SHRINK_SECONDS", 90));
        const JourneyResult again = PlayJourney(shortest, work.Path(), StepSeconds);
        std::ostringstream out;
        out << "seed " << seed << " fails \"" << r.Invariant << "\" at step " << r.FailedStep << ": " << r.What << "\n"
            << "shortest sequence found (" << shortest.size() << " steps, " << (elapsed() - shrinkStart)
            << " s of shrinking), which fails with: " << again.What << "\n";
        std::string indices;
        for (const Step& s : shortest) {
            out << "  " << Describe(s) << "\n";
            for (std::size_t k = 0; k < journey.size(); ++k)
                if (journey[k].Seed == s.Seed) {
                    indices += (indices.empty() ? "" : ",") + std::to_string(pick.empty() ? k : pick[k]);
                    break;
                }
        }
        out << "play it again: FOLIVEX_JOURNEY_SEED=" << seed << " FOLIVEX_JOURNEY_STEPS=" << steps
            << " FOLIVEX_JOURNEY_PICK=" << indices << "\n";
        ADD_FAILURE() << out.str();
    }
    int faultCount = 0;
    for (const auto& [name, n] : faults) faultCount += n;
    std::cout << "journeys: " << journeys << ", operations: " << operations << ", faults: " << faultCount << " (";
    for (const auto& [name, n] : faults) std::cout << name << " " << n << "; ";
    std::cout << "), failing journeys: " << failures << ", " << elapsed() << " s\n";
    for (const auto& [name, n] : checks) std::cout << "  checked " << n << " times: " << name << "\n";
    EXPECT_GT(checks.size(), 2u) << "the invariants were checked";
}

}  // namespace
}  // namespace fv::testing
