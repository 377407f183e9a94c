/*
 * Runs a watched replay one window frame at a time: frame() turns the pointer into a command,
 * applies it and then moves the replay on, and compose() draws the outcome. compose() fits the
 * picture to the size kept by the last frame(), so frame() has to come first. Once closed_ is set,
 * by a command or the back key, frame() returns false from then on.
 */
#include "app/WatchScreen.h"

#include "app/PictureFit.h"
#include "app/ReplayViewer.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/ui/TextMeasurer.h"
#include "runtime/GameRuntime.h"

namespace gloom {

WatchState WatchScreen::state() const {
    return {viewer_.paused(), viewer_.ended(), viewer_.speed(), viewer_.time(), viewer_.duration()};
}

bool WatchScreen::frame(const Input& pointer, double realSeconds, int width, int height) {
    width_ = width;
    height_ = height;
    controls_.layout(width, height);
    // The layout comes first so the pointer meets controls placed for this frame's size; applying
    // the command before time moves lets a pause or seek count at once.
    apply(controls_.handle(pointer, state()));
    if (pointer.backReleased()) closed_ = true;
    if (closed_) return false;
    if (!controls_.heldTime()) viewer_.advance(realSeconds);
    return true;
}

void WatchScreen::apply(const WatchCommand& command) {
    switch (command.kind) {
        case WatchCommand::Kind::PlayPause:
            viewer_.setPaused(!viewer_.paused());
            break;
        case WatchCommand::Kind::Speed:
            viewer_.setSpeed(command.speed);
            break;
        case WatchCommand::Kind::Seek:
            viewer_.seekTime(command.seconds);
            break;
        case WatchCommand::Kind::PlayAgain:
            viewer_.playAgain();
            break;
        case WatchCommand::Kind::Close:
            closed_ = true;
            break;
        case WatchCommand::Kind::None:
            break;
    }
}

void WatchScreen::compose(DrawList& list) const {
    fitPicture(viewer_.picture(), width_, height_, list);
    Engine& engine = viewer_.runtime().engine();
    controls_.draw(list, state(), &viewer_.runtime().resources(), viewer_.textures(),
                   engine.tryService<TextMeasurer>());
}

}  // namespace gloom
