/*
 * Carries out what the menu buttons ask for: it loads scenes, plays or reverses panel animations,
 * and shows or hides panels. Choices and balances that must outlive a scene go through the profile
 * store. During a run `update` keeps the player's position in `pos`; after it, `setCounter` fills
 * the result panel and `resetLife` can spend a heart, save the position and the scene's objects,
 * and load the run again. References left empty are mostly skipped, since the same component
 * serves scenes with different panels.
 */
#include "frontend/ButtonManager.h"

#include <algorithm>
#include <string>

#include "core/Balances.h"
#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "frontend/LeaderboardInformations.h"
#include "frontend/LinkOpener.h"
#include "frontend/LoadingManager.h"
#include "frontend/QuitRequest.h"
#include "frontend/Words.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

constexpr const char* kHomeScene = "scene 1";
constexpr const char* kRunScene = "gameE0";
constexpr const char* kFirstTutorial = "tutorial3";
constexpr const char* kDialogClip = "DialogTransition";
constexpr const char* kDoubleCoinClip = "DoubleCoinTransition";

ProfileStore& profileOf(const Component& c) {
    return c.scene().engine().service<ProfileStore>();
}

// Plays a panel's clip backwards from its end (1 second): the panel closes.
void playBackwards(Animation& animation, const std::string& clip) {
    // Time and speed are set before playing: a clip running backwards has to begin at its end, or
    // there would be nothing left to play.
    animation.setTime(clip, 1);
    animation.setSpeed(clip, -1);
    animation.play();
}

