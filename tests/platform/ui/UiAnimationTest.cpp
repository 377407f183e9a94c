// A pause panel fading in on real time while the game's clock is stopped, its button still working.

#include "UiFixture.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTracks.h"

namespace gloom {
namespace {

using test::UiFixture;

TEST_F(UiFixture, PausePanelOpensAndClosesWhileTheTimeScaleIsZero) {
    CanvasGroup* group = nullptr;
    Animation* anim = nullptr;
    RectTransform* panel = nullptr;
    int resumes = 0;
    build([&](Scene&, SceneObject& c) {
        panel = &box(c, "PausePanel", {540, 960}, {800, 800});
        group = &panel->object().addComponent<CanvasGroup>();
        // Starts at the clip's first key, so the alpha of 1 checked later can only come from the
        // animation.
        group->alpha = 0;
        anim = &panel->object().addComponent<Animation>();
        // Without this the clip would stand still, since the time scale is set to zero before it
        // plays.
        anim->unscaledTime = true;
        AnimationClip in("PauseIn", 0.5f);
        // An empty path targets the object holding the Animation, here the panel; "Resume" below
        // names its child.
        in.add(UiTracks::canvasGroupAlpha("", AnimationCurve::linear(0, 0, 0.5f, 1)));
        in.add(AnimationTrack::positionY("", AnimationCurve::easeInOut(0, 400, 0.5f, 960)));
        in.add(UiTracks::width("Resume", AnimationCurve::linear(0, 100, 0.5f, 300)));
        anim->addClip(std::move(in));
        RectTransform& resume = box(panel->object(), "Resume", {400, 200}, {300, 120});
        resume.object().addComponent<UiImage>();
        resume.object().addComponent<Button>().onClick.addListener([&] { ++resumes; });
    });
    h.engine().time().setTimeScale(0);
    anim->play("PauseIn");
    // 12 steps of 0.05 s make 0.6 s, just past the clip's 0.5 s, so each curve has reached its
    // last key.
    h.step(0.05f, 12);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 960);
    // The panel's bottom-left is at (140, 560); the button's centre at (540, 760).
    tap({540, 760});
    EXPECT_EQ(resumes, 1);
    // The same clip run backwards closes the panel: after another 0.6 s alpha is back at its first
    // key, 0, and the animation has stopped by itself.
    anim->play("PauseIn", -1, -1);
    h.step(0.05f, 12);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace gloom
