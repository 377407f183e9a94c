#pragma once
// The second tutorial ("tutorial3"): in zero gravity the game taps by itself ten times, 1.5 seconds
// apart, to show how taps move the blob, then hands over ("now", until the player taps). The counter shows the coins
// and explosions collected, "/", and how many there were; once all are gone the celebration plays and the home scene
// "scene 1" opens 4 seconds (real time) later.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"

namespace gloom {

class ParticleSystem;
class PlayerManager;
class Text;

class Tutorial2 : public Component {
public:
    static constexpr int kTaps = 10;
    static constexpr float kTapInterval = 1.5f;  // seconds of scaled time
    static constexpr float kCloseDelay = 4;      // seconds of real time

    Ref<Text> counter;
    int totalObjs = 0;
    Ref<SceneObject> now;          // shown after the tenth automatic tap, until the player's first tap (off the blob)
    Ref<PlayerManager> player;     // disabled until the taps start
    int currentObjs = 0;           // coins and explosions still in the scene
    int prevCurrentObjsState = 0;  // the count at the last text update
    Ref<ParticleSystem> particleEffect;

    void start() override;
    void update() override;

    void startClick();  // the control that starts the demonstration

    // Whether the closing routine has begun (the home scene follows).
    bool closing() const { return closing_; }

private:
    int countObjects() const;
    void showCounter();
    Routine closeTutorial();
    Routine tapping();
    bool closing_ = false;
};

}  // namespace gloom
