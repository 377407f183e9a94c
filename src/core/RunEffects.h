#pragma once
// What the superpowers do to the whole run while they last, one place every hazard, ghost and pickup
// reads: `frozen` (hazards and ghosts stand still: ghosts stop, guns hold their fire and their bullets
// hang in the air, electric walls go dark, falling platforms stop, deadly particle streams pause),
// `ghostsRepelled` (ghosts are pushed away from the blob instead of chasing it) and `pickupsAttracted`
// (coins, explosions and keys fly to the blob). While frozen, every deadly thing is tinted icy so the
// player sees it. A scene without superpowers never creates it: `of` then answers none.

#include <utility>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class Scene;
class SpriteRenderer;

class RunEffects : public SceneSystem {
public:
    static constexpr Color kFrost{0.62f, 0.86f, 1.0f, 1.0f};  // the tint of frozen hazards

    explicit RunEffects(Scene& scene) : scene_(scene) {}

    bool frozen = false;
    bool ghostsRepelled = false;
    bool pickupsAttracted = false;

    // The scene's effects, or none when nothing has started any.
    static const RunEffects* of(const Scene& scene);
    static bool isFrozen(const Scene& scene);

    void setFrozen(bool on);
    void update() override;

private:
    void frostNewHazards();
    void thaw();

    Scene& scene_;
    // Every sprite tinted by the frost, with the colour it had.
    std::vector<std::pair<Ref<SpriteRenderer>, Color>> frosted_;
};

}  // namespace gloom
