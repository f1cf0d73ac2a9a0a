// Finding the next byte that matters in a buffer of text.
#pragma once

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fv {

// The index of the first byte at or after from that is a, b, c or d; n when there is none. Sixteen bytes
// at a time where the processor has SSE2, so that a field is looked at once, whatever its length.
inline std::size_t FirstOfFour(const char* text, std::size_t from, std::size_t n, char a, char b, char c, char d) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d);
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi8(x, vc), _mm_cmpeq_epi8(x, vd)));
        if (const int mask = _mm_movemask_epi8(hit)) return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < n; ++i)
        if (text[i] == a || text[i] == b || text[i] == c || text[i] == d) return i;
    return n;
}

// The same for three bytes.
inline std::size_t FirstOfThree(const char* text, std::size_t from, std::size_t n, char a, char b, char c) {
    return FirstOfFour(text, from, n, a, b, c, c);
}

// The index of the first byte at or after from below 0x20 (a control byte, TAB included, or with
// skipTab, TAB left out); n when there is none. Sixteen bytes at a time where the processor has SSE2.
inline std::size_t FirstBelowSpace(const char* text, std::size_t from, std::size_t n, bool skipTab) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi8(0x1F), tab = _mm_set1_epi8(skipTab ? '\t' : char(0x20));
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Unsigned x <= 0x1F exactly where max(x, 0x1F) is 0x1F.
        const __m128i below = _mm_cmpeq_epi8(_mm_max_epu8(x, top), top);
        const __m128i hit = _mm_andnot_si128(_mm_cmpeq_epi8(x, tab), below);
        if (const int mask = _mm_movemask_epi8(hit)) return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && !(skipTab && c == '\t')) return i;
    }
    return n;
}

}  // namespace fv
