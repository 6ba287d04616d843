/*
 * Checks ballistic formulas against values that can be worked out by hand. The Trajectory tests
 * cover intercepts and elevation angles; the Projectile tests cover launch angle, speed, flight
 * time, arc points and launch velocity. Inputs are mostly round, such as speed 10, distance 10 and
 * gravity 10, so that a 45 degree shot lands exactly at its limit of range. The last test uses the
 * overloads that take no gravity argument and read it from the physics engine, so it changes that
 * shared setting and puts it back.
 */
#include "framework/utilities/ProjectileHelper.h"
#include "framework/utilities/TrajectoryHelper.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Vector2;
using Engine::Vector3;
using Zandu::ProjectileHelper;
using Zandu::TrajectoryHelper;

TEST(Trajectory, InterceptTimes) {
    // The target crosses at right angles, so 100 * 100 + (5t) * (5t) = (10t) * (10t), which gives
    // t = sqrt(10000 / 75), about 11.55.
    EXPECT_NEAR(TrajectoryHelper::CalcInterceptTime(10, Vector3(100, 0, 0), Vector3(0, 0, 5)),
                std::sqrt(10000.0f / 75.0f), 1e-3f);
    EXPECT_EQ(TrajectoryHelper::CalcInterceptTime(10, Vector3(100, 0, 0), Vector3(0, 0, 0.01f)), 0.0f); // resting
    // With equal speeds the squared term of the quadratic vanishes and dividing by it would fail.
    // The target closes in at 5 from 100 away while the shot flies at 5, so they meet at t = 10.
    EXPECT_NEAR(TrajectoryHelper::CalcInterceptTime(5, Vector3(0, 0, -100), Vector3(0, 0, 5)), 10.0f,
                1e-4f);                                                                           // equal speeds
    EXPECT_EQ(TrajectoryHelper::CalcInterceptTime(1, Vector3(10, 0, 0), Vector3(5, 0, 0)), 0.0f); // escaping
    EXPECT_EQ(TrajectoryHelper::CalcInterceptTime(1, Vector3(10, 0, 0)), 0.0f);

    const Vector3 target(5, 0, 10);
    EXPECT_EQ(TrajectoryHelper::CalcInterceptPos(Vector3(), target, Vector3(3, 0, 0)), target);
    const Vector3 met =
        TrajectoryHelper::CalcInterceptPos(Vector3(), Vector3(), 10, Vector3(100, 0, 0), Vector3(0, 0, 5));
    EXPECT_NEAR(met.z, 5.0f * std::sqrt(10000.0f / 75.0f), 1e-2f);
}

TEST(Trajectory, ElevationToAPoint) {
    const auto flat = TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(10, 0, 0), 10, 10);
    const auto steep = TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(10, 0, 0), 10, 10, true);
    ASSERT_TRUE(flat && steep);
    // Range 10 at speed 10 and gravity 10 gives sin(2a) = 1, so the flat and the steep arc merge
    // at 45 degrees. In this form, aiming upward is a negative angle.
    EXPECT_NEAR(*flat, -45.0f, 1e-3f);
    EXPECT_NEAR(*steep, -45.0f, 1e-3f);
    // At distance 11 the sine would have to be 1.1, so no angle exists and the optional is empty.
    EXPECT_FALSE(TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(11, 0, 0), 10, 10).has_value());
    const auto lower = TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(5, 0, 0), 10, 10);
    const auto higher = TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(5, 0, 0), 10, 10, true);
    // Distance 5 gives sin(2a) = 0.5, hence 15 and 75 degrees, returned as about -15 and -75.
    EXPECT_GT(*lower, *higher); // the steeper arc is the more negative angle
}

TEST(Projectile, LaunchAngleSpeedAndFlightTime) {
    float angle = -1, low = -1;
    EXPECT_TRUE(ProjectileHelper::CalcLaunchAngle(10, 10, 0, 9.81f, angle, low));
    EXPECT_NEAR(angle, 0.8830f, 1e-4f);
    EXPECT_NEAR(low, 0.6878f, 1e-4f);
    // The angles are in radians, and for a target at launch height the two solutions add up to a
    // right angle.
    EXPECT_NEAR(angle + low, 1.5707964f, 1e-4f);
    // Speed 5 reaches only 25 / 9.81, about 2.5, so distance 10 fails. Both outputs are then
    // zeroed instead of keeping the earlier results.
    EXPECT_FALSE(ProjectileHelper::CalcLaunchAngle(5, 10, 0, 9.81f, angle, low));
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(low, 0.0f);

    EXPECT_NEAR(ProjectileHelper::CalcLaunchSpeed(10, 0, 10, 45), 10.0f, 1e-4f);
    // No real speed fits these inputs, and the answer is NaN, so a caller has to test for it.
    EXPECT_TRUE(std::isnan(ProjectileHelper::CalcLaunchSpeed(10, -100, 10, 10)));
    EXPECT_NEAR(ProjectileHelper::CalcTimeOfFlight(10, 90, 0, 10), 2.0f, 1e-5f);
    // A plain drop from height 5: sqrt(2 * 5 / 10) = 1.
    EXPECT_NEAR(ProjectileHelper::CalcTimeOfFlight(0, 0, 5, 10), 1.0f, 1e-6f);
}

