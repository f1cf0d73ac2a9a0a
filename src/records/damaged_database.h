// A database text file of the program's own that is damaged: a block of noise or of NUL bytes (what a
// power loss leaves), a line cut short, a count line that is no number or that the damage ran over. Such a
// file is still read as the program's own: its sound record lines are the database, the damaged lines are
// left out and named, and the next save keeps the damaged file beside the database before writing over it.
//
// A line ends at CR LF, at a CR alone or at an LF alone, read alike wherever they stand (a file copied
// through programs that change line ends holds all three). A record line is sound when it holds no control
// byte but TAB, has at least one TAB, and each of its first 25 pieces (cut at TABs) is empty or stands in
// double quotes (as the writer writes them; a slot of an older version that held a TAB of its own gives two
// pieces, each keeping one of its quotes); an empty line is sound too. A row may have fewer slots (the rest
// of its record is empty), but the file's last line without its line end (a file cut short) is sound only
// with all 26 slots and its memo closed by its quote. A whole record line is a sound one with all 26 slots:
// every line the writer writes is one. A whole record line holds no double quote but those around its
// slots (the writer writes a text's double quote as two single quotes).
//
// Only a file that is the program's own beyond doubt is read as a damaged one; every other file goes to
// the import as it is. It is the program's own when:
// - its first line is a count line, and either no line is damaged and the next line is a sound record line
//   with a TAB (or there is none), or another line is a whole record line (the next line may be two
//   records the damage joined);
// - or its first line is a count line that was damaged (it holds a byte that no line of text holds: a
//   control byte other than TAB; or it is text, in any encoding, without a TAB that is at least half
//   digits, or of one or two bytes: a foreign file's header line is text with its delimiters, its
//   title a line of words), and one of its record lines is whole, however many lines the rest of the
//   damage makes (noise holding line ends splits a record into several damaged lines). A whole record
//   line as the writer writes it that ends the damaged first line, after its last control byte, is the
//   first record (the damage ran over the count line only): it counts as a whole and
//   sound one, so a file of that record and a last line cut short is the program's own as a file of that
//   record alone is.
// Likewise, a whole record line after the last control byte of any later damaged line (a byte over the line
// end before it: the count line's, or a record's) is that line's record: it is read, and the line named.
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
// a last line without a line end is a line too) and every line end is CR LF: the bytes read as they are.
bool RecordLinesSound(std::string_view bytes, bool skipFirstLine);

// Whether a record line (its CR LF, when it has one, left aside) holds the 26 slots as a writer of the
// program writes them: 25 slots, each followed by a TAB, then the memo. A slot is empty, a text in double quotes, or a text
// that held TABs (a slot of an older version; the memo, whose line breaks are TABs): pieces cut at its
// TABs, the first opening with a double quote and the last closing with one. A line that lost a TAB
// between two slots holds 25 slots and never the memo after them, whatever the memo's line breaks.
bool HoldsWrittenSlots(std::string_view line);

// Whether each value of a record line (its CR LF, when it has one, left aside) is within what the writer
// writes: its first 25 slots (cut at TABs) at most 300 bytes of text each, the memo at most 4999 bytes with
// its line breaks (TABs in the file) counted as the CR LF they stand for. Double quotes are no text.
bool SlotsWithinLimits(std::string_view line);

struct SalvagedDatabase {
    // A count line and the sound record lines, each ended by CR LF: the file as the reader can read it.
    // The count line is the file's own when it was sound, else the number of records kept.
    std::string Bytes;
    // The lines of the file (from 1) left out: the count line when it was no number, and every record
    // line that was not sound.
    std::vector<int> DamagedLines;
    // Whether the record after the damaged bytes of the first line was kept.
    bool FirstLineRecordKept = false;
    // The damaged lines after the first whose record after their damaged bytes was kept (a byte over the
    // line end before a record line: the record line is whole after it).
    std::vector<int> RecordKeptLines;
    // The damaged lines whose record before their damaged bytes was kept (a byte over the record's own
    // line end: the record line is whole before it).
    std::vector<int> RecordBeforeKeptLines;
};

// The lines as the reader can read them of a file that is the program's own database and has damaged
// lines or line ends other than CR LF; nullopt when it is not the program's own, or when it reads as it is.
std::optional<SalvagedDatabase> SalvageOwnDatabase(std::string_view bytes);
// Whether the bytes (the whole file, or its beginning) begin as the program's own database, damaged
// or not.
bool BeginsAsOwnDatabase(std::string_view bytes);

// The database text file as the load reads it: decoded, with the damaged lines of a damaged database of
// the program's own left out, and the line ends of one written with LF alone made CR LF.
struct DatabaseFileText {
    DecodedText Decoded;
    std::vector<int> DamagedLines;  // as SalvagedDatabase's
    bool FirstLineRecordKept = false;
    std::vector<int> RecordKeptLines;  // as SalvagedDatabase's
    std::vector<int> RecordBeforeKeptLines;  // as SalvagedDatabase's
    // Whether the file was found to be the program's own database (damaged or not).
    bool Own = false;
    // Whether the text is the file's bytes as they are: UTF-8 without a mark, nothing left out or changed.
    bool AsRead = false;
};
DatabaseFileText DecodeDatabaseFile(std::string bytes);
// nullopt when the file cannot be opened for reading.
std::optional<DatabaseFileText> ReadDatabaseFileText(const std::string& path);

// The name the damaged file is kept under beside the database: "name.db.damaged", or with a number after
// it when that name is taken.
std::string KeptDamagedDatabaseName(const std::string& databaseFile);

// The load's message: the lines left out, the records read and the name the save keeps the file under.
// firstLineRecordKept: the record after the damaged bytes of line 1 was read; recordKeptLines: the lines
// after it whose record after their damaged bytes was read.
std::string DamagedDatabaseMessage(const std::string& file, const std::vector<int>& damagedLines, int recordsRead,
                                   const std::string& keptName, bool firstLineRecordKept = false,
                                   const std::vector<int>& recordKeptLines = {},
                                   const std::vector<int>& recordBeforeKeptLines = {});

// The load's message for record lines short of the 26 slots the writer writes (a TAB or a double quote
// between two slots lost): the lines,
// read with the slots they lack empty, and the name the save keeps the file under.
std::string ShortRecordLinesMessage(const std::string& file, const std::vector<int>& lines, const std::string& keptName);
// The load's message for record lines holding a value longer than the writer writes: the lines, read with
// each such value cut, and the name the save keeps the file under.
std::string LongValueLinesMessage(const std::string& file, const std::vector<int>& lines, const std::string& keptName);

}  // namespace fv
