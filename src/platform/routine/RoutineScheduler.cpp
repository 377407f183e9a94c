/*
 * Owns one slot per started routine and resumes it when its wait is met in the matching phase.
 * start() runs a routine to its first wait, awaiters store the next wait through setWait(), and
 * each resume phase walks the slots for waits that are due. Routines may start or stop others
 * while they run, so ended slots stay in slots_ until iterating_ is back to 0 and compact()
 * removes them.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

namespace gloom {

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_) {
        if (slot->root) slot->root.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Routine routine, const void* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextId_++;
    slot->owner = owner;
    slot->root = routine.release();
    slot->current = slot->root;
    slot->scheduler = this;
    slot->root.promise().slot = slot.get();
    // The slot lives on the heap, so this reference holds even if the routine starts others and
    // slots_ reallocates.
    RoutineSlot& s = *slot;
    byId_[s.id] = &s;
    ++perOwner_[owner];
    slots_.push_back(std::move(slot));
    RoutineHandle handle{s.id};
    // Keeps the slot from being removed while resume() still uses it, even if the routine ends at
    // once.
    ++iterating_;
    resume(s);
    --iterating_;
    if (iterating_ == 0 && dirty_) compact();
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    RoutineSlot& slot = *it->second;
    slot.stopped = true;
    // A running routine cannot have its frame destroyed under it; the stopped flag makes resume()
    // finish it once it suspends.
    if (!slot.running) finish(slot);
}

void RoutineScheduler::stopAll(const void* owner) {
    auto it = perOwner_.find(owner);
    if (it == perOwner_.end() || it->second == 0) return;
    // No compaction while walking the slots: finishing one must not shift the others under the loop.
    ++iterating_;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        RoutineSlot& slot = *slots_[i];
        if (slot.owner != owner || !slot.root) continue;
        slot.stopped = true;
        if (!slot.running) finish(slot);
    }
    --iterating_;
    if (iterating_ == 0 && dirty_) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    return it != byId_.end() && !it->second->finished && !it->second->stopped;
}

std::size_t RoutineScheduler::count() const { return byId_.size(); }

void RoutineScheduler::setWait(RoutineSlot& slot, std::coroutine_handle<> waiting, WaitKind kind, float seconds,
                               std::function<bool()> predicate) {
    slot.current = waiting;
    slot.wait = kind;
    slot.waitFrame = frame_;
    slot.waitSeq = seq_;
    slot.predicate = std::move(predicate);
    if (kind == WaitKind::ScaledSeconds) slot.deadline = scaledNow_ + seconds;
    if (kind == WaitKind::RealSeconds) slot.deadline = realNow_ + seconds;
}

void RoutineScheduler::resume(RoutineSlot& slot) {
    // Cleared before resuming, because the routine may store its next wait during the call and
    // clearing afterwards would erase it.
    slot.wait = WaitKind::None;
    slot.predicate = nullptr;
    slot.running = true;
    slot.current.resume();
    slot.running = false;
    if (slot.finished || slot.stopped) finish(slot);
}

void RoutineScheduler::finish(RoutineSlot& slot) {
    // An empty root marks a slot already finished, so a second call does nothing.
    if (!slot.root) return;
    slot.root.destroy();
    slot.root = {};
    slot.current = {};
    slot.finished = true;
    byId_.erase(slot.id);
    if (--perOwner_[slot.owner] == 0) perOwner_.erase(slot.owner);
    dirty_ = true;
    if (iterating_ == 0) compact();
}

void RoutineScheduler::compact() {
    dirty_ = false;
    std::erase_if(slots_, [](const std::unique_ptr<RoutineSlot>& s) { return !s->root; });
}

template <class Pred>
void RoutineScheduler::resumeWhere(Pred pred) {
    // Waits begun during this phase are left for a later one. If the phase takes 5, seq_ becomes 6
    // and a wait stored now carries 6, which is skipped; the next phase takes 6 and accepts it.
    const std::uint64_t phaseSeq = seq_++;
    ++iterating_;
    // Routines started during the walk are appended past n and not visited; indexing stays valid
    // if slots_ reallocates.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& slot = *slots_[i];
        if (!slot.root || slot.running || slot.waitSeq > phaseSeq) continue;
        if (pred(slot)) resume(slot);
    }
    --iterating_;
    if (iterating_ == 0 && dirty_) compact();
}

void RoutineScheduler::resumeFixedStep() {
    resumeWhere([](const RoutineSlot& s) { return s.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::resumeFrame() {
    resumeWhere([this](const RoutineSlot& s) {
        // Even a zero wait lasts until the next frame. waitSeconds(0.5) begun at scaled time 2.0
        // has deadline 2.5 and resumes in the first later frame whose clock has reached it.
        if (s.waitFrame >= frame_) return false;
        switch (s.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledSeconds: return scaledNow_ >= s.deadline;
            case WaitKind::RealSeconds: return realNow_ >= s.deadline;
            case WaitKind::Until: return !s.predicate || s.predicate();
            default: return false;
        }
    });
}

void RoutineScheduler::resumeEndOfFrame() {
    resumeWhere([](const RoutineSlot& s) { return s.wait == WaitKind::EndOfFrame; });
}

}  // namespace gloom
