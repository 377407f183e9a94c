/*
 * Builds keyframe lists with tangents chosen for straight, smooth or stepped curves, and reads
 * values back by blending the two keys around a time. Evaluation uses binary search, so the
 * constructor and addKey() both keep the keys in time order.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace gloom {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; between the curve's ends the last of
    // them starts the next segment, which makes a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({Keyframe{0, value, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    return linearPoints({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::linearPoints(std::initializer_list<Point> points) {
    std::vector<Point> p(points);
    std::vector<Keyframe> keys;
    // Slopes come from neighbours in the list, before the constructor sorts, so points must be
    // given in time order. Points sharing a time keep slope 0 between them, which avoids a
    // division by zero.
    for (std::size_t i = 0; i < p.size(); ++i) {
        Keyframe k{p[i].time, p[i].value, 0, 0};
        if (i > 0 && p[i].time > p[i - 1].time)
            k.inTangent = (p[i].value - p[i - 1].value) / (p[i].time - p[i - 1].time);
        if (i + 1 < p.size() && p[i + 1].time > p[i].time) {
            k.outTangent = (p[i + 1].value - p[i].value) / (p[i + 1].time - p[i].time);
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::smoothPoints(std::initializer_list<Point> points) {
    std::vector<Point> p(points);
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < p.size() && p[i + 1].time > p[i - 1].time) {
            // An inner key takes the slope between its two neighbours: for (0,0), (1,4), (2,6) the
            // middle slope is 6 / 2 = 3.
            slope = (p[i + 1].value - p[i - 1].value) / (p[i + 1].time - p[i - 1].time);
        }
        keys.push_back({p[i].time, p[i].value, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::stepPoints(std::initializer_list<Point> points) {
    std::vector<Keyframe> keys;
    for (const Point& p : points) keys.push_back({p.time, p.value, kStep, kStep});
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::addKey(Keyframe key) {
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key later than `time`; the checks above ensure it exists and has a predecessor. At
    // a key's exact time that key is `a`, so a step changes right there.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Must come before the blend, where 0 times an infinite tangent would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so `span` scales them to the segment. easeInOut(0, 0,
    // 1, 10) at 0.25 has h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace gloom
