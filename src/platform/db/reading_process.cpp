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
#include <initializer_list>
#include <cstring>

namespace fv {

void FrameWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(char((v >> (8 * i)) & 0xFF));
}

void FrameWriter::Text(const std::string& s) {
    U32(std::uint32_t(s.size()));
    bytes_ += s;
}

bool FrameReader::U8(std::uint8_t& v) {
    if (at_ + 1 > bytes_.size()) return false;
    v = static_cast<unsigned char>(bytes_[at_++]);
    return true;
}

bool FrameReader::U32(std::uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes_[at_ + std::size_t(i)])) << (8 * i);
    at_ += 4;
    return true;
}

bool FrameReader::Text(std::string& s) {
    std::uint32_t n = 0;
    if (!U32(n) || bytes_.size() - at_ < n) return false;
    s.assign(bytes_, at_, n);
    at_ += n;
    return true;
}

void AppendFrame(std::string& out, const std::string& payload) {
    const std::uint32_t n = std::uint32_t(payload.size());
    for (int i = 0; i < 4; ++i) out.push_back(char((n >> (8 * i)) & 0xFF));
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

bool ReadingProcess::Start(const std::function<void(int, int)>& body, std::string* error) {
    Stop();
    ended_.clear();
    buffer_.clear();
    taken_ = 0;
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
    maxFrame = std::min(maxFrame, MaxFrameBytes);
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // Frames are taken from the front of the buffer by an offset; the buffer is cut only when it is used
        // up or half of it was taken, so that taking many small frames does not move the rest each time.
        const std::size_t have = buffer_.size() - taken_;
        if (have >= 4) {
            const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(buffer_[taken_ + i])); };
            const std::uint32_t n = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
            if (n > maxFrame) return Wait::Malformed;
            if (have >= 4 + std::size_t(n)) {
                frame.assign(buffer_, taken_ + 4, n);
                taken_ += 4 + std::size_t(n);
                if (taken_ == buffer_.size()) {
                    buffer_.clear();
                    taken_ = 0;
                } else if (taken_ > buffer_.size() / 2) {
                    buffer_.erase(0, taken_);
                    taken_ = 0;
                }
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
        char chunk[65536];
        const ssize_t got = read(answers_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            closedByChild_ = true;
            return Wait::Ended;
        }
        buffer_.append(chunk, std::size_t(got));
        // Each answer read puts the deadline off, unless the limit is of the whole frame.
        if (!whole) deadline = Clock::now() + limit;
    }
}

void ReadingProcess::Stop() {
    if (requests_ >= 0) close(requests_);
    if (answers_ >= 0) close(answers_);
    requests_ = answers_ = -1;
    buffer_.clear();
    taken_ = 0;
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
