/*
 * Drives the two sliding pop-ups, one for chest and key totals and one for quest messages, through
 * their open, wait and close phases. A call to setString changes the text and opens a closed
 * pop-up; the stepped time then moves the width from 0 to WIDTH and back. The fixture builds both
 * in one scene over a fresh profile. Stored balances must be set before build, because the totals
 * start from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ExtraCounterManager.h"
#include "progression/ExtraQuestCounter.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 0.02f;

struct PopUpFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    ExtraCounterManager* counter = nullptr;
    ExtraQuestCounter* quest = nullptr;
    RectTransform* counterRect = nullptr;
    RectTransform* questRect = nullptr;
    Text* chests = nullptr;
    Text* keys = nullptr;
    Text* message = nullptr;

    // The profile has to be in the engine before build loads the scene, as the counter takes its
    // starting totals from it.
    void SetUp() override { harness.engine().provide(*profile); }

    void build() {
        harness.load([&](Scene& s) {
            SceneObject& popUp = s.createObject("extraCounter");
            counterRect = &popUp.addComponent<RectTransform>();
            counterRect->sizeDelta = {0, 90};
            // Looping over the addresses of the members lets one body create both labels and fill
            // in the right pointer. Each label sits in its own hidden group.
            for (Text** label : {&chests, &keys}) {
                SceneObject& group = popUp.createChild(label == &keys ? "keysGroup" : "chestsGroup");
                *label = &group.createChild(label == &keys ? "keys" : "chests").addComponent<Text>();
                group.setActive(false);
            }
            counter = &popUp.addComponent<ExtraCounterManager>();
            counter->chests = *chests;
            counter->keys = *keys;

            SceneObject& questPopUp = s.createObject("questCounter");
            questRect = &questPopUp.addComponent<RectTransform>();
            questRect->sizeDelta = {0, 120};
            message = &questPopUp.createChild("txt").addComponent<Text>();
            quest = &questPopUp.addComponent<ExtraQuestCounter>();
            quest->txt = *message;
        });
        // One frame lets the components start before a test calls them.
        harness.step(kFrame);
    }
    // The pop-up shows or hides a total through the label's parent group, so the group's own flag
    // is what counts.
    bool shown(Text* label) const { return label->object().parent()->activeSelf(); }
    void seconds(float s) { harness.stepSeconds(s, kFrame); }
};

TEST_F(PopUpFixture, TotalsStartFromTheStoredBalancesAndShowOneKindAtATime) {
    profile->setInt("Keys", 4);
    build();
    // Index 1 is keys and 0 is chests. The stored 4 keys plus this pickup give 5.
    counter->setString(1);
    EXPECT_EQ(keys->text, "5");
    EXPECT_TRUE(shown(keys));
    EXPECT_FALSE(shown(chests));
    counter->setString(0);
    EXPECT_EQ(chests->text, "2");  // "Chest" absent counts from the starting chest
    EXPECT_TRUE(shown(chests));
    EXPECT_FALSE(shown(keys));
    EXPECT_EQ(keys->text, "5");
    EXPECT_EQ(profile->getInt("Keys", -1), 4);  // never written back
    EXPECT_EQ(profile->getInt("Chest", -1), -1);
}

TEST_F(PopUpFixture, TheCounterSlidesOpenWaitsAndSlidesShutThenHidesBothTotals) {
    build();
    counter->setString(1);
    EXPECT_TRUE(counter->open());
    EXPECT_GT(counterRect->width(), 0.0f);  // the first step is taken at once
    seconds(1);
    EXPECT_GT(counterRect->width(), 60.0f);
    EXPECT_LT(counterRect->width(), ExtraCounterManager::WIDTH);
    // 2.1 s have now passed, just beyond the opening slide. The exact comparison holds only
    // because the width is set to WIDTH at the end, not left at a rounded sum.
    seconds(1.1f);
    EXPECT_EQ(counterRect->width(), ExtraCounterManager::WIDTH);  // lands exactly once the progress is full
    seconds(2.5f);
    EXPECT_EQ(counterRect->width(), ExtraCounterManager::WIDTH);  // still waiting
    EXPECT_TRUE(shown(keys));

    // Closing: a key now only changes the number; the pop-up goes on closing and hides both totals.
    seconds(1.5f);
    // 6.1 s after the pickup the wait is over and the width is shrinking; the value is kept to
    // show that the next pickup doesn't turn it round.
    const float closing = counterRect->width();
    EXPECT_LT(closing, ExtraCounterManager::WIDTH);
    counter->setString(1);
    EXPECT_EQ(keys->text, "7");  // the starting 5 keys, then two pickups
    harness.step(kFrame, 3);
    EXPECT_LT(counterRect->width(), closing);
    seconds(2.1f);
    EXPECT_EQ(counterRect->width(), 0.0f);
    EXPECT_FALSE(counter->open());
    EXPECT_FALSE(shown(keys));
    EXPECT_FALSE(shown(chests));

    counter->setString(0);  // the next pickup opens it again
    EXPECT_TRUE(counter->open());
    EXPECT_TRUE(shown(chests));
}

TEST_F(PopUpFixture, AnIndexPastTheTwoCountersIsAnErrorThatChangesNothing) {
    profile->setInt("Chest", 2);
    build();
    counter->setString(2);
    counter->setString(-1);
    EXPECT_FALSE(counter->open());
    // The 2 chests come from the profile and the 5 keys are the starting amount, both untouched by
    // the two bad calls.
    EXPECT_EQ(counter->counters, (std::array<int, 2>{2, 5}));
    EXPECT_FALSE(shown(keys));
    EXPECT_FALSE(shown(chests));
    EXPECT_TRUE(harness.log().contains("ExtraCounterManager: no counter 2"));
}

TEST_F(PopUpFixture, ALaterQuestMessageReplacesTheTextWhileThePopUpKeepsItsSchedule) {
    build();
    quest->setString("First Hop completed!");
    seconds(2.1f);
    EXPECT_EQ(questRect->width(), ExtraQuestCounter::WIDTH);
    // The pop-up is fully open here, so only the text is replaced; by 7.2 s after the first
    // message it has closed.
    quest->setString("Jelly Legs completed!");
    EXPECT_EQ(message->text, "Jelly Legs completed!");
    seconds(3 + 2.1f);  // closes on the first message's schedule
    EXPECT_EQ(questRect->width(), 0.0f);
    EXPECT_FALSE(quest->open());
    EXPECT_EQ(message->text, "Jelly Legs completed!");
}

}  // namespace
}  // namespace gloom
