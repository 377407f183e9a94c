/*
 * Runs a menu of three pages on one wide strip, with the shop, the daily award and the counters
 * that belong to it. update watches the scrollbar and starts a colour and title blend when the
 * page changes, while snapTo moves the strip itself and update's swipe handling settles it on a
 * page. Both kinds of glide can be stopped through their handles, and onMovement keeps update from
 * reacting to pages passed on the way. In the shop, openTabPayment either gives a free item or
 * leaves a payment pending, which purchase or discardPayment then ends.
 */
#include "progression/TabManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Balances.h"
#include "core/GameRules.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "frontend/LeaderboardInformations.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/render/GradientBackground.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/Calendar.h"
#include "platform/services/GameServices.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "presentation/StrokeAnimation.h"
#include "progression/ChestAwardManager.h"
#include "progression/DailyAward.h"
#include "progression/QuestBook.h"
#include "progression/ShopPrices.h"
#include "world/PlayerFeatures.h"

namespace gloom {

namespace {

constexpr const char* kTransition = "PauseTransition";

// Asks for the store as a required service, unlike the calendar and the game services, which are
// looked up with tryService and may be absent.
ProfileStore& profileOf(const Component& c) {
    return c.scene().engine().service<ProfileStore>();
}

void setShown(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// An index outside the list gives null, so callers cover a bad index and an unset reference with
// one pointer test.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

Color colorAt(const std::vector<Color>& list, int i) {
    if (list.empty()) return Color::white();
    // A short list repeats its end colour: index 2 in a list of two gives the second colour.
    return list[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

TabManager::TabManager() : costs(ShopPrices::costs()) {}

// Three equally wide pages rest at 0, 0.5 and 1, so the limits lie halfway between them: 0.3 is
// already page 1, and 0.75 is page 2.
int TabManager::pageOf(float value) {
    if (value >= 0.75f) return 2;
    if (value >= 0.25f) return 1;
    return 0;
}

float TabManager::ease(float u) {
    // Past the end the curve would turn down again: a glide or blend lands exactly on its end.
    u = std::clamp(u, 0.0f, 1.0f);
    // Two parabolas that meet at 0.5, where both give 0.5: the curve starts slowly, at 0.125 for u
    // = 0.25, and ends slowly, at 0.875 for u = 0.75.
    return u < 0.5f ? 2 * u * u : 4 * u - 2 * u * u - 1;
}

void TabManager::refreshSounds() {
    soundSources = object().getComponents<AudioSource>();
}

// The index is the position among the object's AudioSource components, so their order matters: 0
// is a page change, 1 a selection, 2 the payment dialog, 3 a cancelled payment, 4 a purchase or a
// free item.
void TabManager::playSound(std::size_t i) {
    if (i < soundSources.size() && soundSources[i]) soundSources[i]->play();
}

std::vector<Ref<UiImage>>* TabManager::locksOf(int kind) {
    if (kind == ShopPrices::kExplosions) return &locksExplosion;
    if (kind == ShopPrices::kEnvironments) return &locksEnvironment;
    if (kind == ShopPrices::kPlayers) return &locksPlayer;
    return nullptr;
}

// Numbers other than 0 and 1 all lead to the environment strokes, so the result is never null and
// selectItem may dereference it. locksOf does return null for an unknown kind, so its callers must
// pass 0 to 2.
std::vector<Ref<UiImage>>* TabManager::strokesOf(int strokeKind) {
    if (strokeKind == 0) return &strokesExplosion;
    if (strokeKind == 1) return &strokesPlayer;
    return &strokesEnvironment;
}

// ---- start and the tabs ----

void TabManager::start() {
    stripRect = object().getComponent<RectTransform>();
    Log& log = scene().log();
    log.info("tab");
    scene().time().setTimeScale(1.3f);
    invoke([this] { getCloudInfo(); }, 1);

    checkAward();

    log.info(formatDecimal(scrollbar ? scrollbar->value() : 0.0f));
    refreshSounds();

    if (auto* grid = object().getComponent<GridLayoutGroup>(); grid && canvas) grid->cellSize = canvas->size();
    if (stripRect && canvas) {
        // Each cell is as large as the canvas and the strip is one canvas wide per child: three
        // children on a canvas 1000 wide make a strip of 3000. The layout update below applies
        // these sizes before the scrollbar is placed.
        stripRect->setWidth(canvas->width() * static_cast<float>(object().transform().childCount()));
    }
    scene().system<UiSystem>().updateLayout();

    // The middle of the strip is page 1, which is also the page whose colours setColor applies
    // below.
    if (scrollbar) scrollbar->setValue(0.5f);

    updateCounters();
    activeAnimation();
    setColor(1);

    ProfileStore& profile = profileOf(*this);
    // The first argument is a stroke number, not a payment kind, so 1 means players here. The
    // environment's stroke is selected later, by snap.
    selectItem(0, profile.getInt("Explosion", 0));
    selectItem(1, profile.getInt("Player", 0));
    checkLock();

    invoke([this] { snap(); }, 1);
}

void TabManager::update() {
    if (!scrollbar) return;
    int page = pageOf(scrollbar->value());
    // indexPrevInRoutine is the page whose blend was started last, so a page change starts one
    // blend and not one per frame. The positions passed are 0 because the strip is already being
    // moved by the scroll itself, and moveBar is false.
    if (page != indexPrevInRoutine && !onMovement) {
        indexPrev = indexPrevInRoutine;
        indexPrevInRoutine = page;
        stopRoutine(temp);
        temp = startRoutine(smoothScroll(0, 0, page, false));
    }

    // A swipe glides on to the next page in its direction (a short one back to where it began).
    if (!snapAfterDrag || !rect || !canvas) return;
    bool dragging = rect->isDragging();
    float width = canvas->width();
    if (dragging && !wasDragging_) dragStartX_ = stripX();
    bool released = wasDragging_ && !dragging;
    wasDragging_ = dragging;
    // The drag state has already been recorded above, so a release during a glide is used up here
    // and does not start a settle later.
    if (!released || onMovement) return;
    // Page n rests at x = -n * width. With a width of 1000, a drag that starts at -1000 begins on
    // page 1; moving by -150 passes the limit of 120 and targets -2000, while moving by 80 returns
    // to -1000.
    int from = std::clamp(static_cast<int>(std::lround(-dragStartX_ / width)), 0, 2);
    float moved = stripX() - dragStartX_;
    int to = from;
    if (moved < -0.12f * width) to = std::min(from + 1, 2);
    if (moved > 0.12f * width) to = std::max(from - 1, 0);
    float target = -width * static_cast<float>(to);
    // Speed left over from the swipe would otherwise pull against the settle routine, which writes
    // the strip's position itself.
    rect->stopMovement();
    stopRoutine(settle_);
    settle_ = startRoutine(settle(stripX(), target));
}

Routine TabManager::settle(float from, float to) {
    const float duration = 0.35f;
    for (float t = 0; t < duration;) {
        // Real time keeps this glide at 0.35 seconds whatever the time scale, unlike smoothScroll,
        // which runs on scaled time.
        t += scene().time().unscaledDeltaTime();
        setStripX(from + std::clamp(ease(t / duration), 0.0f, 1.0f) * (to - from));
        // The step that reaches the duration has just placed the strip exactly on its target, so
        // the routine ends without waiting another frame.
        if (t >= duration) break;
        co_await endOfFrame();
    }
    settle_ = {};
}

void TabManager::snap() {
    snapTo(initialTab);
    selectItem(2, profileOf(*this).getInt("Lvl", 0));
}

void TabManager::snapTo(int index) {
    // Stays true until smoothScroll ends or OnMove sees a press. Without it, update would start a
    // blend for a page that is merely passed on the way.
    onMovement = true;
    if (rect) {
        rect->inertia = false;
        rect->stopMovement();
    }
    // The anchor's position is read below, so pending layout changes have to be applied first.
    scene().system<UiSystem>().updateLayout();
    float target = stripX();
    if (RectTransform* anchor = at(first, index); anchor && stripRect && canvas) {
        float p = 0;
        float q = anchor->positionIn(*stripRect).x;
        // Brings the anchor to the middle of the canvas: with a width of 1000 and an anchor at
        // 1500, the target is -1500 + 500 = -1000, the resting place of page 1.
        target = p - q + canvas->width() * 0.5f;
    }
    stopRoutine(temp);
    stopRoutine(settle_);
    // Recorded in advance, so update finds no page change when the glide arrives and does not
    // blend a second time.
    indexPrevInRoutine = index;
    temp = startRoutine(smoothScroll(stripX(), target, index, true));
    if (rect) rect->inertia = true;
}

void TabManager::OnMove() {
    // A press takes the strip over from both glides. onMovement must be cleared here, because the
    // stopped smoothScroll no longer reaches the line that does it.
    if (scene().input().primaryDown()) {
        stopRoutine(temp);
        onMovement = false;
        temp = {};
        stopRoutine(settle_);
    }
    float value = scrollbar ? scrollbar->value() : 0.5f;
    for (int k = 0; k < 2; ++k) {
        SceneObject* arrow = arrows[static_cast<std::size_t>(k)].get();
        if (!arrow) continue;
        // Arrow 0 hides at the left end and arrow 1 at the right end: at 0.5 both show, at 0.97
        // the second is hidden.
        bool near = std::fabs(value - static_cast<float>(k)) <= 0.05f;
        if (near && arrow->activeSelf()) arrow->setActive(false);
        if (!near && !arrow->activeSelf()) arrow->setActive(true);
    }
}

float TabManager::stripX() const {
    return stripRect ? stripRect->anchoredPosition().x : 0.0f;
}

void TabManager::setStripX(float x) {
    if (stripRect) stripRect->setAnchoredPosition({x, stripRect->anchoredPosition().y});
}

void TabManager::setColor(int index) {
    if (gradient) {
        gradient->setColor(GradientBackground::kTopColor, colorAt(tops, index));
        gradient->setColor(GradientBackground::kMidColor, colorAt(bottoms, index));
    }
    if (wave1) wave1->color = colorAt(tabs, index);
    if (waveTransition1) waveTransition1->color = colorAt(tabs, index);
    if (wave2) wave2->color = colorAt(tabs2, index);
    if (waveTransition2) waveTransition2->color = colorAt(tabs2, index);
}

// Mixes the same colour lists that setColor applies whole: e = 0 gives the colours of from, e = 1
// those of to.
void TabManager::blend(int from, int to, float e) {
    if (gradient) {
        gradient->setColor(GradientBackground::kTopColor, lerp(colorAt(tops, from), colorAt(tops, to), e));
        gradient->setColor(GradientBackground::kMidColor, lerp(colorAt(bottoms, from), colorAt(bottoms, to), e));
    }
    Color a = lerp(colorAt(tabs, from), colorAt(tabs, to), e);
    Color b = lerp(colorAt(tabs2, from), colorAt(tabs2, to), e);
    if (wave1) wave1->color = a;
    if (waveTransition1) waveTransition1->color = a;
    if (wave2) wave2->color = b;
    if (waveTransition2) waveTransition2->color = b;
}

Routine TabManager::smoothScroll(float pastValue, float value, int index, bool moveBar) {
    // The colours, title and particles run in a routine of their own, so stopping temp halts the
    // strip but lets a blend already begun play to its end.
    startRoutine(smoothScrollColor(pastValue, value, index));
    const float duration = 1;
    float t = 0;
    while (true) {
        t += scene().time().deltaTime();
        float e = ease(t / duration);
        if (moveBar) setStripX(pastValue + std::clamp(e, 0.0f, 1.0f) * (value - pastValue));
        co_await endOfFrame();
        if (t >= duration) break;
    }
    onMovement = false;
    temp = {};
    indexPrev = index;
}

Routine TabManager::smoothScrollColor(float, float, int index) {
    if (index >= 0 && index <= 2) {
        // The page index doubles as the number of its title among the language strings.
        std::string title = LanguageManager::getStringInLanguage(scene(), index);
        for (const Ref<Text>& text : titleText) {
            if (text) text->text = title;
        }
    }
    refreshSounds();
    playSound(0);
    if (Text* firstTitle = at(titleText, 0)) {
        if (auto* anim = firstTitle->object().getComponent<Animation>()) anim->play();
    }
    const float duration = 1;
    float t = 0;
    while (t < duration) {
        t += scene().time().deltaTime();
        float e = std::clamp(ease(t / duration), 0.0f, 1.0f);
        // indexPrev is read anew in each frame as the blend's starting page, so it may take the
        // new index only after the loop; set earlier, the colours would jump to their end.
        blend(indexPrev, index, e);
        if (particles) {
            // Each page shifts the particles by half a unit: page 1 puts them at -0.5, page 2 at
            // -1, and halfway between those two they stand at -0.75.
            float x = -0.5f * (static_cast<float>(indexPrev) + e * static_cast<float>(index - indexPrev));
            particles->transform().setPosition({x, particles->transform().position().y, 0});
        }
        if (t >= duration) break;
        co_await endOfFrame();
    }
    indexPrev = index;
}

void TabManager::activeAnimation() {
    SplashManager::startFloating(scene());
}

void TabManager::openLvl() {
    scene().log().info("QUIIII");
    startRoutine(loadRun());
}

Routine TabManager::loadRun() {
    co_await nextFrame();
    auto load = scene().engine().scenes().loadAsync("gameE0", false);
    scene().log().info("Pro :" + formatDecimal(load->progress));
    while (!load->isDone) {
        scene().log().info("Loading progress: " + formatDecimal(load->progress * 100) + "%");
        co_await nextFrame();
    }
}

void TabManager::getCloudInfo() {
    Log& log = scene().log();
    log.info("In Cloud");
    auto* services = scene().engine().tryService<GameServices>();
    // Without a signed-in player the counters are still refreshed, from the profile alone.
    if (!services || !services->isSignedIn()) {
        updateCounters();
        return;
    }
    log.info("In ricerca");
    const std::string board = GPGSIds::of(scene()).leaderboard_up;
    LeaderboardInformations::getLeaderboardInformationPlayer(*this, board, [this, board](float v) {
        ProfileStore& profile = profileOf(*this);
        // Brings the profile and the leaderboard to the higher of the two. An answer of 12.5
        // becomes 1250: a stored 1000 is raised to it and nothing is reported, while a stored 1500
        // stays and is reported. An answer of 0 never causes a report.
        float s = v * 100;
        if (profile.getFloat("MaxHeight", 0) < s) profile.setFloat("MaxHeight", s);
        float best = profile.getFloat("MaxHeight", 0);
        if (s > 0 && s < best) {
            if (auto* gs = scene().engine().tryService<GameServices>()) {
                // The reply captures just the log, so it does not touch this component when it
                // arrives.
                Log* out = &scene().log();
                gs->reportScore(board, static_cast<long long>(best),
                                [out](bool ok) { out->info(std::string("Late Report:") + (ok ? "True" : "False")); });
            }
        }
        updateCounters();
    });
}

// ---- the shop ----

SpriteRef TabManager::previewSprite(int kind, int index) const {
    if (!chestAwardManager) return nullptr;
    const std::vector<SpriteRef>* table = kind == ShopPrices::kExplosions     ? &chestAwardManager->explosionSprites
                                          : kind == ShopPrices::kEnvironments ? &chestAwardManager->environmentSprites
                                                                              : &chestAwardManager->playerSprites;
    // An index with no picture clears the preview, as openTabPayment assigns the null result too.
    if (index < 0 || index >= static_cast<int>(table->size())) return nullptr;
    return (*table)[static_cast<std::size_t>(index)];
}

void TabManager::openTabPayment(int a, int i) {
    // These two environments have prices in the table that must not be used, so they leave before
    // the dialog is touched.
    if (a == ShopPrices::kEnvironments && (i == 0 || i == 1)) return;
    if (a < 0 || a > 2 || i < 0 || i >= static_cast<int>(costs[static_cast<std::size_t>(a)].size())) return;

    if (topRect) topRect->color = colorAt(bottoms, indexPrev);
    if (purchaseRect) purchaseRect->color = colorAt(tabs2, indexPrev);
    if (buttonPayment && topRect) {
        if (auto* image = buttonPayment->getComponent<UiImage>()) image->color = topRect->color;
    }
    if (purchasePreview) purchasePreview->sprite = previewSprite(a, i);

    if (a == ShopPrices::kPlayers) {
        setShown(superpower, true);
        // The physics presets cover players 0 to 7; the later looks show the last preset.
        std::size_t k = static_cast<std::size_t>(std::min(i, static_cast<int>(PlayerFeatures::masses.size()) - 1));
        // Mass and friction are shown as shares of 1.3 and 0.3, so a mass of 0.65 sets its slider
        // to 0.5; bounciness is passed on unscaled.
        if (mass) mass->setValue(PlayerFeatures::masses[k] / 1.3f);
        if (bounciness) bounciness->setValue(PlayerFeatures::bounce[k]);
        if (friction) friction->setValue(PlayerFeatures::friction[k] / 0.3f);
    } else {
        setShown(superpower, false);
    }

    int p = costs[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)];
    ProfileStore& profile = profileOf(*this);
    if (p == 0) {
        takeFree(a, i);
        return;
    }
    refreshSounds();
    playSound(2);
    int coins = Balances::get(profile, COINS);
    setShown(payment, true);
    setShown(bgDialog, true);
    if (payment) {
        if (auto* anim = payment->getComponent<Animation>()) anim->play(kTransition, -1, 1);
    }
    // The dialog carries no item of its own: purchase reads the choice from these two fields, and
    // the flag lets it go ahead once.
    tempI = i;
    tempA = a;
    paymentPending_ = true;
    if (paymentText) paymentText->text = std::to_string(p);
    // Exactly the price is enough: 300 coins buy an item at 300. With 299, the title becomes
    // string 3 with the price in place of its marker, and the button is disabled.
    bool enough = coins >= p;
    if (paymentTextTitle) {
        paymentTextTitle->text = enough ? LanguageManager::getStringInLanguage(scene(), 13)
                                        : LanguageManager::replaceAll(LanguageManager::getStringInLanguage(scene(), 3),
                                                                      "££", std::to_string(p));
    }
    if (buttonPayment) {
        // A buy button that cannot be pressed stays in sight, greyed, rather than vanishing into the card.
        if (auto* image = buttonPayment->getComponent<UiImage>()) {
            image->setEnabled(true);
            // With enough coins the button keeps the colour copied from topRect above, which also
            // replaces the grey left by an earlier, unaffordable item.
            if (!enough) image->color = kDisabledButton;
        }
        if (auto* button = buttonPayment->getComponent<Button>()) button->interactable = enough;
    }
}

// A free item is the player's at the first tap: owned and chosen at once (the stroke moves onto it), with
// its lock gone, a short message and the coin sound.
void TabManager::takeFree(int a, int i) {
    ProfileStore& profile = profileOf(*this);
    // Both keys are written in one transaction, so the item cannot be stored as chosen without
    // being stored as owned.
    profile.transaction([&] {
        profile.setInt(ShopPrices::ownedKey(a, i), 1);
        profile.setInt(ShopPrices::chosenKey(a), i);
    });
    selectItem(ShopPrices::strokeKind(a), i);
    if (UiImage* lock = at(*locksOf(a), i)) lock->object().setActive(false);
    if (freeNotice) {
        freeNotice->setActive(true);
        if (auto* anim = freeNotice->getComponent<Animation>()) anim->play();
    }
    // Needs no refresh of its own, because selectItem has just reread the sound list.
    playSound(4);
}

void TabManager::closeDialog() {
    if (!payment) return;
    if (auto* anim = payment->getComponent<Animation>()) {
        // The closing movement is the opening clip played backwards, so it has to start from the
        // clip's end.
        anim->setTime(kTransition, anim->clipLength(kTransition));
        anim->setSpeed(kTransition, -1);
        anim->play(kTransition);
    }
}

void TabManager::purchase() {
    // Only the first press of BUY pays: later ones (the same frame, while the dialog closes, by name)
    // find nothing pending.
    if (!paymentPending_) return;
    paymentPending_ = false;
    if (tempA < 0 || tempA > 2 || tempI < 0 || tempI >= static_cast<int>(costs[static_cast<std::size_t>(tempA)].size()))
        return;
    ProfileStore& profile = profileOf(*this);
    const std::string owned = ShopPrices::ownedKey(tempA, tempI);
    int p = costs[static_cast<std::size_t>(tempA)][static_cast<std::size_t>(tempI)];
    int c = Balances::get(profile, COINS);
    // Tested again at the press, because the balance may have changed since the dialog opened; an
    // item already owned is not charged a second time. Either way the dialog closes. A purchase
    // marks the item as owned but does not choose it.
    if (c >= p && profile.getInt(owned, 0) == 0) {
        if (UiImage* lock = at(*locksOf(tempA), tempI)) lock->object().setActive(false);
        profile.transaction([&] {
            profile.setInt(owned, 1);
            // Taking the coins and marking the item belong to one transaction, so neither is
            // stored alone. The new balance comes back in c for the counter.
            c = Balances::add(profile, COINS, -p);
        });
        if (coinText) coinText->text = std::to_string(c);
    }
    refreshSounds();
    playSound(4);
    closeDialog();
    setShown(bgDialog, false);
}

void TabManager::discardPayment() {
    // With the flag cleared, a press of BUY during the closing animation finds nothing to pay.
    paymentPending_ = false;
    setShown(bgDialog, false);
    refreshSounds();
    playSound(3);
    closeDialog();
}

SceneObject* TabManager::selectItem(int a, int i) {
    // The other strokes are drawn out first, then the chosen one is drawn in. An index without a
    // stroke, such as -1, clears the whole kind and returns null.
    std::vector<Ref<UiImage>>& strokes = *strokesOf(a);
    for (int k = 0; k < static_cast<int>(strokes.size()); ++k) {
        UiImage* stroke = strokes[static_cast<std::size_t>(k)].get();
        if (k == i || !stroke) continue;
        // A stroke still being drawn in counts as shown, or two strokes would end up drawn.
        const auto* animation = stroke->object().getComponent<StrokeAnimation>();
        const bool drawingIn =
            strokeTargets_[stroke] > 0.5f && animation && animation->isRoutineRunning(strokeRoutines_[stroke]);
        if (stroke->fillAmount() > kStrokeOut || drawingIn) animateStroke(*stroke, 0);
    }
    UiImage* chosen = at(strokes, i);
    // A stroke that is already full is left alone, so tapping the chosen item again does not
    // restart its animation.
    if (chosen && chosen->fillAmount() < kStrokeIn) animateStroke(*chosen, 1);
    refreshSounds();
    playSound(1);
    return chosen ? &chosen->object() : nullptr;
}

void TabManager::animateStroke(UiImage& stroke, float to) {
    // The stroke draws itself in and out (StrokeAnimation); one animation per stroke: a new one replaces
    // the one still drawing it.
    auto* animation = stroke.object().getComponent<StrokeAnimation>();
    if (!animation) {
        animation = &stroke.object().addComponent<StrokeAnimation>();
        animation->image = stroke;
    }
    // A reference into the map, so the old routine is stopped and the new handle is stored in the
    // same entry.
    RoutineHandle& running = strokeRoutines_[&stroke];
    animation->stopRoutine(running);
    running = to > 0.5f ? animation->animationOn() : animation->animationOff();
    strokeTargets_[&stroke] = to;
}

void TabManager::checkLock() {
    ProfileStore& profile = profileOf(*this);
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<Ref<UiImage>>& locks = *locksOf(kind);
        for (int k = 0; k < static_cast<int>(locks.size()); ++k) {
            UiImage* lock = locks[static_cast<std::size_t>(k)].get();
            if (!lock) continue;
            // The default counts while the profile has no entry for the key. On a fresh profile
            // explosion 1, at 100 coins, shows its lock, while environment 1 shows none because it
            // counts as free.
            int owned = profile.getInt(ShopPrices::ownedKey(kind, k), ShopPrices::ownedByDefault(kind, k) ? 1 : 0);
            lock->object().setActive(owned == 0 && !ShopPrices::isFree(kind, k));
        }
    }
}

void TabManager::updateCounters() {
    ProfileStore& profile = profileOf(*this);
    if (coinText) coinText->text = std::to_string(Balances::get(profile, COINS));
    // Opening takes at least one chest and five keys: three chests with four keys leave the circle
    // hidden.
    bool canOpen = !(Balances::get(profile, Balances::CHEST) <= 0 || Balances::get(profile, Balances::KEYS) < 5);
    if (!canOpen) {
        setShown(circle, false);
        if (chestAnimation) chestAnimation->stop();
    } else {
        setShown(circle, true);
        if (chestAnimation) {
            if (const AnimationClip* clip = chestAnimation->findClip("KeysAnimation")) {
                // findClip gives a const clip, so looping is set on a copy, which is added before
                // the animation is played.
                AnimationClip looping = *clip;
                looping.setWrapMode(WrapMode::Loop);
                chestAnimation->addClip(std::move(looping));
            }
            chestAnimation->play("KeysAnimation");
        }
    }
    if (heightText) heightText->text = formatDecimal(heightKm(profile.getFloat("MaxHeight", 0))) + "km";
}

void TabManager::checkAward() {
    const Calendar* calendar = scene().engine().tryService<Calendar>();
    // The date comes from todayText if it is set, then from the calendar service, and from the
    // local date when neither exists.
    const std::string today = todayText ? todayText() : calendar ? calendar->today() : Calendar::localToday();
    if (!DailyAward::offer(profileOf(*this), today)) return;
    setShown(award, true);
    if (award) {
        if (auto* anim = award->getComponent<Animation>()) {
            anim->setTime(kTransition, 1);
            anim->setSpeed(kTransition, -1);
            anim->play(kTransition);
        }
    }
    // Drawn once and kept, so the amount shown in the dialog is the amount getAward pays.
    awardAmountInt = DailyAward::drawAmount(scene().random());
    awardWaiting_ = true;
    if (awardAmount) awardAmount->text = std::to_string(awardAmountInt);
}

void TabManager::getAward() {
    // COLLECT pays the day's award once; presses after the first find nothing waiting.
    if (!awardWaiting_) return;
    awardWaiting_ = false;
    if (award) {
        if (auto* anim = award->getComponent<Animation>()) anim->play(kTransition, 0, 2);
    }
    // The award object stays active for a while so that its closing animation can be seen. The
    // tutorial below is set for 2 seconds, after the award is hidden.
    invoke([this] { setShown(award, false); }, 1.5f);
    ProfileStore& profile = profileOf(*this);
    int coins = Balances::add(profile, COINS, awardAmountInt);
    if (coinText) coinText->text = std::to_string(coins);
    if (profile.getInt("Tut", 0) == 0) invoke([this] { tutorialOpen(); }, 2);
}

void TabManager::tutorialOpen() {
    setShown(tutorial, true);
}

void TabManager::applyQuestFile(const std::string& text) {
    // The downloaded text is passed on together with the bundled one, and QuestBook does the rest;
    // nothing of it is kept in this component.
    QuestBook::applyDownloaded(profileOf(*this), QuestBook::bundledText(scene().engine()), text, scene().log());
}

}  // namespace gloom
