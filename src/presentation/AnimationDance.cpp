/*
 * Chooses by index into the fixed name list rather than by asking the animation for its clip
 * names, so the clips must carry those names.
 */
#include "presentation/AnimationDance.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void AnimationDance::start() {
    Animation* animation = object().getComponent<Animation>();
    if (!animation || animation->clipCount() == 0) return;
    // Capped by the name list: five clips still choose among three names.
    int count = std::min(animation->clipCount(), static_cast<int>(kDances.size()));
    int index = scene().random().range(0, count);
    std::string dance(kDances[static_cast<std::size_t>(index)]);
    animation->setDefaultClip(dance);
    animation->play(dance);
}

}  // namespace gloom
