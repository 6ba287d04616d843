#pragma once

#include <string>

namespace Engine {

/// How the values of two touching colliders are combined. When the two colliders ask for different
/// modes, the later one in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine {
    Average,  ///< (a + b) / 2
    Minimum,  ///< min(a, b)
    Multiply, ///< a × b
    Maximum,  ///< max(a, b)
};

/// Surface values of a collider. Shared between colliders by `std::shared_ptr`; a change is seen by
/// the next contact computed. A collider without a material uses friction 0.6 and no bounce.
struct PhysicMaterial {
    /// Name for logs and tools.
    std::string name;
    /// Friction while sliding, usually 0..1.
    float dynamicFriction = 0.6f;
    /// Friction at rest, usually 0..1 (the simulation uses one friction value: the dynamic one).
    float staticFriction = 0.6f;
    /// Restitution: 0 no bounce, 1 full bounce.
    float bounciness = 0.0f;
    /// How frictions combine.
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    /// How bounciness combines.
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Combines two values by the winning mode of `a` and `b`.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

} // namespace Engine
