/*
 * Checks the table of mass, bounce and friction for each look, and that the stored look's values
 * reach the player's soft body. The second test stores a look in a profile, loads a player and
 * steps one frame before it reads the body.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/PlayerFeatures.h"

namespace gloom {
namespace {

using test::SceneHarness;

TEST(PlayerFeatures, PresetTablesAsTheShopShowsThem) {
    struct Row {
        float mass, bounce, friction;
    } rows[11] = {{0.8f, 0.8f, 0.3f},   {0.75f, 0.85f, 0.27f}, {0.7f, 1.0f, 0.15f}, {0.7f, 0.95f, 0.2f},
                  {0.65f, 1.0f, 0.15f}, {0.65f, 1.0f, 0.1f},   {0.6f, 1.0f, 0.07f}, {0.6f, 1.0f, 0.0f},
                  {0.55f, 1.0f, 0.05f}, {0.5f, 1.0f, 0.02f},   {0.9f, 0.7f, 0.3f}};
    // Exact comparison works here because both tables hold the same float literals, with no
    // arithmetic in between.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(PlayerFeatures::masses[i], rows[i].mass) << i;
        EXPECT_EQ(PlayerFeatures::bounce[i], rows[i].bounce) << i;
        EXPECT_EQ(PlayerFeatures::friction[i], rows[i].friction) << i;
        // The shop's sliders show mass / 1.3 and friction / 0.3: every look fits them.
        EXPECT_LE(rows[i].mass / 1.3f, 1.0f) << i;
        EXPECT_LE(rows[i].friction / 0.3f, 1.0f + 1e-6f) << i;
    }
}

TEST(PlayerFeatures, TheChosenLookBringsItsOwnPresetToTheBlob) {
    struct Case {
        int storedLook;  // -1: none stored
        bool sceneMaterial;
        float mass, bounce, friction;
    };
    const Case cases[] = {
        {-1, true, 0.8f, 0.8f, 0.3f},   {0, false, 0.8f, 0.8f, 0.3f},  {4, true, 0.65f, 1.0f, 0.15f},
        {7, false, 0.6f, 1.0f, 0.0f},   {9, true, 0.5f, 1.0f, 0.02f},  {10, true, 0.9f, 0.7f, 0.3f},
        {42, true, 0.9f, 0.7f, 0.3f},  // a look past the table takes the last preset
    };
    for (const Case& c : cases) {
        SceneHarness h;
        Log quiet;
        auto profile = ProfileStore::open(":memory:", quiet);
        // With -1 the key stays absent, which must give the same preset as a stored look 0. Look
        // 42 is past the last index, 10, and gets that entry.
        if (c.storedLook >= 0) profile->setInt("Player", c.storedLook);
        h.engine().provide(*profile);
        SoftBody* body = nullptr;
        // The material starts at 0.1 and 0.9 and the body at mass 3. No case expects these for the
        // same property, so values left unchanged would fail.
        auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.1f, 0.9f});
        h.load([&](Scene& s) {
            SceneObject& player = s.createObject("Player");
            body = &player.addComponent<SoftBody>();
            body->setMass(3);
            auto& features = player.addComponent<PlayerFeatures>();
            if (c.sceneMaterial) features.material2D = material;
        });
        h.step(0.02f);
        EXPECT_FLOAT_EQ(body->mass(), c.mass) << c.storedLook;
        EXPECT_EQ(body->material()->bounciness, c.bounce) << c.storedLook;
        EXPECT_EQ(body->material()->friction, c.friction) << c.storedLook;
        // Compares pointers: a material given by the scene is changed in place and used by the
        // body, and without one the body has a different material.
        EXPECT_EQ(body->material() == material, c.sceneMaterial) << c.storedLook;  // the scene's is the blob's
    }
}

}  // namespace
}  // namespace gloom
