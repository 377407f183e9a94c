/*
 * Builds the chest screen, hidden, and runs the show when a chest is opened. addChestScreen lays
 * out the balances, the chest list, the reels and the close button, hands their references to
 * ChestAwardManager, and gives it the template for chest buttons. A press on such a button asks
 * its ChestManager to open; if that succeeds, the button plays its opening clip, the reels spin,
 * and calls delayed on the screen send the award flying, refresh the balances and settle the
 * reels. Those delays are tuned to the clip's timing, so the two must be changed together.
 */
#include "content/screens/ChestScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/screens/UiKit.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTracks.h"
#include "presentation/Celebration.h"
#include "presentation/PresentationSetup.h"
#include "progression/ChestAwardManager.h"
#include "progression/ChestManager.h"
#include "progression/Slot.h"
#include "progression/TabManager.h"
#include "world/ParticleTarget.h"

namespace gloom {

using namespace ui;

namespace {

constexpr Vec2 kChestSize{400, 540};

// Builds a one-shot effect: the continuous rate is 0, so particles come only from the single
// burst. It plays on awake, and the caller puts it in a group that starts inactive, which ties the
// burst to the moment the award is shown.
ParticleSystem& flight(SceneObject& parent, const std::string& name, SpriteRef look) {
    SceneObject& o = parent.createChild(name);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.playOnAwake = true;
    ps.main.looping = false;
    ps.main.duration = 1;
    ps.main.startLifetime = {3, 3.5f};
    ps.main.startSpeed = {1, 3};
    ps.main.startSize = {0.4f, 0.6f};
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {ParticleSystem::Burst{}};
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.sprite = std::move(look);
    o.addComponent<ParticleTarget>();
    return ps;
}

void flyAward(ChestAwardManager& screen, ChestManager& chest);

// The opening, on a chest button: the closed chest shakes, squashes and throws its lid open in a burst
// of light and confetti, then fades while the award it held pops up in its place.
constexpr const char* kOpenClip = "Open";
// Shared by the squash, the picture swap, the light, the award's pop, the confetti and the delay
// before the award flies, so they move together. Keep it between 0.3 and 0.5, because the curves
// below have fixed keys on either side of it.
constexpr float kLidUp = 0.42f;  // seconds into the opening (scaled time)
constexpr float kOpenSeconds = 1.0f;

// The root must already carry an Animation, as it is used here without a check. The tracks find
// their objects by child name, so renaming "opening", "chest", "glow" or one of the award objects
// breaks the clip.
void addOpening(SceneObject& root, UiKit& parts) {
    SceneObject& opening = root.createChild("opening");
    UiKit::place(opening, kCentre, {0, -10}, {360, 360});
    // Starts fully transparent; the light track below raises its alpha.
    UiImage& glow =
        parts.image(opening, "glow", "UI/buttonRound", kCentre, {0, 30}, {300, 300}, Color{1.0f, 0.86f, 0.4f, 0});
    glow.raycastTarget = false;
    UiImage& chest = parts.image(opening, "chest", "UI/iconChest", kCentre, {0, 20}, {280, 280});
    chest.raycastTarget = false;
    chest.preserveAspect = true;
    Celebration& party = addCelebration(root.scene(), opening, "celebration", {0, 40});
    party.count = 18;
    opening.setActive(false);

    auto& animation = *root.getComponent<Animation>();
    AnimationClip clip(kOpenClip, kOpenSeconds);
    // Shows the opening only while the clip runs: on at 0, off again at 1 second, after the chest
    // and light have faded at 0.9.
    clip.add(AnimationTrack::active("opening", AnimationCurve::stepPoints({{0, 1}, {kOpenSeconds, 0}})));
    // The swings shrink from 9 to 6 degrees and end upright at 0.36, just before the lid goes.
    clip.add(AnimationTrack::rotationZ(
        "opening/chest",
        AnimationCurve::linearPoints({{0, 0}, {0.06f, 9}, {0.14f, -9}, {0.22f, 7}, {0.3f, -6}, {0.36f, 0}})));
    // Height and width move in opposite directions to look like squash and stretch: at 0.3 the
    // chest is 0.84 high and 1.12 wide, and as the lid goes it is 1.12 high and 0.94 wide.
    clip.add(AnimationTrack::scaleY("opening/chest",
                                    AnimationCurve::smoothPoints({{0, 1}, {0.3f, 0.84f}, {kLidUp, 1.12f}, {0.6f, 1}})));
    clip.add(AnimationTrack::scaleX("opening/chest",
                                    AnimationCurve::smoothPoints({{0, 1}, {0.3f, 1.12f}, {kLidUp, 0.94f}, {0.6f, 1}})));
    // The tracks hold a Ref and test it, so a button destroyed in the middle of the clip leaves
    // nothing dangling.
    Ref<UiImage> look(chest);
    SpriteRef closed = parts.sprite("UI/iconChest"), open = parts.sprite("UI/iconChestOpen");
    // The curve's value picks the picture: 0 is the closed chest, while 1 and 2 both show the open
    // one.
    clip.add(AnimationTrack::custom(AnimationCurve::stepPoints({{0, 0}, {kLidUp, 1}, {0.75f, 2}}),
                                    [look, closed, open](float v) {
                                        if (!look) return;
                                        look->sprite = v < 0.5f ? closed : open;
                                    }));
    // The open chest stays solid until 0.6, by when the award has nearly reached full size, then
    // fades out by 0.9 to leave the award alone.
    clip.add(AnimationTrack::custom(AnimationCurve::linearPoints({{0, 1}, {0.6f, 1}, {0.9f, 0}}), [look](float a) {
        if (look) look->color.a = a;
    }));
    Ref<UiImage> light(glow);
    // Dark until the lid goes, then a quick flash up to 0.9 at 0.5 and a slow fade.
    clip.add(AnimationTrack::custom(AnimationCurve::linearPoints({{0, 0}, {kLidUp, 0}, {0.5f, 0.9f}, {0.9f, 0}}),
                                    [light](float a) {
                                        if (light) light->color.a = a;
                                    }));
    clip.add(
        AnimationTrack::scale("opening/glow", AnimationCurve::smoothPoints({{0, 0.3f}, {kLidUp, 0.3f}, {0.9f, 1.7f}})));
    // What the chest held pops up as the lid goes.
    for (const char* award : {"coinGroup", "heartGroup", "amountText"}) {
        // Held at zero until the lid goes, then overshoots to 1.15 at 0.62 and settles at 1 by
        // 0.8. Both groups get the track because the award is not known when the clip is built;
        // the group that stays inactive does not show.
        clip.add(AnimationTrack::scale(award,
                                       AnimationCurve::smoothPoints({{0, 0}, {kLidUp, 0}, {0.62f, 1.15f}, {0.8f, 1}})));
    }
    Ref<Celebration> burst(party);
    clip.addEvent(kLidUp, [burst] {
        if (burst) burst->play();
    });
    animation.addClip(std::move(clip));
}

// One chest button: the closed look, the coin and heart looks shown by the award, the amount and title.
Template chestTemplate(Scene& scene, ChestAwardManager& screen) {
    UiKit kit(scene);
    SpriteRef coin = kit.sprite("UI/iconCoin");
    SpriteRef heart = kit.sprite("UI/iconHeart");
    ChestAwardManager* owner = &screen;
    // The builder keeps a plain pointer to the screen and uses it in the click handler and its
    // delayed calls, so the screen must outlive every button made from this template. The two
    // award pictures are looked up once and shared.
    return Template{
        "ChestButton", [coin, heart, owner](SceneObject& root) {
            UiKit parts(root.scene());
            UiKit::place(root, kCentre, {0, 0}, kChestSize);
            auto& back = root.addComponent<UiImage>();
            back.sprite = parts.sprite("UI/panel");
            back.color = Color{1, 1, 1, 0.14f};
            auto& button = root.addComponent<Button>();
            auto& chest = root.addComponent<ChestManager>();

            Text& title =
                UiKit::label(root, "title", kTop, {0, -60}, {380, 80}, 40, kGold, TextAlign::MiddleCenter, true);
            title.singleLine = true;  // "¡Cofre encontrado!" and the like
            chest.title = title;

            SceneObject& unknown = root.createChild("unknown");
            UiKit::place(unknown, kCentre, {0, -10}, {360, 360});
            // The pictures ignore the pointer, so a tap on them goes to the button's own
            // background.
            parts.image(unknown, "chest", "UI/iconChest", kCentre, {0, 20}, {280, 280}).raycastTarget = false;
            parts.image(unknown, "key", "UI/iconKey", kBottom, {-50, 10}, {70, 70}).raycastTarget = false;
            UiKit::label(unknown, "cost", kBottom, {45, 10}, {110, 70}, 44, kHome.text, TextAlign::MiddleLeft, true)
                .text = "x5";
            chest.unknown = unknown;

            // Both award looks are built into every chest and start inactive; flyAward later tells
            // which was won by checking whether the heart group is active.
            for (int k = 0; k < 2; ++k) {
                SceneObject& group = root.createChild(k == 0 ? "coinGroup" : "heartGroup");
                UiKit::place(group, kCentre, {0, 0}, {360, 360});
                UiImage& icon =
                    parts.image(group, "icon", k == 0 ? "UI/iconCoin" : "UI/iconHeart", kCentre, {0, 30}, {230, 230});
                icon.raycastTarget = false;
                ParticleSystem& ps = flight(group, k == 0 ? "psCoin" : "psHeart", k == 0 ? coin : heart);
                group.setActive(false);
                if (k == 0) {
                    chest.coinGroup = group;
                    chest.psCoin = ps;
                } else {
                    chest.heartGroup = group;
                    chest.psHeart = ps;
                }
            }
            Text& amount = UiKit::label(root, "amountText", kBottom, {0, 70}, {380, 110}, 86, kHome.text,
                                        TextAlign::MiddleCenter, true);
            chest.amountText = amount;

            // Must come before addOpening, which looks this component up to add its clip.
            auto& animation = root.addComponent<Animation>();
            AnimationClip collect("Collect", 0.4f);
            collect.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, 1}, {0.15f, 1.12f}, {0.4f, 1}})));
            animation.addClip(std::move(collect));
            addOpening(root, parts);

            ChestManager* self = &chest;
            Animation* pop = &animation;
            button.onClick.addListener([self, pop, owner] {
                // The state is read before open() so that only a press that really opens the chest
                // goes on. A refused press leaves opened false, and a press on an already opened
                // chest finds wasOpened true; both stop here without replaying the show.
                bool wasOpened = self->opened;
                self->open();
                if (wasOpened || !self->opened) return;
                pop->play(kOpenClip);
                // The award flies out once the lid is up.
                owner->invoke(
                    [owner, chest = Ref<ChestManager>(*self)] {
                        if (chest) flyAward(*owner, *chest);
                    },
                    kLidUp);
                // This reaches every Slot in the scene, so a Slot added elsewhere in it would spin
                // too.
                for (Slot* slot : owner->scene().findComponents<Slot>()) slot->spin();
                // When the reels stop, each lands on a fresh picture in the middle of its window.
                owner->invoke(
                    [owner] {
                        for (Slot* slot : owner->scene().findComponents<Slot>()) {
                            if (auto* r = slot->object().getComponent<RectTransform>()) {
                                // Only the height is reset; the horizontal position is kept.
                                r->setAnchoredPosition({r->anchoredPosition().x, 0});
                            }
                            slot->set();
                        }
                    },
                    5.1f);
                // The flight starts at 0.42 and its first picture leaves the burst 0.75 later, at
                // 1.17, so the figures change just as the pictures set off for the counters.
                owner->invoke([owner] { owner->showBalances(); }, 1.2f);
            });
        }};
}

