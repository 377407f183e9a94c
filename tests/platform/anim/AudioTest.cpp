// Sound sources through the recording output, and the synthesiser behind the game's clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/AudioSource.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/anim/SoundSynth.h"
#include "platform/object/SceneObject.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Makes a silent clip: the recording output is asked about names, volumes and timing, so only the
// number of samples matters. Fractions of a sample are cut off.
AudioClipRef clipOf(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate), 0.0f);
    return c;
}

TEST(AudioSourceTest, PlaysThroughTheOutputAndStopsWhenTheClipEnds) {
    test::SceneHarness h;
    // The recorder reads the engine's clock, so a clip ends by stepping the harness and not by
    // waiting in real time.
    RecordingAudio audio(&h.engine().time());
    h.engine().provide<AudioOutput>(audio);
    AudioSource* src = nullptr;
    h.load([&](Scene& s) {
        src = &s.createObject("Camera").addComponent<AudioSource>();
        src->clip = clipOf("fanfare", 0.5f);
        src->volume = 0.7f;
    });
    h.step();
    src->play();
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "fanfare");
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.7f);
    EXPECT_TRUE(src->isPlaying());
    // After 0.4 s the half-second clip is still running; two more steps make 0.6 s and it is over.
    h.step(0.1f, 4);
    EXPECT_TRUE(src->isPlaying());
    h.step(0.1f, 2);
    EXPECT_FALSE(src->isPlaying());

    src->playOneShot(clipOf("coin", 0.2f), 0.5f);
    EXPECT_FALSE(src->isPlaying());  // one-shots are not the source's clip
    // The one-shot's own volume multiplies the source's: 0.7 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(audio.played().back().volume, 0.35f);
    EXPECT_EQ(audio.count("coin"), 1);
}

TEST(AudioSourceTest, LoopsUntilStoppedOrDisabledAndRecordsTheGlobalVolume) {
    test::SceneHarness h;
    RecordingAudio audio(&h.engine().time());
    h.engine().provide<AudioOutput>(audio);
    AudioSource* src = nullptr;
    h.load([&](Scene& s) {
        src = &s.createObject("Music").addComponent<AudioSource>();
        src->clip = clipOf("whoosh", 0.1f);
        src->loop = true;
        src->playOnAwake = true;
    });
    EXPECT_TRUE(src->isPlaying());  // played when enabled
    // One second is ten lengths of the clip, so only looping can keep it playing.
    h.step(0.1f, 10);
    EXPECT_TRUE(src->isPlaying());
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    audio.setGlobalVolume(0);
    src->setEnabled(true);
    // Each play stores the global volume of its moment. The two names below are the start on load
    // and the start on enabling again; the laps in between add no entries.
    EXPECT_FLOAT_EQ(audio.played().back().globalVolume, 0);
    EXPECT_EQ(audio.clipNames(), (std::vector<std::string>{"whoosh", "whoosh"}));
    src->mute = true;
    src->play();
    EXPECT_FALSE(src->isPlaying());
}

// No AudioOutput is provided here, so each call has to do nothing and leave the source not
// playing.
TEST(AudioSourceTest, WithoutAnOutputItIsSilent) {
    test::SceneHarness h;
    AudioSource* src = nullptr;
    h.load([&](Scene& s) {
        src = &s.createObject("S").addComponent<AudioSource>();
        src->clip = clipOf("tap", 0.1f);
    });
    src->play();
    src->playOneShot(src->clip);
    EXPECT_FALSE(src->isPlaying());
    src->stop();
}

