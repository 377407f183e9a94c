#pragma once
// An audio output that plays nothing and records every sound it is asked to play: when, which clip,
// at what volume. Headless runs report it and tests read it. A voice counts as playing until its clip's
// length has passed in real time (looping voices until stopped); without a clock, only looping voices
// play.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AudioOutput.h"

namespace gloom {

class Time;

struct PlayedSound {
    double time = 0;          // real seconds since start-up when it started
    std::uint64_t frame = 0;  // the frame it started in
    std::string clip;
    float volume = 0;        // as the source asked
    float globalVolume = 1;  // the global volume at that moment
    bool loop = false;
    int voice = 0;
};

class RecordingAudio final : public AudioOutput {
public:
    explicit RecordingAudio(const Time* time = nullptr) : time_(time) {}
    void setClock(const Time* time) { time_ = time; }

    int play(const AudioClipRef& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setGlobalVolume(float volume) override { globalVolume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    float globalVolume() const override { return globalVolume_; }

    const std::vector<PlayedSound>& played() const { return played_; }
    int count(const std::string& clip) const;
    std::vector<std::string> clipNames() const;  // in the order played
    void clear() { played_.clear(); }

private:
    struct Voice {
        int id;
        double start;
        double length;
        bool loop;
        bool stopped;
    };
    double now() const;
    const Time* time_;
    float globalVolume_ = 1;
    int nextVoice_ = 1;
    std::vector<PlayedSound> played_;
    std::vector<Voice> voices_;
};

}  // namespace gloom
