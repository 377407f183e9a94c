#pragma once
// The two-player set-up of the run scene. With the stored "Multi" at 0 it removes its own object and the
// run stays a single-player run. Otherwise the screen is split: the first player keeps the main camera
// in the lower half; the second blob (dark look) gets a copy of the main camera in the upper half,
// turned upside down for the player across the phone, with its own background steps, its own counters
// and its own touches.
//
// The mode itself (PlayerManager::multiplayer and first) is written as soon as the component wakes,
// before any player starts, so that both players start in two-player mode (time scale 1.05). The rest
// of the set-up runs when the component starts.
//
// Layers: the main camera's own view is on layer "Camera1" (kCamera1Layer); the second camera draws
// "Camera2" (kCamera2Layer, the layer its own children are moved to) and not "Camera1". The main camera
// does not draw "Camera2".
//
// Interface canvases are screen overlays; a canvas "drawn for a camera" has its contents placed in a
// view rect that covers that camera's viewport and turns with it (kept in place every frame, so the end
// of a two-player run, when the main camera takes the whole screen, moves them too).

#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class Camera;
class PlayerManager;
class RectTransform;
class Slider;
class Text;

class MultiplayerManager : public Component {
public:
    static constexpr int kCamera1Layer = 9;   // "Camera1": what only the main camera shows
    static constexpr int kCamera2Layer = 10;  // "Camera2": what only the second camera shows
    static constexpr float kSmoothSpeed = 10;
    static constexpr float kOrthographicSize = 2.7f;
    static constexpr float kSpriteScale = 0.325f;

    Ref<SceneObject> secondPlayer;    // inactive in the scene; its own PlayerManager, jump control, soft body
    Ref<SceneObject> secondCounters;  // the second player's counters canvas, inactive in the scene
    Ref<PlayerManager> firstPlayer;
    Ref<SceneObject> mainCamera;  // with CameraFollow and BgManager
    Ref<Slider> secondPlayerLifeSlider;
    Ref<Text> secondPlayerLifeText;
    // Canvases drawn for the main camera (the first player's interface), in addition to secondCounters
    // drawn for the second camera.
    std::vector<Ref<SceneObject>> mainCameraCanvases;

    // Builds the copy of the main camera from the builder that made it, with its settings; the set-up
    // then applies the copy's changes. Unset: a plain copy (camera settings, follow, background).
    std::function<SceneObject&(SceneObject& mainCamera)> copyCamera;

    // Set once the set-up has run.
    Ref<SceneObject> secondCamera;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    // Whether the stored "Multi" asks for two players.
    static bool multiStored(Scene& scene);
    // The plain copy used when copyCamera is unset: a camera with the same settings and place, the same
    // follow settings and, when the original has one, a background manager with the same settings.
    static SceneObject& plainCopy(SceneObject& mainCamera);
    // Places the contents of `canvas` (moved into a view rect "cameraView" when it has none) over the
    // viewport of `camera`, turned like it, from now on.
    void drawForCamera(SceneObject& canvas, Camera& camera);

private:
    struct View {
        Ref<RectTransform> rect;
        Ref<Camera> camera;
    };
    bool applyMode();  // false when "Multi" is 0 (the object is then removed)
    void dressSecondPlayer();
    void fit(const View& view) const;

    bool removed_ = false;
    std::vector<View> views_;
};

}  // namespace gloom
