// Reading a configuration file back into the windows' controls, for the current version and every older
// one back to "v1.1": the reader walks the item table of the file and takes the rows a file of its version
// holds; a row an older file lacks keeps its control's value, or takes the value the table gives for old
// files.
#pragma once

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

// Puts every setting back to the values a configuration text of the current version holds (one the writer
// wrote), as ReadConfiguration does but without a word: a folder that is not there is the root (the
// publish folder unset) unsaid, and no picture is previewed. During an import the import's own settings
// stay as they are.
void PutBackSettings(Application& app, DatabaseState& db, const std::string& text, bool importSource);

// The items a configuration file of these bytes does not hold whole because it ends early (its version's
// items, in file order); empty for a whole file. Nothing is applied.
std::vector<const ConfigItem*> MissingConfigurationItems(const std::string& bytes);


}  // namespace fv
