/*
 * Loads the home scene into a test harness, drives it by presses, taps, drags and stepped time,
 * and checks both the widgets and the values left in the profile. HomeFixture holds the profile,
 * word table and settings that the scene reads through the engine. Profile keys that shape the
 * start, such as Day, Chest and Keys, have to be written before load(), while loading again on the
 * same profile plays a later visit. Two derived fixtures add a scripted HTTP client and local game
 * services, both polled by the engine, so their answers arrive as frames are stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/HomeScene.h"
#include "content/screens/ChestScreen.h"
#include "frontend/LanguageManager.h"
#include "frontend/SplashManager.h"
#include "platform/anim/AudioClip.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/services/Calendar.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/ChestAwardManager.h"
#include "progression/ChestManager.h"
#include "progression/CodeManager.h"
#include "progression/ItemManager.h"
#include "progression/Quests.h"
#include "progression/TabManager.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// Lines 0..49: line k is "s<k>", except the ones the home screen's tests read.
// Lines 0 to 49 say their number ("s13"); the fixed words after them are the shipped English ones.
std::string languageTable() {
    // This store and its log serve just to fetch the English table and are dropped on return. The
    // fixture's own store gets the finished string instead.
    Log log;
    ResourceStore shipped{"/nonexistent", log};
    test::addWordTables(shipped);
    const std::vector<std::string> english = LanguageManager::split(shipped.text("Languages/en").value_or(""));
    std::string table;
    // The loop follows the length of the English table, so every line keeps its index. Index 12
    // gives "s12", while index 50 and up keep their real words, which lets a test name the line a
    // label must come from.
    for (std::size_t k = 0; k < english.size(); ++k) {
        if (k == 3) {
            // The one numbered line with placeholders. The shortage test expects both "££" marks
            // replaced by a number and the two characters "/n" turned into a line break.
            table += "short ££ coins/nreally ££";
        } else {
            table += k < 50 ? "s" + std::to_string(k) : english[k];
        }
        // The separator goes between lines but not after the last, so splitting the table again
        // does not yield an extra empty line.
        if (k + 1 < english.size()) table += "\n";
    }
    return table;
}

// The harness is declared first because the profile and the resources take its log in their
// initialisers, and members are built in order of declaration.
struct HomeFixture : ::testing::Test {
    test::SceneHarness harness{3};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    ResourceStore resources{"/nonexistent", harness.log()};
    // Invented code words that the code word test sends. Their mixed capitals let it check that
    // matching respects case.
    Settings settings{nlohmann::json::parse(
        R"({"codeWords": {"coins": "plok", "environments": "tundrabe", "multiplayerOn": "Kadre",
            "multiplayerOff": "Zephyr"}})")};

    // Derived fixtures call this first and then add their own services. Day is left unset here, so
    // the daily award opens on load unless a test writes today's date.
    void SetUp() override {
        resources.addText("Languages", languageTable());
        profile->setInt("FirstTime", 1);  // past the first launch (which goes to the tutorial)
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
        harness.engine().provide(settings);
    }
    // May be called several times in a test: each call starts the scene afresh on the same
    // profile. The two frames let the start of the scene run before anything is checked. Look
    // objects up again afterwards, as the helpers below do by asking for the current scene on each
    // call.
    Scene& load() {
        harness.engine().scenes().registerScene("scene 1", buildHomeScene);
        harness.engine().scenes().loadNow("scene 1");
        harness.step(kFrame, 2);
        return *harness.engine().scene();
    }
    Scene& scene() { return *harness.engine().scene(); }
    TabManager& tabs() { return *scene().findComponent<TabManager>(); }
    // The search includes inactive objects because dialogs, notices and panels start hidden. The
    // check is an EXPECT since gtest's ASSERT macros return without a value and so cannot stand in
    // a function that returns a reference.
    SceneObject& find(const std::string& name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The item button `i` of shop page `page` (0 explosions, 1 environments, 2 players).
    ItemManager& item(int page, int i) {
        // The index is the card's position among the children of "items", so the order of the
        // cards on a page has to match their shop numbers.
        SceneObject& items = *find("Page" + std::to_string(page)).findChild("items");
        return *items.transform().child(static_cast<std::size_t>(i))->object().getComponent<ItemManager>();
    }
    // Compares whole lines, not parts of them. The log keeps growing through a test, so a check
    // that a line is absent must come before the step that may write it.
    bool logged(const std::string& text) {
        for (const auto& line : harness.log().lines()) {
            if (line.text == text) return true;
        }
        return false;
    }
    // The TabManager sits on the sliding strip itself, so the x of its own rectangle tells how far
    // the pages have moved.
    float stripX() { return tabs().object().getComponent<RectTransform>()->anchoredPosition().x; }
    // The dialog and its backdrop are separate objects, and both must be on for the dialog to
    // count as open.
    bool dialogOpen() { return find("payment").activeSelf() && find("bgDialog").activeSelf(); }
    // The price label of an item card ("FREE" or its price).
    std::string priceOf(int page, int i) {
        return item(page, i).object().findChild("price")->getComponent<Text>()->text;
    }
};

// With no Chest or Keys stored the game counts one chest and five keys, just enough for the badge.
// Today's date in Day keeps the award panel from opening.
TEST_F(HomeFixture, AFreshProfileShowsTheChestBadgeNoCoinsAndNoHeight) {
    profile->setString("Day", Calendar::localToday());
    load();
    EXPECT_TRUE(tabs().circle->activeSelf());
    EXPECT_EQ(tabs().coinText->text, "0");
    EXPECT_EQ(tabs().heightText->text, "0km");
    // Explosion 0, player 0, environments 0 and 2 show as owned; the items for sale show their lock.
    EXPECT_FALSE(tabs().locksExplosion[0]->object().activeSelf());
    EXPECT_TRUE(tabs().locksExplosion[1]->object().activeSelf());
    EXPECT_FALSE(tabs().locksPlayer[0]->object().activeSelf());
    EXPECT_TRUE(tabs().locksPlayer[1]->object().activeSelf());
    EXPECT_FALSE(tabs().locksEnvironment[0]->object().activeSelf());
    EXPECT_FALSE(tabs().locksEnvironment[2]->object().activeSelf());
    EXPECT_TRUE(tabs().locksEnvironment[3]->object().activeSelf());
}

TEST_F(HomeFixture, FreeItemsShowAFreeTagAndNoLock) {
    profile->setString("Day", Calendar::localToday());
    load();
    // The items in use say so, the owned ones say so, the free ones say so; the rest show a price.
    struct Case {
        int page, item;
        // A pointer to member names the lock list a row refers to, so a single loop can check
        // three shop pages. It is resolved against the TabManager of the current scene.
        std::vector<Ref<UiImage>> TabManager::*locks;
        std::string price;
    } cases[] = {
        {0, 0, &TabManager::locksExplosion, "CHOSEN"},   {0, 1, &TabManager::locksExplosion, "100"},
        {1, 0, &TabManager::locksEnvironment, "CHOSEN"}, {1, 1, &TabManager::locksEnvironment, "FREE"},  // never sold
        {1, 2, &TabManager::locksEnvironment, "OWNED"},  {1, 3, &TabManager::locksEnvironment, "300"},
        {2, 0, &TabManager::locksPlayer, "CHOSEN"},      {2, 7, &TabManager::locksPlayer, "FREE"},
        {2, 10, &TabManager::locksPlayer, "FREE"},       {2, 8, &TabManager::locksPlayer, "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " item " + std::to_string(c.item));
        EXPECT_EQ(priceOf(c.page, c.item), c.price);
        // A lock and a coin belong to the cards whose label is a number: "100" expects both,
        // "OWNED" expects neither.
        const bool priced = c.price != "FREE" && c.price != "OWNED" && c.price != "CHOSEN";
        EXPECT_EQ((tabs().*c.locks)[static_cast<std::size_t>(c.item)]->object().activeSelf(), priced);
        EXPECT_EQ(item(c.page, c.item).object().findChild("coin")->activeSelf(), priced);
    }

    // Buying and choosing change the tags at once.
    profile->setInt("Coins", 500);
    // Item 1 costs 100 and the profile now has 500, so the purchase goes through. The first tap
    // opens the dialog and the tap after the purchase chooses the item, which moves the "CHOSEN"
    // label off item 0.
    item(0, 1).selectExplosion(1);
    tabs().purchase();
    harness.step(kFrame);
    EXPECT_EQ(priceOf(0, 1), "OWNED");
    EXPECT_FALSE(item(0, 1).object().findChild("coin")->activeSelf());
    harness.stepSeconds(1, kFrame);
    item(0, 1).selectExplosion(1);
    harness.step(kFrame);
    EXPECT_EQ(priceOf(0, 1), "CHOSEN");
    EXPECT_EQ(priceOf(0, 0), "OWNED");
}

TEST_F(HomeFixture, ATappedCardComesBackToItsSizeAndTheArrowsTurnThePage) {
    profile->setString("Day", Calendar::localToday());
    load();
    ItemManager& card = item(0, 2);
    // Taken before the first tap. If a pulse used the size it found in mid-pulse as its resting
    // size, quick taps would leave the card a little larger or smaller, and the exact comparison
    // below would show it.
    const Vec3 size = card.transform().localScale();
    for (int tap = 0; tap < 5; ++tap) {
        card.selectExplosion(2);  // taps faster than a pulse lasts
        harness.step(kFrame, 3);
        // Tapping an item that is not owned opens the payment dialog, so it is closed before the
        // next tap.
        tabs().discardPayment();
    }
    harness.stepSeconds(1, kFrame);
    EXPECT_EQ(card.transform().localScale(), size);

    scene().findComponent<SplashManager>()->changeSet(1);  // the shop opens on its middle page
    harness.stepSeconds(2.5f, kFrame);
    ASSERT_EQ(tabs().indexPrevInRoutine, 1);
    ASSERT_TRUE(find("arrowRight").getComponent<Button>()->press());
    // Checked with no frame in between: the target page changes on the press itself, before the
    // strip has glided there.
    EXPECT_EQ(tabs().indexPrevInRoutine, 2);
    harness.stepSeconds(1.5f, kFrame);
    // Two presses within one frame must count as two pages, from 2 to 1 to 0. This holds because
    // each press starts from the target page and not from where the strip is at that moment.
    ASSERT_TRUE(find("arrowLeft").getComponent<Button>()->press());
    ASSERT_TRUE(find("arrowLeft").getComponent<Button>()->press());
    EXPECT_EQ(tabs().indexPrevInRoutine, 0);
    ASSERT_TRUE(find("arrowLeft").getComponent<Button>()->press());  // no page before the first
    EXPECT_EQ(tabs().indexPrevInRoutine, 0);
}

TEST_F(HomeFixture, TheHomeLinesUpBesideTheMenuColumnAndEveryButtonSaysWhatItIs) {
    profile->setString("Day", Calendar::localToday());
    load();
    auto x = [&](const std::string& name) { return find(name).getComponent<RectTransform>()->anchoredPosition().x; };
    // The title's x serves as the reference, so the layout may move as a whole without breaking
    // the test.
    const float middle = find("homepanel").findChild("title")->getComponent<RectTransform>()->anchoredPosition().x;
    EXPECT_FLOAT_EQ(x("play"), middle);
    EXPECT_FLOAT_EQ(x("player"), middle);
    // The mean of the x values is the centre of a row. This checks that the row is centred while
    // leaving the spacing of its buttons free.
    EXPECT_FLOAT_EQ((x("effectCard") + x("environmentCard")) / 2, middle);
    EXPECT_FLOAT_EQ((x("chestButton") + x("questButton") + x("achievementsButton") + x("scoresButton")) / 4, middle);
    for (const char* button : {"chestButton", "questButton", "achievementsButton", "scoresButton"}) {
        SceneObject* caption = find(button).findChild("caption");
        ASSERT_NE(caption, nullptr) << button;
        EXPECT_FALSE(caption->getComponent<Text>()->text.empty()) << button;
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(find("menuCaption" + std::to_string(i)).getComponent<Text>()->text.empty());
    EXPECT_FALSE(find("multiText").getComponent<Text>()->text.empty());
    EXPECT_EQ(scene().findIncludingInactive("introTitle"), nullptr) << "the intro shows the home's own title";
}

// The badge needs at least one chest and at least five keys. The rows try both limits, one step
// below each, and a negative chest count, which must behave like none.
TEST_F(HomeFixture, TheChestBadgeNeedsAChestAndFiveKeys) {
    struct Case {
        int chests, keys;
        bool badge;
    } cases[] = {{1, 5, true}, {0, 5, false}, {1, 4, false}, {3, 12, true}, {-1, 9, false}};
    // The scene is loaded anew for every row, because the badge and the height are worked out from
    // the profile when the scene starts.
    for (const Case& c : cases) {
        profile->setInt("Chest", c.chests);
        profile->setInt("Keys", c.keys);
        // The stored height is a hundred times the kilometres shown: 1250.5 gives 12.505, which
        // the label cuts to one decimal as "12.5km".
        profile->setFloat("MaxHeight", 1250.5f);
        load();
        SCOPED_TRACE(std::to_string(c.chests) + " chests, " + std::to_string(c.keys) + " keys");
        EXPECT_EQ(tabs().circle->activeSelf(), c.badge);
        EXPECT_EQ(tabs().heightText->text, "12.5km");
    }
}

// The greyed button is one guard and purchase() is another. The test calls purchase() directly,
// past the button, and expects the coins and the X4 key untouched and the dialog closed.
TEST_F(HomeFixture, TooFewCoinsOpenTheDialogWithTheShortageAndAGreyedBuyButton) {
    profile->setInt("Coins", 500);
    load();
    item(0, 4).selectExplosion(4);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(tabs().paymentText->text, "700");
    EXPECT_EQ(tabs().paymentTextTitle->text, "short 700 coins\nreally 700");
    EXPECT_FALSE(tabs().buttonPayment->getComponent<Button>()->interactable);
    // It stays in sight, greyed, instead of vanishing into the white card.
    EXPECT_TRUE(tabs().buttonPayment->getComponent<UiImage>()->enabled());
    EXPECT_EQ(tabs().buttonPayment->getComponent<UiImage>()->color, TabManager::kDisabledButton);
    tabs().purchase();  // re-checks the balance
    EXPECT_EQ(profile->getInt("Coins", -1), 500);
    EXPECT_EQ(profile->getInt("X4", 0), 0);
    EXPECT_FALSE(find("bgDialog").activeSelf());
}

TEST_F(HomeFixture, BuyingTakesThePriceAndUnlocksWithoutChoosing) {
    // Exactly the price of item 1, so this also checks that a balance equal to the price is enough
    // and leaves zero.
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
    // Reading with -1 as the fallback tells a key that was not written from one that holds 0.
    // Buying must leave the choice of explosion alone.
    EXPECT_EQ(profile->getInt("Explosion", -1), -1);
    harness.stepSeconds(1);
    // The stroke fades in and out over time, so the test lets a second pass and compares with a
    // small margin instead of exact ends.
    EXPECT_LT(tabs().strokesExplosion[1]->fillAmount(), 0.05f);
    // The next tap chooses it.
    item(0, 1).selectExplosion(1);
    EXPECT_EQ(profile->getInt("Explosion", -1), 1);
    harness.stepSeconds(1);
    EXPECT_GT(tabs().strokesExplosion[1]->fillAmount(), 0.95f);
    EXPECT_LT(tabs().strokesExplosion[0]->fillAmount(), 0.05f);
}

TEST_F(HomeFixture, TappingAFreePlayerTakesAndChoosesItAndSaysSo) {
    RecordingAudio audio(&harness.engine().time());
    // Both the audio output and the clip are put in place before load(), so the scene finds them
    // when it starts. Silent samples will do, since the test counts plays by the clip's name and
    // does not listen to them.
    harness.engine().provide<AudioOutput>(audio);
    auto coin = std::make_shared<AudioClip>();
    coin->name = "coin";
    coin->samples.assign(4410, 0.0f);
    resources.addSprite<const AudioClip>("Sounds/coin", coin);
    profile->setString("Day", Calendar::localToday());
    // Starting from an owned player other than the default shows that the stroke leaves the old
    // choice, 3, when 7 is taken.
    profile->setInt("Player", 3);
    profile->setInt("P3", 1);
    load();
    SceneObject& notice = find("freeNotice");
    EXPECT_FALSE(notice.activeSelf());
    // Drops whatever was recorded during loading, so that the counts below come from the taps
    // alone.
    audio.clear();

    item(2, 7).selectPlayer(7);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(profile->getInt("P7", 0), 1);
    EXPECT_EQ(profile->getInt("Player", -1), 7);  // the stroke moves onto it: it is the chosen one
    EXPECT_FALSE(tabs().locksPlayer[7]->object().activeSelf());
    EXPECT_TRUE(notice.activeInHierarchy());
    EXPECT_NE(notice.getComponentInChildren<Text>()->text.find("free"), std::string::npos);
    EXPECT_EQ(audio.count("coin"), 1);
    harness.stepSeconds(1);
    EXPECT_GT(tabs().strokesPlayer[7]->fillAmount(), 0.95f);
    EXPECT_LT(tabs().strokesPlayer[3]->fillAmount(), 0.05f);
    harness.stepSeconds(2.5f);
    EXPECT_FALSE(notice.activeSelf());  // a short message

    // Taken once: later taps only choose it, with no message.
    item(2, 3).selectPlayer(3);
    item(2, 7).selectPlayer(7);
    EXPECT_EQ(profile->getInt("Player", -1), 7);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(audio.count("coin"), 1);
}

TEST_F(HomeFixture, EnvironmentsTwoAndOneOnAFreshProfile) {
    load();
    item(1, 2).OpenEnvironment(2);  // free: taken and chosen at once
    EXPECT_EQ(profile->getInt("E2", 0), 1);
    EXPECT_EQ(profile->getInt("Lvl", -1), 2);
    EXPECT_FALSE(dialogOpen());

    // After environment 1 is taken, both E0 and E1 are stored as owned, and Lvl holds the index
    // chosen last.
    item(1, 1).OpenEnvironment(1);
    EXPECT_EQ(profile->getInt("E0", 0), 1);
    EXPECT_EQ(profile->getInt("E1", 0), 1);
    EXPECT_EQ(profile->getInt("Lvl", -1), 1);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(HomeFixture, BuyPaysOnceHoweverOftenAndFastItIsPressed) {
    profile->setString("Day", Calendar::localToday());
    profile->setInt("Coins", 1000);
    load();
    item(0, 1).selectExplosion(1);
    ASSERT_TRUE(dialogOpen());
    ASSERT_TRUE(pressButton(scene(), "buttonPayment"));
    // The results of the repeated presses are left unchecked on purpose: a press may be refused or
    // accepted and do nothing. What matters is that the balance drops by 100 once, from 1000 to
    // 900.
    pressButton(scene(), "buttonPayment");  // the same frame
    harness.step(kFrame, 5);
    pressButton(scene(), "buttonPayment");  // while the dialog closes
    harness.stepSeconds(2);
    pressButton(scene(), "buttonPayment");  // long after
    EXPECT_EQ(profile->getInt("Coins", -1), 900);
    EXPECT_EQ(profile->getInt("X1", 0), 1);

    // A dialog opened for an item already owned takes nothing either.
    tabs().openTabPayment(0, 1);
    // Opened directly, because tapping the card of an owned item would choose it and show no
    // dialog. It reaches purchase() with an item that must not be charged twice.
    tabs().purchase();
    EXPECT_EQ(profile->getInt("Coins", -1), 900);
    EXPECT_FALSE(find("bgDialog").activeSelf());

    // The next purchase is paid, once.
    item(0, 2).selectExplosion(2);
    pressButton(scene(), "buttonPayment");
    pressButton(scene(), "buttonPayment");
    // Item 2 costs 200, so 900 becomes 700. A guard that stayed set after the first purchase would
    // leave 900, and one that did not hold would leave 500.
    EXPECT_EQ(profile->getInt("Coins", -1), 700);
}

TEST_F(HomeFixture, TheDailyAwardPaysOnceHoweverOftenCollectIsPressed) {
    // Marks the tutorial as done, so collecting the award does not lead on to the tutorial panel.
    // Day stays unset, which is what makes the award open.
    profile->setInt("Tut", 1);
    profile->setInt("Coins", 10);
    load();
    // The amount is drawn at random, so it is read from the screen and the final balance is
    // checked against it.
    const int amount = tabs().awardAmountInt;
    ASSERT_TRUE(pressButton(scene(), "getAward"));
    pressButton(scene(), "getAward");
    harness.step(kFrame, 10);
    pressButton(scene(), "getAward");  // while the panel closes
    harness.stepSeconds(2);
    EXPECT_FALSE(tabs().award->activeSelf());
    tabs().getAward();  // and called once more after it has gone
    EXPECT_EQ(profile->getInt("Coins", -1), 10 + amount);
    EXPECT_EQ(tabs().coinText->text, std::to_string(10 + amount));
}

TEST_F(HomeFixture, ThePlayersDialogShowsTheFeaturesAndDiscardingClosesIt) {
    profile->setInt("Coins", 5000);
    load();
    item(2, 2).selectPlayer(2);
    EXPECT_TRUE(tabs().superpower->activeSelf());
    // The sliders hold fractions, not the raw features: 0.7 / 1.3 is about 0.54 and 0.15 / 0.3 is
    // 0.5.
    EXPECT_NEAR(tabs().mass->value(), 0.7f / 1.3f, 1e-5);
    EXPECT_NEAR(tabs().friction->value(), 0.15f / 0.3f, 1e-5);
    tabs().discardPayment();
    EXPECT_FALSE(find("bgDialog").activeSelf());
    EXPECT_EQ(profile->getInt("Coins", 0), 5000);
    item(2, 9).selectPlayer(9);  // beyond the presets: the dialog still works
    EXPECT_EQ(tabs().paymentText->text, "2500");
    // The features belong to players. Opening the same dialog for an explosion has to hide them
    // again, or those of the last player would stay in view.
    item(0, 2).selectExplosion(2);
    EXPECT_FALSE(tabs().superpower->activeSelf());
}

TEST_F(HomeFixture, TheDailyAwardComesOncePerDay) {
    profile->setInt("Tut", 1);
    load();
    ASSERT_TRUE(tabs().award->activeSelf());
    // Day is already today's date before the award is collected, so the date is written when the
    // award is offered and not when it is taken.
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
    // The award returns because the stored date differs from today's.
    profile->setString("Day", "1999-12-31");  // as if yesterday
    load();
    EXPECT_TRUE(tabs().award->activeSelf());
}

// Without Tut in the profile, collecting leads to the tutorial, but after a delay: the panel is
// still hidden at 1.4 seconds and has to be there by 1.7.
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
    // An accepted word closes the panel and a refused one shows the error, so both are reset
    // before each word. Otherwise a check could pass on what the previous word left behind.
    auto send = [&](const std::string& word) {
        code.object().setActive(true);
        code.error->setActive(false);
        code.code->setText(word);
        code.sendCode();
    };
    send("PLOK");
    EXPECT_TRUE(code.error->activeSelf());
    EXPECT_TRUE(code.object().activeSelf());
    // The fallback of -1 shows that the refused word did not write Coins at all.
    EXPECT_EQ(profile->getInt("Coins", -1), -1);
    send("plok");
    EXPECT_EQ(profile->getInt("Coins", 0), 1000000);
    EXPECT_FALSE(code.object().activeSelf());
    EXPECT_EQ(tabs().coinText->text, "1000000");
    send("tundrabe");
    // One word unlocks the ten environments E0 to E9, and the lock on the open page goes without a
    // reload.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(profile->getInt("E" + std::to_string(i), 0), 1) << i;
    EXPECT_FALSE(tabs().locksEnvironment[8]->object().activeSelf());
    send("Kadre");
    EXPECT_EQ(profile->getInt("Multi", -1), 1);
    send("Zephyr");
    EXPECT_EQ(profile->getInt("Multi", -1), 0);
    // An empty entry is refused like any wrong word.
    send("");
    EXPECT_TRUE(code.error->activeSelf());

    // The scene is not loaded again here, so this holds only while the words are read from the
    // settings at the time of sending and not kept from the start.
    settings.set("codeWords.coins", "other");  // a changed setting changes the word
    send("plok");
    EXPECT_TRUE(code.error->activeSelf());
}

// Nothing about chests is stored, so the screen runs on its fallbacks of one chest, five keys and
// five hearts. Opening the chest uses up the chest and the keys, and both zeros are then written
// to the profile.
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
    // The prize is random, either hearts or coins. Hearts start from 5 and a heart prize is at
    // least 2, so a stored count other than 5 reveals which it was: 8 hearts mean 3 were paid.
    // Otherwise the coins, which began at none, are the prize.
    bool hearts = profile->getInt("Heart", 5) != 5;
    int paid = hearts ? profile->getInt("Heart", 0) - 5 : profile->getInt("Coins", 0);
    EXPECT_EQ(chest.amountText->text, std::to_string(paid));
    EXPECT_TRUE(hearts ? paid >= 2 && paid <= 9 : paid >= 5 && paid <= 24) << paid;
    EXPECT_FALSE(chest.unknown->activeSelf());
    chest.open();  // opened once only
    EXPECT_EQ(profile->getInt("Keys", -1), 0);

    screen.close();
    EXPECT_FALSE(screen.object().activeSelf());
    // Closing the screen brings the badge up to date: with the one chest gone there is nothing
    // left to announce.
    EXPECT_FALSE(tabs().circle->activeSelf());
}

TEST_F(HomeFixture, TheSecondChestWantsFiveMoreKeys) {
    profile->setString("Day", Calendar::localToday());
    // One key short of two openings: the first chest takes five and leaves four, so the second
    // must be refused.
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
    // The first prize is random, so the balances are noted here. The refused chest must leave
    // them, the keys and the chest count as they are, and stay closed itself.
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
    // The three pages rest at 0, 0.5 and 1 on the scrollbar, so the middle page is at one half.
    EXPECT_NEAR(t.scrollbar->value(), 0.5f, 0.01f);
    t.snapTo(0);
    EXPECT_TRUE(t.onMovement);
    harness.stepSeconds(1.2f);
    EXPECT_FALSE(t.onMovement);
    EXPECT_NEAR(t.scrollbar->value(), 0, 0.01f);
    EXPECT_EQ(t.indexPrev, 0);
    EXPECT_EQ(t.titleText[0]->text, "s0");
    // At either end the arrow that would lead past the last page in that direction is hidden.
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
    // Moves the scrollbar as a drag would. 0.8 lies past three quarters and so belongs to page 2,
    // while the 0.6 used further down falls back to page 1.
    t.scrollbar->setValue(0.8f);
    harness.step(kFrame);
    // indexPrevInRoutine and the title change within a frame of the drag. indexPrev and the
    // background colours are checked later, once the turn has had time to run.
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
    // Short enough to catch the strip on its way, as a full glide is over within 1.2 seconds.
    harness.stepSeconds(0.3f);
    harness.tap(540, 1700);
    harness.step(kFrame);
    EXPECT_FALSE(t.onMovement);
    float stopped = stripX();
    // Waits longer than a whole glide, so a snap that was merely paused, or started again after
    // the touch, would show as movement.
    harness.stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(stripX(), stopped);
    EXPECT_LT(stopped, -10);  // between the pages, not at the first
    // The colours then follow the page under the scrollbar.
    EXPECT_EQ(t.indexPrev, TabManager::pageOf(t.scrollbar->value()));
}

TEST_F(HomeFixture, AChestScreenOfManyChestsHoldsOnlyAFewButtonsAndOpensThemAll) {
    profile->setString("Day", Calendar::localToday());
    profile->setInt("Chest", 2000);
    // Thirty keys pay for exactly six openings at five each, which is the number of passes in the
    // loop below.
    profile->setInt("Keys", 30);
    load();
    ChestAwardManager& screen = *find("CanvasChest").getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    Transform& list = screen.scrollView->object().transform();
    // The list holds buttons for a screenful and not for the 2000 chests. This count is the
    // measure for the rest of the test.
    const std::size_t shown = list.childCount();
    EXPECT_GE(shown, 3u);  // a screenful and more
    EXPECT_LE(shown, 12u);
    EXPECT_NE(screen.chestCount->text.find("2000"), std::string::npos);
    // Collects the chests in list order, so the front one is the first still closed and the one
    // after it is its neighbour.
    auto unopened = [&] {
        std::vector<ChestManager*> out;
        for (Transform* child : list.children()) {
            auto* chest = child->object().getComponent<ChestManager>();
            if (chest && !chest->opened) out.push_back(chest);
        }
        return out;
    };
    auto placeOf = [](ChestManager* chest) { return chest->object().getComponent<RectTransform>()->canvasPosition(); };
    harness.stepSeconds(0.5f);  // the screen has grown in
    // Each opening brings the next chest in at the end, so there are always as many to open and the
    // chests on screen stay where they are: six openings take the 30 keys.
    for (int k = 0; k < 6; ++k) {
        // Taken again on every pass, since an opening changes which chests are closed. The size
        // check proves that a new chest came in for the one just opened.
        const std::vector<ChestManager*> before = unopened();
        ASSERT_EQ(before.size(), shown);
        const Vec2 second = placeOf(before[1]);
        before.front()->open();
        harness.step(kFrame, 2);
        // The neighbour must not slide sideways when the chest before it opens, or a player
        // tapping quickly would hit the wrong one.
        EXPECT_NEAR(placeOf(before[1]).x, second.x, 0.5f) << "opening " << k;
    }
    EXPECT_EQ(profile->getInt("Chest", -1), 1994);
    EXPECT_EQ(profile->getInt("Keys", -1), 0);
    EXPECT_NE(screen.chestCount->text.find("1994"), std::string::npos);
    // Opened chests may stay in the list, so it can grow by one per opening but not by more.
    EXPECT_LE(list.childCount(), shown + 6);
}

// An HTTP client whose GETs are answered, at the next poll, with a body or an error the test sets.
class AnsweringHttp : public HttpClient {
public:
    // Read when poll() runs, not when the request is made, and given to every waiting request. A
    // test may therefore set it at any time before the next frame.
    HttpResponse answer;
    std::vector<std::string> asked;

    // Only records the request and hands out an id, counting from 1. The callback is left for
    // poll(), so a caller never gets its answer from inside get().
    RequestId get(const std::string& url, HttpCallback callback) override {
        asked.push_back(url);
        waiting_.emplace_back(++last_, std::move(callback));
        return last_;
    }
    // The form fields are dropped: a post is recorded and answered just like a GET of the same
    // address. send() likewise keeps just the address.
    RequestId postForm(const std::string& url, HttpFields, HttpCallback callback) override {
        return get(url, std::move(callback));
    }
    RequestId send(HttpRequest request, HttpCallback callback) override {
        return get(request.url, std::move(callback));
    }
    // Removes the waiting entry, so its callback does not run at the next poll. An unknown id
    // removes nothing.
    void cancel(RequestId id) override {
        std::erase_if(waiting_, [id](const auto& w) { return w.first == id; });
    }
    void poll() override {
        // The waiting list is moved out before any callback runs. A callback that makes a new
        // request then adds to the emptied list, to be answered at the next poll, and does not
        // disturb the loop.
        auto now = std::move(waiting_);
        waiting_.clear();
        for (auto& [id, callback] : now) callback(answer);
    }
    void clearCache() override {}
    std::size_t pending() const override { return waiting_.size(); }

private:
    RequestId last_ = 0;
    std::vector<std::pair<RequestId, HttpCallback>> waiting_;
};

struct DownloadFixture : HomeFixture {
    AnsweringHttp http;
    void SetUp() override {
        // The base set-up has to come first, and the host has to be in the settings before load(),
        // because the address asked for is built from it as the scene starts.
        HomeFixture::SetUp();
        profile->setString("Day", Calendar::localToday());
        settings.set("webHost", "http://quests.test");
        harness.engine().provide<HttpClient>(http);
        // Ties the answers to the engine's frames, so stepping the harness delivers them.
        harness.engine().addPoller([this] { http.poll(); });
    }
    // Quests made here differ in title and completion alone, so those two decide whether a
    // comparison below succeeds.
    static Quest quest(const std::string& title, bool completed = false) {
        return {title, "Climb", 5, 0, 0, 1, completed};
    }
    // Reads the book back from the profile as a later visit would. Text that does not parse gives
    // an empty list, which fails a comparison with the expected quests.
    std::vector<Quest> stored() {
        auto book = Quests::parse(profile->getString("Quests", ""));
        return book ? book->kiva : std::vector<Quest>{};
    }
};

TEST_F(DownloadFixture, TheDownloadedFileAddsItsNewQuestsAndKeepsTheStoredOnesProgress) {
    profile->setString("Quests", Quests{{quest("A", true), quest("B"), quest("B")}}.toJson());
    http.answer.body = Quests{{quest("A"), quest("B"), quest("B"), quest("B"), quest("C", true)}}.toJson();
    load();
    ASSERT_EQ(http.asked, std::vector<std::string>{"http://quests.test/kwj/quests.json"});
    harness.step(kFrame, 2);
    // A keeps its completion; B is there twice and the file has it three times: one more; C is new,
    // and open, as every quest the player has not played yet.
    EXPECT_EQ(stored(), (std::vector<Quest>{quest("A", true), quest("B"), quest("B"), quest("B"), quest("C")}));
}

TEST_F(DownloadFixture, AFileThatIsNotABookOrAFailedDownloadChangesNothing) {
    const std::string book = Quests{{quest("A", true), quest("B")}}.toJson();
    struct Case {
        const char* name;
        // The third row carries a well-formed book along with an error. It would add quest C if
        // the body were read without looking at the error first.
        HttpResponse answer;
    } cases[] = {
        {"cut short", {false, 200, "", R"({"kiva":[{"title":"C")", false}},
        {"not a book", {false, 200, "", "<html>Not here</html>", false}},
        {"an error", {true, 404, "HTTP 404", Quests{{quest("C")}}.toJson(), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->setString("Quests", book);
        http.answer = c.answer;
        load();
        harness.step(kFrame, 2);
        // Compares the stored text itself, so even rewriting the same quests in another form would
        // count as a change.
        EXPECT_EQ(profile->getString("Quests", ""), book);
    }
}

TEST_F(DownloadFixture, AProfileWithNoBookGetsTheGameBookAndTheFilesQuests) {
    // With no book in the profile, the one among the resources is the starting point. "Game" is in
    // both that book and the download and must end up stored once, with "Extra" added after it.
    resources.addText("Quests", Quests{{quest("Game")}}.toJson());
    http.answer.body = Quests{{quest("Game"), quest("Extra")}}.toJson();
    load();
    harness.step(kFrame, 2);
    EXPECT_EQ(stored(), (std::vector<Quest>{quest("Game"), quest("Extra")}));
}

struct CloudFixture : HomeFixture {
    std::unique_ptr<LocalGameServices> services = std::make_unique<LocalGameServices>("", harness.log());
    void SetUp() override {
        HomeFixture::SetUp();
        profile->setString("Day", Calendar::localToday());
        harness.engine().provide<GameServices>(*services);
        // Game services answer through poll() as well, so the engine must drive them for the
        // scene's own requests to complete.
        harness.engine().addPoller([this] { services->poll(); });
    }
    void signInWithScore(long long score) {
        // Each request is polled before the next, so the sign-in has completed by the time the
        // score is reported.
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
    // The second line appears when the check goes on to look up the score, as the signed-in test
    // below shows. Its absence means the check stopped early and left the stored height alone.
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
    // Has to be checked before the second load, because the log is not cleared and the line is
    // expected from then on.
    EXPECT_FALSE(logged("Late Report:True"));

    // Now the profile is ahead, 900 against 750 on the leaderboard, so the score travels the other
    // way and the stored height stays.
    profile->setFloat("MaxHeight", 900);
    load();
    harness.stepSeconds(1.5f);
    EXPECT_TRUE(logged("Late Report:True"));
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 900);
    bool reported = false;
    // Looks through all stored scores, since the 900 need not be in a particular place in the
    // snapshot.
    for (const StoredScore& score : services->scoresSnapshot()) reported |= score.score == 900;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace gloom
