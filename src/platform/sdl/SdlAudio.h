#pragma once
// The game's sound output on SDL_mixer: clips are converted once to the device's format and played on
// free mixer channels. When no audio device can be opened the output stays silent: it says so once in
// the log, `available()` is false and every call does nothing.

#include <memory>
#include <string>

#include "platform/anim/AudioOutput.h"

namespace gloom {

class Log;

struct AudioOptions {
    int frequency = 44100;
    int channels = 2;
    int bufferFrames = 1024;
    int mixerChannels = 32;  // clips playing at once
};

class SdlAudio : public AudioOutput {
public:
    explicit SdlAudio(Log* log = nullptr, AudioOptions options = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const;            // the device is open
    const std::string& error() const;  // why not, when not available

    int play(const AudioClipRef& clip, float volume, bool loop) override;  // -1 when nothing plays
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setGlobalVolume(float volume) override;
    float globalVolume() const override;

    void stopAll();
    std::size_t cachedClips() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gloom
