#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/HomeScene.h"
#include "content/screens/ChestScreen.h"
#include "platform/object/SceneObject.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/services/Calendar.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/ChestAwardManager.h"
#include "progression/ChestManager.h"
#include "progression/CodeManager.h"
#include "progression/ItemManager.h"
#include "progression/TabManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// Lines 0..49: line k is "s<k>", except the ones the home screen's tests read.
std::string languageTable() {
    std::string table;
    for (int k = 0; k < 50; ++k) {
        if (k == 3) {
            table += "short ££ coins/nreally ££";
        } else {
            table += "s" + std::to_string(k);
        }
        table += "\n";
    }
    return table;
}

struct HomeFixture : ::testing::Test {
    test::SceneHarness harness{3};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    ResourceStore resources{"/nonexistent", harness.log()};
    Settings settings{nlohmann::json::parse(
        R"({"codeWords": {"coins": "plok", "environments": "tundrabe", "multiplayerOn": "Kadre",
            "multiplayerOff": "Zephyr"}})")};

    void SetUp() override {
        resources.addText("Languages", languageTable());
        profile->setInt("FirstTime", 1);  // past the first launch (which goes to the tutorial)
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
        harness.engine().provide(settings);
    }
    Scene& load() {
        harness.engine().scenes().registerScene("scene 1", buildHomeScene);
        harness.engine().scenes().loadNow("scene 1");
        harness.step(kFrame, 2);
        return *harness.engine().scene();
    }
    Scene& scene() { return *harness.engine().scene(); }
    TabManager& tabs() { return *scene().findComponent<TabManager>(); }
    SceneObject& find(const std::string& name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The item button `i` of shop page `page` (0 explosions, 1 environments, 2 players).
    ItemManager& item(int page, int i) {
        SceneObject& items = *find("Page" + std::to_string(page)).findChild("items");
        return *items.transform().child(static_cast<std::size_t>(i))->object().getComponent<ItemManager>();
    }
    bool logged(const std::string& text) {
        for (const auto& line : harness.log().lines()) {
            if (line.text == text) return true;
        }
        return false;
    }
    float stripX() { return tabs().object().getComponent<RectTransform>()->anchoredPosition().x; }
    bool dialogOpen() { return find("payment").activeSelf() && find("bgDialog").activeSelf(); }
};

TEST_F(HomeFixture, AFreshProfileShowsTheChestBadgeNoCoinsAndNoHeight) {
    profile->setString("Day", Calendar::localToday());
    load();
    EXPECT_TRUE(tabs().circle->activeSelf());
    EXPECT_EQ(tabs().coinText->text, "0");
    EXPECT_EQ(tabs().heightText->text, "0km");
    // Explosion 0, player 0, environments 0 and 2 show as owned.
    EXPECT_FALSE(tabs().locksExplosion[0]->object().activeSelf());
    EXPECT_TRUE(tabs().locksExplosion[1]->object().activeSelf());
    EXPECT_FALSE(tabs().locksPlayer[0]->object().activeSelf());
    EXPECT_TRUE(tabs().locksPlayer[7]->object().activeSelf());
    EXPECT_FALSE(tabs().locksEnvironment[0]->object().activeSelf());
    EXPECT_TRUE(tabs().locksEnvironment[1]->object().activeSelf());
    EXPECT_FALSE(tabs().locksEnvironment[2]->object().activeSelf());
    EXPECT_TRUE(tabs().locksEnvironment[3]->object().activeSelf());
}

TEST_F(HomeFixture, TheChestBadgeNeedsAChestAndFiveKeys) {
    struct Case {
        int chests, keys;
        bool badge;
    } cases[] = {{1, 5, true}, {0, 5, false}, {1, 4, false}, {3, 12, true}, {-1, 9, false}};
    for (const Case& c : cases) {
        profile->setInt("Chest", c.chests);
        profile->setInt("Keys", c.keys);
        profile->setFloat("MaxHeight", 1250.5f);
        load();
        SCOPED_TRACE(std::to_string(c.chests) + " chests, " + std::to_string(c.keys) + " keys");
        EXPECT_EQ(tabs().circle->activeSelf(), c.badge);
        EXPECT_EQ(tabs().heightText->text, "12.5km");
    }
}

