// Fuzz target: the environment colour file. Every line is read; every colour it gives is written and
// read back the same; every warning it logs is UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/Log.h"
#include "platform/services/Utf8.h"
#include "support/FuzzCheck.h"
#include "world/EnvironmentColours.h"

using gloom::fuzz::check;

namespace {

void checkRoundTrip(gloom::Color colour) {
    const std::string text = gloom::toHtmlColourWithAlpha(colour);
    const auto back = gloom::parseHtmlColour(text);
    check(back && gloom::toHtmlColourWithAlpha(*back) == text, "a colour written reads back the same");
    check(gloom::parseHtmlColour(gloom::toHtmlColour(colour)).has_value(), "a colour written reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gloom::Log log;
    const auto lines = gloom::environmentLines(text);
    check(!lines.empty(), "a text has at least one line");
    const int count = static_cast<int>(lines.size());
    for (int i = -1; i <= count && i < 64; ++i) {
        const gloom::EnvironmentColours colours = gloom::environmentColours(text, i, &log);
        for (gloom::Color c : colours.bgColors) checkRoundTrip(c);
        for (gloom::Color c : colours.cubeSwitch) checkRoundTrip(c);
    }
    for (const gloom::LogLine& line : log.lines()) check(gloom::isUtf8(line.text), "log lines are UTF-8");
    return 0;
}
