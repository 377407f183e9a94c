#pragma once
// A colour gradient over 0..1: colour keys at times, blended linearly between neighbours and held
// flat before the first and after the last key. No keys reads as white.

#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys) { setKeys(std::move(keys)); }
    // The common two-key gradient: `from` at 0 to `to` at 1.
    static Gradient between(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }
    // Keeps the colour and fades alpha from `fromAlpha` to `toAlpha` (a plain fade out by default).
    static Gradient fade(Color c = Color::white(), float fromAlpha = 1, float toAlpha = 0);

    void setKeys(std::vector<Key> keys);  // sorted by time
    const std::vector<Key>& keys() const { return keys_; }
    Color evaluate(float t) const;

private:
    std::vector<Key> keys_;
};

}  // namespace gloom
