/*
 * Passes a replay's sounds to the output and remembers their voices, so muting stops these and
 * leaves the output's other sounds alone.
 */
#include "app/WatchAudio.h"

#include <algorithm>

namespace gloom {

void WatchAudio::setMuted(bool muted) {
    if (muted && !muted_) stopAll();
    muted_ = muted;
}

void WatchAudio::stopAll() {
    for (int voice : voices_) out_.stop(voice);
    voices_.clear();
}

int WatchAudio::play(const AudioClipRef& clip, float volume, bool loop) {
    if (muted_ || volume_ <= 0) return -1;
    // Finished voices are dropped here, so the list does not grow with each clip.
    std::erase_if(voices_, [this](int voice) { return !out_.isPlaying(voice); });
    const int voice = out_.play(clip, volume * volume_, loop);
    if (voice >= 0) voices_.push_back(voice);
    return voice;
}

void WatchAudio::stop(int voice) {
    out_.stop(voice);
    std::erase(voices_, voice);
}

}  // namespace gloom
