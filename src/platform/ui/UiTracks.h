#pragma once
// Animation tracks for interface properties, for clips played by an Animation (panels fading in,
// counters sliding, bars filling). Position tracks of the Animation move interface objects already
// (the anchored position is the local position); these add what only the interface has.

#include <string>

#include "platform/anim/AnimationTrack.h"

namespace gloom {

class UiTracks {
public:
    enum class Channel { R, G, B, A };

    // The colour of the object's graphic (image or text), one channel per track.
    static AnimationTrack graphicColor(std::string path, Channel channel, AnimationCurve curve);
    static AnimationTrack graphicAlpha(std::string path, AnimationCurve curve);
    static AnimationTrack canvasGroupAlpha(std::string path, AnimationCurve curve);
    static AnimationTrack fillAmount(std::string path, AnimationCurve curve);  // a filled image
    static AnimationTrack width(std::string path, AnimationCurve curve);       // the rect's size delta
    static AnimationTrack height(std::string path, AnimationCurve curve);
};

}  // namespace gloom
