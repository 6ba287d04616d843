// Random points of MathHelper.
#include "framework/utilities/MathHelper.h"

#include "framework/utilities/FrameworkRandom.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Zandu {

Engine::Vector3 MathHelper::RandomPointOnSphere(float radius) {
    Engine::SystemRandom& rng = FrameworkRandom::Generator();
    // The angle is drawn before the height; swapping the two draws would change the points a
    // seeded generator produces.
    const double u1 = rng.NextDouble();
    const double u2 = rng.NextDouble();
    const float theta = static_cast<float>(u1) * 6.2831855f;
    // Makes the height cos(phi) uniform over -1..1, which spreads points evenly over the surface;
    // a uniform phi would crowd them at the poles. A u2 of 0.5 lands on the equator.
    const float phi = std::acos(2.0f * static_cast<float>(u2) - 1.0f);
    return Engine::Vector3(std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi), std::cos(phi)) * radius;
}

Engine::Vector3 MathHelper::RandomPointOnCircleEdge_XZ(Engine::Vector3 pCenter, float pRadius) {
    const Engine::Vector2 n = Engine::Random::insideUnitCircle().normalized();
    return {pCenter.x + n.x * pRadius, pCenter.y, pCenter.z + n.y * pRadius};
}

Engine::Vector3 MathHelper::RandomPointOnCircle_XZ(Engine::Vector3 pCenter, float pRadius) {
    const Engine::Vector2 n = Engine::Random::insideUnitCircle().normalized();
    // The distance is uniform along the radius, so half the points fall within pRadius / 2 of the
    // centre.
    const float r = Engine::Random::Range(0.0f, pRadius);
    return {pCenter.x + n.x * r, pCenter.y, pCenter.z + n.y * r};
}

Engine::Vector3 MathHelper::RandomPointOnCircleEdge_XY(Engine::Vector2 pCenter, float pRadius) {
    const Engine::Vector2 n = Engine::Random::insideUnitCircle().normalized();
    return {pCenter.x + n.x * pRadius, pCenter.y + n.y * pRadius, 0.0f};
}

} // namespace Zandu
