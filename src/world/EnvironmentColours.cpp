/*
 * Turns the colour file's text into settings in two stages: environmentLines() cuts it into lines,
 * and EnvironmentColours::parse() walks one line's fields by number. Fields are trimmed and
 * converted by small helpers that return nothing on bad input; parse() then picks the fallback and
 * logs a warning if it was given a log, so one bad field does not stop the rest from being read.
 * The colour writers share the byte conversion in channel() and html().
 */
#include "world/EnvironmentColours.h"

#include <charconv>
#include <cstdint>

#include "platform/services/Log.h"

namespace gloom {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes a minus but no plus, so a plus is removed first. The whole field must be used
// up: " 12 " gives 12, while "12a", an empty field and a number too large for int give nothing.
std::optional<int> parseInt(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::uint8_t channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Adding 0.5 rounds to the nearest byte, so n / 255 read from a file is written back as n; 0.5
    // gives 128.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

void appendHex(std::string& out, std::uint8_t byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

std::string html(Color c, bool alpha) {
    std::string out = "#";
    appendHex(out, channel(c.r));
    appendHex(out, channel(c.g));
    appendHex(out, channel(c.b));
    if (alpha) appendHex(out, channel(c.a));
    return out;
}

}  // namespace

std::optional<Color> parseHtmlColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth pass that fills
    // it. "#FF8000" becomes 1, 128 / 255 and 0.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]);
        const int lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string toHtmlColour(Color colour) {
    // Opacity is judged on the rounded byte: alpha 0.999 rounds to 255 and is left out.
    return html(colour, channel(colour.a) != 255);
}

std::string toHtmlColourWithAlpha(Color colour) {
    return html(colour, true);
}

EnvironmentColours EnvironmentColours::parse(std::string_view line, Log* log) {
    EnvironmentColours out;
    auto colour = [&](std::string_view field) {
        field = trim(field);
        if (auto c = parseHtmlColour(field)) return *c;
        if (log) log->warning("Environment colour not understood: \"" + std::string(field) + "\"");
        return Color::clear();
    };
    auto integer = [&](std::string_view field, int fallback) {
        if (auto v = parseInt(field)) return *v;
        if (log) log->warning("Environment number not understood: \"" + std::string(trim(field)) + "\"");
        return fallback;
    };
    int i = 0;
    std::size_t from = 0;
    while (i <= 8) {
        const std::size_t comma = line.find(',', from);
        const std::string_view field = line.substr(from, comma == std::string_view::npos ? line.npos : comma - from);
        switch (i) {
            case 0:
            case 1:
            case 2:
                out.bgColors[i] = colour(field);
                break;
            case 3:
            case 4:
                out.cubeSwitch[i - 3] = colour(field);
                break;
            case 5:
                out.distance = integer(field, out.distance);
                break;
            case 7:
                if (auto v = parseInt(field)) {
                    out.playerElement = *v == 1;
                } else {
                    // Anything but 1 hides the element, a word included.
                    out.playerElement = false;
                    if (log) log->warning("Environment number not understood: \"" + std::string(trim(field)) + "\"");
                }
                break;
            case 8:
                out.differentBrick = integer(field, 0) == 1;
                break;
            default:
                break;
        }
        // A line that ends early stops here with its remaining settings untouched. A trailing
        // comma still leaves one empty field to be read, which warns if that field is a colour or
        // number.
        if (comma == std::string_view::npos) break;
        from = comma + 1;
        ++i;
    }
    return out;
}

// A text ending in a line feed yields a last empty line, and an empty text yields one. The views
// point into text, which must outlive them.
std::vector<std::string_view> environmentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    return lines;
}

EnvironmentColours environmentColours(std::string_view text, int index, Log* log) {
    const auto lines = environmentLines(text);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        if (log) log->warning("Environment " + std::to_string(index) + " has no line in the colour file");
        return {};
    }
    return EnvironmentColours::parse(lines[static_cast<std::size_t>(index)], log);
}

}  // namespace gloom
