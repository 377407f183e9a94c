/*
 * Steps the player through the panels with a counter of closed ones. Update opens the next panel
 * when counter and height allow it; opening stops the time scale, and closing raises the counter
 * and lets time run. Meanwhile the stored player look is swapped for 1, and a flag pairs the
 * taking with one putting back, whether the end or the component's destruction comes first. A fall
 * is handled apart, by death and then reset.
 */
#include "world/Tutorial.h"

#include "core/WaitRoom.h"
#include "platform/anim/Animation.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

namespace {

void loadScene(Scene& scene, const std::string& name) {
    SceneManager& scenes = scene.engine().scenes();
    if (scenes.hasScene(name)) scenes.load(name);
}

}  // namespace

void Tutorial::takePlayerIndex() {
    if (tookIndex_) return;
    tookIndex_ = true;
    ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    if (!profile) return;
    // A look kept by a tutorial that did not end (a restart on its way, a killed game) is the chosen one.
    const int kept = profile->getInt(kChosenLookKey, kNoChosenLook);
    // With look 3 chosen, 3 is kept and "Player" becomes 1; a later tutorial that finds the 3
    // still kept uses it, as "Player" reads 1 by then.
    playerI = kept != kNoChosenLook ? kept : profile->getInt("Player", 0);
    profile->transaction([&] {
        profile->setInt(kChosenLookKey, playerI);
        profile->setInt("Player", 1);
    });
}

void Tutorial::putBackPlayerIndex() {
    if (!tookIndex_) return;
    tookIndex_ = false;
    if (ProfileStore* profile = scene().engine().tryService<ProfileStore>()) {
        profile->transaction([&] {
            profile->setInt("Player", playerI);
            profile->setInt(kChosenLookKey, kNoChosenLook);
        });
    }
}

void Tutorial::putBackChosenLook(ProfileStore& profile) {
    const int kept = profile.getInt(kChosenLookKey, kNoChosenLook);
    if (kept == kNoChosenLook) return;
    profile.transaction([&] {
        profile.setInt("Player", kept);
        profile.setInt(kChosenLookKey, kNoChosenLook);
    });
}

void Tutorial::awake() {
    takePlayerIndex();
}

// The wait for the first panel counts real time, since the time scale is set to 0 before it.
void Tutorial::start() {
    // 1.
    takePlayerIndex();
    if (splash) splash->destroy();
    // 2.
    scene().time().setTimeScale(0);
    // 3.
    startRoutine(WaitRoom::waitForSeconds(kFirstPanelDelay, WaitRoom::OnDone{[this](bool) { openStep(); }}));
}

void Tutorial::update() {
    if (!player) return;
    const float y = player->transform().position().y;
    // 1.
    if (y < kFallLine) death();
    // 2. The panel triggers, in this order: the first four by height, then every panel left above
    // kLastHeight, one after the other; once they are all closed the tutorial is over.
    if (i == 1 && y > 12) openStep();
    // The test holds until close raises the counter, so openStep repeats with the same panel. A
    // player already above 24 gets this panel on the update after the second is closed.
    if (i == 2 && y > 24) openStep();
    if (i == 3 && y > 42) openStep();
    if (i >= kHeightPanels && !firstPanel()) {
        open();
    } else if (i >= kHeightPanels && y > kLastHeight) {
        openStep();
    }
}

void Tutorial::onDestroy() {
    putBackPlayerIndex();
}

SceneObject* Tutorial::firstPanel() const {
    // A panel closed this frame is still a child until the frame ends.
    for (Transform* child : transform().children()) {
        if (!child->object().destroyRequested()) return &child->object();
    }
    return nullptr;
}

void Tutorial::openStep() {
    scene().time().setTimeScale(0);
    SceneObject* panel = firstPanel();
    step = panel;
    if (panel) panel->setActive(true);
}

void Tutorial::close() {
    ++i;
    scene().time().setTimeScale(1);
    if (step) step->destroy();
}

void Tutorial::open() {
    // Update calls this each frame while no panel is left, until the scene changes; the flag lets
    // only the first call through.
    if (finished_) return;
    finished_ = true;
    if (ProfileStore* profile = scene().engine().tryService<ProfileStore>()) {
        profile->transaction([&] {
            profile->setInt("Tut", 1);
            // Also clears the taken flag, so onDestroy leaves the store alone.
            putBackPlayerIndex();
        });
    }
    loadScene(scene(), "scene 1");
}

void Tutorial::redo() {
    loadScene(scene(), "tutorial");
}

void Tutorial::death() {
    if (!player) return;
    if (auto* body = player->getComponent<SoftBody>()) {
        body->setEnabled(false);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setKinematic(false);
    }
    if (fade) fade->play("Fade", 0);
    // The delay runs in scaled time, so a panel that stops the game also holds the reset back.
    invoke([this] { reset(); }, kResetDelay);
}

void Tutorial::reset() {
    if (!player) return;
    player->transform().setPosition({0, 0, 1});
    if (auto* body = player->getComponent<SoftBody>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setKinematic(true);
        // Switched on last, so the body starts from the new place without the speed of the fall.
        body->setEnabled(true);
    }
}

}  // namespace gloom
