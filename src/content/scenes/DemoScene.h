#pragma once
// A small scene for checking the runner and the engine by hand: a few tagged objects and a
// component that answers taps in the log.

namespace gloom {

class Scene;

void buildDemoScene(Scene& scene);

}  // namespace gloom
