/*
 * Opens and closes the quest list screen over a stored book and reads back the rows, their colours
 * and icons, the open count and the list's height. The screen starts hidden, and showing it makes
 * the manager load the book, storing the game's own if there is none, and build one row per quest
 * from the template. Tests therefore write the profile first, then call show, and close before
 * showing again. A last test sets a single row's icon without the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/LanguageManager.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "progression/QuestItemManager.h"
#include "progression/QuestListManager.h"
#include "progression/Quests.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

// Two distinct colours, so a row's background tells whether it was marked completed.
constexpr Color kRow{0.2f, 0.2f, 0.4f, 1};
constexpr Color kDone{0.1f, 0.6f, 0.3f, 1};

// The three quests use reward types 0, 1 and 2, one for each icon. The text has spaces and line
// breaks that toJson wouldn't write, so a stored copy equal to it shows it was copied as it is.
const std::string kResource =
    R"({"kiva": [{"title":"Hop","subtitle":"Climb 0.1 km","quantity":10,"type":0,"typeObj":0,"obj":0.1,"completed":false},
                 {"title":"Jump","subtitle":"Climb 1 km","quantity":2,"type":1,"typeObj":0,"obj":1,"completed":false},
                 {"title":"Fly","subtitle":"Climb 5 km","quantity":1,"type":2,"typeObj":0,"obj":5,"completed":false}]})";

// Each call makes a new sprite, so comparing pointers tells the icons apart though all are blank.
std::shared_ptr<Sprite> icon() {
    return std::make_shared<Sprite>();
}

struct ListFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    ResourceStore resources{"/nonexistent", harness.log()};  // with the shipped word tables
    SceneObject* screen = nullptr;
    QuestListManager* manager = nullptr;
    RectTransform* list = nullptr;
    Text* open = nullptr;
    std::vector<SpriteRef> icons = {icon(), icon(), icon()};

    void SetUp() override {
        // The word tables and both services must be in place before the load, because the list
        // takes its words and its book from them.
        test::addWordTables(resources);
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
        harness.load([&](Scene& s) {
            screen = &s.createObject("QuestListScreen");
            screen->addComponent<RectTransform>().sizeDelta = {1000, 1600};
            SceneObject& listObject = screen->createChild("list");
            list = &listObject.addComponent<RectTransform>();
            // The height starts at 0 so that whatever the list has later was worked out from its
            // rows.
            list->sizeDelta = {900, 0};
            auto& layout = listObject.addComponent<VerticalLayoutGroup>();
            layout.padding.top = 12;
            layout.padding.bottom = 8;
            layout.spacing = 20;
            open = &screen->createChild("incompletedQuests").addComponent<Text>();
            manager = &screen->addComponent<QuestListManager>();
            manager->list = *list;
            manager->incompletedQuests = *open;
            manager->json = kResource;
            // Builds one row for each quest. The 150 height enters the list's height, and the
            // background keeps kRow unless the quest is completed.
            manager->questItemTemplate =
                Template{"Row", [this](SceneObject& root) {
                             root.addComponent<RectTransform>().sizeDelta = {880, 150};
                             root.addComponent<UiImage>().color = kRow;
                             auto& item = root.addComponent<QuestItemManager>();
                             item.title = root.createChild("title").addComponent<Text>();
                             item.subtitle = root.createChild("subtitle").addComponent<Text>();
                             item.rewardQuantity = root.createChild("rewardQuantity").addComponent<Text>();
                             item.rewardType = root.createChild("rewardType").addComponent<UiImage>();
                             item.rewardTypes = icons;
                             item.bgColorCompleted = kDone;
                         }};
            // Hidden until a test calls show, which leaves time to store a book first.
            screen->setActive(false);
        });
        harness.step(0.02f);
    }

    void show() {
        screen->setActive(true);
        // The rows are read only after a full frame, when the newly shown screen has had its
        // update.
        harness.step(0.02f);
    }
    std::vector<QuestItemManager*> rows() const {
        std::vector<QuestItemManager*> out;
        // Goes by the list's children, so a row left over from an earlier showing would be counted
        // as well.
        for (Transform* t : list->transform().children()) out.push_back(t->object().getComponent<QuestItemManager>());
        return out;
    }
};

TEST_F(ListFixture, TheFirstOpeningStoresTheGameBookAndLaterOpeningsListTheStoredOne) {
    EXPECT_EQ(profile->getString("Quests", "absent"), "absent");  // nothing before the screen is shown
    show();
    // Stored letter for letter, not parsed and written anew.
    EXPECT_EQ(profile->getString("Quests", ""), kResource);
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[1]->title->text, "Jump");
    EXPECT_EQ(rows()[1]->subtitle->text, "Climb 1 km");
    EXPECT_EQ(rows()[1]->rewardQuantity->text, "2");
    EXPECT_EQ(rows()[1]->rewardType->sprite, icons[1]);
    EXPECT_EQ(open->text, "3 incomplete");

    // A run completes the second quest; the list shown again is the stored book, rebuilt, not added to.
    Quests book = *Quests::parse(kResource);
    book.kiva[1].completed = true;
    // Stands in for what a run does: it changes the stored text behind the closed screen's back,
    // and only the next opening picks it up.
    profile->setString("Quests", book.toJson());
    manager->close();
    EXPECT_FALSE(screen->activeSelf());
    show();
    const std::vector<QuestItemManager*> shown = rows();
    // Three rows and not six, so the rows of the first opening are gone.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->object().getComponent<UiImage>()->color, kRow);
    EXPECT_EQ(shown[1]->object().getComponent<UiImage>()->color, kDone);
    EXPECT_EQ(shown[2]->object().getComponent<UiImage>()->color, kRow);
    EXPECT_EQ(shown[2]->rewardType->sprite, icons[2]);
    EXPECT_EQ(open->text, "2 incomplete");
    // Showing a list with a completed quest doesn't write to the book.
    EXPECT_EQ(profile->getString("Quests", ""), book.toJson());
}

// The game's own words for a height quest ("Climb above 0.5 km") show in the player's language; a
// book's other words stay as the book gives them, titles always.
TEST_F(ListFixture, TheGameBooksHeightQuestsSpeakThePlayersLanguage) {
    // The first two are height quests in the game's wording, the third has other words, and the
    // fourth has the wording but kind 1 in typeObj.
    profile->setString("Quests", Quests{{{"Jelly Legs", "Climb above 0.5 km", 1, 1, 0, 0.5f, false},
                                         {"Ten Up", "Climb above 10 km", 5, 1, 0, 10, false},
                                         {"Hop", "Climb 1 km", 2, 1, 0, 1, false},
                                         {"Rich", "Climb above 0.5 km", 2, 1, 1, 0.5f, false}}}
                                     .toJson());
    // The language is set while the screen is hidden, so the rows and the count are built in
    // German from the start.
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "de"));
    show();
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[0]->title->text, "Jelly Legs");
    EXPECT_EQ(rows()[0]->subtitle->text, "Über 0.5 km klettern");
    // The number is carried over as it is written, so 10 gets no decimals.
    EXPECT_EQ(rows()[1]->subtitle->text, "Über 10 km klettern");
    EXPECT_EQ(rows()[2]->subtitle->text, "Climb 1 km");          // not the game's own words
    EXPECT_EQ(rows()[3]->subtitle->text, "Climb above 0.5 km");  // a coin quest: its words are the book's
    EXPECT_EQ(open->text, "4 offen");
}

TEST_F(ListFixture, TheListIsAsTallAsItsRowsSpacingAndPadding) {
    show();
    // Three rows of 150, two gaps of 20 and padding of 12 and 8 make 510. Gaps lie only between
    // rows, hence one fewer than the rows.
    EXPECT_EQ(list->height(), 20.0f * 2 + 12 + 8 + 150.0f * 3);
    EXPECT_EQ(list->width(), 900.0f);
    EXPECT_EQ(manager->height(1), 12.0f + 8 + 150);
    // With no rows the gap count is minus one, so 20 of padding less 20 of spacing gives 0. One
    // row has no gap and gives 170.
    EXPECT_EQ(manager->height(0), 12.0f + 8 - 20);
}

TEST_F(ListFixture, ADamagedStoredBookListsNothingAndIsLeftAsItIs) {
    // Three ways to be unusable for the list: cut off in the middle, a root that isn't an object,
    // and a quest list that is a text.
    for (const char* stored : {"{'kiva':[{'title':", "[1,2]", "{\"kiva\":\"none\"}"}) {
        SCOPED_TRACE(stored);
        profile->setString("Quests", stored);
        show();
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(open->text, "0 incomplete");
        // The game's book is not put in its place, so the player's text is still there after the
        // screen was shown.
        EXPECT_EQ(profile->getString("Quests", ""), stored);
        manager->close();
    }
}

TEST(QuestItem, RewardTypesPastTheIconTableShowTheChest) {
    test::SceneHarness harness;
    const std::vector<SpriteRef> icons = {icon(), icon(), icon()};
    QuestItemManager* item = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& row = s.createObject("row");
        item = &row.addComponent<QuestItemManager>();
        item->rewardType = row.createChild("rewardType").addComponent<UiImage>();
        item->rewardTypes = icons;
    });
    // Types 0 to 2 index the table directly; 7 and -4 lie outside it on either side and both take
    // index 2, the last icon.
    for (const auto& [type, expected] :
         std::vector<std::pair<int, std::size_t>>{{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-4, 2}}) {
        item->setQuest("t", "s", 1, type, false);
        EXPECT_EQ(item->rewardType->sprite, icons[expected]) << type;
    }
}

}  // namespace
}  // namespace gloom
