// The diagnostics overlay: a draggable window with a label, drawn from onGui.

#include "UiFixture.h"
#include "platform/ui/ImmediateGui.h"

namespace gloom {
namespace {

using test::UiFixture;

// A stand-in for a frame-rate window: a window at `where` with one label, draggable.
class FpsWindow : public Component {
public:
    FloatRect where{10, 10, 75, 50};
    void onGui() override {
        ImmediateGui& gui = scene().system<ImmediateGui>();
        gui.color = {0, 1, 0, 1};
        GuiStyle style = ImmediateGui::defaultLabelStyle();
        style.alignment = TextAlign::MiddleCenter;
        where = gui.window(0, where, [&](int) {
            gui.label({0, 0, where.width, where.height}, "60.0 FPS", style);
            gui.dragWindow();
        });
    }
};

TEST_F(UiFixture, OverlayWindowDrawsItsLabelAndFollowsADrag) {
    FpsWindow* fps = nullptr;
    build([&](Scene& s, SceneObject&) { fps = &s.createObject("HUD").addComponent<FpsWindow>(); });
    h.step();
    DrawList list;
    h.scene().system<ImmediateGui>().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "60.0 FPS");
    EXPECT_FLOAT_EQ(list.items[1].x, 10);
    EXPECT_EQ(list.items[1].color, (Color{0, 1, 0, 1}));

    // Screen y is from the bottom: the window's top-left area is at y 1920 - 30.
    press({30, 1890});
    move({130, 1790});
    release({130, 1790});
    EXPECT_FLOAT_EQ(fps->where.x, 110);
    EXPECT_FLOAT_EQ(fps->where.y, 110);

    fps->setEnabled(false);
    h.step(1.0f / 60, 2);
    list.clear();
    h.scene().system<ImmediateGui>().appendDrawItems(list);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
}  // namespace gloom
