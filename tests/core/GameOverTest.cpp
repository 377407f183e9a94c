/*
 * Drives PlayerManager::gameOver() through what can follow a hit or a fall: lost life, an absorbed
 * hit, a revival offer or the end of the run. Its first argument marks a hazard hit, which the
 * shield absorbs and which can lead to the offer; a fall gets neither. A run that ends compares
 * its best height with the stored one, adds its pickups to the profile, fills the result texts and
 * passes its counters to the links. Tests set life and height directly, call gameOver() and, where
 * the effects take time, step a few frames before checking.
 */
#include <cmath>
#include <string>

#include "core/PlayerManagerTest.h"
#include "platform/services/Log.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

class GameOverTest : public ::testing::Test, public RunWorld {
protected:
    // The run's height at the end, with the darkness and the floor out of the way.
    void standAt(float y) {
        // Keeps the darkness 20 units below, so that it does not touch the blob and add a hit of
        // its own.
        darkness->transform().setPosition({0, y - 20, 1.5f});
        player->transform().setPosition({0, y, 0});
        // The result uses the highest point of the run, so maxY has to match the new height.
        pm->maxY = y;
    }
    float storedScore() const {
        for (const StoredScore& s : games.scoresSnapshot()) {
            if (s.leaderboardId == "leaderboard_up") return static_cast<float>(s.score);
        }
        // No real result is negative, so -1 means that nothing was reported.
        return -1;
    }
};

TEST_F(GameOverTest, FourBrickHitsFromFullLife) {
    load();
    const float expected[] = {0.75f, 0.5f, 0.25f};
    const char* labels[] = {"75", "50", "25"};
    for (int i = 0; i < 3; ++i) {
        pm->gameOver(true, false);
        EXPECT_FLOAT_EQ(pm->hp, expected[i]);
        EXPECT_EQ(lifeText->text, labels[i]);
        EXPECT_EQ(dLifeText->text, "-25");
        EXPECT_FALSE(pm->revivalOffered());
    }
    // Cleared so that the flags looked for below can only come from the fourth hit.
    h.log().clear();
    pm->gameOver(true, false);
    EXPECT_FLOAT_EQ(pm->hp, 0.25f);  // the fourth hit costs nothing more: it offers the revival
    EXPECT_TRUE(pm->revivalOffered());
    EXPECT_TRUE(h.log().contains("True True True"));
    EXPECT_TRUE(newLife->activeSelf());
    EXPECT_TRUE(pm->pause);
    // The offer freezes the game; accepting it or ending the run has to set the time scale back to
    // 1.3.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    EXPECT_EQ(uiTexts[1]->text, "");  // the live count is left alone while the revival is on offer
}

TEST_F(GameOverTest, TheShieldAbsorbsHazardHitsOnly) {
    load();
    Animation* shake = camera->object().getComponent<Animation>();
    pm->shield = true;
    pm->gameOver(true, false);
    EXPECT_FLOAT_EQ(pm->hp, 1);
    EXPECT_FALSE(shake->isPlaying());
    // The shield is still on, so the quarter lost here shows that falls ignore it.
    pm->gameOver(false, false);  // a fall
    EXPECT_FLOAT_EQ(pm->hp, 0.75f);
    EXPECT_TRUE(shake->isPlaying());
}

