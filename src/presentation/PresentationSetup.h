#pragma once
// Small builders for the scenes: the frame-rate diagnostics and a blinking pair of eyes.

#include <vector>

#include "platform/render/Sprite.h"

namespace gloom {

class EyeBlink;
class FrameRate;
class Scene;
class SceneObject;
class SpriteRenderer;

// The setting that switches the frame-rate diagnostics on (off when absent).
inline constexpr const char* kShowFpsSetting = "debug.showFps";

bool frameRateDisplayWanted(Scene& scene);

// The draggable frame-rate overlay (HUDFPS) on an object "FrameRateDisplay", added only when the
// setting "debug.showFps" is true; returns the object, or null when the setting is off.
SceneObject* addFrameRateDisplay(Scene& scene);

// A label "frameRate" under `canvas` showing the current rate (FrameRate) in the top-right corner,
// added only when "debug.showFps" is true; returns the object, or null.
SceneObject* addFrameRateLabel(Scene& scene, SceneObject& canvas);

// The run scene's touches, on the objects the run's builders made (each only when its object is
// there): the frame-rate overlay and label (setting "debug.showFps"), the intro hint "hint" blinking
// (DotFlash), the result panel's "retryButton" pulsing (ButtonAnimation, 3 s after it shows) and the
// big-win panel's "bigWinIcon" turning (RotationAnimation). Call it after the run scene is built.
void addRunPresentation(Scene& scene);

// Blinking eyes: an EyeBlink on `holder` driving `eyes` (the first two are the two eyes) with the
// blink strip `strip` (frame 0 open, the last frame closed).
EyeBlink& addEyeBlink(SceneObject& holder, const std::vector<SpriteRenderer*>& eyes, std::vector<SpriteRef> strip);

}  // namespace gloom
