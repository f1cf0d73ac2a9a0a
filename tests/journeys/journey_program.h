// The program a journey drives: started as the entry point starts it, on the headless loop with a
// hand-driven clock and scripted services, in the current folder; ended and started again over the same
// folder as a user does after Exit (or after the program was killed).
#pragma once

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "platform/app/application.h"
#include "platform/app/services.h"
#include "platform/core/headless_loop.h"
#include "program/program.h"

namespace fv::testing {

// The user at the message boxes: each question takes the next answer the step queued, or, with none
// queued, the answer a user who goes on gives (Yes, OK, Retry); every box is logged.
class JourneyMessages : public MessageService {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void Beep(BeepKind) override {}
    void PlaySound(EventSound) override {}
    void Answer(int answer) { answers_.push_back(answer); }
    void ClearAnswers() { answers_.clear(); }
    const std::vector<std::string>& Messages() const { return said_; }
    void ClearLog() { said_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<std::string> said_;
};

class JourneyProgram {
public:
    // The calendar time every page of every run is dated with.
    static constexpr std::time_t PublishTime = 1796738639;

    // Starts a new program in the current folder, past its splash and first load; false (with the words
    // said in *why) when it did not start.
    bool Start(std::string* why);
    void Stop();

    Program& P() { return *program_; }
    TFolivexForm& Main() { return *program_->FolivexForm; }
    JourneyMessages& Messages() { return messages_; }
    Application& App() { return *app_; }
    HeadlessLoop& Loop() { return *loop_; }
    bool Running() const { return program_ != nullptr; }
    std::vector<int> ExitCodes;
    // The names of the modal forms shown and closed with Cancel since the last ClearLog.
    std::vector<std::string> Dialogs;

private:
    // A program of its own loop: what an ended program left on it ends with it, as with its process.
    std::unique_ptr<HeadlessLoop> loop_;
    JourneyMessages messages_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Program> program_;
};

}  // namespace fv::testing
