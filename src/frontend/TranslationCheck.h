#pragma once
// Whether a line of a translated word table may stand in for the English line of the same number: it
// must be there and hold text where the English line has text, be valid UTF-8, and hold each of the
// placeholders the callers replace ("££", "%_%", "%&%") as often as the English line does.

#include <optional>
#include <string>
#include <string_view>

namespace gloom {

class TranslationCheck {
public:
    static constexpr std::string_view kPlaceholders[] = {"££", "%_%", "%&%"};

    // Why `translated` (absent: the table ends before this line) cannot be shown in place of
    // `english`, or "" when it can.
    static std::string problem(const std::string& english, const std::optional<std::string>& translated);

    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    static bool isUtf8(std::string_view text);
    static std::size_t count(std::string_view text, std::string_view part);
};

}  // namespace gloom