TEST_F(GameOverTest, ANewBestHeightIsStoredReportedAndShown) {
    profile->setFloat("MaxHeight", 50);
    profile->setInt("Coins", 10);
    games.signIn([](bool) {});
    games.poll();
    // Puts a score of 90 on the leaderboard before the run; it is the source of the worldLead
    // value of 0.9 logged later.
    games.reportScore("leaderboard_up", 90, [](bool) {});
    games.poll();
    load();
    pm->counters[0] = 7;
    pm->counters[2] = 2;
    pm->counters[3] = 1;
    pm->countersPartial[0] = 7;
    pm->countersPartial[1] = 3;
    links.rows = {9, 4};
    standAt(95.6f);
    // One quarter is left, which a fall uses up. The run ends without a revival offer, although a
    // fresh profile has 5 hearts.
    pm->hp = 0.25f;
    pm->gameOver(false, false);
    EXPECT_TRUE(pm->ended());
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 95.6f);
    // The run's 7 coins are added to the 10 already stored.
    EXPECT_EQ(profile->getInt("Coins", 0), 17);
    // A fresh profile's 5 keys and 1 chest are kept: the run's pickups add to them.
    EXPECT_EQ(profile->getInt("Keys", 0), 7);
    EXPECT_EQ(profile->getInt("Chest", 0), 2);
    // The run's partial count over the total the links give for its row: 7 of 9, then 3 of 4.
    EXPECT_EQ(uiTexts[2]->text, "7/9");
    EXPECT_EQ(uiTexts[3]->text, "3/4");
    // 95.6 / 100 is 0.956, rounded to two decimals.
    EXPECT_EQ(uiTexts[4]->text, "0.96 km");
    ASSERT_EQ(links.counters.size(), 1u);
    EXPECT_EQ(links.counters[0].coins, 7);
    EXPECT_FLOAT_EQ(links.counters[0].km, 0.96f);
    EXPECT_TRUE(gameOverGroup->activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    // Gives the score report and the rating request frames in which to finish.
    h.step(kFrame, 5);
    // The leaderboard takes whole numbers and 95.6 is cut to 95, not rounded up.
    EXPECT_EQ(storedScore(), 95);
    EXPECT_TRUE(h.log().contains("ReportScore: True"));
    EXPECT_TRUE(h.log().contains("worldLead:0.9"));
    EXPECT_EQ(h.scene().find("Player"), nullptr);
    // The panel stands above 70: the rating request ran and went through.
    EXPECT_TRUE(h.log().contains("Sono dentro il rate"));
    EXPECT_TRUE(h.log().contains("E non è un errore :)"));
    // Set only once the request has gone through; a failed one leaves it at 0.
    EXPECT_EQ(profile->getInt("Rate", 0), 1);
    EXPECT_EQ(review.timesShown(), 1);
}

TEST_F(GameOverTest, ARunBelowTheBestReportsNothingButKeepsItsPickups) {
    profile->setFloat("MaxHeight", 50);
    games.signIn([](bool) {});
    load();
    pm->counters[0] = 3;
    pm->counters[2] = 1;
    pm->counters[3] = 2;
    // 20 is below the stored 50, so neither the best height nor the leaderboard may change.
    standAt(20);
    pm->hp = 0.1f;
    pm->gameOver(false, false);
    h.step(kFrame, 5);
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 50);
    EXPECT_EQ(storedScore(), -1);
    EXPECT_FALSE(h.log().contains("Sono dentro il rate"));
    EXPECT_EQ(profile->getInt("Coins", 0), 3);
    // Pickups are added even without a record: 5 + 1 keys here and 1 + 2 chests below.
    EXPECT_EQ(profile->getInt("Keys", 0), 6);
    EXPECT_EQ(profile->getInt("Chest", 0), 3);
    EXPECT_EQ(uiTexts[4]->text, "0.2 km");
}

