/*
 * Assembles the two tutorial scenes in code: objects are created, given components and wired
 * together by references, and the run-time behaviour is left to the components. The scene builders
 * share the helpers for the background, the blob and the pause panel; one then adds the ladder and
 * the instruction panels, the other the closed box and the demonstration. The blob comes before
 * the parts that point at it, such as the pause panel and the tutorial component. Button listeners
 * reach components through Ref handles that are tested before use, so a click after the component
 * has gone does nothing. Templates that cannot be found are left out and the rest of the scene is
 * still built.
 */
#include "content/scenes/TutorialScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/CameraRig.h"
#include "content/scenes/RunScene.h"
#include "content/screens/UiKit.h"
#include "core/BodyContacts.h"
#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "frontend/Language.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SoftBodyRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "world/PlayerFeatures.h"
#include "world/Tutorial.h"
#include "world/Tutorial2.h"

namespace gloom {

using namespace ui;

namespace {

constexpr Color kTipDimmer{0.02f, 0.01f, 0.06f, 0.6f};  // lighter than the run's: the climb shows through

// The blob gets its sounds in this order, which is the order the contact handler plays them in, so
// moving an entry changes which contact makes which sound.
constexpr const char* kBodySounds[5] = {"Sounds/explosion", "Sounds/whoosh", "Sounds/key", "Sounds/chest",
                                        "Sounds/coin"};

// The instruction panels of the first tutorial: the string numbers of each panel's pages.
const std::vector<std::vector<int>> kPanels = {
    {4, 5}, {10}, {11}, {12}, {7}, {6}, {14},
};

// Gives null when the engine has no resource store, so callers must test the pointer before they
// instantiate or assign from it.
const Template* templateAt(Scene& scene, const char* path) {
    ResourceStore* resources = scene.engine().tryService<ResourceStore>();
    return resources ? resources->getTemplate(path) : nullptr;
}

// Registers the game's links only when no others are there yet, so a set provided earlier stays in
// force. Both builders call this first, before a PlayerManager exists.
void provideLinks(Scene& scene) {
    Engine& engine = scene.engine();
    if (!engine.tryService<PlayerManagerLinks>()) engine.provide<PlayerManagerLinks>(gameRunLinks());
}

// The tutorial's blob: the run's parts without the row spawner, in tutorial mode.
PlayerManager& buildTutorialPlayer(Scene& scene, Vec3 at) {
    SceneObject& player = scene.createObject("Player");
    player.setTag("Arm");
    player.transform().setPosition(at);
    auto& body = player.addComponent<SoftBody>();
    body.setGravityEnabled(false);  // it floats until the first tap
    auto& link = player.addComponent<SoftBodySpriteLink>();
    UiKit kit(scene);
    // Without the picture the link's sprite list is left as the component made it, rather than
    // filled with an empty entry.
    if (SpriteRef look = kit.sprite("Player/2")) link.sprites = {look};
    player.addComponent<SoftBodyRenderer>();
    player.addComponent<PlayerFeatures>();
    // Added but switched off here; the blob has the component from the start and nothing in this
    // builder turns it on.
    player.addComponent<PullAndRelease>().setEnabled(false);
    auto& pm = player.addComponent<PlayerManager>();
    pm.tutorialB = true;
    player.addComponent<BodyContacts>();
    for (const char* path : kBodySounds) kit.addSound(player, path).volume = 0.8f;
    if (const Template* t = templateAt(scene, "Effects/CoinTaken")) pm.coinTemplate = *t;
    if (const Template* t = templateAt(scene, "Effects/ExplosionTaken")) pm.explosionTemplate = *t;
    return pm;
}

void buildBackground(Scene& scene, Color top, Color mid, Color bottom) {
    auto material = std::make_shared<Material>("Background");
    material->setColor(GradientBackground::kTopColor, top);
    material->setColor(GradientBackground::kMidColor, mid);
    material->setColor(GradientBackground::kBotColor, bottom);
    SceneObject& background = scene.createObject("Background");
    background.transform().setPosition({0, 0, 100});
    scene.system<PhysicsWorld>();
    background.addComponent<GradientBackground>(material).sortingOrder = -100;
}

// A small pause panel: the back key opens it, "Resume" goes on, "Menu" goes home.
void buildPausePanel(Scene& scene, PlayerManager& pm) {
    UiKit kit(scene);
    SceneObject& root = kit.canvas("pauseAnimation", 30);
    for (const char* path : {"Sounds/pauseIn", "Sounds/pauseOut"}) kit.addSound(root, path);
    auto& clips = root.addComponent<Animation>();
    // The clips run on real time, so they still play through while the game's time scale is zero.
    clips.unscaledTime = true;
    AnimationClip in("PauseIn", 0.2f);
    // The track finds its object by the name "Panel" under this canvas, so the cover created below
    // must keep that name. One key at 0 switches it on as soon as the clip starts.
    in.add(AnimationTrack::active("Panel", AnimationCurve::stepPoints({{0, 1}})));
    clips.addClip(std::move(in));
    AnimationClip out("PauseOut", 0.15f);
    // The panel stays on until the key at 0.15 s switches it off. That key sits exactly at the
    // clip's end, so shortening the clip alone would cut off the key that hides the panel.
    out.add(AnimationTrack::active("Panel", AnimationCurve::stepPoints({{0, 1}, {0.15f, 0}})));
    clips.addClip(std::move(out));
    pm.pauseAnimation = clips;
    SceneObject& dim = UiKit::cover(root, "Panel", kTipDimmer).object();
    SceneObject& box = kit.panel(dim, "card", kCentre, {0, 0}, {800, 620}, kCard);
    UiKit::label(box, "title", kTop, {0, -110}, {700, 130}, 88, kGold, Word::Paused, true);
    Ref<PlayerManager> player(pm);
    kit.button(box, "resumeButton", kTop, {0, -300}, {520, 140}, kGreen, Word::Resume, 56)
        .onClick.addListener([player] {
            if (player) player->callPauseTrigger(false);
        });
    // A plain pointer, not a Ref: the scene must live for as long as this button can be clicked.
    Scene* s = &scene;
    kit.button(box, "homeButton", kTop, {0, -480}, {520, 120}, kPink, Word::Menu, 56).onClick.addListener([s] {
        // When no scene of that name is registered, the click leaves the player on the pause
        // panel.
        if (s->engine().scenes().hasScene("scene 1")) s->engine().scenes().load("scene 1");
    });
    // Starts hidden; the PauseIn clip is what shows it.
    dim.setActive(false);
}

// One instruction panel: pages of text (Language), each with a "Next" button; the last page's button
// closes the panel and tells the tutorial.
SceneObject& buildPanel(Scene& scene, SceneObject& parent, int number, const std::vector<int>& strings,
                        Tutorial& tutorial, PlayerManager& pm) {
    // Builds all pages on the same spot with only the first one active, so paging means swapping
    // which page is active. The panel itself starts hidden. The caller keeps no reference to it:
    // it hangs under the given parent by its name, "step0" for number 0, so keep the names and the
    // order of creation.
    UiKit kit(scene);
    SceneObject& panel = UiKit::cover(parent, "step" + std::to_string(number), kTipDimmer).object();
    std::vector<Language*> languages;
    std::vector<SceneObject*> pages;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        SceneObject& page = kit.panel(panel, "page" + std::to_string(k), kCentre, {0, 0}, {900, 760}, kCard);
        // Tips count from 1 and get a page part only when there are several pages: panel 0 with
        // strings 4 and 5 shows 1.1 and 1.2, panel 1 with string 10 alone shows 2.
        const std::string tip = std::to_string(number + 1) + (strings.size() > 1 ? "." + std::to_string(k + 1) : "");
        UiKit::label(page, "title", kTop, {0, -90}, {800, 100}, 58, kGold, Words::with(scene, Word::Tip, tip), true);
        Text& text = UiKit::label(page, "text", kCentre, {0, 40}, {800, 380}, 54, kText, TextAlign::MiddleCenter, true);
        auto& language = text.object().addComponent<Language>();
        language.i = strings[k];
        language.player = pm;
        languages.push_back(&language);
        pages.push_back(&page);
        const bool last = k + 1 == strings.size();
        Button& next = kit.button(page, last ? "closeButton" : "nextButton", kBottom, {0, 120}, {460, 130},
                                  last ? kGreen : kBlue, last ? Word::GotIt : Word::Next, 56);
        Ref<Language> pageLanguage(language);
        Ref<Tutorial> owner(tutorial);
        // The page's own Language handles the click first; only on the last page is the tutorial
        // then told to close. The listener copies the two Refs and the flag, because the loop's
        // locals are gone by the time of the click.
        next.onClick.addListener([pageLanguage, owner, last] {
            if (pageLanguage) pageLanguage->Next();
            if (last && owner) owner->close();
        });
        if (k > 0) page.setActive(false);
    }
    // The pages are joined in a second pass because a page's successor does not exist yet while it
    // is being built. With two pages only the first gets a link, and the last keeps none. Writing
    // k + 1 < size() rather than k < size() - 1 matters for an empty list, where the unsigned
    // subtraction would wrap round.
    for (std::size_t k = 0; k + 1 < languages.size(); ++k) languages[k]->n = *pages[k + 1];
    panel.setActive(false);
    return panel;
}

// The climb: platforms zigzagging up past 110, with coins and explosions beside them.
void buildLadder(Scene& scene) {
    const Template* platform = templateAt(scene, "Hazards/Platform");
    const Template* coin = templateAt(scene, "Pickups/Coin");
    const Template* explosion = templateAt(scene, "Pickups/Explosion");
    // The sideways positions repeat every six platforms.
    const float xs[6] = {-1.2f, 0.4f, 1.5f, 0.2f, -1.5f, -0.3f};
    int k = 0;
    // Steps run from -1.2 in strides of 1.7, which makes 69 platforms with the last at about
    // 114.4. The top must stay well above 100, since the last panels open beyond that height.
    for (float y = -1.2f; y < 116; y += 1.7f, ++k) {
        const float x = xs[k % 6];
        if (platform) scene.instantiate(*platform, {x, y, 0});
        // Coins sit just above platforms 2, 6, 10 and so on: platform 2 is at (1.5, 2.2), so its
        // coin is at (1.5, 3.0).
        if (k % 4 == 2 && coin) scene.instantiate(*coin, {x, y + 0.8f, 0});
        // The explosion goes to the other side of the middle, at 0.6 of the platform's distance.
        // That keeps it apart from a coin where both fall on one platform: at k = 14, x is 1.5, so
        // the coin is at 1.5 and the explosion at -0.9.
        if (k % 9 == 5 && explosion) scene.instantiate(*explosion, {-x * 0.6f, y + 0.9f, 0});
    }
}

// A box the blob cannot leave, for the zero-gravity demonstration.
void buildArena(Scene& scene, float halfWidth, float halfHeight) {
    // One material shared by the four walls, so a change to it affects them all.
    auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.6f, 0.05f});
    struct Side {
        const char* name;
        Vec2 at, size;
    };
    const float t = 0.5f;
    // The half sizes measure the inside of the box; the walls lie wholly outside it. For 2.6 by
    // 4.4 the left wall is centred at x = -2.85, 0.5 wide, so its inner face is at -2.6. The side
    // walls are longer by one thickness at each end (9.8 instead of 8.8) and close the corners
    // that the top and bottom walls leave open.
    const Side sides[4] = {{"wallLeft", {-halfWidth - t / 2, 0}, {t, 2 * halfHeight + 2 * t}},
                           {"wallRight", {halfWidth + t / 2, 0}, {t, 2 * halfHeight + 2 * t}},
                           {"wallTop", {0, halfHeight + t / 2}, {2 * halfWidth, t}},
                           {"wallBottom", {0, -halfHeight - t / 2}, {2 * halfWidth, t}}};
    SpriteRef look = UiKit(scene).sprite("World/platform");
    for (const Side& side : sides) {
        SceneObject& wall = scene.createObject(side.name);
        wall.transform().setPosition({side.at.x, side.at.y, 0});
        auto& collider = wall.addComponent<Collider2D>();
        collider.setBox(side.size);
        collider.setMaterial(material);
        // The picture is a child so that its scale stretches only the art and leaves the
        // collider's box, set in world units on the wall, as it is.
        SceneObject& art = wall.createChild("art");
        auto& renderer = art.addComponent<SpriteRenderer>(look ? look : std::make_shared<Sprite>());
        renderer.color = look ? Color{0.75f, 0.7f, 1.0f, 1} : Color{0.3f, 0.25f, 0.5f, 1};
        // Scale is wanted size over the picture's own size: a picture 2 units wide on a 0.5 wall
        // gets 0.25. The size test prevents a division by zero.
        if (look && look->worldSize().x > 0 && look->worldSize().y > 0) {
            art.transform().setLocalScale({side.size.x / look->worldSize().x, side.size.y / look->worldSize().y, 1});
        }
    }
}

