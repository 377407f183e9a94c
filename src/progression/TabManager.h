#pragma once
// The home screen's shop: a strip of three tab pages in a scroll view (snapping, colour blending,
// arrow hints, floating items, the leaderboard check of the best height) and the shop itself (prices,
// the payment dialog, purchases, free items, locks, the strokes round the chosen items, the home
// counters and the daily coin award). A purchase and the daily award each pay once, however often
// their buttons are pressed. It also hands the downloaded quest file to the stored quest book. The
// component sits on the strip of pages.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/SplashManager.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace gloom {

class Animation;
class AudioSource;
class ChestAwardManager;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class UiImage;

class TabManager : public Component, public SplashManager::Home {
public:
    static constexpr const char* COINS = "Coins";
    static constexpr float kStrokeIn = 0.05f;
    static constexpr float kStrokeOut = 0.07f;
    static constexpr Color kDisabledButton{0.62f, 0.60f, 0.72f, 1};  // the buy button while coins are short

    // Shop (prices, payment, locks, strokes, counters, daily award).
    std::array<std::vector<int>, 3> costs;
    int tempA = 0, tempI = 0;
    int awardAmountInt = 0;
    Ref<Text> coinText;
    Ref<Text> heightText;
    Ref<SceneObject> circle;
    Ref<Animation> chestAnimation;
    Ref<SceneObject> award;
    Ref<Text> awardAmount;
    Ref<SceneObject> payment;
    Ref<Text> paymentText, paymentTextTitle;
    Ref<SceneObject> buttonPayment;
    Ref<UiImage> purchasePreview;
    Ref<UiImage> topRect, purchaseRect;
    Ref<SceneObject> bgDialog;
    Ref<SceneObject> superpower;
    Ref<Slider> mass, bounciness, friction;
    std::vector<Ref<UiImage>> locksExplosion, locksEnvironment, locksPlayer;
    std::vector<Ref<UiImage>> strokesExplosion, strokesPlayer, strokesEnvironment;
    Ref<ChestAwardManager> chestAwardManager;
    Ref<SceneObject> tutorial;
    // The short message a free item's tap shows; its Animation, when it has one, plays on showing.
    Ref<SceneObject> freeNotice;
    std::vector<AudioSource*> soundSources;  // refreshed from the object before each use

    // Tabs and scrolling.
    Ref<RectTransform> stripRect;
    Ref<RectTransform> canvas;
    Ref<ScrollRect> rect;
    Ref<Scrollbar> scrollbar;
    std::vector<Ref<RectTransform>> first;
    std::array<Ref<SceneObject>, 2> arrows;
    std::vector<Ref<Text>> titleText;
    std::vector<Color> tops, bottoms, tabs, tabs2;
    MaterialRef gradient;
    Ref<UiImage> wave1, wave2, waveTransition1, waveTransition2;
    Ref<SceneObject> particles;
    int indexPrev = 1;
    int indexPrevInRoutine = 1;
    int initialTab = 1;
    RoutineHandle temp;
    bool onMovement = false;

    // When set, a swipe glides on to the next page in its direction.
    bool snapAfterDrag = false;
    // Today's local date as text (the daily award); tests replace it.
    std::function<std::string()> todayText;

    TabManager();

    void start() override;
    void update() override;

    // Shop.
    void openTabPayment(int a, int i);
    void purchase();
    void discardPayment();
    SceneObject* selectItem(int a, int i);
    void checkLock();
    void updateCounters() override;
    void getAward();
    void tutorialOpen();
    void checkAward();
    // Merges the downloaded quest file into the stored book (a text that is not a book changes nothing).
    void applyQuestFile(const std::string& text) override;

    // Tabs.
    void snap() override;
    void snapTo(int index) override;
    void setInitialTab(int tab) override { initialTab = tab; }
    SpriteRef previewSprite(int kind, int index) const override;
    void OnMove();
    void setColor(int index);
    void activeAnimation();
    void openLvl();
    void getCloudInfo();

    // The page the scrollbar shows: 2 from 0.75, 1 from 0.25, else 0.
    static int pageOf(float scrollbarValue);
    // The ease in and out of the glides and blends: 2u^2 below half, else 4u - 2u^2 - 1.
    static float ease(float u);

private:
    Routine smoothScroll(float pastValue, float value, int index, bool moveBar);
    Routine smoothScrollColor(float pastValue, float value, int index);
    void animateStroke(UiImage& stroke, float to);
    Routine loadRun();
    Routine settle(float from, float to);
    void refreshSounds();
    void playSound(std::size_t i);
    void blend(int from, int to, float e);
    void closeDialog();
    float stripX() const;
    void setStripX(float x);
    std::vector<Ref<UiImage>>* locksOf(int paymentKind);
    std::vector<Ref<UiImage>>* strokesOf(int strokeKind);
    void takeFree(int kind, int item);

    bool paymentPending_ = false;  // the dialog offers tempA, tempI and BUY has not paid yet
    bool awardWaiting_ = false;    // the daily award is offered and COLLECT has not paid yet

    bool wasDragging_ = false;
    float dragStartX_ = 0;
    RoutineHandle settle_;
    std::map<const UiImage*, RoutineHandle> strokeRoutines_;
    std::map<const UiImage*, float> strokeTargets_;
};

}  // namespace gloom
