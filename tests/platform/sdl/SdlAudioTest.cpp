/*
 * Plays short clips through SdlAudio on SDL's dummy driver, and on a driver name that does not
 * exist, and checks voices, volume, caching and logging. The driver is picked through the
 * SDL_AUDIODRIVER environment variable, which has to be set before the SdlAudio object is built,
 * so each test does that on its first line. Clips come from tone() or from a SoundSynth. The voice
 * ids that play() returns are then handed to isPlaying() and stop().
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/anim/SoundSynth.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/services/Log.h"

namespace gloom {
namespace {

// The sample count is cut down to a whole number: 0.05 s at 22050 Hz gives 1102 samples.
AudioClipRef tone(float seconds, int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->samples.resize(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.3f * std::sin(0.05f * float(i));
    return clip;
}

class SdlAudioTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so without this a test's driver would leak into
    // whatever runs next.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioTest, PlaysLoopsAndStopsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    SdlAudio audio(&log);
    ASSERT_TRUE(audio.available()) << audio.error();
    EXPECT_TRUE(log.lines().empty());

    auto clip = tone(0.05f);
    auto longClip = tone(5.0f, 44100);
    int a = audio.play(longClip, 1.0f, false);
    int b = audio.play(clip, 0.5f, true);
    int c = audio.play(clip, 0.5f, false);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    // Three plays but two clips: b and c share one converted clip, and longClip is the other.
    EXPECT_EQ(audio.cachedClips(), 2u);  // each clip converted once

    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));  // the loop goes on
    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));
    audio.stop(12345);  // unknown voices are ignored
    EXPECT_FALSE(audio.isPlaying(0));

    audio.setGlobalVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.globalVolume(), 0.25f);
    // Volumes above 1 are clamped, so 3.0 reads back as 1.0.
    audio.setGlobalVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.globalVolume(), 1.0f);
}

TEST_F(SdlAudioTest, EmptyClipsAndManyVoicesAreHarmless) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOptions options;
    options.mixerChannels = 4;
    SdlAudio audio(nullptr, options);
    ASSERT_TRUE(audio.available());
    EXPECT_EQ(audio.play(nullptr, 1, false), -1);
    EXPECT_EQ(audio.play(std::make_shared<AudioClip>(), 1, false), -1);
    auto clip = tone(2.0f);
    int played = 0;
    // The clip lasts two seconds, far longer than this loop, so no channel frees itself while the
    // ten plays are tried.
    for (int i = 0; i < 10; ++i) played += audio.play(clip, 1, false) > 0 ? 1 : 0;
    EXPECT_EQ(played, 4);  // one per channel; the rest are dropped
    audio.stopAll();
    EXPECT_GT(audio.play(clip, 1, false), 0);
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    SdlAudio audio(&log);
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.error().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    int v = audio.play(tone(0.1f), 1, true);
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.stop(v);
    audio.setGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.globalVolume(), 0.5f);
    // Playing, stopping and setting the volume without a device must not add to the single warning
    // from construction.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SdlAudioTest, ASynthesisedClipIsMadeWhenFirstPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(nullptr);
    ASSERT_TRUE(audio.available()) << audio.error();
    SoundSynth synth(22050);
    Tone t;
    t.duration = 0.2f;
    synth.add(t);
    AudioClipRef clip = synth.makeClip("made");
    ASSERT_NE(clip->deferred, nullptr);
    EXPECT_FALSE(clip->deferred->made());
    EXPECT_GT(audio.play(clip, 1, false), 0);
    // The samples did not exist before play(), so playing is what made them.
    EXPECT_TRUE(clip->deferred->made());
    EXPECT_EQ(audio.cachedClips(), 1u);
}

}  // namespace
}  // namespace gloom
