#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "support/SceneHarness.h"
#include "world/PlayerFeatures.h"

namespace gloom {
namespace {

using test::SceneHarness;

TEST(PlayerFeatures, PresetTablesAsTheShopShowsThem) {
    struct Row {
        float mass, bounce, friction;
    } rows[8] = {{0.8f, 0.8f, 0.3f},   {0.75f, 0.85f, 0.27f}, {0.7f, 1.0f, 0.15f}, {0.7f, 0.95f, 0.2f},
                 {0.65f, 1.0f, 0.15f}, {0.65f, 1.0f, 0.1f},   {0.6f, 1.0f, 0.07f}, {0.6f, 1.0f, 0.0f}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(PlayerFeatures::masses[i], rows[i].mass) << i;
        EXPECT_EQ(PlayerFeatures::bounce[i], rows[i].bounce) << i;
        EXPECT_EQ(PlayerFeatures::friction[i], rows[i].friction) << i;
    }
}

TEST(PlayerFeatures, AppliesPresetZeroToTheBlobWhateverPlayerIsSelected) {
    for (bool sceneMaterial : {true, false}) {
        SceneHarness h;
        SoftBody* body = nullptr;
        auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.1f, 0.9f});
        h.load([&](Scene& s) {
            SceneObject& player = s.createObject("Player");
            body = &player.addComponent<SoftBody>();
            body->setMass(3);
            auto& features = player.addComponent<PlayerFeatures>();
            if (sceneMaterial) features.material2D = material;
        });
        h.step(0.02f);
        EXPECT_FLOAT_EQ(body->mass(), 0.8f);
        EXPECT_EQ(body->material()->bounciness, 0.8f);
        EXPECT_EQ(body->material()->friction, 0.3f);
        EXPECT_EQ(body->material() == material, sceneMaterial);  // the scene's material is the blob's
    }
}

}  // namespace
}  // namespace gloom
