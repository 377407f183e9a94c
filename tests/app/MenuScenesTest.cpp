/*
 * Loads the home menus, the loading scene and the credits scene in turn within one headless
 * runtime, running each for five frames. The builders are registered by name before the first
 * load, and all three scenes write to the same engine log, which is read once at the end.
 */
#include <gtest/gtest.h>

#include "runtime/GameRuntime.h"
#include "content/scenes/CreditsScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/screens/MenuPanels.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace gloom {
namespace {

// The menus with the game's own art: every icon they ask for exists, and nothing warns.
TEST(MenuScenes, HomeMenusLoadingAndCreditsBuildWithTheGameArtWithoutAWarning) {
    RunOptions options;
    options.headless = true;
    options.assetsDir = findAssetsDir("", "").string();
    RecordingAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    runtime.profile().setInt("FirstTime", 1);
    runtime.profile().setInt("Tut", 1);
    engine.scenes().registerScene("menusHome", [](Scene& s) {
        SceneObject& canvas = s.createObject("homeCanvas");
        canvas.addComponent<Canvas>();
        addHomeMenus(s, canvas);
    });
    engine.scenes().registerScene(kLoadingSceneName, buildLoadingScene);
    engine.scenes().registerScene(kCreditsSceneName, buildCreditsScene);
    // Lines logged during start-up stay out of the check: with 12 lines here, it begins at index
    // 12.
    const std::size_t before = engine.log().lines().size();

    engine.scenes().loadNow("menusHome");
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    Scene& home = *engine.scene();
    for (const char* button : {"buttonMultiplayer", "buttonOff", "buttonOn", "rateButton", "storeButton", "star1"}) {
        // Buttons on hidden panels count too; a missing one ends the test here, before the pointer
        // is used.
        SceneObject* o = home.findIncludingInactive(button);
        ASSERT_TRUE(o) << button;
        EXPECT_TRUE(o->findChild("icon")) << button << " has its icon";
    }
    engine.scenes().loadNow(kCreditsSceneName);
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    engine.scenes().loadNow(kLoadingSceneName);
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    // Any level but Info fails, and the line's own text tells which scene's load or frames caused
    // it.
    for (std::size_t i = before; i < engine.log().lines().size(); ++i) {
        EXPECT_EQ(engine.log().lines()[i].level, LogLevel::Info) << engine.log().lines()[i].text;
    }
}

}  // namespace
}  // namespace gloom
