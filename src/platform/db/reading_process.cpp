// A child process and its framed pipes.
#include "platform/db/reading_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace fv {

namespace {

void PutU32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const char* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(at[i])) << (8 * i);
    return v;
}

}  // namespace

std::size_t FrameWriter::Open() {
    const std::size_t at = bytes_.size();
    bytes_.append(4, '\0');
    return at;
}

void FrameWriter::Close(std::size_t at) { PutU32(bytes_.data() + at, std::uint32_t(bytes_.size() - at - 4)); }

bool FrameReader::Text(std::string& s) {
    std::string_view view;
    if (!Text(view)) return false;
    s.assign(view);
    return true;
}

void AppendFrame(std::string& out, std::string_view payload) {
    char head[4];
    PutU32(head, std::uint32_t(payload.size()));
    out.append(head, 4);
    out += payload;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += std::size_t(w);
    }
    return true;
}

namespace {

bool ReadExactly(int fd, char* to, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = read(fd, to + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += std::size_t(r);
    }
    return true;
}

}  // namespace

bool ReadFrame(int fd, std::string& frame) {
    unsigned char head[4];
    if (!ReadExactly(fd, reinterpret_cast<char*>(head), 4)) return false;
    const std::uint32_t n = std::uint32_t(head[0]) | std::uint32_t(head[1]) << 8 | std::uint32_t(head[2]) << 16 |
                            std::uint32_t(head[3]) << 24;
    if (n > MaxFrameBytes) return false;
    frame.resize(n);
    return ReadExactly(fd, frame.data(), n);
}

namespace {

void CloseAllBut(std::initializer_list<int> kept) {
    const int null = open("/dev/null", O_RDWR);
    for (int standard : {0, 1})
        if (null >= 0 && null != standard && std::find(kept.begin(), kept.end(), standard) == kept.end())
            dup2(null, standard);
    int keep[8];
    int n = 0;
    for (int fd : kept)
        if (fd > 2) keep[n++] = fd;
    std::sort(keep, keep + n);
    unsigned from = 3;
    for (int i = 0; i <= n; ++i) {
        const unsigned to = i < n ? unsigned(keep[i]) : ~0u;
        if (to > from && syscall(SYS_close_range, from, to - 1, 0) != 0) {
            // A kernel without close_range: each descriptor up to the limit of open ones.
            const long most = std::min(long(to), sysconf(_SC_OPEN_MAX) > 0 ? sysconf(_SC_OPEN_MAX) : 65536L);
            for (long fd = from; fd < most; ++fd) close(int(fd));
        }
        if (i < n) from = unsigned(keep[i]) + 1;
    }
}

}  // namespace

int ReadingProcess::keepForTesting = -1;

namespace {

// The answers' pipe is made as large as this where the system allows it.
constexpr int AnswerPipeBytes = 1 << 20;
// The size of a pipe that the system gives anyone.
constexpr int DefaultPipeBytes = 65536;

// The largest pipe this process may make: the system's limit (for a process without the privilege to pass
// it), read once.
int LargestPipeBytes() {
    static const int largest = [] {
        int bytes = 0;
        const int fd = open("/proc/sys/fs/pipe-max-size", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char text[32] = {};
            const ssize_t r = read(fd, text, sizeof text - 1);
            if (r > 0) bytes = std::atoi(text);
            close(fd);
        }
        return bytes > 0 ? bytes : AnswerPipeBytes;
    }();
    return largest;
}

// Makes the pipe of fd as large as AnswerPipeBytes, or the largest the system allows below it (halving on
// each refusal: a user past the pages its pipes may hold gets smaller ones); the default size is kept where
// none larger is allowed.
void EnlargePipe(int fd) {
    for (int bytes = std::min(AnswerPipeBytes, LargestPipeBytes()); bytes > DefaultPipeBytes; bytes /= 2)
        if (fcntl(fd, F_SETPIPE_SZ, bytes) > 0) return;
}

}  // namespace

