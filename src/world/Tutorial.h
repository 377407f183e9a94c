#pragma once
// The first tutorial ("tutorial"), where a new profile starts: its instruction panels (the children of
// this component's object, in order; the panel shown is always the first one left) open as the player
// climbs past fixed heights, each freezing the game until it is closed: the first after 5 seconds, then
// above 12, 24 and 42, and every later one above 100, one after the other. A player who falls below -4
// is faded out and put back at the start. When the last panel is closed "Tut" is stored as 1 and the
// home scene "scene 1" opens. While it runs the player plays with player index 1.
//
// The player index is taken and replaced as soon as the component wakes, before the blob's own run
// starts and reads its look, so the blob wears look 1 from the first frame. The player's chosen look
// is kept beside it under "TutPlayer" while the tutorial runs, and put back however the tutorial is
// left: finished, restarted, left for home, or the game quit (the scene is unloaded). A game killed
// mid-tutorial leaves "TutPlayer" set; putBackChosenLook() at the next launch puts the look back.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class Animation;
class ProfileStore;

class Tutorial : public Component {
public:
    static constexpr float kFallLine = -4;
    static constexpr float kFirstPanelDelay = 5;  // seconds of real time
    static constexpr float kResetDelay = 0.3f;    // seconds of scaled time
    static constexpr float kLastHeight = 100;     // the panels after the fourth open above it
    static constexpr int kHeightPanels = 4;       // panels closed before the ones above kLastHeight
    static constexpr const char* kChosenLookKey = "TutPlayer";
    static constexpr int kNoChosenLook = -1;  // "TutPlayer" when no tutorial is running

    Ref<SceneObject> step;    // the instruction panel now shown
    Ref<SceneObject> splash;  // removed when the tutorial starts
    Ref<Animation> fade;      // holds the clip "Fade", played when the player falls
    Ref<SceneObject> player;  // the blob (with its soft body)
    int i = 0;                // panels closed so far
    int playerI = 0;          // the player's chosen look, put back when the tutorial is left

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void death();
    void openStep();
    void open();   // the end
    void close();  // the panel's close control
    void redo();   // the restart control
    void reset();

    // Puts back a chosen look that a tutorial left behind (the game was killed while it ran); does
    // nothing otherwise. For the start of a launch.
    static void putBackChosenLook(ProfileStore& profile);

private:
    void takePlayerIndex();
    void putBackPlayerIndex();
    SceneObject* firstPanel() const;
    bool tookIndex_ = false;
    bool finished_ = false;
};

}  // namespace gloom
