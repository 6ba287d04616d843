/*
 * Computes level-dependent values as a base plus a growth that may be capped. GetValue resolves
 * one value from the scalar fields and, for an index of 0 or more, the arrays; the integer,
 * boolean and description forms all go through it. GetValues works from the arrays alone, after
 * copying non-zero scalars into them.
 */
#include "framework/numerics/Attribute.h"

#include "engine/format/NumberFormat.h"
#include "engine/math/Mathf.h"
#include "framework/utilities/MathHelper.h"

namespace Zandu::RPGBase {

namespace {

float At(const std::vector<float>& array, size_t index) {
    if (array.empty()) return 0.0f;
    return index < array.size() ? array[index] : array.back();
}

// Growth is counted from the unlock level, or from level 1 without one. With base 10, unlock 3,
// increase 2 and cap 5, level 8 grows by 10, is capped to 5 and gives 15.
float Grown(float base, float unlockLevel, float inc, float cap, int32_t pLevel) {
    float g = unlockLevel > 0.0f ? inc * (static_cast<float>(pLevel) - unlockLevel)
                                 : inc * static_cast<float>(pLevel - 1);
    return base + ((cap > 0.0f && cap < g) ? cap : g);
}

} // namespace

std::string AttributeParseExtenstion::Text(float v) { return Engine::NumberFormat::ToString(v); }

float Attribute::GetValue(int32_t pLevel, int32_t pIndex) const {
    float base = value;
    int32_t u = unlock;
    float inc = increase;
    float cap = max;
    if (pIndex >= 0) {
        size_t i = static_cast<size_t>(pIndex);
        if (base == 0.0f) base = At(values, i);
        if (u == 0) u = Engine::Mathf::ToInt32(At(unlocks, i));
        if (inc == 0.0f) inc = At(increases, i);
        if (cap == 0.0f) cap = At(maxes, i);
    }
    // With no unlock level, u is 0, so the second test also turns negative levels into 0.
    if (pLevel == 0 || u > pLevel) return 0.0f;
    float g = u > 0 ? inc * static_cast<float>(pLevel - u) : inc * static_cast<float>(pLevel - 1);
    return base + ((cap > 0.0f && cap < g) ? cap : g);
}

std::vector<float> Attribute::GetValues(int32_t pLevel) {
    if (value != 0.0f) values = {value};
    if (unlock != 0) unlocks = {static_cast<float>(unlock)};
    if (increase != 0.0f) increases = {increase};
    if (max != 0.0f) maxes = {max};
    if (values.empty()) return {0.0f};
    // The result is as long as `values`, and its entries stay 0 for levels of 0 or less.
    std::vector<float> out(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (pLevel <= 0) continue;
        // An array shorter than `values` counts as 0 here, whereas GetValue repeats its last
        // entry.
        float u = i < unlocks.size() ? unlocks[i] : 0.0f;
        float cap = i < maxes.size() ? maxes[i] : 0.0f;
        float inc = i < increases.size() ? increases[i] : 0.0f;
        out[i] = Grown(values[i], u, inc, cap, pLevel);
    }
    return out;
}

int32_t Attribute::GetIntValue(int32_t pLevel, int32_t pValueIndex) const {
    return Engine::Mathf::RoundToInt(GetValue(pLevel, pValueIndex));
}

bool Attribute::GetBoolValue(int32_t pLevel, int32_t pValueIndex) const {
    return GetValue(pLevel, pValueIndex) >= 1.0f;
}

std::string Attribute::GetDescription(int32_t pLevel, int32_t pNextLevel, int32_t pValueIndex) const {
    float v = GetValue(pLevel, pValueIndex);
    if (pNextLevel != pLevel) {
        float n = GetValue(pNextLevel, pValueIndex);
        // The unrounded values are compared; 10 growing to 12.5 shows 10 with +2.5.
        if (n != v) {
            return AttributeParseExtenstion::Text(MathHelper::Round(v, 2)) + " (<color=#299110>+" +
                   AttributeParseExtenstion::Text(MathHelper::Round(n - v, 2)) + "</color>)";
        }
    }
    return AttributeParseExtenstion::Text(v);
}

} // namespace Zandu::RPGBase
