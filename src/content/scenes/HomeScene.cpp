/*
 * Builds the home scene in one pass: the world behind, the shop, the home panel, the intro, the
 * code panel and the menus. Two objects tie it together, the tab manager that addShop returns and
 * the SplashManager made here. The helpers draw a part and store references to it in one of these,
 * or attach taps that call them. The order matters twice over: later children of a canvas lie
 * above earlier ones, and several steps read what an earlier step stored.
 */
#include "content/scenes/HomeScene.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/screens/AchievementsScreen.h"
#include "content/screens/ChestScreen.h"
#include "content/screens/LeaderboardScreen.h"
#include "content/screens/MenuPanels.h"
#include "content/screens/QuestListScreen.h"
#include "content/screens/ShopScreen.h"
#include "content/screens/UiKit.h"
#include "content/screens/WatchButton.h"
#include "frontend/ButtonManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/LeaderboardInformations.h"
#include "frontend/ScoresNote.h"
#include "frontend/SplashManager.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTracks.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/DotFlash.h"
#include "presentation/EyeBlink.h"
#include "presentation/LoopAnimation.h"
#include "presentation/PresentationSetup.h"
#include "progression/ChestAwardManager.h"
#include "progression/CodeManager.h"
#include "progression/TabManager.h"
#include "world/Tutorial.h"

