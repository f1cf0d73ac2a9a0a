// The words the load says about a configuration file it could not read as it was written, and the name
// under which such a file is kept before the next save writes over it.
#pragma once

#include <string>
#include <vector>

#include "records/configuration.h"

namespace fv {

class Application;

// A stored value outside its setting's range, and the value the setting took instead.
struct ConfigCorrection {
    const ConfigItem* Item = nullptr;
    std::string Read, Used;
};

// The message for a configuration file whose lines held a CR or an LF alone: the lines, and the name under
// which the file as it is will be kept before it is written again.
std::string BrokenLinesMessage(const std::string& configFile, const std::vector<int>& brokenLines,
                               const std::string& keptName);

// The one message for the settings a configuration file held out of their ranges.
std::string OutOfRangeMessage(const Application& app, const std::string& configFile,
                              const std::vector<ConfigCorrection>& corrected);

// The message for a configuration file that ended early: which settings took their defaults (by window),
// and the name under which the file as it is will be kept before it is written again.
std::string EndedEarlyMessage(const Application& app, const std::string& configFile,
                              const std::vector<const ConfigItem*>& missing, const std::string& keptName);

// The message for a configuration file whose lines are damaged in the middle so that the line of some
// settings cannot be told: which settings took their defaults (by window), and the name under which the
// file as it is will be kept before it is written again.
std::string DamagedSettingsMessage(const Application& app, const std::string& configFile,
                                   const std::vector<const ConfigItem*>& unread, const std::string& keptName);

// Whether a configuration file's version line names a version this program does not know (a later one,
// or a line that is no version): its items are read as this version's, which may not be what they are.
bool IsUnknownConfigVersion(const std::string& version);
// The message for such a file: what was read, and the name under which the file as it is will be kept
// before it is written again in this version's layout.
std::string UnknownVersionMessage(const std::string& configFile, const std::string& version,
                                  const std::string& keptName);

// The name beside the configuration file under which it is kept before it is overwritten: "<name>.bak",
// or "<name>.bak2", "<name>.bak3"... when that is taken, so an earlier kept file is never overwritten.
std::string KeptConfigurationName(const std::string& configFile);

}  // namespace fv
