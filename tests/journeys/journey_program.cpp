#include "journeys/journey_program.h"

#include <exception>

#include "app/startup.h"
#include "publish/publish_message_form.h"
#include "publish/publish_setup_form.h"

namespace fv::testing {

int JourneyMessages::MessageBox(const std::string& text, const std::string&, unsigned flags) {
    said_.push_back(text);
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // A file of someone else's at the site is kept: the user says No to its delete.
    if (text.rfind("Old File found at Site [", 0) == 0) return IdNo;
    switch (flags & MbButtonMask) {
    case MbYesNo:
    case MbYesNoCancel: return IdYes;
    case MbRetryCancel: return IdRetry;
    case MbAbortRetryIgnore: return IdIgnore;
    default: return IdOk;
    }
}

bool JourneyProgram::Start(std::string* why) {
    Stop();
    loop_ = std::make_unique<HeadlessLoop>(true);
    app_ = std::make_unique<Application>(*loop_);
    app_->SetMessages(&messages_);
    app_->ExitHook = [this](int code) { ExitCodes.push_back(code); };
    // A dialog nobody scripted is closed as the user closes it without a choice.
    app_->OnModal = [this](Form& f) {
        Dialogs.push_back(f.Name());
        f.SetModalResult(MrCancel);
    };
    program_ = std::make_unique<Program>(*app_);
    program_->ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
    try {
        if (!StartProgram(*program_)) {
            if (why) *why = "the program did not start";
            return false;
        }
        loop_->AdvanceBy(5000);  // past the splash and the first load
    } catch (const std::exception& e) {
        if (why) *why = std::string("the start threw: ") + e.what();
        return false;
    }
    Main().PublishClock = [] { return PublishTime; };
    program_->PublishMessageForm->DontShow->SetChecked(true);
    return true;
}

void JourneyProgram::Stop() {
    program_.reset();
    app_.reset();
    loop_.reset();
}

}  // namespace fv::testing
