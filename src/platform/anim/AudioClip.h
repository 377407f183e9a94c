#pragma once
// A sound clip: mono 32-bit float samples at a sample rate, made by the game's synthesiser. A clip
// holds its samples, or (`deferred`) the way to make them on the first request of `pcm()`.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/DeferredSamples.h"

namespace gloom {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;                        // -1..1, when they are held at once
    std::shared_ptr<const DeferredSamples> deferred{};  // otherwise: made on request

    std::size_t sampleCount() const { return deferred ? deferred->count() : samples.size(); }
    const std::vector<float>& pcm() const { return deferred ? deferred->get() : samples; }
    float length() const { return sampleRate > 0 ? static_cast<float>(sampleCount()) / sampleRate : 0.0f; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace gloom
