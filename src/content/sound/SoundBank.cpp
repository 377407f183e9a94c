#include "content/sound/SoundBank.h"

#include "platform/anim/SoundSynth.h"

namespace gloom {

namespace {

float note(int midi) {
    return SoundSynth::noteFrequency(midi);
}

Tone tone(Waveform wave, float start, float duration, float frequency, float volume, Envelope envelope) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.duration = duration;
    t.frequency = frequency;
    t.volume = volume;
    t.envelope = envelope;
    return t;
}

Tone glide(Tone t, float endFrequency) {
    t.endFrequency = endFrequency;
    return t;
}

Tone filtered(Tone t, float lowPass, float endLowPass = 0, float highPass = 0) {
    t.lowPass = lowPass;
    t.endLowPass = endLowPass;
    t.highPass = highPass;
    return t;
}

Tone vibrato(Tone t, float rate, float depth) {
    t.vibratoRate = rate;
    t.vibratoDepth = depth;
    return t;
}

// A plucked or struck note: quick attack, a fall of `decay` seconds, a short release.
Envelope pluck(float decay, float attack = 0.004f, float release = 0.03f) {
    return {attack, decay, 0, release};
}

// A held note: it settles at `sustain` and fades over `release` at its end.
Envelope held(float sustain, float release, float attack = 0.01f, float decay = 0.2f) {
    return {attack, decay, sustain, release};
}

AudioClipRef finish(SoundSynth& s, std::string name, float peak) {
    s.fadeEdges().normalize(peak);
    return s.makeClip(std::move(name));
}

// A soft pop: a falling sine with a touch of its octave and a tiny filtered click.
AudioClipRef tap() {
    SoundSynth s;
    s.add(glide(tone(Waveform::Sine, 0, 0.08f, 520, 0.8f, pluck(0.06f, 0.002f)), 260));
    s.add(glide(tone(Waveform::Triangle, 0, 0.05f, 1040, 0.15f, pluck(0.03f, 0.002f)), 520));
    s.add(filtered(tone(Waveform::Noise, 0, 0.01f, 1, 0.15f, pluck(0.006f, 0.001f, 0.003f)), 3000));
    return finish(s, "tap", 0.55f);
}

// Two bright chime notes, a fourth apart.
AudioClipRef coin() {
    SoundSynth s;
    s.add(tone(Waveform::Sine, 0, 0.09f, note(83), 0.6f, pluck(0.08f, 0.003f)));
    s.add(tone(Waveform::Triangle, 0, 0.09f, note(83), 0.2f, pluck(0.06f, 0.003f)));
    s.add(tone(Waveform::Sine, 0.07f, 0.38f, note(88), 0.6f, pluck(0.3f, 0.003f, 0.06f)));
    s.add(tone(Waveform::Triangle, 0.07f, 0.3f, note(88), 0.2f, pluck(0.2f, 0.003f, 0.05f)));
    return finish(s, "coin", 0.7f);
}

// A rumble that darkens as it dies, a low thump under it and a crackle on top.
AudioClipRef explosion() {
    SoundSynth s;
    s.add(filtered(tone(Waveform::Noise, 0, 0.75f, 1, 0.9f, pluck(0.5f, 0.005f, 0.15f)), 3000, 150));
    s.add(glide(tone(Waveform::Sine, 0, 0.4f, 110, 0.8f, pluck(0.3f, 0.003f, 0.08f)), 40));
    s.add(filtered(tone(Waveform::Noise, 0, 0.09f, 1, 0.3f, pluck(0.06f, 0.001f)), 0, 0, 2000));
    return finish(s, "explosion", 0.85f);
}

// A quick sparkling arpeggio up an E major chord.
AudioClipRef key() {
    SoundSynth s;
    const int notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) {
        float at = 0.05f * static_cast<float>(i);
        s.add(tone(Waveform::Triangle, at, 0.26f, note(notes[i]), 0.4f, pluck(0.2f, 0.003f, 0.05f)));
        s.add(tone(Waveform::Sine, at, 0.3f, note(notes[i] + 12), 0.12f, pluck(0.22f, 0.003f, 0.05f)));
    }
    return finish(s, "key", 0.65f);
}

// A wooden knock, then a shimmering C major chord as the lid opens.
AudioClipRef chest() {
    SoundSynth s;
    s.add(filtered(glide(tone(Waveform::Triangle, 0, 0.13f, 180, 0.6f, pluck(0.09f, 0.002f)), 120), 800));
    for (int n : {84, 88, 91}) {
        s.add(vibrato(tone(Waveform::Sine, 0.08f, 0.75f, note(n), 0.3f, pluck(0.6f, 0.01f, 0.12f)), 6, 0.004f));
    }
    s.add(tone(Waveform::Triangle, 0.12f, 0.5f, note(96), 0.12f, pluck(0.35f, 0.01f, 0.1f)));
    return finish(s, "chest", 0.7f);
}

// A dull thud with a short gritty edge.
AudioClipRef hit() {
    SoundSynth s;
    s.add(glide(tone(Waveform::Sine, 0, 0.24f, 160, 0.9f, pluck(0.18f, 0.002f, 0.05f)), 55));
    s.add(filtered(tone(Waveform::Noise, 0, 0.11f, 1, 0.5f, pluck(0.08f, 0.001f)), 900));
    s.add(filtered(tone(Waveform::Square, 0, 0.08f, 90, 0.2f, pluck(0.05f, 0.002f)), 400));
    return finish(s, "hit", 0.8f);
}

