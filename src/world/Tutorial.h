#pragma once
// The first tutorial ("tutorial"), where a new profile starts: its instruction panels (the children of
// this component's object, in order; the panel shown is always the first one left) open as the player
// climbs past fixed heights, each freezing the game until it is closed. A player who falls below -4 is
// faded out and put back at the start. At the end "Tut" is stored as 1, the player index stored before
// the tutorial is put back, and the home scene "scene 1" opens. While it runs the player plays with
// player index 1.
//
// The player index is taken and replaced as soon as the component wakes, before the blob's own run
// starts and reads its look, so the blob wears look 1 from the first frame.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class Animation;

class Tutorial : public Component {
public:
    static constexpr float kFallLine = -4;
    static constexpr float kFirstPanelDelay = 5;  // seconds of real time
    static constexpr float kResetDelay = 0.3f;    // seconds of scaled time

    Ref<SceneObject> step;    // the instruction panel now shown
    Ref<SceneObject> splash;  // removed when the tutorial starts
    Ref<Animation> fade;      // holds the clip "Fade", played when the player falls
    Ref<SceneObject> player;  // the blob (with its soft body)
    int i = 0;                // panels closed so far
    int playerI = 0;          // the player index stored before the tutorial

    void awake() override;
    void start() override;
    void update() override;

    void death();
    void openStep();
    void open();   // the end
    void close();  // the panel's close control
    void redo();   // the restart control
    void reset();

private:
    void takePlayerIndex();
    SceneObject* firstPanel() const;
    bool tookIndex_ = false;
};

}  // namespace gloom
