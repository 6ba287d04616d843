#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void SphereCollider::BuildShape(detail::PhysicsShape& out, Vector3 scale) const {
    // A sphere stays round: the largest scale axis sizes it.
    const float s = std::max(scale.x, std::max(scale.y, scale.z));
    out.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(m_radius) * s));
}

} // namespace Engine
