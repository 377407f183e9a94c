/*
 * Passes control between nested routines and the scheduler. A chain of awaiting routines shares
 * one slot, whose current handle names the innermost routine, the one to resume next.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"

namespace gloom {

// Returning the parent's handle resumes it directly, without nesting another resume() call. An
// outermost routine marks its slot finished and returns a no-op handle, so control falls back to
// the scheduler, which destroys the frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.slot) p.slot->current = p.parent;
        return p.parent;
    }
    if (p.slot) p.slot->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    // The awaiting routine is fully suspended; control passes to the child, and back when it ends.
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    // The child takes over the slot so that its own waits reach the same scheduler entry.
    child.slot = awaiting.promise().slot;
    if (child.slot) child.slot->current = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineSlot* slot = h.promise().slot;
    if (slot && slot->scheduler) slot->scheduler->setWait(*slot, h, kind, seconds, std::move(predicate));
}

bool FrameDeltasAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineSlot* slot = h.promise().slot;
    if (slot && slot->scheduler) deltas = {slot->scheduler->scaledDelta(), slot->scheduler->realDelta()};
    return false;  // never suspends
}

FrameDeltasAwaiter frameDeltas() { return {}; }

// Only the duration is kept here; setWait() turns it into a deadline when the awaiter is awaited.
WaitAwaiter waitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
WaitAwaiter waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }

}  // namespace gloom
