// Fuzz target: the replay file. The input is read twice: as it is (nearly always refused by its
// check sum), and as a file body with the right CRC-32 put after it, so the fuzzer reaches the reader
// of every field. Whatever reads must be a replay that writes and reads back as itself, and within the
// reader's limits; nothing else may happen (no crash, no unbounded allocation).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/replay/ReplayFile.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;

namespace {

void readBack(const std::string& bytes) {
    std::string error;
    const std::optional<gloom::Replay> replay = gloom::ReplayFile::decode(bytes, error);
    if (!replay) {
        check(!error.empty(), "a refusal says why");
        return;
    }
    const std::string again = gloom::ReplayFile::encode(*replay);
    const std::optional<gloom::Replay> back = gloom::ReplayFile::decode(again, error);
    check(back.has_value(), "a replay written reads back");
    check(back && *back == *replay, "a replay written reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    readBack(raw);
    std::string summed = raw;
    const std::uint32_t crc = gloom::ReplayFile::checkSum(raw);
    for (int i = 0; i < 4; ++i) summed.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    readBack(summed);
    return 0;
}
