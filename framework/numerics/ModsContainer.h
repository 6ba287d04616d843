#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/numerics/Mod.h"

namespace Zandu::RPGBase {

/// Value arrays by modifier id, kept in the order the ids were first added.
class ModValuesMap {
public:
    /// One id and its values.
    using Entry = std::pair<int32_t, std::vector<float>>;

    /// The values of pId, or null.
    const std::vector<float>* Find(int32_t pId) const;
    /// The values of pId, or null.
    std::vector<float>* Find(int32_t pId);
    /// The values of pId, created empty when missing.
    std::vector<float>& operator[](int32_t pId);
    /// Whether pId has values.
    bool Contains(int32_t pId) const { return Find(pId) != nullptr; }
    /// Number of ids.
    size_t size() const { return m_entries.size(); }
    /// Whether no id has values.
    bool empty() const { return m_entries.empty(); }
    /// Entries in insertion order.
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    /// End of the entries.
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

/// Sums modifiers by id: plain ones added and removed by callers, timed ones that switch themselves on and
/// off as the owner calls Update with its frame time, and linked ones that stay while their source grants
/// them. The totals array of an id belongs to the container. Callbacks run synchronously.
class ModsContainer {
public:
    /// Raised after one modifier was added or removed with notification.
    std::function<void(const Mod&)> onModChanged;
    /// Raised after a batch was added or removed.
    std::function<void(const std::vector<Mod>&)> onModsChanged;
    /// The totals per modifier id.
    ModValuesMap mods;
    /// Timed modifiers, active or cooling down.
    std::vector<TimedMod> timedMods;
    /// Linked modifiers.
    std::vector<LinkedMod> fixedMods;

    GULMORA_RECORD(timedMods, fixedMods)

    virtual ~ModsContainer() = default;

    // ---- Plain modifiers ----
    /// Adds pValues to the totals of pModId and raises onModChanged.
    void AddMod(int32_t pModId, const std::vector<float>& pValues) { AddMod(pModId, pValues, true); }
    /// Adds every entry without single notifications, then raises onModsChanged once (in the map's order).
    void AddMods(const ModValuesMap& pMods);
    /// Adds every modifier, then raises onModsChanged once with the same list.
    void AddMods(const std::vector<Mod>& pMods);
    /// Subtracts pValues from the totals of pModId (the entry stays, even at zero) and raises onModChanged.
    void RemoveMod(int32_t pModId, const std::vector<float>& pValues) { RemoveMod(pModId, pValues, true); }
    /// Subtracts every modifier, then raises onModsChanged once with the same list.
    void RemoveMods(const std::vector<Mod>& pMods);

    // ---- Timed modifiers ----
    /// Starts a timed modifier; one of the same source and id is replaced and restarted (applied again by
    /// the next Update), a new one is applied at once.
    void AddTimedMod(int32_t pSourceId, int32_t pModId, float pValue, float pDuration, float pCooldown) {
        AddTimedMod(pSourceId, pModId, std::vector<float>{pValue}, pDuration, pCooldown);
    }
    /// The same with several values.
    void AddTimedMod(int32_t pSourceId, int32_t pModId, const std::vector<float>& pValues, float pDuration,
                     float pCooldown);
    /// Removes the first timed modifier of that source and id (and its values when applied); false when none.
    bool RemoveTimedMod(int32_t pSourceId, int32_t pModId);
    /// Advances every timed modifier by pDeltaTime seconds, last to first, applying and removing values as
    /// they turn active or inactive; one without cooldown leaves the list when it ends.
    void Update(float pDeltaTime);

    // ---- Linked modifiers ----
    /// Grants a linked modifier; one of the same source and id has its values replaced in the totals.
    void AddLinkedMod(int32_t pSourceId, int32_t pModId, float pValue) {
        AddLinkedMod(pSourceId, pModId, std::vector<float>{pValue});
    }
    /// The same with several values.
    void AddLinkedMod(int32_t pSourceId, int32_t pModId, const std::vector<float>& pValues);
    /// Removes the first linked modifier of that source and id and its values; false when none.
    bool RemoveLinkedMod(int32_t pSourceId, int32_t pModId);

protected:
    /// Adds to the totals (a new id gets a copy of the values).
    virtual void AddModAndValues(int32_t pModId, const std::vector<float>& pValues);
    /// AddModAndValues, then onModChanged when pSendEvent.
    virtual void AddMod(int32_t pModId, const std::vector<float>& pValues, bool pSendEvent);
    /// Subtracts from the totals of an id that has them; nothing for an unknown id.
    virtual void RemoveModAndValues(int32_t pModId, const std::vector<float>& pValues);
    /// RemoveModAndValues, then onModChanged when pSendEvent.
    void RemoveMod(int32_t pId, const std::vector<float>& pValues, bool pSendEvent);
};

} // namespace Zandu::RPGBase
