#pragma once
// The run's camera and what hangs on the screen's edges: the main camera (follow, shake, sounds and
// the glitch effect), the two side walls that keep the blob on screen, and the background pair with
// the rainbow cloud. Build the camera first: the walls and the background read it when they start.

namespace gloom {

class ResourceStore;
class Scene;
class SceneObject;

// "Main Camera" (tag "MainCamera"): an orthographic camera of size 5 with CameraFollow (smoothSpeed
// 35, offset (0, 1.5); the caller sets CameraFollow::target), the hit-shake clip "CameraShake" as its
// Animation's default clip, five sound sources (2 ghost destroyed, 3 destroying hit, 4 best-height
// fanfare; 0 and 1 a whoosh and a pop), a switched-off AnalogGlitch, and the first-time hints'
// InformationElementsManager with its banner.
SceneObject& buildMainCamera(Scene& scene);

// "BorderLeft" and "BorderRight" (tag "Border"): a solid wall the blob bounces off and a slightly
// wider trigger the blob's contact handler sees, kept on the screen edges at the player's height.
void buildSideWalls(Scene& scene, SceneObject& player);

// "BgElementManager" with its two elements just inside the screen's edges near the start, and the
// rainbow cloud that floats above the camera.
void buildBgElements(Scene& scene);

// The camera's sound clips under "Sounds/...", synthesised and added when the store lacks them.
void registerCameraSounds(ResourceStore& resources);

}  // namespace gloom
