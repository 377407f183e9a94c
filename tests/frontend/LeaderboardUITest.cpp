/*
 * Builds a score list over an in-memory service and checks its rows and size, with and without a
 * score on the board. The score is stored before the scene loads; the constructor's steps then let
 * the list start, ask for its rows and receive them through the poller. The log tells whether the
 * list was empty when it started, the scene what it holds afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "frontend/LeaderboardUI.h"
#include "frontend/UIVariables.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// A list on a 900 x 700 rect over the local services, signed in, holding `score` on the board when given.
struct LeaderboardList {
    test::SceneHarness harness;
    // Declared after the harness because it takes the harness's log while being constructed.
    LocalGameServices services{":memory:", harness.log()};
    RectTransform* rect = nullptr;
    LeaderboardUI* list = nullptr;

    explicit LeaderboardList(std::optional<long long> score) {
        services.signIn({});
        // The sign-in is answered before the score is reported, and the report is finished before
        // the scene loads, so the list's first request already finds the score.
        services.poll();
        if (score) services.reportScore("leaderboard_up", *score, {});
        services.poll();
        harness.engine().provide<GameServices>(services);
        harness.engine().addPoller([this] { services.poll(); });
        harness.load([this](Scene& s) {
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
    }
    // Whether "LeaderboardUIEnd" follows "LeaderboardUI" at once: the list was empty when it started.
    bool emptyAtStart() {
        const auto& lines = harness.log().lines();
        auto at = [&](const std::string& t) {
            return std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == t; });
        };
        // The first test keeps the + 1 from stepping past the end when "LeaderboardUI" was not
        // logged.
        return at("LeaderboardUI") != lines.end() && at("LeaderboardUI") + 1 == at("LeaderboardUIEnd");
    }
};

TEST(LeaderboardUITest, AnEmptyBoardLeavesTheListEmptyAndItsHeightZero) {
    LeaderboardList board(std::nullopt);
    EXPECT_TRUE(board.emptyAtStart());
    // The height follows the rows, so the 700 set at the start becomes 0, while the width of 900
    // is kept.
    EXPECT_EQ(board.rect->height(), 0.0f);
    EXPECT_EQ(board.rect->width(), 900.0f);
    EXPECT_EQ(board.list->object().transform().childCount(), 0u);
}

TEST(LeaderboardUITest, RowsThatArriveAfterItStartedAreAddedAsTheyCome) {
    LeaderboardList board(250);
    EXPECT_TRUE(board.emptyAtStart()) << "the rows arrive after it read them";
    ASSERT_EQ(board.list->object().transform().childCount(), 1u);
    // One row gives exactly one row height.
    EXPECT_EQ(board.rect->height(), LeaderboardUI::kRowHeight);
    EXPECT_EQ(board.rect->width(), 900.0f);
    SceneObject& row = board.list->object().transform().child(0)->object();
    EXPECT_EQ(row.getComponent<UIVariables>()->LEADERBOARDTEXT->text, "<color=#fff>local</color> 2");
    // The row's text is also the newest log line, so it was logged on arrival, after the list had
    // finished starting.
    EXPECT_EQ(board.harness.log().lines().back().text, "<color=#fff>local</color> 2");
}

}  // namespace
}  // namespace gloom
