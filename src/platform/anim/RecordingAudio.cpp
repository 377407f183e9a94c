/*
 * Logs each requested sound and simulates its voice by comparing start time plus clip length with
 * the clock. The log and the voice list are separate: clearing the log leaves voices running, and
 * pruning voices leaves the log whole.
 */
#include "platform/anim/RecordingAudio.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace gloom {

double RecordingAudio::now() const {
    return time_ ? time_->realTimeExact() : 0.0;
}

int RecordingAudio::play(const AudioClipRef& clip, float volume, bool loop) {
    if (!clip) return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was played.
    int id = nextVoice_++;
    PlayedSound p;
    p.time = now();
    p.frame = time_ ? time_->frameCount() : 0;
    p.clip = clip->name;
    p.volume = volume;
    p.globalVolume = globalVolume_;
    p.loop = loop;
    p.voice = id;
    played_.push_back(std::move(p));
    // Voices that ended long ago are forgotten.
    std::erase_if(voices_,
                  [this](const Voice& v) { return v.stopped || (!v.loop && time_ && now() >= v.start + v.length); });
    voices_.push_back({id, now(), clip->length(), loop, false});
    return id;
}

// Only marks the voice; its entry leaves the list at a later play. An unknown id changes nothing.
void RecordingAudio::stop(int voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) v.stopped = true;
    }
}

bool RecordingAudio::isPlaying(int voice) const {
    for (const Voice& v : voices_) {
        if (v.id != voice) continue;
        if (v.stopped) return false;
        if (v.loop) return true;
        // A 2 s clip started at 10 s plays until the clock reaches 12 s.
        return time_ && now() < v.start + v.length;
    }
    return false;
}

int RecordingAudio::count(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

std::vector<std::string> RecordingAudio::clipNames() const {
    std::vector<std::string> out;
    out.reserve(played_.size());
    for (const PlayedSound& p : played_) out.push_back(p.clip);
    return out;
}

}  // namespace gloom
