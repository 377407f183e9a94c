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
    playerI = profile ? profile->getInt("Player", 0) : 0;
    if (profile) profile->setInt("Player", 1);
}

void Tutorial::awake() {
    takePlayerIndex();
}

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
    // 2. The panel triggers, in this order.
    if (i == 1 && y > 12) openStep();
    if (i == 2 && y > 24) openStep();
    if (i == 3 && y > 42) openStep();
    if (i == 4 && y > 100) openStep();
    if (i == 5 && y > 100) openStep();
    if (i == 6 && y > 100) open();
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
    if (ProfileStore* profile = scene().engine().tryService<ProfileStore>()) {
        profile->transaction([&] {
            profile->setInt("Tut", 1);
            profile->setInt("Player", playerI);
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
    invoke([this] { reset(); }, kResetDelay);
}

void Tutorial::reset() {
    if (!player) return;
    player->transform().setPosition({0, 0, 1});
    if (auto* body = player->getComponent<SoftBody>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setKinematic(true);
        body->setEnabled(true);
    }
}

}  // namespace gloom
