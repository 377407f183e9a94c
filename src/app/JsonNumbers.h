#pragma once
// Floats written to JSON the way a person reads them: the shortest decimal that reads back as the
// same 32-bit float (0.3, not 0.30000001192092896).

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gloom {

inline double jsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace gloom
