/*
 * Fills the chest screen from the stored balances and serves its chest buttons. active() rebuilds
 * the texts and the list; a button's ChestManager then calls checkKeys(), getRandomPercentage()
 * and chestOpened(), in that order, inside its own profile transaction. numberOfChest mirrors the
 * stored chest balance, while waiting_ counts the buttons still unopened, and chestOpened()
 * compares the two to decide whether another button is due. close() hides the screen and has the
 * tab manager refresh its counters and locks.
 */
#include "progression/ChestAwardManager.h"

#include <algorithm>
#include <string>

#include "core/Balances.h"
#include "frontend/LanguageManager.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChestManager.h"
#include "progression/TabManager.h"

namespace gloom {

namespace {

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Picks a sound by its position among the carrier's audio sources, so their order on the object
// matters. A missing carrier or too high an index is silent.
void playSource(SceneObject* carrier, std::size_t i) {
    if (!carrier) return;
    auto sources = carrier->getComponents<AudioSource>();
    if (i < sources.size()) sources[i]->play();
}

}  // namespace

void ChestAwardManager::active() {
    Scene& s = scene();
    ProfileStore& profile = s.engine().service<ProfileStore>();
    setText(title, LanguageManager::getStringInLanguage(s, 47));
    setText(infos, LanguageManager::getStringInLanguage(s, 48));

    numberOfChest = Balances::get(profile, CHEST);
    setText(coinNumber, std::to_string(Balances::get(profile, COINS)));
    setText(heartNumber, std::to_string(Balances::get(profile, Balances::HEART)));
    if (numberOfChest <= 0) setText(comment, LanguageManager::getStringInLanguage(s, 8));
    setText(keysText, std::to_string(Balances::get(profile, KEYS)));

    showChestCount();

    // The list is rebuilt from nothing, and addChestButton() counts the buttons in again.
    waiting_ = 0;
    if (!scrollView) return;
    for (Transform* child : scrollView->object().transform().children()) child->object().destroy();
    // The starting width; each button then adds its own width plus another 30.
    scrollView->setWidth(30);

    s.log().info(std::to_string(numberOfChest) + " numero");

    for (int k = 0; k < std::min(numberOfChest, kChestsShown); ++k) addChestButton(false);
}

void ChestAwardManager::addChestButton(bool keepInPlace) {
    if (!chestUI || !scrollView) return;
    SceneObject& chest = scene().instantiate(chestUI, {0, 0, 0}, {0, 0, 0});
    chest.transform().setParent(&scrollView->object().transform(), false);
    chest.transform().setLocalScale({1, 1, 1});
    chest.transform().setLocalPosition({0, 0, 0});
    // The template cannot know this screen's counters, so the targets for the flying particles are
    // handed over here, before the chest can be opened.
    if (auto* manager = chest.getComponent<ChestManager>()) {
        manager->heartTarget = heartTarget;
        manager->coinTarget = coinTarget;
    }
    float width = 0;
    if (auto* rect = chest.getComponent<RectTransform>()) width = rect->width();
    const float added = width + 30;
    scrollView->setWidth(scrollView->width() + added);
    if (keepInPlace) {
        // The list grows at its right end: the chests already on screen stay where they are.
        const Vec2 p = scrollView->anchoredPosition();
        // Widening spreads around the pivot: with pivot x 0.5 and 130 added, the left edge would
        // move 65 to the left, so the list is shifted 65 to the right.
        scrollView->setAnchoredPosition({p.x + scrollView->pivot.x * added, p.y});
    }
    ++waiting_;
}

void ChestAwardManager::showChestCount() {
    const int n = std::max(numberOfChest, 0);
    setText(chestCount,
            n == 1 ? Words::of(scene(), Word::OneChest) : Words::with(scene(), Word::ChestCount, std::to_string(n)));
}

// Takes the keys as well as checking them, so call it only for an opening that will follow. With 7
// keys it leaves 2 and returns true; with 4 it takes nothing, shows the refusal and returns false.
bool ChestAwardManager::checkKeys() {
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    int keysHeld = Balances::get(profile, KEYS);
    if (keysHeld < kKeysPerChest) {
        setText(comment, LanguageManager::getStringInLanguage(scene(), 9));
        if (keys) keys->play();
        return false;
    }
    int left = Balances::add(profile, KEYS, -kKeysPerChest);
    setText(keysText, std::to_string(left));
    return true;
}

// Returns 4 for hearts and 0 for coins. The upper bounds are exclusive, so a is 0 to 29 and b is 0
// to 21; b is greater in 231 of 660 pairs, a 35% chance of hearts.
int ChestAwardManager::getRandomPercentage() {
    Random& random = scene().random();
    int a = random.range(0, 30);
    int b = random.range(0, 22);
    return b > a ? 4 : 0;
}

void ChestAwardManager::chestOpened() {
    playSource(audio.get(), 2);
    numberOfChest = Balances::add(scene().engine().service<ProfileStore>(), CHEST, -1);
    showChestCount();
    waiting_ = std::max(waiting_ - 1, 0);
    // From 12 chests, an opening leaves 11 stored and 7 buttons waiting, so one is added. From 8
    // it leaves 7 and 7, so none is.
    if (waiting_ < std::min(numberOfChest, kChestsShown)) addChestButton(true);
}

// Separate from chestOpened(), which leaves these two numbers as they were.
void ChestAwardManager::showBalances() {
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    setText(coinNumber, std::to_string(Balances::get(profile, COINS)));
    setText(heartNumber, std::to_string(Balances::get(profile, Balances::HEART)));
}

void ChestAwardManager::close() {
    if (tabManager) playSource(&tabManager->object(), 3);
    object().setActive(false);
    if (tabManager) {
        tabManager->updateCounters();
        tabManager->checkLock();
    }
}

void ChestAwardManager::sound() {
    if (tabManager) playSource(&tabManager->object(), 4);
    if (button) {
        if (auto* b = button->getComponent<Button>()) b->interactable = true;
    }
}

}  // namespace gloom
