// A child process of the program and the pipes between them: the parent sends requests and receives
// answers as frames (a length of four bytes, little-endian, then that many bytes), every length checked
// against a limit before anything is read. The parent waits for an answer no longer than a time limit and
// stops waiting on a cancel; a child that ends, falls silent past the limit or is no longer wanted is killed
// and reaped, so that nothing of it is left running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fv {

// Building and reading frames' contents: numbers, texts and texts that may be missing. A writer may also
// hold whole frames one after another: Open starts one (its length is left to fill) and Close sets its
// length, so that many answers are gathered in one buffer without a buffer of their own each.
class FrameWriter {
public:
    // Defined here, as they are called for every value of every row.
    void U8(std::uint8_t v) { bytes_.push_back(char(v)); }
    void U32(std::uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        bytes_.append(b, 4);
    }
    void Text(std::string_view s) {
        U32(std::uint32_t(s.size()));
        bytes_.append(s);
    }
    // Starts a frame: its length's place; Close(at) fills it with the bytes written since.
    std::size_t Open();
    void Close(std::size_t at);
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

class FrameReader {
public:
    explicit FrameReader(std::string_view bytes) : bytes_(bytes) {}
    // Each is false once the frame is shorter than what is read from it. Defined here, as they are called
    // for every value of every row.
    bool U8(std::uint8_t& v) {
        if (bytes_.size() - at_ < 1) return false;
        v = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
        v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
        at_ += 4;
        return true;
    }
    bool Text(std::string& s);
    // The text in place, valid as long as the frame's bytes are.
    bool Text(std::string_view& s) {
        std::uint32_t n = 0;
        if (!U32(n) || bytes_.size() - at_ < n) return false;
        s = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The largest frame either side accepts.
constexpr std::uint32_t MaxFrameBytes = 1u << 30;

class ReadingProcess {
public:
    ReadingProcess() = default;
    ~ReadingProcess() { Stop(); }
    ReadingProcess(const ReadingProcess&) = delete;
    ReadingProcess& operator=(const ReadingProcess&) = delete;

    // Starts the child, which runs body(requests, answers) on the two pipe ends and then ends with _exit:
    // no handler of this program's exit and no destructor runs in it. False with the reason when no
    // process could be made.
    // The child keeps none of this process's descriptors but the two pipe ends and the standard error.
    bool Start(const std::function<void(int requests, int answers)>& body, std::string* error);
    // For tests: one descriptor more that every child started afterwards keeps (-1: none).
    static void KeepForTesting(int fd) { keepForTesting = fd; }
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    bool Send(const std::string& frame);

    enum class Wait { Frame, Cancelled, Ended, Silent, Malformed };
    // The next frame into *frame. Cancelled when cancelFd (-1: none) became readable first; Ended when
    // the child closed its end or ended; Silent when nothing came within limit (zero: no limit);
    // Malformed for a length past maxFrame (at most MaxFrameBytes), seen before any of the frame is kept.
    // The limit is one of silence (each read puts it off) unless whole: then the frame must be whole
    // within it. The child is left as it is: Stop ends it.
    Wait Receive(std::string& frame, int cancelFd, std::chrono::milliseconds limit,
                 std::uint32_t maxFrame = MaxFrameBytes, bool whole = false);
    // The same, with the frame left where it was read: *frame is valid until the next Receive or Stop.
    Wait Receive(std::string_view& frame, int cancelFd, std::chrono::milliseconds limit,
                 std::uint32_t maxFrame = MaxFrameBytes, bool whole = false);

    // Kills the child and reaps it; the words for how it ended, when it ended by itself before, are kept.
    void Stop();
    // How the child ended, in words ("it ended with code 3", "it was killed by signal 9"), once Stop
    // reaped it; empty otherwise.
    const std::string& HowItEnded() const { return ended_; }

private:
    static int keepForTesting;
    pid_t pid_ = -1;
    int requests_ = -1;
    int answers_ = -1;
    // What was read from the child and not yet given out: the bytes from begin_ to end_ of buffer_, which
    // holds capacity_ bytes. The pipe is read straight into it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string ended_;
    bool closedByChild_ = false;
};

// The child's side: the next request, and an answer written whole; false once the parent is gone.
bool ReadFrame(int fd, std::string& frame);
bool WriteAll(int fd, const std::string& bytes);
// Appends a frame holding payload to out (the child gathers several answers before writing them).
void AppendFrame(std::string& out, std::string_view payload);

}  // namespace fv
