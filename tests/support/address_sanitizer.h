// Whether this build runs under the address sanitizer, whichever compiler made it: GCC says so with
// __SANITIZE_ADDRESS__, Clang (before 16) only through __has_feature. Tests of the heap's own layout skip
// under it, as its allocator keeps its own rules for the heap.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define FOLIVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOLIVEX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef FOLIVEX_ADDRESS_SANITIZER
#define FOLIVEX_ADDRESS_SANITIZER 0
#endif