// The award's pictures burst out of the chest and fly to their counter (drawn on the interface, above
// the screen, alongside the chest's particle effects).
void flyAward(ChestAwardManager& screen, ChestManager& chest) {
    // Relies on open() having already activated the group that was won; anything but an active
    // heart group counts as coins.
    bool hearts = chest.heartGroup && chest.heartGroup->activeSelf();
    Ref<SceneObject> target = hearts ? screen.heartTarget : screen.coinTarget;
    auto* from = chest.object().getComponent<RectTransform>();
    auto* to = target ? target->getComponent<RectTransform>() : nullptr;
    // Without a counter to fly to, a position to start from or an amount to read, the flight is
    // simply left out; the award itself does not depend on it.
    if (!from || !to || !chest.amountText) return;
    // One picture per unit won, kept within 1 to 14: "3" sends three, "250" sends fourteen, and
    // text that does not start with a number reads as 0 and still sends one.
    int count = std::min(std::max(std::atoi(chest.amountText->text.c_str()), 1), 14);
    // The same 30 units up at which the award icon sits in its group, so the pictures seem to come
    // out of it.
    Vec2 start = from->canvasPosition() + Vec2{0, 30};
    Vec2 end = to->canvasPosition();
    SceneObject& root = screen.object();
    UiKit kit(root.scene());
    for (int k = 0; k < count; ++k) {
        SceneObject& icon = root.createChild("flight" + std::to_string(k));
        // Anchored at the corner {0, 0}, so that canvas positions can be used as anchored
        // positions without conversion.
        RectTransform& rect = UiKit::place(icon, {0, 0}, start, {96, 96});
        auto& picture = icon.addComponent<UiImage>();
        picture.sprite = kit.sprite(hearts ? "UI/iconHeart" : "UI/iconCoin");
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        float angle = static_cast<float>(k) * 2.39996f;  // the golden angle spreads them evenly
        // Five distances in turn, from 120 to 176, so the pictures do not form a plain ring.
        float reach = 120 + 14 * static_cast<float>(k % 5);
        Vec2 burst = start + Vec2{std::cos(angle) * reach, std::sin(angle) * reach};
        // Each picture leaves 0.05 seconds after the one before: the first at 0.75, the fourteenth
        // at 1.40. Every value lies beyond 0.35, so the outward burst is always finished first.
        float leave = 0.75f + 0.05f * static_cast<float>(k);
        auto& animation = icon.addComponent<Animation>();
        AnimationClip fly("Fly", leave + 0.55f);
        Ref<RectTransform> moved = rect;
        // A straight line from 0 to the clip's length over that same length, so the value passed
        // in is simply the elapsed seconds.
        fly.add(AnimationTrack::custom(AnimationCurve::linear(0, 0, leave + 0.55f, leave + 0.55f),
                                       [moved, start, burst, end, leave](float t) {
                                           if (!moved) return;
                                           Vec2 p;
                                           // Three stages: out to the burst point in 0.35 seconds,
                                           // a wait there until leave, then 0.55 seconds to the
                                           // counter.
                                           if (t < 0.35f) {
                                               float u = TabManager::ease(t / 0.35f);
                                               p = start + (burst - start) * u;
                                           } else if (t < leave) {
                                               p = burst;
                                           } else {
                                               float u = TabManager::ease((t - leave) / 0.55f);
                                               // Squaring the eased value makes the picture start
                                               // slowly and speed up towards the counter: at an
                                               // eased 0.5 it has covered only a quarter of the
                                               // way.
                                               p = burst + (end - burst) * (u * u);
                                           }
                                           moved->setAnchoredPosition(p);
                                       }));
        fly.add(AnimationTrack::scale(
            "", AnimationCurve::smoothPoints({{0, 0.3f}, {0.35f, 1}, {leave, 1}, {leave + 0.55f, 0.6f}})));
        // Hides the picture the moment it lands; the object itself is removed a little later by
        // the delayed call below.
        fly.add(AnimationTrack::active("", AnimationCurve::stepPoints({{0, 1}, {leave + 0.55f, 0}})));
        animation.addClip(std::move(fly));
        animation.play("Fly");
        SceneObject* doomed = &icon;
        Ref<SceneObject> alive = icon;
        // Runs 0.25 seconds after the landing, so the clip has ended: the first picture lands at
        // 1.30 and is destroyed at 1.55. The plain pointer is used only if the Ref shows that the
        // object still exists.
        screen.invoke(
            [doomed, alive] {
                if (alive) doomed->destroy();
            },
            leave + 0.8f);
    }
}

