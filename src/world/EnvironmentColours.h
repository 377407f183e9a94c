#pragma once
// The environment colour file: one line per environment (line i is environment i), fields separated
// by commas, no quoting:
//   0..2  top, middle and bottom colour of the background gradient (HTML colour)
//   3, 4  the two switch colours; the first colours every brick (HTML colour)
//   5     spacing of the background steps in world units (decimal integer)
//   6     not read
//   7     player element flag, 1 = shown, anything else = hidden (decimal integer)
//   8     different-brick flag, 1 = bricks take their alternative look (decimal integer)
// Fields after the ninth are ignored; a short line leaves the later settings at their defaults.
// Also the one reader and writer of HTML colour strings ("#RRGGBB", "#RRGGBBAA").

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class Log;

// "#RRGGBB" (opaque) or "#RRGGBBAA", hexadecimal digits in either case; anything else gives nothing.
std::optional<Color> parseHtmlColour(std::string_view text);
// "#RRGGBB" for an opaque colour, "#RRGGBBAA" otherwise; channels clamped to 0..1, upper-case digits.
std::string toHtmlColour(Color colour);
// Always "#RRGGBBAA".
std::string toHtmlColourWithAlpha(Color colour);

// What one line of the file sets. Defaults are those of a line that says nothing.
struct EnvironmentColours {
    std::array<Color, 3> bgColors{Color::clear(), Color::clear(), Color::clear()};
    std::array<Color, 2> cubeSwitch{Color::clear(), Color::clear()};
    int distance = 0;
    std::optional<bool> playerElement;  // empty: the line leaves the player element as it is
    bool differentBrick = false;

    // Parses one line. A colour that does not parse gives transparent black and a warning; an integer
    // that does not parse keeps its default and gives a warning. Blanks and a carriage return around a
    // field are ignored.
    static EnvironmentColours parse(std::string_view line, Log* log = nullptr);
};

// The file's lines, split at line feeds (nothing trimmed, empty lines count).
std::vector<std::string_view> environmentLines(std::string_view text);
// Line `index` of the file parsed; an index with no line gives the defaults (and a warning).
EnvironmentColours environmentColours(std::string_view text, int index, Log* log = nullptr);

}  // namespace gloom
