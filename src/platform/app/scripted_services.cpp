// Scripted message boxes and beeps.
#include "platform/app/scripted_services.h"

#include "platform/gfx/picture_format.h"

namespace fv {

// Calls OnShown before anything is answered. A plain OK box returns IdOk without taking a queued
// answer, except that it takes Escapes from the front of the queue. For example, MbYesNo with the
// queue [Escape, IdYes] answers IdNo, because Escape maps to No.
int ScriptedMessages::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    if (OnShown) OnShown(text);
    int answer = IdOk;
    const bool question = (flags & MbButtonMask) != MbOk;
    // A plain message needs no answer, but takes an Escape queued for it.
    while (question || (!answers_.empty() && answers_.front() == EscapePressed)) {
        // Only a question can get here with an empty queue, since a plain box loops only while an
        // Escape is at the front.
        if (answers_.empty()) throw UnansweredQuestion("No answer queued for the question: " + text);
        answer = answers_.front();
        answers_.pop_front();
        // A non-Escape answer is returned as queued, even a button the box lacks.
        if (answer != EscapePressed) break;
        if (const std::optional<int> escape = EscapeAnswer(flags)) {
            answer = *escape;
            break;
        }
        // Only Abort/Retry/Ignore gets here, since EscapeAnswer gives nothing for it. The loop
        // then takes the next queued answer.
        ++ignoredEscapes_;  // the box stays until a button answers it
    }
    // The log keeps the answer that was returned, not the Escapes that were ignored.
    log_.push_back(ServiceEvent{ServiceEvent::Kind::Message, text, caption, flags, BeepKind::Default, answer});
    return answer;
}

void ScriptedMessages::Beep(BeepKind kind) {
    log_.push_back(ServiceEvent{ServiceEvent::Kind::Beep, {}, {}, 0, kind, 0});
}

void ScriptedMessages::PlaySound(EventSound sound) {
    log_.push_back(ServiceEvent{ServiceEvent::Kind::Sound, {}, {}, 0, BeepKind::Default, 0, sound});
}

// Filters the shared log, so the texts come out in the order they were shown; ClearLog empties
// them too.
std::vector<std::string> ScriptedMessages::Messages() const {
    std::vector<std::string> out;
    for (const ServiceEvent& e : log_)
        if (e.What == ServiceEvent::Kind::Message) out.push_back(e.Text);
    return out;
}

std::vector<BeepKind> ScriptedMessages::Beeps() const {
    std::vector<BeepKind> out;
    for (const ServiceEvent& e : log_)
        if (e.What == ServiceEvent::Kind::Beep) out.push_back(e.Beep);
    return out;
}

std::vector<EventSound> ScriptedMessages::Sounds() const {
    std::vector<EventSound> out;
    for (const ServiceEvent& e : log_)
        if (e.What == ServiceEvent::Kind::Sound) out.push_back(e.Sound);
    return out;
}

BitmapPtr ScriptedImages::LoadImage(const std::string& path) {
    loaded.push_back(path);
    // Refuses what the real loader refuses: a file that is no picture by its first bytes.
    if (PictureFileFormat(path) == PictureFormat::None) return nullptr;
    // The size and colour are fixed whatever the file holds.
    return std::make_shared<Bitmap>(4, 3, 0xFF808080u);
}

namespace {
// An empty queue and a queued nullopt both read as a cancelled dialog.
template <class T> std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<T> answer = queue.front();
    queue.pop_front();
    return answer;
}
}  // namespace

std::optional<Color> ScriptedDialogs::ChooseColor(Color initial) {
    requests.push_back("color");
    lastColor = initial;
    return Next(colors);
}

std::optional<Font> ScriptedDialogs::ChooseFont(const Font& initial) {
    requests.push_back("font");
    lastFont = initial;
    return Next(fonts);
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogOptions& options) {
    requests.push_back("open");
    lastFileOptions = options;
    return Next(files);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogOptions& options) {
    requests.push_back("save");
    lastFileOptions = options;
    // Open and save take from the same queue.
    return Next(files);
}

}  // namespace fv
