/*
 * Rounds heights and turns numbers into the text a player reads, through functions that keep no
 * state. Both labels go through heightKm, which rounds to a whole unit before dividing by 100, and
 * then formatDecimal, where snprintf does the only rounding and the rest just places the point
 * among the digits. shortestFloat goes through text as well, but returns a number.
 */
#include "core/GameRules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gloom {

float roundHalfEven(float value) {
    // nearbyint follows the current rounding mode, so halves go to even only while the default
    // mode is in force.
    return std::nearbyint(value);
}

std::string formatDecimal(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // Seven significant digits, rounded once: d.dddddde+XX.
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.6e", value);
    const char* p = sci;
    std::string out;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());
    // 0.00123 has the digits 123 and exponent -3: two zeros follow the point, giving 0.00123.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent + 1 >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

float heightKm(float y) {
    return roundHalfEven(y) / 100.0f;
}

std::string heightLabel(float y) {
    return formatDecimal(y > 0 ? heightKm(y) : 0.0f) + " km";
}

std::string resultHeightLabel(float y) {
    return formatDecimal(heightKm(y)) + " km";
}

double shortestFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace gloom
