/*
 * Checks numberAt on fixed remaining times, then plays a six second intro in a scene and collects
 * what the label shows, so both the rule and its use on each frame are covered.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "presentation/IntroCountdown.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

TEST(IntroCountdown, CountsTheLastSecondsDownAndIsGoneWhenTapsCount) {
    struct Case {
        float remaining;
        int shown;
    };
    // The number is the remaining time rounded up, blank above 3 and from 0 down: 2.5 shows 3,
    // while 3.01 shows nothing.
    const Case cases[] = {{5, 0},    {3.01f, 0}, {3, 3},     {2.5f, 3}, {2, 2},
                          {1.2f, 2}, {0.9f, 1},  {0.01f, 1}, {0, 0},    {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(IntroCountdown::numberAt(c.remaining, 3), c.shown) << c.remaining;

    test::SceneHarness h(1);
    Text* label = nullptr;
    h.load([&](Scene& s) {
        SceneObject& o = s.createObject("count");
        label = &o.addComponent<Text>();
        auto& countdown = o.addComponent<IntroCountdown>();
        countdown.label = *label;
        countdown.endsAt = 5.5f;
    });
    std::string seen;
    while (h.engine().time().timeSinceLevelLoad() < 6) {
        h.step(1.0f / 60);
        // Many frames show the same digit, so one is added only when it differs from the last.
        if (!label->text.empty() && (seen.empty() || seen.back() != label->text.back())) seen += label->text;
    }
    EXPECT_EQ(seen, "321");
    EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace gloom
