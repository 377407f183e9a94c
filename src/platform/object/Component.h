#pragma once
// Base of every behaviour attached to a scene object, with the lifecycle the frame loop drives:
// awake, onEnable, start (once, before the first update), update, fixedUpdate, lateUpdate,
// onDisable, onDestroy, the physics and particle reports and onGui.

#include <cstdint>
#include <functional>

#include "platform/object/Ref.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class Collider2D;
class Scene;
class SceneObject;
class Transform;
struct Collision2D;

// The steps the frame loop calls on every live component, each frame or fixed step.
enum class FrameStep : std::uint8_t { Fixed = 0, Update = 1, Late = 2, Gui = 3 };
inline constexpr int kFrameStepCount = 4;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults of the frame steps do nothing and note that this kind of component has no such
    // step, so the scene stops calling it (a component's kind never changes).
    virtual void update() { markIdle(FrameStep::Update); }
    virtual void fixedUpdate() { markIdle(FrameStep::Fixed); }
    virtual void lateUpdate() { markIdle(FrameStep::Late); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onParticleTrigger() {}
    virtual void onGui() { markIdle(FrameStep::Gui); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    // Routines belong to this component: they end when its object is destroyed or deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // A call after `seconds` of scaled time; cancelled by cancelInvoke or when the object is destroyed.
    RoutineHandle invoke(std::function<void()> call, float seconds);
    void cancelInvoke(RoutineHandle& handle);

    const LifeToken& lifeToken() const { return life_; }

    // Used by the scene while it drives the lifecycle.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void attach(SceneObject& object) { object_ = &object; }
    // onEnable and onDisable come in pairs: each is called only when the component's live state
    // (enabled on an active object) really changes, however the change was reached.
    void enterLive();
    void leaveLive();
    bool live() const { return live_; }
    bool hasStep(FrameStep step) const { return (idleSteps_ & stepBit(step)) == 0; }
    // A frame step's bit in the masks of steps (idle steps, `StepNotes`).
    static std::uint8_t stepBit(FrameStep step) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(step)); }
    void endAllRoutines();  // routines and invokes both, on destroy
    // The scene's notes on its frame steps: the component's place in creation order, and (one bit per
    // step) the step lists it is being taken out of, or is out of, while it cannot run (disabled, or its
    // object inactive).
    struct StepNotes {
        std::uint64_t order = 0;
        std::uint8_t leaving = 0;
        std::uint8_t out = 0;
    };
    StepNotes& stepNotes() { return stepNotes_; }

private:
    void markIdle(FrameStep step) { idleSteps_ |= stepBit(step); }

    SceneObject* object_ = nullptr;
    std::uint8_t idleSteps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    char invokeKey_ = 0;  // owner key of delayed calls, apart from routines
    StepNotes stepNotes_;
    LifeToken life_;
};

}  // namespace gloom
