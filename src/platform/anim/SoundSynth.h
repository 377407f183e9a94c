#pragma once
// A small synthesiser for the game's sound clips: oscillators (sine, triangle, square, saw, noise),
// pitch glides and vibrato, attack-decay-sustain-release envelopes and one-pole filters, mixed into
// one mono buffer. Noise comes from the synthesiser's own seeded generator, so a clip is the same on
// every run. The synthesiser notes what it is asked to do and does it, in that order, when the buffer
// is first read: its length is known at once, and a clip it makes is only synthesised when played.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AudioClip.h"

namespace gloom {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.15f;    // seconds for the fall from full level toward the sustain level
    float sustain = 0.0f;   // level held until the release (0..1)
    float release = 0.03f;  // seconds of fade to silence at the end of the tone
    // The level at `t` seconds into a tone lasting `duration` seconds.
    float level(float t, float duration) const;
};

struct Tone {
    Waveform wave = Waveform::Sine;
    float start = 0;         // seconds into the clip
    float duration = 0.1f;   // seconds, release included
    float frequency = 440;   // Hz at the start
    float endFrequency = 0;  // Hz at the end, reached by an even glide in pitch; 0 keeps `frequency`
    float volume = 0.5f;
    Envelope envelope;
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // fraction of the frequency
    float duty = 0.5f;       // square waves: the high part of the cycle
    float lowPass = 0;       // Hz, one-pole low-pass on this tone; 0 leaves it open
    float endLowPass = 0;    // Hz at the end (glides from lowPass); 0 keeps lowPass
    float highPass = 0;      // Hz, one-pole high-pass on this tone; 0 leaves it open
};

class SoundSynth {
public:
    explicit SoundSynth(int sampleRate = 44100, std::uint32_t seed = 0x9E3779B9u);

    SoundSynth& add(const Tone& tone);  // mixed in; the buffer grows to hold it
    // Scales the whole buffer so its loudest sample is `peak` (a silent buffer stays silent).
    SoundSynth& normalize(float peak = 0.8f);
    SoundSynth& gain(float factor);
    // Short fades at both ends, so the clip never starts or stops with a click.
    SoundSynth& fadeEdges(float seconds = 0.003f);

    int sampleRate() const { return sampleRate_; }
    float duration() const { return static_cast<float>(length_) / sampleRate_; }
    const std::vector<float>& samples() const;  // does what is still to do
    // The buffer as a clip, each sample limited to -1..1; its samples are made when first asked for.
    AudioClipRef makeClip(std::string name) const;

    // One cycle of a waveform at phase 0..1 (noise has no cycle and is not served here).
    static float oscillator(Waveform wave, float phase, float duty = 0.5f);
    // Equal-tempered pitch: note 69 is A4 = 440 Hz, 60 is middle C.
    static float noteFrequency(int midiNote);

private:
    struct Step {
        enum class Kind { Tone, Normalize, Gain, FadeEdges } kind;
        Tone tone;
        float amount = 0;  // the peak, the factor or the fade's seconds
    };
    struct Buffer {
        std::uint32_t noiseState;
        std::vector<float> samples;
        std::size_t stepsDone = 0;
    };
    static void mix(Buffer& b, const Tone& tone, int sampleRate);
    static void apply(Buffer& b, const Step& step, int sampleRate);
    int sampleRate_;
    std::size_t length_ = 0;  // samples
    std::vector<Step> steps_;
    mutable Buffer buffer_;
};

}  // namespace gloom
