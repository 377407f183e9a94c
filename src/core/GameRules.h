#pragma once
// The game's shared number and text rules, written once: rounding halves to the even neighbour, the
// decimal form of numbers shown to the player, the height label in km, and the shortest float for
// reports.

#include <string>

namespace gloom {

// y rounded to the nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
float roundHalfEven(float value);

// A number as the player sees it: decimal with a point, up to seven significant digits, no exponent
// and no trailing zeros (3.5, 0.12, 4, -25, 0.96).
std::string formatDecimal(double value);

// The km of a height: roundHalfEven(y) / 100 (in float).
float heightKm(float y);

// The height label: "0.12 km" for y = 12.4; "0 km" at or below 0.
std::string heightLabel(float y);

// The result height of a finished run: the same without the rule for heights at or below 0.
std::string resultHeightLabel(float y);

// The shortest decimal that reads back as the same 32-bit float (0.3, not 0.30000001192092896);
// 0 for values that are not finite.
double shortestFloat(float value);

}  // namespace gloom
