/*
 * Text goes in as comma-separated lines and comes out as an environment's colours, spacing and
 * flags, and the checks climb from one colour string to a whole line, then to a line picked by
 * index, and last to the file on disk. Parsing does not stop at bad input: the field keeps its
 * default and a message goes to the Log that the test passes in. That is why many cases check the
 * values and the log together. Each test makes its own Log, so no state is carried from one to the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/services/Log.h"
#include "world/EnvironmentColours.h"

namespace gloom {
namespace {

// The tolerance absorbs float rounding but is far below one 8-bit step (1/255, about 0.0039), so a
// colour that is off by a single step still fails.
bool near(Color a, Color b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 1e-6f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

TEST(HtmlColour, ReadsSixAndEightDigitsInEitherCaseAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Color colour;
    };
    // Each pair of digits is one channel over 255: in #10203040 the last pair, hexadecimal 40, is
    // 64, so alpha is 64/255. With six digits alpha is 1.
    const Case cases[] = {
        {"#FF0059", true, {1, 0, 89 / 255.0f, 1}},
        {"#00f4ff", true, {0, 244 / 255.0f, 1, 1}},
        {"#10203040", true, {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f}},
        {"#FFFFFF00", true, {1, 1, 1, 0}},
        {"FF0059", false, {}},    // no hash
        {"#FF005", false, {}},    // five digits
        {"#FF00591", false, {}},  // seven
        {"#GG0059", false, {}},   // not hexadecimal
        {"#FF0059 ", false, {}},  // the reader itself does not trim
        {"", false, {}},
        {"#", false, {}},
        {"red", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseHtmlColour(c.text);
        // This has to be an ASSERT: it leaves the test on a mismatch, so the optional is not
        // dereferenced below when it is empty.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(near(*parsed, c.colour)) << c.text;
        }
    }
}

TEST(HtmlColour, WritesOpaqueColoursWithSixDigitsOthersWithEightAndReadsBack) {
    EXPECT_EQ(toHtmlColour({1, 0, 89 / 255.0f, 1}), "#FF0059");
    EXPECT_EQ(toHtmlColour({0, 0, 0, 0}), "#00000000");
    EXPECT_EQ(toHtmlColourWithAlpha({0, 244 / 255.0f, 1, 1}), "#00F4FFFF");
    // 2 is clamped to 1 and gives FF, -1 is clamped to 0 and gives 00, and 0.5 * 255 = 127.5
    // rounds up to 128, which is hexadecimal 80.
    EXPECT_EQ(toHtmlColour({2, -1, 0.5f, 1}), "#FF0080");  // clamped, rounded
    // The round trip holds only for upper-case text in the shortest form. Lower case would come
    // back in upper case, and an eight-digit colour ending in FF would come back with six digits
    // because it is opaque.
    for (const char* text : {"#12AB9F", "#12AB9F80", "#000000", "#FFFFFF01"}) {
        EXPECT_EQ(toHtmlColour(*parseHtmlColour(text)), text);
    }
}

TEST(EnvironmentLine, FullLineSetsEveryField) {
    Log log;
    // The order is three background colours, two switch colours, the spacing, a seventh field that
    // no check here depends on, then the player flag and the different-brick flag.
    const auto e = EnvironmentColours::parse("#0B1030,#3A2A6B,#F08A5D,#FFD166,#06D6A0,20,0,1,1", &log);
    EXPECT_TRUE(near(e.bgColors[0], *parseHtmlColour("#0B1030")));
    EXPECT_TRUE(near(e.bgColors[1], *parseHtmlColour("#3A2A6B")));
    EXPECT_TRUE(near(e.bgColors[2], *parseHtmlColour("#F08A5D")));
    EXPECT_TRUE(near(e.cubeSwitch[0], *parseHtmlColour("#FFD166")));
    EXPECT_TRUE(near(e.cubeSwitch[1], *parseHtmlColour("#06D6A0")));
    EXPECT_EQ(e.distance, 20);
    EXPECT_EQ(e.playerElement, std::optional<bool>(true));
    EXPECT_TRUE(e.differentBrick);
    EXPECT_TRUE(log.lines().empty());
}

TEST(EnvironmentLine, FlagsAreOnOnlyForOneAndFieldsAfterTheNinthAreIgnored) {
    struct Case {
        const char* tail;
        std::optional<bool> player;
        bool different;
        int distance;
    };
    // The seventh field is 7, x or empty in these rows, with no log line and no effect on the
    // results. In the last row the ninth field is absent, so the different-brick flag stays false
    // while the eighth still counts.
    const Case cases[] = {
        {"30,7,0,0", false, false, 30},     {"30,7,2,2", false, false, 30}, {"30,7,1,1,#zzz,99", true, true, 30},
        {" 25 ,x, 1 ,1\r", true, true, 25},  // blanks and a carriage return around the numbers
        {"-10,,1", true, false, -10},
    };
    for (const Case& c : cases) {
        Log log;
        const auto e =
            EnvironmentColours::parse(std::string("#000000,#000000,#000000,#000000,#000000,") + c.tail, &log);
        EXPECT_EQ(e.playerElement, c.player) << c.tail;
        EXPECT_EQ(e.differentBrick, c.different) << c.tail;
        EXPECT_EQ(e.distance, c.distance) << c.tail;
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << c.tail << ": " << log.lines().front().text;
    }
}

TEST(EnvironmentLine, ShortLinesKeepTheDefaults) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* line;
        int colours;  // colours given (in order: top, mid, bottom, switch 0, switch 1)
        int distance;
    };
    const Case cases[] = {
        {"#FF0000", 1, 0},
        {"#FF0000,#FF0000,#FF0000", 3, 0},
        {"#FF0000,#FF0000,#FF0000,#FF0000", 4, 0},
        {"#FF0000,#FF0000,#FF0000,#FF0000,#FF0000,15", 5, 15},
        {"#FF0000,#FF0000,#FF0000,#FF0000,#FF0000,15,0", 5, 15},
    };
    for (const Case& c : cases) {
        Log log;
        const auto e = EnvironmentColours::parse(c.line, &log);
        // The copy follows the order of the fields in the line, so index i is also the number of
        // colours that had to be given before this one.
        const Color all[] = {e.bgColors[0], e.bgColors[1], e.bgColors[2], e.cubeSwitch[0], e.cubeSwitch[1]};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(all[i], i < c.colours ? red : Color::clear()) << c.line << " " << i;
        EXPECT_EQ(e.distance, c.distance) << c.line;
        EXPECT_FALSE(e.playerElement.has_value()) << c.line;  // the element is left as it is
        EXPECT_FALSE(e.differentBrick) << c.line;
        EXPECT_TRUE(log.lines().empty()) << c.line;
    }
}

TEST(EnvironmentLine, BadColourGivesTransparentBlackAndOneLogLine) {
    Log log;
    // Fields are read independently: the second and fourth are bad, yet the third, the fifth and
    // the spacing behind them still arrive. Each bad colour adds a log line of its own, hence two.
    const auto e = EnvironmentColours::parse("#FF0000,blue,#FF0000,#12345,#00FF00,20", &log);
    EXPECT_EQ(e.bgColors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(e.bgColors[1], Color::clear());
    EXPECT_EQ(e.cubeSwitch[0], Color::clear());
    EXPECT_EQ(e.cubeSwitch[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(e.distance, 20);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "Environment colour not understood: \"blue\"");
    EXPECT_EQ(log.lines()[1].text, "Environment colour not understood: \"#12345\"");
}

TEST(EnvironmentLine, BadSpacingKeepsZeroAndIsLogged) {
    Log log;
    const auto e = EnvironmentColours::parse("#FF0000,#FF0000,#FF0000,#FF0000,#FF0000,twenty,0,1", &log);
    EXPECT_EQ(e.distance, 0);
    // The eighth field is still read after the spacing has failed.
    EXPECT_EQ(e.playerElement, std::optional<bool>(true));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Environment number not understood: \"twenty\"");
}

TEST(EnvironmentFile, LineIByIndexEmptyLinesCountAndMissingLinesGiveDefaults) {
    const std::string text =
        "#FF0000,#FF0000,#FF0000,#FF0000,#FF0000,10\n\n#00FF00,#00FF00,#00FF00,#00FF00,#00FF00,30\n";
    // Three line ends give four lines: data, empty, data, and the empty piece after the last line
    // end. Index 1 is therefore the empty line and index 2 the one with spacing 30.
    EXPECT_EQ(environmentLines(text).size(), 4u);
    Log log;
    EXPECT_EQ(environmentColours(text, 0, &log).distance, 10);
    EXPECT_EQ(environmentColours(text, 2, &log).distance, 30);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(environmentColours(text, 1, &log).bgColors[0], Color::clear());  // the empty line
    // Clearing here makes the count below cover the missing index alone.
    log.clear();
    const auto missing = environmentColours(text, 9, &log);
    EXPECT_EQ(missing.distance, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Environment 9 has no line in the colour file");
}

// The shipped colour file: nine complete environments, every colour readable, all distinct.
TEST(EnvironmentFile, ShippedFileHasNineCompleteDistinctEnvironments) {
    const char* assets = std::getenv("GLOOMHOP_ASSETS");
    const std::string folder = assets ? assets : "assets";
    // Binary mode keeps carriage returns in the text on platforms that would otherwise translate
    // line ends, so the check for '\r' below means something.
    std::ifstream in(folder + "/Environments.txt", std::ios::binary);
    ASSERT_TRUE(in) << folder;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const auto lines = environmentLines(text);
    ASSERT_GE(lines.size(), 9u);
    std::set<std::string> gradients;
    for (int i = 0; i < 9; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        // Eight commas separate nine fields, the full length of a line.
        EXPECT_GE(std::count(line.begin(), line.end(), ','), 8) << i;
        Log log;
        const auto e = EnvironmentColours::parse(line, &log);
        EXPECT_TRUE(log.lines().empty()) << i << ": " << log.lines().front().text;
        EXPECT_GE(e.distance, 10) << i;
        EXPECT_TRUE(e.playerElement.has_value()) << i;
        for (const Color& c : e.bgColors) EXPECT_EQ(c.a, 1.0f) << i;
        EXPECT_EQ(e.cubeSwitch[0].a, 1.0f) << i;
        // The three background colours joined as text form one key. A set drops duplicates, so
        // nine keys at the end prove that no two environments share the same gradient.
        gradients.insert(toHtmlColour(e.bgColors[0]) + toHtmlColour(e.bgColors[1]) + toHtmlColour(e.bgColors[2]));
    }
    EXPECT_EQ(gradients.size(), 9u);
    // The line end after the last environment leaves an empty line behind it, so extra lines are
    // accepted as long as they hold nothing.
    for (std::size_t i = 9; i < lines.size(); ++i) EXPECT_TRUE(lines[i].empty()) << i;
}

}  // namespace
}  // namespace gloom
