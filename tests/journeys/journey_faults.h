// The faults a journey injects besides the whole-file writer's seam: a process killed at its nth change to
// the disk (counted at every write to a file, sync, rename, link, unlink and made or removed folder of this
// process, so that the point is the same on every run), and damage to a file on disk.
#pragma once

#include <cstdint>
#include <string>

namespace fv::testing {

// From now on this process kills itself (SIGKILL) when it reaches its nth change to the disk.
void KillAtChange(int nth);

// What a damage did to a file.
struct DamageDone {
    std::string Before, After;  // the file's bytes
    std::string What;           // in words
};
// Damages the file in a way chosen by seed: NULs over its first line, a block of noise or of NULs in
// the middle, the file cut short, a line end taken out. A missing or empty file is left as it is.
DamageDone DamageFile(const std::string& path, std::uint32_t seed);

}  // namespace fv::testing
