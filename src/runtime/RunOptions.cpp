/*
 * Reads numbers strictly with std::from_chars, which must consume the whole text: "12" is taken,
 * "12x" and "+12" are refused.
 */
#include "runtime/RunOptions.h"

#include <charconv>
#include <cmath>

namespace gloom {

std::optional<int> profileSettingInt(const std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return n;
}

std::optional<float> profileSettingFloat(const std::string& text) {
    // Read as a double first, since a float read alone fails alike for 1e-50 and 1e50; the double
    // tells them apart: -1e-50 becomes -0, 1e50 is refused.
    double d = 0;
    const char* last = text.data() + text.size();
    const auto [q, dec] = std::from_chars(text.data(), last, d);
    if (text.empty() || dec != std::errc() || q != last || !std::isfinite(d)) return std::nullopt;
    float f = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc() && end == text.data() + text.size()) return f;
    // Out of the float range: too small rounds to zero, too large is refused.
    if (std::fabs(d) < 1) return std::copysign(0.0f, static_cast<float>(d));
    return std::nullopt;
}

}  // namespace gloom
