// What the interface adds to a frame's draw list: quads cut by fill amounts, text boxes, clip
// rects, group alpha and canvas order.

#include <algorithm>

#include "UiFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

using test::UiFixture;

// Compares each axis on its own, with a tolerance that suits both pixels and 0..1 coordinates.
bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

// Searches the whole polygon, so a test does not depend on the corner the polygon starts from or
// on its winding.
bool hasPoint(const std::vector<Vec2>& poly, Vec2 p) {
    return std::any_of(poly.begin(), poly.end(), [&](Vec2 q) { return near(q, p); });
}

// One fill setting and the polygon expected from it, in a unit square with x to the right and y
// up.
struct FillCase {
    UiImage::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> points;  // the polygon's corners, any order
};

TEST(UiImageFill, PolygonsCoverTheFilledPart) {
    using M = UiImage::FillMethod;
    // Origin 0 of Radial360 starts at the bottom middle (0.5, 0). A clockwise quarter goes through
    // the corner (0, 0) to the left middle (0, 0.5), and the centre closes the shape, which makes
    // four points. Radial90 turns about the corner (0, 0) instead: half of it runs from (0, 1) to
    // the diagonal (1, 1), a triangle. Radial180 turns about the bottom middle, and half of it is
    // the left half of the square.
    const FillCase cases[] = {
        {M::Horizontal, 0, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {M::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {M::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
        {M::Radial360, 0, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {M::Radial360, 0, false, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {M::Radial360, 2, true, 0.5f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {M::Radial90, 0, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}}},
        {M::Radial180, 0, true, 0.5f, {{0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
    };
    for (const FillCase& c : cases) {
        auto poly = UiImage::fillPolygon(c.method, c.origin, c.clockwise, c.amount);
        // The count and the search work together: the search finds missing corners, the count
        // finds extra ones.
        EXPECT_EQ(poly.size(), c.points.size()) << static_cast<int>(c.method) << " origin " << c.origin;
        for (Vec2 p : c.points)
            EXPECT_TRUE(hasPoint(poly, p)) << static_cast<int>(c.method) << " " << p.x << "," << p.y;
    }
    // The two ends are special: nothing filled gives no polygon, and a full circle gives the plain
    // four-corner square with no centre point.
    EXPECT_TRUE(UiImage::fillPolygon(M::Radial360, 0, true, 0).empty());
    EXPECT_EQ(UiImage::fillPolygon(M::Radial360, 0, true, 1).size(), 4u);
}

TEST_F(UiFixture, ImagesBecomeQuadsInDrawListPixels) {
    UiImage* bar = nullptr;
    build(
        [&](Scene&, SceneObject& c) {
            // The canvas is laid out at 1080 x 1920 and shown at 540 x 960, so these reference
            // units are halved in the draw list.
            RectTransform& rt = box(c, "Bar", {540, 1800}, {400, 100});
            bar = &rt.object().addComponent<UiImage>();
            bar->color = {1, 0, 0, 1};
            bar->type = UiImage::Type::Filled;
            bar->fillMethod = UiImage::FillMethod::Horizontal;
            bar->setFillAmount(0.5f);
        },
        540, 960);
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    ASSERT_EQ(item.vertices.size(), 4u);
    // Two triangles share the diagonal from corner 0, bottom-left, to corner 2, top-right.
    EXPECT_EQ(item.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Half scale: the bar spans x 170..370 and, y down, 35..85; half of it is filled.
    EXPECT_TRUE(near(item.vertices[0].position, {170, 85}));
    // The fill cuts the position and the texture alike: 170 + 200 * 0.5 = 270 on screen and 0.5 in
    // u. The top edge has v = 0, as v runs downwards.
    EXPECT_TRUE(near(item.vertices[2].position, {270, 35}));
    EXPECT_TRUE(near(item.vertices[2].uv, {0.5f, 0}));
    EXPECT_EQ(item.vertices[0].color, (Color{1, 0, 0, 1}));
    // An empty fill must add no item at all, not an item without vertices.
    bar->setFillAmount(0);
    list.clear();
    ui().appendDrawItems(list);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(UiFixture, SpriteUvsComeFromItsPartOfTheTexture) {
    TextureStore textures;
    // The sprite is given a texture id and a rect in pixels, so the 200 x 100 size that turns
    // pixels into uvs has to come from this store.
    h.engine().provide(textures);
    TextureId atlas = textures.add("atlas", Image(200, 100));
    build([&](Scene&, SceneObject& c) {
        auto& img = box(c, "Icon", {100, 100}, {50, 50}).object().addComponent<UiImage>();
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = atlas;
        sprite->x = 100;
        sprite->y = 50;
        sprite->width = 100;
        sprite->height = 50;
        img.sprite = sprite;
    });
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].texture, atlas);
    // The sprite is the lower right quarter of the atlas: u runs from 100 / 200 to 200 / 200 and v
    // from 50 / 100 to 100 / 100, with the larger v at the bottom.
    EXPECT_TRUE(near(list.items[0].vertices[0].uv, {0.5f, 1}));  // bottom-left
    EXPECT_TRUE(near(list.items[0].vertices[2].uv, {1, 0.5f}));  // top-right
}

TEST_F(UiFixture, TextIsATextItemScaledWithTheCanvas) {
    build(
        [&](Scene&, SceneObject& c) {
            RectTransform& rt = box(c, "Height", {540, 1800}, {600, 100});
            auto& t = rt.object().addComponent<Text>();
            t.text = "0.12 km";
            t.fontSize = 60;
            t.bold = true;
            t.alignment = TextAlign::MiddleRight;
        },
        540, 960);
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& t = list.items[0];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    EXPECT_EQ(t.text, "0.12 km");
    // The font size is halved with the canvas, as the rect is. The rect's left edge is (540 - 300)
    // / 2 = 120, and its top edge, measured down from the top of the screen, is (1920 - 1850) / 2
    // = 35.
    EXPECT_FLOAT_EQ(t.fontSize, 30);
    EXPECT_NEAR(t.x, 120, 1e-3);
    EXPECT_NEAR(t.y, 35, 1e-3);
    EXPECT_NEAR(t.w, 300, 1e-3);
    EXPECT_NEAR(t.h, 50, 1e-3);
    EXPECT_EQ(t.align, TextAlign::MiddleRight);
    EXPECT_TRUE(t.bold);
    // No mask lies above this text, and a width of zero or less is how an item says it has no
    // clip.
    EXPECT_LE(t.clipW, 0);
}

// A turned text keeps its rect's size about the turned centre and carries the turn to the drawer.
TEST_F(UiFixture, TurnedTextKeepsItsSizeAboutItsTurnedCentre) {
    build(
        [&](Scene&, SceneObject& c) {
            RectTransform& panel = box(c, "Panel", {540, 960}, {1080, 1920});
            // The panel covers the whole canvas and turns about its centre, so the word keeps its
            // x of 540 and only its height on the screen is mirrored.
            panel.object().transform().setLocalEulerAngles({0, 0, 180});
            RectTransform& rt = box(panel.object(), "Word", {540, 1400}, {600, 100});
            rt.object().addComponent<Text>().text = "Loser";
        },
        540, 960);
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& t = list.items[0];
    // A half turn may be reported as 180 or -180, which look the same.
    EXPECT_NEAR(std::fabs(t.angle), 180, 1e-3);
    // Its centre, 440 reference pixels above the middle, is turned to 440 below: 220 screen pixels.
    EXPECT_NEAR(t.x + t.w / 2, 270, 1e-2);
    EXPECT_NEAR(t.y + t.h / 2, 480 + 220, 1e-2);
    EXPECT_NEAR(t.w, 300, 1e-2);
    EXPECT_NEAR(t.h, 50, 1e-2);
}

TEST_F(UiFixture, BestFitShrinksLongTextIntoItsRect) {
    Text* t = nullptr;
    build([&](Scene&, SceneObject& c) {
        t = &box(c, "Label", {540, 960}, {300, 60}).object().addComponent<Text>();
        t->text = "Single player";
        t->bestFit = true;
        t->minSize = 10;
        t->maxSize = 80;
    });
    float size = t->resolvedFontSize(nullptr, 300, 60);
    // At 80 a single line would be 80 * 1.2 = 96 high, more than the 60 of the rect, so the size
    // has to come down.
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 10);
    // Measures with the same null first argument and the same width of 300 as the fitting did, so
    // the two heights can be compared.
    EXPECT_LE(Text::measure(nullptr, t->text, size, false, 300).y, 60);
    t->text = "";
    EXPECT_FLOAT_EQ(t->resolvedFontSize(nullptr, 300, 60), 50);  // one empty line, 1.2 x the size
}

TEST_F(UiFixture, ScrollViewContentIsClippedToTheViewport) {
    build([&](Scene&, SceneObject& c) {
        RectTransform& view = box(c, "View", {540, 960}, {1000, 400});
        auto& s = view.object().addComponent<ScrollRect>();
        // The content is far taller than the view but centred on it, and the row is centred on the
        // content, so the row is in sight without scrolling.
        RectTransform& content = box(view.object(), "Content", {500, 200}, {1000, 2000});
        s.content = &content;
        box(content.object(), "Row", {500, 1000}, {800, 100}).object().addComponent<UiImage>();
        // A masked branch far away: its clip is empty, so nothing of it is drawn.
        RectTransform& masked = box(c, "Masked", {100, 100}, {0, 0});
        masked.object().addComponent<RectMask>();
        box(masked.object(), "Hidden", {0, 0}, {50, 50}).object().addComponent<UiImage>();
    });
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& row = list.items[0];
    // The clip is the whole viewport, not the row's own rect: x from 540 - 500 = 40, and y,
    // measured down, from 1920 - 1160 = 760.
    EXPECT_NEAR(row.clipX, 40, 1e-3);
    EXPECT_NEAR(row.clipY, 760, 1e-3);
    EXPECT_NEAR(row.clipW, 1000, 1e-3);
    EXPECT_NEAR(row.clipH, 400, 1e-3);
}

TEST_F(UiFixture, GroupsFadeTheirBranchAndCanvasesDrawInSortOrder) {
    build([&](Scene& s, SceneObject& c) {
        auto& panel = box(c, "Panel", {540, 960}, {500, 500});
        panel.object().addComponent<CanvasGroup>().alpha = 0.5f;
        auto& child = box(panel.object(), "Child", {250, 250}, {100, 100});
        child.object().addComponent<UiImage>().color = {1, 1, 1, 0.5f};
        // Front is created before Back, so creation order alone would draw them the wrong way
        // round.
        SceneObject& front = s.createObject("Front");
        front.addComponent<Canvas>().sortOrder = 2;
        box(front, "Top", {10, 10}, {10, 10}).object().addComponent<UiImage>().color = {0, 0, 1, 1};
        SceneObject& back = s.createObject("Back");
        back.addComponent<Canvas>().sortOrder = -2;
        box(back, "Bottom", {10, 10}, {10, 10}).object().addComponent<UiImage>().color = {0, 1, 0, 1};
    });
    DrawList list;
    ui().appendDrawItems(list);
    // The panel has a group but no image, so it adds no item of its own. The fixture's canvas
    // comes between the sort orders -2 and 2.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].vertices[0].color, (Color{0, 1, 0, 1}));
    // The group's alpha multiplies the image's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list.items[1].vertices[0].color.a, 0.25f);
    EXPECT_EQ(list.items[2].vertices[0].color, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace gloom
