// Slider values from presses and drags, whole numbers, and the placement of its fill and handle.

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

using test::UiFixture;

// A slider 1000 wide centred on the screen: its track runs from x 40 to 1040 at y 500.
struct SliderFixture : test::UiFixture {
    // Set by make() and owned by the scene, so all three stay null until a test calls make().
    Slider* slider = nullptr;
    RectTransform *fill = nullptr, *handle = nullptr;
    // Each value passed to onValueChanged, in order. The tests compare the whole list, so a
    // missing or extra notification fails them as surely as a wrong value.
    std::vector<float> changes;

    // Builds the slider, its fill and its handle. The listener is added last, after the range and
    // rounding are set, so nothing the setup triggers gets into `changes`.
    void make(float lo, float hi, bool whole) {
        build([&](Scene&, SceneObject& c) {
            RectTransform& rt = box(c, "Force", {540, 500}, {1000, 60});
            rt.object().addComponent<UiImage>();
            slider = &rt.object().addComponent<Slider>();
            SceneObject& f = rt.object().createChild("Fill");
            fill = &f.addComponent<RectTransform>();
            fill->stretch();
            f.addComponent<UiImage>();
            SceneObject& area = rt.object().createChild("HandleArea");
            // Stretched over the slider's whole rect, so handle anchors from 0 to 1 span the full
            // 1000 unit track.
            area.addComponent<RectTransform>().stretch();
            SceneObject& hnd = area.createChild("Handle");
            handle = &hnd.addComponent<RectTransform>();
            // Both x anchors are equal, so the handle stays 40 wide, centred on its anchor, while
            // its height follows the area.
            handle->set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
            hnd.addComponent<UiImage>();
            slider->fillRect = fill;
            slider->handleRect = handle;
            slider->setMinValue(lo);
            slider->setMaxValue(hi);
            slider->setWholeNumbers(whole);
            slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
        });
    }
};

TEST_F(SliderFixture, PressJumpsToTheFingerAndDragFollowsIt) {
    make(0, 10, false);
    // (290 - 40) / 1000 is 0.25 of the track, which is 2.5 in a range of 0 to 10.
    press({290, 500});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
    move({890, 510});
    EXPECT_NEAR(slider->value(), 8.5f, 1e-4);
    move({1500, 510});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    release({1500, 510});
    // The release at the last drag point adds no fourth entry.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 8.5f, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    slider->setValue(4);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
    // The track starts at x 40, so 0.4 of its 1000 units puts the centre at 440.
    EXPECT_NEAR(handle->screenRect().center().x, 440, 1e-3);
}

TEST_F(SliderFixture, WholeNumbersRoundHalvesToEven) {
    make(0, 10, true);
    // 2.5 and 3.5 together tell the rule apart: rounding halves up would give 3 and 4, rounding
    // them down 2 and 3.
    press({290, 500});  // 2.5
    EXPECT_FLOAT_EQ(slider->value(), 2);
    move({390, 500});  // 3.5
    EXPECT_FLOAT_EQ(slider->value(), 4);
    release({390, 500});
    // Clamped to 0, which differs from the current 4 and so is reported.
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->setValue(0);  // unchanged: no call
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 0}));
}

TEST_F(SliderFixture, GrabbingTheHandleKeepsTheValueUntilTheFingerMoves) {
    make(0, 1, false);
    slider->setValue(0.5f);  // handle centre at x 540
    changes.clear();
    press({555, 500});  // on the handle, 15 right of its centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The grab offset of 15 is kept: 655 - 15 = 640, or 0.6 of the track. Without it the value
    // would be 0.615.
    move({655, 500});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
    release({655, 500});
    slider->interactable = false;
    // On an interactable slider this press would jump to 0.06.
    press({100, 500});
    release({100, 500});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
}

TEST_F(SliderFixture, ValueFromCodeIsKeptInRangeAndCallsTheListeners) {
    make(0, 1, false);
    slider->setValue(3.5f);  // "Force" read before the range is known would be clamped
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The maximum must be raised before the value is set again; raising it does not bring back the
    // 3.5 that was clamped to 1.
    slider->setMaxValue(5);
    slider->setValue(3.5f);
    EXPECT_FLOAT_EQ(slider->value(), 3.5f);
    EXPECT_NEAR(slider->normalizedValue(), 0.7f, 1e-5);
    // Changes the value from 3.5 to 2, yet no entry for it may appear below.
    slider->setValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<float>{1, 3.5f}));
}

TEST_F(UiFixture, ScrollbarHandleLengthAndPositionFollowSizeAndValue) {
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;
    build([&](Scene&, SceneObject& c) {
        RectTransform& rt = box(c, "Bar", {540, 100}, {1000, 20});
        rt.object().addComponent<UiImage>();
        bar = &rt.object().addComponent<Scrollbar>();
        SceneObject& knob = rt.object().createChild("Handle");
        handle = &knob.addComponent<RectTransform>();
        handle->stretch();
        knob.addComponent<UiImage>();
        bar->handleRect = handle;
        bar->setSize(0.25f);
    });
    bar->setValue(0.5f);
    // A handle of size 0.25 leaves 0.75 of the track to travel, so at value 0.5 it starts at 0.5 *
    // 0.75 = 0.375 and ends 0.25 later.
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.375f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.625f);
    // Dragging the handle by 150 pixels moves the value by 150 / 750.
    press({560, 100});
    // The press at 560 lies on the handle, which covers x 415 to 665, so the value does not jump
    // first. The 750 is the free travel, 1000 * (1 - 0.25).
    move({710, 100});
    release({710, 100});
    EXPECT_NEAR(bar->value(), 0.7f, 1e-4);
    bar->numberOfSteps = 3;
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
    bar->setValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

}  // namespace
}  // namespace gloom
