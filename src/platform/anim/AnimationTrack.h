#pragma once
// One animated property of a clip: a curve over the clip's time applied to the animated object or to
// a descendant found by a path of child names ("Panel/Title"). Transform properties are built in;
// anything else (sprite colours, interface alpha, fill amounts) is a custom track whose setter
// receives the target object and the curve's value.

#include <functional>
#include <string>

#include "platform/anim/AnimationCurve.h"

namespace gloom {

class SceneObject;

enum class AnimatedProperty {
    PositionX,  // local position (for interface objects: the anchored position)
    PositionY,
    PositionZ,
    ScaleX,  // local scale
    ScaleY,
    ScaleZ,
    Scale,      // all three scale axes at once
    RotationZ,  // local rotation about z, degrees
    Active,     // the object's own active flag: on while the curve is at 0.5 or more
    Custom,
};

class AnimationTrack {
public:
    using Setter = std::function<void(SceneObject& target, float value)>;

    AnimationTrack() = default;
    AnimationTrack(std::string path, AnimatedProperty property, AnimationCurve curve, Setter setter = {});

    static AnimationTrack positionX(std::string path, AnimationCurve curve);
    static AnimationTrack positionY(std::string path, AnimationCurve curve);
    static AnimationTrack positionZ(std::string path, AnimationCurve curve);
    static AnimationTrack scaleX(std::string path, AnimationCurve curve);
    static AnimationTrack scaleY(std::string path, AnimationCurve curve);
    static AnimationTrack scale(std::string path, AnimationCurve curve);
    static AnimationTrack rotationZ(std::string path, AnimationCurve curve);
    static AnimationTrack active(std::string path, AnimationCurve curve);
    static AnimationTrack custom(std::string path, AnimationCurve curve, Setter setter);
    // A setter that needs no target (it captured what it animates).
    static AnimationTrack custom(AnimationCurve curve, std::function<void(float value)> setter);

    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    const AnimationCurve& curve() const { return curve_; }
    float endTime() const { return curve_.endTime(); }

    // Writes the curve's value at `time` into `target` (the object the path leads to).
    void apply(SceneObject& target, float time) const;

    // The object at `path` below `root` ("" is the root itself); null when a name is missing.
    static SceneObject* resolve(SceneObject& root, const std::string& path);

private:
    std::string path_;
    AnimatedProperty property_ = AnimatedProperty::Custom;
    AnimationCurve curve_;
    Setter setter_;
};

}  // namespace gloom
