/*
 * Covers the window layer: how Letterbox fits a 9:16 picture into a window and maps points into
 * it, how SDL events become Input state, and how draw lists are presented and captured. The window
 * tests run a hidden SdlWindow on SDL's dummy video driver. Helpers push made-up events into SDL's
 * queue, frame() pumps them through the window into Input, and the test then reads Input or the
 * window. Window coordinates grow downwards while game coordinates grow upwards, so expected
 * heights are flipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlWindow.h"

namespace gloom {
namespace {

TEST(LetterboxTest, KeepsTheAspectAndCentres) {
    struct Case {
        int w, h;
        Letterbox want;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1000, 960, {230, 0, 540, 960}},  // wide window: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall window: bars above and below
        {0, 0, {0, 0, 1, 1}},             // minimised
    };
    for (const Case& c : cases) {
        // The tighter side decides. At 1000x960 the height allows a width of 960 * 9 / 16 = 540,
        // and the 460 left over is split into bars of 230. At 540x1200 the width allows a height
        // of 960, leaving two bars of 120.
        Letterbox box = Letterbox::fit(c.w, c.h, 9.0f / 16.0f);
        EXPECT_EQ(box.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, MapsToGamePixelsFromTheBottom) {
    Letterbox box = Letterbox::fit(1000, 960, 9.0f / 16.0f);
    // The box starts at x 230 and is 960 high, so its top left corner is (230 - 230, 960 - 0) in
    // game pixels.
    EXPECT_EQ(box.toGame({230, 0}, false), Vec2(0, 960));
    EXPECT_EQ(box.toGame({500, 900}, false), Vec2(270, 60));
    // This point lies outside the box, at (-130, -40) once mapped; with the flag set it is clamped
    // to the nearest corner.
    EXPECT_EQ(box.toGame({100, 1000}, true), Vec2(0, 0));
    EXPECT_FALSE(box.contains({100, 10}));
    EXPECT_TRUE(box.contains({231, 10}));
}

// A real window on SDL's dummy video driver, fed with pushed events.
class SdlWindowTest : public ::testing::Test {
protected:
    // Must happen before SetUp builds a window, because SDL reads the variable when its video part
    // starts.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    static void TearDownTestSuite() { unsetenv("SDL_VIDEODRIVER"); }

    void SetUp() override {
        WindowOptions options;
        options.hidden = true;
        options.maxFps = 0;
        window = std::make_unique<SdlWindow>(options);
        ASSERT_TRUE(window->ok()) << window->error();
    }

    // SDL_PushEvent copies the event into the queue, so a pointer to this local parameter is
    // enough.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in has to be the one that belongs to the
        // event type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Runs one frame's input. The pump comes first, so events pushed before this call are in the
    // state that update() produces.
    void frame() {
        window->pumpEvents(input);
        input.update();
    }

    std::unique_ptr<SdlWindow> window;
    Input input;
};

TEST_F(SdlWindowTest, MouseIsFingerZeroInGamePixelsFromTheBottom) {
    EXPECT_EQ(window->gameWidth(), 540);
    EXPECT_EQ(window->gameHeight(), 960);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    frame();
    EXPECT_EQ(input.screenWidth(), 540);
    EXPECT_EQ(input.screenHeight(), 960);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_TRUE(input.primaryDown());
    // The click was 900 pixels from the top of a 960 pixel window, which is 60 from the bottom.
    EXPECT_EQ(input.primaryPosition(), Vec2(100, 60));
    mouse(SDL_MOUSEMOTION, 120, 800);
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.primaryPosition(), Vec2(120, 160));
    mouse(SDL_MOUSEBUTTONUP, 130, 700);
    frame();
    EXPECT_TRUE(input.primaryUp());
    EXPECT_EQ(input.primaryPosition(), Vec2(130, 260));
    mouse(SDL_MOUSEMOTION, 10, 10);  // moving with the button up is not a touch
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlWindowTest, TouchFingersAreNumberedFromOne) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    // 0.5 * 540 = 270 across; 0.25 * 960 = 240 down from the top, so 960 - 240 = 720 up from the
    // bottom.
    EXPECT_EQ(input.touches()[0].position, Vec2(270, 720));
    EXPECT_EQ(input.touches()[1].fingerId, 2);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    frame();
    // The count is read after a second frame, when the lifted finger has left the list.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 2);
    finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f);  // takes the lowest free number again
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The new finger reuses number 1 but is listed after finger 2, so a place in the list says
    // nothing about the number.
    EXPECT_EQ(input.touches()[1].fingerId, 1);
}

TEST_F(SdlWindowTest, KeysBackScreenshotAndQuit) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        key(SDL_KEYDOWN, k);
        frame();
        EXPECT_TRUE(input.backHeld());
        key(SDL_KEYUP, k);
        frame();
        EXPECT_TRUE(input.backReleased()) << k;
    }
    EXPECT_FALSE(window->takeScreenshotRequest());
    key(SDL_KEYDOWN, SDLK_F12);
    frame();
    EXPECT_TRUE(window->takeScreenshotRequest());
    // Taking the request clears it, so one key press yields one screenshot.
    EXPECT_FALSE(window->takeScreenshotRequest());
    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(SdlWindowTest, TypedTextAndBackspaceWhileTextInputIsActive) {
    std::string typed;
    int erased = 0;
    window->setTextHandlers([&](const std::string& s) { typed += s; }, [&] { ++erased; });
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "plok");
    push(text);
    frame();
    EXPECT_EQ(typed, "");  // not active yet
    window->setTextInputActive(true);
    push(text);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    // While text input is active, Backspace goes to the erase handler and must not also count as
    // the back key, or correcting a typo would leave the screen.
    frame();
    EXPECT_EQ(typed, "plok");
    EXPECT_EQ(erased, 1);
    EXPECT_FALSE(input.backReleased());
}

// A list of the window's size holding one red rectangle from (10, 10) to (110, 60).
DrawList redRectangle(int width, int height) {
    DrawList list;
    list.width = width;
    list.height = height;
    DrawItem quad;
    Color red{1, 0, 0, 1};
    // The corners run round from the top left, and the two triangles share the diagonal from
    // corner 0 to corner 2.
    quad.vertices = {{{10, 10}, {}, red}, {{110, 10}, {}, red}, {{110, 60}, {}, red}, {{10, 60}, {}, red}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    list.items.push_back(quad);
    return list;
}

TEST_F(SdlWindowTest, PresentsAndScreenshotsADrawList) {
    DrawList list = redRectangle(window->gameWidth(), window->gameHeight());
    list.clearColor = {0.2f, 0.4f, 0.6f, 1};
    TextureStore textures;
    window->present(list, textures);
    Image shot = window->screenshot(list, textures);
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_EQ(shot.at(50, 30), (Rgba8{255, 0, 0, 255}));
    // A point outside the rectangle shows the clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 =
    // 102, 0.6 * 255 = 153.
    EXPECT_EQ(shot.at(300, 500), (Rgba8{51, 102, 153, 255}));
}

TEST_F(SdlWindowTest, AStillPictureIsKeptAndAChangedOneDrawn) {
    DrawList list = redRectangle(window->gameWidth(), window->gameHeight());
    TextureStore textures;
    window->present(list, textures);
    window->present(list, textures);
    // The second call brought an identical list, so it counts as kept and not as presented.
    EXPECT_EQ(window->framesPresented(), 1);
    EXPECT_EQ(window->framesKept(), 1);
    // Moving one corner from 110 to 120 is enough to make the list differ.
    list.items[0].vertices[2].position.x = 120;
    window->present(list, textures);
    EXPECT_EQ(window->framesPresented(), 2);
    EXPECT_FALSE(window->rendererDescription().empty());
}

}  // namespace
}  // namespace gloom