TEST_F(HomeFixture, TooFewCoinsOpenTheDialogWithTheShortageAndNoBuyButton) {
    profile->setInt("Coins", 500);
    load();
    item(0, 4).selectExplosion(4);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(tabs().paymentText->text, "700");
    EXPECT_EQ(tabs().paymentTextTitle->text, "short 700 coins\nreally 700");
    EXPECT_FALSE(tabs().buttonPayment->getComponent<Button>()->interactable);
    EXPECT_FALSE(tabs().buttonPayment->getComponent<UiImage>()->enabled());
    tabs().purchase();  // re-checks the balance
    EXPECT_EQ(profile->getInt("Coins", -1), 500);
    EXPECT_EQ(profile->getInt("X4", 0), 0);
    EXPECT_FALSE(find("bgDialog").activeSelf());
}

TEST_F(HomeFixture, BuyingTakesThePriceAndUnlocksWithoutChoosing) {
    profile->setInt("Coins", 100);
    load();
    item(0, 1).selectExplosion(1);
    EXPECT_EQ(tabs().paymentTextTitle->text, "s13");
    EXPECT_TRUE(tabs().buttonPayment->getComponent<Button>()->interactable);
    tabs().purchase();
    EXPECT_EQ(profile->getInt("X1", 0), 1);
    EXPECT_EQ(profile->getInt("Coins", -1), 0);
    EXPECT_EQ(tabs().coinText->text, "0");
    EXPECT_FALSE(tabs().locksExplosion[1]->object().activeSelf());
    EXPECT_EQ(profile->getInt("Explosion", -1), -1);
    harness.stepSeconds(1);
    EXPECT_LT(tabs().strokesExplosion[1]->fillAmount(), 0.05f);
    // The next tap chooses it.
    item(0, 1).selectExplosion(1);
    EXPECT_EQ(profile->getInt("Explosion", -1), 1);
    harness.stepSeconds(1);
    EXPECT_GT(tabs().strokesExplosion[1]->fillAmount(), 0.95f);
    EXPECT_LT(tabs().strokesExplosion[0]->fillAmount(), 0.05f);
}

TEST_F(HomeFixture, AFreePlayerIsOwnedAndStrokedButNotChosen) {
    profile->setInt("Player", 3);
    profile->setInt("P3", 1);
    load();
    ASSERT_LT(tabs().strokesPlayer[3]->fillAmount(), 0.07f);  // the chosen player's stroke is still drawing in
    item(2, 7).selectPlayer(7);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(profile->getInt("P7", 0), 1);
    EXPECT_EQ(profile->getInt("Player", -1), 3);
    EXPECT_TRUE(tabs().locksPlayer[7]->object().activeSelf());  // until the next check
    harness.stepSeconds(1);
    EXPECT_GT(tabs().strokesPlayer[7]->fillAmount(), 0.95f);
    EXPECT_LT(tabs().strokesPlayer[3]->fillAmount(), 0.05f);
    tabs().checkLock();
    EXPECT_FALSE(tabs().locksPlayer[7]->object().activeSelf());
    item(2, 7).selectPlayer(7);
    EXPECT_EQ(profile->getInt("Player", -1), 7);
}

