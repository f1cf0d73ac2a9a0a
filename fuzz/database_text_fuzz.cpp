// Any bytes as a database text file of the program's own format: the reader neither crashes nor hangs,
// fills at most the table's 5000 records, keeps each record within the data model's limits, and what it
// read writes a file that reads back to the same records. The whole-file read that finds a damaged
// database and line ends of every kind neither crashes nor hangs, and what it finds to be the program's
// own begins with a count line, holds no line end but CR LF, and its text reads as above.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "record_checks.h"
#include "records/damaged_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two tables of 5000 records, built once: building one costs more than reading most inputs.
    static fv::DatabaseState* db = new fv::DatabaseState();
    static fv::DatabaseState* back = new fv::DatabaseState();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fv::DatabaseFileText file = fv::DecodeDatabaseFile(bytes);
    if (file.Own && file.Decoded.From != fv::TextEncoding::NotText) {
        const std::string& text = file.Decoded.Text;
        fv::TextStream s(text);
        std::int32_t declared = 0;
        fv::FuzzCheck(fv::ReadCountLine(s, declared));
        for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos; at = text.find_first_of("\r\n", at + 2))
                fv::FuzzCheck(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
        const int read = fv::ReadOwnFile(text, *db);
        fv::FuzzCheck(read <= fv::MaxRecords);
        for (int i = 0; i < read; ++i) fv::FuzzCheck(fv::WithinLimits(db->RecordTable[std::size_t(i)]));
    }
    const int count = fv::ReadOwnFile(bytes, *db);
    if (count < 0) return 0;  // not the program's own file
    fv::FuzzCheck(count <= fv::MaxRecords);
    for (int i = 0; i < count; ++i) fv::FuzzCheck(fv::WithinLimits(db->RecordTable[std::size_t(i)]));
    fv::FuzzCheck(fv::ReadsBackTheSame(*db, count, *back));
    return 0;
}
