#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/JObjectData.h"

namespace Zandu::Data::JObject {

/// The registry of the run's save records and the stored list of every record key ever saved, so the whole
/// save can be exported, imported, backed up, restored and deleted without knowing the record types.
///
/// Nothing already saved is lost to bad data: a stored record or key list that cannot be read is kept aside
/// under "<key>.corrupt" (a free variant of it) with a logged error before anything replaces it, and an
/// import of text that is not a JSON object of texts is refused with a logged error. Main thread only.
class JObjectDB {
public:
    /// The preference key of the stored key list.
    static constexpr std::string_view COLLECTIONS = "JObjectDB";
    /// Suffix of the key under which an unreadable stored text is kept aside.
    static constexpr std::string_view CORRUPT_SUFFIX = ".corrupt";
    /// Start of the error logged when an import document is refused.
    static constexpr std::string_view IMPORT_REFUSED = "Save import refused, the local save is kept";

    /// The registry: key and live record, in order of creation.
    static std::vector<std::pair<std::string, std::shared_ptr<JObjectData>>> collections;

    // --- records -------------------------------------------------------------------------------------------
    /// The record of `key`: registered (reused, with the error "Overwrite the existed Collection: " + key,
    /// when it is registered already) and loaded from its stored entry; a copy of `defaultVal` when nothing
    /// could be loaded. The key joins the stored key list. Null when a record of another type is registered
    /// under `key`.
    template <class T>
    static std::shared_ptr<T> CreateCollection(const std::string& key, const T* defaultVal = nullptr) {
        static_assert(std::is_base_of_v<JObjectData, T>, "save records derive from JObjectData");
        std::shared_ptr<JObjectData> record = GetCollectionShared(key);
        if (record) LogOverwrite(key);
        else record = Register(key, std::make_shared<T>());
        record->key = key;
        const bool loaded = LoadOrKeepAside(*record);
        if (!loaded && defaultVal != nullptr) {
            auto copy = std::make_shared<T>();
            std::string error;
            copy->ReadFields(defaultVal->ToJson(false), error);
            copy->key = key;
            record = Register(key, copy);
        }
        SaveCollectionKey(key);
        return std::dynamic_pointer_cast<T>(record);
    }
    /// The registered record of `key`, or null.
    static JObjectData* GetCollection(const std::string& key);
    /// The registered record of `key`, shared, or null.
    static std::shared_ptr<JObjectData> GetCollectionShared(const std::string& key);

    // --- key list ------------------------------------------------------------------------------------------
    /// Appends `pKey` to the stored key list unless it is listed (no flush).
    static void SaveCollectionKey(const std::string& pKey);
    /// Appends every key not yet listed, in order, and writes the list once (also when nothing was added).
    static void SaveCollectionKeys(const std::vector<std::string>& keys);
    /// The stored key list (each key once); empty when missing or empty, and when unreadable (the text is then
    /// kept aside with a logged error).
    static std::vector<std::string> GetSavedCollectionKeys();
    /// The registry's keys, or the stored key list when the registry is empty.
    static std::vector<std::string> GetCollectionKeys();

    // --- whole store ---------------------------------------------------------------------------------------
    /// Key to record JSON: every registered record's full form; with an empty registry, every stored key's
    /// non-empty entry as stored. In registry (or key list) order.
    static std::vector<std::pair<std::string, std::string>> GetAllData();
    /// `GetAllData` as one JSON object of key to record text.
    static std::string ToJson();
    /// Writes `ToJson()` to the log (the desktop has no clipboard service here).
    static void CopyAllData();
    /// Writes every registered record (full form), in registry order; no flush.
    static void Save();
    /// Reloads every registered record from its stored entry.
    static void Reload();
    /// Removes `key` from the key list (and, when it was listed, its stored entry) and from the registry.
    static void Delete(const std::string& key);
    /// Deletes the stored entry of every listed key and empties the registry; the key list stays.
    static void DeleteAll();
    /// Stores every member of a JSON object of key to record text (the form of `ToJson`), reloads the
    /// registered records among them, lists the keys and flushes. False, with a logged error and nothing
    /// written, for text that is not such an object.
    static bool Import(const std::string& jsonData);

    // --- backup files --------------------------------------------------------------------------------------
    /// Writes `ToJson()` to "<name>.json" in the data folder: `customFileName`, or
    /// "<last segment of the app id>_<yMMdd>_<HH>h<mm>" from the local time. False, with a logged error,
    /// for a custom name that is not a plain file name, or when the file cannot be written.
    static bool Backup(const std::string& customFileName = {}, bool openDirectory = false);
    /// The default backup name for the local time `year`-`month`-`day` `hour`:`minute`.
    static std::string BackupFileName(int year, int month, int day, int hour, int minute);
    /// The data folder joined with `fileName` + ".json".
    static std::string GetFilePath(const std::string& fileName);
    /// Imports the backup file `filePath`. False, with a logged error, for a path outside the data folder,
    /// a missing or unreadable file, or text `Import` refuses; an empty file does nothing.
    static bool Restore(const std::string& filePath);

    // --- tests ---------------------------------------------------------------------------------------------
    /// Empties the registry, as at the start of a run.
    static void ClearRegistry();

private:
    static std::shared_ptr<JObjectData> Register(const std::string& key, std::shared_ptr<JObjectData> record);
    static void LogOverwrite(const std::string& key);
    static bool LoadOrKeepAside(JObjectData& record);
};

/// Keeps the unreadable stored text of `key` aside under a free key "<key>.corrupt", "<key>.corrupt2", ...,
/// flushes the store so it is safe, and logs an error naming both keys. Answers the backup key.
std::string KeepCorruptTextAside(const std::string& key, const std::string& text, const std::string& reason);

} // namespace Zandu::Data::JObject