TEST_F(GameOverTest, TheResultIsTheBestHeightOfTheRunNeverBelowZero) {
    struct Case {
        const char* name;
        float storedBest;  // NAN: a damaged stored best
        float maxY;        // the highest point of the run
        float yAtEnd;      // where the blob is when the run ends
        const char* label;
        float storedAfter;
    };
    // The result is the larger of maxY and the final height, and at least 0. In the third row 12.5
    // beats 10, is stored in full and is shown as 0.12. In the last row any comparison with NaN is
    // false, so a plain "higher than the best" test would keep the damaged value for good.
    const Case cases[] = {
        {"climbed then fell into the darkness", 50, 95.6f, -3, "0.96 km", 95.6f},
        {"fell below the world at once", 0, 0, -9.5f, "0 km", 0},
        {"ended while still climbing", 0, 10, 12.5f, "0.12 km", 12.5f},
        {"a stored best that is not a number heals", NAN, 30, 2, "0.3 km", 30},
    };
    for (const Case& c : cases) {
        // Each case needs its own world, because a run ends only once and the stored best would
        // carry over.
        RunWorld w;
        w.profile->setFloat("MaxHeight", c.storedBest);
        w.load();
        // Far below even the lowest case of -9.5, so the darkness plays no part in the result.
        w.darkness->transform().setPosition({0, -100, 1.5f});
        w.player->transform().setPosition({0, c.yAtEnd, 0});
        w.pm->maxY = c.maxY;
        w.pm->hp = 0;
        w.pm->gameOver(false, false);
        EXPECT_EQ(w.uiTexts[4]->text, c.label) << c.name;
        EXPECT_FLOAT_EQ(w.profile->getFloat("MaxHeight", -1), c.storedAfter) << c.name;
        ASSERT_EQ(w.links.counters.size(), 1u) << c.name;
        EXPECT_GE(w.links.counters[0].km, 0.0f) << c.name;
    }
}

TEST_F(GameOverTest, AFailedReviewLeavesRateUnsetForNextTime) {
    review.setLaunchError(ReviewError::LaunchFailed);
    load();
    // High enough for the rating request to be made, so that its failure is what gets tested.
    standAt(80);
    pm->hp = 0;
    pm->gameOver(false, false);
    h.step(kFrame, 5);
    EXPECT_TRUE(h.log().contains("Ed è un errore :( LaunchFailed"));
    EXPECT_EQ(profile->getInt("Rate", 0), 0);
}

TEST_F(GameOverTest, ARunEndsOnceEvenWhenHitTwiceInOneFrame) {
    load();
    pm->counters[0] = 4;
    standAt(3);
    pm->hp = 0;
    // Ends the run and stores its results, but the player still exists until the frame is over.
    pm->gameOver(false, false);
    pm->gameOver(false, true);  // a second fall in the same frame, before the player goes
    h.step(kFrame);
    // A second pass through the end would store 8 coins and add another entry to links.counters.
    EXPECT_EQ(profile->getInt("Coins", 0), 4);
    EXPECT_EQ(links.counters.size(), 1u);
}

