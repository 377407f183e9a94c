/*
 * Checks the store that serves texts from an assets folder and keeps templates and sprites added
 * by code. The fixture writes a small folder tree to look up, with one file placed just outside
 * it. Texts are read from disk on demand and then remembered, while templates and sprites exist
 * only once added. Adding under a name already in use replaces what was there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

// Both sprite types have the same layout, so only the type they were added with can tell them
// apart.
struct Sprite {
    int id;
};
struct OtherSprite {
    int id;
};

class ResourceStoreTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so the store is built before its folder
    // exists and must not need it until the first lookup.
    ResourceStoreTest() {
        std::filesystem::create_directories(assets + "/Quests");
        std::ofstream(assets + "/Languages.txt") << "Ciao\nHello\n";
        std::ofstream(assets + "/quests.json") << R"({"kiva":[]})";
        std::ofstream(assets + "/Quests/en.txt") << "english";
        std::ofstream(assets + "/colours.csv") << "1,2,3";
        // This file really exists beside the assets folder, so a name that climbs out would find
        // it if it were not refused.
        std::ofstream(folder.file("outside.txt")) << "secret";
    }

    test::TempFolder folder;
    std::string assets = folder.file("assets");
    Log log;
    ResourceStore store{assets, log};
};

TEST_F(ResourceStoreTest, TextResourcesByNameWithOrWithoutExtension) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Languages", "Ciao\nHello\n"},    {"Languages.txt", "Ciao\nHello\n"}, {"quests", R"({"kiva":[]})"},
        {"quests.json", R"({"kiva":[]})"}, {"Quests/en", "english"},           {"colours.csv", "1,2,3"},
        {"Missing", std::nullopt},         {"Quests", std::nullopt},  // a folder is not a text
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(store.text(name), expected) << name;
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourceStoreTest, NamesLeavingTheFolderAreRefusedWithAWarning) {
    // The third name starts in a real subfolder and still ends outside, so looking only at the
    // start of a name is not enough.
    for (const std::string name : {"../outside", "../outside.txt", "Quests/../../outside", "/etc/hostname", ""}) {
        log.clear();
        EXPECT_EQ(store.text(name), std::nullopt) << name;
        EXPECT_TRUE(log.contains("Resources: refused the text resource name \"" + name + "\"")) << name;
    }
}

TEST_F(ResourceStoreTest, TextIsReadOnceAndAddedTextsComeFirst) {
    EXPECT_EQ(store.text("Languages"), "Ciao\nHello\n");
    std::ofstream(assets + "/Languages.txt") << "changed";
    // The file now says something else, so the old text shows that the answer was remembered.
    EXPECT_EQ(store.text("Languages"), "Ciao\nHello\n");
    store.addText("Languages", "mine");
    EXPECT_EQ(store.text("Languages"), "mine");
    store.addText("Generated", "made at start-up");
    EXPECT_EQ(store.text("Generated"), "made at start-up");
}

TEST_F(ResourceStoreTest, TemplatesOfAGroupComeInTheOrderAdded) {
    auto named = [](const std::string& name) { return Template{name, [](SceneObject&) {}}; };
    store.addTemplate("Tap/2", named("two"));
    store.addTemplate("Tap/0", named("zero"));
    // Tapper shares the letters of Tap but not the slash, and the bare name Tap is no member of
    // its own group; neither may be listed.
    store.addTemplate("Tapper/x", named("other group"));
    store.addTemplate("Tap", named("the group's own name"));
    store.addTemplate("Tap/1", named("one"));
    const Template* zero = store.getTemplate("Tap/0");
    // Many additions after taking the pointer show that growth does not move templates already
    // handed out.
    for (int i = 0; i < 100; ++i) store.addTemplate("Row/" + std::to_string(i), named("row"));
    store.addTemplate("Tap/0", named("zero again"));  // replaced where it stood

    EXPECT_EQ(store.getTemplate("Tap/0"), zero);  // still the same slot
    std::vector<std::string> names;
    for (const Template* t : store.templatesIn("Tap")) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"two", "zero again", "one"}));
    EXPECT_EQ(store.templatesIn("Row").size(), 100u);
    EXPECT_TRUE(store.templatesIn("None").empty());
    EXPECT_EQ(store.getTemplate("Tap/9"), nullptr);
}

TEST_F(ResourceStoreTest, SpritesComeBackOnlyAsTheTypeTheyWereAddedWith) {
    store.addSprite("Player/1", std::make_shared<Sprite>(Sprite{1}));
    // Added as const, yet found under the plain type: constness is not part of the match.
    store.addSprite("Player/closed1", std::make_shared<const Sprite>(Sprite{2}));
    store.addSprite("Coin", std::make_shared<OtherSprite>(OtherSprite{3}));
    ASSERT_NE(store.sprite<Sprite>("Player/1"), nullptr);
    EXPECT_EQ(store.sprite<Sprite>("Player/1")->id, 1);
    EXPECT_EQ(store.sprite<Sprite>("Player/closed1")->id, 2);
    // The name exists, as hasSprite confirms below, but a request with the wrong type gives null.
    EXPECT_EQ(store.sprite<Sprite>("Coin"), nullptr);
    EXPECT_EQ(store.sprite<OtherSprite>("Coin")->id, 3);
    EXPECT_EQ(store.sprite<Sprite>("Player/black"), nullptr);
    EXPECT_TRUE(store.hasSprite("Coin"));
    EXPECT_FALSE(store.hasSprite("Player/black"));
    store.addSprite("Player/1", std::make_shared<Sprite>(Sprite{9}));
    EXPECT_EQ(store.sprite<Sprite>("Player/1")->id, 9);
}

}  // namespace
}  // namespace gloom
