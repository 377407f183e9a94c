/*
 * Drives the start-up and home scenes with one component: start() branches on the scene's name and
 * then on a flag in the profile. Routines carry the timed intro and the quest download, while the
 * switches between home panel and shop begin with a transition and finish in a delayed call. The
 * shop is reached through home(), and its steps are skipped when there is none. The quest routine,
 * its callback and onDestroy() share the request id, the done flag and the stored response.
 */
#include "frontend/SplashManager.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

constexpr const char* kQuestsPath = "/kwj/quests.json";

Animation* mainCameraAnimation(Scene& scene) {
    SceneObject* camera = scene.findFirstWithTag("MainCamera");
    return camera ? camera->getComponent<Animation>() : nullptr;
}

}  // namespace

// The reference is typed as a plain Component, so the cast finds its Home side; an empty reference
// or a component that is no Home gives null, which callers must test.
SplashManager::Home* SplashManager::home() const {
    return dynamic_cast<Home*>(tabManager.get());
}

void SplashManager::start() {
    Scene& s = scene();
    Engine& engine = s.engine();
    // The cache is cleared before the quest routine starts, so that an earlier copy of the quest
    // file is not used again.
    if (auto* http = engine.tryService<HttpClient>()) http->clearCache();
    s.time().setTimeScale(1.3f);
    startRoutine(getQuestsFromWWW());

    ProfileStore& profile = engine.service<ProfileStore>();
    // Outside the home scene the flag is set to 1 before the load, so the next start() takes the
    // intro branch. The return keeps the home-only steps below from running here.
    if (s.name() != SCENE) {
        signUp();
        profile.setInt(SPLASH, 1);
        s.log().info("Opening Scene");
        engine.scenes().load(SCENE);
        return;
    }

    // A profile without the flag counts as a first visit, because the default is 1. Clearing it at
    // once sends later returns to the other branch until the start-up scene sets it again.
    if (profile.getInt(SPLASH, 1) == 1) {
        profile.setInt(SPLASH, 0);
        if (source) source->play();
    } else {
        if (openingSound) openingSound->play();
        if (auto* own = object().getComponent<Animation>()) own->play();
        s.log().info("NOIn");
        if (auto* camera = mainCameraAnimation(s)) camera->play();
        destroyIntro();
        setEnabled(false);
    }

    if (Home* h = home()) h->updateCounters();

    s.log().info("EX" + std::to_string(profile.getInt("Explosion", 0)));
    s.log().info("LVL" + std::to_string(profile.getInt("Lvl", 0)));
    s.log().info("PL" + std::to_string(profile.getInt("Player", 0)));

    int draw = s.random().range(0, 5);
    if ((draw == 0 || draw == 1) && sorry) sorry->setActive(true);

    refreshPreviews();
    activeAnimation();
}

void SplashManager::update() {
    if (scene().input().primaryDown()) startRoutine(waitForOpening());
}

// Pairs the preview kinds 0, 1 and 2 with the stored choices "Explosion", "Lvl" and "Player"; a
// choice never stored shows item 0.
void SplashManager::refreshPreviews() {
    Home* h = home();
    if (!h) return;
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    if (effectImage) effectImage->sprite = h->previewSprite(0, profile.getInt("Explosion", 0));
    if (environmentImage) environmentImage->sprite = h->previewSprite(1, profile.getInt("Lvl", 0));
    if (playerImage) playerImage->sprite = h->previewSprite(2, profile.getInt("Player", 0));
}

void SplashManager::destroyIntro() {
    for (const Ref<SceneObject>& figure : playersIntro) {
        if (figure) figure->destroy();
    }
}

// Staggers the end of the intro: the camera's clip starts at the end of the frame, this object's
// own clip 0.35 s later, and waitForDestroy() removes the figures 0.6 s after that.
Routine SplashManager::waitForOpening() {
    co_await endOfFrame();
    if (auto* camera = mainCameraAnimation(scene())) camera->play();
    co_await waitSeconds(0.35f);
    if (auto* own = object().getComponent<Animation>()) own->play();
    startRoutine(waitForDestroy());
}

Routine SplashManager::waitForDestroy() {
    if (openingSound) openingSound->play();
    co_await waitSeconds(0.6f);
    destroyIntro();
    setEnabled(false);
}

