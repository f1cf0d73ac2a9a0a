// The program's own database file read a block of whole lines at a time into storage that every block
// uses again, for a load whose rows are read as the blocks come. Read whole, a database of tens of
// megabytes first fills as much fresh memory (each new page a fault, and on virtual machines a costly
// one) and is then read again from main memory; read in blocks, its bytes are parsed from the processor's
// cache and take no memory of their own.
//
// Only a file that the whole-file read would take as it is can be read so: one in UTF-8 without a
// byte-order mark and without a NUL byte, whose first block is the program's own layout (a count line and
// a record line). Every block is checked as it comes; one that is not UTF-8 as it is (a file of an older
// version in another encoding, a damaged one) or that holds a line that is no sound record line (a damaged
// file) or a line end other than CR LF ends the reading in blocks, and the caller reads the file whole and
// its rows again.
#pragma once

#include <cstddef>
#include <string>

#include "records/text_stream.h"

namespace fv {

class OwnDatabaseBlocks {
public:
    static constexpr std::size_t DefaultBlockSize = std::size_t(256) * 1024;

    // Opens the file and puts its first block into `stream`: every line up to the one that ends after
    // the block size, and at least the count line and the first record line (or the whole file). Ready()
    // tells whether the file can be read in blocks; when it cannot, `stream` is left empty.
    OwnDatabaseBlocks(const std::string& path, TextStream& stream, std::size_t blockSize = DefaultBlockSize);
    ~OwnDatabaseBlocks();
    OwnDatabaseBlocks(const OwnDatabaseBlocks&) = delete;
    OwnDatabaseBlocks& operator=(const OwnDatabaseBlocks&) = delete;

    bool Ready() const { return ready_; }
    // The file's size when it was opened (it may grow or be cut while it is read).
    std::size_t FileSize() const { return fileSize_; }

    // Replaces the bytes of `stream` by the next block of whole lines (the last block: the rest of the
    // file), its storage used again. False at the end of the file, and when the reading in blocks has
    // given up: a block that is not UTF-8 as it is, or a read that failed.
    bool Next(TextStream& stream);
    bool GaveUp() const { return gaveUp_; }

private:
    // Reads into block (written over, its storage kept) the bytes carried from the last block and more,
    // up to a line end after blockSize_ bytes and after at least `lineEnds` line ends, or to the end of
    // the file. False when a read failed.
    bool ReadBlock(std::string& block, int lineEnds);

    int fd_ = -1;
    std::size_t blockSize_;
    std::size_t fileSize_ = 0;
    std::string carry_;  // the start of a line that the last block did not end
    bool atEnd_ = false;
    bool ready_ = false;
    bool gaveUp_ = false;
};

}  // namespace fv
