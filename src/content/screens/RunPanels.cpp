#include "content/screens/RunPanels.h"

#include <string>

#include "content/screens/GhostSwitch.h"
#include "content/screens/UiKit.h"
#include "content/screens/WatchButton.h"
#include "core/GameOverManager.h"
#include "core/PlayerManager.h"
#include "frontend/ButtonManager.h"
#include "frontend/DarkInitManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/LeaderboardInformations.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/IntroCountdown.h"
#include "progression/ExtraCounterManager.h"
#include "world/ResetManager.h"
#include "world/TwoPlayerEnd.h"

namespace gloom {

using namespace ui;

namespace {

constexpr Color kCounterBack{0.10f, 0.07f, 0.20f, 0.7f};
constexpr Color kIntroHintPlate{0.06f, 0.03f, 0.14f, 0.82f};

// Opening and closing clips of a panel: "PauseIn" shows `part` and grows it into place; "PauseOut"
// shrinks it and hides it. They run in real time (the game is paused meanwhile).
Animation& panelClips(SceneObject& root, const std::string& part) {
    auto& animation = root.addComponent<Animation>();
    animation.unscaledTime = true;
    AnimationClip in("PauseIn", 0.25f);
    in.add(AnimationTrack::active(part, AnimationCurve::stepPoints({{0, 1}})));
    in.add(AnimationTrack::scale(part, AnimationCurve::smoothPoints({{0, 0.7f}, {0.18f, 1.04f}, {0.25f, 1}})));
    animation.addClip(std::move(in));
    AnimationClip out("PauseOut", 0.2f);
    out.add(AnimationTrack::scale(part, AnimationCurve::smoothPoints({{0, 1}, {0.2f, 0.7f}})));
    out.add(AnimationTrack::active(part, AnimationCurve::stepPoints({{0, 1}, {0.2f, 0}})));
    animation.addClip(std::move(out));
    return animation;
}

// A one-off burst of `count` particles of the sprite `look` around the blob.
ParticleSystem& effect(const UiKit& b, SceneObject& parent, const std::string& name, const std::string& look, Color a,
                       Color c, int count, float speed, float size, float life) {
    SceneObject& o = parent.createChild(name);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = {life * 0.6f, life};
    ps.main.startSpeed = {speed * 0.4f, speed};
    ps.main.startSize = {size * 0.6f, size};
    ps.main.startRotation = {0, 360};
    ps.main.startColor = {a, c};
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ParticleSystem::Burst burst;
    burst.count = count;
    ps.emission.bursts = {burst};
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.4f;
    ps.sizeOverLifetime.enabled = true;
    ps.colorOverLifetime.enabled = true;
    ps.sprite = b.sprite(look);
    return ps;
}

void loadScene(Scene& scene, const std::string& name) {
    SceneManager& scenes = scene.engine().scenes();
    if (scenes.hasScene(name)) scenes.load(name);
}

void buildHud(UiKit& b, SceneObject& hud, PlayerManager& p) {
    // Height, at the top in the middle.
    SceneObject& heightBack = b.panel(hud, "heightPanel", kTop, {0, -95}, {440, 120}, kShade);
    heightBack.getComponent<UiImage>()->raycastTarget = false;
    Text& height =
        b.label(heightBack, "heightText", kCentre, {0, 0}, {420, 110}, 70, kText, TextAlign::MiddleCenter, true);
    height.text = "0 km";
    p.heightText = height;

    // Life, top left: a heart, the bar and the number; the hit pulse "life" on the group.
    SceneObject& lifeGroup = hud.createChild("lifeGroup");
    UiKit::place(lifeGroup, kTopLeft, {230, -95}, {400, 110});
    b.icon(lifeGroup, "heart", "UI/iconHeart", kCentre, {-150, 0}, 86);
    Slider& lifeBar = b.bar(lifeGroup, "lifeSlider", kCentre, {30, 0}, {240, 40}, kPink, false);
    lifeBar.setValue(1);
    p.lifeSlider = lifeBar;
    Text& lifeText =
        b.label(lifeGroup, "lifeText", kCentre, {30, 0}, {240, 40}, 34, kText, TextAlign::MiddleCenter, true);
    lifeText.text = "100";
    p.lifeText = lifeText;
    auto& pulse = lifeGroup.addComponent<Animation>();
    AnimationClip hit("LifeHit", 0.35f);
    hit.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 1}, {0.1f, 1.18f}, {0.35f, 1}})));
    pulse.addClip(std::move(hit));
    p.life = pulse;

    // The power-up bar, under the height.
    Slider& power = b.bar(hud, "slider", kTop, {0, -185}, {360, 22}, kBlue, false);
    power.setValue(0);
    p.slider = power;

    // The ghost-escape text.
    // Low enough to stay clear of the height panel in a two-player half screen.
    // Narrow enough to stay clear of the pause button in a two-player half screen too.
    Text& thug = b.label(hud, "thugText", kCentre, {0, 200}, {700, 140}, 96, kGold, TextAlign::MiddleCenter, true);
    thug.singleLine = true;
    Words::show(thug, Word::ThugLife);
    thug.object().setActive(false);
    p.thugText = thug.object();

    // The pause button, on the left under the life bar (the back key pauses too).
    Button& pause = b.iconButton(hud, "pauseButton", "UI/iconPause", kTopLeft, {84, -215}, 112, kShade, 0.55f);
    pause.onClick.addListener([player = Ref<PlayerManager>(p)] {
        if (player && !player->pause) player->callPauseTrigger(true);  // as the back key
    });

    // The pop-up counter of chests and keys, on the left under the pause button.
    SceneObject& popUp = hud.createChild("extraCounter");
    UiKit::place(popUp, kTopLeft, {110, -335}, {180, 90});
    auto& extra = popUp.addComponent<ExtraCounterManager>();
    for (int i = 0; i < 2; ++i) {
        const bool keys = i == 1;
        SceneObject& group =
            b.panel(popUp, keys ? "keysGroup" : "chestsGroup", kCentre, {0, 0}, {180, 90}, kCounterBack);
        group.getComponent<UiImage>()->raycastTarget = false;
        b.icon(group, "icon", keys ? "UI/iconKey" : "UI/iconChest", kCentre, {-45, 0}, 70);
        Text& count = b.label(group, keys ? "keys" : "chests", kCentre, {40, 0}, {90, 80}, 48, kText,
                              TextAlign::MiddleCenter, true);
        count.singleLine = true;
        (keys ? extra.keys : extra.chests) = count;
        group.setActive(false);
    }
    p.extraCounter = extra;
}

