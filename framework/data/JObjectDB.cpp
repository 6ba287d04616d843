#include "framework/data/JObjectDB.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/JsonHelper.h"
#include "framework/data/DataFiles.h"
#include "framework/data/ImportDocument.h"
#include "framework/runtime/DateTime.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::JObject {

using Engine::PlayerPrefs;

std::vector<std::pair<std::string, std::shared_ptr<JObjectData>>> JObjectDB::collections;

std::string KeepCorruptTextAside(const std::string& key, const std::string& text, const std::string& reason) {
    std::string backupKey = key + std::string(JObjectDB::CORRUPT_SUFFIX);
    for (int n = 2; PlayerPrefs::HasKey(backupKey); ++n) {
        if (PlayerPrefs::GetString(backupKey) == text) break; // the same text is kept aside already
        backupKey = key + std::string(JObjectDB::CORRUPT_SUFFIX) + std::to_string(n);
    }
    // Saved at once: the caller is about to replace the text, and saves land in order, so the copy reaches the
    // disk no later than the replacement does.
    PlayerPrefs::SetString(backupKey, text);
    PlayerPrefs::Save();
    Engine::Log::Error("Save data '" + key + "' is unreadable (" + reason + "); kept aside under '" + backupKey + "'");
    return backupKey;
}

// --- records ------------------------------------------------------------------------------------------------

JObjectData* JObjectDB::GetCollection(const std::string& key) { return GetCollectionShared(key).get(); }

std::shared_ptr<JObjectData> JObjectDB::GetCollectionShared(const std::string& key) {
    for (auto& [k, record] : collections)
        if (k == key) return record;
    return nullptr;
}

std::shared_ptr<JObjectData> JObjectDB::Register(const std::string& key, std::shared_ptr<JObjectData> record) {
    for (auto& [k, existing] : collections)
        if (k == key) {
            existing = record;
            return record;
        }
    collections.emplace_back(key, record);
    return record;
}

void JObjectDB::LogOverwrite(const std::string& key) { Debug::LogError("Overwrite the existed Collection: " + key); }

bool JObjectDB::LoadOrKeepAside(JObjectData& record) {
    const std::string text = PlayerPrefs::GetString(record.key);
    if (record.Load()) return true; // the record's own Load (an override may complete what it read)
    std::string error;
    // An unreadable text fails again here, leaving the record untouched, and says why.
    if (!text.empty() && !record.ReadFields(text, error)) KeepCorruptTextAside(record.key, text, error);
    return false;
}

// --- key list -----------------------------------------------------------------------------------------------

std::vector<std::string> JObjectDB::GetSavedCollectionKeys() {
    const std::string key(COLLECTIONS);
    const std::string text = PlayerPrefs::GetString(key);
    if (text.empty()) return {};
    auto list = JsonHelper::ToList<std::string>(text); // logs the element type when unreadable
    if (!list) {
        KeepCorruptTextAside(key, text, "not a JSON array of texts");
        return {};
    }
    // A list merged or edited by hand may repeat a key; each key is answered once, in first-seen order.
    std::vector<std::string> unique;
    for (auto& k : *list)
        if (std::find(unique.begin(), unique.end(), k) == unique.end()) unique.push_back(std::move(k));
    return unique;
}

void JObjectDB::SaveCollectionKey(const std::string& pKey) {
    std::vector<std::string> keys = GetSavedCollectionKeys();
    if (std::find(keys.begin(), keys.end(), pKey) != keys.end()) return;
    keys.push_back(pKey);
    PlayerPrefs::SetString(std::string(COLLECTIONS), JsonHelper::ToJson(keys));
}

void JObjectDB::SaveCollectionKeys(const std::vector<std::string>& newKeys) {
    std::vector<std::string> keys = GetSavedCollectionKeys();
    for (const auto& k : newKeys)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    PlayerPrefs::SetString(std::string(COLLECTIONS), JsonHelper::ToJson(keys));
}

std::vector<std::string> JObjectDB::GetCollectionKeys() {
    if (collections.empty()) return GetSavedCollectionKeys();
    std::vector<std::string> keys;
    for (const auto& [k, record] : collections) keys.push_back(k);
    return keys;
}

