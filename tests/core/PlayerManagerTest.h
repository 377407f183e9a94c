/*
 * Builds a complete run around one player manager so that tests can play it frame by frame.
 * RunWorld::load() registers the services, builds and wires the scene, then runs one frame so that
 * start-up code has taken effect. Tests change the profile, the services or the configure hook
 * before that call; afterwards they use the public pointers to move objects, call the manager and
 * read results. RecordingLinks replaces the layers above the run: it stores the calls it gets and
 * answers with values a test can predict or set.
 */
#pragma once
// A small run scene for the run core's tests: a main camera with a shake clip and five sounds, the
// player (soft body, PlayerManager, BodyContacts, five sounds), the darkness, the best-height marker,
// the labels and panels the run writes, and in-memory services. The links to the layers above the
// run are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BodyContacts.h"
#include "core/GameOverManager.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AudioSource.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"

namespace gloom::test {

// Records what the run asks of the menus, the climb and the hints.
class RecordingLinks : public PlayerManagerLinks {
public:
    // The arguments of one setCounter call; the list below keeps them in call order.
    struct Counter {
        int coins;
        float km;
    };
    std::vector<Counter> counters;
    std::vector<int> extraCounters;
    std::vector<int> hints;
    // A count, not a flag, so a test can tell that the spawner was turned on exactly once.
    int spawnerEnabled = 0;
    // What spawnedPickups answers. A test sets it to choose the numbers the run gets.
    std::array<int, 2> rows{0, 0};
    std::vector<float> glitch;  // amounts set while enabled
    bool glitchEnabled = false;
    int darkSwitches = 0;

    // Puts the index into the text, so a label reveals which entry was asked for: 17 gives "string
    // 17".
    std::string localisedString(Scene&, int n) override { return "string " + std::to_string(n); }
    void enableSpawnManager(PlayerManager&) override { ++spawnerEnabled; }
    std::array<int, 2> spawnedPickups(PlayerManager&) override { return rows; }
    void switchDark(PlayerManager&) override { ++darkSwitches; }
    void setCounter(PlayerManager&, int aCoin, float aHeight) override { counters.push_back({aCoin, aHeight}); }
    void setExtraCounter(PlayerManager&, int i) override { extraCounters.push_back(i); }
    void checkIfFirst(Scene&, int i) override { hints.push_back(i); }
    // Turning the effect off adds no amount, so the list keeps just the strengths used while it
    // was on.
    bool setGlitch(Scene&, bool enabled, float amount) override {
        glitchEnabled = enabled;
        if (enabled) glitch.push_back(amount);
        return true;
    }
};

// Defaults describe a plain single-player run; a test names only the option it changes, as in
// {.multiplayer = true}.
struct RunOptions {
    bool withLinks = true;
    bool tutorial = false;
    bool multiplayer = false;
};

// The scene and its services; tests derive a fixture from ::testing::Test and this, or make more.
class RunWorld {
public:
    // Must stay the first member: members are initialised in declaration order, and those below
    // take its log or its engine's clock.
    SceneHarness h{7};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", h.log());
    LocalGameServices games{"", h.log()};
    LocalReviewFlow review;
    ResourceStore resources{"", h.log()};
    RecordingAudio audio{&h.engine().time()};
    RecordingLinks links;

    // These pointers are owned by the scene. They are null until load() has built it, and those
    // into the player object are invalid once the run's end destroys it.
    PlayerManager* pm = nullptr;
    SoftBody* body = nullptr;
    PullAndRelease* pull = nullptr;
    BodyContacts* contacts = nullptr;
    SceneObject* player = nullptr;
    SceneObject* darkness = nullptr;
    SceneObject* heightBest = nullptr;
    Camera* camera = nullptr;
    std::vector<Text*> uiTexts;
    Text* heightText = nullptr;
    Text* lifeText = nullptr;
    Text* forceText = nullptr;
    Slider* force = nullptr;
    Slider* powerBar = nullptr;
    TextMesh* dLifeText = nullptr;
    SceneObject* newLife = nullptr;
    SceneObject* gameOverGroup = nullptr;
    SceneObject* shieldEffect = nullptr;
    Animation* pausePanel = nullptr;

    // Before load(): the scene's content can be changed by these.
    std::function<void(Scene&, PlayerManager&)> configure;

    // Called before the scene is built, so that components find their services as soon as they
    // start. Without links, the run has no PlayerManagerLinks to ask.
    void provideServices(bool withLinks) {
        Engine& e = h.engine();
        e.provide<ProfileStore>(*profile);
        e.provide<GameServices>(games);
        e.provide<ReviewFlow>(review);
        e.provide<ResourceStore>(resources);
        e.provide<AudioOutput>(audio);
        if (withLinks) e.provide<PlayerManagerLinks>(links);
        // Delivers the answers of requests made during the run. It captures this, so a RunWorld
        // must not be copied or moved after load().
        e.addPoller([this] {
            games.poll();
            review.poll();
        });
    }

    static Text* label(Scene& s, const std::string& name) { return &s.createObject(name).addComponent<Text>(); }

    // Each sound gets a source of its own, added in index order, and a name made of prefix and
    // index, such as "camera4". Tests count plays by that name. The samples are silent.
    static void addSounds(SceneObject& o, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = prefix + std::to_string(i);
            clip->samples.assign(441, 0.0f);
            o.addComponent<AudioSource>().clip = clip;
        }
    }