void buildCounters(UiKit& b, SceneObject& countersCanvas, PlayerManager& p) {
    // Coins and explosions, top right; they slide in from the right when the intro is over.
    SceneObject& group = countersCanvas.createChild("countersGroup");
    UiKit::place(group, kTopRight, {260, -100}, {340, 200});  // off screen until the intro is over
    p.countersGroup = group;
    p.UITexts.clear();
    const char* looks[2] = {"UI/iconCoin", "Items/explosion"};
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 45.0f : -50.0f;
        b.icon(group, i == 0 ? "coinIcon" : "explosionIcon", looks[i], kCentre, {-100, y}, 76);
        Text& t = b.label(group, "UITexts" + std::to_string(i), kCentre, {50, y}, {220, 90}, 60, kText,
                          TextAlign::MiddleLeft, true);
        t.text = std::to_string(p.counters[static_cast<std::size_t>(i)]);
        p.UITexts.emplace_back(t);
    }
    auto& entrance = countersCanvas.addComponent<Animation>();
    entrance.unscaledTime = true;
    AnimationClip in("CountersIn", 0.6f);
    in.add(AnimationTrack::positionX("countersGroup",
                                     AnimationCurve::smoothPoints({{0, 260}, {0.45f, -210}, {0.6f, -190}})));
    entrance.addClip(std::move(in));
    p.countersAnimation = entrance;
}

