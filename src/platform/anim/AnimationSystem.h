#pragma once
// Advances every Animation of a scene once per frame, after the components' update, so a clip's pose
// wins over what the update wrote that frame. Cosmetic animations play only while the engine draws.

#include <vector>

#include "platform/object/Ref.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class Animation;
class Scene;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}
    void add(Animation& animation);
    void update() override;
    std::size_t size() const { return animations_.size(); }

private:
    Scene& scene_;
    std::vector<Ref<Animation>> animations_;
};

}  // namespace gloom
