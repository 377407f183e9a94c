/*
 * Checks which strings Calendar takes as dates and that a fixed day overrides the local clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/Calendar.h"

namespace gloom {
namespace {

// The leap years cover the century rule: 2000 divides by 400 and has a 29 February, 1900 divides
// by 100 alone and has none. Month and day need two digits, so "2026-1-5" fails.
TEST(Calendar, DatesNameRealDays) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-12-23", true},  {"2024-02-29", true},  {"2000-02-29", true}, {"1900-02-29", false},
        {"2026-02-29", false}, {"2026-04-31", false}, {"2026-00-10", false}, {"2026-12-00", false},
        {"2026-1-5", false},   {"2026/12/23", false}, {"", false},           {"2026-12-2x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Calendar::isDate(c.text), c.valid) << c.text;
}

TEST(Calendar, AFixedDayReplacesTheClockUntilCleared) {
    Calendar calendar;
    EXPECT_TRUE(Calendar::isDate(calendar.today()));
    calendar.fixToday("2024-02-29");
    EXPECT_EQ(calendar.today(), "2024-02-29");
    calendar.fixToday("");
    EXPECT_EQ(calendar.today(), Calendar::localToday());
}

}  // namespace
}  // namespace gloom
