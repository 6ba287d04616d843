// MathHelper operations that read transforms and cameras.
#include "framework/utilities/MathHelper.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <array>
#include <stdexcept>

namespace Zandu {

using Engine::Vector2;
using Engine::Vector3;

// The offset is not normalized, so the result grows with distance: positive ahead of pRoot,
// negative behind it.
float MathHelper::Dot(const Engine::Transform& pRoot, const Engine::Transform& pTarget) {
    return Vector3::Dot(pTarget.position() - pRoot.position(), pRoot.forward());
}

bool MathHelper::OnRightOrLeft(const Engine::Transform& pRoot, Vector3 pPosition) {
    // Positive means to the right; a position exactly on the dividing plane counts as left.
    return Vector3::Dot(pPosition - pRoot.position(), pRoot.right()) > 0.0f;
}

float MathHelper::DistanceToRectangle(std::span<const Vector3> worldPoints, Vector2 mousePos,
                                      const Engine::Camera& cam) {
    if (worldPoints.size() < 4)
        throw std::out_of_range("DistanceToRectangle needs four corners");
    std::array<Vector2, 4> screen;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 p = cam.WorldToScreenPoint(worldPoints[i]);
        // The depth is dropped, so the distance is measured in screen units, the same space
        // mousePos must be in. The corners keep their order, which the screen-space overload needs
        // to trace the outline.
        screen[i] = Vector2(p.x, p.y);
    }
    return DistanceToRectangle(std::span<const Vector2>(screen), mousePos);
}

} // namespace Zandu
