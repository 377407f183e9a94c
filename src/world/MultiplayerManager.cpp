/*
 * Turns the run scene into a split screen in numbered steps. applyMode() settles the mode first,
 * as early as awake() when a player is set; start() then wakes and dresses the second player,
 * copies the main camera, and divides layers, touches, canvases and screen between the two views.
 * Each canvas given to drawForCamera() is remembered in views_, and lateUpdate() fits those to
 * their cameras again every frame. Later steps rely on the copy made in step 6, so its place in
 * the order matters.
 */
#include "world/MultiplayerManager.h"

#include <string>
#include <utility>

#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PullAndRelease.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "world/BgManager.h"

namespace gloom {

namespace {

// Moves everything under the object, at any depth, but leaves the object itself on its own layer.
void setLayerBelow(SceneObject& object, int layer) {
    for (Transform* child : object.transform().children()) {
        child->object().setLayer(layer);
        setLayerBelow(child->object(), layer);
    }
}

}  // namespace

// Without a profile service the answer is no, so the run stays single-player.
bool MultiplayerManager::multiStored(Scene& scene) {
    ProfileStore* profile = scene.engine().tryService<ProfileStore>();
    return profile && profile->getInt("Multi", 0) != 0;
}

void MultiplayerManager::awake() {
    // The players read the mode when they start; this component is built after them.
    if (firstPlayer || secondPlayer) applyMode();
}

// Called from awake() and again from start(). Repeating the writes does no harm, and `removed_`
// makes the second call return false, so start() stops once the object has been given up.
bool MultiplayerManager::applyMode() {
    if (removed_) return false;
    // 1.
    if (!multiStored(scene())) {
        removed_ = true;
        object().destroy();
        return false;
    }
    // 2.
    if (firstPlayer) {
        firstPlayer->multiplayer = true;
        firstPlayer->first = true;
    }
    // 3.
    if (secondPlayer) {
        if (auto* second = secondPlayer->getComponent<PlayerManager>()) {
            second->multiplayer = true;
            second->first = false;
            // The second player's life display is handed over here, while its object is still
            // inactive, so it is in place before step 4 activates it.
            second->lifeSlider = secondPlayerLifeSlider;
            second->lifeText = secondPlayerLifeText;
        }
    }
    return true;
}

void MultiplayerManager::start() {
    if (!applyMode()) return;
    Scene& s = scene();

    // 4.
    if (secondCounters) secondCounters->setActive(true);
    // Must follow applyMode(): the player reads its mode when it starts, and activation lets it
    // start.
    if (secondPlayer) secondPlayer->setActive(true);
    // 5.
    dressSecondPlayer();

    SceneObject* main = mainCamera.get();
    if (!main) {
        if (Camera* c = Camera::main(s)) main = &c->object();
    }
    if (!main) return;
    // 6. The copy, from the builder of the original with its settings.
    SceneObject& copy = copyCamera ? copyCamera(*main) : plainCopy(*main);
    secondCamera = copy;
    Camera* mainView = main->getComponent<Camera>();
    Camera* view = copy.getComponent<Camera>();

    // 7.
    if (view) {
        view->addLayer(kCamera2Layer);
        view->removeLayer(kCamera1Layer);
    }
    // Without this the copy's children would stay on the layers they were copied with, and the
    // second camera no longer draws kCamera1Layer.
    setLayerBelow(copy, kCamera2Layer);
    for (Transform* child : copy.transform().children()) {
        Vec3 e = child->localEulerAngles();
        // A child at 0 goes to 180 here; with the copy itself turned to 180 in step 10 that adds
        // up to 360, so the child keeps its upright angle in the world while its place swings
        // round with the camera.
        e.z += 180;
        child->setLocalEulerAngles(e);
    }
    // 8.
    if (auto* follow = copy.getComponent<CameraFollow>()) {
        follow->target = secondPlayer;
        follow->smoothSpeed = kSmoothSpeed;
    }
    if (auto* follow = main->getComponent<CameraFollow>()) follow->smoothSpeed = kSmoothSpeed;
    // 9.
    if (secondPlayer && view) {
        if (auto* pull = secondPlayer->getComponent<PullAndRelease>()) {
            Ref<Camera> through(view);
            // The second player's touches land in the upper half and must be converted by the
            // camera that draws it, upside down. The Ref is captured instead of the bare pointer
            // so that a camera that has gone is noticed; the point then comes back unconverted.
            pull->screenToWorld = [through](Vec2 screen) {
                return through ? through->screenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
            };
        }
    }
    // 10.
    copy.transform().setEulerAngles({0, 0, 180});
    // 11.
    if (secondCounters && view) drawForCamera(*secondCounters, *view);
    for (const Ref<SceneObject>& canvas : mainCameraCanvases) {
        if (canvas && mainView) drawForCamera(*canvas, *mainView);
    }
    // A canvas that hangs under a camera is drawn for that camera.
    for (auto [holder, camera] : {std::pair{main, mainView}, std::pair{&copy, view}}) {
        if (!camera) continue;
        // Looks at direct children only; a canvas nested deeper is not picked up.
        for (Transform* child : holder->transform().children()) {
            if (child->object().getComponent<Canvas>()) drawForCamera(child->object(), *camera);
        }
    }
    // 12.
    if (mainView) mainView->rect = {0, 0, 1, 0.5f};
    if (view) view->rect = {0, 0.5f, 1, 0.5f};
    // 13.
    copy.setTag("EditorOnly");
    if (view) view->depth = -1;
    // 14.
    if (auto* bg = copy.getComponent<BgManager>()) {
        // Each background manager is told of the other camera, and the copy's now follows the
        // second player instead of the first.
        bg->other = *main;
        bg->setEnabled(true);
        bg->player = secondPlayer;
    }
    if (auto* bg = main->getComponent<BgManager>()) bg->other = copy;
    // 15.
    if (mainView) mainView->orthographicSize = kOrthographicSize;
    if (view) view->orthographicSize = kOrthographicSize;

    // Places the views at once, so they do not wait for the first lateUpdate().
    for (const View& v : views_) fit(v);
}

void MultiplayerManager::dressSecondPlayer() {
    if (!secondPlayer) return;
    Engine& engine = scene().engine();
    ResourceStore* resources = engine.tryService<ResourceStore>();
    ProfileStore* profile = engine.tryService<ProfileStore>();
    auto* link = secondPlayer->getComponent<SoftBodySpriteLink>();
    if (!resources || !link) return;
    // Sprite names count from 1 while the stored look counts from 0: look 0 loads "Player/black1"
    // and "Player/blackclosed1".
    const std::string n = std::to_string((profile ? profile->getInt("Player", 0) : 0) + 1);
    SpriteRef closed = resources->sprite<Sprite>("Player/blackclosed" + n);
    SpriteRef open = resources->sprite<Sprite>("Player/black" + n);
    // The open sprite is required, and without it the blob keeps its present look. The closed one
    // is optional and goes second, so index 0 is the open sprite in either case.
    if (!open) return;
    link->spriteScale = {kSpriteScale, kSpriteScale};
    link->sprites = {open};
    if (closed) link->sprites.push_back(closed);
    link->selectedSprite = 0;
    link->texture = open->texture;
    // Comes last, after the scale, sprites and texture it is to be rebuilt with.
    link->rebuild();
}

// Copies the object's name, tag, layer and place and the settings of three components, but no
// children. The follow target and background player are still the original's; start() points them
// at the second player afterwards.
SceneObject& MultiplayerManager::plainCopy(SceneObject& mainCamera) {
    Scene& s = mainCamera.scene();
    SceneObject& copy = s.createObject(mainCamera.name());
    copy.setTag(mainCamera.tag());
    copy.setLayer(mainCamera.layer());
    copy.transform().setPosition(mainCamera.transform().position());
    copy.transform().setEulerAngles(mainCamera.transform().eulerAngles());
    if (auto* camera = mainCamera.getComponent<Camera>()) copy.addComponent<Camera>().copySettingsFrom(*camera);
    if (auto* follow = mainCamera.getComponent<CameraFollow>()) {
        auto& f = copy.addComponent<CameraFollow>();
        f.target = follow->target;
        f.smoothSpeed = follow->smoothSpeed;
        f.offset = follow->offset;
        f.moveEverywhere = follow->moveEverywhere;
    }
    if (auto* bg = mainCamera.getComponent<BgManager>()) {
        auto& b = copy.addComponent<BgManager>();
        b.player = bg->player;
        b.other = bg->other;
        b.bg = bg->bg;
        b.bgColorsText = bg->bgColorsText;
        b.cameraElements = bg->cameraElements;
        b.darknessElement = bg->darknessElement;
        b.playerElement = bg->playerElement;
        b.elementsBg = bg->elementsBg;
        b.core = bg->core;
        b.sidecore = bg->sidecore;
        b.kmIndicator = bg->kmIndicator;
        b.setEnabled(bg->enabled());
    }
    return copy;
}

void MultiplayerManager::drawForCamera(SceneObject& canvas, Camera& camera) {
    SceneObject* holder = canvas.findChild("cameraView");
    // A "cameraView" found deeper down belongs to something else, so only a direct child counts. A
    // repeated call for the same canvas therefore reuses its holder instead of nesting a new one.
    if (!holder || holder->parent() != &canvas) {
        // The list is taken before the holder is created; otherwise the holder would be in it and
        // be made its own parent.
        std::vector<Transform*> contents = canvas.transform().children();
        holder = &canvas.createChild("cameraView");
        holder->addComponent<RectTransform>().stretch();
        for (Transform* child : contents) child->setParent(&holder->transform(), false);
    }
    auto* rect = holder->getComponent<RectTransform>();
    if (!rect) return;
    views_.push_back({Ref<RectTransform>(rect), Ref<Camera>(&camera)});
}

void MultiplayerManager::lateUpdate() {
    for (const View& v : views_) fit(v);
}

void MultiplayerManager::fit(const View& view) const {
    // An entry whose rect or camera has gone stays in the list and is passed over.
    if (!view.rect || !view.camera) return;
    RectTransform& rect = *view.rect;
    const FloatRect r = view.camera->rect;
    // The corners come straight from the viewport: the upper half, {0, 0.5, 1, 0.5}, gives (0,
    // 0.5) to (1, 1).
    rect.set({r.x, r.y}, {r.xMax(), r.yMax()}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const float turn = view.camera->object().transform().eulerAngles().z;
    Vec3 e = rect.object().transform().localEulerAngles();
    // The angle is written only when it differs, so a camera at rest causes no change to the
    // transform each frame.
    if (e.z != turn) rect.object().transform().setLocalEulerAngles({e.x, e.y, turn});
}

}  // namespace gloom
