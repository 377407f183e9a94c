#pragma once
// The end screen of a two-player run ("Winner" / "Loser"): once it has been up for a moment (so a tap
// meant for the blob does not skip it), a tap anywhere, the back key or its home button takes both
// players back to the home screen.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Button;

class TwoPlayerEnd : public Component {
public:
    static constexpr float READY_AFTER = 1.0f;  // seconds of real time before a tap counts

    Ref<Button> home;  // the home button, pressable once the screen is ready

    void onEnable() override;
    void update() override;
    // The home button: back to "scene 1" at once.
    void goHome();

private:
    float shownFor_ = 0;
    bool leaving_ = false;
};

}  // namespace gloom
