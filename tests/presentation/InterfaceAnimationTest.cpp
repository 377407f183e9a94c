/*
 * Runs small decorative components in scenes built for each test and checks what they do to scale,
 * colour, fill, rotation, particles and clips over time. A test adds the components inside the
 * load callback, keeps raw pointers to what it will inspect, then steps the harness and reads the
 * objects back. Some effects follow scaled time, some go on in real time while the time scale is
 * 0, and some advance once a frame, so the frame length and time scale chosen in a test are part
 * of what it checks. Random effects are tested by range, by gradients with equal ends or over many
 * seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindZone.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/AnimationDance.h"
#include "presentation/AnimationStop.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/DotFlash.h"
#include "presentation/ElectricColor.h"
#include "presentation/IgnoreParentRotatino.h"
#include "presentation/LetterManager.h"
#include "presentation/LoopAnimation.h"
#include "presentation/Minimap.h"
#include "presentation/RandomColor.h"
#include "presentation/ReplacementShader.h"
#include "presentation/RootAnimation.h"
#include "presentation/RotationAnimation.h"
#include "presentation/SDisco.h"
#include "presentation/SortingOrder.h"
#include "presentation/StrokeAnimation.h"
#include "presentation/TiledAnimation.h"
#include "presentation/UpDownAnimation.h"
#include "presentation/WaitForShow.h"
#include "presentation/Wind.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// A button with a pulse component and a second object, change, which the component moves. Tests
// call build themselves because the delay differs, and may call it again to start from a fresh
// scene.
struct ButtonFixture : ::testing::Test {
    test::SceneHarness harness;
    SceneObject* button = nullptr;
    SceneObject* change = nullptr;
    ButtonAnimation* pulse = nullptr;

    void build(int delay) {
        harness.load([&](Scene& s) {
            button = &s.createObject("playButton");
            button->transform().setPosition({2, 3, 0});
            change = &s.createObject("change");
            pulse = &button->addComponent<ButtonAnimation>();
            pulse->delay = delay;
            pulse->change = *change;
        });
    }
    // Reads x alone as the measure of the pulse, so the other axes are not checked by these tests.
    float scale() const { return button->transform().localScale().x; }
    // Frames in a row in which the scale grew, then shrank, starting now.
    std::pair<int, int> pulseFrames() {
        // A change under 1e-6 counts as standing still, which hides float rounding. Still frames
        // before the pulse are passed over, the first still frame after it ends the count, and 100
        // frames is the limit. Growth counts only until the first shrinking frame, so a second
        // pulse could not add to up.
        int up = 0, down = 0;
        float last = scale();
        for (int i = 0; i < 100; ++i) {
            harness.step(kFrame);
            float s = scale();
            if (s > last + 1e-6f && down == 0)
                ++up;
            else if (s < last - 1e-6f)
                ++down;
            else if (up > 0 || down > 0)
                break;
            last = s;
        }
        return {up, down};
    }
};

TEST_F(ButtonFixture, DelayZeroPulsesAtOnceTwentyFramesEachWayThenRestsTenSeconds) {
    build(0);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    harness.step(kFrame);
    EXPECT_GT(scale(), 0.8f);  // the first pulse has begun in the first frame
    // The other object is placed 1.5 above the button: the button's y of 3 gives 4.5, with x and z
    // the same.
    EXPECT_EQ(change->transform().position(), (Vec3{2, 4.5f, 0}));
    // Built again because the step above used up the first frame of the pulse, which the count
    // needs to include.
    build(0);
    auto [up, down] = pulseFrames();
    // Twenty steps each way; the first frame holds two of them (the call comes after the frame's update,
    // and the end of that same frame takes the next step).
    EXPECT_EQ(up + 1, 20);
    // With 19 growing and 20 shrinking frames, the pulse lasts 39 frames, or 0.65 s. It climbs
    // 0.32 in twenty steps, so 0.016 a step on average.
    EXPECT_EQ(down, 20);
    EXPECT_NEAR(scale(), 0.8f, 1e-4f);
    // The next pulse, ten seconds of scaled time later.
    harness.stepSeconds(9.8f, kFrame);
    EXPECT_NEAR(scale(), 0.8f, 1e-4f);
    harness.stepSeconds(0.5f, kFrame);
    EXPECT_GT(scale(), 0.8f + 0.01f);
}

TEST_F(ButtonFixture, PeakIsPointThreeTwoAboveRest) {
    build(0);
    float peak = scale();
    // Sixty frames cover the whole pulse of 39, so the highest value is among those read.
    for (int i = 0; i < 60; ++i) {
        harness.step(kFrame);
        peak = std::max(peak, scale());
    }
    EXPECT_NEAR(peak, 0.8f + 0.32f, 1e-4f);
}

TEST_F(ButtonFixture, DelayWaitsAndReenablingStartsOver) {
    build(2);
    harness.stepSeconds(1.9f, kFrame);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    harness.stepSeconds(0.2f, kFrame);
    EXPECT_GT(scale(), 0.8f);  // mid-pulse
    pulse->setEnabled(false);
    float frozen = scale();
    // A full second is longer than a pulse, so a routine that kept running would have changed the
    // scale by now.
    harness.stepSeconds(1.0f, kFrame);
    EXPECT_FLOAT_EQ(scale(), frozen);
    pulse->setEnabled(true);
    // Read before any step, so the reset to 0.8 happens within the call that enables the
    // component, not in the next frame.
    EXPECT_FLOAT_EQ(scale(), 0.8f);  // back to rest, waiting its delay again
    harness.stepSeconds(1.9f, kFrame);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    harness.stepSeconds(0.2f, kFrame);
    EXPECT_GT(scale(), 0.8f);
}

// Runs once for an image and once for a text, as the component can blink either. Both are held as
// a Graphic, so one check of enabled serves the two cases.
TEST(DotFlashTest, BlinksInRealTimeEvenWhilePaused) {
    for (bool useImage : {true, false}) {
        test::SceneHarness harness;
        Graphic* element = nullptr;
        harness.load([&](Scene& s) {
            SceneObject& dot = s.createObject("dot");
            auto& flash = dot.addComponent<DotFlash>();
            if (useImage) {
                flash.image = dot.addComponent<UiImage>();
                element = flash.image.get();
            } else {
                flash.text = dot.addComponent<Text>();
                element = flash.text.get();
            }
        });
        harness.engine().time().setTimeScale(0);
        std::vector<bool> states;
        // The states are read at 0.25, 0.75, 1.25 and 1.75 s. Switching every half second puts the
        // changes at 0.5, 1.0 and 1.5 s, so each reading is a quarter second away from a change
        // and small frame errors don't matter.
        for (float t : {0.25f, 0.5f, 0.5f, 0.5f}) {
            harness.stepSeconds(t, 0.01f);
            states.push_back(element->enabled());
        }
        EXPECT_EQ(states, (std::vector<bool>{true, false, true, false})) << (useImage ? "image" : "text");
    }
}

// A filled outline image and the component that animates it, on one object. The routines are
// started by the tests, after setting the fill amount they begin from.
struct StrokeFixture : ::testing::Test {
    test::SceneHarness harness;
    UiImage* outline = nullptr;
    StrokeAnimation* stroke = nullptr;
    void SetUp() override {
        harness.load([&](Scene& s) {
            SceneObject& o = s.createObject("stroke");
            outline = &o.addComponent<UiImage>();
            outline->type = UiImage::Type::Filled;
            stroke = &o.addComponent<StrokeAnimation>();
        });
        harness.step(0.001f);  // the step the routine's first part reads
    }
    // The routine is started in the caller's argument, so it is already under way when t0 is read.
    // The result is in scaled seconds with a resolution of one step: 0.001 at scale 1 and 0.002 at
    // scale 2, inside the 0.003 the tests allow. The loop has no limit of its own, so pass only a
    // routine that ends by itself.
    float runSeconds(RoutineHandle h) {
        float t0 = harness.scene().time().time();
        while (stroke->isRoutineRunning(h)) harness.step(0.001f);
        return harness.scene().time().time() - t0;
    }
};

TEST_F(StrokeFixture, FillOutFromFullTakesAboutPointSevenThreeSeconds) {
    outline->setFillAmount(1);
    // The count covers 1.1 at 1.5 a second, about 0.733 s, which is 0.1 more than the fill itself
    // needs. The amount still has to read exactly 0 at the end.
    EXPECT_NEAR(runSeconds(stroke->animationOff()), 1.1f / 1.5f, 0.003f);
    EXPECT_FLOAT_EQ(outline->fillAmount(), 0);
}

TEST_F(StrokeFixture, FillInFromEmptyEndsFullAndFollowsTheScaledClock) {
    outline->setFillAmount(0);
    // At scale 2 the same 0.733 scaled seconds pass in about 0.367 real ones, so a routine on the
    // real clock would measure twice as long and fail.
    harness.engine().time().setTimeScale(2);
    EXPECT_NEAR(runSeconds(stroke->animationOn()), 1.1f / 1.5f, 0.003f);  // scaled seconds
    EXPECT_FLOAT_EQ(outline->fillAmount(), 1);
    // From a full outline the fill-in still counts from 1 up to 1.1 and ends quickly.
    EXPECT_NEAR(runSeconds(stroke->animationOn()), 0.1f / 1.5f, 0.003f);
}

TEST(TiledAnimationTest, EndsCompletelyFilledWhateverTheFrameLength) {
    // A coarse frame of 0.3 s can jump past the end of the fill, so the final value of exactly 1
    // is checked for fine and coarse frames alike.
    for (float frame : {0.01f, 0.1f, 0.3f}) {
        test::SceneHarness harness;
        UiImage* image = nullptr;
        harness.load([&](Scene& s) {
            SceneObject& o = s.createObject("tiles");
            image = &o.addComponent<UiImage>();
            image->type = UiImage::Type::Filled;
            o.addComponent<TiledAnimation>();
        });
        harness.step(frame);
        EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "untouched during the first frame";
        // The fill is emptied in the second frame, not the first, so the image is seen full for
        // one frame before it starts to fill.
        harness.step(frame);
        EXPECT_FLOAT_EQ(image->fillAmount(), 0) << frame;
        harness.stepSeconds(0.45f, 0.01f);
        if (frame == 0.01f) {
            EXPECT_NEAR(image->fillAmount(), 0.5f, 0.03f);
        }
        harness.stepSeconds(2.0f, frame);
        EXPECT_FLOAT_EQ(image->fillAmount(), 1) << frame;
    }
}

// Each letter has a clip with an event at its very start that notes the real time, so the gaps
// between the notes are the gaps between the starts.
TEST(LetterManagerTest, PlaysChildrenSevenHundredthsApartInRealTime) {
    test::SceneHarness harness;
    std::vector<float> playedAt;
    harness.load([&](Scene& s) {
        SceneObject& word = s.createObject("word");
        for (int k = 0; k < 3; ++k) {
            SceneObject& letter = s.createObject("letter" + std::to_string(k), &word);
            auto& animation = letter.addComponent<Animation>();
            // The clip lasts 0.1 s and the gap is 0.07 s, so a letter starts before the one ahead
            // of it would be done.
            AnimationClip clip("Letter", 0.1f);
            clip.addEvent(
                0.0f, [&harness, &playedAt] { playedAt.push_back(harness.engine().time().realtimeSinceStartup()); });
            animation.addClip(std::move(clip));
        }
        word.addComponent<LetterManager>();
        s.createObject("lonely").addComponent<LetterManager>();  // no children: ends at once
    });
    harness.engine().time().setTimeScale(0);  // real time: goes on while paused
    // Three letters need two gaps, 0.14 s, so half a second is ample. Frames of 1 ms keep the
    // rounding of each start within the 2 ms allowed below.
    harness.stepSeconds(0.5f, 0.001f);
    ASSERT_EQ(playedAt.size(), 3u);
    EXPECT_NEAR(playedAt[1] - playedAt[0], 0.07f, 0.002f);
    EXPECT_NEAR(playedAt[2] - playedAt[1], 0.07f, 0.002f);
}

TEST(LoopAnimationTest, SweepsUpAndBackInLoopTimeEachWay) {
    test::SceneHarness harness;
    SceneObject* o = nullptr;
    harness.load([&](Scene& s) {
        o = &s.createObject("floater");
        o->transform().setLocalPosition({1, 2, 3});
        auto& loop = o->addComponent<LoopAnimation>();
        loop.posX = AnimationCurve::constant(0);
        // The curve is an offset added to the starting position and is read over 0 to 1, stretched
        // to loopTime. After 1 s of 2 it is read at 0.5 and gives 2, so y is 2 + 2 = 4; at 2 s it
        // is 2 + 4 = 6, and then it runs backwards to 2 at 4 s.
        loop.posY = AnimationCurve::linear(0, 0, 1, 4);
        loop.posZ = AnimationCurve::constant(0);
        loop.loopTime = 2;
    });
    struct Case {
        float at;  // scaled seconds since start
        float y;
    };
    const Case cases[] = {{1.0f, 4}, {2.0f, 6}, {3.0f, 4}, {4.0f, 2}, {5.0f, 4}, {6.0f, 6}};
    float now = 0;
    for (const Case& c : cases) {
        // The times in the table are counted from the start, so only the difference to the last
        // one is stepped.
        harness.stepSeconds(c.at - now, 0.001f);
        now = c.at;
        EXPECT_NEAR(o->transform().localPosition().y, c.y, 0.02f) << "at " << c.at;
        EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1);
    }
}

// Growth follows the first child down the chain, one level a frame, and nothing has grown yet
// after the first frame. The extra frames at the end show that the count stays at 4.
TEST(RootAnimationTest, OneLevelPerFrame) {
    test::SceneHarness harness;
    std::vector<SceneObject*> chain;
    harness.load([&](Scene& s) {
        SceneObject* parent = nullptr;
        for (int k = 0; k < 4; ++k) {
            SceneObject& o = s.createObject("root" + std::to_string(k), parent);
            o.transform().setLocalScale({0, 0, 0});
            chain.push_back(&o);
            parent = &o;
        }
        s.createObject("side", chain[1]).transform().setLocalScale({0, 0, 0});  // not a first child
        chain[0]->addComponent<RootAnimation>();
    });
    // Counts the links of the chain whose scale has reached exactly 1; the side object isn't in
    // the chain and is checked on its own.
    auto grown = [&] {
        int n = 0;
        for (SceneObject* o : chain) n += o->transform().localScale().x == 1 ? 1 : 0;
        return n;
    };
    std::vector<int> counts;
    for (int f = 0; f < 7; ++f) {
        harness.step(kFrame);
        counts.push_back(grown());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(chain[1]->findChild("side")->transform().localScale().x, 0);
}

TEST(SDiscoTest, SnapsUpToFiftyParticlesToTheGrid) {
    struct Case {
        float value, snapped;
    };
    // The grid is 0.2 wide and ties go to the even multiple: 0.1 is half a cell and becomes 0.0,
    // while 0.3 is one and a half cells and becomes 0.4.
    const Case cases[] = {{0.31f, 0.4f}, {0.29f, 0.2f}, {-0.35f, -0.4f}, {0.1f, 0.0f}, {0.3f, 0.4f}, {1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SDisco::snap(c.value), c.snapped, 1e-6f) << c.value;

    test::SceneHarness harness;
    ParticleSystem* effect = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& o = s.createObject("disco");
        effect = &o.addComponent<ParticleSystem>();
        // With automatic play and emission off, the only particles are the 60 set by hand, which
        // keeps the size and the indices below fixed.
        effect->main.playOnAwake = false;
        effect->emission.enabled = false;
        o.addComponent<SDisco>();
    });
    std::vector<Particle> ps(60);
    for (int i = 0; i < 60; ++i) {
        ps[i].position = {0.13f, 0.27f, 0.55f};
        // Ten seconds of life keeps the particles from expiring during the step, so index 49 is
        // still the last one inside the limit of fifty.
        ps[i].remainingLifetime = ps[i].startLifetime = 10;
    }
    effect->setParticles(ps);
    harness.step(kFrame);
    const auto& live = effect->particles();
    ASSERT_EQ(live.size(), 60u);
    // 0.13 is 0.65 cells and rounds to one, giving 0.2; 0.27 is 1.35 cells and gives 0.2 too. Only
    // x and y are snapped, so z keeps its 0.55.
    EXPECT_NEAR(live[0].position.x, 0.2f, 1e-5f);
    EXPECT_NEAR(live[49].position.y, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(live[49].position.z, 0.55f);
    EXPECT_FLOAT_EQ(live[50].position.x, 0.13f);  // past the fifty
}

// Puts unrelated components into one scene to share its clock. What they do at the start is
// checked after one frame; the pause near 1 s and the button near 5 s are then reached by stepping
// on.
TEST(DecorationTest, StartTimeTouches) {
    test::SceneHarness harness{5};
    SpriteRenderer* leaf = nullptr;
    ParticleSystem* spark = nullptr;
    ParticleSystem* glow = nullptr;
    SpriteRenderer* ordered = nullptr;
    SceneObject* leafObject = nullptr;
    Animation* dancer = nullptr;
    ParticleSystem* stopping = nullptr;
    Button* late = nullptr;
    Camera* camera = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& cam = s.createObject("Main Camera");
        // The minimap component is on another object, yet the replacement shader turns up on this
        // camera's object, with the shader name given to the minimap.
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        s.createObject("map").addComponent<Minimap>().minimapShader = "Minimap/Flat";

        leafObject = &s.createObject("leaf");
        // Starting from 45 keeps the turned angle between 35 and 55, far from 0 and 360, so a
        // plain subtraction gives the turn.
        leafObject->transform().setLocalEulerAngles({0, 0, 45});
        leaf = &leafObject->addComponent<SpriteRenderer>();
        // Both ends of the gradient are the same red, so a random pick has just one possible
        // result and can be compared exactly.
        leafObject->addComponent<RandomColor>().gradient = Gradient::between({1, 0, 0, 1}, {1, 0, 0, 1});

        SceneObject& electric = s.createObject("electric");
        spark = &electric.addComponent<ParticleSystem>();
        glow = &s.createObject("glow", &electric).addComponent<ParticleSystem>();
        electric.addComponent<ElectricColor>().colors = Gradient::between({0, 0, 1, 1}, {0, 0, 1, 1});

        SceneObject& sorted = s.createObject("sorted");
        ordered = &sorted.addComponent<SpriteRenderer>();
        sorted.addComponent<SortingOrder>().Order = 7;

        SceneObject& dance = s.createObject("dancer");
        dancer = &dance.addComponent<Animation>();
        for (const char* name : {"dance", "dance2", "dance3"}) dancer->addClip(AnimationClip(name, 1, WrapMode::Loop));
        dance.addComponent<AnimationDance>();

        SceneObject& stopper = s.createObject("stopper");
        stopping = &stopper.addComponent<ParticleSystem>();
        stopper.addComponent<AnimationStop>();

        SceneObject& show = s.createObject("continue");
        late = &show.addComponent<Button>();
        late->interactable = false;
        show.addComponent<WaitForShow>();
    });
    harness.step(kFrame);
    float turn = leafObject->transform().localEulerAngles().z - 45;
    EXPECT_GE(turn, -10);
    EXPECT_LE(turn, 10);
    EXPECT_EQ(leaf->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(spark->main.startColor.min, (Color{0, 0, 1, 1}));
    // The child's particles take the same colour as the parent's, but with an alpha of 0.15
    // instead of 1.
    EXPECT_EQ(glow->main.startColor.min, (Color{0, 0, 1, 0.15f}));
    EXPECT_EQ(ordered->sortingOrder, 7);
    EXPECT_TRUE(dancer->isPlaying());
    EXPECT_EQ(dancer->defaultClip(), dancer->currentClip());
    // Finding the text at position 0 means that the name starts with it, so any of the three
    // dances passes.
    EXPECT_EQ(dancer->currentClip().rfind("dance", 0), 0u);
    auto* replacement = camera->object().getComponent<ReplacementShader>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->shader, "Minimap/Flat");
    EXPECT_EQ(replacement->replacementTag, "Opaque");

    EXPECT_TRUE(stopping->isPlaying());
    harness.stepSeconds(0.9f, kFrame);
    EXPECT_FALSE(stopping->isPaused());
    // Together with the first frame, 0.9 s gave about 0.92 s and this makes it 1.02 s, so the
    // pause falls between the two.
    harness.stepSeconds(0.1f, kFrame);
    EXPECT_TRUE(stopping->isPaused());

    EXPECT_FALSE(late->interactable);
    harness.stepSeconds(3.8f, kFrame);  // 4.8 s since the start
    EXPECT_FALSE(late->interactable);
    // Now about 5.1 s since the start, so the button became usable between 4.8 and 5.1 s.
    harness.stepSeconds(0.3f, kFrame);
    EXPECT_TRUE(late->interactable);
}

// One draw can't show that both clips are possible, so thirty scenes with different seeds are
// tried. The third slot collects any other name, including an empty one.
TEST(DecorationTest, DancesAreDrawnAmongTheClipsThere) {
    std::vector<int> seen(3, 0);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        test::SceneHarness harness{seed};
        Animation* dancer = nullptr;
        harness.load([&](Scene& s) {
            SceneObject& dance = s.createObject("dancer");
            dancer = &dance.addComponent<Animation>();
            for (const char* name : {"dance", "dance2"}) dancer->addClip(AnimationClip(name, 1, WrapMode::Loop));
            dance.addComponent<AnimationDance>();
        });
        harness.step(kFrame);
        const std::string& c = dancer->currentClip();
        seen[c == "dance" ? 0 : c == "dance2" ? 1 : 2]++;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_EQ(seen[2], 0);  // two clips: never the third dance
}

TEST(DecorationTest, EveryFrameMotions) {
    test::SceneHarness harness{9};
    SceneObject* wheel = nullptr;
    SceneObject* label = nullptr;
    SceneObject* holder = nullptr;
    LineRenderer* line = nullptr;
    WindZone* zone = nullptr;
    harness.load([&](Scene& s) {
        wheel = &s.createObject("wheel");
        wheel->addComponent<RotationAnimation>();
        holder = &s.createObject("holder");
        holder->transform().setLocalEulerAngles({0, 0, 30});
        label = &s.createObject("label", holder);
        label->addComponent<IgnoreParentRotatino>();
        SceneObject& beam = s.createObject("beam");
        line = &beam.addComponent<LineRenderer>();
        // The beam's animation moves point 0, which is read back every frame, so the points have
        // to exist first.
        line->setPositionCount(2);
        beam.addComponent<UpDownAnimation>();
        SceneObject& gust = s.createObject("gust");
        zone = &gust.addComponent<WindZone>();
        gust.addComponent<Wind>();
    });
    // The starting values lie outside the ranges expected, so the first reading replaces both the
    // minimum and the maximum.
    float minMain = 10, maxMain = -10, minY = 10, maxY = -10;
    int windChanges = 0;
    float lastMain = zone->windMain;
    for (int f = 0; f < 600; ++f) {
        harness.step(kFrame);
        // The parent is turned after the step, so the label has to correct itself again in each
        // frame, not just once at the start.
        holder->transform().setLocalEulerAngles({0, 0, 30.0f + static_cast<float>(f)});
        minMain = std::min(minMain, zone->windMain);
        maxMain = std::max(maxMain, zone->windMain);
        EXPECT_GE(zone->windTurbulence, 0);
        EXPECT_LE(zone->windTurbulence, 1);
        if (zone->windMain != lastMain) ++windChanges;
        lastMain = zone->windMain;
        Vec3 p = line->getPosition(0);
        EXPECT_FLOAT_EQ(p.x, 0);
        // The first 31 frames, about half a second, are left out, so the range below describes the
        // running motion and not its beginning.
        if (f > 30) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 300, 1e-3f);  // 0.5 degrees a frame, 600 frames
    harness.step(kFrame);  // the parent's last turn is undone in the next frame
    // An angle just below 360 is as good as 0 here; the remainder maps 359.9995 to -0.0005, where
    // a plain comparison would fail.
    EXPECT_NEAR(std::remainder(label->transform().eulerAngles().z, 360.0f), 0, 1e-3f);
    EXPECT_GE(minMain, -0.5f);
    EXPECT_LE(maxMain, 1.0f);
    // Gusts 0.1 to 0.2 s apart make 50 to 100 changes in 10 s, and the limits of 40 and 110 leave
    // room for frame rounding.
    EXPECT_GT(windChanges, 40);  // a gust every 0.1 to 0.2 s over 10 s
    EXPECT_LT(windChanges, 110);
    EXPECT_GE(minY, 1.0f);
    EXPECT_LE(maxY, 2.7f);
    // Staying within 1.0 to 2.7 would also be true of a line that never moved, so a travel of more
    // than 0.5 is required too.
    EXPECT_GT(maxY - minY, 0.5f);
}

}  // namespace
}  // namespace gloom
