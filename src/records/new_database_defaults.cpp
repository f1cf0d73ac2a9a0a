// Defaults of a new database that do not depend on the windows.
#include "records/new_database_defaults.h"

namespace fv {

// Every field font gets the same default; the label, scroll, instruction and header fonts each get
// their own.
void InitialiseFontStructure(DatabaseState& db) {
    db.LabelFont = PublishFont{"White", " ", "-1", " "};
    db.ScrollFont = PublishFont{"Silver", " ", "-1", " "};
    for (PublishFont& f : db.FieldFonts) f = PublishFont{"Yellow", " ", "-1", " "};
    db.InstructionFont = PublishFont{"Silver", " ", "-1", "Bold Italic"};
    db.HeaderFont = PublishFont{"Red", " ", "+2", "Bold"};
}

// An empty reason reads as a file that was not found; any other reason is quoted in parentheses as
// why opening failed.
std::string ConfigurationNotFoundMessage(const std::string& configFile, const std::string& reason) {
    return "The settings file '" + configFile + "' of this database " +
           (reason.empty() ? std::string("was not found") : "could not be opened (" + reason + ")") +
           ", so the settings of a new database are used: the field labels, fonts, publish folder and FTP "
           "settings. Saving the database writes them into '" + configFile + "'.";
}

namespace {
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

// Only the ASCII letters A to Z and a to z are changed. Any other byte, a digit, an apostrophe or
// a byte of a UTF-8 character, ends a word, so "o'neil 2nd" becomes "O'Neil 2Nd".
std::string ToTitleCase(const std::string& text) {
    std::string out = text;
    bool wordStart = true;
    for (char& c : out) {
        if (!IsUpper(c) && !IsLower(c)) {
            wordStart = true;
            continue;
        }
        if (wordStart && IsLower(c)) c = char(c - 'a' + 'A');
        else if (!wordStart && IsUpper(c)) c = char(c - 'A' + 'a');
        wordStart = false;
    }
    return out;
}

// Bytes outside a to z, UTF-8 sequences among them, are left as they are, so the text keeps its
// length and encoding.
std::string ToUpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (IsLower(c)) c = char(c - 'a' + 'A');
    return out;
}

// As in ToUpperCase, only A to Z are changed.
std::string ToLowerCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (IsUpper(c)) c = char(c - 'A' + 'a');
    return out;
}

}  // namespace fv
