#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace Zandu::RPGBase {

/// A level-dependent value authored as data: a base value that grows per level from an unlock level, with
/// the growth capped. The scalar fields describe one value; the arrays describe several values (index 0, 1,
/// ...) of the same attribute.
struct Attribute {
    /// Attribute identifier.
    int32_t id = 0;
    /// Base value.
    float value = 0.0f;
    /// Level at which the attribute starts to count (0 = from level 1).
    int32_t unlock = 0;
    /// Growth per level.
    float increase = 0.0f;
    /// Cap of the growth (0 = no cap); it limits the growth, not the total.
    float max = 0.0f;
    /// Per-index base values.
    std::vector<float> values;
    /// Per-index growth per level.
    std::vector<float> increases;
    /// Per-index unlock levels.
    std::vector<float> unlocks;
    /// Per-index growth caps.
    std::vector<float> maxes;

    GULMORA_RECORD(id, value, unlock, increase, max, values, increases, unlocks, maxes)

    virtual ~Attribute() = default;

    /// The value at pLevel; a negative pIndex uses the scalar fields only, otherwise each scalar that is 0 is
    /// taken from its array at pIndex (the last entry when pIndex is past the end). 0 at level 0 and below
    /// the unlock level.
    virtual float GetValue(int32_t pLevel, int32_t pIndex) const;
    /// One value per index at pLevel. Non-zero scalar fields first replace their arrays with one-element
    /// arrays (a change that stays on the attribute); no unlock test is applied.
    virtual std::vector<float> GetValues(int32_t pLevel);
    /// GetValue rounded to the nearest integer, halves to even.
    virtual int32_t GetIntValue(int32_t pLevel, int32_t pValueIndex) const;
    /// GetValue >= 1.
    virtual bool GetBoolValue(int32_t pLevel, int32_t pValueIndex) const;
    /// "v (<color=#299110>+d</color>)" when the value changes from pLevel to pNextLevel (both rounded to 2
    /// decimals), otherwise the value's text.
    virtual std::string GetDescription(int32_t pLevel, int32_t pNextLevel, int32_t pValueIndex) const;
};

/// Operations on a list of attributes (of Attribute or a kind of it).
struct AttributeParseExtenstion {
    /// "Id:{0}, Value:{1}, Increase:{2}, Max:{3}" per attribute, joined by "\n".
    template <class T>
    static std::string LogValues(const std::vector<T>& attributes);
    /// GetValue(pLevel, -1) of the first attribute with pId, else 0.
    template <class T>
    static float GetValueOf(const std::vector<T>& attributes, int32_t pId, int32_t pLevel) {
        const T* a = Find(attributes, pId);
        return a ? a->GetValue(pLevel, -1) : 0.0f;
    }
    /// The first attribute with pId, else null.
    template <class T>
    static const T* Find(const std::vector<T>& attributes, int32_t pId) {
        for (const T& a : attributes)
            if (a.id == pId) return &a;
        return nullptr;
    }
    /// The default text of a float (shared by the log lines of the toolkit).
    static std::string Text(float v);
};

template <class T>
std::string AttributeParseExtenstion::LogValues(const std::vector<T>& attributes) {
    std::string out;
    for (size_t i = 0; i < attributes.size(); ++i) {
        const T& a = attributes[i];
        if (i > 0) out += '\n';
        out += "Id:" + std::to_string(a.id) + ", Value:" + Text(a.value) + ", Increase:" + Text(a.increase) +
               ", Max:" + Text(a.max);
    }
    return out;
}

} // namespace Zandu::RPGBase
