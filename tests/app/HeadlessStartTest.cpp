// A headless run that draws nothing paints no art and synthesises no sound; a drawn frame paints
// what it shows.

#include <gtest/gtest.h>

#include "app/FrameDrawing.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessOptions.h"
#include "content/Game.h"
#include "content/sound/SoundBank.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/services/ResourceStore.h"

namespace gloom {
namespace {

// Ids start at 1; slot 0 is not counted, which is why the last check of the test compares with
// size() - 1.
std::size_t paintedTextures(const TextureStore& textures) {
    std::size_t n = 0;
    for (TextureId id = 1; id < textures.size(); ++id) n += textures.painted(id);
    return n;
}

TEST(HeadlessStart, ARunThatDrawsNothingPaintsNoArtAndSynthesisesNoSound) {
    RecordingAudio audio;
    RunOptions options = test::headlessOptions();
    options.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    GameRuntime runtime(options, audio);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("gameE0", error)) << error;
    startAutoplay(*runtime.engine().scene());
    for (int i = 0; i < 240; ++i) runtime.engine().frame(1.0f / 60);

    // Textures must be registered for the zero below to mean anything: they exist with their sizes
    // but have no pixels yet.
    EXPECT_GT(runtime.textures().size(), 20u);
    EXPECT_EQ(paintedTextures(runtime.textures()), 0u);
    for (const std::string& name : SoundBank::names()) {
        AudioClipRef clip = runtime.resources().sprite<AudioClip>("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        // The length is known before any samples are made, so timing a sound doesn't force its
        // synthesis.
        EXPECT_GT(clip->length(), 0) << name;
        ASSERT_NE(clip->deferred, nullptr) << name;
        EXPECT_FALSE(clip->deferred->made()) << name;
    }
    // A recorder times a sound by its length alone.
    AudioClipRef coin = runtime.resources().sprite<AudioClip>("Sounds/coin");
    // The recorder needs the engine's clock before it plays, to tell whether a sound's length has
    // passed.
    audio.setClock(&runtime.engine().time());
    EXPECT_TRUE(audio.isPlaying(audio.play(coin, 1, false)));
    EXPECT_FALSE(coin->deferred->made());

    // Building the list and rendering it are checked apart: after drawFrame the painted count is
    // still 0, and only render, which needs the pixels, paints.
    DrawList list;
    drawFrame(*runtime.engine().scene(), list, 270, 480);
    EXPECT_EQ(paintedTextures(runtime.textures()), 0u) << "a draw list needs the sizes only";
    OffscreenRenderer offscreen;
    const Image picture = offscreen.render(list, runtime.textures());
    EXPECT_EQ(picture.width(), 270);
    const std::size_t painted = paintedTextures(runtime.textures());
    EXPECT_GT(painted, 0u);
    // If render painted everything, the count would equal size() - 1 and this would fail.
    EXPECT_LT(painted, runtime.textures().size() - 1) << "only what the picture shows";
}

}  // namespace
}  // namespace gloom
