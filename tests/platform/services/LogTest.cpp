#include <gtest/gtest.h>

#include <string>

#include "platform/services/Log.h"

namespace gloom {
namespace {

// A capped log keeps the newest lines in order, never fewer than its capacity and never more than twice.
TEST(Log, ACappedLogKeepsTheNewestLinesInOrder) {
    Log log;
    log.setCapacity(10);
    for (int i = 0; i < 1000; ++i) {
        log.info(std::to_string(i));
        const std::size_t held = log.lines().size();
        ASSERT_LE(held, 20u);
        ASSERT_GE(held, std::min<std::size_t>(10, static_cast<std::size_t>(i) + 1));
        ASSERT_EQ(log.lines().back().text, std::to_string(i));
        ASSERT_EQ(log.lines().front().text, std::to_string(i + 1 - static_cast<int>(held)));
    }
    Log all;
    for (int i = 0; i < 1000; ++i) all.info("x");
    EXPECT_EQ(all.lines().size(), 1000u);
}

// A line quoting a damaged file is kept, and handed to the sinks, with U+FFFD for its bad bytes.
TEST(Log, LinesThatAreNotUtf8AreKeptWithReplacementCharacters) {
    Log log;
    std::string sunk;
    log.addSink([&](const LogLine& line) { sunk = line.text; });
    log.warning("Environment colour not understood: \"#\xff\xfe" "00\"");
    const std::string expected = "Environment colour not understood: \"#\xEF\xBF\xBD\xEF\xBF\xBD" "00\"";
    EXPECT_EQ(log.lines().back().text, expected);
    EXPECT_EQ(sunk, expected);
    log.info("caf\xC3\xA9");
    EXPECT_EQ(log.lines().back().text, "caf\xC3\xA9");
}

}  // namespace
}  // namespace gloom