void buildPausePanel(UiKit& b, Scene& scene, PlayerManager& p) {
    SceneObject& root = b.canvas("pauseAnimation", 30);
    b.addSound(root, "Sounds/pauseIn");
    b.addSound(root, "Sounds/pauseOut");
    Animation& clips = panelClips(root, "Panel");
    p.pauseAnimation = clips;

    SceneObject& dim = UiKit::cover(root, "Panel", kDimmer).object();
    SceneObject& card = b.panel(dim, "card", kCentre, {0, 0}, {860, 1160}, kCard);
    Text& title = b.label(card, "title", kTop, {0, -120}, {760, 130}, 92, kGold, TextAlign::MiddleCenter, true);
    Words::show(title, Word::Paused);
    Text& caption = b.label(card, "forceCaption", kTop, {0, -300}, {760, 80}, 46, kSoft);
    Words::show(caption, Word::JumpForce);
    Slider& force = b.bar(card, "force", kTop, {-60, -410}, {560, 54}, kGold, true);
    force.setMinValue(1);
    force.setMaxValue(6);
    force.setValue(3.5f);
    p.force = force;
    Text& forceText =
        b.label(card, "forceText", kTop, {310, -410}, {150, 90}, 60, kText, TextAlign::MiddleCenter, true);
    forceText.text = "3.5";
    p.forceText = forceText;
    Ref<PlayerManager> player(p);
    force.onValueChanged.addListener([player](float) {
        if (player) player->forceSliderValueChange();
    });

    // The ghost of the best run, on or off (hidden when there is none).
    Button& ghost = b.button(card, "ghostButton", kTop, {0, -580}, {560, 110}, kMuted, Word::GhostOn, 48);
    auto& ghostSwitch = card.addComponent<GhostSwitch>();
    ghostSwitch.button = ghost.object();
    ghostSwitch.caption = ghost.object().findChild("text")->getComponent<Text>();
    ghost.onClick.addListener([sw = Ref<GhostSwitch>(ghostSwitch)] {
        if (sw) sw->toggle();
    });

    Button& resume = b.button(card, "resumeButton", kTop, {0, -770}, {560, 150}, kGreen, Word::Resume, 64);
    resume.onClick.addListener([player] {
        if (player) player->callPauseTrigger(false);
    });
    Button& home = b.button(card, "homeButton", kTop, {0, -970}, {560, 130}, kPink, Word::Menu, 56);
    Scene* s = &scene;
    home.onClick.addListener([player, s] {
        if (player) player->callPauseTrigger(false);
        loadScene(*s, "scene 1");
    });
    dim.setActive(false);
}

void buildRevival(UiKit& b, Scene& scene, PlayerManager& p) {
    SceneObject& root = b.canvas("newLifeCanvas", 35);
    SceneObject& offer = UiKit::cover(root, "newLife", kDimmer).object();
    p.newLife = offer;
    SceneObject& card = b.panel(offer, "card", kCentre, {0, 60}, {860, 900}, kCard);
    Text& title = b.label(card, "title", kTop, {0, -120}, {760, 130}, 84, kGold, TextAlign::MiddleCenter, true);
    Words::show(title, Word::KeepGoing);
    b.icon(card, "heartIcon", "Items/heart", kTop, {0, -330}, 200);
    Ref<PlayerManager> player(p);
    Button& heart = b.button(card, "newLifeNoAd", kTop, {0, -560}, {640, 150}, kPink, "", 50);
    Text* heartText = heart.object().findChild("text")->getComponent<Text>();
    heartText->singleLine = true;  // "Use a heart to keep climbing" and its translations on one line
    heartText->minSize = 26;
    p.newLifeText = heartText;
    p.newLifeNoAd = heart.object();
    heart.onClick.addListener([player] {
        if (player) player->getNewLife(false);
    });
    Button& ad = b.button(card, "newLifeAd", kTop, {0, -560}, {600, 150}, kBlue, Word::Watch, 56);
    ad.onClick.addListener([player] {
        if (player) player->getNewLife(true);
    });
    ad.object().setActive(false);
    p.newLifeAd = ad.object();
    Button& discard = b.button(card, "discardButton", kTop, {0, -760}, {460, 120}, kMuted, Word::NoThanks, 48);
    discard.onClick.addListener([player] {
        if (player) player->discardNewLife();
    });
    offer.setActive(false);
    (void)scene;
}

