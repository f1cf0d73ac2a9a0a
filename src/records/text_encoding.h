// The encoding of a text file the program reads (its own database and configuration files, and files to
// import): everything inside the program is UTF-8, and the published pages declare UTF-8.
//
// A byte-order mark says the encoding (UTF-8, UTF-16 little or big endian) and is dropped; UTF-16 is
// converted to UTF-8. Text without a mark that is well-formed UTF-8 is taken as it is. Text that is UTF-8
// but for a few broken sequences (a letter cut short by an older version, a damaged byte), that is, text
// holding at least as many well-formed multi-byte characters as broken sequences, stays UTF-8: only the
// bytes of the broken sequences are read as Windows-1252, and their lines are named. Any other text is
// taken as Windows-1252 (the encoding of files from programs of this kind, and of the program's own files
// of older versions) and converted. Bytes without a mark that hold NULs are UTF-16 without its mark when,
// read in one byte order, every code unit is a character of text and the text holds a line end, a TAB or
// a space (or, without one, NULs in the high bytes of at least every other character); a last odd byte is
// left out. Any other file holding NUL bytes, after a UTF-16 mark is honoured, is not text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {


enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Windows1252, Utf8WithBrokenBytes, NotText };

struct DecodedText {
    std::string Text;  // UTF-8, without a byte-order mark; empty when From is NotText
    TextEncoding From = TextEncoding::Utf8;
    // Utf8WithBrokenBytes: the lines (from 1, counted by their LFs) that held broken sequences.
    std::vector<int> BrokenLines;
    // Whether the text differs from the bytes it came from.
    bool Converted() const { return From != TextEncoding::Utf8; }
};

DecodedText DecodeText(std::string bytes);
// The file's bytes, decoded; nullopt when it cannot be opened for reading.
std::optional<DecodedText> ReadDecodedFile(const std::string& path);
// The same, but a file that is no text only for NUL bytes in some of its lines is read with a blank for each
// NUL, and nulLines (from 1, counted by their LFs) gets those lines; it is emptied first.
std::optional<DecodedText> ReadDecodedFileNulsAsBlanks(const std::string& path, std::vector<int>& nulLines);

// The name a message gives the encoding a file was found in.
const char* EncodingName(TextEncoding encoding);

// Windows-1252 bytes as UTF-8 (the five bytes it leaves undefined are taken as the C1 controls of
// Latin-1, so that no byte is lost).
std::string Windows1252ToUtf8(std::string_view bytes);

// The text as well-formed UTF-8: the bytes of each broken sequence read as Windows-1252 letters, as the
// load reads them; well-formed text comes back as it is.
std::string WellFormedUtf8(std::string text);

// Whether the text is well-formed UTF-8 (fast on runs of ASCII).
bool IsUtf8Text(std::string_view text);
// Whether the text is well-formed UTF-8 and holds no NUL byte: after a byte-order mark, DecodeText takes
// such bytes as they are.
bool IsPlainUtf8Text(std::string_view text);

// Whether the beginning of a file (its first bytes, in any of the encodings above) is a database text file
// of the program's own: empty, or a count line and a first record line in the layout (or nothing after
// the count line), also one that is damaged (see damaged_database.h). A cut at the end of head is allowed for.
bool LooksLikeOwnDatabase(const std::string& head);

// The messages of the load. file is the file's name as the user chose it.
std::string NotTextMessage(const std::string& file);
// "9", "9 and 12", "9, 12 and 20", the first ten and how many more.
std::string LineNumberList(const std::vector<int>& lines);
// brokenLines: for Utf8WithBrokenBytes, the lines that held the broken sequences.
std::string ConvertedMessage(const std::string& file, TextEncoding from, bool programsOwn,
                             const std::vector<int>& brokenLines = {});

}  // namespace fv
