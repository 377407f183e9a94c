#include <gtest/gtest.h>

#include "core/RunTally.h"

namespace gloom {
namespace {

TEST(RunTally, ReadsBackWhatItWrites) {
    RunTally t;
    t.counters = {7, 31, 2, 1, 0, 3, 4};
    t.countersPartial = {7, 11, 2, 0};
    t.spawned = {40, 15};
    t.maxY = 1234.5678f;
    t.ghostEscapes = 2;
    t.banked = {7, 2, 1, 2};
    const auto back = RunTally::fromText(t.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
}

TEST(RunTally, AnythingElseIsNoTally) {
    const RunTally good;
    const std::string text = good.toText();
    const std::string cases[] = {
        "",                                               // nothing saved
        "run2" + text.substr(4),                          // another form
        text.substr(0, text.size() - 2),                  // cut short
        text + " 5",                                      // one number too many
        "run1 a b c",                                     // not numbers
        "run1 0 20 0 0 0 0 0 0 0 0 0 0 0 nan 0 0 0 0 0",  // a height that is not a number
    };
    for (const std::string& c : cases) EXPECT_FALSE(RunTally::fromText(c)) << c;
}

}  // namespace
}  // namespace gloom
