// The watch screen: the window's pointer works the controls and never reaches the replayed game; the
// close control and the back key end the watch; a held knob holds the replay; the picture is the
// replay's frame fitted to the drawing area under the controls.

#include <gtest/gtest.h>

#include <memory>

#include "RecordedRun.h"
#include "app/ReplayViewer.h"
#include "app/WatchScreen.h"
#include "platform/scene/Input.h"

namespace gloom {
namespace {

using Part = WatchControls::Part;

class WatchScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new test::RecordedRun(test::recordRun(600, 11)); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }

    void SetUp() override {
        std::string error;
        viewer_ = ReplayViewer::open(run_->replay, test::headlessOptions(), audio_, error);
        ASSERT_TRUE(viewer_) << error;
        screen_ = std::make_unique<WatchScreen>(*viewer_, WatchControls::Words{});
        frame();  // lays the controls out
    }

    // One window frame of 1/60 s in a 270 x 480 drawing area (half the recorded size).
    bool frame() {
        pointer_.update();
        return screen_->frame(pointer_, 1.0 / 60, kWidth, kHeight);
    }
    // A tap at a point given y down, over two frames; false when the watch closed.
    bool tap(Vec2 at) {
        pointer_.pressFinger(0, {at.x, kHeight - at.y});
        if (!frame()) return false;
        pointer_.releaseFinger(0, {at.x, kHeight - at.y});
        return frame();
    }
    Vec2 centre(Part part) const { return screen_->controls().where(part).center(); }

    static constexpr int kWidth = 270, kHeight = 480;
    static test::RecordedRun* run_;
    RecordingAudio audio_;
    std::unique_ptr<ReplayViewer> viewer_;
    std::unique_ptr<WatchScreen> screen_;
    Input pointer_;
};

test::RecordedRun* WatchScreenTest::run_ = nullptr;

TEST_F(WatchScreenTest, TheControlsAndTapsOnTheGameNeverReachTheReplayedGame) {
    std::size_t differing = 0;
    viewer_->setFrameObserver([&](std::size_t frame, Engine& engine) {
        if (test::frameState(engine) != run_->frames[frame - 1]) ++differing;
    });
    // The bot's taps were beside the blob; these land on the game, on the plate and on the controls.
    for (int k = 0; k < 30; ++k) {
        ASSERT_TRUE(tap({static_cast<float>(20 + 8 * k), static_cast<float>(60 + 12 * k)}));
        ASSERT_TRUE(tap(screen_->controls().where(Part::Plate).center() + Vec2{0, -2}));
    }
    ASSERT_TRUE(tap(centre(Part::Speed4)));
    EXPECT_EQ(viewer_->speed(), 4);
    ASSERT_TRUE(tap(centre(Part::PlayPause)));
    EXPECT_TRUE(viewer_->paused());
    ASSERT_TRUE(tap(centre(Part::PlayPause)));
    for (int k = 0; k < 600 && !viewer_->ended(); ++k) ASSERT_TRUE(frame());

    ASSERT_TRUE(viewer_->ended());
    EXPECT_EQ(differing, 0u) << "the replayed game got the recorded input only";
}

TEST_F(WatchScreenTest, AHeldKnobHoldsTheReplayAndItsReleaseSeeks) {
    for (int k = 0; k < 30; ++k) frame();
    const FloatRect bar = screen_->controls().where(Part::SeekBar);
    const Vec2 start{bar.x + bar.width * 0.2f, bar.center().y};
    pointer_.pressFinger(0, {start.x, kHeight - start.y});
    frame();
    const std::size_t held = viewer_->frame();
    for (int k = 0; k < 30; ++k) frame();
    EXPECT_EQ(viewer_->frame(), held) << "nothing plays while the knob is held";
    const Vec2 end{bar.x + bar.width * 0.8f, bar.center().y};
    pointer_.moveFinger(0, {end.x, kHeight - end.y});
    frame();
    pointer_.releaseFinger(0, {end.x, kHeight - end.y});
    frame();
    EXPECT_NEAR(viewer_->time(), 0.8 * viewer_->duration(), 0.1);
    EXPECT_EQ(test::frameState(viewer_->runtime().engine()), run_->frames[viewer_->frame() - 1]);
}

TEST_F(WatchScreenTest, TheCloseControlsAndTheBackKeyEndTheWatch) {
    EXPECT_FALSE(tap(centre(Part::Close)));

    SetUp();
    pointer_.pressBack();
    EXPECT_TRUE(frame()) << "on release, so the key's release never reaches the game after the watch";
    pointer_.releaseBack();
    EXPECT_FALSE(frame());

    SetUp();
    viewer_->seekFrame(viewer_->frameCount());
    ASSERT_TRUE(frame());
    EXPECT_FALSE(tap(centre(Part::EndClose)));
}

TEST_F(WatchScreenTest, ThePictureIsTheReplaysFrameFittedToTheAreaUnderTheControls) {
    for (int k = 0; k < 60; ++k) frame();
    DrawList picture;
    screen_->compose(picture);
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    const DrawList& replayed = viewer_->picture();
    ASSERT_EQ(replayed.width, 540) << "drawn at the recorded screen size";
    ASSERT_GT(picture.items.size(), replayed.items.size());
    for (std::size_t k = 0; k < replayed.items.size(); ++k) {
        const DrawItem& a = replayed.items[k];
        const DrawItem& b = picture.items[k];
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (std::size_t v = 0; v < a.vertices.size(); ++v) {
            EXPECT_FLOAT_EQ(b.vertices[v].position.x, a.vertices[v].position.x * 0.5f);
            EXPECT_FLOAT_EQ(b.vertices[v].position.y, a.vertices[v].position.y * 0.5f);
        }
        EXPECT_FLOAT_EQ(b.fontSize, a.fontSize * 0.5f);
    }
    // The controls come last: over the game.
    const FloatRect plate = screen_->controls().where(Part::Plate);
    const DrawItem& first = picture.items[replayed.items.size()];
    EXPECT_FLOAT_EQ(first.vertices[0].position.x, plate.x);
    EXPECT_FLOAT_EQ(first.vertices[0].position.y, plate.y);
}

}  // namespace
}  // namespace gloom