    // Creates the objects first, then the player, and wires the manager's fields last, when
    // everything they refer to exists.
    void build(Scene& s, const RunOptions& o) {
        SceneObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        Animation& shake = cam.addComponent<Animation>();
        AnimationClip clip("Shake");
        // The clip moves nothing, but it needs a length to count as playing after a hit.
        clip.setLength(0.3f);
        shake.addClip(std::move(clip));
        addSounds(cam, "camera", 5);

        darkness = &s.createObject("darkness");
        darkness->transform().setPosition({0, -8, 1.5f});
        heightBest = &s.createObject("heightBest");
        gameOverGroup = &s.createObject("gameOverGroup");
        gameOverGroup->transform().setPosition({0, 960, 0});
        gameOverGroup->addComponent<GameOverManager>();
        // The end-of-run objects start inactive, so tests can read activeSelf() to see whether the
        // run showed them.
        gameOverGroup->setActive(false);
        newLife = &s.createObject("newLife");
        newLife->setActive(false);
        shieldEffect = &s.createObject("shieldEffect");
        shieldEffect->setActive(false);
        SceneObject& pauseObject = s.createObject("pauseAnimation");
        pausePanel = &pauseObject.addComponent<Animation>();
        // Pausing sets the time scale to 0; on scaled time the panel would freeze at the start of
        // its opening clip.
        pausePanel->unscaledTime = true;
        for (const char* name : {"PauseIn", "PauseOut"}) {
            AnimationClip c(name);
            c.setLength(0.25f);
            pausePanel->addClip(std::move(c));
        }
        addSounds(pauseObject, "pause", 2);
        // The list outlives a scene, so a second load would otherwise keep pointers into the old
        // one.
        uiTexts.clear();
        for (int i = 0; i < 5; ++i) uiTexts.push_back(label(s, "UITexts" + std::to_string(i)));
        heightText = label(s, "heightText");
        lifeText = label(s, "lifeText");
        forceText = label(s, "forceText");
        force = &s.createObject("force").addComponent<Slider>();
        // The range has to take in the default force of 3.5 and the values tests set on the
        // slider.
        force->setMinValue(1);
        force->setMaxValue(6);
        powerBar = &s.createObject("slider").addComponent<Slider>();
        dLifeText = &s.createObject("dLifeText").addComponent<TextMesh>();

        player = &s.createObject("Player");
        player->setTag("Arm");
        body = &player->addComponent<SoftBody>();
        // The blob hangs still until the first tap, so a player placed by a test stays there
        // through a frame. The darkness also waits for gravity to be enabled.
        body->setGravityEnabled(false);
        body->setGravity({0, 0});
        pull = &player->addComponent<PullAndRelease>();
        pull->setEnabled(false);  // the run's first tap turns it on
        pm = &player->addComponent<PlayerManager>();
        contacts = &player->addComponent<BodyContacts>();
        addSounds(*player, "body", 5);
        pm->tutorialB = o.tutorial;
        pm->multiplayer = o.multiplayer;
        pm->darkness = darkness;
        pm->heightBest = heightBest;
        pm->gameOverGroup = gameOverGroup;
        pm->newLife = newLife;
        pm->shieldEffect = shieldEffect;
        pm->pauseAnimation = pausePanel;
        for (Text* t : uiTexts) pm->UITexts.emplace_back(t);
        pm->heightText = heightText;
        pm->lifeText = lifeText;
        pm->forceText = forceText;
        pm->force = force;
        pm->slider = powerBar;
        pm->dLifeText = dLifeText;
        // Set here because the game over object is created before the manager it refers to.
        gameOverGroup->getComponent<GameOverManager>()->player = pm;
        // Comes last, so a test's hook can replace any field wired above or add objects of its
        // own.
        if (configure) configure(s, *pm);
    }

    void load(RunOptions o = {}) {
        // The order matters: services, then the scene, then one frame. That frame is why tests can
        // check start-up results right after load().
        provideServices(o.withLinks);
        h.load([this, o](Scene& s) { build(s, o); }, "gameE0");
        h.step(1.0f / 60);
    }

    // Steps until the intro (5.5 s of scaled time) is over.
    void passIntro() {
        while (h.engine().time().timeSinceLevelLoad() <= PlayerManager::COUNTERS_ANIMATION_DELAY) h.step(1.0f / 60);
    }

    // A trigger object of a tag at a place, touching nothing until the blob comes.
    SceneObject& pickup(const std::string& tag, Vec3 at, float size = 1.2f) {
        // The tag is also the object's name, so countNamed() can find pickups by it.
        SceneObject& o = h.scene().createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        Collider2D& c = o.addComponent<Collider2D>();
        c.setBox({size, size});
        c.setTrigger(true);
        return o;
    }

    void placePlayer(Vec2 at) {
        // Moves the physics body and clears its speed, so that earlier motion does not carry the
        // blob on from the new place.
        body->setPosition(at);
        body->setVelocity({0, 0});
    }

    int countNamed(const std::string& name) {
        int n = 0;
        // Adds 1 for each match. Objects already marked for destruction may still be listed and
        // are left out.
        for (SceneObject* o : h.engine().scene()->allObjects()) n += o->name() == name && !o->destroyRequested();
        return n;
    }
};

}  // namespace gloom::test
