#pragma once
// Where sound sources send their clips: the SDL mixer in the window, a recorder in headless runs.

#include <string>

#include "platform/anim/AudioClip.h"

namespace gloom {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays a clip once (or looping) at a volume 0..1 (before the global volume); returns a voice id.
    virtual int play(const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void setGlobalVolume(float volume) = 0;  // 0 mutes everything
    virtual float globalVolume() const = 0;
};

}  // namespace gloom
