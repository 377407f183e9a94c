// The home screen's ways out: play through the loading screen, the achievements and leaderboard
// screens in one press each, and the note on where the scores go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/RunServices.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/screens/AchievementsScreen.h"
#include "content/screens/LeaderboardScreen.h"
#include "core/Achievements.h"
#include "frontend/GPGSIds.h"
#include "frontend/ScoresNote.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/services/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/TabManager.h"
#include "support/SceneHarness.h"
#include "support/SilentGameServices.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

struct HomeMenus : ::testing::Test {
    test::SceneHarness h{3};
    test::RunServices services{h};

    void SetUp() override {
        services.provideTo(h.engine(), true);
        h.engine().input().setScreenSize(1080, 1920);
        services.profile->setInt("FirstTime", 1);  // past the first launch (which goes to the tutorial)
        services.profile->setInt("Splash", 0);     // no intro
        services.profile->setString("Day", Calendar::localToday());  // the daily award is taken
        Engine& e = h.engine();
        e.scenes().registerScene("scene 1", buildHomeScene);
        e.scenes().registerScene(kLoadingSceneName, buildLoadingScene);
        e.scenes().registerScene("gameE0", [](Scene& s) { s.createObject("run"); });
        e.scenes().registerScene("tutorial", [](Scene& s) { s.createObject("tutorial"); });
    }
    void TearDown() override { h.engine().scenes().unloadAll(); }  // while the services still exist

    Scene& home() {
        h.engine().scenes().loadNow("scene 1");
        h.step(kFrame, 2);
        return h.scene();
    }
    bool press(const std::string& name) {
        SceneObject* o = h.scene().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    bool shown(const std::string& name) {
        SceneObject* o = h.scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    void progress(const std::string& id, double value) {
        services.games.reportProgress(id, value, {});
        services.games.poll();
    }
};

TEST_F(HomeMenus, PlayShowsTheLoadingScreenThenTheRun) {
    services.profile->setInt("Tut", 1);
    home();
    ASSERT_TRUE(press("play"));
    h.step(kFrame);
    ASSERT_EQ(h.engine().scenes().currentName(), kLoadingSceneName);
    h.step(kFrame, 3);
    EXPECT_EQ(h.scene().find("percent")->getComponent<Text>()->text, "5%");
    h.stepSeconds(0.7f);
    EXPECT_EQ(h.engine().scenes().currentName(), "gameE0");
}

TEST_F(HomeMenus, TheAchievementsButtonListsEveryAchievementWithItsProgress) {
    services.games.signIn({});
    services.games.poll();
    const GPGSIds ids = GPGSIds::of(h.engine());
    progress(ids.achievement_some_keys_for_some_chests, 40.6);
    progress(ids.achievement_a_chest_of_50_coins, 100);
    home();
    EXPECT_FALSE(shown("achievementsPanel"));
    ASSERT_TRUE(press("achievementsButton"));
    h.step(kFrame);
    ASSERT_TRUE(shown("achievementsPanel"));
    auto* screen = h.scene().findComponent<AchievementsScreen>();
    const auto& all = Achievements::all();
    ASSERT_EQ(all.size(), 9u);
    ASSERT_EQ(screen->rows.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        const AchievementsScreen::Row& row = screen->rows[k];
        EXPECT_EQ(row.name->text, all[k].title);
        EXPECT_EQ(row.description->text, all[k].description);
        EXPECT_EQ(row.description->text.find('\n'), std::string::npos) << "one line";
        const std::string id = ids.byName(all[k].name);
        const bool chest = id == ids.achievement_a_chest_of_50_coins;
        const bool keys = id == ids.achievement_some_keys_for_some_chests;
        EXPECT_EQ(row.progress->text, chest ? "Unlocked" : keys ? "40%" : "0%") << all[k].name;
        const float bar = chest ? 1 : keys ? 0.406f : 0;
        EXPECT_NEAR(row.bar->value(), bar, 1e-4) << all[k].name;
    }
    ASSERT_TRUE(press("closeAchievementsButton"));
    EXPECT_FALSE(shown("achievementsPanel"));
    EXPECT_FALSE(shown("panel")) << "the leaderboard stays shut";
}

// Signed out, one press signs in and opens the screen it is for, and only that one.
TEST_F(HomeMenus, OnePressSignsInAndOpensItsScreen) {
    for (const char* button : {"scoresButton", "achievementsButton"}) {
        services.games.signOut();
        home();
        ASSERT_TRUE(press(button));
        h.step(kFrame, 2);
        EXPECT_TRUE(services.games.isSignedIn()) << button;
        const bool board = std::string(button) == "scoresButton";
        EXPECT_EQ(h.scene().findComponent<LeaderboardScreen>()->isOpen(), board) << button;
        EXPECT_EQ(h.scene().findComponent<AchievementsScreen>()->isOpen(), !board) << button;
    }
}

TEST_F(HomeMenus, TheNoteSaysTheScoresAreKeptOnThisDevice) {
    // The note shows two times in five; over a few visits it shows at least once, always with its words.
    int visits = 0;
    bool seen = false;
    for (; visits < 20 && !seen; ++visits) {
        home();
        SceneObject* note = h.scene().findIncludingInactive("sorry");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->findChild("text")->getComponent<Text>()->text, "Scores are kept on this device.");
        seen = note->activeSelf();
    }
    EXPECT_TRUE(seen);
}

// A client that keeps its scores somewhere else, with nothing stored and no screens.
class ElsewhereClient final : public test::SilentGameServices {
public:
    std::string playerId() const override { return "p"; }
    std::string playerName() const override { return "P"; }
};

// The note makes no claim the game cannot back: another client (an online one, say) has its own
// sentence to add, and until then no note shows.
TEST_F(HomeMenus, WithAnotherClientTheNoteNeverShows) {
    ElsewhereClient elsewhere;
    h.engine().provide<GameServices>(elsewhere);
    EXPECT_EQ(ScoresNote::words(&elsewhere), std::nullopt);
    EXPECT_EQ(ScoresNote::words(nullptr), std::nullopt);
    EXPECT_EQ(ScoresNote::words(&services.games), Word::ScoresOnThisDevice);
    for (int visit = 0; visit < 20; ++visit) {
        home();
        EXPECT_FALSE(h.scene().findIncludingInactive("sorry")->activeSelf()) << visit;
    }
    h.engine().scenes().unloadAll();
}

}  // namespace
}  // namespace gloom
