#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/BlockPool.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void BoxCollider::BuildShape(detail::PhysicsShape& out, Vector3 scale) const {
    const Vector3 half(std::fabs(m_size.x) * scale.x * 0.5f, std::fabs(m_size.y) * scale.y * 0.5f,
                       std::fabs(m_size.z) * scale.z * 0.5f);
    auto shape = std::make_unique<detail::Pooled<btBoxShape>>(detail::ToBt(Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f))));
    // Bullet keeps the margin inside the box; thin boxes need a margin below their half size.
    const float smallest = std::min(half.x, std::min(half.y, half.z));
    shape->setMargin(std::min(0.04f, std::max(1e-4f, smallest * 0.5f)));
    out.shape = std::move(shape);
}

} // namespace Engine