// --- whole store --------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> JObjectDB::GetAllData() {
    // Live records may hold changes not yet written, so they win over the stored texts; without a registry
    // (tools) the store is all there is.
    std::vector<std::pair<std::string, std::string>> all;
    if (!collections.empty()) {
        for (const auto& [k, record] : collections)
            if (record) all.emplace_back(k, record->ToJson(false));
        return all;
    }
    for (const auto& k : GetSavedCollectionKeys()) {
        std::string text = PlayerPrefs::GetString(k);
        if (!text.empty()) all.emplace_back(k, std::move(text));
    }
    return all;
}

std::string JObjectDB::ToJson() {
    Engine::OrderedJson document = Engine::OrderedJson::object();
    for (auto& [k, text] : GetAllData()) document[k] = text;
    return document.dump();
}

void JObjectDB::CopyAllData() { Debug::Log(ToJson()); }

void JObjectDB::Save() {
    for (auto& [k, record] : collections)
        if (record) record->Save(false);
}

void JObjectDB::Reload() {
    for (auto& [k, record] : collections)
        if (record) record->Load();
}

void JObjectDB::Delete(const std::string& key) {
    std::vector<std::string> keys = GetSavedCollectionKeys();
    auto it = std::find(keys.begin(), keys.end(), key);
    // Only a listed key's entry is ours to delete; an unlisted one may belong to another store.
    if (it != keys.end()) {
        keys.erase(it);
        PlayerPrefs::SetString(std::string(COLLECTIONS), JsonHelper::ToJson(keys));
        PlayerPrefs::DeleteKey(key);
    }
    collections.erase(std::remove_if(collections.begin(), collections.end(), [&](const auto& e) { return e.first == key; }),
                      collections.end());
}

void JObjectDB::DeleteAll() {
    for (const auto& k : GetSavedCollectionKeys()) PlayerPrefs::DeleteKey(k);
    collections.clear();
}

bool JObjectDB::Import(const std::string& jsonData) {
    const auto members = ImportDocument::Read(jsonData, ImportDocument::Form::ObjectOfTexts, JObjectDB::IMPORT_REFUSED);
    if (!members) return false;
    std::vector<std::string> keys;
    for (const auto& [k, text] : *members) {
        PlayerPrefs::SetString(k, text);
        if (auto record = GetCollectionShared(k)) record->Load(text);
        keys.push_back(k);
    }
    // One key-list write and one flush for the whole document: the import lands as a single transaction.
    SaveCollectionKeys(keys);
    PlayerPrefs::Save();
    return true;
}

// --- backup files -------------------------------------------------------------------------------------------

std::string JObjectDB::BackupFileName(int year, int month, int day, int hour, int minute) {
    const std::string id = Engine::Application::identifier();
    std::string prefix;
    // "com.qz.gulpex" names its backups "gulpex_..."; the year is written without its century.
    if (!id.empty()) {
        const auto dot = id.find_last_of('.');
        prefix = (dot == std::string::npos ? id : id.substr(dot + 1)) + "_";
    }
    return prefix + fmt::format("{}{:02}{:02}_{:02}h{:02}", year % 100, month, day, hour, minute);
}

std::string JObjectDB::GetFilePath(const std::string& fileName) {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / (fileName + ".json")).string();
}

bool JObjectDB::Backup(const std::string& customFileName, bool openDirectory) {
    std::string name = customFileName;
    if (name.empty()) {
        const DateTime now = DateTime::Now();
        name = BackupFileName(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute());
    } else if (!DataFiles::IsPlainFileName(name)) {
        Engine::Log::Error("Save backup refused: '" + name + "' is not a plain file name");
        return false;
    }
    return DataFiles::WriteText(GetFilePath(name), ToJson());
}

bool JObjectDB::Restore(const std::string& filePath) {
    auto text = DataFiles::ReadTextInDataFolder(filePath);
    if (!text) return false;
    // An empty file is an empty backup: nothing to restore, and nothing wrong.
    if (text->empty()) return true;
    return Import(*text);
}

void JObjectDB::ClearRegistry() { collections.clear(); }

} // namespace Zandu::Data::JObject
