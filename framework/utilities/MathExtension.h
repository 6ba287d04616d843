#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <cstdint>
#include <string>

namespace Engine {
class Transform;
class Component;
} // namespace Engine

namespace Zandu {

/// Operations called on a single value: sign, rounding, positive angles, distances, approximate equality.
class MathExtension {
public:
    /// 1, -1 or 0.
    static int32_t Sign(int32_t x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
    /// 1, -1, or 0 for zero and NaN.
    static float Sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
    /// Per component 1 when >= 0, else -1 (zero gives 1, NaN gives -1).
    static Engine::Vector3 Sign(Engine::Vector3 pVal);
    /// Each component rounded to pDecimal decimals as MathHelper::Round.
    static Engine::Vector3 Round(Engine::Vector3 pVector, int32_t pDecimal);
    /// 360 added while negative (degrees); 360 and above are returned unchanged.
    static float ToPositiveAngle(float pAngle);
    /// ToPositiveAngle per component.
    static Engine::Vector3 ToPositiveAngle(Engine::Vector3 pAngle);
    /// Euclidean distance.
    static float DistanceTo(Engine::Vector3 pRoot, Engine::Vector3 pTarget) {
        return Engine::Vector3::Distance(pRoot, pTarget);
    }
    /// Distance from the transform's world position.
    static float DistanceTo(const Engine::Transform& pRoot, Engine::Vector3 pTarget);
    /// Distance between the transform's position and the component's transform's position.
    static float DistanceTo(const Engine::Transform& pRoot, const Engine::Component& pTarget);
    /// Per component |b - a| < max(1e-6 * max(|a|, |b|), 8 * float epsilon).
    static bool Approximately(Engine::Vector3 pValue, Engine::Vector3 pRefValue);
    /// The integer vector (pX, pY, pZ); pVector's components are not used.
    static Engine::Vector3Int SetValue(Engine::Vector3Int pVector, int32_t pX, int32_t pY, int32_t pZ) {
        return {pX, pY, pZ};
    }
    /// The same text as MathHelper::IntToBinary.
    static std::string ToBinary(int32_t val, int32_t bits);
};

} // namespace Zandu