// Hands the figure back through text and returns the icon, not the pill, so that flying awards
// land on the icon itself. The pill is the icon's parent.
SceneObject& counter(SceneObject& parent, const std::string& name, const std::string& icon, float x, Ref<Text>& text) {
    UiKit kit(parent.scene());
    UiImage& pill = kit.image(parent, name, "UI/button", kTop, {x, -300}, {300, 130}, Color{1, 1, 1, 0.16f});
    pill.raycastTarget = false;
    UiImage& glyph = kit.image(pill.object(), "icon", icon, {0, 0.5f}, {70, 0}, {100, 100});
    glyph.preserveAspect = true;
    glyph.raycastTarget = false;
    Text& value = UiKit::label(pill.object(), "value", {0, 0.5f}, {207, 0}, {166, 100}, 60, kHome.text,
                               TextAlign::MiddleLeft, true);
    value.singleLine = true;  // 9999999 coins shrink beside the icon
    text = value;
    return glyph.object();
}

}  // namespace

ChestAwardManager& addChestScreen(Scene& scene, TabManager& tabs) {
    UiKit kit(scene);
    SceneObject& root = kit.canvas("CanvasChest", 4, true);
    auto& screen = root.addComponent<ChestAwardManager>();
    screen.tabManager = tabs;

    SceneObject& body = UiKit::cover(root, "body", Color{0.08f, 0.05f, 0.19f, 1}).object();
    // Gives the whole body one alpha, which the opening clip fades.
    body.addComponent<CanvasGroup>();

    kit.image(body, "glow", "UI/buttonRound", kCentre, {0, 120}, {1300, 1300}, Color{0.45f, 0.25f, 0.95f, 0.22f})
        .raycastTarget = false;
    Text& title =
        UiKit::label(body, "title", kTop, {0, -150}, {900, 120}, 90, kHome.text, TextAlign::MiddleCenter, true);
    screen.title = title;

    // Centres 340 apart with pills 300 wide leave a gap of 40 between the counters.
    SceneObject& coinIcon = counter(body, "coins", "UI/iconCoin", -340, screen.coinNumber);
    SceneObject& heartIcon = counter(body, "hearts", "UI/iconHeart", 0, screen.heartNumber);
    SceneObject& keyIcon = counter(body, "keys", "UI/iconKey", 340, screen.keysText);
    screen.coinTarget = coinIcon;
    screen.heartTarget = heartIcon;
    // Goes on the pill, reached as the icon's parent, so the key icon and its figure shake
    // together.
    auto& shake = keyIcon.parent()->addComponent<Animation>();
    AnimationClip wobble("KeysShake", 0.5f);
    wobble.add(AnimationTrack::rotationZ(
        "", AnimationCurve::linearPoints({{0, 0}, {0.08f, 12}, {0.2f, -12}, {0.32f, 8}, {0.42f, -5}, {0.5f, 0}})));
    shake.addClip(std::move(wobble));
    screen.keys = shake;

    Text& infos = UiKit::label(body, "infos", kTop, {0, -470}, {900, 140}, 42, kHome.soft);
    screen.infos = infos;
    screen.chestCount =
        UiKit::label(body, "chestCount", kCentre, {0, 385}, {700, 64}, 44, kGold, TextAlign::MiddleCenter, true);

    SceneObject& viewport = body.createChild("list");
    UiKit::place(viewport, kCentre, {0, 40}, {1080, 600});
    // An invisible picture that gives the list a surface to be dragged by, also in the gaps
    // between the chests.
    viewport.addComponent<UiImage>().color = Color::clear();
    viewport.addComponent<RectMask>();
    auto& scroll = viewport.addComponent<ScrollRect>();
    scroll.vertical = false;
    SceneObject& content = viewport.createChild("scrollView");
    // Starts as wide as the left padding alone, which is the width of an empty row. Each chest
    // needs 400 plus 30 of spacing, so one makes 460 and three make 1320, already wider than the
    // 1080 of the viewport.
    auto& contentRect = UiKit::place(content, kCentre, {0, 0}, {30, kChestSize.y});
    auto& row = content.addComponent<HorizontalLayoutGroup>();
    row.padding.left = 30;
    row.spacing = 30;
    row.childAlignment = TextAlign::MiddleLeft;
    scroll.content = contentRect;
    // The manager and the scroll view share this one rect, so a width the manager sets is also the
    // range that can be scrolled.
    screen.scrollView = contentRect;

    Text& comment =
        UiKit::label(body, "comment", kCentre, {0, -330}, {940, 130}, 44, kGold, TextAlign::MiddleCenter, true);
    screen.comment = comment;

    // Three reels of item pictures that spin while a chest opens.
    SceneObject& reels = body.createChild("slots");
    UiKit::place(reels, kBottom, {0, 330}, {720, 220});
    // The windows stand at -240, 0 and 240, each 210 wide, with 30 between them.
    for (int k = 0; k < 3; ++k) {
        UiImage& window = kit.image(reels, "reel" + std::to_string(k), "UI/panel", kCentre,
                                    {static_cast<float>(k - 1) * 240, 0}, {210, 210}, Color{1, 1, 1, 0.12f});
        window.raycastTarget = false;
        // Cuts the picture off at the window's edge while it moves.
        window.object().addComponent<RectMask>();
        UiImage& picture = kit.image(window.object(), "picture", "", kCentre, {0, 0}, {170, 170});
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        auto& slot = picture.object().addComponent<Slot>();
        slot.sprite = picture;
        // These pictures are numbered from 1, unlike the shop's explosions and environments below,
        // which start at 0.
        for (int i = 1; i <= 11; ++i) slot.sprites.push_back(kit.sprite("Player/" + std::to_string(i)));
    }

    Button& close = kit.iconButton(body, "close", "UI/iconClose", {1, 1}, {-110, -150}, 130, kHome.pink);
    close.onClick.addListener([s = &screen] { s->close(); });
    screen.button = close.object();

    SceneObject& audio = root.createChild("audio");
    for (const char* clip : {"buttonIn", "buttonOut", "chest"}) kit.addSound(audio, std::string("Sounds/") + clip);
    screen.audio = audio;

    // The opening: the body fades and grows in; at its end the close button works again.
    auto& opening = root.addComponent<Animation>();
    AnimationClip in("ChestIn", 0.35f);
    in.add(AnimationTrack::scale("body", AnimationCurve::smoothPoints({{0, 0.92f}, {0.35f, 1}})));
    in.add(UiTracks::canvasGroupAlpha("body", AnimationCurve::smoothPoints({{0, 0}, {0.25f, 1}})));
    // Set at the clip's last moment, 0.1 seconds after the body has become fully opaque.
    in.addEvent(0.35f, [s = &screen] { s->sound(); });
    opening.addClip(std::move(in));

    for (int i = 1; i <= 11; ++i) screen.playerSprites.push_back(kit.sprite("Player/" + std::to_string(i)));
    for (int i = 0; i < 6; ++i) screen.explosionSprites.push_back(kit.sprite("Shop/explosion" + std::to_string(i)));
    for (int i = 0; i < 9; ++i) screen.environmentSprites.push_back(kit.sprite("Shop/environment" + std::to_string(i)));

    screen.chestUI = chestTemplate(scene, screen);
    tabs.chestAwardManager = screen;
    // Hidden last, once everything is wired; openChestScreen is the way to show it.
    root.setActive(false);
    return screen;
}

// The order matters: the root is built inactive, so it is activated before the list is prepared
// and the clip is played. The reels get their pictures before the fade starts, so they are not
// seen without one.
void openChestScreen(ChestAwardManager& screen) {
    screen.object().setActive(true);
    // Locked before the clip starts, so a tap during the 0.35 second fade cannot close a screen
    // that is still opening.
    if (auto* b = screen.button ? screen.button->getComponent<Button>() : nullptr) b->interactable = false;
    screen.active();
    for (Slot* slot : screen.scene().findComponents<Slot>()) slot->set();
    if (auto* opening = screen.object().getComponent<Animation>()) opening->play("ChestIn");
}

}  // namespace gloom
