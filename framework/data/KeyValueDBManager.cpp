/*
 * Takes the registered groups through loading, saving and reloading, collection by collection in
 * registration order. A save has two stages: groups stage their changed fields into their
 * collections, then the collections write themselves to storage. One coroutine handle tracks the
 * delayed save, so a new request replaces a waiting one.
 */
#include "framework/data/KeyValueDBManager.h"

#include <fmt/format.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

// Runs before the new group joins the list, so a group is not compared with itself.
void KeyValueDBManager::ReportDuplicates(const std::vector<DataGroup*>& groups, int id) {
    for (DataGroup* group : groups)
        if (group->Id() == id) Debug::LogError(fmt::format("Main Data Group with id {0} is already existed", id));
}

void KeyValueDBManager::Init() {
    Load();
    PostLoad();
}

void KeyValueDBManager::Load() {
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups) group->Load("", name);
}

void KeyValueDBManager::PostLoad() {
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups) group->PostLoad();
}

void KeyValueDBManager::Reload() {
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups) group->Reload();
}

void KeyValueDBManager::Save(bool now) {
    if (m_pendingSave) {
        StopCoroutine(m_pendingSave);
        m_pendingSave = {};
    }
    if (now) {
        SaveNow();
        return;
    }
    // Requests at 0 s and 3 s lead to a single save at 8 s, because the second cancels the first.
    m_pendingSave = StartCoroutine(SaveWithDelay(MIN_TIME_BETWEEN_SAVES));
}

Engine::IEnumerator KeyValueDBManager::SaveWithDelay(float delay) {
    // The switch is read only before the wait; turning it off later does not stop a save already
    // waiting.
    if (!m_EnabledAutoSave) {
        m_pendingSave = {};
        co_return;
    }
    co_yield Engine::WaitForSeconds(delay);
    // Cleared before saving, so that a Save call made from PostSave does not try to stop this
    // running coroutine.
    m_pendingSave = {};
    SaveNow();
}

void KeyValueDBManager::SaveNow() {
    std::vector<std::pair<KeyValueCollection*, DataGroup*>> changed;
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups)
            if (group->Stage()) changed.emplace_back(KeyValueDB::GetCollection(name), group);
    // A collection listed twice is written once: its first Save clears the change mark that the
    // second one tests.
    for (auto& [collection, group] : changed)
        if (collection) collection->Save(false);
    Engine::PlayerPrefs::Save();
    PostSave();
}

void KeyValueDBManager::Import(const std::string& jsonData) {
    KeyValueDB::ImportData(jsonData);
    Reload();
}

void KeyValueDBManager::OnApplicationPause(bool paused) {
    // Groups are told first, so that changes they make here are still staged by the save below.
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups) group->OnApplicationPaused(paused);
    if (paused) {
        Save(true);
        Engine::PlayerPrefs::Flush(); // the app may be stopped without notice while paused
    }
}

void KeyValueDBManager::OnApplicationQuit() {
    for (auto& [name, groups] : m_mainGroups)
        for (DataGroup* group : groups) group->OnApplicationQuit();
    Save(true);
    Engine::PlayerPrefs::Flush();
}

} // namespace Zandu::Data::KeyValue
