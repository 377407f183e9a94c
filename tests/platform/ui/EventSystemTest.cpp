// Which widget a touch reaches, and when a press becomes a click.

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

using test::UiFixture;
using test::UiScene;

// Two overlapping buttons, "Below" then "Above" (a later sibling, so on top), each counting clicks.
struct ButtonPair : UiScene {
    // Null until buildPair has run.
    Button *below = nullptr, *above = nullptr;
    int belowClicks = 0, aboveClicks = 0;
    SceneObject* aboveObject = nullptr;

    // The listener keeps a reference to the counter, so the counter has to live as long as the
    // button can be clicked.
    static Button& makeButton(SceneObject& parent, const std::string& name, Vec2 centre, int& clicks) {
        RectTransform& rt = box(parent, name, centre, {300, 200});
        rt.object().addComponent<UiImage>();
        auto& b = rt.object().addComponent<Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    // Below spans x 350..650 and Above 450..750, both at y 400..600. So x 550 is on both, 420 only
    // on Below and 700 only on Above, which the tests use to choose their target. The change runs
    // inside the build, once both buttons exist, and an empty one is skipped.
    void buildPair(std::function<void(SceneObject& above)> change = {}) {
        build([&](Scene&, SceneObject& c) {
            below = &makeButton(c, "Below", {500, 500}, belowClicks);
            above = &makeButton(c, "Above", {600, 500}, aboveClicks);
            aboveObject = &above->object();
            if (change) change(*aboveObject);
        });
    }
};

// Adds the gtest base from outside, so that a ButtonPair can also be made as a plain local object
// when a test needs several scenes.
struct Buttons : ::testing::Test, ButtonPair {};

// The counts are those expected after one tap where the buttons overlap.
struct OverlapCase {
    const char* what;
    std::function<void(SceneObject& above)> change;
    int below, above;
};

TEST_F(Buttons, TheTopmostRaycastTargetTakesTheTouch) {
    // Two questions are kept apart here: what stops the touch, and whether the thing that stops it
    // reacts. A button that is not interactable still stops it, so neither counter moves. Without
    // a raycast target the touch goes on to Below.
    const OverlapCase cases[] = {
        {"later sibling on top", {}, 0, 1},
        {"non-interactable button on top still blocks",
         [](SceneObject& o) { o.getComponent<Button>()->interactable = false; }, 0, 0},
        {"image not a raycast target lets it through",
         [](SceneObject& o) { o.getComponent<UiImage>()->raycastTarget = false; }, 1, 0},
        {"disabled image lets it through", [](SceneObject& o) { o.getComponent<UiImage>()->setEnabled(false); }, 1, 0},
        {"group that does not block", [](SceneObject& o) { o.addComponent<CanvasGroup>().blocksRaycasts = false; }, 1,
         0},
        {"group that is not interactable blocks",
         [](SceneObject& o) { o.addComponent<CanvasGroup>().interactable = false; }, 0, 0},
        {"a label over the button does not block",
         [](SceneObject& o) {
             // The label covers the whole button and is its child, yet the click still has to
             // count for Above.
             SceneObject& label = o.createChild("Label");
             label.addComponent<RectTransform>().stretch();
             label.addComponent<Text>().text = "Play";
         },
         0, 1},
        {"inactive button is not there", [](SceneObject& o) { o.setActive(false); }, 1, 0},
    };
    for (const OverlapCase& c : cases) {
        ButtonPair fresh;  // a new scene per case
        fresh.buildPair(c.change);
        fresh.tap({550, 500});
        EXPECT_EQ(fresh.belowClicks, c.below) << c.what;
        EXPECT_EQ(fresh.aboveClicks, c.above) << c.what;
        fresh.tap({420, 500});  // only the lower button is there
        // Whatever was done to Above, this tap adds exactly one: where Below already had 1 it now
        // has 2.
        EXPECT_EQ(fresh.belowClicks, c.below + 1) << c.what;
    }
}

TEST_F(Buttons, ChildImageHandsItsClickToTheButtonAbove) {
    buildPair([](SceneObject& o) {
        SceneObject& icon = o.createChild("Icon");
        // The icon leaves a border of 20 inside the button, so the tap at the button's centre
        // lands on the icon.
        icon.addComponent<RectTransform>().stretch(20);
        icon.addComponent<UiImage>();
    });
    tap({600, 500});
    EXPECT_EQ(aboveClicks, 1);
    // Shows that the icon itself was hit, so the click counted above must have been passed up to
    // its parent.
    EXPECT_EQ(ui().raycast({600, 500})->object().name(), "Icon");
}

TEST_F(Buttons, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    Button* overlay = nullptr;
    int overlayClicks = 0;
    buildPair();
    {
        Scene::BuildScope scope(h.scene());
        SceneObject& top = h.scene().createObject("Overlay");
        // The overlay is created last but sorted below the fixture's canvas, so at first Above
        // still wins. Its button spans x 400..700 and covers the tapped point.
        top.addComponent<Canvas>().sortOrder = -1;
        overlay = &makeButton(top, "OverlayButton", {550, 500}, overlayClicks);
    }
    tap({550, 500});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(overlayClicks, 0);
    // The order is changed on the live canvas, and the next tap has to follow it with no rebuild.
    overlay->object().parent()->getComponent<Canvas>()->sortOrder = 5;
    tap({550, 500});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(aboveClicks, 1);
}

struct GestureCase {
    const char* what;
    std::vector<Vec2> path;  // press at the first, moves, release at the last
    int clicks;
};

TEST_F(Buttons, ClickFiresOnlyWhenPressAndReleaseAreOnTheButton) {
    // Leaving the button does not end the press: coming back before the release still clicks. A
    // press on one button and a release on the other clicks neither.
    const GestureCase cases[] = {
        {"press and release inside", {{600, 500}, {610, 510}}, 1},
        {"release outside", {{700, 500}, {900, 900}}, 0},
        {"press outside, release inside", {{900, 900}, {700, 500}}, 0},
        {"out and back in", {{700, 500}, {900, 900}, {700, 520}}, 1},
        {"release on the other button", {{700, 500}, {420, 500}}, 0},
    };
    for (const GestureCase& c : cases) {
        ButtonPair f;
        f.buildPair();
        f.press(c.path.front());
        // Sends only the points between the first and the last, so a path of two points has no
        // move before its release.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) f.move(c.path[i]);
        f.release(c.path.back());
        f.h.step();
        EXPECT_EQ(f.aboveClicks, c.clicks) << c.what;
        EXPECT_EQ(f.belowClicks, 0) << c.what;
    }
}

TEST_F(Buttons, PressedButtonIsTintedWhileHeldAndFadesBack) {
    buildPair();
    auto* image = aboveObject->getComponent<UiImage>();
    press({700, 500});
    // One step of 0.1 seconds has to be enough for the whole fade to the pressed tint.
    h.step(0.1f, 1);
    EXPECT_NEAR(image->tint().r, 0.784f, 1e-3);
    EXPECT_TRUE(above->isPressed());
    release({700, 500});
    h.step(0.1f, 1);
    EXPECT_FLOAT_EQ(image->tint().r, 1);
    above->interactable = false;
    h.step(0.1f, 2);
    // The disabled look is a lower alpha in the tint, which is kept apart from the image's colour.
    EXPECT_NEAR(image->tint().a, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(image->color.a, 1);  // the game's own colour is untouched
}

TEST_F(Buttons, PressButtonActsLikeAClickAndRespectsTheButtonsState) {
    buildPair();
    // The button can be named by its object or by scene and name, and the result tells whether a
    // click was sent.
    EXPECT_TRUE(pressButton(*aboveObject));
    EXPECT_TRUE(pressButton(h.scene(), "Below"));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
    above->interactable = false;
    EXPECT_FALSE(pressButton(*aboveObject));
    below->object().setActive(false);
    EXPECT_FALSE(pressButton(h.scene(), "Below"));
    EXPECT_FALSE(pressButton(h.scene(), "Nobody"));
    // The three refused presses must not have reached a listener, so the sum stays at 2.
    EXPECT_EQ(aboveClicks + belowClicks, 2);
}

TEST_F(UiFixture, DraggingAScrollViewCancelsTheClickOfTheButtonInIt) {
    int clicks = 0;
    ScrollRect* scroll = nullptr;
    build([&](Scene&, SceneObject& c) {
        RectTransform& view = box(c, "View", {540, 960}, {1080, 1000});
        view.object().addComponent<UiImage>();
        scroll = &view.object().addComponent<ScrollRect>();
        SceneObject& content = view.object().createChild("Content");
        auto& crt = content.addComponent<RectTransform>();
        // The content hangs from the view's top edge and is 3000 high in a view of 1000, which
        // leaves room to scroll.
        crt.set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
        scroll->content = &crt;
        scroll->horizontal = false;
        RectTransform& b = box(content, "Row", {540, 0}, {1000, 200});
        // Replaces the placement made by box, so that the row is tied to the content's top and
        // moves with it.
        b.set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {1000, 200});
        b.object().addComponent<UiImage>();
        b.object().addComponent<Button>().onClick.addListener([&] { ++clicks; });
    });
    // The row's top edge sits 100 below the view's top (1460): its body spans y 1160..1360.
    tap({540, 1300});
    EXPECT_EQ(clicks, 1);
    press({540, 1300});
    move({540, 1320});
    // The pointer climbs 100 in all. The row follows it by more than 50, to beyond y 1410 at its
    // top, so the release at 1400 is still on the row. The click is therefore lost to the drag and
    // not to a release outside.
    move({540, 1400});
    release({540, 1400});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(scroll->content->anchoredPosition().y, 50);
}

}  // namespace
}  // namespace gloom
