// Reading a configuration file back into the windows' controls, for the current version and every older
// one back to "v1.1": the reader walks the item table of the file and takes the rows a file of its version
// holds; a row an older file lacks keeps its control's value, or takes the value the table gives for old
// files.
#pragma once

#include <string>
#include <vector>

#include "records/configuration.h"
#include "records/database_state.h"
#include "records/text_stream.h"

namespace fv {

class Application;

// A directory that exists, or the root after an exclamation beep and the message
// prefix + "'" + dir + "'. Defaulting to '/'. Please modify before Publishing or Saving.".
std::string DirectoryOrRoot(Application& app, const std::string& dir, const std::string& prefix);

// A stored value outside its setting's range, and the value the setting took instead.
struct ConfigCorrection {
    const ConfigItem* Item = nullptr;
    std::string Read, Used;
};

// Restores every setting the file holds; a number outside its setting's range (see ConfigItem) takes the
// setting's default instead and goes to corrected. During an import (importSource) the import wizard, ODBC and
// shopping-cart items are read but not applied. Lines are read whole, however long; a line ends at CR LF
// only. A CR or an LF alone inside a one-line value (a damaged file) is read as a blank and its line goes
// to brokenLines; inside an HTML or SQL block it stays part of the text. Only a file that would end early
// so, but is whole when a CR alone ends a line too (the LF after a CR was lost, or an old Mac file), or when
// an LF alone does (a file written by hand with LF line ends), is read that way, and the lines so ended go
// to brokenLines, except in a file that holds no CR at all (every line ends at an LF: written so by hand,
// whole in its way; its next save writes CR LF). A file that ends
// early restores the items it holds whole; the item it cuts and every later one are not applied (each
// control keeps its value) and are listed in missing. Returns the version line. Throws std::logic_error
// when a window or control it names does not exist.
std::string ReadConfiguration(Application& app, DatabaseState& db, TextStream& s, bool importSource,
                              std::vector<const ConfigItem*>* missing = nullptr,
                              std::vector<ConfigCorrection>* corrected = nullptr,
                              std::vector<int>* brokenLines = nullptr);

// The message for a configuration file whose lines held a CR or an LF alone: the lines, and the name under
// which the file as it is will be kept before it is written again.
std::string BrokenLinesMessage(const std::string& configFile, const std::vector<int>& brokenLines,
                               const std::string& keptName);

// The one message for the settings a configuration file held out of their ranges.
std::string OutOfRangeMessage(const Application& app, const std::string& configFile,
                              const std::vector<ConfigCorrection>& corrected);

// The items a configuration file of these bytes does not hold whole because it ends early (its version's
// items, in file order); empty for a whole file. Nothing is applied.
std::vector<const ConfigItem*> MissingConfigurationItems(const std::string& bytes);

// The message for a configuration file that ended early: which settings took their defaults (by window),
// and the name under which the file as it is will be kept before it is written again.
std::string EndedEarlyMessage(const Application& app, const std::string& configFile,
                              const std::vector<const ConfigItem*>& missing, const std::string& keptName);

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
