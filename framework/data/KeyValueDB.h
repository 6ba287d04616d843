#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/utilities/Encryption.h"

namespace Zandu::Data::KeyValue {

/// One pair of a key-value collection: the key of one field and its value text (encrypted when the
/// collection encrypts).
struct KeyValueSS {
    /// The pair's key (a dotted path of ids such as "0.7.3").
    std::string k;
    /// The pair's value text.
    std::string v;
    GULMORA_RECORD(k, v)

    KeyValueSS() = default;
    /// A pair of `key` and `value`.
    KeyValueSS(std::string key, std::string value) : k(std::move(key)), v(std::move(value)) {}
    /// The key.
    const std::string& Key() const { return k; }
    /// The value text.
    const std::string& Value() const { return v; }
    /// Key order: dotted pieces compared as numbers, the first difference decides ("0.2" before "0.10"); a
    /// key that runs out of pieces first is equal. Pieces that are not numbers compare as texts.
    int CompareTo(const KeyValueSS& other) const;
};

/// One named, ordered list of pairs held in memory and stored as one JSON array text.
class KeyValueCollection {
public:
    /// When on, keys pass through the encryption too (off).
    static bool ENCRYPT_KEY;

    /// The collection `idString`, read from its stored text (an unreadable text is kept aside under
    /// "<idString>.corrupt" with a logged error and the collection starts empty).
    KeyValueCollection(std::string idString, std::shared_ptr<IEncryption> encryption = nullptr);

    /// The collection's name: the name of its preference entry (or binary file).
    const std::string& idString() const { return m_idString; }
    /// The pairs in stored order.
    const std::vector<KeyValueSS>& dataList() const { return m_dataList; }
    /// Whether the list changed since its last write.
    bool IsChanged() const { return m_isChanged; }
    /// Whether values are encrypted.
    bool IsEncrypt() const { return m_isEncrypt; }

    // --- pairs ---------------------------------------------------------------------------------------------
    /// Stores `value` under `key` (appended when new) and answers the pair's position; always marks a change.
    int Set(const std::string& key, const std::string& value);
    /// Replaces the value at `position`; throws std::out_of_range for a position outside the list.
    void Set(int position, const std::string& value);
    /// The value under `key` and its position; absent and -1 when there is none.
    std::optional<std::string> Get(const std::string& key, int& position) const;
    /// The value at `position`; absent when the position is outside the list.
    std::optional<std::string> Get(int position) const;
    /// The value under `key` read as "True" or "False" (any case, blanks ignored); `pDefault` otherwise.
    bool GetBoolean(const std::string& key, int& position, bool pDefault) const;
    /// Removes the first pair with `key`, if any; marks a change.
    void Remove(const std::string& key);
    /// Sorts `positions` descending (in place) and removes the pair at each; marks a change.
    void RemoveKeys(std::vector<int>& positions);
    /// Empties the list and writes it at once.
    void RemoveAll();
    /// Replaces the whole list (imports); the change mark stays as it was.
    void ReplaceAll(std::vector<KeyValueSS> pairs);

    // --- storage -------------------------------------------------------------------------------------------
    /// Writes the list when `force` or changed, and clears the change mark.
    void Save(bool force);
    /// The pairs as they stand in memory, in key order (the list itself keeps its order).
    std::string GetCurrentData() const;
    /// The stored text as it is now.
    std::string GetSavedData() const;
    /// Writes `content` as the stored text; the list in memory is not touched.
    void SetSavedData(const std::string& content) const;
    /// The encrypted form of `text` (the text itself without an encryption).
    std::string Encrypt(const std::string& text) const;
    /// The decrypted form of `text` (the text itself without an encryption).
    std::string Decrypt(const std::string& text) const;

    /// The stored text of a pair list.
    static std::string ToText(const std::vector<KeyValueSS>& pairs);
    /// A pair list read from its stored text; absent when unreadable.
    static std::optional<std::vector<KeyValueSS>> FromText(std::string_view text, std::string* error = nullptr);

private:
    std::string m_idString;
    std::vector<KeyValueSS> m_dataList;
    std::shared_ptr<IEncryption> m_encryption;
    bool m_isEncrypt = false;
    bool m_isChanged = false;
};

/// The key-value store: the registry of live collections, the storage switches, the list of every
/// collection name ever created, export, import, backup and clearing. Main thread only.
class KeyValueDB {
public:
    /// The preference entry holding the collection names, separated by ":".
    static constexpr std::string_view COLLECTIONS = "6597123654782136";
    /// Collections are stored in the preference store (on).
    static bool USE_PLAYERPREFS;
    /// Collections are stored as binary files of the data folder (off).
    static bool USE_BINARY;

    /// The live collections by name.
    static std::map<std::string, std::unique_ptr<KeyValueCollection>> collections;

    /// The stored text of `key`: the preference text (empty when missing), replaced by the binary file's
    /// text when binary storage is on.
    static std::string GetData(const std::string& key);
    /// Writes the stored text of `key` (and flushes the preference store at once).
    static void SetData(const std::string& key, const std::string& data);
    /// Creates, lists and registers the collection `key`; null, with the error "Collection <key> Existed",
    /// when one is registered under that name.
    static KeyValueCollection* CreateCollection(const std::string& key, std::shared_ptr<IEncryption> pEncryption = nullptr);
    /// The registered collection `key`, or null.
    static KeyValueCollection* GetCollection(const std::string& key);
    /// Appends `key` to the name list unless it is there; writes and flushes.
    static void SaveCollectionKey(const std::string& key);
    /// The name list split at ":" (empty pieces included); empty when missing.
    static std::vector<std::string> GetCollectionKeys();
    /// The pairs of the stored collection `key`; absent when unreadable.
    static std::optional<std::vector<KeyValueSS>> GetCollectionKeys(const std::string& key);
    /// The export document: one pair per listed name, its value the collection's stored text.
    static std::string GetAllData();
    /// Every listed collection's parsed pairs, by name.
    static std::map<std::string, std::vector<KeyValueSS>> GetAllDataKeyValues();
    /// Stores every collection of an export document, replaces the pairs of the registered ones, flushes.
    /// False (nothing written, an error logged) for a document that cannot be read.
    static bool ImportData(const std::string& jsonData);
    /// Empties every registered collection (stored as "[]") and flushes; the name list stays.
    static void DeleteAll();
    /// Outside a game session (tools): deletes the stored entry (and binary file) of every listed name.
    static void DeleteAllStored();
    /// Logs "Key <name>: <stored text>" per listed name, or "No Data".
    static void LogData();
    /// Writes `GetAllData()` to `filePath` (a plain name or a path inside the data folder). False, with a
    /// logged error, for a path outside the data folder or a write failure.
    static bool BackupData(const std::string& filePath);
    /// Imports the file `filePath` (inside the data folder). False, with a logged error, for a path
    /// outside it, a missing file or an unreadable document; an empty file does nothing.
    static bool RestoreData(const std::string& filePath);
    /// Forgets every registered collection, as at the start of a run (tests).
    static void ClearRegistry();
};

} // namespace Zandu::Data::KeyValue
