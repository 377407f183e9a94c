// The window's software renderer draws only what changed since the last frame. Played through real
// screens (the home with its moving buttons, the about panel opening over it with its dimmer, the
// run), every frame drawn that way must be exactly the picture of drawing it whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameDrawing.h"
#include "app/HeadlessOptions.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/ui/PressButton.h"
#include "runtime/GameRuntime.h"
#include "support/SurfaceTarget.h"

namespace gloom {
namespace {

using test::SurfaceTarget;

// "" when the pictures are the same; else how many pixels differ and the box around them.
std::string difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int w) {
    if (a.size() != b.size()) return "pictures of other sizes";
    std::size_t n = 0;
    int x0 = w, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++n;
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    if (n == 0) return "";
    return std::to_string(n) + " pixels in " + std::to_string(x0) + "," + std::to_string(y0) + " .. " +
           std::to_string(x1) + "," + std::to_string(y1);
}

TEST(WindowRedraw, DrawingOnlyWhatChangedGivesThePictureOfDrawingWholeOnTheGamesScreens) {
    const int w = 540, h = 960;  // the window's size: a first frame prepares more than a small one
    RunOptions options = test::headlessOptions();
    options.screenWidth = w;
    options.screenHeight = h;
    options.today = "2030-01-01";
    using K = ProfileSetting::Kind;
    options.profileSettings = {{"FirstTime", K::Int, "1"}, {"Tut", K::Int, "1"}, {"Day", K::String, "2030-01-01"}};
    RecordingAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("scene 1", error)) << error;
    DrawList list;
    engine.setDrawHook([&](Scene& scene) { drawFrame(scene, list, w, h); });
    // What the player does, by frame: the intro tapped away, the about panel opened and closed, Play.
    struct Step {
        int frame;
        const char* press;  // a button, or "" for a tap in the middle
    };
    const Step steps[] = {{21, ""}, {52, "creditsButton"}, {93, "closeCreditButton"}, {114, "play"}};
    const int frames = 135;
    SurfaceTarget kept(w, h);  // draws every frame, only what changed
    std::size_t next = 0;
    int compared = 0;
    for (int f = 0; f < frames; ++f) {
        const bool stepped = next < std::size(steps) && steps[next].frame == f;
        if (stepped) {
            const std::string name = steps[next++].press;
            if (name.empty()) {
                engine.input().pressFinger(0, {270, 480});
                engine.input().releaseFinger(0, {270, 480});
            } else {
                ASSERT_NE(engine.scene(), nullptr);
                ASSERT_TRUE(pressButton(*engine.scene(), name)) << name;
            }
        }
        runtime.frame(1.0f / 60);
        const std::vector<Uint32> partial = kept.draw(list, runtime.textures(), true);
        // Drawing whole costs: the frames a step changes much, and every tenth one.
        if (!stepped && f % 10 != 0) continue;
        SurfaceTarget fresh(w, h);
        ASSERT_EQ(difference(partial, fresh.draw(list, runtime.textures(), false), w), "")
            << "frame " << f << " in " << engine.scene()->name();
        ++compared;
    }
    EXPECT_EQ(compared, (frames + 9) / 10 + int(std::size(steps)));
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_NE(engine.scene()->name(), "scene 1") << "Play starts a run";
}

}  // namespace
}  // namespace gloom
