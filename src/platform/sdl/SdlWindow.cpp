/*
 * Runs the game's window: it turns SDL events into game input, draws a draw list inside a
 * letterboxed area and paces the frames. The constructor starts video, then makes the window, the
 * renderer and the drawer, stopping with an error message at the first of these steps that reports
 * failure. pumpEvents feeds input, and present compares the list with the picture on screen, draws
 * what is needed and then waits for the next frame. Window events seen by pumpEvents set
 * mustRedraw, which makes the following present draw everything.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/sdl/DrawListSignature.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRendererChoice.h"

namespace gloom {

// Holds the SDL objects and all state the window's methods share. video and ttf are declared
// first, so they are released last, after everything that depends on them.
struct SdlWindow::Impl {
    WindowOptions options;
    std::string error;
    sdl::Subsystems video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    sdl::TtfLibrary ttf;
    sdl::WindowHandle window;
    sdl::RendererHandle renderer;
    std::unique_ptr<SdlDrawer> drawer;
    bool quit = false;
    bool screenshot = false;
    bool textActive = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // touch-screen finger -> game finger (1, 2, ...)
    std::function<void(const std::string&)> typed;
    std::function<void()> erase;
    Uint64 nextDeadline = 0;
    std::string rendererDescription;
    bool vsync = false;
    int refreshRate = 0;
    // The picture on screen: its draw list's digest and the drawing area it was drawn into.
    bool shown = false;
    std::uint64_t shownSignature = 0;
    Letterbox shownArea;
    bool mustRedraw = true;  // the window was exposed, resized or shown since
    int stillFrames = 0;     // frames in a row that kept the picture on screen
    long long presented = 0, kept = 0;

    // The drawer works on the renderer and the renderer on the window, so they are released in
    // that order.
    ~Impl() {
        drawer.reset();
        renderer.reset();
        window.reset();
    }

    // Black bars, then the list inside the drawing area. `onlyChanges`: the window still shows the
    // last frame drawn, bars and all, so only what changed is drawn again.
    Letterbox draw(const DrawList& list, const TextureStore& textures, bool onlyChanges) {
        SDL_Renderer* r = renderer.get();
        SDL_RenderSetViewport(r, nullptr);
        if (!onlyChanges) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        // Computed afresh on each draw, so a resize shows at once.
        Letterbox box = area();
        SDL_Rect viewport{box.x, box.y, box.width, box.height};
        SDL_RenderSetViewport(r, &viewport);
        drawer->draw(list, textures, onlyChanges);
        SDL_RenderSetViewport(r, nullptr);
        return box;
    }

    Letterbox area() const {
        int w = 1, h = 1;
        // Without a renderer, or if the query fails, the size remains 1 by 1.
        if (renderer) SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        return Letterbox::fit(w, h, options.aspect);
    }

    // Window coordinates (points) to output pixels.
    Vec2 toOutput(float wx, float wy) const {
        // On a high-DPI display the two sizes differ: in a window 400 points wide with 800 output
        // pixels, x 100 becomes 200. max guards the division against a zero size.
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
        return {wx * ow / std::max(ww, 1), wy * oh / std::max(wh, 1)};
    }

    // Gives a touch the lowest free number from 1 up: with 1 and 3 in use, a new finger becomes 2.
    // Number 0 is left to the mouse. An unknown finger gives -1 unless create is set.
    int gameFinger(SDL_FingerID id, bool create) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!create) return -1;
        int n = 1;
        for (bool used = true; used; ++n) {
            used = std::any_of(fingers.begin(), fingers.end(), [n](const auto& f) { return f.second == n; });
            if (!used) break;
        }
        fingers[id] = n;
        return n;
    }

    void handle(const SDL_Event& e, Input& input, const Letterbox& box) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                mustRedraw = true;  // exposed, resized, shown, restored: the picture may be gone
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events. Those are dropped, since the same
                // touch arrives as a finger event and would otherwise press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // A press must start inside the drawing area, but once it has, moves and the
                // release are passed on from anywhere, so a drag that leaves the area still ends.
                if (Vec2 p = toOutput(float(e.button.x), float(e.button.y)); !mouseDown && box.contains(p)) {
                    mouseDown = true;
                    input.pressFinger(0, box.toGame(p, true));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                input.moveFinger(0, box.toGame(toOutput(float(e.motion.x), float(e.motion.y)), true));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                mouseDown = false;
                input.releaseFinger(0, box.toGame(toOutput(float(e.button.x), float(e.button.y)), true));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The reverse case: touches SDL makes up from the mouse are already handled as
                // mouse events.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                int ow = 1, oh = 1;
                SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
                // Finger positions run from 0 to 1 across the window, so 0.5 on an output 1080
                // wide is pixel 540.
                Vec2 p{e.tfinger.x * ow, e.tfinger.y * oh};
                if (e.type == SDL_FINGERDOWN) {
                    // A touch that starts on the bars gets no number, so its later moves and its
                    // release find no finger and are ignored.
                    if (!box.contains(p) || fingers.count(e.tfinger.fingerId)) break;
                    input.pressFinger(gameFinger(e.tfinger.fingerId, true), box.toGame(p, true));
                } else if (int id = gameFinger(e.tfinger.fingerId, false); id > 0) {
                    if (e.type == SDL_FINGERMOTION) {
                        input.moveFinger(id, box.toGame(p, true));
                    } else {
                        input.releaseFinger(id, box.toGame(p, true));
                        // Frees the number for the next touch.
                        fingers.erase(e.tfinger.fingerId);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = e.key.keysym.sym;
                bool down = e.type == SDL_KEYDOWN;
                // Key repeats are dropped, except for Backspace, which goes on erasing while held
                // in a text field.
                if (down && e.key.repeat && key != SDLK_BACKSPACE) break;
                if (key == SDLK_F12) {
                    if (down) screenshot = true;
                } else if (key == SDLK_BACKSPACE && textActive) {
                    if (down && erase) erase();
                } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && textActive) {
                    if (down && !e.key.repeat && typed) typed("\n");  // a single-line field takes it as Enter
                } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                    if (e.key.repeat) break;
                    if (down) {
                        input.pressBack();
                    } else {
                        input.releaseBack();
                    }
                }
                break;
            }
            case SDL_TEXTINPUT:
                // The characters themselves come from here; the key events above handle only the
                // keys that are not text.
                if (textActive && typed) typed(e.text.text);
                break;
            default:
                break;
        }
    }
};

// Keeps the frame rate at maxFps (idleFps once the picture has been still for a few frames). Where
// vsync paces a presented picture (a display not much faster than maxFps), the timer only stands in,
// a little early, for a driver that does not wait after all. The wait ends early when input arrives,
// so a still screen answers a touch at once.
void SdlWindow::waitForNextFrame(bool kept) {
    Impl& m = *impl_;
    constexpr int kStillBeforeIdle = 10;
    // present raises stillFrames before it waits, so the tenth kept frame in a row is already
    // paced at the idle rate.
    const bool idle = m.stillFrames >= kStillBeforeIdle && m.options.idleFps > 0;
    const int fps = idle ? std::min(m.options.idleFps, std::max(m.options.maxFps, 1)) : m.options.maxFps;
    // A frame rate of zero or less means no limit, so there is no wait.
    if (fps <= 0) return;
    // A kept picture is not presented, so vsync cannot pace it and the timer does. With a limit of
    // 60, displays up to 75 Hz count as paced; a faster one would exceed the limit, so the timer
    // governs there too.
    const bool paced = m.vsync && !kept && m.refreshRate <= fps * 5 / 4;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // At 60 frames a second a full step is about 16.7 ms; the paced step is nine tenths of that,
    // about 15 ms, and so ends before the display's own wait.
    const Uint64 frame = freq / static_cast<Uint64>(fps) * (paced ? 9 : 10) / 10;
    Uint64 now = SDL_GetPerformanceCounter();
    if (m.nextDeadline == 0 || now > m.nextDeadline + frame) m.nextDeadline = now;  // first frame, or far behind
    // Say the deadline was 100, the frame is 16 and input woke the loop at 95: the next deadline
    // is 111, not 116, so early wake-ups do not add up to a longer wait.
    m.nextDeadline = std::min(m.nextDeadline + frame, now + frame);                 // woken early by input: no debt
    if (now < m.nextDeadline) {
        const int ms = static_cast<int>((m.nextDeadline - now) * 1000 / freq);
        // With a null event SDL leaves what arrived in the queue, so the next pumpEvents still
        // receives it.
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }
}

// Does not throw on an SDL failure: it records the message and returns, leaving the renderer empty
// so that ok is false.
SdlWindow::SdlWindow(WindowOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = std::move(options);
    if (!m.video.ok()) {
        m.error = std::string("SDL video could not start: ") + SDL_GetError();
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (m.options.hidden ? SDL_WINDOW_HIDDEN : 0);
    m.window.reset(SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, m.options.width), std::max(1, m.options.height), flags));
    if (!m.window) {
        m.error = std::string("the window could not be made: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(m.window.get(), 90, 160);
    sdl::RendererChoice choice = sdl::chooseRenderer(m.window.get(), m.options.vsync);
    m.renderer = std::move(choice.renderer);
    m.rendererDescription = std::move(choice.description);
    m.vsync = choice.vsync;
    m.refreshRate = choice.refreshRate;
    if (!m.renderer) {
        // The message is read before the window is destroyed, as later SDL calls may replace it.
        m.error = std::string("the renderer could not be made: ") + SDL_GetError();
        m.window.reset();
        return;
    }
    m.drawer = std::make_unique<SdlDrawer>(m.renderer.get(), m.options.fonts);
    // SDL may start with text input switched on; stopping it matches textActive, which begins as
    // false.
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() = default;

bool SdlWindow::ok() const {
    // The renderer is made after video and the window, so having one implies both of them.
    return impl_->renderer != nullptr;
}
const std::string& SdlWindow::error() const {
    return impl_->error;
}

// Call it once per frame before the game reads its input. It empties the event queue and does
// nothing without a renderer.
void SdlWindow::pumpEvents(Input& input) {
    if (!ok()) return;
    Letterbox box = impl_->area();
    input.setScreenSize(box.width, box.height);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        impl_->handle(e, input, box);
        if (e.type == SDL_WINDOWEVENT) {
            // Later events in the same batch must be mapped with the new area, or a touch right
            // after a resize would land in the wrong place.
            box = impl_->area();
            input.setScreenSize(box.width, box.height);
        }
    }
}

bool SdlWindow::quitRequested() const {
    return impl_->quit;
}
void SdlWindow::requestQuit() {
    impl_->quit = true;
}

bool SdlWindow::takeScreenshotRequest() {
    // Reads and clears the request together, so one press of F12 is answered once.
    return std::exchange(impl_->screenshot, false);
}

// Either handler may be empty; each is checked before it is called. Both are replaced at every
// call.
void SdlWindow::setTextHandlers(std::function<void(const std::string&)> typed, std::function<void()> erase) {
    impl_->typed = std::move(typed);
    impl_->erase = std::move(erase);
}

void SdlWindow::setTextInputActive(bool active) {
    // SDL is told only about changes, so repeating the same state each frame costs nothing.
    if (active == impl_->textActive) return;
    impl_->textActive = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlWindow::textInputActive() const {
    return impl_->textActive;
}

Letterbox SdlWindow::drawingArea() const {
    return impl_->area();
}

// Draws the whole list again and reads back the drawing area without the bars. Nothing is
// presented, so the record of the picture on screen stays as it was. An empty image means failure.
Image SdlWindow::screenshot(const DrawList& list, const TextureStore& textures) {
    if (!ok()) return {};
    Letterbox box = impl_->draw(list, textures, false);
    Image out(box.width, box.height);
    SDL_Rect area{box.x, box.y, box.width, box.height};
    // The pixels must be read before any SDL_RenderPresent, after which the back buffer's contents
    // are undefined. Rows are packed, four bytes a pixel.
    if (SDL_RenderReadPixels(impl_->renderer.get(), &area, SDL_PIXELFORMAT_RGBA32, out.pixels().data(),
                             box.width * 4) != 0) {
        return {};
    }
    return out;
}

// Has three outcomes: an unchanged picture is neither drawn nor presented, a changed list in an
// intact window redraws only the changes, and a window that was disturbed or whose area moved is
// redrawn whole.
void SdlWindow::present(const DrawList& list, const TextureStore& textures) {
    if (!ok()) return;
    Impl& m = *impl_;
    const std::uint64_t signature = drawListSignature(list, textures);
    const Letterbox box = m.area();
    const bool intact = m.shown && !m.mustRedraw && box.x == m.shownArea.x && box.y == m.shownArea.y &&
                        box.width == m.shownArea.width && box.height == m.shownArea.height;
    const bool same = intact && signature == m.shownSignature;
    if (same) {
        ++m.kept;
        ++m.stillFrames;
    } else {
        m.draw(list, textures, intact);
        SDL_RenderPresent(m.renderer.get());
        m.shown = true;
        m.shownSignature = signature;
        m.shownArea = box;
        // Cleared only after a full or partial redraw was presented, so an exposure is not
        // forgotten between frames.
        m.mustRedraw = false;
        m.stillFrames = 0;
        ++m.presented;
    }
    // Called for kept frames too; without it a still screen would spin the loop at full speed.
    waitForNextFrame(same);
}

const std::string& SdlWindow::rendererDescription() const {
    return impl_->rendererDescription;
}
long long SdlWindow::framesPresented() const {
    return impl_->presented;
}
long long SdlWindow::framesKept() const {
    return impl_->kept;
}

bool SdlWindow::openUrl(const std::string& url) {
    // rfind with position 0 tests the start of the string alone. The match is case-sensitive, so
    // an upper-case scheme is refused.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'`") != std::string::npos) return false;
    // Success means the system accepted the request, not that the page was loaded.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace gloom