Routine SplashManager::getQuestsFromWWW() {
    Engine& engine = scene().engine();
    auto* http = engine.tryService<HttpClient>();
    if (!http) co_return;
    const Settings* settings = engine.tryService<Settings>();
    std::string host = settings ? settings->getString("webHost", "") : "";
    if (host.empty()) co_return;
    // Cleared before the request goes out; clearing it afterwards could wipe out an answer that
    // had already come, and the wait below would not end.
    questsDone_ = false;
    questsRequest_ = http->get(host + kQuestsPath, [this](const HttpResponse& r) { questsAnswered(r); });
    co_await waitUntil([this] { return questsDone_; });
    if (questsResponse_.isError) {
        scene().log().info(questsResponse_.error);
        co_return;
    }
    if (Home* h = home()) h->applyQuestFile(questsResponse_.body);
}

// The response is copied because the waiting routine reads it only when it resumes, after this
// call has returned. An id of 0 means that nothing is left to cancel.
void SplashManager::questsAnswered(const HttpResponse& response) {
    questsResponse_ = response;
    questsDone_ = true;
    questsRequest_ = 0;
}

// The callback holds a bare pointer to this component, so a request still under way has to be
// cancelled before the component goes.
void SplashManager::onDestroy() {
    // The request is abandoned with its scene.
    if (questsRequest_ == 0) return;
    if (auto* http = scene().engine().tryService<HttpClient>()) http->cancel(questsRequest_);
    questsRequest_ = 0;
}

void SplashManager::startFloating(Scene& scene) {
    int k = 0;
    for (SceneObject* item : scene.findWithTag("ItemFloating")) {
        if (auto* anim = item->getComponent<Animation>()) {
            // On a clip that is not playing, setTime() stages the start that play() then picks up,
            // so it has to come first.
            anim->setTime("Float", 0.6f * static_cast<float>(k));
            anim->play("Float");
        }
        // Objects without an Animation use up their slot too: if the second of three has none, the
        // others are set to 0 and 1.2 s.
        ++k;
    }
}

void SplashManager::activeAnimation() {
    startFloating(scene());
}

void SplashManager::playAudio() {
    if (!audio) return;
    if (auto* first = audio->getComponent<AudioSource>()) first->play();
}

// The tab is handed over now, ahead of the snap() that transitionPlay() makes once the delay has
// passed.
void SplashManager::changeSet(int i) {
    if (transition) transition->play();
    playAudio();
    if (Home* h = home()) h->setInitialTab(i);
    invoke([this] { transitionPlay(); }, 1);
}

// The counterpart of transitionPlay1(): the shop is shown by scale, enabled state and the activity
// of its grandparent, and each of these must be restored here. snap() comes last, when the tabs
// are back.
void SplashManager::transitionPlay() {
    if (homepanel) homepanel->setActive(false);
    if (Component* tabs = tabManager.get()) {
        SceneObject& o = tabs->object();
        o.transform().setLocalScale({1, 1, 1});
        tabs->setEnabled(true);
        if (tabHome) tabHome->setActive(true);
        if (SceneObject* parent = o.parent()) {
            if (SceneObject* grand = parent->parent()) grand->setActive(true);
        }
    }
    activeAnimation();
    if (Home* h = home()) h->snap();
}

void SplashManager::closeChangeSet() {
    if (Home* h = home()) h->snapTo(1);
    // Refreshed before the delay, so the home panel already shows the new choices when
    // transitionPlay1() brings it back.
    refreshPreviews();
    playAudio();
    if (transition) transition->play();
    invoke([this] { transitionPlay1(); }, 1);
}

void SplashManager::transitionPlay1() {
    if (homepanel) homepanel->setActive(true);
    if (Component* tabs = tabManager.get()) {
        SceneObject& o = tabs->object();
        o.transform().setLocalScale({0, 0, 0});
        tabs->setEnabled(false);
        if (tabHome) tabHome->setActive(false);
        if (SceneObject* parent = o.parent()) {
            if (SceneObject* grand = parent->parent()) grand->setActive(false);
        }
    }
    activeAnimation();
    for (const Ref<SceneObject>* wave : {&wave1, &wave2, &wave3}) {
        if (*wave) (*wave)->setActive(false);
    }
}

void SplashManager::signUp() {
    try {
        scene().log().info("Auth");
    } catch (const std::exception& e) {
        scene().log().info(e.what());
    }
}

}  // namespace gloom
