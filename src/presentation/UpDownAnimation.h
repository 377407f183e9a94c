#pragma once
// Moves the first point of the line drawn by its object, forever: from where it is, straight to
// (0, r, 0) over CYCLE_TIME seconds of scaled time, with r drawn at random in [1, 2.7] for each move.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class LineRenderer;

class UpDownAnimation : public Component {
public:
    static constexpr float kMinHeight = 1;
    static constexpr float kMaxHeight = 2.7f;

    float CYCLE_TIME = 0.35f;

    void start() override;

private:
    Routine move();

    Ref<LineRenderer> line_;
};

}  // namespace gloom
