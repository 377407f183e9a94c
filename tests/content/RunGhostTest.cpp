// The ghost of the best run in the real run scene: it climbs the kept best run's track, the pause
// panel switches it (and the choice is kept), and without a best run, or for two players, there is
// neither ghost nor switch.

#include <gtest/gtest.h>

#include "content/RunServices.h"
#include "content/scenes/RunScene.h"
#include "content/templates/GhostTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "core/PlayerManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/Text.h"
#include "world/BestRunGhost.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

class RunGhostTest : public ::testing::Test {
protected:
    test::SceneHarness h{5};
    test::RunServices services{h};
    ReplayLibrary library{{}, h.log()};

    void SetUp() override {
        services.provideTo(h.engine(), true);
        h.engine().provide(library);
        registerPickupTemplates(services.resources);
        registerHazardTemplates(services.resources);
        registerGhostTemplates(services.resources);
        registerRowTemplates(services.resources);
    }
    // Each track entry is a time and a position. Between 6 and 8 seconds the height goes from 2 to
    // 12, so a ghost looked at around second 7 must be moving and above 2. The score kept with the
    // run is worked out from the same track. Call it before load() so the scene finds the run.
    void keepBestRun() {
        Replay best;
        best.track = {{0, {0, 0}}, {6, {0, 2}}, {8, {1, 12}}, {60, {0, 300}}};
        library.keep(best, ReplayLibrary::heightOf(best));
    }
    void load() {
        h.load(buildRunScene, "gameE0");
        h.step(kFrame);
    }
    // Needs a loaded run scene, because front() requires at least one entry. The component is
    // there even when no ghost is drawn, so the tests ask ghostDrawn() rather than whether it
    // exists.
    BestRunGhost& ghost() {
        auto ghosts = h.scene().findComponents<BestRunGhost>();
        EXPECT_EQ(ghosts.size(), 1u);
        return *ghosts.front();
    }
    bool ghostDrawn() { return ghost().look && ghost().look->enabled(); }
    // Steps one frame after the trigger so the panel's objects can be looked up straight away.
    void pause(bool on) {
        h.scene().findIncludingInactive("Player")->getComponent<PlayerManager>()->callPauseTrigger(on);
        h.step(kFrame);
    }
    SceneObject* ghostButton() { return h.scene().find("ghostButton"); }
};

TEST_F(RunGhostTest, ClimbsWhereTheBestRunClimbedAndIsSwitchedInThePausePanel) {
    keepBestRun();
    load();
    while (h.engine().time().timeSinceLevelLoad() < 7) h.step(kFrame);
    EXPECT_TRUE(ghostDrawn());
    // The expected place is computed from the ghost's own track at the current level time. The 0.3
    // tolerance allows for the ghost having been placed at a slightly different moment.
    const Vec2 expected = BestRunGhost::positionAt(ghost().track, h.engine().time().timeSinceLevelLoad());
    EXPECT_NEAR(ghost().transform().position().y, expected.y, 0.3f);
    EXPECT_GT(ghost().transform().position().y, 2.0f);

    pause(true);
    ASSERT_NE(ghostButton(), nullptr);
    Text* caption = ghostButton()->findChild("text")->getComponent<Text>();
    EXPECT_EQ(caption->text, "Ghost: on");
    ASSERT_TRUE(pressButton(h.scene(), "ghostButton"));
    h.step(kFrame);
    EXPECT_EQ(caption->text, "Ghost: off");
    EXPECT_FALSE(ghostDrawn());
    // The fallback of 1 is the opposite of the expected 0, so a choice that was never stored fails
    // here. The later check for 1 uses 0 for the same reason.
    EXPECT_EQ(services.profile->getInt(BestRunGhost::GHOST, 1), 0);
    pause(false);
    for (int i = 0; i < 30; ++i) h.step(kFrame);
    EXPECT_FALSE(ghostDrawn());

    // The next run remembers the choice; switched on again, it shows at once.
    load();
    for (int i = 0; i < 30; ++i) h.step(kFrame);
    EXPECT_FALSE(ghostDrawn());
    pause(true);
    ASSERT_TRUE(pressButton(h.scene(), "ghostButton"));
    // No frame is stepped between the press and this check, so the press itself has to show the
    // ghost.
    EXPECT_TRUE(ghostDrawn());
    EXPECT_EQ(services.profile->getInt(BestRunGhost::GHOST, 0), 1);
}

TEST_F(RunGhostTest, NeitherGhostNorSwitchWithoutABestRunOrForTwoPlayers) {
    load();
    for (int i = 0; i < 30; ++i) h.step(kFrame);
    EXPECT_FALSE(ghostDrawn());
    pause(true);
    EXPECT_EQ(ghostButton(), nullptr);
    pause(false);

    keepBestRun();
    // A best run is now kept, so two-player mode is the only thing left that can hold the ghost
    // back.
    services.profile->setInt("Multi", 1);
    load();
    for (int i = 0; i < 30; ++i) h.step(kFrame);
    EXPECT_FALSE(ghostDrawn());
    pause(true);
    EXPECT_EQ(ghostButton(), nullptr);
}

}  // namespace
}  // namespace gloom
