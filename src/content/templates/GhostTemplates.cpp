#include "content/templates/GhostTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "presentation/PresentationSetup.h"
#include "world/GhostManager.h"

namespace gloom {

namespace {

constexpr float kGhostSize = 0.9f;    // world units across
constexpr float kTouchRadius = 0.3f;  // a little inside the look, so near misses stay near misses
constexpr int kEyeFrames = 5;         // the blink strip "World/eye0" (open) .. "World/eye4" (closed)
// The eyes on the look, in its own units (the ghost's sprite is 1.2 across): where each sits and how
// wide its white is.
constexpr Vec2 kEyePlace{0.121f, 0.06f};
constexpr float kEyeWidth = 0.2f;

// Two eyes on the look that blink now and then (EyeBlink over the blink strip), drawn above it.
void addBlinkingEyes(SceneObject& look, const SpriteRenderer& body, ResourceStore& resources) {
    std::vector<SpriteRef> strip;
    for (int k = 0; k < kEyeFrames; ++k) {
        if (auto sprite = resources.sprite<Sprite>("World/eye" + std::to_string(k))) strip.push_back(sprite);
    }
    if (strip.size() != kEyeFrames) return;  // no art: the plain look has no eyes
    std::vector<SpriteRenderer*> eyes;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& eye = look.createChild(side < 0 ? "leftEye" : "rightEye");
        eye.transform().setLocalPosition({side * kEyePlace.x, kEyePlace.y, -0.01f});
        auto& renderer = eye.addComponent<SpriteRenderer>(strip[0]);
        renderer.sortingOrder = body.sortingOrder + 1;
        const float k = kEyeWidth / strip[0]->worldSize().x;
        eye.transform().setLocalScale({k, k, 1});
        eyes.push_back(&renderer);
    }
    addEyeBlink(look, eyes, std::move(strip));
}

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
    addBlinkingEyes(look, renderer, resources);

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
