/*
 * Keeps running totals per modifier id by adding arrays element by element when a modifier takes
 * effect and subtracting the same arrays when it ends. Plain, timed and linked modifiers all pass
 * through AddModAndValues and RemoveModAndValues, so the totals match only if what is subtracted
 * equals what was added. Timed entries record in `added` whether their values are currently
 * counted, and Update compares that flag with IsActive to decide what to do. Callbacks run in the
 * middle of these operations and may change the lists, so values are copied and state is settled
 * before notifying.
 */
#include "framework/numerics/ModsContainer.h"

namespace Zandu::RPGBase {

// One call runs one branch, and time left over at a switch is dropped. With duration 2, cooldown 3
// and steps of 1.5, the active time goes 0.5, -1, then the cooldown goes 1.5, 0, which restarts
// the duration at 2. A duration of 0 never drops below zero, so such a modifier stays active.
void TimedMod::Update(float pDeltaTime) {
    if (m_tempDuration > 0.0f) {
        m_tempDuration -= pDeltaTime;
        if (m_tempDuration <= 0.0f) m_tempCooldown = cooldown;
    } else if (m_tempCooldown > 0.0f) {
        m_tempCooldown -= pDeltaTime;
        if (m_tempCooldown <= 0.0f) m_tempDuration = duration;
    }
}

// ---- ModValuesMap ----

const std::vector<float>* ModValuesMap::Find(int32_t pId) const {
    for (const Entry& e : m_entries)
        if (e.first == pId) return &e.second;
    return nullptr;
}

std::vector<float>* ModValuesMap::Find(int32_t pId) {
    for (Entry& e : m_entries)
        if (e.first == pId) return &e.second;
    return nullptr;
}

std::vector<float>& ModValuesMap::operator[](int32_t pId) {
    if (std::vector<float>* found = Find(pId)) return *found;
    // Growing m_entries can move its entries, so pointers and references obtained earlier from
    // Find or this operator may dangle after a new id is added.
    m_entries.emplace_back(pId, std::vector<float>());
    return m_entries.back().second;
}

// ---- totals ----

void ModsContainer::AddModAndValues(int32_t pModId, const std::vector<float>& pValues) {
    std::vector<float>* totals = mods.Find(pModId);
    if (!totals) {
        mods[pModId] = pValues;
        return;
    }
    // Arrays of one id share a length by design; a longer one extends the totals rather than being cut.
    if (totals->size() < pValues.size()) totals->resize(pValues.size(), 0.0f);
    for (size_t i = 0; i < pValues.size(); ++i) (*totals)[i] += pValues[i];
}

void ModsContainer::RemoveModAndValues(int32_t pModId, const std::vector<float>& pValues) {
    std::vector<float>* totals = mods.Find(pModId);
    if (!totals) return;
    // Only the shared length is subtracted, so a longer pValues cannot index past the totals.
    size_t n = totals->size() < pValues.size() ? totals->size() : pValues.size();
    for (size_t i = 0; i < n; ++i) (*totals)[i] -= pValues[i];
}

void ModsContainer::AddMod(int32_t pModId, const std::vector<float>& pValues, bool pSendEvent) {
    AddModAndValues(pModId, pValues);
    if (pSendEvent && onModChanged) onModChanged(Mod(pModId, pValues));
}

void ModsContainer::RemoveMod(int32_t pId, const std::vector<float>& pValues, bool pSendEvent) {
    RemoveModAndValues(pId, pValues);
    if (pSendEvent && onModChanged) onModChanged(Mod(pId, pValues));
}

void ModsContainer::AddMods(const ModValuesMap& pMods) {
    std::vector<Mod> batch;
    for (const auto& [id, values] : pMods) {
        // Passing false holds back the single notification; the batch collects the same entries
        // for the one raised at the end.
        AddMod(id, values, false);
        batch.emplace_back(id, values);
    }
    if (onModsChanged) onModsChanged(batch);
}

void ModsContainer::AddMods(const std::vector<Mod>& pMods) {
    for (const Mod& m : pMods) AddMod(m.id, m.values, false);
    if (onModsChanged) onModsChanged(pMods);
}

void ModsContainer::RemoveMods(const std::vector<Mod>& pMods) {
    for (const Mod& m : pMods) RemoveModAndValues(m.id, m.values);
    if (onModsChanged) onModsChanged(pMods);
}

// ---- timed ----

void ModsContainer::AddTimedMod(int32_t pSourceId, int32_t pModId, const std::vector<float>& pValues,
                                float pDuration, float pCooldown) {
    for (size_t i = 0; i < timedMods.size(); ++i) {
        if (timedMods[i].sourceId != pSourceId || timedMods[i].id != pModId) continue;
        if (timedMods[i].added) {
            // The flag is cleared before RemoveMod notifies, so an Update or removal made from the
            // callback does not subtract these values a second time.
            timedMods[i].added = false;
            std::vector<float> old = timedMods[i].values;
            RemoveMod(pModId, old, true);
        }
        // The callback may have changed the list: find the entry again.
        for (TimedMod& m : timedMods) {
            if (m.sourceId == pSourceId && m.id == pModId) {
                m.cooldown = pCooldown;
                m.duration = pDuration;
                m.values = pValues;
                m.Reset();
                break;
            }
        }
        return;
    }
    timedMods.emplace_back(pSourceId, pModId, pValues, pDuration, pCooldown);
    // A step of zero applies the new entry without using up its time, and also applies any
    // replaced entry still waiting for an Update.
    Update(0.0f);
}

bool ModsContainer::RemoveTimedMod(int32_t pSourceId, int32_t pModId) {
    for (size_t i = 0; i < timedMods.size(); ++i) {
        if (timedMods[i].sourceId != pSourceId || timedMods[i].id != pModId) continue;
        // The copy outlives the erase, and the callback already sees the list without this entry.
        // One that is cooling down has `added` false, its values having been subtracted before.
        TimedMod removed = timedMods[i];
        timedMods.erase(timedMods.begin() + static_cast<std::ptrdiff_t>(i));
        if (removed.added) RemoveMod(removed.id, removed.values, true);
        return true;
    }
    return false;
}

void ModsContainer::Update(float pDeltaTime) {
    // Going backwards lets an entry be erased without skipping another, as those that shift down
    // were already visited.
    for (size_t i = timedMods.size(); i-- > 0;) {
        if (i >= timedMods.size()) continue;  // a callback shortened the list
        TimedMod& m = timedMods[i];
        m.Update(pDeltaTime);
        if (m.IsActive() && !m.added) {
            // Set before AddMod so that a nested Update does not add the values twice; m is not
            // used after the callback, which may reallocate the list.
            m.added = true;
            const int32_t id = m.id;
            const std::vector<float> values = m.values;
            AddMod(id, values, true);
        } else if (!m.IsActive() && m.added) {
            m.added = false;
            const int32_t id = m.id;
            const std::vector<float> values = m.values;
            const bool leaves = m.cooldown == 0.0f;
            if (leaves) timedMods.erase(timedMods.begin() + static_cast<std::ptrdiff_t>(i));
            RemoveMod(id, values, true);
        }
    }
}

// ---- linked ----

void ModsContainer::AddLinkedMod(int32_t pSourceId, int32_t pModId, const std::vector<float>& pValues) {
    for (LinkedMod& m : fixedMods) {
        if (m.sourceId != pSourceId || m.id != pModId) continue;
        std::vector<float> old = m.values;
        // Stored before the two notifications, because either callback could invalidate m.
        m.values = pValues;
        RemoveMod(pModId, old, true);
        AddMod(pModId, pValues, true);
        return;
    }
    AddMod(pModId, pValues, true);
    fixedMods.emplace_back(pSourceId, pModId, pValues);
}

bool ModsContainer::RemoveLinkedMod(int32_t pSourceId, int32_t pModId) {
    for (size_t i = 0; i < fixedMods.size(); ++i) {
        if (fixedMods[i].sourceId != pSourceId || fixedMods[i].id != pModId) continue;
        LinkedMod removed = fixedMods[i];
        fixedMods.erase(fixedMods.begin() + static_cast<std::ptrdiff_t>(i));
        RemoveMod(removed.id, removed.values, true);
        return true;
    }
    return false;
}

} // namespace Zandu::RPGBase
