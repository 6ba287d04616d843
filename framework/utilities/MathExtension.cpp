/*
 * Adds per-component and distance forms on top of the scalar maths. Rounding and binary text go
 * straight to MathHelper, so their rules are kept there; the vector ToPositiveAngle runs the
 * scalar one on x, y and z. Nothing is stored between calls, so order does not matter.
 */
#include "framework/utilities/MathExtension.h"

#include "framework/utilities/MathHelper.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Zandu {

using Engine::Vector3;

Vector3 MathExtension::Sign(Vector3 pVal) {
    // Differs from the scalar Sign overloads at zero: they give 0, this gives 1, so the result has
    // no zero component.
    const auto s = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    return {s(pVal.x), s(pVal.y), s(pVal.z)};
}

Vector3 MathExtension::Round(Vector3 pVector, int32_t pDecimal) { return MathHelper::Round(pVector, pDecimal); }

float MathExtension::ToPositiveAngle(float pAngle) {
    // Negative infinity would never leave the loop below, since adding 360 does not change it. NaN
    // fails each comparison and comes back as it is.
    if (std::isinf(pAngle))
        return std::numeric_limits<float>::quiet_NaN();
    // Whole turns first for a far negative angle: adding 360 to -1e10 changes nothing in single precision.
    if (pAngle < -360.0f * 64.0f)
        pAngle = std::fmod(pAngle, 360.0f);
    // -725 goes to -365, -5 and then 355. A tiny negative such as -1e-9 rounds to exactly 360.
    while (pAngle < 0.0f)
        pAngle += 360.0f;
    return pAngle;
}

Vector3 MathExtension::ToPositiveAngle(Vector3 pAngle) {
    return {ToPositiveAngle(pAngle.x), ToPositiveAngle(pAngle.y), ToPositiveAngle(pAngle.z)};
}

float MathExtension::DistanceTo(const Engine::Transform& pRoot, Vector3 pTarget) {
    return Vector3::Distance(pRoot.position(), pTarget);
}

float MathExtension::DistanceTo(const Engine::Transform& pRoot, const Engine::Component& pTarget) {
    return Vector3::Distance(pRoot.position(), pTarget.transform()->position());
}

bool MathExtension::Approximately(Vector3 pValue, Vector3 pRefValue) {
    for (int i = 0; i < 3; ++i)
        if (!Engine::Mathf::Approximately(pValue[i], pRefValue[i]))
            return false;
    return true;
}

std::string MathExtension::ToBinary(int32_t val, int32_t bits) { return MathHelper::IntToBinary(val, bits); }

} // namespace Zandu
