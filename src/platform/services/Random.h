#pragma once
// The one seedable random source: integers in a half-open range, floats in a closed range.
// The same seed and the same calls give the same numbers on every machine.

#include <array>
#include <cstdint>

namespace gloom {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    int range(int minInclusive, int maxExclusive);        // minInclusive when the range is empty
    float range(float minInclusive, float maxInclusive);  // both ends reachable
    float value() { return range(0.0f, 1.0f); }
    std::uint64_t next();  // raw 64 bits

    // The generator's whole state, to carry a sequence on exactly (replays).
    std::array<std::uint64_t, 4> state() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void setState(const std::array<std::uint64_t, 4>& state) {
        for (std::size_t i = 0; i < 4; ++i) state_[i] = state[i];
    }

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[4]{};
};

}  // namespace gloom
