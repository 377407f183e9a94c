/*
 * Runs one frame in a fixed order: clocks, fixed steps, input, pollers, update, routines, late
 * update, drawing, GUI, end-of-frame routines and destruction. Without a current scene, the
 * clocks, input, pollers and scene changes still run.
 */
#include "platform/scene/Engine.h"

#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

Engine::Engine(Log& log, Random& random) : log_(log), random_(random), scenes_(*this) {}

Engine::~Engine() = default;

void Engine::frame(float realDelta) {
    time_.beginFrame(realDelta);
    log_.setFrame(time_.frameCount());
    Scene* s = scenes_.current();
    if (s) {
        s->routines().beginFrame(time_.frameCount(), time_.scaledTimeExact(), time_.realTimeExact(),
                                 time_.frameDeltaTime(), time_.unscaledDeltaTime());
        s->startPending();
        // May run no step or several in a frame, before input_.update() has processed this frame's
        // input.
        while (time_.takeFixedStep()) {
            time_.setInFixedStep(true);
            s->fixedStep();
            time_.setInFixedStep(false);
        }
    }
    input_.update();
    for (auto& poll : pollers_) poll();
    if (s) {
        s->updatePhase();
        s->routines().resumeFrame();
        s->lateUpdatePhase();
        if (draw_) draw_(*s);
        s->guiPhase();
        s->routines().resumeEndOfFrame();
        s->flushDestroys();
    }
    // Comes after the last use of s, so a scene change cannot replace the scene in mid-frame.
    scenes_.applyPending();
    if (endOfFrame_) endOfFrame_();
}

}  // namespace gloom
