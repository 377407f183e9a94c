/*
 * Keeps colour keys in time order and blends linearly between the two around the requested time,
 * holding the end colours outside their range.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace gloom {

Gradient Gradient::fade(Color c, float fromAlpha, float toAlpha) {
    Color a = c, b = c;
    a.a = fromAlpha;
    b.a = toAlpha;
    return between(a, b);
}

void Gradient::setKeys(std::vector<Key> keys) {
    // evaluate() needs this order; keys with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) { return l.time < r.time; });
    keys_ = std::move(keys);
}

Color Gradient::evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& hi = keys_[i];
        if (t > hi.time) continue;
        const Key& lo = keys_[i - 1];
        float span = hi.time - lo.time;
        // Between keys at 0.2 and 0.6, a time of 0.3 blends a quarter of the way.
        return span > 0 ? lerp(lo.color, hi.color, (t - lo.time) / span) : hi.color;
    }
    return keys_.back().color;
}

}  // namespace gloom