// Up a C major arpeggio to a held top note over its chord.
AudioClipRef fanfare() {
    SoundSynth s;
    const int steps[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        float at = 0.11f * static_cast<float>(i);
        s.add(tone(Waveform::Triangle, at, 0.18f, note(steps[i]), 0.5f, pluck(0.14f, 0.005f, 0.04f)));
        s.add(tone(Waveform::Sine, at, 0.18f, note(steps[i]), 0.3f, pluck(0.14f, 0.005f, 0.04f)));
    }
    s.add(vibrato(tone(Waveform::Triangle, 0.33f, 0.65f, note(84), 0.5f, held(0.5f, 0.25f)), 5.5f, 0.006f));
    s.add(vibrato(tone(Waveform::Sine, 0.33f, 0.65f, note(84), 0.3f, held(0.5f, 0.25f)), 5.5f, 0.006f));
    s.add(tone(Waveform::Sine, 0.33f, 0.65f, note(79), 0.18f, held(0.5f, 0.25f)));
    s.add(tone(Waveform::Sine, 0.33f, 0.65f, note(76), 0.15f, held(0.5f, 0.25f)));
    return finish(s, "fanfare", 0.75f);
}

// A short click that rises (opening) or falls (closing).
AudioClipRef button(bool opening) {
    SoundSynth s;
    float from = opening ? 600.0f : 900.0f, to = opening ? 900.0f : 600.0f;
    s.add(glide(tone(Waveform::Sine, 0, 0.07f, from, 0.8f, pluck(0.05f, 0.002f, 0.02f)), to));
    s.add(glide(tone(Waveform::Triangle, 0, 0.035f, from * 2, 0.15f, pluck(0.02f, 0.002f, 0.01f)), to * 2));
    return finish(s, opening ? "buttonIn" : "buttonOut", 0.55f);
}

// Two soft notes, down when the game stops, up when it goes on, over a breath of air.
AudioClipRef pause(bool opening) {
    SoundSynth s;
    int first = opening ? 81 : 76, second = opening ? 76 : 81;
    s.add(filtered(tone(Waveform::Triangle, 0, 0.12f, note(first), 0.5f, pluck(0.1f, 0.005f, 0.03f)), 3000));
    s.add(filtered(tone(Waveform::Triangle, 0.09f, 0.2f, note(second), 0.5f, pluck(0.16f, 0.005f, 0.05f)), 3000));
    s.add(filtered(tone(Waveform::Noise, 0, 0.22f, 1, 0.12f, {0.08f, 0.1f, 0, 0.06f}), 1200));
    return finish(s, opening ? "pauseIn" : "pauseOut", 0.6f);
}

// A falling C minor line ending on a long, wavering low note.
AudioClipRef gameOver() {
    SoundSynth s;
    const int line[] = {67, 63, 60};
    const float lengths[] = {0.24f, 0.24f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        float at = 0.22f * static_cast<float>(i);
        Envelope env = i < 2 ? pluck(0.2f, 0.01f, 0.05f) : held(0.45f, 0.35f, 0.01f, 0.25f);
        Tone lead = filtered(tone(Waveform::Triangle, at, lengths[i], note(line[i]), 0.5f, env), 2500);
        Tone bass = tone(Waveform::Sine, at, lengths[i], note(line[i] - 12), 0.3f, env);
        if (i == 2) {
            lead = vibrato(lead, 5, 0.01f);
            bass = vibrato(bass, 5, 0.01f);
        }
        s.add(lead);
        s.add(bass);
    }
    return finish(s, "gameOver", 0.75f);
}

// A soft double heartbeat under a warm rising A major chord.
AudioClipRef heart() {
    SoundSynth s;
    s.add(glide(tone(Waveform::Sine, 0, 0.09f, 80, 0.5f, pluck(0.07f, 0.004f)), 60));
    s.add(glide(tone(Waveform::Sine, 0.13f, 0.09f, 80, 0.4f, pluck(0.07f, 0.004f)), 60));
    const int chord[] = {76, 81, 85};
    for (int i = 0; i < 3; ++i) {
        float at = 0.08f * static_cast<float>(i);
        s.add(tone(Waveform::Sine, at, 0.32f + 0.08f * static_cast<float>(i), note(chord[i]), 0.35f,
                   pluck(0.3f, 0.015f, 0.08f)));
    }
    return finish(s, "heart", 0.65f);
}

// Air rushing past: noise that swells and brightens.
AudioClipRef whoosh() {
    SoundSynth s;
    s.add(filtered(tone(Waveform::Noise, 0, 0.4f, 1, 0.9f, {0.16f, 0.45f, 0, 0.15f}), 700, 2600, 250));
    return finish(s, "whoosh", 0.6f);
}

}  // namespace

const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> all = {"tap",      "coin",     "explosion", "key",       "chest",
                                                 "hit",      "fanfare",  "buttonIn",  "buttonOut", "pauseIn",
                                                 "pauseOut", "gameOver", "heart",     "whoosh"};
    return all;
}

AudioClipRef SoundBank::synthesise(std::string_view name) {
    if (name == "tap") return tap();
    if (name == "coin") return coin();
    if (name == "explosion") return explosion();
    if (name == "key") return key();
    if (name == "chest") return chest();
    if (name == "hit") return hit();
    if (name == "fanfare") return fanfare();
    if (name == "buttonIn") return button(true);
    if (name == "buttonOut") return button(false);
    if (name == "pauseIn") return pause(true);
    if (name == "pauseOut") return pause(false);
    if (name == "gameOver") return gameOver();
    if (name == "heart") return heart();
    if (name == "whoosh") return whoosh();
    return nullptr;
}

SoundBank::SoundBank() {
    for (const std::string& n : names()) clips_.push_back(synthesise(n));
}

AudioClipRef SoundBank::clip(std::string_view name) const {
    for (const AudioClipRef& c : clips_) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace gloom
