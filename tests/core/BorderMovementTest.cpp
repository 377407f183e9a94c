/*
 * Checks that the two border walls sit at the left and right screen edges, follow the player's
 * height, and stop cleanly when the player is gone. The fixture builds a camera, a player and both
 * walls, each wall holding a reference to the player. Tests move or destroy the player, step the
 * harness and read the walls back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BorderMovement.h"
#include "platform/render/Camera.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Half the view height of 5 units times the portrait aspect: 2.8125.
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;

struct BorderFixture : ::testing::Test {
    test::SceneHarness harness;
    SceneObject* player = nullptr;
    SceneObject* walls[2] = {};

    void SetUp() override {
        harness.load([this](Scene& s) {
            SceneObject& cam = s.createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.transform().setPosition({0, 2, 0});
            cam.addComponent<Camera>();
            player = &s.createObject("Player");
            player->transform().setPosition({0.5f, 1, 0});
            for (auto side : {BorderMovement::i::left, BorderMovement::i::right}) {
                SceneObject& wall = s.createObject(side == BorderMovement::i::left ? "BorderLeft" : "BorderRight");
                wall.setTag("Border");
                // The wrong x and y show that the first step corrects them; z must stay 1.
                wall.transform().setPosition({0, -3, 1});
                auto& border = wall.addComponent<BorderMovement>();
                border.pos = side;
                border.player = *player;
                // The side doubles as the index: left is 0 and right is 1.
                walls[static_cast<int>(side)] = &wall;
            }
        });
    }
    int warnings() {
        const auto& lines = harness.log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text == BorderMovement::kMissingPlayer;
        }));
    }
};

TEST_F(BorderFixture, WallsSnapToTheScreenEdgesAndRiseWithThePlayer) {
    harness.step();
    EXPECT_EQ(walls[1]->transform().position(), (Vec3{kHalfWidth, 1, 1}));
    EXPECT_EQ(walls[0]->transform().position(), (Vec3{-kHalfWidth, 1, 1}));
    // The player also moves sideways, which must leave the walls' x alone.
    player->transform().setPosition({-1, 12.5f, 0});
    harness.step();
    EXPECT_EQ(walls[1]->transform().position(), (Vec3{kHalfWidth, 12.5f, 1}));
    EXPECT_EQ(walls[0]->transform().position().y, 12.5f);
}

TEST_F(BorderFixture, GoneOfThePlayerDisablesEachWallWithOneWarning) {
    harness.step();
    player->transform().setPosition({0, 7, 0});
    // This step gives the walls the height of 7 that they must keep after the player is destroyed.
    harness.step();
    player->destroy();
    // Ten frames with two walls would log 20 warnings if a wall did not disable itself after its
    // first.
    harness.step(1.0f / 60, 10);
    EXPECT_EQ(warnings(), 2);
    for (SceneObject* wall : walls) {
        EXPECT_FALSE(wall->getComponent<BorderMovement>()->enabled());
        EXPECT_EQ(wall->transform().position().y, 7.0f);
    }
}

}  // namespace
}  // namespace gloom