TEST_F(HomeFixture, EnvironmentsTwoAndOneOnAFreshProfile) {
    load();
    item(1, 2).OpenEnvironment(2);
    EXPECT_EQ(profile->getInt("E2", 0), 1);
    EXPECT_EQ(profile->getInt("Lvl", -1), -1);
    EXPECT_FALSE(dialogOpen());
    item(1, 2).OpenEnvironment(2);
    EXPECT_EQ(profile->getInt("Lvl", -1), 2);

    item(1, 1).OpenEnvironment(1);
    EXPECT_EQ(profile->getInt("E0", 0), 1);
    EXPECT_EQ(profile->getInt("E1", 0), 1);
    EXPECT_EQ(profile->getInt("Lvl", -1), 1);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(HomeFixture, ThePlayersDialogShowsTheFeaturesAndDiscardingClosesIt) {
    profile->setInt("Coins", 5000);
    load();
    item(2, 2).selectPlayer(2);
    EXPECT_TRUE(tabs().superpower->activeSelf());
    EXPECT_NEAR(tabs().mass->value(), 0.7f / 1.3f, 1e-5);
    EXPECT_NEAR(tabs().friction->value(), 0.15f / 0.3f, 1e-5);
    tabs().discardPayment();
    EXPECT_FALSE(find("bgDialog").activeSelf());
    EXPECT_EQ(profile->getInt("Coins", 0), 5000);
    item(2, 9).selectPlayer(9);  // beyond the presets: the dialog still works
    EXPECT_EQ(tabs().paymentText->text, "2500");
    item(0, 2).selectExplosion(2);
    EXPECT_FALSE(tabs().superpower->activeSelf());
}

TEST_F(HomeFixture, TheDailyAwardComesOncePerDay) {
    profile->setInt("Tut", 1);
    load();
    ASSERT_TRUE(tabs().award->activeSelf());
    EXPECT_EQ(profile->getString("Day", ""), Calendar::localToday());
    int amount = tabs().awardAmountInt;
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 9);
    EXPECT_EQ(tabs().awardAmount->text, std::to_string(amount));
    tabs().getAward();
    EXPECT_EQ(profile->getInt("Coins", 0), amount);
    EXPECT_EQ(tabs().coinText->text, std::to_string(amount));
    harness.stepSeconds(1.5f);
    EXPECT_FALSE(tabs().award->activeSelf());

    load();  // the same day again
    EXPECT_FALSE(tabs().award->activeSelf());
    profile->setString("Day", "1999-12-31");  // as if yesterday
    load();
    EXPECT_TRUE(tabs().award->activeSelf());
}

TEST_F(HomeFixture, TakingTheAwardBeforeTheTutorialOpensTheTutorialPanel) {
    load();
    tabs().getAward();
    harness.stepSeconds(1.4f);
    EXPECT_FALSE(tabs().tutorial->activeSelf());
    harness.stepSeconds(0.3f);
    EXPECT_TRUE(tabs().tutorial->activeSelf());
}

TEST_F(HomeFixture, CodeWordsComeFromTheSettingsAndMatchExactly) {
    profile->setString("Day", Calendar::localToday());
    load();
    CodeManager& code = *find("code").getComponent<CodeManager>();
    auto send = [&](const std::string& word) {
        code.object().setActive(true);
        code.error->setActive(false);
        code.code->setText(word);
        code.sendCode();
    };
    send("PLOK");
    EXPECT_TRUE(code.error->activeSelf());
    EXPECT_TRUE(code.object().activeSelf());
    EXPECT_EQ(profile->getInt("Coins", -1), -1);
    send("plok");
    EXPECT_EQ(profile->getInt("Coins", 0), 1000000);
    EXPECT_FALSE(code.object().activeSelf());
    EXPECT_EQ(tabs().coinText->text, "1000000");
    send("tundrabe");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(profile->getInt("E" + std::to_string(i), 0), 1) << i;
    EXPECT_FALSE(tabs().locksEnvironment[8]->object().activeSelf());
    send("Kadre");
    EXPECT_EQ(profile->getInt("Multi", -1), 1);
    send("Zephyr");
    EXPECT_EQ(profile->getInt("Multi", -1), 0);
    send("");
    EXPECT_TRUE(code.error->activeSelf());

    settings.set("codeWords.coins", "other");  // a changed setting changes the word
    send("plok");
    EXPECT_TRUE(code.error->activeSelf());
}

