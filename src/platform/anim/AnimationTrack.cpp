/*
 * Connects a curve to one property of an object. The factories pair a path and a curve with a
 * property; resolve() turns the path into an object below the root, and apply() evaluates the
 * curve and writes the result there. The two are separate steps: apply() ignores the path and
 * writes to whichever target it is given.
 */
#include "platform/anim/AnimationTrack.h"

#include "platform/object/SceneObject.h"

namespace gloom {

AnimationTrack::AnimationTrack(std::string path, AnimatedProperty property, AnimationCurve curve, Setter setter)
    : path_(std::move(path)), property_(property), curve_(std::move(curve)), setter_(std::move(setter)) {}

AnimationTrack AnimationTrack::positionX(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::PositionX, std::move(curve)};
}
AnimationTrack AnimationTrack::positionY(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::PositionY, std::move(curve)};
}
AnimationTrack AnimationTrack::positionZ(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::PositionZ, std::move(curve)};
}
AnimationTrack AnimationTrack::scaleX(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::ScaleX, std::move(curve)};
}
AnimationTrack AnimationTrack::scaleY(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::ScaleY, std::move(curve)};
}
AnimationTrack AnimationTrack::scale(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::Scale, std::move(curve)};
}
AnimationTrack AnimationTrack::rotationZ(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::RotationZ, std::move(curve)};
}
AnimationTrack AnimationTrack::active(std::string path, AnimationCurve curve) {
    return {std::move(path), AnimatedProperty::Active, std::move(curve)};
}
AnimationTrack AnimationTrack::custom(std::string path, AnimationCurve curve, Setter setter) {
    return {std::move(path), AnimatedProperty::Custom, std::move(curve), std::move(setter)};
}
AnimationTrack AnimationTrack::custom(AnimationCurve curve, std::function<void(float)> setter) {
    // The empty path resolves to the root, so this setter runs without any child lookup. The
    // wrapper itself is never empty, so the check in apply() can't catch an empty inner function;
    // calling one would throw, hence the test here.
    return {"", AnimatedProperty::Custom, std::move(curve), [setter = std::move(setter)](SceneObject&, float v) {
                if (setter) setter(v);
            }};
}

void AnimationTrack::apply(SceneObject& target, float time) const {
    const float v = curve_.evaluate(time);
    Transform& t = target.transform();
    switch (property_) {
        // Single-axis cases read the whole vector, change one component and write it back, so
        // tracks for different axes of the same object can run together.
        case AnimatedProperty::PositionX: {
            Vec3 p = t.localPosition();
            p.x = v;
            t.setLocalPosition(p);
            break;
        }
        case AnimatedProperty::PositionY: {
            Vec3 p = t.localPosition();
            p.y = v;
            t.setLocalPosition(p);
            break;
        }
        case AnimatedProperty::PositionZ: {
            Vec3 p = t.localPosition();
            p.z = v;
            t.setLocalPosition(p);
            break;
        }
        case AnimatedProperty::ScaleX: {
            Vec3 s = t.localScale();
            s.x = v;
            t.setLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vec3 s = t.localScale();
            s.y = v;
            t.setLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleZ: {
            Vec3 s = t.localScale();
            s.z = v;
            t.setLocalScale(s);
            break;
        }
        // Replaces all three axes, so a ScaleX track on the same object only shows if it is
        // applied after this one.
        case AnimatedProperty::Scale:
            t.setLocalScale({v, v, v});
            break;
        case AnimatedProperty::RotationZ: {
            Vec3 e = t.localEulerAngles();
            e.z = v;
            t.setLocalEulerAngles(e);
            break;
        }
        case AnimatedProperty::Active:
            // Set on every sample, not just on a change. With linear(0, 0, 1, 1) the object turns
            // on at 0.5.
            target.setActive(v >= 0.5f);
            break;
        case AnimatedProperty::Custom:
            if (setter_) setter_(target, v);
            break;
    }
}

// Walks down one level per path segment and stops as soon as a name isn't found. For
// "Panel/Title", `end` is 5 and then 11, giving "Panel" and "Title"; `begin` then becomes 12, past
// the size, and the loop ends.
SceneObject* AnimationTrack::resolve(SceneObject& root, const std::string& path) {
    SceneObject* at = &root;
    std::size_t begin = 0;
    while (at && begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // A view into `path`, so no string is built per segment; it is valid only while `path`
        // lives.
        std::string_view name(path.data() + begin, end - begin);
        SceneObject* next = nullptr;
        if (!name.empty()) {
            // Only direct children are searched, and the first with a matching name wins, so
            // siblings with the same name after it can't be reached by path.
            for (Transform* child : at->transform().children()) {
                if (child->object().name() == name) {
                    next = &child->object();
                    break;
                }
            }
        } else {
            next = at;  // "a//b" or a trailing slash
        }
        at = next;
        begin = end + 1;
    }
    return at;
}

}  // namespace gloom
