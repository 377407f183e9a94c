/*
 * Checks that a hint shows once per profile, stays up for a few real seconds and can be set off by
 * an object coming into the camera's view. The fixture fills a text table, provides it and a
 * profile to the engine, then builds a scene with a camera, the hint manager and its panel. Table
 * and profile belong to the fixture and so outlive a scene.
 */
#include <gtest/gtest.h>

#include "frontend/FirstSeen.h"
#include "frontend/InformationElementsManager.h"
#include "frontend/LanguageManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

struct HintFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    InformationElementsManager* hints = nullptr;
    SceneObject* panel = nullptr;
    Text* text = nullptr;

    void SetUp() override {
        std::string table;
        for (int k = 0; k < LanguageManager::kFirstHint; ++k) table += "x\n";
        // Hint k has to sit at line kFirstHint + k, hence the filler lines before it: asking for
        // hint 1 then yields "hint 1".
        for (int k = 0; k < InformationElementsManager::kHints; ++k) table += "hint " + std::to_string(k) + "\n";
        resources.addText("Languages", table);
        harness.engine().provide(resources);
        harness.engine().provide(*profile);
        build();
    }
    // Loads a new scene and points hints, panel and text at its objects, so a pointer copied
    // before the call still means the earlier scene. The callback runs last, once the manager is
    // wired to its panel.
    void build(std::function<void(Scene&)> more = {}) {
        harness.load([this, more](Scene& s) {
            SceneObject& cam = s.createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            hints = &cam.addComponent<InformationElementsManager>();
            panel = &s.createObject("hintPanel");
            text = &panel->addComponent<Text>();
            hints->panel = *panel;
            hints->text = *text;
            if (more) more(s);
        });
        harness.step();
    }
};

TEST_F(HintFixture, EachHintShowsOncePerProfile) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(InformationElementsManager::checkIfFirst(harness.scene(), 1));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "hint 1");
    EXPECT_EQ(profile->getInt("Seen1", 0), 1);
    harness.stepSeconds(3.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(hints->checkIfFirst(1));
    build();  // a later run keeps the memory
    EXPECT_FALSE(hints->checkIfFirst(1));
    EXPECT_TRUE(hints->checkIfFirst(4));
    EXPECT_EQ(text->text, "hint 4");
}

TEST_F(HintFixture, HintsOutsideTheTableAreIgnored) {
    // The valid numbers run from 0 to kHints - 1. A refused number must neither open the panel nor
    // leave an entry in the profile.
    EXPECT_FALSE(hints->checkIfFirst(-1));
    EXPECT_FALSE(hints->checkIfFirst(InformationElementsManager::kHints));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(profile->entries().empty());
}

TEST_F(HintFixture, HintStaysUpWhileTheGameIsPaused) {
    harness.engine().time().setTimeScale(0);
    hints->checkIfFirst(0);
    // One real second of three has passed here, so the panel is still up although scaled time
    // stands still.
    harness.stepSeconds(1.0f);
    EXPECT_TRUE(panel->activeSelf());
    harness.stepSeconds(2.0f);  // real seconds
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HintFixture, PickupAsksWhenItComesIntoView) {
    SceneObject* coin = nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 50;
    build([&](Scene& s) {
        coin = &s.createObject("Coin");
        coin->transform().setPosition({0, 20, 0});  // above the view
        coin->addComponent<SpriteRenderer>(sprite);
        coin->addComponent<FirstSeen>().i = 1;
    });
    // Three frames out of view must not use up the hint. One frame after the coin moves to y = 1
    // the panel is up and the component is disabled.
    harness.step(1.0f / 60, 3);
    EXPECT_FALSE(panel->activeSelf());
    coin->transform().setPosition({0, 1, 0});
    harness.step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(coin->getComponent<FirstSeen>()->enabled());
}

}  // namespace
}  // namespace gloom
