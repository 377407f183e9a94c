/*
 * Spreads a seed over four state words and draws all numbers from next(); an integer range may use
 * up several draws, a float range exactly one.
 */
#include "platform/services/Random.h"

namespace gloom {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // Each call moves x on, so the words differ even for seed 0. An all-zero state would give
    // zeros forever.
    for (auto& s : state_) s = splitMix(x);
}

std::uint64_t Random::next() {
    // xoshiro256**
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since a range such as INT_MIN to INT_MAX overflows an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the top six 64-bit values are drawn again; kept, they would favour results
    // 0 to 5.
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
    const std::uint64_t r = next() % ((1ull << 24) + 1);
    const float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace gloom
