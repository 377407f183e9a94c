#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "presentation/AnalogGlitch.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

TEST(AnalogGlitchTest, VisibleStrengthIsABriefBurstThenAFaintShimmer) {
    struct Case {
        float amount, secondsOn, visible;
    };
    const Case cases[] = {
        {0.7f, 0.0f, 0.175f},   // switched on: the shimmer, the burst rising
        {0.7f, 0.03f, 0.5f},    // half way up
        {0.7f, 0.2f, 1.0f},     // the burst, whatever the amount
        {0.05f, 0.2f, 1.0f},    //
        {0.7f, 0.45f, 0.5f},    // fading
        {0.7f, 1.0f, 0.175f},   // then only the shimmer
        {0.7f, 12.0f, 0.175f},  //
        {3.0f, 12.0f, 0.25f},   // amounts past 1 saturate
        {0.0f, 0.2f, 0.0f},     // nothing asked, nothing shown
        {-0.5f, 0.2f, 0.0f},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " at " << c.secondsOn << " s");
        EXPECT_NEAR(AnalogGlitch::visibleStrength(c.amount, c.secondsOn), c.visible, 1e-5f);
    }
}

// The glitch glass's ramp as the run drives it: switched on, both amounts growing by 0.35 a second to
// 0.7, then held. The amounts stay as set; what shows is strong for well under a second.
TEST(AnalogGlitchTest, TheGlassRampShowsFullStrengthOnlyBriefly) {
    test::SceneHarness harness{5};
    AnalogGlitch* glitch = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        glitch = &cam.addComponent<AnalogGlitch>();
        glitch->setEnabled(false);
    });
    harness.step();
    const float dt = 1.0f / 60;
    float strongSeconds = 0;
    int strongestStrips = 0;
    for (float t = 0; t < 12; t += dt) {
        const float amount = std::min(t, 2.0f) * 0.35f;
        ASSERT_TRUE(AnalogGlitch::set(harness.scene(), true, amount));
        harness.step(dt);
        if (glitch->visibleJitter() >= 0.9f) strongSeconds += dt;
        strongestStrips = std::max(strongestStrips, glitch->stripCount());
    }
    EXPECT_FLOAT_EQ(glitch->scanLineJitter, 0.7f);
    EXPECT_FLOAT_EQ(glitch->colorDrift, 0.7f);
    EXPECT_GT(strongSeconds, 0.1f);
    EXPECT_LT(strongSeconds, 0.4f);
    EXPECT_NEAR(glitch->visibleJitter(), 0.7f * AnalogGlitch::kLingering, 1e-5f);
    EXPECT_LT(glitch->stripCount(), strongestStrips);

    // Switched off it draws nothing; switched on again it bursts again, drawn over the camera's picture.
    auto drawn = [&] {
        DrawList list;
        list.width = 1080;
        list.height = 1920;
        harness.scene().system<RenderSystem>().batching = false;
        harness.scene().system<RenderSystem>().appendDrawItems(list);
        return list.items.size();
    };
    AnalogGlitch::set(harness.scene(), false, 0);
    harness.step(dt);
    const std::size_t plain = drawn();
    AnalogGlitch::set(harness.scene(), true, 0.7f);
    harness.stepSeconds(0.15f, dt);
    EXPECT_FLOAT_EQ(glitch->visibleJitter(), 1.0f);
    EXPECT_GE(drawn(), plain + static_cast<std::size_t>(glitch->stripCount()));
}

}  // namespace
}  // namespace gloom
