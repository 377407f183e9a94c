#pragma once
// What scene objects ask of the scene that holds them. The scene implements it; objects never see
// the scene's own class, which keeps this folder below the scene folder.

#include <string>

namespace gloom {

class Component;
class RoutineScheduler;
class Scene;
class SceneObject;

class ObjectRegistry {
public:
    virtual ~ObjectRegistry() = default;
    virtual SceneObject& createObject(std::string name, SceneObject* parent) = 0;
    virtual void tagChanged(SceneObject& object, const std::string& oldTag) = 0;
    virtual void componentAdded(Component& component) = 0;  // awake / enable now or after the build
    // A component may have become able to start or run: it was enabled, or its object became active.
    virtual void componentMayRun(Component& component) = 0;
    virtual void destroyRequested(SceneObject& object) = 0;  // removed at the end of the frame
    virtual void destroyNow(SceneObject& object) = 0;
    virtual RoutineScheduler& routines() = 0;
    virtual Scene& asScene() = 0;
};

}  // namespace gloom
