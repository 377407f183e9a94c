#pragma once
// A pair of eyes that blink at random intervals with one of three patterns, drawn from a strip of eye
// sprites: frame 0 is the open eye, the last frame the fully closed one. Pattern 1 closes and opens
// both eyes; pattern 2 closes them slowly, holds for 2 s and opens them; pattern 3 closes both, then
// opens the second eye and, 2 s later, the first. All waits are in scaled time.
//
// The eyes are sprite drawers of the world (`renderers`) or of the interface (`images`, after the
// renderers in the count of eyes); a face drawn whole, such as a blob's look on the home screen, is one
// drawer whose strip holds the open and the closed face. Hidden and shown again, the eyes take up
// blinking where a fresh start would.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"

namespace gloom {

class SpriteRenderer;
class UiImage;

class EyeBlink : public Component {
public:
    static constexpr float kHoldSeconds = 2;

    float minBlinkFrequency = 2;
    float maxBlinkFrequency = 8;
    std::vector<Ref<SpriteRenderer>> renderers;  // the first two are the two eyes
    std::vector<Ref<UiImage>> images;            // eyes on the interface, counted after the renderers
    std::vector<SpriteRef> sprites;              // the blink strip
    float frameDelay = 0.05f;
    bool blinking = false;

    void start() override;
    void onEnable() override;

    // One pattern (1 blink, 2 slow blink, 3 wink open), run to its end.
    Routine pattern(int number);

    int patternCount() const { return patterns_; }  // patterns begun so far

private:
    void begin();
    Routine blinkTimer();
    Routine selector();
    Routine closeTo(int last);                      // frames 1, 2, ..., last on every renderer
    Routine openFrom(int first, int onlyRenderer);  // frames first, first - 1, ..., 0
    void show(int frame, int onlyRenderer);

    int patterns_ = 0;
    bool started_ = false;
};

}  // namespace gloom
