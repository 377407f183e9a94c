#pragma once
// The sound of a replay being watched: its clips go to the window's output while it plays at normal
// speed, and nowhere while it is paused, faster or being sought (a sound then would come too soon or
// too often). The replay's own volume switch (the recorded "Volume") applies on top of the output's
// volume, which stays the player's own.

#include <vector>

#include "platform/anim/AudioOutput.h"

namespace gloom {

class WatchAudio final : public AudioOutput {
public:
    explicit WatchAudio(AudioOutput& out) : out_(out) {}
    ~WatchAudio() override { stopAll(); }
    WatchAudio(const WatchAudio&) = delete;
    WatchAudio& operator=(const WatchAudio&) = delete;

    // Muted: new sounds are not played and those still sounding stop.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // Stops every sound this replay started (it is started again, or the watch ends).
    void stopAll();

    int play(const AudioClipRef& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override { return out_.isPlaying(voice); }
    void setGlobalVolume(float volume) override { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    float globalVolume() const override { return volume_; }

private:
    AudioOutput& out_;
    float volume_ = 1;
    bool muted_ = false;
    std::vector<int> voices_;  // started here and perhaps still sounding
};

}  // namespace gloom
