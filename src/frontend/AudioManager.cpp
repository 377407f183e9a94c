/*
 * Switches all sound on or off and plays single clips by index. The choice lives in the profile,
 * so `start` restores it through the same path that a button press takes.
 */
#include "frontend/AudioManager.h"

#include "platform/anim/AudioOutput.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

void AudioManager::start() {
    // A profile without "Volume" starts with sound on; a stored value other than 1 means off and
    // is written back as 0.
    switchVolume(scene().engine().service<ProfileStore>().getInt("Volume", 1) == 1);
}

void AudioManager::switchVolume(bool active) {
    activeAudio = active;
    // Without an audio output the choice is still kept and stored.
    if (auto* output = scene().engine().tryService<AudioOutput>()) output->setGlobalVolume(active ? 1.0f : 0.0f);
    scene().engine().service<ProfileStore>().setInt("Volume", active ? 1 : 0);
    if (buttonOff) {
        buttonOff->setActive(active);
        if (buttonOn) buttonOn->setActive(!active);
    }
}

void AudioManager::switchVolume() {
    switchVolume(!activeAudio);
}

void AudioManager::playAudio(int i) {
    // The index is checked as an int first, so a negative one never becomes a huge unsigned index.
    if (i < 0 || i >= static_cast<int>(audioClips.size()) || !soundSource) return;
    soundSource->clip = audioClips[static_cast<std::size_t>(i)];
    soundSource->play();
}

}  // namespace gloom
