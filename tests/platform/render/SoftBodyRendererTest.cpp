/*
 * Lets a soft body run for one step and checks that its renderer draws it as a fan of triangles
 * around a centre vertex, textured from half of a sheet. The screen size and the texture store are
 * set up before the scene loads, and the body is examined after the step, since the fan is laid
 * over its point masses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftBodyRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

TEST(SoftBodyRenderer, TheBlobIsATexturedFanOverItsPointMasses) {
    test::SceneHarness h;
    TextureStore textures;
    h.engine().provide(textures);
    h.engine().input().setScreenSize(1080, 1920);
    TextureId faces = textures.add("faces", Image(256, 128));
    auto face = std::make_shared<Sprite>();
    face->texture = faces;
    // The face fills the right half of the 256 pixel sheet, so its u runs from 128 / 256 = 0.5 to
    // 1.
    face->x = 128;
    face->width = face->height = 128;
    SoftBodyRenderer* blob = nullptr;
    h.load([&](Scene& s) {
        SceneObject& c = s.createObject("Main Camera");
        c.setTag("MainCamera");
        c.addComponent<Camera>();
        SceneObject& p = s.createObject("Player");
        p.transform().setPosition({1, 2, 0});
        p.addComponent<SoftBody>();
        auto& link = p.addComponent<SoftBodySpriteLink>();
        link.sprites = {face};
        blob = &p.addComponent<SoftBodyRenderer>();
    });
    h.step(0.02f);
    auto* body = blob->object().getComponent<SoftBody>();
    ASSERT_TRUE(body->built());
    EXPECT_TRUE(blob->isVisible());

    DrawList list;
    list.width = 1080;
    list.height = 1920;
    // Keeps the clear and the fan in separate items, whatever their textures.
    h.scene().system<RenderSystem>().batching = false;
    h.scene().system<RenderSystem>().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& fan = list.items[1];
    EXPECT_EQ(fan.texture, faces);
    const int n = body->edgePointMassCount();
    // One vertex for each edge mass plus the centre, and one triangle for each edge mass.
    ASSERT_EQ(fan.vertices.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(fan.indices.size(), static_cast<std::size_t>(3 * n));
    // The centre vertex sits on the body's centre, 192 pixels per unit from the screen's middle.
    Vec2 c = body->position();
    EXPECT_NEAR(fan.vertices[0].position.x, 540 + 192 * c.x, 0.5f);
    EXPECT_NEAR(fan.vertices[0].position.y, 960 - 192 * c.y, 0.5f);
    // Texture coordinates stay near the face's half of the sheet.
    for (const DrawVertex& v : fan.vertices) {
        // The limits leave 0.1 beyond the face's 0.5 to 1 for masses that lie a little outside its
        // square.
        EXPECT_GT(v.uv.x, 0.4f);
        EXPECT_LT(v.uv.x, 1.1f);
    }

    // Visibility follows the body at once, without another step; y = 50 is far above the view's
    // top at 5.
    body->setPosition({0, 50});
    EXPECT_FALSE(blob->isVisible());
}

}  // namespace
}  // namespace gloom
