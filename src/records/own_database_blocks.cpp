// Reading the program's own database file in blocks of whole lines.
#include "records/own_database_blocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "records/damaged_database.h"
#include "records/record_text.h"
#include "records/text_encoding.h"

namespace fv {

namespace {

constexpr char CR = '\r';

// The end of the last whole line in the bytes: just after a CR and the one byte after it (the reader
// skips that byte whatever it is), or 0 when there is none. With `lineEnds`, 0 also when fewer lines end.
std::size_t EndOfWholeLines(std::string_view bytes, int lineEnds) {
    if (bytes.size() < 2) return 0;
    const char* d = bytes.data();
    const std::size_t last = bytes.size() - 1;  // a CR here has no byte after it yet
    int found = 0;
    std::size_t end = 0;
    for (std::size_t from = 0; from < last;) {
        const void* cr = std::memchr(d + from, CR, last - from);
        if (!cr) break;
        const std::size_t at = std::size_t(static_cast<const char*>(cr) - d);
        ++found;
        end = at + 2;
        from = at + 1;
        // Past the lines asked for, only the last line end matters: look for it from the back.
        if (found >= lineEnds) {
            const void* lastCr = ::memrchr(d + from, CR, last - from);
            return lastCr ? std::size_t(static_cast<const char*>(lastCr) - d) + 2 : end;
        }
    }
    return found >= lineEnds ? end : 0;
}

}  // namespace

OwnDatabaseBlocks::OwnDatabaseBlocks(const std::string& path, TextStream& stream, std::size_t blockSize)
    : blockSize_(blockSize) {
    stream = TextStream(std::string());
    struct stat st {};
    // Only a plain file is read (a pipe or a device is refused by the whole-file read too).
    fd_ = OpenPlainFile(path, &st);
    if (fd_ < 0) return;
    ReadLedger::Shared().NoteOpenedForRead(path, StampOf(st));
    fileSize_ = std::size_t(st.st_size);
    std::string block;
    if (!ReadBlock(block, 2) || block.empty()) return;
    // A byte-order mark is dropped by the whole-file read (and UTF-16 is converted there).
    if (block.compare(0, 3, "\xEF\xBB\xBF") == 0 || !IsPlainUtf8Text(block)) return;
    // A damaged line is left to the whole-file read, which reads what is sound around it.
    if (!RecordLinesSound(block, true)) return;
    stream = TextStream(std::move(block));
    std::int32_t count = 0;
    const bool own = ReadCountLine(stream, count) && OwnRecordLineAt(stream.Bytes(), stream.Position());
    stream.Rewind();
    if (!own) {
        stream = TextStream(std::string());
        return;
    }
    ready_ = true;
}

OwnDatabaseBlocks::~OwnDatabaseBlocks() {
    if (fd_ >= 0) ::close(fd_);
}

bool OwnDatabaseBlocks::ReadBlock(std::string& block, int lineEnds) {
    // The carried bytes first, then the reads, over what the storage held: it is not cleared for every
    // block, only grown when a block needs more.
    std::size_t used = carry_.size();
    if (block.size() < std::max(used, blockSize_)) block.resize(std::max(used, blockSize_));
    std::memcpy(block.data(), carry_.data(), used);
    carry_.clear();
    for (;;) {
        if (atEnd_) {
            block.resize(used);  // the rest of the file, whatever it ends with
            return true;
        }
        if (used >= blockSize_) {
            if (const std::size_t end = EndOfWholeLines(std::string_view(block.data(), used), lineEnds)) {
                carry_.assign(block, end, used - end);
                block.resize(end);
                return true;
            }
        }
        // More bytes: up to the block size, or a block more when the lines are longer than that.
        if (used == block.size()) block.resize(used + blockSize_);
        ssize_t n = 0;
        do n = ::read(fd_, block.data() + used, block.size() - used);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            block.clear();
            return false;
        }
        if (n == 0) atEnd_ = true;
        used += std::size_t(n);
    }
}

bool OwnDatabaseBlocks::Next(TextStream& stream) {
    if (!ready_ || gaveUp_ || (atEnd_ && carry_.empty())) return false;
    std::string block = stream.TakeBytes();
    if (!ReadBlock(block, 1) || !IsPlainUtf8Text(block) || !RecordLinesSound(block, false)) {
        gaveUp_ = true;
        return false;
    }
    if (block.empty()) return false;
    stream = TextStream(std::move(block));
    return true;
}

}  // namespace fv
