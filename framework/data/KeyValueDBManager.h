#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/data/FunData.h"

namespace Zandu::Data::KeyValue {

/// The scene component that owns the top groups of the key-value save data: loads them, and writes them at
/// once, 5 s after the last request, at pause and at quit. A program derives its manager, creates its
/// collections and groups, registers them with `AddMainDataGroup` and calls `Init`.
class KeyValueDBManager : public Engine::MonoBehaviour {
public:
    /// Seconds of scaled time a delayed save waits.
    static constexpr float MIN_TIME_BETWEEN_SAVES = 5.0f;

    /// Loads every registered group (key = its id) and runs the post-load step.
    virtual void Init();
    /// With `now`, saves at once; otherwise (re)starts the delayed save. Cancels a pending delayed save.
    virtual void Save(bool now);
    /// Run after every completed save.
    virtual void PostSave() {}
    /// Imports an export document, then reloads every record.
    void Import(const std::string& jsonData);
    /// Turns the delayed save on or off.
    void EnableAutoSave(bool value) { m_EnabledAutoSave = value; }
    /// Stages every group, saves the collections that changed, flushes and runs `PostSave`.
    void SaveNow();
    /// Loads every group.
    void Load();
    /// Post-loads every group.
    void PostLoad();
    /// Reloads every group.
    void Reload();
    /// Whether a delayed save is pending.
    bool HasPendingSave() const { return static_cast<bool>(m_pendingSave); }

protected:
    /// Registers a top group under the collection's name (a duplicate id is logged, and registered anyway).
    template <class T>
    T* AddMainDataGroup(T* pDataGroup, KeyValueCollection* pSaver) {
        const std::string& key = pSaver->idString();
        for (auto& [name, groups] : m_mainGroups)
            if (name == key) {
                ReportDuplicates(groups, pDataGroup->Id());
                groups.push_back(pDataGroup);
                return pDataGroup;
            }
        m_mainGroups.push_back({key, {pDataGroup}});
        return pDataGroup;
    }
    /// The delayed save.
    Engine::IEnumerator SaveWithDelay(float delay);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Gates the delayed save.
    bool m_EnabledAutoSave = true;
    /// Top groups by collection name, in registration order.
    std::vector<std::pair<std::string, std::vector<DataGroup*>>> m_mainGroups;

private:
    static void ReportDuplicates(const std::vector<DataGroup*>& groups, int id);
    Engine::Coroutine m_pendingSave;
};

} // namespace Zandu::Data::KeyValue
