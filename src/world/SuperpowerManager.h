#pragma once
// The superpower button of the run. When it starts it shows the superpower icon of the player look
// chosen in the shop (stored "Player"); a look without an icon hides the button, a look past the end
// of the icon list leaves it shown but locked. A press performs the look's superpower, then the
// button recharges for 35 seconds of real time, its own image filling as the time passes; it can be
// pressed again once less than one second is left.
//
// Superpowers by look: 1 ghost repulsion (13 s: ghosts are pushed away from the blob), 2 jump ahead
// 20 units, 3 freeze (15 s: hazards and ghosts stand still, tinted icy), 4 every ghost changes,
// 5 attraction (15 s: coins, explosions and keys fly to the blob), 6 seven explosions, 7 slow motion at
// time scale 0.5 with the camera zoomed in (15 s; the run's own time scale comes back after it, and a
// paused run stays paused). Timed superpowers count real time, so pauses and slow motion do not stretch
// them; what they do to the run goes through its RunEffects.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class Button;
class ParticleSystem;
class UiImage;

class SuperpowerManager : public Component {
public:
    static constexpr float RECHARGE = 35;        // seconds of real time
    static constexpr float REPULSION_TIME = 13;  // seconds of real time
    static constexpr float FREEZE_TIME = 15;
    static constexpr float ATTRACTION_TIME = 15;
    static constexpr float SLOW_MOTION_TIME = 15;
    static constexpr float JUMP_AHEAD = 20;  // world units up
    static constexpr int EXPLOSIONS = 7;

    Ref<ParticleSystem> repulsion;             // the ghost-repulsion effect
    Ref<ParticleSystem> attractionEffect;      // the attraction's glow round the blob
    Ref<UiImage> sprite;                       // the button's icon
    Ref<UiImage> exa;                          // a second image of the button, hidden with it
    std::vector<SpriteRef> superpowerSprites;  // icon per player look; empty: no superpower
    int i = 8;                                 // the superpower index = the player look
    bool freeze = false;
    bool attraction = false;
    bool ghostRepulsion = false;
    Ref<SceneObject> player;  // the player's blob
    Ref<Button> button;       // locked while the superpower recharges

    void start() override;

    // The button's press.
    void activeSuperPower();

    // Whether the recharge is far enough along at `elapsed` seconds for the button to be pressed
    // again: (35 - elapsed) x 100 rounded halves-to-even, divided by 100, is below 1.
    static bool rechargeReady(float elapsed);
    bool recharging() const;

private:
    void perform();
    void recharge(float elapsed);
    UiImage* ownImage() const;
    Button* ownButton() const;
    void jumpAhead();
    void changeGhosts();
    void addExplosions();
    void slowMotion(bool on);
    void setGhostRepulsion(bool on);
    void setFreeze(bool on);
    void setAttraction(bool on);

    RoutineHandle recharge_;
};

}  // namespace gloom