// "NEW BEST!" on a ribbon between the title and the picture, pulsing, with twinkling stars and the
// best-height fanfare as it shows.
SceneObject& buildNewBest(UiKit& b, SceneObject& card) {
    SceneObject& ribbon = b.panel(card, "newBest", kTop, {0, -222}, {520, 88}, kPink);
    Text& words =
        b.label(ribbon, "newBestText", kCentre, {0, 2}, {500, 88}, 54, Color::white(), TextAlign::MiddleCenter, true);
    words.singleLine = true;
    Words::show(words, Word::NewBest);
    for (int side = -1; side <= 1; side += 2) {
        b.icon(ribbon, side < 0 ? "starLeft" : "starRight", "UI/iconStar", kCentre,
               {static_cast<float>(side) * 300.0f, 0}, 84);
    }
    auto& pulse = ribbon.addComponent<Animation>();
    AnimationClip clip("NewBestPulse", 1.2f);
    clip.setWrapMode(WrapMode::Loop);
    clip.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 1}, {0.6f, 1.08f}, {1.2f, 1}})));
    clip.add(AnimationTrack::rotationZ("starLeft", AnimationCurve::linear(0, 0, 1.2f, -90)));
    clip.add(AnimationTrack::rotationZ("starRight", AnimationCurve::linear(0, 0, 1.2f, 90)));
    pulse.addClip(std::move(clip));
    pulse.setDefaultClip("NewBestPulse");
    pulse.playAutomatically = true;
    AudioSource& fanfare = b.addSound(ribbon, "Sounds/fanfare");
    fanfare.playOnAwake = true;
    ribbon.setActive(false);
    return ribbon;
}

// One labelled count of the result: its icon, what it counts, and the figure on the right.
Text& resultRow(UiKit& b, SceneObject& card, int i, const std::string& look, Word what, float y) {
    SceneObject& row = b.panel(card, "resultRow" + std::to_string(i), kTop, {0, y}, {780, 100}, Color{1, 1, 1, 0.06f});
    b.icon(row, "resultIcon" + std::to_string(i), look, {0, 0.5f}, {60, 0}, 72);
    Text& label = b.label(row, "resultLabel" + std::to_string(i), {0, 0.5f}, {290, 0}, {360, 90}, 44, kSoft,
                          TextAlign::MiddleLeft);
    label.singleLine = true;
    Words::show(label, what);
    Text& value = b.label(row, "UITexts" + std::to_string(i + 2), {1, 0.5f}, {-190, 0}, {340, 90}, 54, kText,
                          TextAlign::MiddleRight, true);
    value.singleLine = true;
    return value;
}

