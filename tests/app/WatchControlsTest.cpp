// The watch's controls: what a tap on each asks for, seeking with the bar by a tap or a drag, taps that
// slide off a control, and the layout in drawing areas of other sizes.

#include <gtest/gtest.h>

#include "app/WatchControls.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Input.h"

namespace gloom {
namespace {

using Part = WatchControls::Part;
using Kind = WatchCommand::Kind;

// A finger on the controls of a drawing area: positions given y down, as the layout gives them.
class Finger {
public:
    // The height must be the one given to layout(), as up() mirrors every position against it.
    Finger(WatchControls& controls, int height) : controls_(controls), height_(static_cast<float>(height)) {}

    // Each of press, move and release feeds Input one event and then runs one step, so one call
    // stands for one frame of the window.
    WatchCommand press(Vec2 at, const WatchState& state) {
        input_.pressFinger(0, up(at));
        return step(state);
    }
    WatchCommand move(Vec2 at, const WatchState& state) {
        input_.moveFinger(0, up(at));
        return step(state);
    }
    WatchCommand release(Vec2 at, const WatchState& state) {
        input_.releaseFinger(0, up(at));
        return step(state);
    }
    // A tap takes two frames at the same point. The press must ask for nothing, and the command
    // returned is the one given on release.
    WatchCommand tap(Vec2 at, const WatchState& state) {
        const WatchCommand pressed = press(at, state);
        EXPECT_EQ(pressed.kind, Kind::None) << "nothing happens before the finger lifts";
        return release(at, state);
    }

private:
    // The controls lay out with y down while Input takes y up. In a 960 high area a point 100
    // below the top goes in as 860.
    Vec2 up(Vec2 at) const { return {at.x, height_ - at.y}; }
    // The update comes between the finger event and handle(), so the controls see the event in the
    // same step that it was made in.
    WatchCommand step(const WatchState& state) {
        input_.update();
        return controls_.handle(input_, state);
    }

