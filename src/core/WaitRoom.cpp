#include "core/WaitRoom.h"

namespace gloom {

namespace {

Routine once(float s, bool real, WaitRoom::OnDone result) {
    if (real) {
        co_await waitRealSeconds(s);
    } else {
        co_await waitSeconds(s);
    }
    result.call(true);
}

// One step per frame: end when elapsed has reached s, otherwise add the frame's duration, report,
// and wait for the end of the frame. The first step runs inside the starting call.
Routine perFrame(float s, bool real, std::function<void(float, bool)> report) {
    float elapsed = 0;
    for (;;) {
        if (!(elapsed < s)) {
            report(elapsed, true);
            co_return;
        }
        FrameDeltas d = co_await frameDeltas();
        elapsed += real ? d.real : d.scaled;
        report(elapsed, false);
        co_await endOfFrame();
    }
}

}  // namespace

Routine WaitRoom::waitForSeconds(float s, OnDone result) { return once(s, true, std::move(result)); }

Routine WaitRoom::waitForSecondsNotReal(float s, OnDone result) { return once(s, false, std::move(result)); }

Routine WaitRoom::waitForSeconds(float s, OnTick result) {
    return perFrame(s, true, [r = std::move(result.call)](float e, bool) { r(e); });
}

Routine WaitRoom::waitForSecondsNotReal(float s, OnTick result) {
    return perFrame(s, false, [r = std::move(result.call)](float e, bool) { r(e); });
}

Routine WaitRoom::waitForSeconds(float s, OnTickDone result) { return perFrame(s, true, std::move(result.call)); }

Routine WaitRoom::waitForSecondsNotReal(float s, OnTickDone result) {
    return perFrame(s, false, std::move(result.call));
}

}  // namespace gloom