void buildResult(UiKit& b, Scene& scene, PlayerManager& p) {
    SceneObject& root = b.canvas("gameOverCanvas", 20);
    // The level behind the result goes dim: nothing of it competes with the panel.
    UiKit::cover(root, "resultDimmer", kDimmer).raycastTarget = false;
    // Above the middle: the rating request is made only for a panel standing above 70.
    SceneObject& group = b.panel(root, "gameOverGroup", kCentre, {0, 40}, {900, 1560}, kSolidCard);
    group.addComponent<GameOverManager>().player = p;
    p.gameOverGroup = group;
    // The dimmer shows with the panel.
    root.transform().child(0)->object().setActive(false);
    p.resultDimmer = root.transform().child(0)->object();

    Text& title = b.label(group, "title", kTop, {0, -110}, {800, 130}, 96, kGold, TextAlign::MiddleCenter, true);
    Words::show(title, Word::GameOver);
    p.newBest = buildNewBest(b, group);
    p.playerImage = b.icon(group, "playerImage", "Player/1", kTop, {0, -410}, 230);

    // UITexts 2 (coins), 3 (explosions), 4 (height): each with what it counts.
    const std::string looks[3] = {"UI/iconCoin", "Items/explosion", "UI/iconTrophy"};
    const Word what[3] = {Word::ResultCoins, Word::ResultExplosions, Word::ResultHeight};
    for (int i = 0; i < 3; ++i) {
        p.UITexts.emplace_back(resultRow(b, group, i, looks[i], what[i], -610.0f - 112.0f * static_cast<float>(i)));
    }

    // The menus' end-of-run counters: the height in km (the rows show it already) and the coin-doubling
    // offer's label, which has no offer to go with it: both are kept out of sight.
    auto& buttons = group.addComponent<ButtonManager>();
    // It follows the player too, for the revival that reloads the run where it ended.
    buttons.playerManager = p.object();
    buttons.pos = p.object().transform().position();
    buttons.snapshotLine = [](std::string_view kind, Vec3 position) { return snapshotLine(kind, position); };
    SceneObject& unseen = group.createChild("unseen");
    UiKit::place(unseen, kTop, {0, 0}, {0, 0});
    buttons.text = b.label(unseen, "resultHeightText", kTop, {0, 0}, {700, 70}, 40, kSoft);
    buttons.doubleCoinText = b.label(unseen, "doubleCoinText", kTop, {0, 0}, {760, 60}, 36, kSoft);
    unseen.setActive(false);
    p.buttonManager = buttons;

    // The revival that reloads the run where it ended, paid with a heart.
    Button& resume =
        b.button(group, "continueButton", kTop, {0, -1000}, {640, 120}, kGold, Word::Continue, 54, kInk, {-40, 0});
    b.icon(resume.object(), "heart", "UI/iconHeart", {1, 0.5f}, {-110, 0}, 64);
    // The word keeps its place left of the heart and its cost: a longer one shrinks.
    UiKit::place(*resume.object().findChild("text"), kCentre, {-40, 0}, {416, 120});
    b.label(resume.object(), "cost", {1, 0.5f}, {-40, 0}, {60, 80}, 44, kInk, TextAlign::MiddleLeft, true).text = "1";
    Ref<ButtonManager> buttonsRef(buttons);
    resume.onClick.addListener([buttonsRef] {
        if (buttonsRef) buttonsRef->resetLife();
    });
    buttons.continueButton = resume.object();
    resume.object().setActive(false);

    Scene* s = &scene;
    // "Again" pulses now and then (ButtonAnimation), resting at 0.8 of its size: built larger by that much so
    // that at rest it matches "Menu".
    Button& retry = b.button(group, "retryButton", kTop, {-195, -1160}, {450, 162.5f}, kGreen, Word::Again, 72.5f);
    retry.onClick.addListener([s] { loadScene(*s, "gameE0"); });
    Button& menu = b.button(group, "menuButton", kTop, {195, -1160}, {360, 130}, kPink, Word::Menu, 58);
    menu.onClick.addListener([s] { loadScene(*s, "scene 1"); });
    // The leaderboard: signs in first when needed, then opens the in-game scores screen.
    Button& scores = b.button(group, "scoresButton", kTop, {0, -1320}, {750, 120}, kBlue, Word::Scores, 52);
    scores.onClick.addListener([s] { LeaderboardInformations::openLeaderboard(*s, GPGSIds::of(*s).leaderboard_up); });
    addWatchButton(b, group, "watchButton", kTop, {0, -1458}, {520, 110}, kViolet, WatchRequest::Run::Last);
    group.setActive(false);
}

