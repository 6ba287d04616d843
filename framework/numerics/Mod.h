#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace Zandu::RPGBase {

/// A modifier: an identifier and the values it adds to the totals of that identifier. Ordered by id.
class Mod {
public:
    /// Modifier identifier.
    int32_t id = 0;
    /// The values added to the totals of id.
    std::vector<float> values;

    GULMORA_RECORD(id, values)

    Mod() = default;
    /// A modifier with one value.
    Mod(int32_t pId, float pValue) : id(pId), values{pValue} {}
    /// A modifier with these values.
    Mod(int32_t pId, std::vector<float> pValues) : id(pId), values(std::move(pValues)) {}
    virtual ~Mod() = default;

    /// The first value (0 when there is none).
    float value() const { return values.empty() ? 0.0f : values[0]; }
    /// Sets the first value.
    void SetValue(float pValue) {
        if (values.empty()) values.resize(1);
        values[0] = pValue;
    }

    /// -1, 0 or 1 by id.
    virtual int32_t CompareTo(const Mod& other) const { return id < other.id ? -1 : (id > other.id ? 1 : 0); }
    /// Advances the modifier by pDeltaTime seconds (nothing for a plain modifier).
    virtual void Update(float pDeltaTime) {}
    /// Whether its values belong in the totals (always for a plain modifier).
    virtual bool IsActive() const { return true; }
};

/// A modifier granted for `duration` seconds, then (with a cooldown) paused for `cooldown` seconds and
/// granted again, cycling while its owner updates it.
class TimedMod : public Mod {
public:
    /// What granted it.
    int32_t sourceId = 0;
    /// Seconds it stays active per cycle.
    float duration = 0.0f;
    /// Seconds it pauses between cycles (0 = a single cycle).
    float cooldown = 0.0f;
    /// Whether its values are in the container's totals now.
    bool added = false;

    GULMORA_RECORD_DERIVED(Mod, sourceId, duration, cooldown, added)

    TimedMod() = default;
    /// A timed modifier with one value.
    TimedMod(int32_t pSourceId, int32_t pId, float pValue, float pDuration, float pCooldown)
        : TimedMod(pSourceId, pId, std::vector<float>{pValue}, pDuration, pCooldown) {}
    /// A timed modifier with these values.
    TimedMod(int32_t pSourceId, int32_t pId, std::vector<float> pValues, float pDuration, float pCooldown)
        : Mod(pId, std::move(pValues)), sourceId(pSourceId), duration(pDuration), cooldown(pCooldown),
          m_tempDuration(pDuration), m_tempCooldown(pCooldown) {}
    /// A timed modifier without a source.
    TimedMod(int32_t pId, std::vector<float> pValues, float pDuration, float pCooldown)
        : TimedMod(0, pId, std::move(pValues), pDuration, pCooldown) {}

    /// Restarts both counters from duration and cooldown.
    void Reset() {
        m_tempDuration = duration;
        m_tempCooldown = cooldown;
    }
    /// Counts the active time down, then the cooldown; a finished cooldown starts a new active time.
    void Update(float pDeltaTime) override;
    /// Active while the remaining duration is 0 or more.
    bool IsActive() const override { return m_tempDuration >= 0.0f; }
    /// Seconds of active time left.
    float RemainingDuration() const { return m_tempDuration; }
    /// Seconds of cooldown left.
    float RemainingCooldown() const { return m_tempCooldown; }

private:
    float m_tempDuration = 0.0f;
    float m_tempCooldown = 0.0f;
};

/// A modifier that stays while its source grants it.
class LinkedMod : public Mod {
public:
    /// What grants it.
    int32_t sourceId = 0;

    GULMORA_RECORD_DERIVED(Mod, sourceId)

    LinkedMod() = default;
    /// A linked modifier with one value.
    LinkedMod(int32_t pSourceId, int32_t pId, float pValue) : Mod(pId, pValue), sourceId(pSourceId) {}
    /// A linked modifier with these values.
    LinkedMod(int32_t pSourceId, int32_t pId, std::vector<float> pValues)
        : Mod(pId, std::move(pValues)), sourceId(pSourceId) {}
};

} // namespace Zandu::RPGBase