TEST_F(HomeFixture, AFreshChestScreenShowsOneChestAndFiveKeysAndOpensOnce) {
    profile->setString("Day", Calendar::localToday());
    load();
    ChestAwardManager& screen = *find("CanvasChest").getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    EXPECT_EQ(screen.keysText->text, "5");
    EXPECT_EQ(screen.coinNumber->text, "0");
    EXPECT_EQ(screen.heartNumber->text, "5");  // the hearts the revival counts with
    EXPECT_EQ(screen.numberOfChest, 1);
    ASSERT_EQ(screen.scrollView->object().transform().childCount(), 1u);
    ChestManager& chest = *screen.scrollView->object().transform().child(0)->object().getComponent<ChestManager>();
    EXPECT_EQ(chest.title->text, "s49");
    chest.open();
    EXPECT_EQ(profile->getInt("Keys", -1), 0);
    EXPECT_EQ(profile->getInt("Chest", -1), 0);
    bool hearts = profile->getInt("Heart", 5) != 5;
    int paid = hearts ? profile->getInt("Heart", 0) - 5 : profile->getInt("Coins", 0);
    EXPECT_EQ(chest.amountText->text, std::to_string(paid));
    EXPECT_TRUE(hearts ? paid >= 2 && paid <= 9 : paid >= 5 && paid <= 24) << paid;
    EXPECT_FALSE(chest.unknown->activeSelf());
    chest.open();  // opened once only
    EXPECT_EQ(profile->getInt("Keys", -1), 0);

    screen.close();
    EXPECT_FALSE(screen.object().activeSelf());
    EXPECT_FALSE(tabs().circle->activeSelf());
}

TEST_F(HomeFixture, TheSecondChestWantsFiveMoreKeys) {
    profile->setString("Day", Calendar::localToday());
    profile->setInt("Keys", 9);
    profile->setInt("Chest", 2);
    load();
    ChestAwardManager& screen = *find("CanvasChest").getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    ASSERT_EQ(screen.scrollView->object().transform().childCount(), 2u);
    auto chestAt = [&](std::size_t i) {
        return screen.scrollView->object().transform().child(i)->object().getComponent<ChestManager>();
    };
    chestAt(0)->open();
    EXPECT_EQ(profile->getInt("Keys", -1), 4);
    EXPECT_EQ(profile->getInt("Chest", -1), 1);
    int coins = profile->getInt("Coins", 0), hearts = profile->getInt("Heart", 0);
    chestAt(1)->open();
    EXPECT_EQ(screen.comment->text, "s9");
    EXPECT_FALSE(chestAt(1)->opened);
    EXPECT_TRUE(chestAt(1)->unknown->activeSelf());
    EXPECT_EQ(profile->getInt("Keys", -1), 4);
    EXPECT_EQ(profile->getInt("Chest", -1), 1);
    EXPECT_EQ(profile->getInt("Coins", 0), coins);
    EXPECT_EQ(profile->getInt("Heart", 0), hearts);
}

TEST_F(HomeFixture, NoChestShowsTheRemarkAndAnEmptyList) {
    profile->setString("Day", Calendar::localToday());
    profile->setInt("Chest", 0);
    load();
    ChestAwardManager& screen = *find("CanvasChest").getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    EXPECT_EQ(screen.comment->text, "s8");
    EXPECT_EQ(screen.scrollView->object().transform().childCount(), 0u);
}

TEST_F(HomeFixture, SnappingGlidesToThePageAndTheArrowsFollowTheScrollbar) {
    profile->setString("Day", Calendar::localToday());
    load();
    TabManager& t = tabs();
    harness.stepSeconds(2.5f);  // the start's own snap to the middle page
    EXPECT_NEAR(t.scrollbar->value(), 0.5f, 0.01f);
    t.snapTo(0);
    EXPECT_TRUE(t.onMovement);
    harness.stepSeconds(1.2f);
    EXPECT_FALSE(t.onMovement);
    EXPECT_NEAR(t.scrollbar->value(), 0, 0.01f);
    EXPECT_EQ(t.indexPrev, 0);
    EXPECT_EQ(t.titleText[0]->text, "s0");
    EXPECT_FALSE(t.arrows[0]->activeSelf());
    EXPECT_TRUE(t.arrows[1]->activeSelf());
    t.snapTo(2);
    harness.stepSeconds(1.2f);
    EXPECT_NEAR(t.scrollbar->value(), 1, 0.01f);
    EXPECT_EQ(t.titleText[0]->text, "s2");
    EXPECT_TRUE(t.arrows[0]->activeSelf());
    EXPECT_FALSE(t.arrows[1]->activeSelf());
}

