/*
 * Scales the turn by the frame's time, so the speed does not depend on the frame rate: 100 degrees
 * per second over 0.02 s is 2 degrees.
 */
#include "screens/widgets/Rotate2D.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace LiveOps {

void Rotate2D::Update() {
    const float step = rotationSpeed * Engine::Time::deltaTime();
    transform()->Rotate(Engine::Vector3(0.0f, 0.0f, reversed ? -step : step));
}

} // namespace LiveOps