TEST(SoundSynthTest, ToneIsDeterministicFadedAndNormalised) {
    // Both synthesisers get the same arguments and steps, so even the noise must match sample for
    // sample.
    auto make = [] {
        SoundSynth s(8000, 7);
        Tone noise;
        noise.wave = Waveform::Noise;
        noise.duration = 0.2f;
        noise.volume = 0.9f;
        noise.lowPass = 2000;
        s.add(noise);
        Tone sine;
        sine.start = 0.1f;
        sine.duration = 0.3f;
        sine.endFrequency = 880;
        s.add(sine);
        // Fading comes after normalising and brings the first and last samples to 0; the peak lies
        // further in and keeps its 0.8.
        s.normalize(0.8f).fadeEdges();
        return s;
    };
    SoundSynth a = make(), b = make();
    EXPECT_EQ(a.samples(), b.samples());
    // The sine sets the length, ending at 0.1 + 0.3 = 0.4 s, after the noise has stopped at 0.2 s.
    EXPECT_NEAR(a.duration(), 0.4f, 1e-3);
    float peak = 0;
    for (float v : a.samples()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(a.samples().front(), 0);
    EXPECT_FLOAT_EQ(a.samples().back(), 0);
    AudioClipRef clip = a.makeClip("test");
    EXPECT_EQ(clip->name, "test");
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_NEAR(clip->length(), 0.4f, 1e-3);
}

TEST(SoundSynthTest, GlideEndsNearItsTargetPitch) {
    SoundSynth s(44100);
    Tone glide;
    glide.duration = 1.0f;
    glide.frequency = 200;
    glide.endFrequency = 800;
    glide.envelope = {0, 1, 1, 0};
    s.add(glide);
    // Zero crossings in the last 0.1 s: about 2 per cycle at 800 Hz.
    const auto& v = s.samples();
    int crossings = 0;
    // The last 4410 samples are 0.1 s at 44100 per second. Each change of sign between neighbours
    // counts as one.
    for (std::size_t i = v.size() - 4410; i + 1 < v.size(); ++i) crossings += (v[i] < 0) != (v[i + 1] < 0);
    // The expected count is 158, and the margin of 12 allows for a pitch still climbing towards
    // 800 Hz. A tone stuck at 200 Hz would give only about 40.
    EXPECT_NEAR(crossings, 2 * 0.1 * 790, 12);
    // Notes are numbered as in MIDI: 69 is the A at 440 Hz, and twelve more double the frequency.
    EXPECT_NEAR(SoundSynth::noteFrequency(69), 440, 1e-3);
    EXPECT_NEAR(SoundSynth::noteFrequency(81), 880, 1e-3);
}

// For a one-second tone the attack ends at 0.1 s, the decay at 0.3 s, and the release starts at
// 0.9 s. Halfway through the release a straight fall from 0.5 would be at 0.25, so the bound of
// 0.2 asks for a quicker drop.
TEST(SoundSynthTest, EnvelopeRisesFallsAndReleases) {
    Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f};
    EXPECT_FLOAT_EQ(e.level(0, 1), 0);
    EXPECT_FLOAT_EQ(e.level(0.05f, 1), 0.5f);
    EXPECT_NEAR(e.level(0.1f, 1), 1, 1e-5);
    EXPECT_NEAR(e.level(0.6f, 1), 0.5f, 0.01);
    EXPECT_LT(e.level(0.95f, 1), 0.2f);
    EXPECT_FLOAT_EQ(e.level(1.0f, 1), 0);
}

Tone noiseTone(float start, float duration) {
    Tone t;
    t.wave = Waveform::Noise;
    t.start = start;
    t.duration = duration;
    t.volume = 0.9f;
    return t;
}

TEST(SoundSynthTest, ReadingTheBufferBetweenStepsChangesNothing) {
    // The steps are done when the buffer is read: reading it half-way must give what reading it
    // once at the end gives (the noise goes on from where it was, the later steps see the whole buffer).
    auto steps = [](SoundSynth& s, bool readBetween) {
        s.add(noiseTone(0, 0.1f));
        if (readBetween) {
            // 0.1 s at 8000 samples per second.
            EXPECT_EQ(s.samples().size(), 800u);
        }
        s.add(noiseTone(0.05f, 0.2f));
        if (readBetween) s.samples();
        // These steps depend on the whole buffer, so they show whether an early read left anything
        // out: the peak goes to 0.5 and then to 1.5 before the edges are faded.
        s.normalize(0.5f).gain(3).fadeEdges();
    };
    SoundSynth once(8000, 3), between(8000, 3);
    steps(once, false);
    steps(between, true);
    EXPECT_EQ(between.samples(), once.samples());
    EXPECT_NEAR(once.duration(), 0.25f, 1e-6);
}

TEST(SoundSynthTest, AClipKnowsItsLengthAndIsSynthesisedOnlyWhenItsSamplesAreAskedFor) {
    SoundSynth s(8000, 5);
    s.add(noiseTone(0, 0.3f));
    s.gain(4);  // well past full scale: the clip limits every sample to -1..1
    AudioClipRef clip = s.makeClip("loud");
    ASSERT_NE(clip->deferred, nullptr);
    EXPECT_FALSE(clip->deferred->made());
    // 0.3 s at 8000 per second is 2400 samples, known from the steps alone.
    EXPECT_EQ(clip->sampleCount(), 2400u);
    EXPECT_NEAR(clip->length(), 0.3f, 1e-6);
    EXPECT_FALSE(clip->deferred->made()) << "the length needs no synthesis";

    const std::vector<float>& pcm = clip->pcm();
    EXPECT_TRUE(clip->deferred->made());
    ASSERT_EQ(pcm.size(), s.samples().size());
    bool limited = false;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // The synthesiser's buffer keeps its values past full scale; only the clip's copy is
        // limited.
        EXPECT_EQ(pcm[i], std::clamp(s.samples()[i], -1.0f, 1.0f)) << i;
        limited = limited || std::fabs(s.samples()[i]) > 1;
    }
    // Without a sample beyond 1 the comparison above would also pass for a clip that limits
    // nothing.
    EXPECT_TRUE(limited) << "the fixture reaches past full scale";
    // Comparing addresses shows that a second call returns the same buffer.
    EXPECT_EQ(&clip->pcm(), &pcm) << "made once and kept";
}

TEST(AudioClipTest, HeldSamplesAreTheClipsOwn) {
    // Three samples at 100 per second last 0.03 s. Samples given directly need no synthesis, so
    // pcm() hands back the member itself and not a copy.
    AudioClip clip{"held", 100, {0.5f, -0.5f, 0}};
    EXPECT_EQ(clip.sampleCount(), 3u);
    EXPECT_FLOAT_EQ(clip.length(), 0.03f);
    EXPECT_EQ(&clip.pcm(), &clip.samples);
}

}  // namespace
}  // namespace gloom
