/*
 * Checks a burst of interface pieces that is started either by a direct call or by a change in a
 * watched text. The fixture loads a canvas with the text and the burst's holder, and records sound
 * instead of playing it. Pieces are children of the holder, so the tests follow a burst through
 * the holder's child list and step the harness to age it. One test follows a single burst from
 * start to removal with the clock stopped; the other changes the text and compares the running
 * total of bursts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AudioSource.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/Celebration.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

struct CelebrationTest : ::testing::Test {
    test::SceneHarness harness{2};
    // Holds a pointer to the engine's clock, so it must be declared after the harness, which is
    // then built first and destroyed last.
    RecordingAudio audio{&harness.engine().time()};
    Celebration* party = nullptr;
    Text* message = nullptr;

    void SetUp() override {
        harness.engine().provide<AudioOutput>(audio);
        harness.load([&](Scene& s) {
            SceneObject& canvas = s.createObject("canvas");
            canvas.addComponent<Canvas>();
            message = &s.createObject("message", &canvas).addComponent<Text>();
            SceneObject& holder = s.createObject("party", &canvas);
            holder.addComponent<RectTransform>();
            auto& sound = holder.addComponent<AudioSource>();
            sound.clip = std::make_shared<AudioClip>();
            party = &holder.addComponent<Celebration>();
            party->count = 12;
            party->watched = *message;
        });
        // This first frame must not celebrate by itself: the first test expects a total of 1 after
        // its one play().
        harness.step(kFrame);
    }
    // A snapshot of the holder's children. Pieces are removed when their burst ends, so call this
    // again after stepping rather than keep the pointers.
    std::vector<SceneObject*> pieces() {
        std::vector<SceneObject*> out;
        for (Transform* child : party->object().transform().children()) out.push_back(&child->object());
        return out;
    }
};

TEST_F(CelebrationTest, ABurstFliesOutInEveryDirectionFadesAndGoesEvenWhilePaused) {
    harness.engine().time().setTimeScale(0);  // a paused game still shows it
    party->play();
    ASSERT_EQ(pieces().size(), 12u);
    EXPECT_EQ(audio.played().size(), 1u);  // with its sound
    harness.stepSeconds(0.3f, kFrame);
    int left = 0, right = 0, up = 0;
    for (SceneObject* piece : pieces()) {
        const Vec2 at = piece->getComponent<RectTransform>()->anchoredPosition();
        // Each comparison adds 0 or 1. A piece may count both as sideways and as up, so the sums
        // need not make 12.
        left += at.x < -50;
        right += at.x > 50;
        up += at.y > 50;
        EXPECT_GT(piece->getComponent<UiImage>()->color.a, 0.9f);
        // The pieces fly over the interface and must not catch touches meant for what lies under
        // them.
        EXPECT_FALSE(piece->getComponent<UiImage>()->raycastTarget);
    }
    EXPECT_GE(left, 3);
    EXPECT_GE(right, 3);
    EXPECT_GE(up, 4);
    // Stops 0.1 s before the end of the burst's life; the 0.2 s step further down then passes the
    // end by 0.1 s.
    harness.stepSeconds(party->seconds - 0.3f - 0.1f, kFrame);
    EXPECT_LT(pieces().front()->getComponent<UiImage>()->color.a, 0.4f);  // fading out
    harness.stepSeconds(0.2f, kFrame);
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(party->piecesShowing(), 0);
    EXPECT_EQ(party->celebrations(), 1);
}

TEST_F(CelebrationTest, EveryNewMessageOfTheWatchedTextCelebratesOnce) {
    struct Step {
        const char* text;
        int celebrations;
    };
    // The counts are running totals: a repeated message and an empty one leave the total as it
    // was.
    const Step steps[] = {{"First Hop completed!", 1},
                          {"First Hop completed!", 1},
                          {"", 1},
                          {"Jelly Legs completed!", 2},
                          {"Wobble Up completed!", 3}};
    for (const Step& step : steps) {
        message->text = step.text;
        // The second frame shows the same text again, so a burst started per frame instead of per
        // change would be counted twice.
        harness.step(kFrame, 2);
        EXPECT_EQ(party->celebrations(), step.celebrations) << step.text;
    }
    // The five steps take ten frames, about 0.17 s, so even the first burst has not yet ended.
    EXPECT_EQ(party->piecesShowing(), 3 * 12);  // the bursts show side by side
}

}  // namespace
}  // namespace gloom
