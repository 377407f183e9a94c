#pragma once
// A ghost of the run: it drifts straight at one of the players (chosen when it starts), turned so that
// its up side points at its target, slower for a profile that has never climbed above 3 units. A ghost
// that waits for the view stays put until a camera first shows it; a ghost that has been seen and then
// leaves the view is removed. Touching a finish line, or being touched by the player, makes it die
// after 0.2 seconds. Passing within 0.6 units of its target and falling back beyond 0.8 gives the
// player the close-call flourish. change() turns it into one of its elements. While the run's hazards
// are frozen it hangs still; while ghosts are repelled it is pushed away from the blob.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Template.h"
#include "platform/object/Vector.h"
#include "platform/routine/Routine.h"

namespace gloom {

class Collider2D;

class GhostManager : public Component {
public:
    // How much faster a repelled ghost backs off than it chases.
    static constexpr float REPULSION_SPEED = 1.5f;

    Ref<SceneObject> player;  // the target, chosen when the ghost starts
    float speed = 0;          // world units per second, set when the ghost starts
    float multiplier = 1;
    bool triggeredByView = false;  // waits until first seen
    bool neverSeen = true;
    bool death = false;
    bool thug = false;               // came within 0.6 units since the last close-call reward
    std::vector<Template> elements;  // what change() can turn it into

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    void destroyGhost();
    void change();

    // The base speed for a best height m: 1 above 3 units, otherwise m / 4.5 + 0.6.
    static float baseSpeed(float maxHeight);
    // Whether a camera draws the ghost's sprite now.
    bool visible() const;

private:
    void movementStep();
    void faceTarget();
    Vec3 directionToTarget() const;
    void turnTo(Vec3 direction);
    Routine destroyRoutine();
};

}  // namespace gloom
