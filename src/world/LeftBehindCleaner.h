#pragma once
// On a copy of the climb that nothing else removes (the ghost rows' roots, the background steps, the
// height markers, the information texts, what a resumed run puts back): removes its object once no
// player can ever see it again, so that a long climb keeps a scene of the same size however high it goes.
//
// "Never again" comes from the darkness: a player who drops more than 5 units below its darkness has
// lost the run, the darkness only ever rises, and a camera never shows more than about ten units below
// its player. So an object whose highest part lies `belowDarkness` (40) units under the lowest
// darkness of the players is out of every view for the rest of the run. While that cannot be told
// (no player left, a tutorial run without darkness, a player whose run loop is off), nothing is
// removed. A row root with `whenEmpty` also goes once its last piece has gone (picked up, cleaned up,
// or a ghost that left the view): an empty root draws nothing.

#include <optional>

#include "platform/object/Component.h"

namespace gloom {

class Scene;
class SceneObject;

class LeftBehindCleaner : public Component {
public:
    static constexpr float kBelowDarkness = 40;
    // The far-below test runs once every this many frames (spread over the copies by their ids).
    static constexpr unsigned kCheckEvery = 30;

    bool whenEmpty = false;                // also remove the object once it has no children left
    float reach = 0;                       // how far its picture reaches above its highest part
    float belowDarkness = kBelowDarkness;  // how far under the lowest darkness it must be

    void update() override;

    // The lowest darkness of the players in the run, while every one of them is held by its darkness;
    // none when there is no player, a player has no darkness, plays a tutorial or its run loop is off.
    static std::optional<float> lowestDarkness(const Scene& scene);
    // The highest point of the object and everything under it, plus `reach`.
    float top() const;
    // Whether the object can be removed now.
    bool leftBehind() const;
};

}  // namespace gloom
