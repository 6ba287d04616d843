#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "framework/numerics/Attribute.h"
#include "framework/numerics/Mod.h"
#include "framework/numerics/ModsContainer.h"
#include "framework/utilities/Debug.h"

namespace Zandu::RPGBase {

/// A list of attributes (Attribute or a kind of it) with look-ups by id and the modifiers they grant.
template <class T>
class AttributesCollection {
public:
    /// The attributes.
    std::vector<T> Attributes;

    GULMORA_RECORD(Attributes)

    virtual ~AttributesCollection() = default;

    // ---- Look-ups ----
    /// The first attribute with pId, else null.
    T* GetAtt(int32_t pId) {
        for (T& a : Attributes)
            if (a.id == pId) return &a;
        return nullptr;
    }
    /// The first attribute with pId, else null.
    const T* GetAtt(int32_t pId) const {
        for (const T& a : Attributes)
            if (a.id == pId) return &a;
        return nullptr;
    }
    /// Its `value` field, else pDefault.
    float GetAttValue(int32_t pId, float pDefault) const {
        const T* a = GetAtt(pId);
        return a ? a->value : pDefault;
    }
    /// Its GetValue(pLevel, -1), else pDefault.
    float GetAttValue(int32_t pId, int32_t pLevel, float pDefault) const {
        const T* a = GetAtt(pId);
        return a ? a->GetValue(pLevel, -1) : pDefault;
    }
    /// Its GetValues(pLevel); an unknown id logs an error and gives an empty list.
    std::vector<float> GetAttValues(int32_t pId, int32_t pLevel) {
        T* a = GetAtt(pId);
        if (!a) {
            Debug::LogError("Attribute not found: " + std::to_string(pId));
            return {};
        }
        return a->GetValues(pLevel);
    }
    /// Its `value` rounded halves to even, else pDefault.
    int32_t GetAttIntValue(int32_t pId, int32_t pDefault) const {
        const T* a = GetAtt(pId);
        return a ? Engine::Mathf::RoundToInt(a->value) : pDefault;
    }
    /// Its GetValue(pLevel, -1) rounded halves to even, else pDefault.
    int32_t GetAttIntValue(int32_t pId, int32_t pLevel, int32_t pDefault) const {
        const T* a = GetAtt(pId);
        return a ? Engine::Mathf::RoundToInt(a->GetValue(pLevel, -1)) : pDefault;
    }
    /// Its `value` >= 1, else pDefault.
    bool GetAttBoolValue(int32_t pId, bool pDefault) const {
        const T* a = GetAtt(pId);
        return a ? a->value >= 1.0f : pDefault;
    }
    /// Its GetValue(pLevel, -1) >= 1, else pDefault.
    bool GetAttBoolValue(int32_t pId, int32_t pLevel, bool pDefault) const {
        const T* a = GetAtt(pId);
        return a ? a->GetValue(pLevel, -1) >= 1.0f : pDefault;
    }
    /// "Id:{0}, Value:{1}" per attribute, joined by "/".
    std::string LogValues() const {
        std::string out;
        for (size_t i = 0; i < Attributes.size(); ++i) {
            if (i > 0) out += '/';
            out += "Id:" + std::to_string(Attributes[i].id) + ", Value:" +
                   AttributeParseExtenstion::Text(Attributes[i].value);
        }
        return out;
    }
    /// Sum of GetValue(pLevel, -1) per id.
    std::map<int32_t, float> AssembleAtts(int32_t pLevel) const {
        std::map<int32_t, float> out;
        for (const T& a : Attributes) out[a.id] += a.GetValue(pLevel, -1);
        return out;
    }

    // ---- Modifiers ----
    /// One modifier per attribute: its `values` when it has entries, else its `value`.
    virtual std::vector<Mod> GetMods() const {
        std::vector<Mod> out;
        for (const T& a : Attributes) out.push_back(a.values.empty() ? Mod(a.id, a.value) : Mod(a.id, a.values));
        return out;
    }
    /// One modifier per attribute with GetValues(pLevel).
    virtual std::vector<Mod> GetMods(int32_t pLevel) {
        std::vector<Mod> out;
        for (T& a : Attributes) out.emplace_back(a.id, a.GetValues(pLevel));
        return out;
    }
    /// GetValues(pLevel) per id, arrays of equal ids added element by element.
    virtual ModValuesMap GetModsDict(int32_t pLevel) {
        ModValuesMap out;
        for (T& a : Attributes) AddInto(out, a.id, a.GetValues(pLevel));
        return out;
    }
    /// GetMods(pNextLevel) when pLevel is 0; else per attribute GetValues(pNextLevel) - GetValues(pLevel).
    virtual std::vector<Mod> GetModsFromTo(int32_t pLevel, int32_t pNextLevel) {
        if (pLevel == 0) return GetMods(pNextLevel);
        std::vector<Mod> out;
        for (T& a : Attributes) out.emplace_back(a.id, Difference(a, pLevel, pNextLevel));
        return out;
    }
    /// GetModsDict(pToLevel) when pFromLevel is 0; else the differences, summed by id.
    virtual ModValuesMap GetModsFromToDict(int32_t pFromLevel, int32_t pToLevel) {
        if (pFromLevel == 0) return GetModsDict(pToLevel);
        ModValuesMap out;
        for (T& a : Attributes) AddInto(out, a.id, Difference(a, pFromLevel, pToLevel));
        return out;
    }

    /// True when every attribute here finds attributes of pOther with its id, all with the same value,
    /// increase, values and increases (unlock and max are not compared).
    bool IsEqual(const AttributesCollection<T>& pOther) const {
        for (const T& a : Attributes) {
            bool found = false;
            for (const T& b : pOther.Attributes) {
                if (b.id != a.id) continue;
                found = true;
                if (b.value != a.value || b.increase != a.increase || b.values != a.values ||
                    b.increases != a.increases)
                    return false;
            }
            if (!found) return false;
        }
        return true;
    }

private:
    static std::vector<float> Difference(T& a, int32_t from, int32_t to) {
        std::vector<float> high = a.GetValues(to);
        std::vector<float> low = a.GetValues(from);
        for (size_t i = 0; i < high.size() && i < low.size(); ++i) high[i] -= low[i];
        return high;
    }
    static void AddInto(ModValuesMap& map, int32_t id, const std::vector<float>& values) {
        std::vector<float>* sum = map.Find(id);
        if (!sum) {
            map[id] = values;
            return;
        }
        if (sum->size() < values.size()) sum->resize(values.size(), 0.0f);
        for (size_t i = 0; i < values.size(); ++i) (*sum)[i] += values[i];
    }
};

} // namespace Zandu::RPGBase
