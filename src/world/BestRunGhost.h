#pragma once
// The ghost of the best run: a see-through blob that climbs where the player's best run climbed at the
// same moment of its run, read from that run's recorded track (not simulated again), with its height in
// km beside it. It shows in single-player runs while the stored "Ghost" (int, default 1) is not 0, and
// fades away once the best run's track has ended. setShown switches it (the pause panel's switch).

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/replay/Replay.h"

namespace gloom {

class PlayerManager;
class SpriteRenderer;
class TextMesh;

class BestRunGhost : public Component {
public:
    static constexpr const char* GHOST = "Ghost";
    static constexpr float kAlpha = 0.38f;

    Ref<SpriteRenderer> look;
    Ref<TextMesh> heightText;
    Ref<PlayerManager> player;            // the run: no ghost in two-player mode
    std::vector<ReplayTrackPoint> track;  // set by start() from the kept best run, or by the scene

    void start() override;
    void update() override;

    // Where the best run was `t` scaled seconds after its start (between two points, on the line
    // between them); the last point after the end.
    static Vec2 positionAt(const std::vector<ReplayTrackPoint>& track, float t);
    // Switches the ghost on or off, and stores the choice.
    void setShown(bool on);
    bool shown() const { return shown_; }
    // Whether this run has a ghost to show: a best run is kept and the run is for one player.
    bool available() const;

private:
    void show(bool on);

    bool shown_ = true;
};

}  // namespace gloom
