// The desktop's sounds through libcanberra; without the library every Play fails and the bell rings.
#include "view/desktop_sounds.h"

#ifdef FOLIVEX_HAVE_CANBERRA
#include <canberra.h>
#include <dlfcn.h>
#endif

namespace fv {

std::vector<std::string> SoundEventsFor(BeepKind kind) {
    switch (kind) {
    case BeepKind::Exclamation: return {"dialog-warning"};
    case BeepKind::Question: return {"dialog-question", "dialog-information"};
    case BeepKind::Hand: return {"dialog-error", "dialog-warning"};
    case BeepKind::Simple: return {"bell"};
    case BeepKind::Default:
    case BeepKind::Asterisk: break;
    }
    return {"dialog-information"};
}

std::string SoundEventFor(EventSound sound) {
    switch (sound) {
    case EventSound::Complete: break;
    }
    return "complete";
}

#ifdef FOLIVEX_HAVE_CANBERRA

namespace {

// The sound library's calls. The library (and the output and sound file libraries it brings) is loaded at
// the first sound, not when the program starts: most runs reach their first window long before any beep.
// It is never unloaded, for the reason the context below is never destroyed.
struct SoundLibrary {
    decltype(&ca_context_create) Create = nullptr;
    decltype(&ca_context_change_props) ChangeProps = nullptr;
    decltype(&ca_context_play) Play = nullptr;
    decltype(&ca_strerror) ErrorText = nullptr;
};

const SoundLibrary& Library() {
    static const SoundLibrary library = [] {
        SoundLibrary l;
        void* handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return l;
        l.Create = reinterpret_cast<decltype(l.Create)>(dlsym(handle, "ca_context_create"));
        l.ChangeProps = reinterpret_cast<decltype(l.ChangeProps)>(dlsym(handle, "ca_context_change_props"));
        l.Play = reinterpret_cast<decltype(l.Play)>(dlsym(handle, "ca_context_play"));
        l.ErrorText = reinterpret_cast<decltype(l.ErrorText)>(dlsym(handle, "ca_strerror"));
        if (!l.Create || !l.ChangeProps || !l.Play || !l.ErrorText) l = SoundLibrary{};
        return l;
    }();
    return library;
}

// One context for the whole process, made on first use and never destroyed: destroying a context unloads
// its output driver while the thread of a sound that still plays may be running in the driver's code,
// which ends the process with a crash (seen at exit right after a sound).
ca_context* ProcessContext() {
    static ca_context* const context = [] {
        const SoundLibrary& library = Library();
        ca_context* made = nullptr;
        if (!library.Create || library.Create(&made) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        library.ChangeProps(made, CA_PROP_APPLICATION_NAME, "Folivex", CA_PROP_APPLICATION_ID, "org.folivex.Folivex",
                            nullptr);
        return made;
    }();
    return context;
}

}  // namespace

DesktopSounds::DesktopSounds() = default;

DesktopSounds::~DesktopSounds() = default;

bool DesktopSounds::Play(const std::string& eventId) {
    if (!context) context = ProcessContext();
    if (!context) {
        lastError = CA_ERROR_NOTAVAILABLE;
        return false;
    }
    // The theme's file is looked up and opened before this returns; the sound plays on in the background.
    lastError = Library().Play(context, 0, CA_PROP_EVENT_ID, eventId.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL,
                               "permanent", nullptr);
    return lastError == CA_SUCCESS;
}

std::string DesktopSounds::LastErrorText() const {
    if (lastError == 0) return "";
    return Library().ErrorText ? Library().ErrorText(lastError) : "the sound library libcanberra.so.0 cannot be loaded";
}

#else

DesktopSounds::DesktopSounds() = default;
DesktopSounds::~DesktopSounds() = default;

bool DesktopSounds::Play(const std::string&) {
    lastError = -1;
    return false;
}

std::string DesktopSounds::LastErrorText() const { return lastError == 0 ? "" : "built without a sound library"; }

#endif

}  // namespace fv
