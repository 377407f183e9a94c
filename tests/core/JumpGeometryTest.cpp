#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JumpGeometry.h"

namespace gloom {
namespace {

using namespace jump;

void expectNear(Vec2 a, Vec2 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(JumpGeometry, PerpendicularRotationAndAngles) {
    EXPECT_EQ(perpendicular({2, 3}), (Vec2{-3, 2}));
    expectNear(rotate({1, 0}, 90), {0, 1});
    expectNear(rotate({1, 0}, -45), {0.70710678f, -0.70710678f});
    EXPECT_NEAR(angleBetween({1, 0}, {0, 5}), 90.0f, 1e-4f);
    EXPECT_NEAR(angleBetween({1, 1}, {-1, -1}), 180.0f, 1e-3f);
    EXPECT_EQ(angleBetween({0, 0}, {1, 0}), 0.0f);              // no length: 0
    EXPECT_EQ(angleBetween({0.3f, 0.1f}, {0.3f, 0.1f}), 0.0f);  // rounding past 1 is clamped, no NaN
}

TEST(JumpGeometry, ClosestPointOnSegment) {
    struct Case {
        Vec2 p, want;
    } cases[] = {
        {{-1, 1}, {0, 0}},  // before a
        {{5, -2}, {4, 0}},  // beyond b
        {{2.5f, 3}, {2.5f, 0}},
        {{4, 0}, {4, 0}},
    };
    for (const Case& c : cases) expectNear(closestPointOnSegment({0, 0}, {4, 0}, c.p), c.want);
    EXPECT_EQ(closestPointOnSegment({1, 1}, {1, 1}, {5, 5}), (Vec2{1, 1}));  // no length: a
}

TEST(JumpGeometry, ConeKeepsTheTapWithinHalfTheOpeningOfTheNormal) {
    const Vec2 g{2, 1};
    const Vec2 n{0, 3};  // not normalised, as the shape gives it
    const float d = 3;
    struct Case {
        float offDegrees;  // the tap's angle off the normal, counter-clockwise positive
        float wantDegrees;
    } cases[] = {{60, 45}, {-60, -45}, {30, 30}, {-45, -45}, {100, 45}};
    for (const Case& c : cases) {
        const Vec2 tap = g + rotate({0, d}, c.offDegrees);
        const Vec2 limited = limitToCone(g, n, tap, 90, 10);
        const Vec2 t = limited - g;
        EXPECT_NEAR(angleBetween(n, t), std::fabs(c.wantDegrees), 1e-3f) << c.offDegrees;
        EXPECT_EQ(cross(n, t) > 0, c.wantDegrees > 0) << c.offDegrees;
        if (std::fabs(c.offDegrees) > 45) {
            // Moved onto the cone's edge: the closest point of the edge, d cos(off - 45) out.
            const float along = d * std::cos((std::fabs(c.offDegrees) - 45) * kDegToRad);
            EXPECT_NEAR(t.length(), std::max(along, 0.0f), 1e-4f) << c.offDegrees;
        } else {
            expectNear(limited, tap);
        }
    }
    // Behind the grabbed point the tap falls back onto the grabbed point itself.
    expectNear(limitToCone(g, n, g + Vec2{0.5f, -2}, 90, 10), g);
}

TEST(JumpGeometry, PullBackLimit) {
    const Vec2 g{1, -1};
    PullBack far = limitPullBack(g, g + Vec2{0, -30}, 10);
    expectNear(far.point, g + Vec2{0, -10});
    EXPECT_FLOAT_EQ(far.squaredDistance, 100);
    PullBack near = limitPullBack(g, g + Vec2{3, 4}, 10);
    expectNear(near.point, g + Vec2{3, 4});
    EXPECT_FLOAT_EQ(near.squaredDistance, 25);
    PullBack none = limitPullBack(g, g, 10);
    EXPECT_EQ(none.point, g);
    EXPECT_EQ(none.squaredDistance, 0);
}

TEST(JumpGeometry, ReleaseDivisorClampsNearTapsAndCountsDepth) {
    struct Case {
        Vec3 player;
        Vec2 tap;
        float want;
    } cases[] = {
        {{0, 0, 0}, {0.3f, 0}, std::pow(0.5f, 0.6f)},  // nearer than 0.5 pushes as at 0.5
        {{0, 0, 0}, {0, -0.5f}, std::pow(0.5f, 0.6f)},
        {{0, 0, 0}, {1, 0}, 1.0f},
        {{0, 0, 0}, {0, 10}, std::pow(10.0f, 0.6f)},
        {{3, 4, 1}, {3, 4}, 1.0f},  // the player's depth counts in the distance
    };
    for (const Case& c : cases) EXPECT_NEAR(releaseDivisor(c.player, c.tap), c.want, 1e-5f);
    expectNear(releaseDirection({0, 0, 5}, {-3, -4}), {0.6f, 0.8f});
    EXPECT_EQ(releaseDirection({1, 1, 0}, {1, 1}), (Vec2{}));
}

TEST(JumpGeometry, RotateStepAndVertexNormal) {
    // 90 degrees apart: 90 x 2 x 0.02 = 3.6 degrees, negative when the grabbed point is clockwise.
    EXPECT_NEAR(rotateStep({1, 0}, {0, 1}, 2, 0.02f), 3.6f, 1e-4f);
    EXPECT_NEAR(rotateStep({0, 1}, {1, 0}, 2, 0.02f), -3.6f, 1e-4f);
    EXPECT_NEAR(rotateStep({1, 0}, {1, 0.001f}, 100, 0.02f), angleBetween({1, 0}, {1, 0.001f}),
                1e-5f);                                                  // never more than θ
    const std::vector<Vec2> square{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};  // counter-clockwise
    expectNear(vertexNormal(square, 1, true).normalized(), Vec2{1, 1}.normalized());
    expectNear(vertexNormal(square, 0, true).normalized(), Vec2{1, -1}.normalized());  // wraps to the last
    expectNear(vertexNormal(square, 3, false).normalized(), Vec2{1, 1}.normalized());  // wraps to the first
}

}  // namespace
}  // namespace gloom
