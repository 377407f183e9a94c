/*
 * Builds a two-page panel, steps it once so that the visible page's label starts, then presses
 * Next and checks the pages, the time scale and the player. The strings come from a small word
 * table given to the resource store, and a label picks its entry by the index i. The fixture
 * leaves the game paused with the player disabled, so a resume shows as a change in both. The last
 * test adds labels outside the panel to the same scene.
 */
#include <gtest/gtest.h>

#include "core/PlayerManager.h"
#include "frontend/DarkInitManager.h"
#include "frontend/Language.h"
#include "platform/render/TextMesh.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// A paged panel: panel > page0 > next0 (Language), panel > page1 (hidden) > next1 (last page).
struct PagedPanel : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};
    SceneObject* panel = nullptr;
    SceneObject* pages[2] = {};
    Language* next[2] = {};
    PlayerManager* player = nullptr;

    void SetUp() override {
        // Entries count from 0, so i = 1 gives "one". The characters "/n" inside an entry become a
        // line break in the label, because a real one would end the entry.
        resources.addText("Languages", "zero\none\nTap/nto jump\nthree\nGet ready!");
        harness.engine().provide(resources);
        harness.load([this](Scene& s) {
            SceneObject& p = s.createObject("Player");
            player = &p.addComponent<PlayerManager>();
            player->setEnabled(false);
            panel = &s.createObject("panel");
            for (int k = 0; k < 2; ++k) {
                pages[k] = &panel->createChild("page" + std::to_string(k));
                SceneObject& button = pages[k]->createChild("next");
                button.addComponent<Text>();
                next[k] = &button.addComponent<Language>();
                next[k]->i = 1 + k;
            }
            // The two buttons differ here: the first gets the page to show next, the second the
            // player to enable again.
            next[0]->n = *pages[1];
            next[1]->player = *player;
            pages[1]->setActive(false);
        });
        harness.engine().time().setTimeScale(0);
        harness.step();
    }
    std::string label(int k) { return next[k]->object().getComponent<Text>()->text; }
};

TEST_F(PagedPanel, StartPutsItsStringIntoItsText) {
    EXPECT_EQ(label(0), "one");
    EXPECT_EQ(label(1), "");  // its page is hidden: not started yet
}

TEST_F(PagedPanel, NextOnAnEarlierPageOnlySwapsThePages) {
    next[0]->Next();
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(harness.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(player->enabled());
    // Page 1 has just become active for the first time, so its label is filled by this step and
    // not by Next itself.
    harness.step();
    EXPECT_EQ(label(1), "Tap\nto jump");
}

TEST_F(PagedPanel, NextOnTheLastPageClosesThePanelAndResumes) {
    next[0]->Next();
    next[1]->Next();
    EXPECT_FALSE(pages[1]->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // Resuming sets 1.3, not 1, and does so within the call, as no step runs before these checks.
    EXPECT_EQ(harness.engine().time().timeScale(), 1.3f);
    EXPECT_TRUE(player->enabled());
}

TEST_F(PagedPanel, WorldTextAndDarknessLabelsGetTheirStrings) {
    Scene& s = harness.scene();
    SceneObject& world = s.createObject("worldText");
    world.addComponent<TextMesh>();
    world.addComponent<Language>().i = 3;
    SceneObject& dark = s.createObject("darkInit");
    auto& manager = dark.addComponent<DarkInitManager>();
    Text* labels[2] = {&dark.createChild("a").addComponent<Text>(), &dark.createChild("b").addComponent<Text>()};
    // The manager is given no index, yet both its texts get entry 4, the table's last.
    manager.texts = {*labels[0], *labels[1]};
    harness.step();
    EXPECT_EQ(world.getComponent<TextMesh>()->text, "three");
    EXPECT_EQ(labels[0]->text, "Get ready!");
    EXPECT_EQ(labels[1]->text, "Get ready!");
}

}  // namespace
}  // namespace gloom
