#pragma once
// A sound clip: mono 32-bit float samples at a sample rate, made at start-up by the game's synthesiser.

#include <memory>
#include <string>
#include <vector>

namespace gloom {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // -1..1
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace gloom
