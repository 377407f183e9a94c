#pragma once
// Keeps the running routines of one scene and resumes each at its point of the frame loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"

namespace gloom {

using RoutineId = std::uint64_t;

struct RoutineSlot {
    RoutineId id = 0;
    const void* owner = nullptr;          // the component that started it
    Routine::Handle root;                 // the outermost coroutine frame, destroyed when the slot ends
    std::coroutine_handle<> current;      // innermost frame, the one to resume
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;          // frame in which the wait began
    std::uint64_t waitSeq = 0;            // phase counter when the wait began
    double deadline = 0;                  // for timed waits, on the clock of the wait
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    class RoutineScheduler* scheduler = nullptr;
};

// A handle the starter keeps to stop the routine early; empty handles are ignored.
struct RoutineHandle {
    RoutineId id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns an empty handle for an empty routine.
    RoutineHandle start(Routine routine, const void* owner);
    void stop(RoutineHandle handle);
    void stopAll(const void* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // The clocks the timed waits compare against; the scene sets them every frame.
    void beginFrame(std::uint64_t frame, double scaledNow, double realNow, float scaledDelta = 0, float realDelta = 0) {
        frame_ = frame;
        scaledNow_ = scaledNow;
        realNow_ = realNow;
        scaledDelta_ = scaledDelta;
        realDelta_ = realDelta;
    }
    float scaledDelta() const { return scaledDelta_; }
    float realDelta() const { return realDelta_; }
    double scaledNow() const { return scaledNow_; }
    double realNow() const { return realNow_; }

    void resumeFixedStep();                 // routines waiting for the next fixed step
    void resumeFrame();                     // next frame, seconds (scaled and real), predicates
    void resumeEndOfFrame();

    // Called by awaiters: the routine of this slot now waits for `kind`.
    void setWait(RoutineSlot& slot, std::coroutine_handle<> waiting, WaitKind kind, float seconds,
                 std::function<bool()> predicate);

private:
    void resume(RoutineSlot& slot);
    void finish(RoutineSlot& slot);
    void compact();
    template <class Pred>
    void resumeWhere(Pred pred);

    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    std::unordered_map<RoutineId, RoutineSlot*> byId_;
    std::unordered_map<const void*, int> perOwner_;
    RoutineId nextId_ = 1;
    std::uint64_t frame_ = 0;
    std::uint64_t seq_ = 1;
    double scaledNow_ = 0;
    double realNow_ = 0;
    float scaledDelta_ = 0;
    float realDelta_ = 0;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace gloom
