/*
 * Keeps the game's screen size apart from the window's area, so the two may differ. Events
 * observed on window_ are passed on to game_ with their positions mapped by toGame, and forWindow
 * fits the picture the opposite way.
 */
#include "app/GameScreen.h"

#include <algorithm>

#include "app/PictureFit.h"
#include "platform/render/DrawList.h"

namespace gloom {

GameScreen::GameScreen(Input& game, int areaWidth, int areaHeight)
    : game_(game), width_(areaWidth), height_(areaHeight), areaWidth_(areaWidth), areaHeight_(areaHeight) {
    game_.setScreenSize(width_, height_);
    window_.setObserver([this](const Input::Event& e) {
        switch (e.kind) {
            case Input::Event::Press:
                game_.pressFinger(e.finger, toGame(e.position));
                break;
            case Input::Event::Move:
                game_.moveFinger(e.finger, toGame(e.position));
                break;
            case Input::Event::Release:
                game_.releaseFinger(e.finger, toGame(e.position));
                break;
            case Input::Event::BackPress:
                game_.pressBack();
                break;
            case Input::Event::BackRelease:
                game_.releaseBack();
                break;
        }
    });
}

void GameScreen::follow(int areaWidth, int areaHeight, bool recording) {
    // At least one pixel, since toGame divides by a scale that a zero area would make zero.
    areaWidth_ = std::max(areaWidth, 1);
    areaHeight_ = std::max(areaHeight, 1);
    // While recording, the game keeps its size and only the area changes.
    if (recording) return;
    width_ = areaWidth_;
    height_ = areaHeight_;
    game_.setScreenSize(width_, height_);
}

Vec2 GameScreen::toGame(Vec2 area) const {
    if (areaWidth_ == width_ && areaHeight_ == height_) return area;
    // An 800x600 game in a 1600x900 area gets scale 1.5 and side bars of 200, so x = 500 maps to
    // 200, and x = 100, on a bar, clamps to 0.
    const float scale = std::min(static_cast<float>(areaWidth_) / width_, static_cast<float>(areaHeight_) / height_);
    const float dx = (areaWidth_ - width_ * scale) * 0.5f, dy = (areaHeight_ - height_ * scale) * 0.5f;
    return {std::clamp((area.x - dx) / scale, 0.0f, static_cast<float>(width_)),
            std::clamp((area.y - dy) / scale, 0.0f, static_cast<float>(height_))};
}

const DrawList& GameScreen::forWindow(const DrawList& drawn, DrawList& fitted) const {
    if (drawn.width == areaWidth_ && drawn.height == areaHeight_) return drawn;
    fitPicture(drawn, areaWidth_, areaHeight_, fitted);
    return fitted;
}

}  // namespace gloom
