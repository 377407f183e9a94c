#pragma once
// A sound source on an object: plays its clip (or one-shot clips) through the engine's AudioOutput
// service. Without an output the source stays silent. Disabling or destroying the source stops what it
// plays, one-shots included.

#include <vector>

#include "platform/anim/AudioClip.h"
#include "platform/object/Component.h"

namespace gloom {

class AudioOutput;

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;  // play `clip` whenever the source is enabled
    bool mute = false;

    void play();  // restarts `clip`
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    void stop();
    bool isPlaying() const;  // the main clip (not one-shots), as the output reports it

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioOutput* output() const;
    int voice_ = 0;
    std::vector<int> oneShots_;
};

}  // namespace gloom
