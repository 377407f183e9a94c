#include "content/templates/GhostTemplates.h"

#include <memory>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "world/GhostManager.h"

namespace gloom {

namespace {

constexpr float kGhostSize = 0.9f;    // world units across
constexpr float kTouchRadius = 0.3f;  // a little inside the look, so near misses stay near misses

void buildGhost(SceneObject& root, ResourceStore& resources) {
    root.setTag("BrickDeath");
    SceneObject& look = root.createChild("Look");
    auto& renderer = look.addComponent<SpriteRenderer>(resources.sprite<Sprite>("Hazards/ghost"));
    renderer.sortingOrder = 3;
    if (!renderer.sprite) {
        // No art yet: a plain pale square the size of the ghost, so it is still seen and removed.
        auto plain = std::make_shared<Sprite>();
        plain->name = "Hazards/ghost";
        plain->width = plain->height = static_cast<int>(kGhostSize * 100);
        renderer.sprite = plain;
        renderer.color = {0.85f, 0.9f, 1, 0.8f};
    }
    const Vec2 size = renderer.sprite->worldSize();
    if (size.x > 0 && size.y > 0) look.transform().setLocalScale({kGhostSize / size.x, kGhostSize / size.x, 1});

    auto& body = root.addComponent<Rigidbody2D>();
    body.setBodyType(RigidbodyType2D::Kinematic);
    auto& touch = root.addComponent<Collider2D>();
    touch.setCircle(kTouchRadius);
    touch.setTrigger(true);

    auto& ghost = root.addComponent<GhostManager>();
    for (const char* element : {"Pickups/Coin", "Pickups/Explosion"}) {
        if (const Template* t = resources.getTemplate(element)) ghost.elements.push_back(*t);
    }
}

}  // namespace

void registerGhostTemplates(ResourceStore& resources) {
    ResourceStore* store = &resources;
    resources.addTemplate("Hazards/Ghost", Template{"Ghost", [store](SceneObject& root) { buildGhost(root, *store); }});
}

}  // namespace gloom
