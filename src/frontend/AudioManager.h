#pragma once
// The sound switch and a clip player. The switch sets the global output volume (1 on, 0 off), stores
// "Volume" and shows the button of the other state; playAudio(i) plays clip i on the sound source.

#include <vector>

#include "platform/anim/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class AudioSource;
class SceneObject;

class AudioManager : public Component {
public:
    Ref<AudioSource> soundSource;
    std::vector<AudioClipRef> audioClips;
    bool activeAudio = true;
    Ref<SceneObject> buttonOn;   // shown while the sound is off: turns it on
    Ref<SceneObject> buttonOff;  // shown while the sound is on: turns it off

    void start() override;

    void switchVolume(bool active);
    void switchVolume();  // the other state
    // Clip i on the sound source, played; an index outside the clips does nothing.
    void playAudio(int i);
};

}  // namespace gloom
