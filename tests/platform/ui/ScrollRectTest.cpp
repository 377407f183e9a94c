// Scroll views: dragging, the glide after letting go, the elastic and clamped edges, and the
// normalized position shared with a scrollbar.

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A list 3000 tall in a view 1000 tall (y 460..1460), its top at the view's top.
struct ScrollScene : test::UiScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    int moves = 0;

    void make(ScrollRect::MovementType type) {
        build([&](Scene&, SceneObject& c) {
            RectTransform& view = box(c, "View", {540, 960}, {1080, 1000});
            view.object().addComponent<UiImage>();
            scroll = &view.object().addComponent<ScrollRect>();
            scroll->horizontal = false;
            scroll->movementType = type;
            SceneObject& list = view.object().createChild("Content");
            content = &list.addComponent<RectTransform>();
            content->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
            scroll->content = content;
            RectTransform& track = box(c, "Bar", {1060, 960}, {20, 1000});
            bar = &track.object().addComponent<Scrollbar>();
            bar->direction = Scrollbar::Direction::BottomToTop;
            SceneObject& knob = track.object().createChild("Handle");
            bar->handleRect = &knob.addComponent<RectTransform>();
            bar->handleRect->stretch();
            scroll->setVerticalScrollbar(bar);
            scroll->onValueChanged.addListener([this](Vec2) { ++moves; });
        });
        h.step(kDt);
    }
    float y() const { return content->anchoredPosition().y; }
    // Drags by `by` over `frames` frames; returns the content's position just before letting go.
    float fling(float from, float by, int frames) {
        press({540, from});
        for (int i = 1; i <= frames; ++i) move({540, from + by * i / frames});
        float before = y();
        release({540, from + by});
        return before;
    }
};

struct ScrollFixture : ::testing::Test, ScrollScene {};

TEST_F(ScrollFixture, LetGoWhileMovingItGlidesOnAndSlowsToAStop) {
    make(ScrollRect::MovementType::Elastic);
    EXPECT_NEAR(fling(600, 300, 5), 300, 1e-3);  // the content follows the finger exactly
    const float atRelease = y();
    EXPECT_GT(scroll->velocity().y, 1000);
    h.step(kDt, 30);
    const float later = y();
    EXPECT_GT(later, atRelease + 300);
    h.step(kDt, 600);  // ten seconds
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    const float stopped = y();
    h.step(kDt, 60);
    EXPECT_FLOAT_EQ(y(), stopped);
    EXPECT_LE(stopped, 2000.5f);  // never left past the end for good
}

TEST_F(ScrollFixture, GlideIsTheSameFrameForFrame) {
    make(ScrollRect::MovementType::Elastic);
    fling(600, 200, 4);
    h.step(kDt, 20);
    const float first = y();
    ScrollScene again;
    again.make(ScrollRect::MovementType::Elastic);
    again.fling(600, 200, 4);
    again.h.step(kDt, 20);
    EXPECT_FLOAT_EQ(again.y(), first);
}

TEST_F(ScrollFixture, ElasticEdgeStretchesWithResistanceAndSpringsBack) {
    make(ScrollRect::MovementType::Elastic);
    press({540, 1000});
    move({540, 900});
    move({540, 800});  // pulled 200 past the top
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -200);
    release({540, 800});
    h.step(kDt, 90);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollFixture, ClampedEdgeNeverOpensAGap) {
    make(ScrollRect::MovementType::Clamped);
    fling(1000, -400, 4);
    EXPECT_NEAR(y(), 0, 1e-3);
    fling(600, 800, 2);
    h.step(kDt, 300);
    EXPECT_LE(y(), 2000.001f);
    EXPECT_GE(y(), 1000);
}

TEST_F(ScrollFixture, NormalizedPositionAndScrollbarMoveTogether) {
    make(ScrollRect::MovementType::Elastic);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);  // at the top
    EXPECT_NEAR(bar->value(), 1, 1e-5);
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 2000, 1e-3);
    h.step(kDt);
    EXPECT_NEAR(bar->value(), 0, 1e-5);
    bar->setValue(0.5f);
    EXPECT_NEAR(y(), 1000, 1e-3);
    moves = 0;
    h.step(kDt, 3);
    EXPECT_EQ(moves, 1);  // once, in the frame it moved
}

}  // namespace
}  // namespace gloom