    // Held by reference: what is being pressed or dragged is remembered by the controls, so a test
    // can read heldTime() from them between two calls here.
    WatchControls& controls_;
    float height_;
    Input input_;
};

// A quarter of the way through a replay of 120 s. The seek tests count on that length: a fraction
// of the bar times 120 is the second expected.
WatchState playing() {
    WatchState s;
    s.time = 30;
    s.duration = 120;
    return s;
}

// Both the flag and the time are moved to the end, so the state agrees with itself: 120 of 120 s,
// ended.
WatchState atTheEnd() {
    WatchState s = playing();
    s.ended = true;
    s.time = s.duration;
    return s;
}

Vec2 centre(const WatchControls& controls, Part part) {
    return controls.where(part).center();
}

TEST(WatchControls, ATapOnAControlAsksForWhatItShows) {
    struct Case {
        Part part;
        WatchState state;
        Kind kind;
        int speed;
    };
    // The speed column is compared for Speed commands only; the 1 in the other rows is filler.
    const Case cases[] = {
        {Part::PlayPause, playing(), Kind::PlayPause, 1},
        {Part::PlayPause, atTheEnd(), Kind::PlayAgain, 1},
        {Part::Speed1, playing(), Kind::Speed, 1},
        {Part::Speed2, playing(), Kind::Speed, 2},
        {Part::Speed4, playing(), Kind::Speed, 4},
        {Part::Close, playing(), Kind::Close, 1},
        {Part::PlayAgain, atTheEnd(), Kind::PlayAgain, 1},
        {Part::EndClose, atTheEnd(), Kind::Close, 1},
        // The end's buttons are not there before the end; the plates only keep taps off the game.
        {Part::PlayAgain, playing(), Kind::None, 1},
        {Part::EndClose, playing(), Kind::None, 1},
        {Part::Plate, playing(), Kind::None, 1},
    };
    WatchControls controls({});
    controls.layout(540, 960);
    for (const Case& c : cases) {
        // A new finger for each case starts with an Input that has nothing pressed. The controls
        // are shared, so a tap that left something held would show up in the cases after it.
        Finger finger(controls, 960);
        const WatchCommand command = finger.tap(centre(controls, c.part), c.state);
        EXPECT_EQ(command.kind, c.kind) << static_cast<int>(c.part);
        if (c.kind == Kind::Speed) {
            EXPECT_EQ(command.speed, c.speed);
        }
    }
}

TEST(WatchControls, TheSeekBarSeeksWhereATapOrADragAlongItEnds) {
    WatchControls controls({});
    controls.layout(540, 960);
    const FloatRect bar = controls.where(Part::SeekBar);
    // A point at a fraction of the bar's width, with dy counted down from the bar's middle. A
    // fraction of 0 is the left end and 1 the right end.
    auto along = [&](float fraction, float dy = 0) { return Vec2{bar.x + bar.width * fraction, bar.center().y + dy}; };
    const WatchState state = playing();

    Finger tap(controls, 960);
    WatchCommand seek = tap.tap(along(0.75f), state);
    EXPECT_EQ(seek.kind, Kind::Seek);
    EXPECT_NEAR(seek.seconds, 90, 1e-3);

    Finger drag(controls, 960);
    // Half the bar's height reaches its edge, so a full height from the middle is half a height
    // below the bar.
    EXPECT_EQ(drag.press(along(0.1f, bar.height), state).kind, Kind::None) << "a touch just off the bar takes it";
    // Fatal on failure, because the next check dereferences the optional.
    ASSERT_TRUE(controls.heldTime());
    // The held time comes from the finger, 0.1 of 120 s, and not from the 30 s that the state
    // still gives.
    EXPECT_NEAR(*controls.heldTime(), 12, 1e-3);
    EXPECT_EQ(drag.move(along(0.4f), state).kind, Kind::None);
    EXPECT_NEAR(*controls.heldTime(), 48, 1e-3) << "the knob follows the finger";
    // Only the position along the bar counts once it is held: 0.6 of 120 s is 72, though the
    // finger is three bar heights above the middle.
    seek = drag.release(along(0.6f, -3 * bar.height), state);  // wandering off the bar as it ends
    EXPECT_EQ(seek.kind, Kind::Seek);
    EXPECT_NEAR(seek.seconds, 72, 1e-3);
    EXPECT_FALSE(controls.heldTime());

    Finger past(controls, 960);
    past.press(along(0.5f), state);
    // The finger lifts 200 beyond the right end, which unclamped would be a time past the replay's
    // 120 s.
    EXPECT_NEAR(past.release({bar.xMax() + 200, bar.center().y}, state).seconds, 120, 1e-3) << "held to the bar's ends";
}

TEST(WatchControls, ATapThatSlidesOffItsControlDoesNothing) {
    WatchControls controls({});
    controls.layout(540, 960);
    Finger finger(controls, 960);
    finger.press(centre(controls, Part::Close), playing());
    // The release is on another control that would answer a full tap, so neither the control
    // pressed nor the one released on may act.
    EXPECT_EQ(finger.release(centre(controls, Part::Speed2), playing()).kind, Kind::None);
    finger.press({270, 300}, playing());  // on the game, not on a control
    EXPECT_EQ(finger.release(centre(controls, Part::Close), playing()).kind, Kind::None);
}

TEST(WatchControls, TheLayoutKeepsToTheBottomOfAnyDrawingAreaAtItsProportions) {
    // Besides two sizes of the same shape there is one wider than it is high and one much
    // narrower, so both the width and the height get to limit the plate.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1200, 1000}, std::pair{300, 900}}) {
        WatchControls controls({});
        controls.layout(w, h);
        const FloatRect plate = controls.where(Part::Plate);
        EXPECT_GE(plate.x, 0) << w << "x" << h;
        EXPECT_LE(plate.xMax(), w) << w << "x" << h;
        EXPECT_LE(plate.yMax(), h) << w << "x" << h;
        // In a 960 high area the plate's lower edge has to lie below 931.2.
        EXPECT_GT(plate.yMax(), h * 0.97f) << w << "x" << h << ": at the bottom";
        EXPECT_NEAR(plate.width / plate.height, 1020.0f / 290.0f, 0.01f) << w << "x" << h;
        // The buttons shown at the end are left out, so nothing here ties them to the plate.
        for (Part part : {Part::PlayPause, Part::Speed1, Part::Speed2, Part::Speed4, Part::SeekBar, Part::Close}) {
            const FloatRect r = controls.where(part);
            // The rectangles are upright, so two opposite corners on the plate put the whole part
            // on it.
            EXPECT_TRUE(plate.contains({r.x, r.y}) && plate.contains({r.xMax(), r.yMax()}))
                << w << "x" << h << ": part " << static_cast<int>(part) << " on the plate";
        }
    }
}

TEST(WatchControls, TheTimeReadsAsMinutesAndSeconds) {
    EXPECT_EQ(WatchControls::clock(0), "0:00");
    // Parts of a second are cut off, not rounded: 59.99 must not read as 1:00.
    EXPECT_EQ(WatchControls::clock(59.99), "0:59");
    EXPECT_EQ(WatchControls::clock(61), "1:01");
    // There is no hours field: 3725 s is 62 full minutes and 5 s.
    EXPECT_EQ(WatchControls::clock(3725), "62:05");
    EXPECT_EQ(WatchControls::clock(-2), "0:00");
}

TEST(WatchControls, TheDrawnControlsShowTheStateAndTheirWords) {
    WatchControls controls({"Nochmal ansehen", "Schließen"});
    controls.layout(540, 960);
    TextureStore textures;
    // Collects the text items in the order they are drawn, so the comparisons below fix the order
    // as well as the words.
    auto texts = [&](const WatchState& state) {
        DrawList list;
        controls.draw(list, state, nullptr, textures, nullptr);
        std::vector<std::string> out;
        for (const DrawItem& item : list.items) {
            if (item.kind == DrawItem::Kind::Text) out.push_back(item.text);
        }
        return out;
    };
    EXPECT_EQ(texts(playing()), (std::vector<std::string>{"0:30", "2:00", "1x", "2x", "4x"}));
    EXPECT_EQ(texts(atTheEnd()),
              (std::vector<std::string>{"2:00", "2:00", "1x", "2x", "4x", "Nochmal ansehen", "Schließen"}));
}

}  // namespace
}  // namespace gloom