void buildBigWin(UiKit& b, PlayerManager& p) {
    SceneObject& root = b.canvas("bigWinCanvas", 32);
    SceneObject& big = root.createChild("bigWin");
    UiKit::fill(big);
    panelClips(big, "Panel");
    p.bigWin = big;
    SceneObject& dim = UiKit::cover(big, "Panel", kDimmer).object();
    SceneObject& card = b.panel(dim, "card", kCentre, {0, 0}, {860, 980}, kCard);
    b.icon(card, "bigWinIcon", "Items/bigWin", kTop, {0, -300}, 360);
    Text& title = b.label(card, "title", kTop, {0, -560}, {780, 140}, 110, kGold, TextAlign::MiddleCenter, true);
    title.singleLine = true;
    Words::show(title, Word::BigWin);
    Ref<PlayerManager> player(p);
    Button& close = b.button(card, "bigWinClose", kTop, {0, -800}, {520, 150}, kGreen, Word::Great, 64);
    close.onClick.addListener([player] {
        if (player) player->closeBigWin();
    });
    dim.setActive(false);
    big.setActive(false);
}

void buildTwoPlayerScreens(UiKit& b, PlayerManager& p) {
    SceneObject& cameraCanvas = b.canvas("cameraCanvas", 5);
    p.cameraCanvas = cameraCanvas;
    SceneObject& end = b.canvas("endCanvas", 25);
    p.endCanvas = end;
    UiKit::cover(end, "dim", kDimmer);
    p.multiEndText.clear();
    for (int i = 0; i < 2; ++i) {
        Text& t = b.label(end, "multiEndText" + std::to_string(i), kCentre, {0, i == 0 ? -480.0f : 480.0f}, {900, 200},
                          120, i == 0 ? kGold : kSoft, TextAlign::MiddleCenter, true);
        p.multiEndText.emplace_back(t);
    }
    for (auto [word, into] : {std::pair{Word::Winner, &p.winnerWord}, std::pair{Word::Loser, &p.loserWord}}) {
        if (std::string shown = Words::of(p.scene(), word); !shown.empty()) *into = shown;
    }
    addTwoPlayerHome(b, end);
    end.setActive(false);
}

void buildIntroOverlay(UiKit& b, PlayerManager& p) {
    // Over the HUD and the quest pop-up, under every panel (pause, revival, result) that may open on it.
    SceneObject& root = b.canvas("darkInitCanvas", 14);
    UiImage& shade = UiKit::cover(root, "darkInit", Color{0.02f, 0.01f, 0.05f, 0.6f});
    shade.raycastTarget = false;
    SceneObject& dark = shade.object();
    auto& group = dark.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    // The hint on a plate of its own just above the blob, well below where the first rows come in.
    SceneObject& plate = b.panel(dark, "hintPlate", kCentre, kIntroHintPlace, kIntroHintSize, kIntroHintPlate);
    plate.getComponent<UiImage>()->raycastTarget = false;
    Text& hint = b.label(plate, "hint", kCentre, {0, 0}, kIntroHintSize - Vec2{40, 30}, 56, kText,
                         TextAlign::MiddleCenter, true);
    dark.addComponent<DarkInitManager>().texts = {Ref<Text>(hint)};
    // Taps count once the intro is over: its last seconds are counted down above the hint.
    Text& count = b.label(dark, "introCountdown", kCentre, kIntroHintPlace + Vec2{0, 300}, {300, 300}, 220, kGold,
                          TextAlign::MiddleCenter, true);
    auto& countdown = dark.addComponent<IntroCountdown>();
    countdown.label = count;
    countdown.endsAt = PlayerManager::COUNTERS_ANIMATION_DELAY;
    // It fades away as the intro ends.
    auto& fade = dark.addComponent<Animation>();
    AnimationClip clip("DarkInitFade", PlayerManager::COUNTERS_ANIMATION_DELAY);
    Ref<CanvasGroup> groupRef(group);
    const float end = PlayerManager::COUNTERS_ANIMATION_DELAY;
    clip.add(
        AnimationTrack::custom(AnimationCurve::linearPoints({{0, 1}, {end - 1.2f, 1}, {end, 0}}), [groupRef](float a) {
            if (groupRef) groupRef->alpha = a;
        }));
    clip.add(AnimationTrack::active("", AnimationCurve::stepPoints({{0, 1}, {end, 0}})));
    fade.addClip(std::move(clip));
    fade.playAutomatically = true;
    p.darkInit = dark;
}

