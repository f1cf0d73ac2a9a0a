// The pieces of the damaged-database tests: record lines as the database writer writes them, and noise
// to write into them.
#pragma once

#include <cstdint>
#include <string>

namespace fv::testing {

// Record line i as the writer writes it: quoted slots, some empty, a memo of two lines with a letter of
// two bytes.
inline std::string RecordLine(int i) {
    std::string line = "\"Cat " + std::to_string(i % 3) + "\"\t";
    for (int f = 0; f < 20; ++f) line += (f % 5 == 4 ? std::string() : "\"f" + std::to_string(i * 100 + f) + "\"") + "\t";
    line += "\t\t\t\t";
    return line + "\"memo " + std::to_string(i) + "\tcaf\xC3\xA9\"";
}

// 64 bytes of noise from the given seed: bytes of every kind but CR (which would end the line) and NUL;
// a NUL at byte 10 when asked.
inline std::string NoiseBytes(std::uint32_t seed, bool withNul) {
    std::string noise;
    std::uint32_t x = seed;
    while (noise.size() < 64) {
        x = x * 1103515245u + 12345u;
        const char c = char((x >> 16) & 0xFF);
        if (c != '\r' && c != '\0') noise += c;
    }
    if (withNul) noise[10] = '\0';
    return noise;
}

}  // namespace fv::testing
