/*
 * Two hazards are checked: bricks that dress themselves from the current environment, and a saw
 * that destroys the bricks it touches. For bricks, the saved Lvl picks a line of the colour text
 * held by the camera's BgManager, and the result is read from the brick's scale and its child's
 * renderer. For the saw, contacts come from the physics step, and a counting template shows how
 * often the effect was made. The brick fixture steps a frame inside build(), while the saw tests
 * must step for themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/BgManager.h"
#include "world/BrickManager.h"
#include "world/Saw.h"

namespace gloom {
namespace {

// Only the name is set: the tests ask which sprite is in use, not how it is drawn.
std::shared_ptr<const Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Environment 0: plain bricks in orange; environment 1: the different-brick look in teal.
const char* kColours =
    "#111111,#222222,#333333,#FF8800,#000000,10,0,0,0\n"
    "#111111,#222222,#333333,#00AA99,#000000,10,0,0,1\n";

struct BrickFixture : ::testing::Test {
    test::SceneHarness h;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", h.log());
    SpriteRef plain = sprite("brick");
    SpriteRef alternative = sprite("brickAlt");
    SceneObject* brick = nullptr;
    SpriteRenderer* look = nullptr;

    void SetUp() override { h.engine().provide(*profile); }

    void build(int lvl, bool withEnvironment) {
        // The level is stored before the scene loads, so it is in place when the components start
        // in the first step.
        profile->setInt("Lvl", lvl);
        h.load([&, withEnvironment](Scene& s) {
            SceneObject& camera = s.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Camera>();
            // Without this component there is no environment for the brick to read, which is the
            // case the second test relies on.
            if (withEnvironment) camera.addComponent<BgManager>().bgColorsText = kColours;
            brick = &s.createObject("Brick");
            brick->setTag("Brick");
            // The unequal scale shows that each axis is multiplied rather than overwritten: with
            // the factor 1.5, (1, 2, 1) becomes (1.5, 3, 1.5).
            brick->transform().setLocalScale({1, 2, 1});
            // The renderer sits on a child, so the brick has to look below itself to change its
            // colour and sprite.
            look = &brick->createChild("Look").addComponent<SpriteRenderer>(plain);
            brick->addComponent<BrickManager>().extra = alternative;
        });
        h.step(0.02f);
    }
};

TEST_F(BrickFixture, BricksTakeTheEnvironmentsColourAndLook) {
    struct Case {
        int lvl;
        Color colour;
        bool alternativeLook;
    };
    // The expected colours are the fourth field of each line: #FF8800 has green 136, and #00AA99
    // has 170 and 153. The fifth field is black in both, so taking the wrong one would show.
    const Case cases[] = {
        {0, {1, 136 / 255.0f, 0, 1}, false},
        {1, {0, 170 / 255.0f, 153 / 255.0f, 1}, true},
    };
    for (const Case& c : cases) {
        build(c.lvl, true);
        EXPECT_FLOAT_EQ(look->color.r, c.colour.r) << c.lvl;
        EXPECT_FLOAT_EQ(look->color.g, c.colour.g) << c.lvl;
        EXPECT_FLOAT_EQ(look->color.b, c.colour.b) << c.lvl;
        EXPECT_EQ(look->sprite, c.alternativeLook ? alternative : plain) << c.lvl;
        const float k = c.alternativeLook ? 1.5f : 1.0f;
        EXPECT_EQ(brick->transform().localScale(), (Vec3{k, 2 * k, k})) << c.lvl;
    }
}

TEST_F(BrickFixture, ABrickWithoutAnEnvironmentKeepsItsLook) {
    // Level 1 is the one that would change colour, sprite and scale together, so an untouched
    // brick here proves the most.
    build(1, false);
    EXPECT_EQ(look->color, Color::white());
    EXPECT_EQ(look->sprite, plain);
    EXPECT_EQ(brick->transform().localScale(), (Vec3{1, 2, 1}));
}

// Counts what enters the triggers that its object touches.
struct TouchProbe : Component {
    int touches = 0;
    void onTriggerEnter(Collider2D&) override { ++touches; }
};

// A saw of the climb: a weightless body with a round trigger, and static boxes around it.
struct SawFixture : ::testing::Test {
    test::SceneHarness h;
    Saw* saw = nullptr;
    int effects = 0;

    // The tag is also used as the object's name, which lets alive() and find() look boxes up by
    // it. With no Rigidbody2D the box stays where it is put.
    SceneObject& box(Scene& s, const std::string& tag, Vec3 at) {
        SceneObject& o = s.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<Collider2D>().setBox({1, 0.5f});
        return o;
    }
    void build(std::function<void(Scene&)> around) {
        h.load([&, around](Scene& s) {
            SceneObject& o = s.createObject("Saw");
            o.setTag("BrickDeath");
            auto& body = o.addComponent<Rigidbody2D>();
            // Without gravity the saw stays at the origin, so the distances in the tests hold over
            // several steps.
            body.setGravityScale(0);
            auto& circle = o.addComponent<Collider2D>();
            circle.setCircle(0.4f);
            circle.setTrigger(true);
            saw = &o.addComponent<Saw>();
            saw->explosion = Template{"Cut", [this](SceneObject&) { ++effects; }};
            around(s);
        });
    }
    int alive(const std::string& name) {
        int n = 0;
        // The comparison adds 1 or 0. An object marked for destruction may still be in the list,
        // so it is left out of the count.
        for (SceneObject* o : h.scene().allObjects()) n += o->name() == name && !o->destroyRequested();
        return n;
    }
};

TEST_F(SawFixture, ASawCutsTheBricksItTouchesAndLeavesItsEffectWhereTheyStood) {
    build([&](Scene& s) {
        // The depth of 2 plays no part in the 2D contact, but it must reappear in the effect's
        // position.
        box(s, "Brick", {0.6f, 0.1f, 2});
        box(s, "Brick", {5, 0, 0});  // out of reach
    });
    h.step(0.05f);
    EXPECT_EQ(effects, 1);
    SceneObject* cut = h.scene().find("Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->transform().position(), (Vec3{0.6f, 0.1f, 2}));
    // One more step lets the cut brick leave the scene, so that find("Brick") below can only
    // return the one at x = 5.
    h.step(0.02f);
    EXPECT_EQ(alive("Brick"), 1);
    EXPECT_EQ(h.scene().find("Brick")->transform().position().x, 5);
}

TEST_F(SawFixture, DeadlyBricksAndOtherObjectsAreLeftAlone) {
    TouchProbe* deadly = nullptr;
    TouchProbe* plain = nullptr;
    build([&](Scene& s) {
        deadly = &box(s, "BrickDeath", {0.5f, 0, 0}).addComponent<TouchProbe>();
        plain = &box(s, "Untagged", {-0.5f, 0, 0}).addComponent<TouchProbe>();
    });
    h.step(0.05f, 3);
    // These counts rule out a false pass: without them, zero effects could also mean that nothing
    // touched. They stay at 1 over three steps because entering is reported once while the overlap
    // lasts.
    EXPECT_EQ(deadly->touches, 1);  // the saw met both
    EXPECT_EQ(plain->touches, 1);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(alive("BrickDeath"), 1);
    EXPECT_EQ(alive("Untagged"), 1);
}

}  // namespace
}  // namespace gloom
