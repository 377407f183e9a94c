/*
 * Turns an object's audio settings into voices on the output, keeping one id for the main clip and
 * a list of ids for one-shots. Both play calls look the output up afresh and return quietly when
 * there is none; id 0 stands for no voice. Enabling may start the clip, while disabling and
 * destroying both go through stop, which ends both kinds.
 */
#include "platform/anim/AudioSource.h"

#include <algorithm>

#include "platform/anim/AudioOutput.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace gloom {

AudioOutput* AudioSource::output() const {
    return scene().engine().tryService<AudioOutput>();
}

void AudioSource::play() {
    AudioOutput* out = output();
    if (!out) return;
    if (voice_) out->stop(voice_);
    voice_ = 0;
    if (!clip || mute) return;
    voice_ = out->play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioOutput* out = output();
    if (!out || !oneShot || mute) return;
    // Drops finished ids first, so the list does not grow with every one-shot ever played.
    std::erase_if(oneShots_, [out](int v) { return !out->isPlaying(v); });
    int v = out->play(oneShot, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
    if (v) oneShots_.push_back(v);
}

void AudioSource::stop() {
    AudioOutput* out = output();
    if (!out) return;
    if (voice_) out->stop(voice_);
    voice_ = 0;
    for (int v : oneShots_) out->stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    AudioOutput* out = output();
    return out && out->isPlaying(voice_);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace gloom
