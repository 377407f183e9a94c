#pragma once
// One frame's picture: the world seen by the scene's cameras, then its interface canvases.

namespace gloom {

class Scene;
struct DrawList;

void drawFrame(Scene& scene, DrawList& list, int width, int height);

}  // namespace gloom
