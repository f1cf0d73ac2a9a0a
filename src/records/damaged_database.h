// A database text file of the program's own that is damaged: a block of noise or of NUL bytes (what a
// power loss leaves), a line cut short, a count line that is no number. Such a file is still read as the
// program's own: its sound record lines are the database, the damaged lines are left out and named, and
// the next save keeps the damaged file beside the database before writing over it.
//
// The lines are those the record reader sees: a line ends at a CR and the byte after the CR is skipped.
// A record line is sound when it holds no control byte but TAB and each of its first 25 pieces (cut at
// TABs) is empty or stands in double quotes (as the writer writes them; a slot of an older version that
// held a TAB of its own gives two pieces, each keeping one of its quotes). A row may have fewer slots (the
// rest of its record is empty), but the file's last line without its line end (a file cut short) is
// sound only with all 26 slots and its memo closed by its quote.
//
// A file begins as the program's own when its first line is a count line and another line is a sound
// record line, or when its first line holds no TAB (a count line that was damaged; a foreign file's header
// line holds its delimiters) and at least as many of its other lines are sound record lines as are
// damaged, at least one. A foreign file has no line in the record layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/text_encoding.h"

namespace fv {

// ended: the line ends with a CR (false: the last line of the file, without a line end).
bool SoundRecordLine(std::string_view line, bool ended);
// Whether every line of bytes is a sound record line (with skipFirstLine, every line after the first;
// a last line without a line end is a line too).
bool RecordLinesSound(std::string_view bytes, bool skipFirstLine);

struct SalvagedDatabase {
    // A count line and the sound record lines, each ended by CR LF: the file as the reader can read it.
    // The count line is the file's own when it was sound, else the number of sound lines.
    std::string Bytes;
    // The lines of the file (from 1) left out: the count line when it was no number, and every record
    // line that was not sound.
    std::vector<int> DamagedLines;
};

// The sound lines of a file that begins as the program's own database and has damaged lines; nullopt
// when it does not begin so, or when no line is damaged (the file is read as it is).
std::optional<SalvagedDatabase> SalvageOwnDatabase(std::string_view bytes);
// Whether the bytes (the whole file, or its beginning) begin as the program's own database, damaged
// or not.
bool BeginsAsOwnDatabase(std::string_view bytes);

// The database text file as the load reads it: decoded, with the damaged lines of a damaged database of
// the program's own left out, and the line ends of one written with LF alone made CR LF.
struct DatabaseFileText {
    DecodedText Decoded;
    std::vector<int> DamagedLines;  // as SalvagedDatabase's
};
DatabaseFileText DecodeDatabaseFile(std::string bytes);
// nullopt when the file cannot be opened for reading.
std::optional<DatabaseFileText> ReadDatabaseFileText(const std::string& path);

// The name the damaged file is kept under beside the database: "name.db.damaged", or with a number after
// it when that name is taken.
std::string KeptDamagedDatabaseName(const std::string& databaseFile);

// The load's message: the lines left out, the records read and the name the save keeps the file under.
std::string DamagedDatabaseMessage(const std::string& file, const std::vector<int>& damagedLines, int recordsRead,
                                   const std::string& keptName);

}  // namespace fv
