/*
 * Checks which sprites the cameras see, in what order renderers are drawn, and which pixels,
 * colours and texture coordinates they become. A test builds a scene with one main camera through
 * Fixture, adds sprites, then asks the renderers directly or collects a draw list from the scene's
 * RenderSystem. build() has to run first, because the other helpers use the scene it loads. A
 * camera's clear is itself a draw item, so sprites follow it in the list, or share its item when
 * batching joins them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

// With the default texture 0 a sprite can share a batch with the camera's clear, which some tests
// count on and others switch off.
SpriteRef unitSprite(TextureId texture = 0) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->width = s->height = 100;  // 1 x 1 world units at 100 pixels per unit
    return s;
}

struct Fixture {
    SceneHarness h;
    Camera* cam = nullptr;
    Scene& build(const std::function<void(Scene&)>& more = {}) {
        // The aspect ratio sets the width of the view: half the height is 5 units, so half the
        // width is 5 * 1080 / 1920 = 2.8125.
        h.engine().input().setScreenSize(1080, 1920);
        return h.load([&](Scene& s) {
            SceneObject& c = s.createObject("Main Camera");
            c.setTag("MainCamera");
            cam = &c.addComponent<Camera>();
            // Extra objects are created while the scene loads, after the main camera. The test
            // guards against an empty function, which would throw when called.
            if (more) more(s);
        });
    }
    // Sprites are added to the loaded scene, and the order of the calls is the creation order that
    // breaks ties in drawing.
    SpriteRenderer& sprite(Vec3 at, const char* name = "Sprite") {
        SceneObject& o = h.scene().createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<SpriteRenderer>(unitSprite());
    }
    // Each call starts an empty list, so two draws in one test do not add up. The size must match
    // the screen set in build() for the expected pixels to hold.
    DrawList draw() {
        DrawList list;
        list.width = 1080;
        list.height = 1920;
        h.scene().system<RenderSystem>().appendDrawItems(list);
        return list;
    }
};

TEST(SpriteVisibility, OnAndOffScreenByBoundsLayersAndEnabledFlags) {
    Fixture f;
    f.build();
    // The view is x in [-2.8125, 2.8125], y in [-5, 5].
    struct Case {
        Vec3 at;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, true},      {{0, 0, 50}, true},     // depth does not hide
        {{3.2f, 0, 0}, true},   {{3.4f, 0, 0}, false},  // half a unit of sprite reaches in
        {{0, -5.49f, 0}, true}, {{0, -5.51f, 0}, false}, {{-3.4f, 5.4f, 0}, false}, {{0, 100, 0}, false},
    };
    // Both axes must overlap the view: the sprite at (-3.4, 5.4) reaches down to y = 4.9 but ends
    // at x = -2.9, left of the edge at -2.8125. At x = 3.2 a sprite starts at 2.7 and is seen, at
    // 3.4 it starts at 2.9 and is not.
    for (const Case& c : cases) {
        SpriteRenderer& r = f.sprite(c.at);
        EXPECT_EQ(r.isVisible(), c.visible) << c.at.x << "," << c.at.y;
    }
    SpriteRenderer& r = f.sprite({0, 0, 0});
    EXPECT_TRUE(r.isVisible());
    r.object().setLayer(9);
    f.cam->removeLayer(9);
    EXPECT_FALSE(r.isVisible());
    // Each switch is put back before the next is tried, so every false answer has a single cause.
    f.cam->addLayer(9);
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
    r.setEnabled(true);
    f.cam->setEnabled(false);
    EXPECT_FALSE(r.isVisible());
}

TEST(SpriteVisibility, FollowsTheCameraAndTheSpritesScaleAndTurn) {
    Fixture f;
    f.build();
    SpriteRenderer& r = f.sprite({0, 8, 0});
    EXPECT_FALSE(r.isVisible());
    // The view now runs from y = -1 to 9 and holds the sprite's 7.5 to 8.5.
    f.cam->transform().setPosition({0, 4, 0});
    EXPECT_TRUE(r.isVisible());
    f.cam->transform().setPosition({0, 0, 0});
    r.transform().setLocalScale({1, 6.2f, 1});  // reaches down to y = 4.9
    EXPECT_TRUE(r.isVisible());
    r.transform().setLocalEulerAngles({0, 0, 90});  // now lies flat at y = 8
    EXPECT_FALSE(r.isVisible());
    r.sprite.reset();
    // Upright again, the scaled sprite would reach into the view, so the missing sprite alone
    // hides it.
    r.transform().setLocalEulerAngles({});
    EXPECT_FALSE(r.isVisible());  // no sprite, nothing to see
}

TEST(SpriteVisibility, ASecondCameraOnItsOwnLayers) {
    Fixture f;
    Camera* second = nullptr;
    f.build([&](Scene& s) {
        SceneObject& o = s.createObject("Second");
        o.transform().setPosition({0, 100, 0});
        second = &o.addComponent<Camera>();
        // The mask has one bit per layer; this one admits layer 10 and nothing else.
        second->cullingMask = 1u << 10;
    });
    // At y = 100 the sprite is far outside the main camera's view, so the second camera alone can
    // make it visible.
    SpriteRenderer& high = f.sprite({0, 100, 0});
    EXPECT_FALSE(high.isVisible());  // the second camera does not draw layer 0
    high.object().setLayer(10);
    // isVisible() is true as soon as one camera sees the sprite, while isVisibleTo() asks a single
    // camera.
    EXPECT_TRUE(high.isVisible());
    EXPECT_TRUE(high.isVisibleTo(*second));
    EXPECT_FALSE(high.isVisibleTo(*f.cam));
}

TEST(RenderOrder, FarthestFirstThenSortingOrderThenCreation) {
    Fixture f;
    f.build();
    SpriteRenderer& a = f.sprite({0, 0, 0}, "a");
    SpriteRenderer& b = f.sprite({0, 0, 20}, "b");
    SpriteRenderer& c = f.sprite({0, 0, 0}, "c");
    SpriteRenderer& d = f.sprite({0, 0, 0}, "d");
    SpriteRenderer& e = f.sprite({0, 0, -1}, "e");
    // At z = 0 the orders -2, 0 and 3 give c, a, d. Depth counts before sorting order: e at z = -1
    // is nearest and comes last although its order is below d's.
    c.sortingOrder = -2;
    d.sortingOrder = 3;
    EXPECT_EQ(f.h.scene().system<RenderSystem>().renderers(), (std::vector<Renderer*>{&b, &c, &a, &d, &e}));

    // The draw list holds the same order; colours tell the sprites apart.
    Renderer* order[] = {&b, &c, &a, &d, &e};
    for (int i = 0; i < 5; ++i)
        static_cast<SpriteRenderer*>(order[i])->color = {0.1f * static_cast<float>(i + 1), 0, 0, 1};
    // Sprites with the same texture would otherwise merge with the clear and could not be told
    // apart by item.
    f.h.scene().system<RenderSystem>().batching = false;
    DrawList list = f.draw();
    ASSERT_EQ(list.items.size(), 6u);  // the camera's clear, then five sprites
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(list.items[static_cast<std::size_t>(i + 1)].vertices[0].color.r,
                        0.1f * static_cast<float>(i + 1));
}

TEST(RenderOrder, CamerasDrawByDepthEachClippedToItsViewport) {
    Fixture f;
    Camera* second = nullptr;
    f.build([&](Scene& s) {
        SceneObject& o = s.createObject("Second");
        o.transform().setPosition({0, 100, 0});
        second = &o.addComponent<Camera>();
        // The lower depth draws first, although this camera is created after the main one.
        second->depth = -1;
        second->backgroundColor = {0, 1, 0, 1};
    });
    // Viewports are fractions of the screen measured from the bottom, while the draw list counts y
    // from the top. The rectangle starting at 0.5 therefore becomes clipY 0, and 0.5 * 1920 gives
    // a height of 960.
    f.cam->rect = {0, 0, 1, 0.5f};
    second->rect = {0, 0.5f, 1, 0.5f};
    f.cam->backgroundColor = {1, 0, 0, 1};
    // The main camera does not reach y = 100, so the sprite yields one item and the list holds
    // clear, sprite, clear.
    f.sprite({0, 100, 0}).color = {0, 0, 1, 1};
    f.h.scene().system<RenderSystem>().batching = false;
    DrawList list = f.draw();
    ASSERT_EQ(list.items.size(), 3u);
    // The second camera (depth -1) first: its clear and its sprite, in the upper half of the list.
    const DrawItem& clearUpper = list.items[0];
    EXPECT_EQ(clearUpper.vertices[0].color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(clearUpper.clipY, 0);
    EXPECT_FLOAT_EQ(clearUpper.clipH, 960);
    EXPECT_FLOAT_EQ(clearUpper.clipW, 1080);
    const DrawItem& spriteItem = list.items[1];
    EXPECT_EQ(spriteItem.vertices[0].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(spriteItem.clipH, 960);
    // ppu = 960 px / 10 units: the sprite is centred in the upper half.
    EXPECT_NEAR(spriteItem.vertices[0].position.x, 540 - 48, 1e-3f);
    // Vertex 0 is the lower left corner. Half a unit is 48 pixels, added here because y grows
    // downwards from the half's middle at 480.
    EXPECT_NEAR(spriteItem.vertices[0].position.y, 480 + 48, 1e-3f);
    const DrawItem& clearLower = list.items[2];
    EXPECT_EQ(clearLower.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(clearLower.clipY, 960);
    EXPECT_FLOAT_EQ(clearLower.clipH, 960);
}

TEST(SpriteDrawing, PixelsAndTextureCoordinatesOfTheSpriteRectangle) {
    Fixture f;
    TextureStore textures;
    // Texture coordinates are fractions of the whole texture, so drawing needs the store to learn
    // the sheet's size.
    f.h.engine().provide(textures);
    TextureId sheet = textures.add("sheet", Image(64, 32));
    f.build();
    SpriteRenderer& r = f.sprite({1, 0, 0});
    auto s = std::make_shared<Sprite>(*unitSprite(sheet));
    s->x = 16;
    // Across, 16 / 64 = 0.25 and 48 / 64 = 0.75; down, 8 / 32 = 0.25 and 24 / 32 = 0.75.
    s->y = 8;
    s->width = 32;
    s->height = 16;
    s->pixelsPerUnit = 16;  // 2 x 1 world units
    // With the pivot in the lower left corner the sprite covers world (1, 0) to (3, 1).
    s->pivot = {0, 0};
    r.sprite = s;
    r.color = {1, 1, 1, 0.5f};
    DrawList list = f.draw();
    // Batching is still on, but the sheet differs from the clear's texture, so the sprite keeps
    // its own item.
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& item = list.items[1];
    EXPECT_EQ(item.texture, sheet);
    ASSERT_EQ(item.vertices.size(), 4u);
    ASSERT_EQ(item.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // 192 pixels per unit; the pivot corner sits at world (1, 0).
    const float ppu = 192;
    // Corners run lower left, lower right, upper right, upper left.
    struct Want {
        float x, y, u, v;
    } want[] = {{540 + ppu, 960, 0.25f, 0.75f},
                {540 + 3 * ppu, 960, 0.75f, 0.75f},
                {540 + 3 * ppu, 960 - ppu, 0.75f, 0.25f},
                {540 + ppu, 960 - ppu, 0.25f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = item.vertices[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.position.x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(v.position.y, want[i].y, 1e-3f) << i;
        EXPECT_NEAR(v.uv.x, want[i].u, 1e-6f) << i;
        EXPECT_NEAR(v.uv.y, want[i].v, 1e-6f) << i;
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
    // Flipped on x, the corners swap sides and keep their texture coordinates.
    r.flipX = true;
    list = f.draw();
    EXPECT_NEAR(list.items[1].vertices[0].position.x, 540 + ppu, 1e-3f);
    // The flip mirrors about the pivot at x = 1: the far edge goes from 3 to -1, and the corner on
    // the pivot stays.
    EXPECT_NEAR(list.items[1].vertices[1].position.x, 540 - ppu, 1e-3f);
    EXPECT_NEAR(list.items[1].vertices[1].uv.x, 0.75f, 1e-6f);
}

TEST(SpriteDrawing, WithoutATextureStoreSpritesDrawWithThePlainTexture) {
    Fixture f;
    f.build();
    f.sprite({0, 0, 0}).sprite = unitSprite(7);
    DrawList list = f.draw();
    ASSERT_EQ(list.items.size(), 1u);  // batched with the camera's clear
    EXPECT_EQ(list.items[0].texture, 0u);
    // Four vertices and six indices each for the clear and the sprite.
    EXPECT_EQ(list.items[0].vertices.size(), 8u);
    EXPECT_EQ(list.items[0].indices.size(), 12u);
}

TEST(SpriteDrawing, ChildrenFollowTheirParentsTurnAndScale) {
    Fixture f;
    f.build();
    SceneObject& parent = f.h.scene().createObject("Parent");
    parent.transform().setPosition({0, 1, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = parent.createChild("Child");
    // Scaled by 2 to (2, 0), turned to (0, 2), then moved by the parent's (0, 1).
    child.transform().setLocalPosition({1, 0, 0});  // world (0, 3)
    auto& r = child.addComponent<SpriteRenderer>(unitSprite());
    Vec2 c[4];
    r.worldCorners(c);
    // 2 x 2 world units around (0, 3), turned a quarter: the first corner is at (1, 2).
    EXPECT_NEAR(c[0].x, 1, 1e-5f);
    EXPECT_NEAR(c[0].y, 2, 1e-5f);
    FloatRect b = r.bounds();
    EXPECT_NEAR(b.x, -1, 1e-5f);
    EXPECT_NEAR(b.y, 2, 1e-5f);
    EXPECT_NEAR(b.width, 2, 1e-5f);
}

TEST(RenderOrder, DestroyedRenderersLeaveTheList) {
    Fixture f;
    f.build();
    SpriteRenderer& a = f.sprite({0, 0, 0});
    SpriteRenderer& b = f.sprite({0, 0, 0});
    a.object().destroy();
    // The list is read after a frame has run, not straight after destroy().
    f.h.step();
    EXPECT_EQ(f.h.scene().system<RenderSystem>().renderers(), (std::vector<Renderer*>{&b}));
    // The clear and b make 8 vertices; a leftover a would make it 12.
    EXPECT_EQ(f.draw().items[0].vertices.size(), 8u);
}

}  // namespace
}  // namespace gloom
