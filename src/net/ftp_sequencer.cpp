// TFtpSequencer: the fixed order of the steps and the steps left out.
#include "net/ftp_sequencer.h"

namespace fv {

namespace {

// A step's place in this array, not its enum value, decides when it runs. For example, PORT (23)
// runs before RETR (10).
constexpr FtpStep SequenceOrder[] = {
    ftpStepOpen, ftpStepUser, ftpStepPass, ftpStepCwd,  ftpStepCdup, ftpStepType, ftpStepPort, ftpStepRest,
    ftpStepRetr, ftpStepStor, ftpStepAppe, ftpStepList, ftpStepNlst, ftpStepMlsd, ftpStepSyst, ftpStepMkd,  ftpStepRmd,
    ftpStepRnfr, ftpStepRnto, ftpStepSize, ftpStepDele, ftpStepPwd,  ftpStepQuote, ftpStepQuit,
};

}  // namespace

TFtpSequencer::StepSet TFtpSequencer::Set(std::initializer_list<FtpStep> steps) {
    StepSet bits = 0;
    // Each step's enum value is its bit number; e.g. {Open, User} gives 2 | 4 = 6. Values up to 24
    // fit in 32 bits.
    for (FtpStep s : steps) bits |= 1u << unsigned(s);
    return bits;
}

void TFtpSequencer::Start(StepSet steps) {
    pending_ = steps;
    current_ = ftpStepNone;
    previous_ = ftpStepNone;
}

FtpStep TFtpSequencer::Next(int lastReplyCode, bool hasHostDir) {
    for (FtpStep step : SequenceOrder) {
        if (!Holds(pending_, step)) continue;
        // The step leaves the pending set before the checks, so a step that is skipped never comes
        // back.
        pending_ &= ~(1u << unsigned(step));
        // USER answered with 230 needs no password.
        if (step == ftpStepPass && current_ == ftpStepUser && lastReplyCode != 331) continue;
        if (step == ftpStepCwd && !hasHostDir) continue;
        previous_ = current_;
        current_ = step;
        return step;
    }
    // Nothing was left, so the set is emptied and the run is over.
    pending_ = 0;
    return ftpStepNone;
}

}  // namespace fv
