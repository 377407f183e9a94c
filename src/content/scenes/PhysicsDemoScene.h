#pragma once
// A small physics scene: the blob resting on a floor between two walls, jumping where the screen is
// tapped (the view is 6 units wide, its bottom edge at y = -1, centred on x = 0).

namespace gloom {

class Scene;

void buildPhysicsDemoScene(Scene& scene);

}  // namespace gloom
