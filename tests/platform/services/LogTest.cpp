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

}  // namespace
}  // namespace gloom
