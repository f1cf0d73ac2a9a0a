// A library that a data source could be asked to load as an extension of its own: once loaded, it writes
// the file named by FOLIVEX_LOADED_MARKER, so that a test can tell whether it was loaded. It writes it as
// soon as it is loaded (its constructor), and again when SQLite calls its init function: a load that
// fails before the init function still leaves the marker. A process that may not write files cannot leave
// a marker file: the library also writes a byte to the pipe whose descriptor FOLIVEX_LOADED_FD names, which
// the tests hand such a process on purpose.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

void LeaveMarker() {
    if (const char* fd = std::getenv("FOLIVEX_LOADED_FD")) {
        const char byte = 'L';
        [[maybe_unused]] const ssize_t w = write(std::atoi(fd), &byte, 1);
    }
    if (const char* marker = std::getenv("FOLIVEX_LOADED_MARKER")) {
        if (std::FILE* f = std::fopen(marker, "w")) {
            std::fputs("loaded\n", f);
            std::fclose(f);
        }
    }
}

__attribute__((constructor)) void Loaded() { LeaveMarker(); }

}  // namespace

extern "C" int sqlite3_extension_init(void*, char**, const void*) {
    LeaveMarker();
    return 0;
}
