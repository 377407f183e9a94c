#pragma once
// One chest: on the chest screen it opens for 5 keys and pays hearts or coins, which fly as particles
// to the screen's counters (the keys, the award and the chest count are stored in one transaction);
// as a pickup touched by the player it plays its collect animation.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class ParticleSystem;
class Text;

class ChestManager : public Component {
public:
    bool opened = false;
    Ref<SceneObject> unknown;
    Ref<ParticleSystem> psCoin;
    Ref<SceneObject> coinGroup;
    Ref<SceneObject> heartGroup;
    Ref<ParticleSystem> psHeart;
    Ref<Text> amountText;
    Ref<Text> title;
    Ref<SceneObject> heartTarget;
    Ref<SceneObject> coinTarget;

    void start() override;
    void open();
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace gloom
