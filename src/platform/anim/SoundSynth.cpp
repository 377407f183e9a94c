/*
 * Queues tones and whole-buffer effects as steps and renders them in order when the samples are
 * read. Adding a tone extends the known length at once, and rendering later grows the buffer to
 * that same size because both use the same rounding helpers. A count of finished steps lets new
 * steps build on an already rendered buffer. A clip carries its own copy of the synthesiser, so
 * steps added afterwards do not reach it.
 */
#include "platform/anim/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace gloom {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// The share of the remaining distance a one-pole filter covers per sample: 1000 Hz at 44100
// samples a second gives 1 - exp(-0.142), about 0.13.
float filterCoefficient(float cutoff, int sampleRate) {
    return 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}
}  // namespace

float Envelope::level(float t, float duration) const {
    if (t < 0 || t >= duration) return 0;
    float v;
    if (attack > 0 && t < attack) {
        v = t / attack;
    } else {
        float since = t - std::max(attack, 0.0f);
        // An exponential fall that is within 1 % of the sustain level after `decay` seconds.
        float fall = decay > 0 ? std::exp(-4.6f * since / decay) : 0.0f;
        v = sustain + (1.0f - sustain) * fall;
    }
    float releaseStart = duration - release;
    if (release > 0 && t > releaseStart) {
        // The fade is squared, so halfway through the release the level is already down to a
        // quarter.
        float r = 1.0f - (t - releaseStart) / release;
        v *= r * r;
    }
    return v;
}

SoundSynth::SoundSynth(int sampleRate, std::uint32_t seed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), buffer_{seed ? seed : 1, {}, 0} {}

namespace {

// xorshift32
float noise(std::uint32_t& state) {
    // A zero state would stay zero through these shifts, which is why the constructor replaces a
    // zero seed with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

std::size_t firstSample(const Tone& tone, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0f, tone.start) * sampleRate + 0.5f);
}

std::size_t sampleCount(const Tone& tone, int sampleRate) {
    return static_cast<std::size_t>(tone.duration * sampleRate + 0.5f);
}

}  // namespace

float SoundSynth::oscillator(Waveform wave, float phase, float duty) {
    // Wraps any phase into one cycle, negative ones too: -0.25 becomes 0.75.
    phase -= std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Waveform::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Waveform::Saw:
            return 2 * phase - 1;
        case Waveform::Noise:
            return 0;
    }
    return 0;
}

float SoundSynth::noteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

SoundSynth& SoundSynth::add(const Tone& tone) {
    // Skipped before the length grows, so an empty or silent tone neither lengthens the clip nor
    // draws from the noise generator.
    if (tone.duration <= 0 || tone.volume == 0) return *this;
    length_ = std::max(length_, firstSample(tone, sampleRate_) + sampleCount(tone, sampleRate_));
    steps_.push_back({Step::Kind::Tone, tone});
    return *this;
}

void SoundSynth::mix(Buffer& b, const Tone& tone, int sampleRate) {
    const std::size_t first = firstSample(tone, sampleRate);
    const std::size_t count = sampleCount(tone, sampleRate);
    if (b.samples.size() < first + count) b.samples.resize(first + count, 0.0f);

    // Kept at 1 Hz or more because the glide below divides by it.
    const float f0 = std::max(tone.frequency, 1.0f);
    const float f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
    const float lp0 = tone.lowPass;
    const float lp1 = tone.endLowPass > 0 ? tone.endLowPass : lp0;
    const float hpA = tone.highPass > 0 ? filterCoefficient(tone.highPass, sampleRate) : 0.0f;
    float phase = 0, low = 0, high = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // Runs from 0 on the first sample to 1 on the last; a single-sample tone stays at 0
        // instead of dividing by zero.
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        float x;
        if (tone.wave == Waveform::Noise) {
            x = noise(b.noiseState);
        } else {
            // Equal times give equal pitch ratios: halfway from 440 to 880 Hz is about 622 Hz, not
            // 660.
            float f = f0 * std::pow(f1 / f0, u);
            if (tone.vibratoDepth > 0) f *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
            x = oscillator(tone.wave, phase, tone.duty);
            // The phase is accumulated rather than computed from t, so the wave stays continuous
            // while glide and vibrato change the frequency.
            phase += f / sampleRate;
            phase -= std::floor(phase);
        }
        if (lp0 > 0) {
            float cutoff = lp0 * std::pow(lp1 / lp0, u);
            low += filterCoefficient(cutoff, sampleRate) * (x - low);
            x = low;
        }
        if (hpA > 0) {
            // `high` follows the slow part of the signal, and subtracting it leaves the fast part.
            high += hpA * (x - high);
            x -= high;
        }
        b.samples[first + i] += x * tone.volume * tone.envelope.level(t, tone.duration);
    }
}

void SoundSynth::apply(Buffer& b, const Step& step, int sampleRate) {
    std::vector<float>& v = b.samples;
    switch (step.kind) {
        case Step::Kind::Tone: mix(b, step.tone, sampleRate); break;
        case Step::Kind::Normalize: {
            // Steps run in order, so a tone added after this one can push the buffer above the
            // peak again.
            float most = 0;
            for (float s : v) most = std::max(most, std::fabs(s));
            if (most > 0) {
                const float factor = step.amount / most;
                for (float& s : v) s *= factor;
            }
            break;
        }
        case Step::Kind::Gain:
            for (float& s : v) s *= step.amount;
            break;
        case Step::Kind::FadeEdges: {
            // At most half the buffer, so the two fades never overlap. 0.003 s at 44100 samples a
            // second gives 132 samples.
            const auto n = std::min(v.size() / 2, static_cast<std::size_t>(step.amount * sampleRate));
            for (std::size_t i = 0; i < n; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(n);
                v[i] *= k;
                v[v.size() - 1 - i] *= k;
            }
            break;
        }
    }
}

SoundSynth& SoundSynth::normalize(float peak) {
    steps_.push_back({Step::Kind::Normalize, {}, peak});
    return *this;
}

SoundSynth& SoundSynth::gain(float factor) {
    steps_.push_back({Step::Kind::Gain, {}, factor});
    return *this;
}

SoundSynth& SoundSynth::fadeEdges(float seconds) {
    steps_.push_back({Step::Kind::FadeEdges, {}, seconds});
    return *this;
}

const std::vector<float>& SoundSynth::samples() const {
    // Resumes after the last finished step. The noise state is kept with the buffer, so reading
    // early does not change later noise.
    for (; buffer_.stepsDone < steps_.size(); ++buffer_.stepsDone) apply(buffer_, steps_[buffer_.stepsDone], sampleRate_);
    return buffer_.samples;
}

AudioClipRef SoundSynth::makeClip(std::string name) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    // Captured by value because the clip may outlive this synthesiser. The limiting applies to the
    // clip's samples only.
    clip->deferred = std::make_shared<const DeferredSamples>(length_, [synth = *this] {
        std::vector<float> out;
        out.reserve(synth.length_);
        for (float s : synth.samples()) out.push_back(std::clamp(s, -1.0f, 1.0f));
        return out;
    });
    return clip;
}

}  // namespace gloom
