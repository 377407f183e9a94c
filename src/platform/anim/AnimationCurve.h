#pragma once
// A curve of keyed values over time, evaluated with cubic Hermite segments between the keys. Before
// the first key it holds the first value, after the last key the last value. A key whose out tangent
// (or the next key's in tangent) is infinite holds its value until the next key (a step).

#include <initializer_list>
#include <limits>
#include <vector>

namespace gloom {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    struct Point {
        float time;
        float value;
    };
    static constexpr float kStep = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve constant(float value);
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve linearPoints(std::initializer_list<Point> points);  // straight segments
    static AnimationCurve smoothPoints(std::initializer_list<Point> points);  // flat at the ends, smooth inside
    static AnimationCurve stepPoints(std::initializer_list<Point> points);    // holds each value (flags)

    void addKey(Keyframe key);  // kept in time order
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace gloom
