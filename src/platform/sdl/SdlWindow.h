#pragma once
// The game's desktop window: a resizable portrait window whose drawing area keeps the 9:16 aspect
// (black bars around it), its event pump mapped to the engine's input, and presentation at a capped
// frame rate. It draws with the cheapest renderer the machine has (see SdlRendererChoice), with vsync
// where the display has it. A frame that would show the same picture as the one on screen is not drawn
// again, and once the picture has been still for a moment the loop waits up to 1 / idleFps seconds
// for input before the next frame.
//
// Input mapping: the left mouse button is finger 0; touch-screen fingers are fingers 1, 2, ...;
// positions are game pixels inside the drawing area with y from its bottom. Escape, Backspace and the
// Android back key press and release the back key (Backspace erases typed text instead while text
// input is active). F12 asks for a screenshot; closing the window asks to quit.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Input.h"
#include "platform/sdl/FontPaths.h"
#include "platform/sdl/Letterbox.h"

namespace gloom {

struct WindowOptions {
    std::string title = "Gloomhop";
    int width = 540;
    int height = 960;
    float aspect = 9.0f / 16.0f;  // of the drawing area
    bool vsync = true;  // where the display reports a refresh rate
    int maxFps = 60;    // 0: no cap
    int idleFps = 20;   // frames a second while the picture stays still (0: as maxFps)
    bool hidden = false;
    FontPaths fonts;
};

class SdlWindow {
public:
    explicit SdlWindow(WindowOptions options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const;                   // the window and its renderer exist
    const std::string& error() const;  // why not, when not ok

    // Handles every pending event: fingers and the back key go to `input`, which also gets the size of
    // the drawing area; the quit and screenshot flags and the text callbacks are served here.
    void pumpEvents(Input& input);
    bool quitRequested() const;
    void requestQuit();
    bool takeScreenshotRequest();  // true once for each F12 press
    // Hands an http or https link to the system's browser; other schemes are refused (false).
    static bool openUrl(const std::string& url);

    // Typed text (UTF-8) arrives while text input is active; `erase` is called for Backspace then.
    void setTextHandlers(std::function<void(const std::string&)> typed, std::function<void()> erase);
    void setTextInputActive(bool active);
    bool textInputActive() const;

    // The drawing area in output pixels; draw lists should be made at its size.
    Letterbox drawingArea() const;
    int gameWidth() const { return drawingArea().width; }
    int gameHeight() const { return drawingArea().height; }

    // Draws the list into the drawing area (black bars around), presents it, then waits until the
    // frame's deadline when a frame-rate cap is set.
    void present(const DrawList& list, const TextureStore& textures);
    // Draws the list the same way without presenting it and reads the drawing area back (F12
    // screenshots of exactly what the window's renderer draws). Empty when reading fails.
    Image screenshot(const DrawList& list, const TextureStore& textures);

    const std::string& rendererDescription() const;  // which renderer draws, for the log
    long long framesPresented() const;               // frames drawn and shown so far
    long long framesKept() const;                    // frames whose picture was already on screen

private:
    void waitForNextFrame(bool kept);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gloom
