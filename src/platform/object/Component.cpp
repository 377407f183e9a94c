/*
 * Ties a component's enabled flag to its live state and forwards routine calls to the scene's
 * scheduler. Until the object is active and the component awoken, setEnabled only stores the flag;
 * after that it goes through enterLive and leaveLive, which the live flag keeps paired.
 */
#include "platform/object/Component.h"

#include "platform/object/SceneObject.h"

namespace gloom {

namespace {
Routine delayedCall(std::function<void()> call, float seconds) {
    co_await waitSeconds(seconds);
    call();
}
}  // namespace

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (on) {
        enterLive();
    } else {
        leaveLive();
    }
}

void Component::enterLive() {
    if (live_) return;
    // Set before the callback, so a nested enterLive during onEnable returns at once.
    live_ = true;
    if (object_) object_->registry().componentMayRun(*this);
    onEnable();
}

void Component::leaveLive() {
    if (!live_) return;
    live_ = false;
    onDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

Transform& Component::transform() const {
    return object_->transform();
}

Scene& Component::scene() const {
    return object_->scene();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) return {};
    return object_->registry().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (handle && object_) object_->registry().routines().stop(handle);
    handle = {};
}

void Component::stopAllRoutines() {
    if (object_) object_->registry().routines().stopAll(this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return object_ && object_->registry().routines().isRunning(handle);
}

RoutineHandle Component::invoke(std::function<void()> call, float seconds) {
    if (!object_) return {};
    // Delayed calls get their own owner key, so stopAllRoutines, which stops by `this`, leaves
    // them pending; endAllRoutines stops both. Unlike startRoutine, this also works while the
    // object is inactive.
    return object_->registry().routines().start(delayedCall(std::move(call), seconds), &invokeKey_);
}

void Component::cancelInvoke(RoutineHandle& handle) {
    stopRoutine(handle);
}

void Component::endAllRoutines() {
    if (!object_) return;
    object_->registry().routines().stopAll(this);
    object_->registry().routines().stopAll(&invokeKey_);
}

}  // namespace gloom
