/*
 * Trigger contacts drive both hazards here, a colour gate and an object that drops when the player
 * touches it. In the gate, a small body enters a button, the button's TriggerBroadcaster passes
 * its value to the shared TriggerManager, and a match with the announced colour makes the obstacle
 * shrink until it is removed. Counts of log lines and sounds show how far each touch got. The
 * height checks depend on the exact number of frames stepped, so an extra step in a helper would
 * break them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/AudioSource.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "support/SceneHarness.h"
#include "world/FallingObj.h"
#include "world/TriggerBroadcaster.h"
#include "world/TriggerManager.h"

namespace gloom {
namespace {

constexpr float kFrame = 0.02f;

// Lines are compared whole, so a longer line that merely contains the text is not counted.
int countLines(const Log& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& l) { return l.text == text; }));
}

// A weightless free body with a small round collider: what touches the triggers here.
SceneObject& toucher(Scene& s, const std::string& tag, Vec3 at) {
    SceneObject& o = s.createObject("Toucher");
    o.setTag(tag);
    o.transform().setPosition(at);
    // The buttons have no body of their own, so the toucher brings the one that takes part in the
    // contact. Without gravity it stays on the button.
    o.addComponent<Rigidbody2D>().setGravityScale(0);
    o.addComponent<Collider2D>().setCircle(0.2f);
    return o;
}

// The colour gate: the obstacle above, a label and five buttons in a row, each a trigger.
struct GateFixture : ::testing::Test {
    // The fixed seed makes the first draw of a colour repeatable.
    test::SceneHarness h{3};
    // It holds a pointer to the engine's time, so it must be declared after the harness.
    RecordingAudio audio{&h.engine().time()};
    TriggerManager* gate = nullptr;
    SceneObject* obstacle = nullptr;
    TextMesh* label = nullptr;
    std::map<std::string, TriggerBroadcaster*> buttons;

    void SetUp() override {
        // The output is provided before the load, so it is there when the gate's AudioSource comes
        // into being.
        h.engine().provide<AudioOutput>(audio);
        h.load([this](Scene& s) {
            SceneObject& root = s.createObject("ColourGate");
            gate = &root.addComponent<TriggerManager>();
            auto clip = std::make_shared<AudioClip>();
            clip->name = "gate";
            clip->samples.assign(441, 0.0f);
            root.addComponent<AudioSource>().clip = clip;
            obstacle = &root.createChild("obstacle");
            obstacle->transform().setLocalPosition({0, 1.4f, 0});
            gate->obstacle = *obstacle;
            label = &root.createChild("text").addComponent<TextMesh>();
            gate->text = label;
            float x = -2;
            // The buttons stand 1 apart, from Red at -2 to Yellow at 2, so a toucher of radius 0.2
            // reaches just one. X is not a colour that can be announced; it clears what was
            // entered.
            for (const char* value : {"Red", "Green", "X", "Blue", "Yellow"}) {
                SceneObject& b = root.createChild(value);
                b.transform().setLocalPosition({x, 0, 0});
                x += 1;
                auto& box = b.addComponent<Collider2D>();
                box.setBox({0.6f, 0.3f});
                box.setTrigger(true);
                auto& broadcaster = b.addComponent<TriggerBroadcaster>();
                broadcaster.value = value;
                broadcaster.triggerManager = gate;
                buttons[value] = &broadcaster;
            }
        });
        h.step(kFrame);
    }
    // A touch of a button: something comes into it and leaves again.
    void touch(const std::string& value) {
        SceneObject& t = toucher(h.scene(), "Arm", buttons[value]->transform().position());
        h.step(kFrame);
        // Removing the toucher makes the next touch a fresh entry. The whole touch takes exactly
        // two frames, which the height sums count on.
        t.destroy();
        h.step(kFrame);
    }
    float obstacleHeight() { return obstacle->transform().localScale().y; }
};

TEST_F(GateFixture, ItAnnouncesOneOfTheFourColours) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        h.random().setSeed(seed);
        // Calling start() again draws a new colour from the seed just set, without rebuilding the
        // scene.
        gate->start();
        seen.insert(gate->pwd);
        EXPECT_EQ(label->text, gate->pwd + "Button");
    }
    // The announced value carries a trailing space, which is why the label can be formed by simply
    // adding "Button".
    EXPECT_EQ(seen, (std::set<std::string>{"Red ", "Green ", "Blue ", "Yellow "}));
    EXPECT_EQ(gate->tempPwd, "");
}

TEST_F(GateFixture, OnlyTheAnnouncedColourOpensItAndThenItShrinksAwayByItself) {
    // This replaces the random choice. The space is needed, because a button's value is stored
    // with one too: "Green" becomes "Green ".
    gate->pwd = "Blue ";
    touch("Green");
    EXPECT_TRUE(buttons["Green"]->isTriggered());
    EXPECT_EQ(gate->tempPwd, "Green ");
    // X empties the entry but leaves the announced colour as it was, so the gate can still be
    // opened.
    touch("X");
    EXPECT_EQ(gate->tempPwd, "");
    EXPECT_EQ(gate->pwd, "Blue ");
    EXPECT_FLOAT_EQ(obstacleHeight(), 1);
    EXPECT_EQ(countLines(h.log(), "Trigger!"), 2);
    EXPECT_EQ(audio.count("gate"), 2);

    touch("Blue");  // the frame of the touch starts the shrinking; touch() steps two frames
    EXPECT_EQ(gate->pwd, "");
    EXPECT_EQ(gate->tempPwd, "");
    EXPECT_NEAR(obstacleHeight(), 1 - 2 * kFrame, 1e-5);
    touch("Red");  // while it opens a button only plays the sound
    EXPECT_EQ(gate->tempPwd, "");
    EXPECT_EQ(audio.count("gate"), 4);
    h.step(kFrame, 20);
    // The touch of Blue gave 2 frames, that of Red 2 more, and 20 follow: 24 * 0.02 = 0.48, which
    // leaves a height of 0.52.
    EXPECT_NEAR(obstacleHeight(), 1 - 24 * kFrame, 1e-4);  // 1 of height per second

    // The Ref notices the removal, after which the plain obstacle pointer must not be used. From
    // 0.52 about 22 frames are needed to pass below 0.1, and the limit of 60 ends the loop if that
    // never happens.
    Ref<SceneObject> block(obstacle);
    for (int i = 0; i < 60 && block; ++i) h.step(kFrame);
    ASSERT_FALSE(block);
    EXPECT_TRUE(gate->isGone());
    EXPECT_FALSE(gate->enabled());
    touch("Yellow");  // the gate is gone: only the log line
    // Five touches were logged: Green, X, Blue, Red and Yellow. The last one made no sound, so the
    // audio count stays at 4.
    EXPECT_EQ(countLines(h.log(), "Trigger!"), 5);
    EXPECT_EQ(audio.count("gate"), 4);
}

TEST_F(GateFixture, TheObstacleGoesOnceItIsBelowATenth) {
    gate->pwd = "Red ";
    obstacle->transform().setLocalScale({1, 0.115f, 1});
    Ref<SceneObject> block(obstacle);
    touch("Red");  // 0.115 - 0.02 = 0.095 in the frame of the touch
    // The block goes while 0.095 of its height is left, so removal does not wait for zero.
    EXPECT_FALSE(block);
    EXPECT_TRUE(gate->isGone());
}

// A falling object: a weightless free body with a trigger, left alone a while before something comes.
struct FallingFixture : ::testing::Test {
    test::SceneHarness h;
    Rigidbody2D* body = nullptr;
    SceneObject* object = nullptr;

    void build(const std::string& tag) {
        h.load([this](Scene& s) {
            object = &s.createObject("FallingObj");
            object->transform().setPosition({0, 5, 0});
            body = &object->addComponent<Rigidbody2D>();
            body->setGravityScale(0);
            auto& box = object->addComponent<Collider2D>();
            box.setBox({1, 1});
            box.setTrigger(true);
            object->addComponent<FallingObj>();
        });
        // The object hangs untouched for 150 frames, or 3 seconds, so the touch has to work on a
        // body that has long been at rest.
        h.step(kFrame, 150);
        // A kinematic body is not pushed about by forces, so the toucher stays inside the box at
        // (0.2, 5.1) for the steps that follow.
        toucher(h.scene(), tag, {0.2f, 5.1f, 0}).getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        h.step(kFrame, 2);
    }
};

TEST_F(FallingFixture, ThePlayersTouchSetsItFalling) {
    build("Arm");
    EXPECT_EQ(countLines(h.log(), "oinin"), 1);
    EXPECT_FLOAT_EQ(body->gravityScale(), FallingObj::FALLING_GRAVITY_SCALE);
    h.step(kFrame, 30);
    // The fall is checked as well as the gravity scale, to show that the new value really moves
    // the body within 0.6 s.
    EXPECT_LT(object->transform().position().y, 4.5f);
}

TEST_F(FallingFixture, AnythingElseOnlyWritesTheLogLine) {
    build("Coin");
    EXPECT_EQ(countLines(h.log(), "oinin"), 1);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    h.step(kFrame, 30);
    // Over the same 30 frames the height must not change at all, so the contact itself gives no
    // push.
    EXPECT_FLOAT_EQ(object->transform().position().y, 5);
}

}  // namespace
}  // namespace gloom
