/*
 * Puts a player at a given height with a stored quest book and steps frames to see which quests
 * complete, what they pay and what is stored. A run reads the book from the profile when its scene
 * loads, so each test stores the book and any balances first. Height quests complete by
 * themselves, at most one a frame, while other kinds wait for checkQuest. Rewards go to the
 * profile and the message to the quest pop-up. Coins and the completion marks in the stored book
 * must agree at all times, even when stores are spaced out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/Quests.h"
#include "progression/QuestsManager.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

// Makes a quest of kind 0, which goes by height. Type comes before quantity here, the other way
// round from the Quest members.
Quest height(const std::string& title, float km, int type, int quantity) {
    return {title, "", quantity, type, 0, km, false};
}

std::string book(const std::vector<Quest>& quests) {
    return Quests{quests}.toJson();
}

struct QuestsFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    ResourceStore resources{"/nonexistent", harness.log()};  // with the shipped word tables
    SceneObject* player = nullptr;
    QuestsManager* quests = nullptr;
    Text* message = nullptr;
    // A message equal to the one before leaves no new entry, so tests with identical titles count
    // coins instead.
    std::vector<std::string> shown;  // each frame's message, when it changed

    void SetUp() override {
        test::addWordTables(resources);
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
    }

    // Loads a new scene with the player already at y. One kilometre is 100 units, so 1500 stands
    // for 15 km.
    void run(float y) {
        harness.load([&, y](Scene& s) {
            SceneObject& popUp = s.createObject("questCounter");
            popUp.addComponent<RectTransform>();
            SceneObject& txt = popUp.createChild("txt");
            message = &txt.addComponent<Text>();
            auto& counter = popUp.addComponent<ExtraQuestCounter>();
            counter.txt = *message;
            player = &s.createObject("Player");
            player->transform().setPosition({0, y, 0});
            quests = &player->addComponent<QuestsManager>();
            quests->questCounter = counter;
        });
    }
    // The text is compared around the step, so an entry means the message changed in exactly that
    // frame.
    void frame() {
        const std::string before = message->text;
        harness.step(0.02f);
        if (message->text != before) shown.push_back(message->text);
    }
    // The -1 tells that coins were never written, which a balance of 0 would not.
    int coins() const { return profile->getInt("Coins", -1); }
};

TEST_F(QuestsFixture, AHeightQuestCompletesOnlyAboveItsObjective) {
    profile->setString("Quests", book({height("Fifteen", 15, 0, 40)}));
    // Exactly 15 km, which isn't enough: the height has to be above the objective.
    run(1500);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coins(), -1);
    EXPECT_TRUE(shown.empty());

    player->transform().setPosition({0, 1500.5f, 0});
    frame();
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(shown, std::vector<std::string>{"Fifteen completed!"});
    EXPECT_TRUE(quests->heightQuest.empty());
    EXPECT_TRUE(quests->data.kiva[0].completed);
}

TEST_F(QuestsFixture, QuestsPassedAtOnceCompleteOnePerFrameInBookOrder) {
    // Types 0, 1 and 2 pay coins, hearts and chests, so each completion shows up in a different
    // balance.
    const std::vector<Quest> all = {height("Five", 5, 0, 10), height("Ten", 10, 1, 2), height("Fifteen", 15, 2, 1),
                                    height("Far", 50, 0, 999)};
    profile->setString("Quests", book(all));
    profile->setInt("Chest", 4);
    run(1600);  // a resumed run already above all three

    frame();
    EXPECT_EQ(shown, std::vector<std::string>{"Five completed!"});
    EXPECT_EQ(coins(), 10);
    // The second quest is already passed but not yet paid, as a frame completes only one.
    EXPECT_EQ(profile->getInt("Heart", -1), -1);
    frame();
    EXPECT_EQ(profile->getInt("Heart", -1), 7);  // the starting 5 hearts and the reward
    EXPECT_EQ(profile->getInt("Chest", -1), 4);
    frame();
    EXPECT_EQ(profile->getInt("Chest", -1), 5);
    // Further frames at the same height pay nothing more, and the 50 km quest stays open at 16 km.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(shown, (std::vector<std::string>{"Five completed!", "Ten completed!", "Fifteen completed!"}));
    EXPECT_EQ(coins(), 10);

    // The stored book is the whole book again, the three marked, the far one still open.
    std::vector<Quest> expected = all;
    for (int i = 0; i < 3; ++i) expected[static_cast<std::size_t>(i)].completed = true;
    EXPECT_EQ(profile->getString("Quests", ""), book(expected));
    // Each completion writes the quest to the log.
    EXPECT_TRUE(harness.log().contains(Quests::toJson(all[1])));
}

TEST_F(QuestsFixture, AHeartRewardOnAFreshProfileAddsToTheStartingHearts) {
    profile->setString("Quests", book({height("Hearts", 0.5f, 1, 3)}));
    run(100);
    frame();
    EXPECT_EQ(profile->getInt("Heart", 0), 8);  // the 5 hearts the revival counts with, and 3 more
}

TEST_F(QuestsFixture, TwoIdenticalQuestsBothEndUpCompleted) {
    const Quest twin = height("Twin", 1, 0, 7);
    // Twins can't be told apart by their fields, so the second completion has to mark the copy
    // still open. Marking the first again would leave one unpaid or paid for ever.
    profile->setString("Quests", book({twin, twin}));
    run(200);
    frame();
    EXPECT_EQ(coins(), 7);
    frame();
    EXPECT_EQ(coins(), 14);
    Quest done = twin;
    done.completed = true;
    EXPECT_EQ(profile->getString("Quests", ""), book({done, done}));
}

TEST_F(QuestsFixture, ACompletedQuestIsNeverPaidAgain) {
    Quest done = height("Done", 1, 0, 50);
    done.completed = true;
    const std::string stored = book({done});
    profile->setString("Quests", stored);
    run(1000);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coins(), -1);
    // Comparing the text shows that a book with nothing to complete isn't changed either.
    EXPECT_EQ(profile->getString("Quests", ""), stored);
    EXPECT_TRUE(shown.empty());
}

TEST_F(QuestsFixture, WithoutAStoredBookOrWithADamagedOneNothingCompletesOrIsStored) {
    for (const char* stored : {"", "{'kiva':[{'title':'x','obj':0", "not a book"}) {
        SCOPED_TRACE(stored);
        // The empty case writes nothing, so the key stays absent on that pass; the later ones put
        // damaged text there.
        if (*stored) profile->setString("Quests", stored);
        run(5000);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(quests->data.kiva.empty());
        EXPECT_EQ(coins(), -1);
        EXPECT_EQ(profile->getString("Quests", "absent"), *stored ? stored : "absent");
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(QuestsFixture, OtherKindsAreListedByKindAndOnlyCheckQuestCompletesThem) {
    std::vector<Quest> all;
    // Each kind pays a different number of coins, equal to its kind, so the balance tells which
    // one completed. All share the objective 10.
    for (int kind = 1; kind <= 7; ++kind) all.push_back({"Kind" + std::to_string(kind), "", kind, 0, kind, 10, false});
    profile->setString("Quests", book(all));
    run(90000);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(coins(), -1);  // height never completes them
    // Listed by kind from 1 to 6, so entry i must hold quest i of the book.
    const std::vector<const std::vector<Quest>*> lists = {&quests->coinQuest,   &quests->explosionQuest,
                                                          &quests->chestQuest,  &quests->keyQuest,
                                                          &quests->magnetQuest, &quests->jumpQuest};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        ASSERT_EQ(lists[i]->size(), 1u);
        EXPECT_EQ(lists[i]->front(), all[i]);
    }
    EXPECT_EQ(quests->data.kiva.size(), 7u);  // kind 7 is in the book but in no list

    // The index is the kind less one, so 0 to 5 are valid; 6 and -1 fall outside the lists and do
    // nothing.
    quests->checkQuest(6, 0);
    quests->checkQuest(-1, 0);
    quests->checkQuest(0, 11);  // 10 is less than 11: no
    EXPECT_EQ(coins(), -1);
    quests->checkQuest(0, 10);  // not less: completes the coin quest
    EXPECT_EQ(coins(), 1);
    EXPECT_TRUE(quests->coinQuest.empty());
    // Index 4 is kind 5, whose reward of 5 coins brings the balance from 1 to 6.
    quests->checkQuest(4, 3);
    EXPECT_EQ(coins(), 6);
    EXPECT_TRUE(quests->magnetQuest.empty());
    EXPECT_TRUE(quests->data.kiva[0].completed);
    EXPECT_TRUE(quests->data.kiva[4].completed);
}

// Coins the stored book's completed quests paid, and how many it marks completed.
std::pair<int, int> paidByStoredBook(const ProfileStore& profile) {
    // A text that can't be read counts as no quests and gives 0 and 0.
    const auto stored = Quests::parse(profile.getString("Quests", ""));
    int coins = 0, done = 0;
    for (const Quest& q : stored ? stored->kiva : std::vector<Quest>{}) {
        if (!q.completed) continue;
        coins += q.quantity;
        ++done;
    }
    return {coins, done};
}

TEST_F(QuestsFixture, ALongBookIsStoredLessOftenThanItCompletesAndAlwaysWithItsRewards) {
    // Some 150 KB of book; the player is above its first 30 quests.
    std::vector<Quest> all;
    // Objectives rise by 0.01 km from 1 km. At 1.3 km quests 0 to 29 are passed, the last at 1.29,
    // and quest 30 at 1.3 is not.
    for (int k = 0; k < 1500; ++k) all.push_back(height("Quest " + std::to_string(k), 1 + 0.01f * k, 0, 2));
    profile->setString("Quests", book(all));
    run(130);
    int stores = 0;
    std::string last = profile->getString("Quests", "");
    // 30 frames for the completions and 10 more in which nothing new completes.
    for (int i = 0; i < 40; ++i) {
        frame();
        const std::string now = profile->getString("Quests", "");
        if (now != last) ++stores;
        last = now;
        // Checked on every frame, because a run can end at any of them: coins stored without their
        // marks would be paid again next time, and marks without coins would lose the reward.
        // Before the first store coins gives -1, which is taken as 0.
        EXPECT_EQ(paidByStoredBook(*profile).first, std::max(coins(), 0)) << "frame " << i;
    }
    EXPECT_EQ(shown.size(), 30u);  // one a frame, each shown at once
    // Far fewer stores than the 30 completions, yet more than one, so the book isn't held back
    // until the end.
    EXPECT_GE(stores, 2);
    EXPECT_LE(stores, 8);
    // After the last completion either a store is still waiting or all 30 marks are already in the
    // profile.
    EXPECT_TRUE(quests->storePending() || paidByStoredBook(*profile).second == 30);

    // Loading another scene ends this one, and that must flush the waiting store: 30 quests at 2
    // coins make 60.
    harness.load({}, "next");  // the run ends: what waited is stored
    EXPECT_EQ(paidByStoredBook(*profile), (std::pair<int, int>{60, 30}));
    EXPECT_EQ(coins(), 60);
}

}  // namespace
}  // namespace gloom