void buildWorldEffects(UiKit& b, PlayerManager& p) {
    SceneObject& player = p.object();
    // The shield: a ring around the blob.
    SceneObject& shield = player.createChild("shieldEffect");
    shield.transform().setLocalPosition({0, 0, -0.2f});
    auto& ring = shield.addComponent<SpriteRenderer>(b.sprite("World/ring"));
    ring.color = Color{0.5f, 0.85f, 1.0f, 0.85f};
    if (ring.sprite && ring.sprite->worldSize().x > 0) {
        const float k = 1.5f / ring.sprite->worldSize().x;
        shield.transform().setLocalScale({k, k, 1});
    }
    shield.setActive(false);
    p.shieldEffect = shield;

    // The floating life change above the blob.
    SceneObject& change = player.createChild("dLifeText");
    change.transform().setLocalPosition({0, 0.9f, -0.3f});
    auto& changeText = change.addComponent<TextMesh>();
    changeText.characterSize = 0.32f;
    changeText.bold = true;
    changeText.color = Color{1, 0.55f, 0.6f, 1};
    p.dLifeText = changeText;

    p.dLife = effect(b, player, "dLife", "World/particle", kPink, Color{1, 0.8f, 0.85f, 1}, 10, 1.5f, 0.14f, 0.5f);
    p.sparkles = effect(b, player, "sparkles", "World/star", kGold, Color::white(), 16, 3.0f, 0.2f, 0.6f);
    p.exFesta = effect(b, player, "exFesta", "World/star", kGold, kPink, 28, 4.0f, 0.24f, 0.9f);
    p.thug = effect(b, player, "thug", "World/spark", kSoft, Color::white(), 18, 2.5f, 0.18f, 0.7f);
    p.destroyParticle = effect(b, player, "destroyParticle", "Hazards/deadlyBrick", kInk, Color{0.4f, 0.3f, 0.5f, 1},
                               12, 4.0f, 0.22f, 0.7f);
}

}  // namespace

SceneObject& buildRunPanels(Scene& scene, PlayerManager& player) {
    UiKit b(scene);
    SceneObject& hud = b.canvas("canvasUI", 10);
    player.canvasUI = hud;
    buildHud(b, hud, player);
    SceneObject& counters = b.canvas("countersCanvas", 11);
    player.countersCanvas = counters;
    buildCounters(b, counters, player);
    buildResult(b, scene, player);
    buildPausePanel(b, scene, player);
    buildRevival(b, scene, player);
    buildBigWin(b, player);
    buildTwoPlayerScreens(b, player);
    buildIntroOverlay(b, player);
    buildWorldEffects(b, player);
    return hud;
}

void addTwoPlayerHome(UiKit& b, SceneObject& end) {
    auto& leave = end.addComponent<TwoPlayerEnd>();
    Button& home = b.button(end, "endHome", kCentre, {0, 0}, {520, 150}, kGreen, Word::Home, 64);
    leave.home = home;
    home.onClick.addListener([target = Ref<TwoPlayerEnd>(leave)] {
        if (target) target->goHome();
    });
    Text& hint = b.label(end, "endHint", kCentre, {0, -150}, {900, 90}, 44, kSoft, TextAlign::MiddleCenter, true);
    hint.singleLine = true;
    Words::show(hint, Word::TapToGoOn);
}

}  // namespace gloom
