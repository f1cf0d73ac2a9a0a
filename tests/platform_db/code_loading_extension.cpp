// A library that a data source could be asked to load as an extension of its own: once loaded, it writes
// the file named by FOLIVEX_LOADED_MARKER, so that a test can tell whether it was loaded.
#include <cstdio>
#include <cstdlib>

extern "C" int sqlite3_extension_init(void*, char**, const void*) {
    if (const char* marker = std::getenv("FOLIVEX_LOADED_MARKER")) {
        if (std::FILE* f = std::fopen(marker, "w")) {
            std::fputs("loaded\n", f);
            std::fclose(f);
        }
    }
    return 0;
}