TEST_F(HomeFixture, DraggingPastThreeQuartersTurnsToTheLastPageAndBack) {
    profile->setString("Day", Calendar::localToday());
    load();
    harness.stepSeconds(2.5f);
    TabManager& t = tabs();
    t.scrollbar->setValue(0.8f);
    harness.step(kFrame);
    EXPECT_EQ(t.indexPrevInRoutine, 2);
    EXPECT_EQ(t.titleText[0]->text, "s2");
    harness.stepSeconds(1.2f);
    EXPECT_EQ(t.indexPrev, 2);
    Color top = t.gradient->getColor(GradientBackground::kTopColor);
    EXPECT_NEAR(top.r, t.tops[2].r, 1e-4);
    EXPECT_NEAR(top.b, t.tops[2].b, 1e-4);
    t.scrollbar->setValue(0.6f);
    harness.step(kFrame);
    EXPECT_EQ(t.titleText[0]->text, "s1");
    EXPECT_EQ(t.indexPrevInRoutine, 1);
}

TEST_F(HomeFixture, ATouchDuringASnapStopsTheGlideWhereItIs) {
    profile->setString("Day", Calendar::localToday());
    load();
    harness.stepSeconds(2.5f);
    TabManager& t = tabs();
    t.snapTo(0);
    harness.stepSeconds(0.3f);
    harness.tap(540, 1700);
    harness.step(kFrame);
    EXPECT_FALSE(t.onMovement);
    float stopped = stripX();
    harness.stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(stripX(), stopped);
    EXPECT_LT(stopped, -10);  // between the pages, not at the first
    // The colours then follow the page under the scrollbar.
    EXPECT_EQ(t.indexPrev, TabManager::pageOf(t.scrollbar->value()));
}

struct CloudFixture : HomeFixture {
    std::unique_ptr<LocalGameServices> services = std::make_unique<LocalGameServices>("", harness.log());
    void SetUp() override {
        HomeFixture::SetUp();
        profile->setString("Day", Calendar::localToday());
        harness.engine().provide<GameServices>(*services);
        harness.engine().addPoller([this] { services->poll(); });
    }
    void signInWithScore(long long score) {
        services->signIn({});
        services->poll();
        services->reportScore("leaderboard_up", score, {});
        services->poll();
    }
};

TEST_F(CloudFixture, SignedOutTheCheckOnlyWritesItsLine) {
    profile->setFloat("MaxHeight", 500);
    load();
    harness.stepSeconds(1.5f);
    EXPECT_TRUE(logged("In Cloud"));
    EXPECT_FALSE(logged("In ricerca"));
    EXPECT_EQ(profile->getFloat("MaxHeight", 0), 500);
}

TEST_F(CloudFixture, AHigherLeaderboardScoreIsStoredAndALowerOneIsReportedAgain) {
    signInWithScore(750);  // 7.5 km
    profile->setFloat("MaxHeight", 500);
    load();
    harness.stepSeconds(1.5f);
    EXPECT_TRUE(logged("In ricerca"));
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 750);
    EXPECT_EQ(tabs().heightText->text, "7.5km");
    EXPECT_FALSE(logged("Late Report:True"));

    profile->setFloat("MaxHeight", 900);
    load();
    harness.stepSeconds(1.5f);
    EXPECT_TRUE(logged("Late Report:True"));
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 900);
    bool reported = false;
    for (const StoredScore& score : services->scoresSnapshot()) reported |= score.score == 900;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace gloom
