// The framed pipe between the program and its reading process, as a property over random cases: frames of
// any size (empty, small, longer than the parent's buffer), written by the child in pieces of any size,
// come out whole, in order and equal, whichever way the parent takes them; a length past the limit is
// refused however the bytes arrive. Each case is replayable by its seed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/reading_process.h"

namespace fv::testing {
namespace {

using namespace std::chrono_literals;

struct Case {
    std::vector<std::string> frames;
    std::vector<std::size_t> pieces;  // the sizes of the child's writes, over the frames' bytes end to end
};

Case MakeCase(std::uint32_t seed) {
    std::mt19937 rng(seed);
    Case c;
    const int count = std::uniform_int_distribution<int>(1, 40)(rng);
    for (int i = 0; i < count; ++i) {
        // Mostly rows of some hundred bytes; now and then none, or one longer than the parent's buffer.
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        const std::size_t size = kind == 0   ? 0
                                 : kind == 1 ? std::uniform_int_distribution<std::size_t>(60000, 300000)(rng)
                                             : std::uniform_int_distribution<std::size_t>(1, 600)(rng);
        std::string f(size, '\0');
        for (char& b : f) b = char(rng());
        c.frames.push_back(std::move(f));
    }
    std::size_t total = 0;
    for (const std::string& f : c.frames) total += 4 + f.size();
    for (std::size_t done = 0; done < total;) {
        const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
        const std::size_t most = kind == 0 ? 3 : kind == 1 ? 700 : kind == 2 ? 70000 : 400000;
        const std::size_t piece = std::min(total - done, std::uniform_int_distribution<std::size_t>(1, most)(rng));
        c.pieces.push_back(piece);
        done += piece;
    }
    return c;
}

TEST(ReadingProcessTest, FramesOfAnySizeWrittenInPiecesOfAnySizeComeOutWholeAndInOrder) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Case c = MakeCase(seed);
        std::string bytes;
        for (const std::string& f : c.frames) AppendFrame(bytes, f);
        ReadingProcess child;
        std::string error;
        ASSERT_TRUE(child.Start(
            [&](int, int answers) {
                std::size_t at = 0;
                for (std::size_t piece : c.pieces) {
                    if (!WriteAll(answers, bytes.substr(at, piece))) _exit(4);
                    at += piece;
                }
            },
            &error))
            << error;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Taken in place and as a copy by turns: both give the frame as it was written.
            std::string_view view;
            std::string copy;
            const bool inPlace = (i + seed) % 2 == 0;
            const ReadingProcess::Wait got = inPlace ? child.Receive(view, -1, 10s) : child.Receive(copy, -1, 10s);
            ASSERT_EQ(got, ReadingProcess::Wait::Frame) << "frame " << i;
            if (inPlace) ASSERT_TRUE(view == c.frames[i]) << "frame " << i << " of " << c.frames[i].size() << " bytes";
            else ASSERT_TRUE(copy == c.frames[i]) << "frame " << i << " of " << c.frames[i].size() << " bytes";
        }
        std::string_view none;
        EXPECT_EQ(child.Receive(none, -1, 10s), ReadingProcess::Wait::Ended);
        child.Stop();
        EXPECT_EQ(child.HowItEnded(), "it ended with code 0");
    }
}

TEST(ReadingProcessTest, ALengthPastTheLimitIsRefusedHoweverItsBytesArrive) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // Some frames within the limit, then one a byte past it, its head split anywhere.
        constexpr std::uint32_t limit = 100000;
        std::string bytes;
        const int before = std::uniform_int_distribution<int>(0, 5)(rng);
        for (int i = 0; i < before; ++i)
            AppendFrame(bytes, std::string(std::uniform_int_distribution<std::size_t>(0, limit)(rng), 'r'));
        AppendFrame(bytes, std::string(limit + 1, 'x'));
        const std::size_t split = std::uniform_int_distribution<std::size_t>(1, bytes.size() - 1)(rng);
        ReadingProcess child;
        std::string error;
        ASSERT_TRUE(child.Start(
            [&](int, int answers) {
                if (!WriteAll(answers, bytes.substr(0, split))) _exit(4);
                usleep(20000);
                WriteAll(answers, bytes.substr(split));
                pause();
            },
            &error))
            << error;
        std::string_view frame;
        for (int i = 0; i < before; ++i) ASSERT_EQ(child.Receive(frame, -1, 10s, limit), ReadingProcess::Wait::Frame);
        EXPECT_EQ(child.Receive(frame, -1, 10s, limit), ReadingProcess::Wait::Malformed);
        child.Stop();
        EXPECT_FALSE(child.Running());
    }
}

}  // namespace
}  // namespace fv::testing
