/*
 * Checks when objects left far below a climbing player are removed, and that this keeps a long
 * climb from filling the scene. The small tests place a player, its darkness and a few copies,
 * step the scene, and look for the copies by name. The climb tests reuse that set-up with the real
 * spawners, raise the player by hand frame by frame, and compare object counts with and without
 * the cleaners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/BgManager.h"
#include "world/GhostManager.h"
#include "world/LeftBehindCleaner.h"
#include "world/SpawnManager.h"

namespace gloom {
namespace {

// The number of frames the tests step before they expect a copy below the line to be gone; fewer
// could end before its check.
constexpr int kCheck = static_cast<int>(LeftBehindCleaner::kCheckEvery);

// A scene with one player held by one darkness. The pointers belong to the scene and are replaced
// by each build, so none may be kept across two builds.
struct CleanerFixture : ::testing::Test {
    test::SceneHarness harness{7};
    // Must stay below the harness: members are initialised in order of declaration, and opening
    // the store needs the harness's log.
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    SceneObject* camera = nullptr;
    SceneObject* player = nullptr;
    SceneObject* darkness = nullptr;
    PlayerManager* manager = nullptr;

    void SetUp() override {
        harness.engine().provide(*profile);
        profile->setFloat("MaxHeight", 10);
    }

    // A run at height `y`: the camera alongside, the darkness 8 below; `more` adds to the scene.
    void build(float y, const std::function<void(Scene&)>& more = {}) {
        // The positions are set inside the load, so the first frame already sees the player,
        // darkness and camera in place. An empty `more` is skipped, since calling an empty
        // std::function throws.
        harness.load([&, y, more](Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->setTag("MainCamera");
            camera->addComponent<Camera>();
            darkness = &s.createObject("darkness");
            player = &s.createObject("Player");
            player->setTag("Arm");
            manager = &player->addComponent<PlayerManager>();
            manager->darkness = *darkness;
            placeAt(y);
            if (more) more(s);
        });
        harness.step();
    }
    // Moves all three together, so the darkness stays exactly 8 below the player: placeAt(120)
    // puts it at 112.
    void placeAt(float y) {
        player->transform().setPosition({0, y, 0});
        darkness->transform().setPosition({0, y - 8, 1.5f});
        camera->transform().setPosition({0, y + 1.5f, 0});
    }
    // Adds an object with a cleaner to the running scene, so build must come first.
    SceneObject& copy(const std::string& name, float y, bool whenEmpty = false, float reach = 0) {
        SceneObject& o = harness.scene().createObject(name);
        o.transform().setPosition({0, y, 2});
        auto& cleaner = o.addComponent<LeftBehindCleaner>();
        cleaner.whenEmpty = whenEmpty;
        cleaner.reach = reach;
        return o;
    }
    // Inactive objects count as present too, so an object that is merely hidden does not pass for
    // a removed one.
    bool present(const std::string& name) { return harness.scene().findIncludingInactive(name) != nullptr; }
};

TEST_F(CleanerFixture, TheLowestDarknessIsToldOnlyWhileEveryPlayerIsHeldByItsDarkness) {
    struct Case {
        const char* what;
        std::function<void(CleanerFixture&)> change;
        std::optional<float> expected;
    };
    // One player at 100 has its darkness at 100 - 8 = 92. A single player that is not held empties
    // the whole answer, even when another one is held, as with the extra "Arm" object that has no
    // PlayerManager.
    const std::vector<Case> cases = {
        {"a running player", [](CleanerFixture&) {}, 92.0f},
        {"no player left", [](CleanerFixture& f) { f.player->destroyImmediate(); }, std::nullopt},
        {"a tutorial run", [](CleanerFixture& f) { f.manager->tutorialB = true; }, std::nullopt},
        {"a run loop switched off", [](CleanerFixture& f) { f.manager->setEnabled(false); }, std::nullopt},
        {"no darkness", [](CleanerFixture& f) { f.darkness->destroyImmediate(); }, std::nullopt},
        {"a player without its run", [](CleanerFixture& f) { f.harness.scene().createObject("Other").setTag("Arm"); },
         std::nullopt},
        {"two players: the lower darkness",
         [](CleanerFixture& f) {
             SceneObject& second = f.harness.scene().createObject("Second");
             second.setTag("Arm");
             SceneObject& low = f.harness.scene().createObject("low darkness");
             low.transform().setPosition({0, 40, 1.5f});
             second.addComponent<PlayerManager>().darkness = low;
         },
         40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh scene, so a destroyed player or a changed flag does not
        // reach the next one. The cases use destroyImmediate because the question is asked without
        // another frame in between.
        build(100);
        c.change(*this);
        EXPECT_EQ(LeftBehindCleaner::lowestDarkness(harness.scene()), c.expected);
    }
}

TEST_F(CleanerFixture, ACopyGoesOnceItsHighestPartIsFortyUnitsUnderTheDarkness) {
    build(108);  // darkness at 100: the line is 60
    // The comparison is strict: 59.9 goes and exactly 60 stays. A reach of 15 lifts the top of a
    // copy at 50 to 65, and a child 11 above its parent lifts it to 61, so both stay above the
    // line.
    copy("below", 59.9f);
    copy("on the line", 60);
    copy("reaching up", 50, false, 15);
    copy("with a high child", 50).createChild("child").transform().setLocalPosition({0, 11, 0});
    copy("in view", 105);
    harness.step(1.0f / 60, kCheck);
    EXPECT_FALSE(present("below"));
    EXPECT_TRUE(present("on the line"));
    EXPECT_TRUE(present("reaching up"));
    EXPECT_TRUE(present("with a high child"));
    EXPECT_TRUE(present("in view"));

    placeAt(120);  // the darkness rises to 112: the line is 72
    harness.step(1.0f / 60, kCheck);
    // With the line at 72 the tops at 60, 65 and 61 are all under it, while the copy at 105 is
    // still above.
    EXPECT_FALSE(present("on the line"));
    EXPECT_FALSE(present("reaching up"));
    EXPECT_FALSE(present("with a high child"));
    EXPECT_TRUE(present("in view"));
}

TEST_F(CleanerFixture, NothingGoesWhileNoDarknessHoldsThePlayers) {
    build(1000);
    // The darkness is at 992 and its line at 952, so this copy would go if the player were held.
    // The tutorial flag is set before the first step that could remove it.
    copy("far below", 0);
    manager->tutorialB = true;
    harness.step(1.0f / 60, 3 * kCheck);
    EXPECT_TRUE(present("far below"));
    player->destroy();  // the run has ended: the camera stays where it was
    harness.step(1.0f / 60, 3 * kCheck);
    EXPECT_TRUE(present("far below"));
}

TEST_F(CleanerFixture, ARowRootGoesWithItsLastPieceAndNotBefore) {
    build(10);
    // The darkness is at 2 and its line at -38, so a row at 20 can go only because it is empty.
    SceneObject& row = copy("row", 20, true);
    SceneObject& a = row.createChild("a");
    SceneObject& b = row.createChild("b");
    copy("plain", 20);  // without whenEmpty an empty copy in view stays
    harness.step();
    a.destroy();
    harness.step(1.0f / 60, 2);
    EXPECT_TRUE(present("row"));
    b.destroy();
    // Two frames are enough for the row to follow its last piece, without stepping a whole check
    // interval.
    harness.step(1.0f / 60, 2);
    EXPECT_FALSE(present("row"));
    EXPECT_TRUE(present("plain"));
}

// The climb in small: the real row spawner, background steps and ghosts, with rows like the game's
// (cleaned-up "Core" rows, ghost rows, an information text every 70 units). Whatever the height,
// the scene keeps about the same number of objects.
struct ClimbFixture : CleanerFixture {
    // These rows carry no cleaner in either climb, so the two climb tests differ only in the ghost
    // rows, the texts and the background pieces.
    static Template coreRow(int i) {
        return Template{"Row" + std::to_string(i), [](SceneObject& root) {
                            root.setTag("Core");
                            root.createChild("piece").transform().setLocalPosition({0.5f, 0, 0});
                            root.createChild("piece").transform().setLocalPosition({-0.5f, 0, 0});
                        }};
    }
    static void addGhost(SceneObject& row, float x, bool waits) {
        SceneObject& ghost = row.createChild("Ghost");
        ghost.setTag("BrickDeath");
        ghost.transform().setLocalPosition({x, 0.6f, 0});
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = 90;
        ghost.addComponent<SpriteRenderer>(sprite);
        ghost.addComponent<Collider2D>().setTrigger(true);
        ghost.addComponent<GhostManager>().triggeredByView = waits;
    }
    // A waiting row gets two ghosts, at -0.7 and 0.7, and the other kind only the left one. The
    // strip is a child as well, so the row is not empty while the strip is there.
    static Template ghostRow(int i, bool waits, bool withCleaner) {
        return Template{"Row" + std::to_string(i), [waits, withCleaner](SceneObject& root) {
                            if (withCleaner) root.addComponent<LeftBehindCleaner>().whenEmpty = true;
                            SceneObject& strip = root.createChild("Finish");
                            strip.setTag("Finish");
                            addGhost(root, -0.7f, waits);
                            if (waits) addGhost(root, 0.7f, waits);
                        }};
    }
    static Template cleaned(const std::string& name, float reach, int children, bool withCleaner) {
        return Template{name, [reach, children, withCleaner](SceneObject& root) {
                            for (int k = 0; k < children; ++k) root.createChild("part");
                            if (withCleaner) root.addComponent<LeftBehindCleaner>().reach = reach;
                        }};
    }

    // The flag decides whether the cleaners are attached and changes nothing else, so a difference
    // between the climbs comes from them.
    void climb(bool withCleaners) {
        build(0, [withCleaners](Scene& s) {
            SceneObject& mainCamera = *s.find("Main Camera");
            auto& bg = mainCamera.addComponent<BgManager>();
            bg.player = *s.find("Player");
            bg.bgColorsText = "#000000,#000000,#000000,#FFFFFF,#FFFFFF,20,0,0,0\n";
            bg.elementsBg = {cleaned("BgElement", 20, 1, withCleaners)};
            bg.sidecore = {cleaned("SideElement", 1, 0, withCleaners)};
            bg.kmIndicator = {cleaned("HeightMarker", 1, 9, withCleaners)};
            bg.core = {Template{"CoreElement", [](SceneObject& root) { root.setTag("Core"); }}};

            auto& spawn = s.find("Player")->addComponent<SpawnManager>();
            // Fills every template slot, with ghost rows at 11 and 19; only row 19 has ghosts that
            // wait for the view.
            for (int i = 0; i < SpawnManager::kTemplateCount; ++i) {
                if (i == 11 || i == 19) {
                    spawn.spawnTemplates.push_back(ghostRow(i, i == 19, withCleaners));
                } else {
                    spawn.spawnTemplates.push_back(coreRow(i));
                }
            }
            spawn.infoText = cleaned("InfoText", 1, 0, withCleaners);
        });
    }
    // Climbs from 0 to `top` at half a unit a frame; the object count at every 100 units.
    std::vector<std::size_t> countsUpTo(float top) {
        std::vector<std::size_t> counts;
        // Half a unit is exact in binary, so the height does not drift. y * 2 is then a whole
        // number, and a multiple of 200 falls on each 100 units; entry k of the result is the
        // count at height 100 × k.
        for (float y = 0; y <= top; y += 0.5f) {
            placeAt(y);
            harness.step();
            if (static_cast<int>(y * 2) % 200 == 0) counts.push_back(harness.scene().objectCount());
        }
        return counts;
    }
};

TEST_F(ClimbFixture, TheSceneStaysTheSameSizeAllTheWayUp) {
    climb(true);
    const std::vector<std::size_t> counts = countsUpTo(3000);
    const std::size_t early = counts[3];  // at 300, past the first background steps
    // Allows a fifth more than at 300, in whole numbers: with 200 objects early, the peak may be
    // 240. Using the highest count catches a pile-up that has shrunk again by the end.
    const std::size_t peak = *std::max_element(counts.begin() + 3, counts.end());
    EXPECT_LE(peak, early * 6 / 5) << "at 300: " << early << ", at 3000: " << counts.back();
    int ghostRows = 0;
    // Finds the ghost rows by their template names, so those must match the numbers used in climb.
    for (SceneObject* o : harness.scene().allObjects()) ghostRows += o->name() == "Row11" || o->name() == "Row19";
    EXPECT_LT(ghostRows, 40);  // of about 600 made on the way
}

TEST_F(ClimbFixture, WithoutTheCleanersTheSameClimbPilesUp) {
    climb(false);
    const std::vector<std::size_t> counts = countsUpTo(1000);
    // Going from 300 to 1000 must add more than half again, for instance over 300 objects from
    // 200. This shows that the climb really makes enough leftovers to test the cleaners.
    EXPECT_GT(counts.back(), counts[3] * 3 / 2);  // what the first test guards against
}

}  // namespace
}  // namespace gloom
