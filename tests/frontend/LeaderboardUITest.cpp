#include <gtest/gtest.h>

#include "frontend/LeaderboardUI.h"
#include "frontend/UIVariables.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

TEST(LeaderboardUITest, ListReadAtStartIsEmptyAndItsHeightZero) {
    test::SceneHarness harness;
    LocalGameServices services(":memory:", harness.log());
    services.signIn({});
    services.poll();
    services.reportScore("leaderboard_up", 250, {});
    services.poll();
    harness.engine().provide<GameServices>(services);
    harness.engine().addPoller([&] { services.poll(); });
    RectTransform* rect = nullptr;
    LeaderboardUI* list = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& content = canvas.createChild("content");
        rect = &content.addComponent<RectTransform>();
        rect->sizeDelta = {900, 700};
        list = &content.addComponent<LeaderboardUI>();
        list->item = Template{"row", [](SceneObject& row) {
                                  row.addComponent<RectTransform>();
                                  auto& parts = row.addComponent<UIVariables>();
                                  parts.LEADERBOARDTEXT = row.createChild("text").addComponent<Text>();
                              }};
    });
    harness.step(1.0f / 60, 3);
    const auto& lines = harness.log().lines();
    auto at = [&](const std::string& t) {
        return std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == t; });
    };
    ASSERT_NE(at("LeaderboardUI"), lines.end());
    EXPECT_EQ(at("LeaderboardUI") + 1, at("LeaderboardUIEnd"));  // the rows arrive after it read them
    EXPECT_EQ(rect->height(), 0.0f);
    EXPECT_EQ(rect->width(), 900.0f);
    EXPECT_EQ(list->object().transform().childCount(), 0u);
}

}  // namespace
}  // namespace gloom
