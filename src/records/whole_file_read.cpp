// The whole-file read of the load, its buffer asked for in huge pages where that can save page faults.
#include "records/whole_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "records/huge_pages.h"

namespace fv {

std::optional<std::string> ReadWholeFileInBulk(const std::string& path) {
    struct stat st {};
    const int fd = OpenPlainFile(path, &st);
    if (fd < 0) return std::nullopt;
    if (st.st_size < off_t(HugePageSize)) {
        ::close(fd);
        // Small files take the ordinary read.
        return ReadWholeFile(path);
    }
    ReadLedger::Shared().NoteOpenedForRead(path, StampOf(st));
    // The buffer is reserved untouched, advised and faulted in at once, and only then written, so that
    // filling it faults no page at a time; one byte more than the size tells a file that grew meanwhile.
    std::string out;
    out.reserve(std::size_t(st.st_size) + 1);
    AdviseHugePages(out.data(), out.capacity());
    PrefaultPages(out.data(), out.capacity());
    out.resize(std::size_t(st.st_size) + 1);
    const bool read = ReadToEnd(fd, out);
    ::close(fd);
    if (!read) return std::nullopt;
    return out;
}

}  // namespace fv
