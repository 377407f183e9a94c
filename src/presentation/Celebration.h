#pragma once
// A burst of confetti on the interface for a moment worth celebrating (a purchase, a completed
// quest): play() throws `count` pieces out from the object's middle, in every direction and a little
// upward, that fall, spin and fade over `seconds` of real time (it shows in a paused game too), and
// plays `sound`. The pieces take `sprites` and `colors` in turn and are spread by the golden angle, so
// a celebration draws nothing from the game's random source. When `watched` is set, every new
// message of that text celebrates as well.
//
// Put it on an interface object of a canvas that lies above what it celebrates; its pieces are its
// children "confetti" and go when the burst ends. A burst that comes while one shows adds its pieces.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"

namespace gloom {

class AudioSource;
class Text;

class Celebration : public Component {
public:
    std::vector<SpriteRef> sprites;
    std::vector<Color> colors;
    int count = 28;
    float speed = 1100;      // reference units per second as a piece leaves
    float gravity = 2600;    // reference units per second squared
    float seconds = 1.2f;    // how long a piece shows
    float size = 60;         // reference units across
    Ref<AudioSource> sound;  // the first sound source of the object when unset
    Ref<Text> watched;

    void start() override;
    void update() override;

    void play();
    int celebrations() const { return celebrations_; }
    int piecesShowing() const { return showing_; }

private:
    Routine burst();

    int celebrations_ = 0;
    int showing_ = 0;
    std::string lastMessage_;
};

}  // namespace gloom
