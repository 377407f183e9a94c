#pragma once
// The game's sound clips, synthesised at start-up from sines, triangles and noise (no sound files):
// "tap", "coin", "explosion", "key", "chest", "hit", "fanfare", "buttonIn", "buttonOut", "pauseIn",
// "pauseOut", "gameOver", "heart", "whoosh". Each is short, mono, 44.1 kHz, and the same on every run.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AudioClip.h"

namespace gloom {

class SoundBank {
public:
    SoundBank();  // synthesises every clip

    AudioClipRef clip(std::string_view name) const;  // null for an unknown name
    const std::vector<AudioClipRef>& clips() const { return clips_; }

    static const std::vector<std::string>& names();
    static AudioClipRef synthesise(std::string_view name);  // one clip; null for an unknown name

private:
    std::vector<AudioClipRef> clips_;
};

}  // namespace gloom
