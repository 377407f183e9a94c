/*
 * Puts the engine into the recorded starting state, then feeds it the recorded events one frame at
 * a time. start() has to succeed first; after it, each beforeFrame() call applies one frame's
 * events in their stored order and returns that frame's duration. Touches and the back key go to
 * the input, button presses and typing to the current scene, and answers to the function
 * registered for their channel.
 */
#include "platform/replay/ReplayPlayer.h"

#include "platform/replay/ReplayRecorder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

bool ReplayPlayer::start(Engine& engine) {
    const ReplayStart& s = replay_.start;
    // Tested before anything is changed, so a refusal leaves the running scene in place.
    if (!engine.scenes().hasScene(s.scene)) return false;
    engine.input().setScreenSize(s.screenWidth, s.screenHeight);
    Input::State input;
    for (const ReplayTouch& t : s.touches)
        input.touches.push_back({t.finger, t.position, static_cast<TouchPhase>(t.phase)});
    for (const ReplayEvent& e : s.pendingInput) {
        Input::Event raw{};
        // Pending events that do not convert to raw input are left out.
        if (inputEventOf(e, raw)) input.pending.push_back(raw);
    }
    input.primaryPosition = s.primaryPosition;
    input.primaryHeld = s.primaryHeld;
    input.backHeld = s.backHeld;
    // The old scene goes first (as it did in the recording, before its starting point was taken).
    engine.scenes().unloadAll();
    engine.input().restore(input);
    // Random state and clock are set before the scene loads, so whatever it draws or reads while
    // loading already starts from the recorded values.
    engine.random().setState(s.randomState);
    engine.time().restore({s.clock.scaledTime, s.clock.realTime, s.clock.frameCount, s.clock.timeScale});
    engine.scenes().loadNow(s.scene);
    next_ = 0;
    return true;
}

float ReplayPlayer::beforeFrame(Engine& engine) {
    // Past the last frame no events are applied and the duration is 0.
    if (finished()) return 0;
    const ReplayFrame& frame = replay_.frames[next_++];
    for (const ReplayEvent& e : frame.events) {
        Input::Event raw{};
        if (inputEventOf(e, raw)) {
            switch (raw.kind) {
                case Input::Event::Press:
                    engine.input().pressFinger(raw.finger, raw.position);
                    break;
                case Input::Event::Move:
                    engine.input().moveFinger(raw.finger, raw.position);
                    break;
                case Input::Event::Release:
                    engine.input().releaseFinger(raw.finger, raw.position);
                    break;
                case Input::Event::BackPress:
                    engine.input().pressBack();
                    break;
                case Input::Event::BackRelease:
                    engine.input().releaseBack();
                    break;
            }
            continue;
        }
        Scene* scene = engine.scene();
        switch (e.kind) {
            case ReplayEventKind::PressButton:
                // A button that cannot be found is logged and the replay goes on.
                if (!scene || !pressButton(*scene, e.text))
                    engine.log().warning("press: no button on an object named '" + e.text + "'");
                break;
            case ReplayEventKind::TypeText:
                if (scene) scene->system<UiSystem>().typeText(e.text);
                break;
            case ReplayEventKind::Backspace:
                if (scene) scene->system<UiSystem>().backspace();
                break;
            case ReplayEventKind::Answer:
                // An answer whose channel has no function is dropped silently.
                if (auto it = sinks_.find(e.channel); it != sinks_.end() && it->second) it->second(e.number, e.text);
                break;
            default:
                break;
        }
    }
    return frame.dt;
}

}  // namespace gloom