// One burst of 60 stars and no steady stream. It neither starts by itself nor repeats, so whoever
// holds the returned system has to play it.
ParticleSystem& celebration(Scene& scene, SceneObject& parent) {
    SceneObject& o = parent.createChild("particleEffect");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 1.2f;
    ps.main.startLifetime = {0.9f, 1.6f};
    ps.main.startSpeed = {2.0f, 5.5f};
    ps.main.startSize = {0.15f, 0.32f};
    ps.main.startRotation = {0, 360};
    ps.main.startColor = {kGold, kPink};
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ParticleSystem::Burst burst;
    burst.count = 60;
    ps.emission.bursts = {burst};
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.5f;
    ps.sizeOverLifetime.enabled = true;
    ps.colorOverLifetime.enabled = true;
    ps.sprite = UiKit(scene).sprite("World/star");
    return ps;
}

}  // namespace

// Builds the climb. The blob is made early because the camera, the side walls, the pause panel and
// the tutorial all need it, and the fade and the title must exist before the tutorial component is
// given them.
void buildTutorialScene(Scene& scene) {
    provideLinks(scene);
    scene.system<PhysicsWorld>().setGravity({0, -9.81f});
    SceneObject& camera = buildMainCamera(scene);
    buildBackground(scene, Color{0.16f, 0.12f, 0.38f, 1}, Color{0.30f, 0.22f, 0.52f, 1}, Color{0.55f, 0.36f, 0.62f, 1});
    PlayerManager& pm = buildTutorialPlayer(scene, {0, 0, 1});
    SceneObject& player = pm.object();
    if (auto* follow = camera.getComponent<CameraFollow>()) follow->target = player;
    buildSideWalls(scene, player);
    buildLadder(scene);
    buildPausePanel(scene, pm);
    UiKit kit(scene);

    // The fall's fade: a black veil that comes and goes.
    SceneObject& fadeCanvas = kit.canvas("fadeCanvas", 40);
    UiImage& veilImage = UiKit::cover(fadeCanvas, "fade", Color{0.01f, 0.0f, 0.03f, 0});
    // The veil covers the whole canvas even while transparent, so without this it would swallow
    // the taps meant for the buttons beneath it.
    veilImage.raycastTarget = false;
    SceneObject& veil = veilImage.object();
    auto& fade = veil.addComponent<Animation>();
    AnimationClip clip("Fade", 0.6f);
    Ref<UiImage> veilRef(veilImage);
    // The curve is the veil's alpha over 0.6 s: up to full black at 0.25, held until 0.35, then
    // back to clear. The hold is the stretch in which a jump of the blob cannot be seen.
    clip.add(AnimationTrack::custom(AnimationCurve::linearPoints({{0, 0}, {0.25f, 1}, {0.35f, 1}, {0.6f, 0}}),
                                    [veilRef](float a) {
                                        if (veilRef) veilRef->color.a = a;
                                    }));
    fade.addClip(std::move(clip));

    // The title shown while the scene builds; the tutorial removes it as it starts.
    SceneObject& splashCanvas = kit.canvas("splashCanvas", 45);
    Text& splash = UiKit::label(splashCanvas, "splash", kCentre, {0, 300}, {900, 160}, 96, kGold, Word::Tutorial, true);

    // The restart control, top right.
    SceneObject& controls = kit.canvas("tutorialControls", 20);

    // The panels, children of the tutorial's object (after the player: the tutorial freezes time after
    // the blob's run has set it).
    SceneObject& holder = kit.canvas("Tutorial", 35);
    auto& tutorial = holder.addComponent<Tutorial>();
    tutorial.player = player;
    tutorial.splash = splash.object();
    tutorial.fade = fade;
    // The index is both the panel's number and its place among the tutorial's children, so
    // reordering kPanels changes which text appears at which moment.
    for (std::size_t k = 0; k < kPanels.size(); ++k)
        buildPanel(scene, holder, static_cast<int>(k), kPanels[k], tutorial, pm);

    Ref<Tutorial> owner(tutorial);
    kit.button(controls, "redoButton", kTopRight, {-170, -90}, {300, 110}, kBlue, Word::Restart, 56)
        .onClick.addListener([owner] {
            if (owner) owner->redo();
        });
}