bool ReadingProcess::Start(const std::function<void(int, int)>& body, std::string* error) {
    Stop();
    ended_.clear();
    buffer_.reset();
    capacity_ = begin_ = end_ = 0;
    closedByChild_ = false;
    int down[2], up[2];
    if (pipe2(down, O_CLOEXEC) != 0) {
        if (error) *error = std::string("No process could be made to read the data source: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(up, O_CLOEXEC) != 0) {
        if (error) *error = std::string("No process could be made to read the data source: ") + std::strerror(errno);
        close(down[0]);
        close(down[1]);
        return false;
    }
    // The answers' pipe is made large enough for a reading of some size to be written without the child
    // waiting for the parent to take each piece: fewer wake-ups of either.
    EnlargePipe(up[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = std::string("No process could be made to read the data source: ") + std::strerror(errno);
        for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        // None of the program's descriptors is left to the child but its two pipe ends and the standard
        // error (where a checker of the program's own reports); standard input and output become /dev/null.
        CloseAllBut({down[0], up[1], keepForTesting});
        // A parent gone is a closed pipe: writing to it ends the child by its error, not by a signal.
        signal(SIGPIPE, SIG_IGN);
        try {
            body(down[0], up[1]);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    close(down[0]);
    close(up[1]);
    pid_ = pid;
    requests_ = down[1];
    answers_ = up[0];
    return true;
}

bool ReadingProcess::Send(const std::string& frame) {
    if (!Running()) return false;
    std::string out;
    AppendFrame(out, frame);
    // The parent must not die of a child that is gone: a write to its closed pipe fails instead.
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const bool ok = WriteAll(requests_, out);
    if (!ok) {
        // Take the SIGPIPE this write raised, if any, before the signal is let through again.
        timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

ReadingProcess::Wait ReadingProcess::Receive(std::string& frame, int cancelFd, std::chrono::milliseconds limit,
                                             std::uint32_t maxFrame, bool whole) {
    std::string_view view;
    const Wait got = Receive(view, cancelFd, limit, maxFrame, whole);
    if (got == Wait::Frame) frame.assign(view);
    return got;
}

ReadingProcess::Wait ReadingProcess::Receive(std::string_view& frame, int cancelFd, std::chrono::milliseconds limit,
                                             std::uint32_t maxFrame, bool whole) {
    // The pipe is read into a buffer of at least this size; a frame longer than that makes it as long as
    // the frame, whose length was checked first. (A buffer as large as the pipe faults in more pages and
    // wakes the parent no less often.)
    constexpr std::size_t Piece = 65536;
    maxFrame = std::min(maxFrame, MaxFrameBytes);
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // Frames are given out in place, from the front of what was read; the rest is moved to the buffer's
        // start only when the room behind it runs short.
        const std::size_t have = end_ - begin_;
        std::size_t needed = 4;
        if (have >= 4) {
            const std::uint32_t n = GetU32(buffer_.get() + begin_);
            if (n > maxFrame) return Wait::Malformed;
            needed = 4 + std::size_t(n);
            if (have >= needed) {
                frame = std::string_view(buffer_.get() + begin_ + 4, n);
                begin_ += needed;
                return Wait::Frame;
            }
        }
        if (!Running()) return Wait::Ended;
        pollfd fds[2] = {{answers_, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        int timeout = -1;
        if (limit.count() > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return Wait::Silent;
            timeout = int(std::min<long long>(left, 1000000));
        }
        const int r = poll(fds, cancelFd >= 0 ? 2 : 1, timeout);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Wait::Ended;
        if (cancelFd >= 0 && (fds[1].revents & POLLIN)) return Wait::Cancelled;
        if (r == 0) continue;  // the deadline is looked at above
        if (have == 0) begin_ = end_ = 0;
        if (capacity_ - end_ < Piece / 4 || capacity_ - begin_ < needed) {
            // What is left is moved to the front, into a larger buffer when the frame begun needs it or
            // there would be little room left to read into.
            const std::size_t size = std::max({capacity_, needed, have + Piece / 4, Piece});
            if (size > capacity_) {
                std::unique_ptr<char[]> larger(new char[size]);
                if (have > 0) std::memcpy(larger.get(), buffer_.get() + begin_, have);
                buffer_ = std::move(larger);
                capacity_ = size;
            } else if (have > 0) {
                std::memmove(buffer_.get(), buffer_.get() + begin_, have);
            }
            begin_ = 0;
            end_ = have;
        }
        const ssize_t got = read(answers_, buffer_.get() + end_, capacity_ - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            closedByChild_ = true;
            return Wait::Ended;
        }
        end_ += std::size_t(got);
        // Each answer read puts the deadline off, unless the limit is of the whole frame.
        if (!whole) deadline = Clock::now() + limit;
    }
}

void ReadingProcess::Stop() {
    if (requests_ >= 0) close(requests_);
    if (answers_ >= 0) close(answers_);
    requests_ = answers_ = -1;
    buffer_.reset();
    capacity_ = begin_ = end_ = 0;
    if (pid_ <= 0) return;
    // One that ended by itself is reaped as it is; any other is killed first.
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    // A child that closed its pipe is ending: it is given a moment to be reaped with its own status.
    for (int i = 0; r == 0 && closedByChild_ && i < 400; ++i) {
        usleep(5000);
        r = waitpid(pid_, &status, WNOHANG);
    }
    closedByChild_ = false;
    if (r == 0) {
        kill(pid_, SIGKILL);
        do r = waitpid(pid_, &status, 0);
        while (r < 0 && errno == EINTR);
        ended_.clear();
    } else if (r == pid_) {
        if (WIFEXITED(status)) ended_ = "it ended with code " + std::to_string(WEXITSTATUS(status));
        else if (WIFSIGNALED(status)) ended_ = "it was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                               strsignal(WTERMSIG(status)) + ")";
    }
    pid_ = -1;
}

}  // namespace fv
