#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace Engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // When the two modes differ, the one later in the list (Average, Minimum, Multiply, Maximum) wins.
    switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

} // namespace Engine