// Builds the demonstration. Unlike the climb, the camera gets no target here and stays on the
// origin, where the box is centred. The start button is wired last because its listener needs the
// finished Tutorial2.
void buildTutorial3Scene(Scene& scene) {
    provideLinks(scene);
    SceneObject& camera = buildMainCamera(scene);
    camera.transform().setPosition({0, 0, 0});
    buildBackground(scene, Color{0.05f, 0.14f, 0.30f, 1}, Color{0.10f, 0.28f, 0.45f, 1}, Color{0.20f, 0.45f, 0.55f, 1});
    buildArena(scene, 2.6f, 4.4f);
    PlayerManager& pm = buildTutorialPlayer(scene, {0, -2.6f, 1});
    // The run's own logic starts switched off; the demonstration gets hold of it through
    // demo.player.
    pm.setEnabled(false);
    buildPausePanel(scene, pm);

    // Coins and explosions around the box.
    const Template* coin = templateAt(scene, "Pickups/Coin");
    const Template* explosion = templateAt(scene, "Pickups/Explosion");
    // With the explosions below this makes the eight pieces to collect. Their centres must stay
    // within 2.6 sideways and 4.4 up and down, or the walls would keep the blob from them and the
    // set could not be completed.
    const Vec2 coins[5] = {{-1.6f, 2.8f}, {1.7f, 1.6f}, {-1.8f, -0.6f}, {1.5f, -2.2f}, {0.0f, 3.6f}};
    const Vec2 explosions[3] = {{0.2f, 1.2f}, {-1.0f, -2.9f}, {1.9f, 3.4f}};
    if (coin) {
        for (Vec2 p : coins) scene.instantiate(*coin, {p.x, p.y, 0});
    }
    if (explosion) {
        for (Vec2 p : explosions) scene.instantiate(*explosion, {p.x, p.y, 0});
    }

    UiKit kit(scene);
    SceneObject& hud = kit.canvas("tutorialCanvas", 30);
    SceneObject& top = kit.panel(hud, "counterPanel", kTop, {0, -110}, {420, 130}, Color{0.10f, 0.07f, 0.20f, 0.6f});
    top.getComponent<UiImage>()->raycastTarget = false;
    Text& counter = UiKit::label(top, "counter", kCentre, {0, 0}, {400, 120}, 76, kText, TextAlign::MiddleCenter, true);

    // The hand-over prompt on a plate of its own: gold words straight over the box's gold coins were
    // hard to read.
    SceneObject& nowPlate =
        kit.panel(hud, "nowPanel", kCentre, {0, 300}, {1000, 220}, Color{0.10f, 0.07f, 0.20f, 0.75f});
    nowPlate.getComponent<UiImage>()->raycastTarget = false;
    Text& now = UiKit::label(nowPlate, "now", kCentre, {0, 0}, {960, 200}, 60, kGold, TextAlign::MiddleCenter, true);
    now.object().addComponent<Language>().i = 4;
    // The whole plate is hidden, and the whole plate is handed to the demonstration below, so the
    // words and their backing appear together.
    nowPlate.setActive(false);

    // Covers the box until the start button is pressed.
    SceneObject& intro = UiKit::cover(hud, "intro", kTipDimmer).object();
    SceneObject& box = kit.panel(intro, "card", kCentre, {0, 0}, {900, 760}, kCard);
    UiKit::label(box, "title", kTop, {0, -90}, {800, 100}, 62, kGold, Word::WatchTheTaps, true).singleLine = true;
    UiKit::label(box, "text", kCentre, {0, 40}, {800, 380}, 54, kText, TextAlign::MiddleCenter, true)
        .object()
        .addComponent<Language>()
        .i = 5;
    Button& start = kit.button(box, "startButton", kBottom, {0, 120}, {460, 130}, kGreen, Word::Start, 56);

    SceneObject& holder = scene.createObject("Tutorial2");
    auto& demo = holder.addComponent<Tutorial2>();
    demo.counter = counter;
    demo.now = nowPlate;
    demo.player = pm;
    demo.particleEffect = celebration(scene, holder);

    Ref<Tutorial2> owner(demo);
    Ref<SceneObject> introRef(intro);
    // The card is hidden before the demonstration starts, so the first tap is already seen on a
    // clear view.
    start.onClick.addListener([owner, introRef] {
        if (introRef) introRef->setActive(false);
        if (owner) owner->startClick();
    });
}

}  // namespace gloom
