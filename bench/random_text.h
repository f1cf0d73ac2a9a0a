// Texts of random small letters for the benchmarks' databases, the same for the same seed.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace fv::bench {

inline std::string RandomText(std::mt19937& rng, std::size_t n) {
    std::string t(n, ' ');
    for (char& c : t) c = char('a' + rng() % 26);
    return t;
}

}  // namespace fv::bench
