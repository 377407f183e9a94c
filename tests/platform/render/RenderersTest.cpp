/*
 * Checks how gradient quads, lines and world texts turn into draw items, and how a material stores
 * named values. World loads a scene with one camera and switches batching off, so item 0 is the
 * camera's clear and item 1 belongs to the renderer under test. With the full viewport the view is
 * 10 units high on 1920 pixels, which gives 192 pixels per unit, the world origin at pixel (540,
 * 960) and y growing downwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

struct World {
    SceneHarness h;
    Camera* cam = nullptr;
    World() {
        h.engine().input().setScreenSize(1080, 1920);
        h.load([&](Scene& s) {
            SceneObject& c = s.createObject("Main Camera");
            c.setTag("MainCamera");
            cam = &c.addComponent<Camera>();
        });
        // The render system belongs to the scene, so this can be set only after the load.
        h.scene().system<RenderSystem>().batching = false;
    }
    // Puts a default-built component on a new object; the test fills in its fields before drawing.
    template <class T>
    T& add(Vec3 at = {}) {
        SceneObject& o = h.scene().createObject("Thing");
        o.transform().setPosition(at);
        return o.addComponent<T>();
    }
    DrawList draw() {
        DrawList list;
        list.width = 1080;
        list.height = 1920;
        h.scene().system<RenderSystem>().appendDrawItems(list);
        return list;
    }
};

// The three stops differ from each other, so a vertex's colour tells which stop it came from.
constexpr Color kTop{0.1f, 0.2f, 0.9f, 1}, kMid{0.5f, 0.1f, 0.5f, 1}, kBot{0.9f, 0.8f, 0.1f, 1};

// Each call makes a new material, so a test can change its colours without touching another's.
MaterialRef gradientMaterial() {
    auto m = std::make_shared<Material>("bg");
    m->setColor("_ColorTop", kTop);
    m->setColor("_ColorMid", kMid);
    m->setColor("_ColorBot", kBot);
    return m;
}

TEST(Material, NamedColoursAndNumbers) {
    Material m;
    // An unset named colour is clear, but the main colour is white until set; an unset number is
    // 0.
    EXPECT_EQ(m.getColor("_ColorTop"), Color::clear());
    EXPECT_EQ(m.color(), Color::white());
    m.setColor("_ColorTop", kTop);
    m.setFloat("_Amount", 0.25f);
    EXPECT_EQ(m.getColor("_ColorTop"), kTop);
    EXPECT_TRUE(m.hasColor("_ColorTop"));
    EXPECT_FLOAT_EQ(m.getFloat("_Amount"), 0.25f);
    EXPECT_FLOAT_EQ(m.getFloat("_Other"), 0);
}

TEST(GradientBackground, FillsTheViewportWithTheThreeStops) {
    World w;
    auto& bg = w.add<GradientBackground>({0, 0, 20});
    bg.material = gradientMaterial();
    w.cam->rect = {0, 0, 1, 0.5f};  // the lower half of the screen
    DrawList list = w.draw();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& quad = list.items[1];
    // Three rows of two vertices form two bands, each of two triangles: 4 * 3 = 12 indices.
    ASSERT_EQ(quad.vertices.size(), 6u);
    EXPECT_EQ(quad.indices.size(), 12u);
    for (const DrawVertex& v : quad.vertices) {
        // The rows lie at y = 960, 1440 and 1920, so a vertex on neither edge has to carry the
        // middle stop.
        Color want = v.position.y == 960 ? kTop : (v.position.y == 1920 ? kBot : kMid);
        EXPECT_EQ(v.color, want) << v.position.y;
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 1080);
    }
    EXPECT_FLOAT_EQ(quad.vertices[2].position.y, 1440);
    EXPECT_TRUE(bg.isVisible());

    // The game changes the colours on the shared material; the next frame shows them.
    bg.material->setColor("_ColorTop", Color::black());
    // The earlier list keeps the colours it was filled with, so a new one is drawn. Vertex 4
    // belongs to the top row.
    list = w.draw();
    EXPECT_EQ(list.items[1].vertices[4].color, Color::black());
}

TEST(GradientBackground, AWorldQuadTurnsWithItsObject) {
    World w;
    auto& bg = w.add<GradientBackground>({0, 0, 20});
    bg.material = gradientMaterial();
    // Sizes the quad to the camera's view, 10 high and 10 * 1080 / 1920 = 5.625 wide. From here it
    // is placed by its transform instead of filling the viewport.
    bg.fitTo(*w.cam);
    EXPECT_NEAR(bg.height, 10, 1e-5f);
    EXPECT_NEAR(bg.width, 5.625f, 1e-4f);
    bg.transform().setEulerAngles({0, 0, 180});  // upside down, as under the second player's camera
    DrawList list = w.draw();
    const DrawItem& quad = list.items[1];
    // The top stop now lies along the bottom of the screen.
    EXPECT_NEAR(quad.vertices[4].position.y, 1920, 1e-2f);
    EXPECT_EQ(quad.vertices[4].color, kTop);
    EXPECT_NEAR(quad.vertices[0].position.y, 0, 1e-2f);
    // The quad now spans y = 25 to 35, above the view's top edge at 5.
    bg.transform().setPosition({0, 30, 20});
    EXPECT_FALSE(bg.isVisible());
}

TEST(LineRenderer, AStripOfTheLinesWidthWithBlendedColours) {
    World w;
    auto& line = w.add<LineRenderer>();
    line.setPositions({{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}});
    line.setWidth(0.5f);
    line.startColor = Color::white();
    line.endColor = Color::black();
    DrawList list = w.draw();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& strip = list.items[1];
    // Two vertices for each of the three points, and two triangles for each of the two segments.
    ASSERT_EQ(strip.vertices.size(), 6u);
    EXPECT_EQ(strip.indices.size(), 12u);
    // The first point: 0.25 units (48 pixels) above and below the line.
    EXPECT_NEAR(strip.vertices[0].position.y, 960 - 48, 1e-3f);
    EXPECT_NEAR(strip.vertices[1].position.y, 960 + 48, 1e-3f);
    EXPECT_NEAR(strip.vertices[0].position.x, 540 - 192, 1e-3f);
    // The blend goes by point number, not by distance. The middle of three points gets one half,
    // although the first segment is 1 long and the second about 1.41; by distance red would be
    // about 0.59.
    EXPECT_NEAR(strip.vertices[2].color.r, 0.5f, 1e-5f);
    EXPECT_EQ(strip.vertices[5].color, Color::black());
    // The mitred corner keeps the strip's width across the bend.
    Vec2 a = strip.vertices[2].position, b = strip.vertices[3].position;
    // A full mitre on this 45 degree bend measures 96 / cos(22.5 degrees), about 104 pixels, more
    // than the 96 of a straight stretch.
    EXPECT_GT((a - b).length(), 96);
    // Points can be moved one by one (the first point of a bouncing line).
    line.setPosition(0, {0, 2.5f, 0});
    EXPECT_EQ(line.getPosition(0), (Vec3{0, 2.5f, 0}));
    // Reading past the last point gives a zero vector.
    EXPECT_EQ(line.getPosition(7), Vec3{});
    line.setPositionCount(1);
    EXPECT_EQ(w.draw().items.size(), 1u);  // one point draws nothing
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    World w;
    auto& line = w.add<LineRenderer>({0, 100, 0});
    line.setPositions({{0, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(line.isVisible());  // world points at the origin
    // The same points are now offset by the object's (0, 100).
    line.useWorldSpace = false;
    EXPECT_FALSE(line.isVisible());  // now beside the object, far above the view
    line.transform().setPosition({0, 2, 0});
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.worldPoints()[1], (Vec2{0, 3}));
}

TEST(TextMesh, AWorldTextBecomesATextItemAtItsAnchor) {
    World w;
    auto& text = w.add<TextMesh>({1, -2, 0});
    text.text = "1 km";
    text.characterSize = 0.5f;
    text.anchor = TextAlign::UpperLeft;
    text.color = {1, 0.5f, 0, 1};
    DrawList list = w.draw();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& item = list.items[1];
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    EXPECT_EQ(item.text, "1 km");
    // The font size is the character size in pixels: 0.5 * 192 = 96.
    EXPECT_FLOAT_EQ(item.fontSize, 96);
    EXPECT_FLOAT_EQ(item.x, 540 + 192);
    // Two units below the origin is 2 * 192 = 384 pixels further down.
    EXPECT_FLOAT_EQ(item.y, 960 + 384);
    EXPECT_EQ(item.w, 0);
    EXPECT_EQ(item.align, TextAlign::UpperLeft);
    EXPECT_EQ(item.color, text.color);
    EXPECT_FLOAT_EQ(item.clipH, 1920);
    EXPECT_FLOAT_EQ(item.angle, 0);
    // Turned with its object (a counter-clockwise world turn is anticlockwise on screen), less the camera's turn.
    text.transform().setLocalEulerAngles({0, 0, 30});
    EXPECT_FLOAT_EQ(w.draw().items[1].angle, -30);
    w.cam->transform().setLocalEulerAngles({0, 0, 180});
    // The turn relative to the camera is 30 - 180 = -150, and the sign changes on screen.
    EXPECT_NEAR(w.draw().items[1].angle, 150, 1e-3);
    text.transform().setPosition({1, 100, 0});
    EXPECT_FALSE(text.isVisible());
    // A text out of view adds no item; the clear alone remains.
    EXPECT_EQ(w.draw().items.size(), 1u);
}

}  // namespace
}  // namespace gloom