void show(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void ButtonManager::start() {
    ProfileStore& profile = profileOf(*this);
    // The flag is stored before the tutorial loads, so later starts of this component don't send
    // the player there again.
    if (profile.getInt("FirstTime", 0) == 0) {
        profile.setInt("FirstTime", 1);
        openTutorial();
    }
    // Passing false stores nothing; it only brings the label and colour in line with the saved
    // mode.
    if (buttonMultiplayer) multiplayer(false);
}

void ButtonManager::update() {
    // When the player reference is empty, `pos` keeps its last value, which `resetLife` later
    // saves.
    if (playerManager) pos = playerManager->transform().position();
    // The back key opens the dialog on the home screen only; during a run it does nothing here.
    if (scene().name() == kHomeScene && scene().input().backReleased() && exit) exit->play();
}

void ButtonManager::Home() {
    scene().engine().scenes().load(kHomeScene);
}

void ButtonManager::Play() {
    scene().engine().scenes().load(LoadingManager::kScene);
}

void ButtonManager::openTutorial() {
    scene().engine().scenes().load(kFirstTutorial);
}

void ButtonManager::doYouWantToExit() {
    if (exit) exit->play();
}

void ButtonManager::quitExit() {
    QuitRequest::request(scene());
}

void ButtonManager::closeExit() {
    if (audio) {
        const auto sources = audio->getComponents<AudioSource>();
        // The index is checked because the object may hold fewer than two sources; the dialog then
        // closes silently.
        if (sources.size() > 1) sources[1]->play();
    }
    if (exit) playBackwards(*exit, kDialogClip);
}

void ButtonManager::multiplayer(bool change) {
    ProfileStore& profile = profileOf(*this);
    const int m = profile.getInt("Multi", kMultiDefault);
    if (change) profile.setInt("Multi", m == 0 ? 1 : 0);
    // `m` is the mode before the press, so `on` has to work out the mode after it. With m = 0, a
    // press gives true (now multiplayer) and a plain refresh gives false; with m = 1 the two
    // results swap.
    const bool on = (m == 0) == change;
    if (multiText) Words::show(*multiText, on ? Word::Multiplayer : Word::SinglePlayer);
    if (buttonMultiplayer) buttonMultiplayer->color = on ? kMultiplayerOn : kMultiplayerOff;
}

void ButtonManager::setCounter(int aCoin, float aHeight) {
    Log& log = scene().log();
    log.info(std::to_string(aCoin));
    const std::string offer = LanguageManager::getStringInLanguage(scene(), 24);
    if (doubleCoinText) doubleCoinText->text = offer;
    log.info(offer);
    if (text) text->text = formatDecimal(aHeight) + "km";
    // The revival is offered under the same condition that `resetLife` checks again before it
    // spends anything.
    if (continueButton) continueButton->setActive(Balances::get(profileOf(*this), Balances::HEART) >= 1);
}

void ButtonManager::doubleCoin() {
    if (animation) animation->play();
}

void ButtonManager::close() {
    if (animation) playBackwards(*animation, kDoubleCoinClip);
}

void ButtonManager::openCode() {
    if (!code) return;
    code->setActive(true);
    // The animation sits on the panel's first child, not on the panel itself; a panel without
    // either simply appears.
    if (Transform* first = code->transform().child(0)) {
        if (auto* anim = first->object().getComponent<Animation>()) anim->play();
    }
}

void ButtonManager::openQuests() {
    LeaderboardInformations::openAchievements(scene());
}

void ButtonManager::open() {
    LeaderboardInformations::openLeaderboard(scene(), GPGSIds::of(scene()).leaderboard_up);
}

void ButtonManager::bad() {
    show(rate, false);
}

void ButtonManager::discard() {
    show(rate, false);
}

void ButtonManager::good() {
    // The first question stays active underneath; `bad` and `discard` are what hide it.
    show(rateStep2, true);
}

void ButtonManager::rateUs() {
    LinkOpener::open(scene(), LinkOpener::fromSetting(scene(), "storeUrl"));
}

void ButtonManager::openCredit() {
    show(more, true);
}

void ButtonManager::closeCredit() {
    show(more, false);
}

void ButtonManager::resetLife() {
    ProfileStore& profile = profileOf(*this);
    const int hearts = Balances::get(profile, Balances::HEART);
    if (hearts < 1) return;  // no heart to pay with: nothing is spent and nothing reloads
    // Checked before the transaction, so a heart is never spent on a revival that could not record
    // the scene.
    if (!snapshotLine) {
        scene().log().warning("ButtonManager: no snapshot writer, the revival is skipped");
        return;
    }
    struct Group {
        const char* tag;
        const char* kind;
    };
    // Pairs each scene tag with the kind name that the snapshot writer expects. The order here is
    // the order of the lines: two coins and one brick give the coin lines first, then the brick's.
    static constexpr Group kGroups[] = {
        {"Coin", "c"}, {"Explosion", "x"}, {"Chest", "ch"}, {"JumpTrack", "j"}, {"Brick", "b"}};
    std::string snapshot;
    for (const Group& group : kGroups) {
        // Affects the log only; coins are recorded like the other groups.
        const bool coins = std::string_view(group.tag) == "Coin";
        for (SceneObject* object : scene().findWithTag(group.tag)) {
            snapshot += snapshotLine(group.kind, object->transform().position());
            if (coins) scene().log().info("Momo");
        }
    }
    // The payment and the saved run belong together: grouped like this, a heart is not taken
    // without the data it pays for.
    profile.transaction([&] {
        profile.setString("TempLvl", snapshot);
        Balances::add(profile, Balances::HEART, -1);
        // A blob that fell out of the world comes back at the bottom of it, not under it.
        profile.setFloat("TempHeight", std::max(pos.y, 0.0f));
        // Stored as it stands, so `lastRun` must be filled before the revival is pressed.
        profile.setString(PlayerManager::TEMP_RUN, lastRun);
    });
    // Loading comes last, once the snapshot, height and tally are in the profile for the new run
    // to pick up.
    scene().engine().scenes().load(kRunScene);
}

void ButtonManager::openInsta(const std::string& user) {
    scene().log().info("Insta " + user);
    LinkOpener::open(scene(), LinkOpener::fromSetting(scene(), "instagramUrl", user));
}

}  // namespace gloom
