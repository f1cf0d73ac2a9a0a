// Reading a configuration file back into the windows' controls, for the current version and every older
// one back to "v1.1": the reader walks the item table of the file and takes the rows a file of its version
// holds; a row an older file lacks keeps its control's value, or takes the value the table gives for old
// files.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "records/configuration.h"
#include "records/configuration_messages.h"
#include "records/database_state.h"
#include "records/text_stream.h"

namespace fv {

class Application;

// A directory that exists, or the root after an exclamation beep and the message
// prefix + "'" + dir + "'. Defaulting to '/'. Please modify before Publishing or Saving.".
std::string DirectoryOrRoot(Application& app, const std::string& dir, const std::string& prefix);

// Restores every setting the file holds; a number outside its setting's range (see ConfigItem) takes the
// setting's default instead and goes to corrected. During an import (importSource) the import wizard, ODBC and
// shopping-cart items are read but not applied. Lines are read whole, however long; a line ends at CR LF
// only, except in a file without any CR (its lines end at an LF: written so by hand, whole in its way) or
// without any LF (an old Mac file, whose lines end at a CR; named in brokenLines). A CR or an LF alone
// inside a one-line value is read as a blank and its line goes to brokenLines, as long as every item is in
// its place; so are the lines of a file that is whole only when a CR alone ends a line too (its LF lost), or
// an LF alone (its CR lost). damagedLines (lines counted by their LFs from 1) are known damaged. A file
// whose items are not in their places (a line end lost or come in, lines cut off or added, a damaged block
// line) gives each setting the line that holds it only where that can be told (see ConfigurationLines):
// every other one is not applied (each control keeps its value) and is listed in missing, never given
// another setting's line. Returns the version line. Throws std::logic_error when a window or control it
// names does not exist.
std::string ReadConfiguration(Application& app, DatabaseState& db, TextStream& s, bool importSource,
                              std::vector<const ConfigItem*>* missing = nullptr,
                              std::vector<ConfigCorrection>* corrected = nullptr,
                              std::vector<int>* brokenLines = nullptr, const std::set<int>& damagedLines = {});

// Puts every setting back to the values a configuration text of the current version holds (one the writer
// wrote), as ReadConfiguration does but without a word: a folder that is not there is the root (the
// publish folder unset) unsaid, and no picture is previewed. During an import the import's own settings
// stay as they are.
void PutBackSettings(Application& app, DatabaseState& db, const std::string& text, bool importSource);

// The items of a configuration file of these bytes that a read does not apply (its version's items, in
// file order; empty for a whole file), and whether that is because the file ends early (else its lines
// are damaged in the middle). Nothing is applied.
struct UnreadConfiguration {
    std::vector<const ConfigItem*> Items;
    bool EndedEarly = false;
};
UnreadConfiguration UnreadConfigurationItems(const std::string& bytes, const std::set<int>& damagedLines = {});
std::vector<const ConfigItem*> MissingConfigurationItems(const std::string& bytes);

}  // namespace fv
