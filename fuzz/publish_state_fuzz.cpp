// Any bytes as the publisher's state file: read as a whole state or as none (no entry found, every page
// compared), never a crash or a read past the bytes. A state that is taken writes back as exactly the
// bytes it was read from, and the same bytes cut short by one are none.
// The first byte chooses how the rest is taken: as the whole file (even), or as a file without its closing
// fingerprint, which the target appends (odd), so that the fuzzer reaches the rows as well as the head.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "publish/folder_names.h"
#include "publish/input_hash.h"
#include "publish/publish_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fv::FuzzCheck;
    using fv::PublishState;
    // The identity of the seeds' states: a state of any other identity is none.
    constexpr std::uint64_t Identity = 0x0123456789abcdefULL;
    if (size < 1) return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        const std::uint64_t sum = fv::InputHash().Add(bytes).Value();
        bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    }
    PublishState state = PublishState::FromBytes(bytes, Identity);
    const std::string name = "qlx_1_1.htm";
    if (!state.Trusted()) {
        FuzzCheck(state.Size() == 0);
        FuzzCheck(state.Find(name) == nullptr);
        return 0;
    }
    for (std::size_t i = 0; i < state.Size() && i < 4; ++i) state.Find(fv::FolderNames::Key(name + std::to_string(i)));
    FuzzCheck(state.Bytes(Identity) == bytes);
    FuzzCheck(!PublishState::FromBytes(std::string_view(bytes).substr(0, bytes.size() - 1), Identity).Trusted());
    FuzzCheck(!PublishState::FromBytes(bytes, Identity + 1).Trusted());
    return 0;
}