TEST(Projectile, ArcPointsAndPositions) {
    const auto arc = ProjectileHelper::CalcProjectileArcPoints(Vector3(), 10, 1, 2, 10, 10, 45);
    // Two segments need three points. At x = 5 the height is 5 - 10 * 25 / (2 * 50) = 2.5.
    ASSERT_EQ(arc.size(), 3u);
    const Vector2 expected[] = {{0, 0}, {5, 2.5f}, {10, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(arc[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(arc[i].y, expected[i].y, 1e-4f);
    }
    const auto mirrored = ProjectileHelper::CalcProjectileArcPoints(Vector3(), 10, -1, 2, 10, 10, 45);
    EXPECT_NEAR(mirrored[1].x, -5.0f, 1e-4f);
    EXPECT_NEAR(mirrored[2].x, -10.0f, 1e-4f);
    EXPECT_TRUE(ProjectileHelper::CalcProjectileArcPoints(Vector3(), 10, 1, -1, 10, 10, 45).empty());
    const auto single = ProjectileHelper::CalcProjectileArcPoints(Vector3(), 10, 1, 0, 10, 10, 45);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(std::isnan(single[0].x));

    const Vector2 p = ProjectileHelper::GetPoint(Vector3(), 1, 1, 10, 0, 10);
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, -5.0f, 1e-5f);
}

TEST(Projectile, LaunchVelocityTowardATarget) {
    struct Case {
        Vector3 target;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 7.071f, 7.071f}},
        {{10, 0, 0}, {7.071f, 7.071f, 0}},
        {{-10, 0, 0}, {-7.071f, 7.071f, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 v = ProjectileHelper::CalcProjectileVelocity(Vector3(), c.target, 45, 10);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
}

TEST(Projectile, FormsWithoutGravityReadThePhysicsGravity) {
    const Vector3 saved = Engine::Physics::gravity();
    Engine::Physics::SetGravity(Vector3(0, -10, 0));
    EXPECT_NEAR(ProjectileHelper::CalcLaunchSpeed(10, 0, 45), 10.0f, 1e-4f);
    EXPECT_NEAR(ProjectileHelper::CalcTimeOfFlight(10, 90, 0), 2.0f, 1e-5f);
    EXPECT_EQ(ProjectileHelper::CalcProjectileArcPoints(Vector3(), 10, 1, 2, 10, 45).size(), 3u);
    const auto arc = ProjectileHelper::CalcProjectileArcPoints(Vector3(), Vector3(-10, 0, 0), 2, 10, 45);
    EXPECT_NEAR(arc[2].x, -10.0f, 1e-4f);
    EXPECT_NEAR(arc[2].y, 0.0f, 1e-4f);
    EXPECT_NEAR(ProjectileHelper::GetPoint(Vector3(), 1, 1, 10, 0).y, -5.0f, 1e-5f);
    EXPECT_NEAR(ProjectileHelper::CalcProjectileVelocity(Vector3(), Vector3(0, 0, 10), 45).y, 7.071f, 1e-3f);
    // The form that takes plain distance and speed returns a positive angle, unlike the form that
    // takes points.
    EXPECT_NEAR(*TrajectoryHelper::CalcAngleOfElevation(10.0f, 10.0f), 45.0f, 1e-3f);
    EXPECT_FALSE(TrajectoryHelper::CalcAngleOfElevation(11.0f, 10.0f).has_value());
    EXPECT_NEAR(*TrajectoryHelper::CalcAngleOfElevation(Vector3(), Vector3(10, 0, 0), 10), -45.0f, 1e-3f);
    float angle = 0, low = 0;
    // With gravity 10 this target lies exactly at maximum range, which still counts as reachable.
    EXPECT_TRUE(ProjectileHelper::CalcLaunchAngle(10, 10, 0, angle, low));
    // Gravity is global, so later tests would inherit -10 without this. The checks above are
    // EXPECT and not ASSERT, because a failed ASSERT would leave the test before reaching this
    // line.
    Engine::Physics::SetGravity(saved);
}
