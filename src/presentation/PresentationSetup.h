#pragma once
// Small builders for the scenes: the frame-rate diagnostics and a blinking pair of eyes.

#include <string>
#include <vector>

#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"

namespace gloom {

class Celebration;
class EyeBlink;
class FrameRate;
class Scene;
class SceneObject;
class SpriteRenderer;
class UiImage;

// The setting that switches the frame-rate diagnostics on (off when absent).
inline constexpr const char* kShowFpsSetting = "debug.showFps";

bool frameRateDisplayWanted(Scene& scene);

// The draggable frame-rate overlay (HUDFPS) on an object "FrameRateDisplay", added only when the
// setting "debug.showFps" is true; returns the object, or null when the setting is off.
SceneObject* addFrameRateDisplay(Scene& scene);

// A label "frameRate" under `canvas` showing the current rate (FrameRate) in the top-right corner,
// added only when "debug.showFps" is true; returns the object, or null.
SceneObject* addFrameRateLabel(Scene& scene, SceneObject& canvas);

// A hint that blinks (DotFlash on its text) together with the plate it sits on, when its parent has
// an image; once only.
void addBlinkingHint(SceneObject& hint);

// The run scene's touches, on the objects the run's builders made (each only when its object is
// there): the frame-rate overlay and label (setting "debug.showFps"), the intro hint "hint" blinking
// with its plate (addBlinkingHint), the result panel's "retryButton" pulsing (ButtonAnimation, 3 s after it shows) and
// the big-win panel's "bigWinIcon" turning (RotationAnimation). Call it after the run scene is built.
void addRunPresentation(Scene& scene);

// Blinking eyes: an EyeBlink on `holder` driving `eyes` (the first two are the two eyes) with the
// blink strip `strip` (frame 0 open, the last frame closed).
EyeBlink& addEyeBlink(SceneObject& holder, const std::vector<SpriteRenderer*>& eyes, std::vector<SpriteRef> strip);

// A blob's face on the interface that blinks: an EyeBlink on the image's object over the strip open,
// closed, open, open. With it every pattern shows as quick blinks of kFaceBlinkShut seconds (a double
// blink; a blink and another two or four seconds later) and the face never sleeps. A tick every
// kFaceBlinkMin to kFaceBlinkMax seconds. Nothing when either look is missing.
inline constexpr float kFaceBlinkMin = 2.0f;
inline constexpr float kFaceBlinkMax = 5.0f;
inline constexpr float kFaceBlinkShut = 0.12f;
EyeBlink* addFaceBlink(UiImage& face, SpriteRef open, SpriteRef closed);
// Gives a face's blink the looks of another blob (the same image, a new choice of look).
void setFaceBlinkLooks(EyeBlink& blink, SpriteRef open, SpriteRef closed);

// A celebration "name" under the interface object `parent`, its burst centred at `position`
// (reference units from the parent's middle): stars, sparks and coins in gold, pink, sky and white,
// with the fanfare ("Sounds/fanfare"). The looks and the sound come from the store; without it the
// pieces are plain and the burst silent.
Celebration& addCelebration(Scene& scene, SceneObject& parent, const std::string& name, Vec2 position);

}  // namespace gloom
