#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void CapsuleCollider::BuildShape(detail::PhysicsShape& out, Vector3 scale) const {
    // The axis scale stretches the height; the larger of the other two scales the radius.
    const float axisScale = scale[m_direction];
    const float radialScale = m_direction == 0 ? std::max(scale.y, scale.z)
                              : m_direction == 1 ? std::max(scale.x, scale.z)
                                                 : std::max(scale.x, scale.y);
    const float radius = std::max(1e-4f, std::fabs(m_radius) * radialScale);
    // The height includes both caps, so it is never below the diameter; Bullet takes the straight part alone.
    const float height = std::max(2.0f * radius, std::fabs(m_height) * axisScale);
    const float cylinder = height - 2.0f * radius;
    switch (m_direction) {
    case 0: out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder); break;
    case 2: out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder); break;
    default: out.shape = std::make_unique<btCapsuleShape>(radius, cylinder); break;
    }
}

} // namespace Engine