TEST_F(GameOverTest, TheHeartRevivalShieldsAndIsOfferedOnce) {
    load();
    passIntro();
    standAt(10);
    // The explosion count starts at 20, so it shows 23 after this.
    pm->increasePoint(1, 3);
    pm->hp = 0.25f;
    pm->gameOver(true, false);
    ASSERT_TRUE(pm->revivalOffered());
    h.step(kFrame, 3);
    EXPECT_EQ(uiTexts[1]->text, "23");  // the live explosion count stays while the offer is open
    pm->getNewLife(false);
    EXPECT_EQ(uiTexts[1]->text, "23");
    // The revival costs one of the 5 starting hearts.
    EXPECT_EQ(profile->getInt("Heart", 0), 4);
    EXPECT_TRUE(pm->redo);
    EXPECT_TRUE(pm->shield);
    EXPECT_FALSE(pm->pause);
    EXPECT_FALSE(newLife->activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    EXPECT_FLOAT_EQ(pm->hp, 0.25f);  // life is not restored

    // While shielded, hazard hits do nothing; once the shield is over the next one ends the run.
    pm->gameOver(true, false);
    EXPECT_FALSE(pm->ended());
    // Puts the blob back with the darkness well below before the shield runs out, so the next hit
    // is the one made by the test.
    standAt(10);
    h.stepSeconds(9);
    ASSERT_FALSE(pm->shield);
    h.log().clear();
    pm->gameOver(true, false);
    // The first flag was True when the revival was offered; it is False now that the revival has
    // been used, so the same hit ends the run.
    EXPECT_TRUE(h.log().contains("False True True"));
    EXPECT_FALSE(pm->revivalOffered());
    EXPECT_TRUE(pm->ended());
}

TEST_F(GameOverTest, NoHeartsNoOfferAndDeclinedOffersEndTheRun) {
    // A stored 0 is needed, because a missing value counts as 5 hearts.
    profile->setInt("Heart", 0);
    load();
    standAt(4);
    pm->hp = 0.25f;
    pm->gameOver(true, false);
    EXPECT_FALSE(pm->revivalOffered());
    EXPECT_TRUE(pm->ended());

    // The first run is over, so declining the offer needs a new world.
    RunWorld declined;
    declined.load();
    declined.pm->hp = 0.25f;
    declined.pm->gameOver(true, false);
    ASSERT_TRUE(declined.pm->revivalOffered());
    declined.pm->discardNewLife();
    EXPECT_TRUE(declined.h.log().contains("Discard"));
    EXPECT_TRUE(declined.pm->ended());
    EXPECT_FALSE(declined.newLife->activeSelf());
    // Reads 5 whether the key is stored or still missing; a spent heart would show 4.
    EXPECT_EQ(declined.profile->getInt("Heart", 5), 5);
}

TEST_F(GameOverTest, AnEndWhileTheOfferIsOpenTakesTheOfferAway) {
    load();
    standAt(10);
    pm->hp = 0.25f;
    pm->gameOver(true, false);
    ASSERT_TRUE(newLife->activeSelf());
    // The end of the run must close the panel and undo the time scale of 0, or the result screen
    // would stay frozen behind the offer.
    pm->gameOver(false, false);  // the paused blob still lies below the darkness
    EXPECT_TRUE(pm->ended());
    EXPECT_FALSE(newLife->activeSelf());
    EXPECT_FALSE(pm->revivalOffered());
    EXPECT_TRUE(gameOverGroup->activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
}

TEST_F(GameOverTest, TutorialHitsOnlyPlayTheHitAnimations) {
    load({.tutorial = true});
    pm->gameOver(true, true);
    // Even a hazard hit costs no life in the tutorial, so the run cannot end there.
    EXPECT_FLOAT_EQ(pm->hp, 1);
    EXPECT_FALSE(pm->ended());
    EXPECT_TRUE(camera->object().getComponent<Animation>()->isPlaying());
}

TEST_F(GameOverTest, TwoPlayerRunsNameTheWinner) {
    // Runs both outcomes, so that a fixed pair of words cannot pass.
    for (bool otherHigher : {true, false}) {
        SCOPED_TRACE(otherHigher);
        RunWorld run;
        Text* word0 = nullptr;
        Text* word1 = nullptr;
        SceneObject* other = nullptr;
        run.configure = [&](Scene& s, PlayerManager& p) {
            word0 = &s.createObject("multiEndText0").addComponent<Text>();
            word1 = &s.createObject("multiEndText1").addComponent<Text>();
            p.multiEndText = {word0, word1};
            other = &s.createObject("Player2");
            other->setTag("Arm");
            // The second player ends well above the local one or below it, and the greater height
            // wins; the first word belongs to the local player.
            other->transform().setPosition({0, otherHigher ? 30.0f : -3.0f, 0});
        };
        run.load({.multiplayer = true});
        run.pm->hp = 0;
        run.pm->gameOver(false, false);
        EXPECT_EQ(word0->text, otherHigher ? "Loser" : "Winner");
        EXPECT_EQ(word1->text, otherHigher ? "Winner" : "Loser");
        run.h.step(kFrame);
        // The other player's object must be gone from the scene a frame after the end.
        EXPECT_EQ(run.h.scene().countWithTag("Arm"), 0u);
    }
}

}  // namespace
}  // namespace gloom
