// A journey played in a process of its own, watched from here: a crash is the journey's failure, and a
// step that reports nothing within its time limit is a hang (the process is then killed). And the shrinker:
// steps dropped one block at a time while the journey still fails the same way, down to the shortest
// sequence found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "journeys/journey_report.h"
#include "journeys/journey_steps.h"

namespace fv::testing {

// Plays the steps in a new folder below workFolder; a step may take up to stepSeconds.
JourneyResult PlayJourney(const std::vector<Step>& steps, const std::string& workFolder, int stepSeconds);

// The shortest sequence found, within about budgetSeconds, that still fails with the same invariant as
// failed (the result of playing steps), with the same signs in its words; steps after the failing one are
// dropped first.
std::vector<Step> Shrink(std::vector<Step> steps, const JourneyResult& failed, const std::string& workFolder,
                         int stepSeconds, int budgetSeconds);

}  // namespace fv::testing