namespace gloom {

using namespace ui;

namespace {

constexpr Color kHomeBack{0.11f, 0.07f, 0.26f, 1};
constexpr float kIntroLeap = 1500;  // reference units the intro's blobs leap up as the home shows

// The clip "Float": a slow bob up and down, looping, on an object tagged "ItemFloating".
void floatClip(SceneObject& o, float height) {
    o.setTag("ItemFloating");
    auto& animation = o.addComponent<Animation>();
    // The resting height is read here, once, so the object must already be placed when this is
    // called. The curve starts and ends at that height, which lets the loop repeat without a jump;
    // a height written elsewhere later is replaced while the clip plays.
    Vec3 p = o.transform().localPosition();
    AnimationClip clip("Float", 2.4f, WrapMode::Loop);
    clip.add(
        AnimationTrack::positionY("", AnimationCurve::smoothPoints({{0, p.y}, {1.2f, p.y + height}, {2.4f, p.y}})));
    animation.addClip(std::move(clip));
}

// The world behind the shop: the camera with the page gradient and drifting sparkles.
void buildWorld(Scene& scene, TabManager*& tabsOut, MaterialRef& gradient, SceneObject*& sparkles) {
    (void)tabsOut;
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    auto& cam = camera.addComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = kHomeBack;
    // One material is shared: the camera's background draws with it, and the caller passes the
    // same one to the tab manager, so a colour set there shows behind the pages. Only the bottom
    // colour is given a value here.
    gradient = std::make_shared<Material>("gradient");
    gradient->setColor(GradientBackground::kBotColor, Color{0.06f, 0.04f, 0.16f, 1});
    camera.addComponent<GradientBackground>(gradient).midPoint = 0.45f;
    auto& intro = camera.addComponent<Animation>();
    AnimationClip move("CameraIntro", 0.8f);
    // The camera glides down from 0.6 to 0, the height it was placed at above, so the clip leaves
    // it where the scene expects it.
    move.add(AnimationTrack::positionY("", AnimationCurve::smoothPoints({{0, 0.6f}, {0.8f, 0}})));
    intro.addClip(std::move(move));

    SceneObject& particles = scene.createObject("particles");
    // The view reaches 5 units down from the camera's resting height, so an emitter at -5.5 with a
    // box half a unit high gives birth to the sparkles just out of sight, below the lower edge.
    particles.transform().setPosition({0, -5.5f, 0});
    auto& ps = particles.addComponent<ParticleSystem>();
    ps.main.looping = true;
    ps.main.duration = 4;
    ps.main.startLifetime = {5, 8};
    ps.main.startSpeed = {0.3f, 0.9f};
    ps.main.startSize = {0.08f, 0.22f};
    ps.main.startColor = {Color{1, 1, 1, 0.75f}, Color{1, 0.9f, 0.6f, 0.9f}};
    ps.main.startRotation = {0, 360};
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // Seven a second, each living 5 to 8 seconds, settles at roughly 35 to 56 sparkles alive at
    // once. Raising the rate or the lifetime raises that load in proportion.
    ps.emission.rateOverTime = 7;
    ps.shape.type = ParticleSystem::ShapeType::Box;
    ps.shape.boxSize = {14, 0.5f};
    ps.colorOverLifetime.enabled = true;
    ps.sprite = UiKit(scene).sprite("World/star");
    sparkles = &particles;
}

// Draws the coins at the left and the best height at the right, and stores both number texts in
// the tab manager. The tab manager must therefore exist first, although the bar's holder is
// created before the shop to lie beneath the dialogs.
void addTopBar(Scene& scene, SceneObject& canvas, TabManager& tabs) {
    UiKit kit(scene);
    SceneObject& bar = canvas.createChild("topBar");
    UiKit::fill(bar);
    UiImage& coins = kit.image(bar, "coins", "UI/button", {0, 1}, {200, -100}, {320, 110}, Color{0, 0, 0, 0.28f});
    coins.raycastTarget = false;
    kit.image(coins.object(), "icon", "UI/iconCoin", {0, 0.5f}, {58, 0}, {84, 84}).raycastTarget = false;
    tabs.coinText = UiKit::label(coins.object(), "coinText", {0, 0.5f}, {200, 2}, {180, 90}, 54, kHome.text,
                                 TextAlign::MiddleLeft, true);
    tabs.coinText->singleLine = true;  // a rich player's coins shrink rather than break
    UiImage& best = kit.image(bar, "best", "UI/button", {1, 1}, {-200, -100}, {320, 110}, Color{0, 0, 0, 0.28f});
    best.raycastTarget = false;
    kit.image(best.object(), "icon", "UI/iconTrophy", {0, 0.5f}, {58, 0}, {80, 80}).raycastTarget = false;
    tabs.heightText = UiKit::label(best.object(), "heightText", {0, 0.5f}, {200, 2}, {180, 90}, 50, kHome.text,
                                   TextAlign::MiddleLeft, true);
    tabs.heightText->singleLine = true;
    // Asked once, while the scene is built: with no best run kept at that moment the bar simply
    // has no watch button until the scene is built again.
    if (WatchRequest::bestRunKept(scene))
        addWatchButton(kit, bar, "bestRunButton", kTop, {0, -100}, {300, 100}, kViolet, WatchRequest::Run::Best);
}

// A preview card of the home panel that opens the shop at a page.
UiImage& previewCard(Scene& scene, SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Word caption,
                     SplashManager& splash, int tab, Color tint) {
    // Returns the picture inside the card, not the card itself, because the caller stores it in
    // the SplashManager as the image for that kind of item.
    UiKit kit(scene);
    UiImage& card = kit.image(parent, name, "UI/panel", kCentre, position, size, tint);
    auto& button = card.object().addComponent<Button>();
    // The picture takes 72% of the card, so a 300 by 280 card holds one of 216 by about 202. It is
    // raised by 26 to leave room for the caption, and it ignores touches so that the card's button
    // gets them.
    UiImage& picture = kit.image(card.object(), "picture", "", kCentre, {0, 26}, size * 0.72f);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Text& words = UiKit::label(card.object(), "caption", kBottom, {0, 44}, {size.x, 60}, 40, kHome.text,
                               TextAlign::MiddleCenter, true);
    words.singleLine = true;
    Words::show(words, caption);
    floatClip(card.object(), 14);
    // A plain pointer is captured, so the SplashManager has to outlive the card's button; here
    // both belong to the same scene.
    SplashManager* s = &splash;
    button.onClick.addListener([s, tab] { s->changeSet(tab); });
    return picture;
}

// Builds the code dialog with its manager on the panel itself, so the field, the error line and
// both buttons are descendants of the object that owns the manager. That is why the listeners can
// hold a plain pointer to it.
void addCodePanel(Scene& scene, SceneObject& canvas, TabManager& tabs, SceneObject*& panelOut) {
    UiKit kit(scene);
    SceneObject& panel = UiKit::cover(canvas, "code", kHome.dimmer).object();
    auto& manager = panel.addComponent<CodeManager>();
    manager.tab = tabs;
    UiImage& card = kit.image(panel, "card", "UI/panel", kCentre, {0, 200}, {820, 640}, kHome.paper);
    SceneObject& c = card.object();
    Words::show(UiKit::label(c, "title", kTop, {0, -100}, {720, 100}, 56, kHome.ink, TextAlign::MiddleCenter, true),
                Word::EnterCode);
    UiImage& field = kit.image(c, "field", "UI/button", kCentre, {0, 20}, {660, 130}, Color{0.88f, 0.86f, 0.95f, 1});
    Text& typed = UiKit::label(field.object(), "text", kCentre, {0, 0}, {600, 110}, 56, kHome.ink);
    auto& input = field.object().addComponent<InputField>();
    input.textComponent = typed;
    input.characterLimit = 20;
    manager.code = input;
    Text& error = UiKit::label(c, "error", kCentre, {0, -90}, {700, 70}, 40, kHome.pink, TextAlign::MiddleCenter, true);
    Words::show(error, Word::WrongCode);
    // The error text gets its words now but starts hidden. The manager receives the object rather
    // than the text, since all it needs in order to show or hide the message is the object.
    error.object().setActive(false);
    manager.error = error.object();
    Button& send = kit.button(c, "send", kBottom, {150, 110}, {320, 130}, kHome.green, Word::Ok, 54, kHome.text,
                              kHome.captionOffset);
    send.onClick.addListener([m = &manager] { m->sendCode(); });
    Button& close = kit.button(c, "closeCode", kBottom, {-190, 110}, {300, 130}, kHome.muted, Word::CloseCaps, 46,
                               kHome.text, kHome.captionOffset);
    close.onClick.addListener([m = &manager] { m->closeCode(); });
    // Switched off only after everything is wired, so the dialog is complete the first time it is
    // shown.
    panel.setActive(false);
    panelOut = &panel;
}

// A blob's look on the interface that blinks now and then (its closed-eyes look from the store).
void blinkingFace(UiKit& kit, UiImage& face, int look) {
    // Looks count from 0 and the art from 1: look 0 uses "Player/1" and "Player/closed1".
    const std::string n = std::to_string(look + 1);
    addFaceBlink(face, kit.sprite("Player/" + n), kit.sprite("Player/closed" + n));
}

// The intro shown on the first visit after start-up: three hopping, blinking blobs and a blinking
// hint, until a tap.
void addIntro(SceneObject& canvas, SplashManager& splash) {
    UiKit kit(canvas.scene());
    SceneObject& intro = UiKit::cover(canvas, "intro", Color{0.05f, 0.03f, 0.13f, 0.82f}).object();
    intro.addComponent<CanvasGroup>();  // the home intro fades it
    // The three tables are read with the same index, one entry per blob. Looks 2, 0 and 5 give the
    // art "Player/3", "Player/1" and "Player/6", and the middle blob is drawn larger, at 330
    // instead of 240.
    const int looks[] = {2, 0, 5};
    const Vec2 places[] = {{-300, 160}, {0, 260}, {300, 140}};
    const float hops[] = {0.42f, 0.47f, 0.39f};  // out of step with each other
    for (int k = 0; k < 3; ++k) {
        UiImage& blob = kit.image(intro, "introPlayer" + std::to_string(k), "Player/" + std::to_string(looks[k] + 1),
                                  kCentre, places[k], k == 1 ? Vec2{330, 330} : Vec2{240, 240});
        blob.preserveAspect = true;
        blob.raycastTarget = false;
        auto& hop = blob.object().addComponent<LoopAnimation>();
        hop.posY = AnimationCurve::smoothPoints({{0, 0}, {1, 60}});
        hop.loopTime = hops[k];
        blinkingFace(kit, blob, looks[k]);
        // The home intro clip depends on this list: it finds the cover as the parent of the first
        // entry, and it uses each blob's place in the list to choose which way it turns.
        splash.playersIntro.push_back(blob.object());
    }
    // The home's own title shows through the intro: the intro has none of its own.
    Text& hint =
        UiKit::label(intro, "introHint", kCentre, {0, -330}, {900, 90}, 52, kGold, TextAlign::MiddleCenter, true);
    Words::show(hint, Word::TapToStart);
    hint.object().addComponent<DotFlash>().text = hint;
}

// The flow's own clip, the home intro: a short animation that plays after the tap that ends the intro
// and at every return home. The intro's blobs leap up out of the screen while its cover fades, and the
// home panel settles into place from a little nearer.
void addHomeIntro(SplashManager& splash, SceneObject& panel) {
    auto& own = splash.object().addComponent<Animation>();
    AnimationClip clip("Intro", kHomeIntroSeconds);
    // The cover is reached through the first blob, so addIntro must have run before and the blobs
    // must stay direct children of the cover. With an empty list the clip has no fade and no
    // leaps, only the settling panel.
    SceneObject* intro = splash.playersIntro.empty() ? nullptr : splash.playersIntro.front()->parent();
    if (intro) {
        Ref<CanvasGroup> fade(intro->getComponent<CanvasGroup>());
        Ref<SceneObject> introRef(*intro);
        // The cover stays full for 0.15 s, then fades out by 0.6 s, shortly after the blobs finish
        // leaping at 0.55 s. The clip's length must not drop below 0.6 s, or the cover would not
        // finish fading.
        clip.add(AnimationTrack::custom(AnimationCurve::smoothPoints({{0, 1}, {0.15f, 1}, {0.6f, 0}}),
                                        [fade, introRef](float v) {
                                            if (fade) fade->alpha = v;
                                            // Set on every step, in both directions: the cover
                                            // goes off once it is practically invisible, and
                                            // replaying the clip from its start switches it on
                                            // again.
                                            if (introRef) introRef->setActive(v > 0.001f);
                                        }));
    }
    for (std::size_t k = 0; k < splash.playersIntro.size(); ++k) {
        Ref<LoopAnimation> hop(splash.playersIntro[k]->getComponent<LoopAnimation>());
        if (!hop) continue;
        // Blobs 0, 1 and 2 get -25, 0 and 25 degrees, so the outer two tip to opposite sides and
        // the middle one goes straight up. The cast has to come before the subtraction, because an
        // unsigned 0 minus 1 would wrap to a huge number.
        const float turn = (static_cast<float>(k) - 1) * 25;
        clip.add(AnimationTrack::custom(AnimationCurve::smoothPoints({{0, 0}, {0.55f, 1}}), [hop, turn](float v) {
            if (!hop) return;
            hop->stopAllRoutines();  // the leap takes over from the hop
            Transform& t = hop->transform();
            // The squared value makes the leap start slowly and speed up: at 0.5 the blob is 375
            // units up, at 1 the full 1500. Each step is measured from the hop's start position,
            // not from the last frame, so frame rate does not change the path.
            t.setLocalPosition(hop->startPosition + Vec3{0, kIntroLeap * v * v, 0});
            t.setLocalEulerAngles({0, 0, turn * v});
        }));
    }
    Ref<SceneObject> home(panel);
    // The panel shrinks from 108% to its true size over the whole clip, so the scale is exactly 1
    // when the clip ends.
    clip.add(
        AnimationTrack::custom(AnimationCurve::smoothPoints({{0, 1.08f}, {kHomeIntroSeconds, 1}}), [home](float k) {
            if (home) home->transform().setLocalScale({k, k, 1});
        }));
    own.addClip(std::move(clip));
}

// The play button pulses now and then (ButtonAnimation), starting a second after the home shows.
void addPlayPulse(SceneObject& play) {
    play.addComponent<ButtonAnimation>().delay = 1;
}

// The chosen blob's open and closed looks (the open one twice for a look that never closes its eyes).
std::pair<SpriteRef, SpriteRef> heroLooks(const UiKit& kit, int look) {
    const std::string n = std::to_string(look + 1);
    SpriteRef open = kit.sprite("Player/" + n);
    SpriteRef closed = kit.sprite("Player/closed" + n);
    return {open, closed ? closed : open};
}

// Without a profile store, or with no choice saved, this is look 0, the first blob.
int chosenLook(Scene& scene) {
    const auto* profile = scene.engine().tryService<ProfileStore>();
    return profile ? profile->getInt("Player", 0) : 0;
}

SceneObject& addTransition(SceneObject& canvas) {
    SceneObject& cover = UiKit::cover(canvas, "transition", kHomeBack).object();
    auto& group = cover.addComponent<CanvasGroup>();
    group.alpha = 0;
    auto& animation = cover.addComponent<Animation>();
    AnimationClip clip("Transition", 2);
    // The cover fades in by 0.85 s, is fully opaque until 1.15 s and fades out again by 2 s. Those
    // 0.3 s in the middle are the time when a change of what lies beneath cannot be seen.
    clip.add(UiTracks::canvasGroupAlpha("", AnimationCurve::smoothPoints({{0, 0}, {0.85f, 1}, {1.15f, 1}, {2, 0}})));
    // The object is on from the clip's start and goes off at 1.9 s, when the fade has only a few
    // percent left, so it is not left lying over the screen.
    clip.add(AnimationTrack::active("", AnimationCurve::stepPoints({{0, 1}, {1.9f, 0}})));
    animation.addClip(std::move(clip));
    cover.setActive(false);
    return cover;
}

}  // namespace

void buildHomeScene(Scene& scene) {
    Scene::BuildScope scope(scene);
    // The previews show the player's own look, even after a game killed mid-tutorial.
    if (auto* profile = scene.engine().tryService<ProfileStore>()) Tutorial::putBackChosenLook(*profile);
    TabManager* unused = nullptr;
    MaterialRef gradient;
    SceneObject* sparkles = nullptr;
    buildWorld(scene, unused, gradient, sparkles);

    UiKit kit(scene);
    // Three layers numbered 0, 1 and 3: the shop's pages, then the home panel with the intro, then
    // the top bar with the dialogs and the transition cover.
    SceneObject& shopCanvas = kit.canvas("Canvas", 0, true);
    SceneObject& homeCanvas = kit.canvas("HomeCanvas", 1, true);
    SceneObject& topCanvas = kit.canvas("TopCanvas", 3, true);

    // The top bar is created first on its canvas, so the dialogs lie above it.
    SceneObject& barHolder = topCanvas.createChild("bar");
    UiKit::fill(barHolder);
    // The shop comes before the rest of the interface because its tab manager is needed by the top
    // bar, the SplashManager, the code panel and the chest screen.
    TabManager& tabs = addShop(scene, shopCanvas, topCanvas);
    tabs.gradient = gradient;
    tabs.particles = *sparkles;
    addTopBar(scene, barHolder, tabs);

    SceneObject& flow = scene.createObject("SplashManager");
    auto& splash = flow.addComponent<SplashManager>();
    splash.tabManager = tabs;
    // The header is looked up from two levels above the tab manager, so this line depends on the
    // tree addShop builds. The back button further down dereferences the result, so a renamed or
    // moved "tabHome" has to be changed here as well.
    splash.tabHome = tabs.object().parent()->parent()->findChild("tabHome");
    kit.addSound(flow, "Sounds/fanfare");
    kit.addSound(flow, "Sounds/whoosh");
    // The sources are told apart by the order they were added: first the fanfare, then the whoosh.
    // Swapping the two addSound calls, or adding a sound before them, would change which one plays
    // at the opening.
    auto sources = flow.getComponents<AudioSource>();
    splash.openingSound = sources[0];
    splash.source = sources[1];
    SceneObject& audio = flow.createChild("audio");
    kit.addSound(audio, "Sounds/buttonIn");
    splash.audio = audio;

    // The home panel.
    SceneObject& panel = UiKit::cover(homeCanvas, "homepanel", kHomeBack).object();
    splash.homepanel = panel;
    kit.image(panel, "glowA", "UI/buttonRound", {0, 1}, {60, -420}, {900, 900}, Color{1.0f, 0.35f, 0.6f, 0.18f})
        .raycastTarget = false;
    kit.image(panel, "glowB", "UI/buttonRound", {1, 0}, {-40, 520}, {1000, 1000}, Color{0.3f, 0.6f, 1.0f, 0.16f})
        .raycastTarget = false;
    kit.image(panel, "glowC", "UI/buttonRound", kCentre, {0, 200}, {760, 760}, Color{1, 1, 1, 0.06f}).raycastTarget =
        false;
    // The shadow is the same word drawn first, 6 units right of and 6 below the title, so the
    // title lies over it. Text, size and box must be kept the same in both.
    UiKit::label(panel, "titleShadow", kTop, {66, -316}, {880, 160}, 118, Color{0, 0, 0, 0.3f}, TextAlign::MiddleCenter,
                 true)
        .text = "GLOOMHOP";
    UiKit::label(panel, "title", kTop, {60, -310}, {880, 160}, 118, kHome.text, TextAlign::MiddleCenter, true).text =
        "GLOOMHOP";

    // The chosen player, big; tapping it opens the players' page.
    UiImage& shadow = kit.image(panel, "shadow", "UI/buttonRound", kCentre, {60, 20}, {300, 60}, Color{0, 0, 0, 0.3f});
    shadow.raycastTarget = false;
    SceneObject& hero = panel.createChild("player");
    UiKit::place(hero, kCentre, {60, 230}, {400, 400});
    auto& heroButton = hero.addComponent<Button>();
    heroButton.transition = Selectable::Transition::None;
    UiImage& heroImage = hero.addComponent<UiImage>();
    heroImage.preserveAspect = true;
    floatClip(hero, 26);
    // Page 2 holds the players; the two preview cards below open pages 0 and 1. These numbers must
    // follow any change in the order of the shop's pages.
    heroButton.onClick.addListener([s = &splash] { s->changeSet(2); });
    splash.playerImage = heroImage;
    // The chosen blob blinks; its looks follow the choice when the shop closes.
    const auto [heroOpen, heroClosed] = heroLooks(kit, chosenLook(scene));
    Ref<EyeBlink> heroBlink(addFaceBlink(heroImage, heroOpen, heroClosed));
    Words::show(UiKit::label(panel, "playerCaption", kCentre, {60, -30}, {500, 70}, 44, kHome.soft,
                             TextAlign::MiddleCenter, true),
                Word::Blobs);

    splash.effectImage = previewCard(scene, panel, "effectCard", {-190, -250}, {300, 280}, Word::Blasts, splash, 0,
                                     Color{1, 0.5f, 0.45f, 0.5f});
    splash.environmentImage = previewCard(scene, panel, "environmentCard", {310, -250}, {300, 280}, Word::Worlds,
                                          splash, 1, Color{0.4f, 0.6f, 1.0f, 0.5f});

    // The word sits right of the middle, clear of the play mark.
    Button& play = kit.button(panel, "play", kBottom, {60, 470}, {600, 200}, kHome.green, Word::Play, 90, kHome.text,
                              kHome.captionOffset + Vec2{40, 0});
    kit.image(play.object(), "icon", "UI/iconPlay", {0, 0.5f}, {100, 4}, {110, 110}).raycastTarget = false;
    // The word keeps its middle and stays clear of the mark: a longer one shrinks.
    UiKit::place(*play.object().findChild("text"), kCentre, kHome.captionOffset + Vec2{40, 0}, {350, 200});
    addPlayPulse(play.object());

    // The bottom row: chest, quests, achievements, scores, centred under the title, the player and PLAY
    // (all beside the menu column).
    Button& chest = kit.iconButton(panel, "chestButton", "UI/iconChest", kBottom, {-270, 230}, 170, kGold);
    UiImage& badge = kit.image(chest.object(), "circle", "UI/buttonRound", {1, 1}, {-22, -22}, {62, 62}, kHome.pink);
    badge.raycastTarget = false;
    UiKit::label(badge.object(), "mark", kCentre, {0, 2}, {60, 60}, 42, kHome.text, TextAlign::MiddleCenter, true)
        .text = "!";
    tabs.circle = badge.object();
    auto& keysAnimation = chest.object().addComponent<Animation>();
    AnimationClip wiggle("KeysAnimation", 1.4f, WrapMode::Loop);
    // The chest shakes during the first 0.4 s and then rests for a full second before the loop
    // repeats. It begins and ends at angle 0, so there is no jump between rounds.
    wiggle.add(AnimationTrack::rotationZ(
        "", AnimationCurve::smoothPoints({{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 6}, {0.4f, 0}, {1.4f, 0}})));
    keysAnimation.addClip(std::move(wiggle));
    tabs.chestAnimation = keysAnimation;

    SceneObject& quests = addQuestListScreen(scene);
    Button& questButton = kit.iconButton(panel, "questButton", "UI/iconQuest", kBottom, {-50, 230}, 170, kHome.blue);
    // The list is built once and only switched on by the tap; the Ref makes the tap harmless if
    // the list has been destroyed.
    questButton.onClick.addListener([q = Ref<SceneObject>(quests)] {
        if (q) q->setActive(true);
    });

    Button& achievements =
        kit.iconButton(panel, "achievementsButton", "UI/iconStar", kBottom, {170, 230}, 170, kViolet, 0.62f);
    Button& scores = kit.iconButton(panel, "scoresButton", "UI/iconTrophy", kBottom, {390, 230}, 170, kHome.pink);
    // The leaderboard's id is looked up at the tap, not while the scene is built.
    scores.onClick.addListener(
        [s = &scene] { LeaderboardInformations::openLeaderboard(*s, GPGSIds::of(*s).leaderboard_up); });

    const std::pair<Button*, Word> rowCaptions[] = {{&chest, Word::ChestsTitle},
                                                    {&questButton, Word::Quests},
                                                    {&achievements, Word::Awards},
                                                    {&scores, Word::Scores}};
    for (const auto& [button, words] : rowCaptions) {
        // The captions are 220 wide, exactly the step between the buttons, so neighbours meet
        // without overlapping. Staying on a single line keeps a long word from growing into a
        // second row.
        Text& caption = UiKit::label(button->object(), "caption", kBottom, {0, -28}, {220, 44}, 30, kHome.text,
                                     TextAlign::MiddleCenter, true);
        caption.singleLine = true;
        Words::show(caption, words);
    }

    SceneObject* codePanel = nullptr;
    addCodePanel(scene, topCanvas, tabs, codePanel);

    // The note shown now and then, about where the scores go; without a true one it never shows.
    const std::optional<Word> note = ScoresNote::words(scene.engine().tryService<GameServices>());
    UiImage& sorry = kit.image(panel, "sorry", "UI/button", kTop, {70, -470}, {820, 110}, Color{0, 0, 0, 0.35f});
    Text& noteText = UiKit::label(sorry.object(), "text", kCentre, {-40, 0}, {700, 110}, 34, kHome.text);
    if (note) Words::show(noteText, *note);
    Button& hideSorry =
        kit.iconButton(sorry.object(), "closeSorry", "UI/iconClose", {1, 0.5f}, {-60, 0}, 80, kHome.pink);
    hideSorry.onClick.addListener([o = Ref<SceneObject>(sorry.object())] {
        if (o) o->setActive(false);
    });
    sorry.object().setActive(false);
    // The panel is built and hidden either way, but the SplashManager learns of it only when there
    // is something to say; this is what keeps an empty note from being shown.
    if (note) splash.sorry = sorry.object();

    // The shop's back button, on its header.
    SceneObject& header = *splash.tabHome;
    Button& back = kit.iconButton(header, "back", "UI/iconHome", {0, 1}, {110, -240}, 130, Color{1, 1, 1, 0.3f});
    // The shop is closed first, then the chosen look is read afresh from the profile, so a blob
    // picked in the shop is the one that blinks on the home panel. The kit is captured by copy
    // because the local one is gone when the build returns.
    back.onClick.addListener([s = &splash, heroBlink, kit] {
        s->closeChangeSet();
        if (heroBlink) {
            const auto [open, closed] = heroLooks(kit, chosenLook(s->scene()));
            setFaceBlinkLooks(*heroBlink, open, closed);
        }
    });
    // The home panel is what shows first, so the shop's header waits switched off.
    header.setActive(false);

    // The intro is added after the home panel on the same canvas and so covers it. It has to come
    // before addHomeIntro, which reads the blobs stored here.
    addIntro(homeCanvas, splash);
    addHomeIntro(splash, panel);
    // Created after the bar and the code panel on the top canvas, so the fade covers them too.
    splash.transition = addTransition(topCanvas).getComponent<Animation>();

    ChestAwardManager& chests = addChestScreen(scene, tabs);
    chest.onClick.addListener([c = &chests] { openChestScreen(*c); });

    // The menus (exit dialog, two-player and sound switches, rating, credits, the code panel's button,
    // links) hang on the home panel's left edge.
    ButtonManager& menus = addHomeMenus(scene, panel);
    // The play and achievements buttons were made long before this manager existed, so their taps
    // are attached only here. Both hold a Ref and do nothing once the manager is gone.
    Ref<ButtonManager> buttons(menus);
    play.onClick.addListener([buttons] {
        if (buttons) buttons->Play();  // through the loading screen
    });
    achievements.onClick.addListener([buttons] {
        if (buttons) buttons->openQuests();
    });
    addLeaderboardScreen(scene);
    addAchievementsScreen(scene);
    addFrameRateDisplay(scene);
}

}  // namespace gloom
