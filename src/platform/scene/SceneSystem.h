#pragma once
// A per-scene engine system (physics world, draw lists, particles, animation) created on first use
// and driven by the frame loop at fixed points.

namespace gloom {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate
    virtual void update() {}                 // after the components' update
    virtual void lateUpdate() {}             // after the components' lateUpdate
};

}  // namespace gloom
