/*
 * Checks how a saved run is written as text lines, read back, and put into the scene again. The
 * line tests cover the format alone: kind, slash and three numbers. The scene tests store lines
 * and a height in the profile first, then load and step once, which recreates the objects, moves
 * the reset object and clears the saved values. Other tests feed in unreadable lines, positions
 * and heights out of range and too many objects, and expect warnings while the rest still comes
 * back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/SoftBody.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/BgManager.h"
#include "world/LeftBehindCleaner.h"
#include "world/ResetManager.h"

namespace gloom {
namespace {

TEST(SnapshotLine, WritesTwoDecimalsWithAPointAndAMinusForNegatives) {
    struct Case {
        const char* kind;
        Vec3 at;
        const char* line;
    };
    // Numbers are rounded, not cut: 0.126 becomes 0.13 and 0.006 becomes 0.01, while -2.004
    // becomes -2.00. Each line ends with a newline, so lines can simply be joined into one
    // snapshot.
    const Case cases[] = {
        {"ch", {1.5f, 20, 2}, "ch/(1.50, 20.00, 2.00)\n"},
        {"c", {1.25f, 3.5f, 0}, "c/(1.25, 3.50, 0.00)\n"},
        {"x", {-2.004f, -0.5f, -12.345f}, "x/(-2.00, -0.50, -12.35)\n"},
        {"b", {1234.567f, 0.126f, 0.006f}, "b/(1234.57, 0.13, 0.01)\n"},
        {"j", {0, 100000, 2}, "j/(0.00, 100000.00, 2.00)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(snapshotLine(c.kind, c.at), c.line) << c.kind;
    // The overload that takes a SnapshotKind must write the same text as the one that takes the
    // letters.
    EXPECT_EQ(snapshotLine(SnapshotKind::Chest, {1.5f, 20, 2}), "ch/(1.50, 20.00, 2.00)\n");
}

TEST(SnapshotLine, EveryKindReadsBackWhatWasWritten) {
    const SnapshotKind kinds[] = {SnapshotKind::Coin, SnapshotKind::Explosion, SnapshotKind::Chest,
                                  SnapshotKind::JumpTrack, SnapshotKind::Brick};
    const Vec3 places[] = {{1.5f, 20, 2}, {-2.75f, -0.25f, 0}, {0, 0, 0}, {2.8f, 1234.5f, 4}};
    for (SnapshotKind kind : kinds) {
        for (Vec3 at : places) {
            const std::string line = snapshotLine(kind, at);
            // The line is passed with its final newline, so the reader has to accept that as well.
            const auto back = readSnapshotLine(line);
            ASSERT_TRUE(back) << line;
            EXPECT_EQ(back->kind, kind) << line;
            // Exact equality holds even for 2.8, which has no exact binary form, because the text
            // "2.80" reads back as the same float.
            EXPECT_EQ(back->position, at) << line;  // these positions have two decimals exactly
        }
    }
}

TEST(SnapshotLine, KindTestsChThenCThenJThenBAndAnythingElseIsAnExplosion) {
    struct Case {
        const char* line;
        SnapshotKind kind;
        Vec3 at;
    };
    // "ch" has to be tested before "c", or a chest would read as a coin. The kind is not matched
    // in full: "chest" is a chest and "cx" a coin. Spaces around numbers, a trailing carriage
    // return and extra text after the third number are tolerated.
    const Case cases[] = {
        {"ch/(1.50, 20.00, 2.00)", SnapshotKind::Chest, {1.5f, 20, 2}},
        {"c/(1.50, 20.00, 2.00)", SnapshotKind::Coin, {1.5f, 20, 2}},
        {"x/(1.50, 20.00, 2.00)", SnapshotKind::Explosion, {1.5f, 20, 2}},
        {"j/(-1.00, 3.00, 0.00)", SnapshotKind::JumpTrack, {-1, 3, 0}},
        {"b/(0.50,7,1)", SnapshotKind::Brick, {0.5f, 7, 1}},
        {"chest/(1, 2, 3)", SnapshotKind::Chest, {1, 2, 3}},
        {"cx/(1, 2, 3)", SnapshotKind::Coin, {1, 2, 3}},
        {"q/(1, 2, 3)", SnapshotKind::Explosion, {1, 2, 3}},
        {"/(1, 2, 3)", SnapshotKind::Explosion, {1, 2, 3}},
        {"b/(  4.25 ,  -5.5 , 2 )\r", SnapshotKind::Brick, {4.25f, -5.5f, 2}},
        {"c/(1, 2, 3)/ignored", SnapshotKind::Coin, {1, 2, 3}},
        {"c/(1, 2, 3, 4)", SnapshotKind::Coin, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const auto e = readSnapshotLine(c.line);
        ASSERT_TRUE(e) << c.line;
        EXPECT_EQ(e->kind, c.kind) << c.line;
        EXPECT_EQ(e->position, c.at) << c.line;
    }
    // A line needs the slash and three finite numbers with decimal points. 1e39 is written like a
    // number but exceeds the largest float, about 3.4e38, so it is refused like inf and nan.
    for (const char* bad : {"c", "c(1, 2, 3)", "c/(1, 2)", "c/(1,, 3)", "c/(1,5; 2,0; 3,0)", "c/(a, b, c)",
                            "c/(nan, 2, 3)", "c/(1, inf, 3)", "c/(1, 2, -infinity)", "c/(1e39, 2, 3)"}) {
        EXPECT_FALSE(readSnapshotLine(bad)) << bad;
    }
}

// Writes and reads under a language that puts a comma before the decimals: a global C++ locale whose
// numbers use commas (always available), and the C library's locale too where one is installed.
struct CommaDecimals : std::numpunct<char> {
    // Together with the grouping by three, this locale would turn -1234.25 into "-1.234,25", which
    // breaks both the decimals and the commas between the numbers.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(SnapshotLine, TheMachinesLanguageDoesNotChangeTheNumbers) {
    // The new locale takes ownership of the facet and deletes it, so there is no delete here.
    const std::locale previousCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const char* previousC = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text the pointer refers to.
    const std::string savedC = previousC ? previousC : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "it_IT.UTF-8"}) {
        // Stops at the first language that is installed. If none is, the C++ locale set above
        // still puts the test to work.
        if (std::setlocale(LC_ALL, name)) break;
    }
    const std::string line = snapshotLine("c", {-1234.25f, 3.5f, 0});
    const auto back = readSnapshotLine("c/(-1234.25, 3.50, 0.00)");
    // Both locales are restored before the checks, so a failed ASSERT cannot return early and
    // leave later tests with decimal commas.
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(previousCpp);
    EXPECT_EQ(line, "c/(-1234.25, 3.50, 0.00)\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->position, (Vec3{-1234.25f, 3.5f, 0}));
}

// A marker per kind, so the test sees which template each line chose.
Template marker(const std::string& name) {
    // The name is captured by copy, since the function runs after the parameter is gone.
    return Template{name, [name](SceneObject& root) { root.setTag(name); }};
}

// A scene with a reset object and one marker template per kind. Saved values must go into the
// profile before build, because the step at its end already uses them.
struct ResetFixture : ::testing::Test {
    test::SceneHarness harness;
    // Declared after the harness, whose log it needs when it is opened.
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    ResetManager* reset = nullptr;
    BgManager* bg = nullptr;

    void SetUp() override { harness.engine().provide(*profile); }

    void build(bool withBackground) {
        harness.load([&, withBackground](Scene& s) {
            SceneObject& camera = s.createObject("Main Camera");
            bg = &camera.addComponent<BgManager>();
            bg->bgColorsText = "#000000,#000000,#000000,#000000,#000000,20";
            // Left empty when a test is not about the background, so that no background pieces are
            // made at all.
            if (withBackground) bg->elementsBg = {marker("Background")};
            SceneObject& o = s.createObject("ResetManager");
            reset = &o.addComponent<ResetManager>();
            reset->chest = marker("Chest");
            reset->coins = marker("Coin");
            reset->explosion = marker("Explosion");
            reset->jump = marker("JumpTrack");
            reset->brick = marker("Brick");
            reset->bg = *bg;
        });
        harness.step();
    }
    // Keeps the order in which the scene returns the objects, so comparing the whole list checks
    // the order as well as the places.
    std::vector<Vec3> placesOf(const char* tag) {
        std::vector<Vec3> out;
        for (SceneObject* o : harness.scene().findWithTag(tag)) out.push_back(o->transform().position());
        return out;
    }
};

TEST_F(ResetFixture, RecreatesEveryKindWhereItWasThenClearsTheSavedRun) {
    std::string text;
    text += snapshotLine("c", {1.25f, 3.5f, 0});
    text += snapshotLine("c", {-1, 4, 0});
    text += snapshotLine("x", {1.5f, 20, 2});
    text += snapshotLine("ch", {1.5f, 20, 2});
    text += snapshotLine("j", {-2.5f, -3.25f, 1});
    text += snapshotLine("b", {0.75f, 18, 2});
    profile->setString("TempLvl", text);
    profile->setFloat("TempHeight", 17.5f);
    build(true);

    EXPECT_EQ(placesOf("Coin"), (std::vector<Vec3>{{1.25f, 3.5f, 0}, {-1, 4, 0}}));
    EXPECT_EQ(placesOf("Explosion"), (std::vector<Vec3>{{1.5f, 20, 2}}));
    EXPECT_EQ(placesOf("Chest"), (std::vector<Vec3>{{1.5f, 20, 2}}));
    EXPECT_EQ(placesOf("JumpTrack"), (std::vector<Vec3>{{-2.5f, -3.25f, 1}}));
    EXPECT_EQ(placesOf("Brick"), (std::vector<Vec3>{{0.75f, 18, 2}}));
    for (const char* kind : {"Coin", "Explosion", "Chest", "JumpTrack", "Brick"}) {
        for (SceneObject* o : harness.scene().findWithTag(kind)) {
            // The marker templates only set a tag, so a cleaner found here was added while the
            // object was recreated.
            EXPECT_NE(o->getComponent<LeftBehindCleaner>(), nullptr) << kind << " goes once far below";
        }
    }
    EXPECT_EQ(reset->transform().position(), (Vec3{0, 17.5f, 0}));
    // The background around the resumed height: at h, h + 20 and h - 20, after the set-up's own three at 0.
    EXPECT_EQ(
        placesOf("Background"),
        (std::vector<Vec3>{{0, 0, 20}, {0, 20, 20}, {0, -20, 20}, {0, 17.5f, 20}, {0, 37.5f, 20}, {0, -2.5f, 20}}));
    EXPECT_TRUE(harness.log().contains(text + " 17.5"));
    // An empty string rather than "unset" shows that the key is still stored, with its text
    // emptied.
    EXPECT_EQ(profile->getString("TempLvl", "unset"), "");
    EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
}

TEST_F(ResetFixture, EmptySnapshotMovesLogsAndClearsOnlyTheHeight) {
    profile->setFloat("TempHeight", 42);
    build(true);
    EXPECT_EQ(reset->transform().position(), (Vec3{0, 42, 0}));
    EXPECT_TRUE(harness.log().contains(" 42"));
    // A height without saved lines moves the object but adds no background at 42, unlike the full
    // resume, which ends with six pieces.
    EXPECT_EQ(placesOf("Background").size(), 3u);  // the set-up's only
    // Resumed once at 42; the next run must start from the ground again.
    EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
    // The key was never stored and must not be created by the clearing either, so the fallback
    // comes back.
    EXPECT_EQ(profile->getString("TempLvl", "unset"), "unset");
}

TEST_F(ResetFixture, PlainStartWritesNothing) {
    build(true);
    EXPECT_EQ(reset->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(harness.log().contains(" 0"));
    // rfind with position 0 looks only at the start of the key, so a result of 0 means that the
    // key begins with "Temp".
    for (const ProfileEntry& e : profile->entries()) EXPECT_NE(e.key.rfind("Temp", 0), 0u) << e.key;
}

TEST_F(ResetFixture, UnreadableLinesAreSkippedWithAWarningAndTheRestComesBack) {
    profile->setString("TempLvl", "c/(1.00, 2.00, 0.00)\n\ngarbage\nc/(oops)\nb/(3.00, 4.00, 0.00)\n");
    build(false);
    EXPECT_EQ(placesOf("Coin"), (std::vector<Vec3>{{1, 2, 0}}));
    EXPECT_EQ(placesOf("Brick"), (std::vector<Vec3>{{3, 4, 0}}));
    EXPECT_EQ(placesOf("Background").size(), 0u);  // no background element in this environment
    int warnings = 0;
    for (const LogLine& l : harness.log().lines()) warnings += l.level == LogLevel::Warning;
    // "garbage" and "c/(oops)" are counted; the blank line between the entries is passed over
    // without a warning.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(harness.log().contains("Saved run line not understood: \"garbage\""));
    EXPECT_EQ(profile->getString("TempLvl", "unset"), "");
}

int warningCount(const Log& log) {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Warning;
    return n;
}

TEST_F(ResetFixture, LinesOutsideTheWorldAreLeftOutWithAWarning) {
    profile->setString("TempLvl",
                       "c/(1e8, 2.00, 0.00)\n"     // far beside the climb
                       "b/(0.00, 1e8, 0.00)\n"     // far above any climb
                       "x/(0.00, -1e6, 0.00)\n"    // far below the start
                       "j/(0.00, 3.00, 1e9)\n"     // far behind the camera
                       "ch/(nan, 3.00, 0.00)\n"
                       "c/(2.50, 99999.00, -3.00)\n");  // high, but inside
    profile->setFloat("TempHeight", 5);
    build(false);
    EXPECT_EQ(placesOf("Coin"), (std::vector<Vec3>{{2.5f, 99999, -3}}));
    for (const char* kind : {"Brick", "Explosion", "JumpTrack", "Chest"}) EXPECT_TRUE(placesOf(kind).empty()) << kind;
    // One warning for each line left out: four with a coordinate out of range and one that does
    // not read as numbers. The coin at 99999 is accepted without one.
    EXPECT_EQ(warningCount(harness.log()), 5);
    EXPECT_EQ(profile->getString("TempLvl", "unset"), "");
    EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
}

TEST_F(ResetFixture, AHeightOutsideTheWorldStartsFromTheGroundAndIsCleared) {
    const float heights[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1e8f, -1e8f};
    for (float h : heights) {
        SCOPED_TRACE(h);
        // The log outlasts each reload, so it is emptied here to count only this height's
        // warnings.
        harness.log().clear();
        profile->setString("TempLvl", snapshotLine("c", {1, 2, 0}));
        profile->setFloat("TempHeight", h);
        build(true);
        EXPECT_EQ(reset->transform().position(), (Vec3{0, 0, 0}));
        // A refused height does not discard the saved objects: the coin still comes back at its
        // own place.
        EXPECT_EQ(placesOf("Coin").size(), 1u);
        EXPECT_EQ(warningCount(harness.log()), 1);
        EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
    }
}

TEST_F(ResetFixture, NoMoreThanTheObjectLimitComesBack) {
    std::string text;
    // The 500 lines past the limit are dropped with a single warning for the whole snapshot, not
    // one each.
    for (std::size_t i = 0; i < SnapshotLimits::kMaxObjects + 500; ++i) text += snapshotLine("c", {0, 1, 0});
    profile->setString("TempLvl", text);
    build(false);
    EXPECT_EQ(placesOf("Coin").size(), SnapshotLimits::kMaxObjects);
    EXPECT_EQ(warningCount(harness.log()), 1);
}

// The snapshot is cleared before anything of it is put back: an object that takes the game down while it
// is recreated must not take every later Play down with it.
TEST_F(ResetFixture, TheSnapshotIsClearedBeforeItsObjectsAreRecreated) {
    std::vector<std::string> seen;
    profile->setString("TempLvl", snapshotLine("ch", {1, 2, 0}));
    profile->setFloat("TempHeight", 12);
    harness.load([&](Scene& s) {
        reset = &s.createObject("ResetManager").addComponent<ResetManager>();
        // The template reads the profile while the chest is being made, so it records what a
        // restart at that moment would find.
        reset->chest = Template{"Chest", [&](SceneObject&) {
                                    seen.push_back(profile->getString("TempLvl", "unset") + "|" +
                                                   std::to_string(profile->getFloat("TempHeight", -1)));
                                }};
    });
    harness.step();
    // The text before the bar is empty, and std::to_string writes a zero height with six decimals.
    // One entry also shows that the chest was still made, from lines taken before the clearing.
    EXPECT_EQ(seen, (std::vector<std::string>{"|0.000000"}));
}

// On the player's object the blob itself resumes at the saved height and stays there.
TEST(ResetOnPlayer, TheBlobGoesToTheSavedHeight) {
    test::SceneHarness harness;
    auto profile = ProfileStore::open(":memory:", harness.log());
    harness.engine().provide(*profile);
    profile->setFloat("TempHeight", 42.5f);
    SoftBody* body = nullptr;
    SceneObject* player = nullptr;
    harness.load([&](Scene& s) {
        player = &s.createObject("Player");
        body = &player->addComponent<SoftBody>();
        // Without gravity the blob cannot fall during the three steps, so a change in height can
        // come only from the reset.
        body->setGravityEnabled(false);
        player->addComponent<ResetManager>();
    });
    harness.step(0.02f, 3);
    // Body and object are both checked: if only the transform had moved, the body could pull it
    // back on a later step.
    EXPECT_NEAR(body->position().y, 42.5f, 0.01f);
    EXPECT_NEAR(player->transform().position().y, 42.5f, 0.01f);
    EXPECT_NEAR(body->position().x, 0, 0.01f);
    EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
}

// A height no climb reaches (or no number at all) never reaches the physics: the blob starts on the ground.
TEST(ResetOnPlayer, AHeightOutsideTheWorldLeavesTheBlobOnTheGround) {
    // Each height gets its own harness and profile, so nothing stored or moved by the first
    // reaches the second.
    for (float h : {1e8f, std::numeric_limits<float>::quiet_NaN()}) {
        test::SceneHarness harness;
        auto profile = ProfileStore::open(":memory:", harness.log());
        harness.engine().provide(*profile);
        profile->setFloat("TempHeight", h);
        SoftBody* body = nullptr;
        harness.load([&](Scene& s) {
            SceneObject& player = s.createObject("Player");
            body = &player.addComponent<SoftBody>();
            body->setGravityEnabled(false);
            player.addComponent<ResetManager>();
        });
        harness.step(0.02f, 3);
        // A NaN position would fail here too, because no comparison with NaN is true.
        EXPECT_NEAR(body->position().y, 0, 0.01f) << h;
        EXPECT_EQ(profile->getFloat("TempHeight", -1), 0.0f);
    }
}

}  // namespace
}  // namespace gloom
