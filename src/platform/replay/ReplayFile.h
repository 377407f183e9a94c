#pragma once
// The replay file, a small binary format of our own: "GHRP", the format's version, the start of the
// replay, the frames, and a CRC-32 of everything before it. A frame at one of the common durations
// (a whole number of 1/7680 s) takes two bytes; events are rare. Reading refuses anything that is not
// exactly such a file: another format version, a damaged or truncated file, trailing bytes, or sizes
// past sane limits. Whether the game's version matches is the caller's decision.

#include <optional>
#include <string>

#include "platform/replay/Replay.h"

namespace gloom {

class ReplayFile {
public:
    static constexpr std::uint8_t kFormatVersion = 1;
    static constexpr double kTicksPerSecond = 7680;

    static std::string encode(const Replay& replay);
    // The replay, or none with `error` saying why.
    static std::optional<Replay> decode(const std::string& bytes, std::string& error);

    // The CRC-32 the file ends with, of the bytes before it.
    static std::uint32_t checkSum(const std::string& bytes);

    static bool save(const Replay& replay, const std::string& path, std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string& error);

    // A duration the windowed game gives its frames: rounded to the format's ticks, so that it is
    // stored in two bytes and read back exactly. At least one tick.
    static float quantize(float seconds);
};

}  // namespace gloom
