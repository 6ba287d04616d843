/*
 * Keeps named lists of string pairs in memory and stores each list as one JSON text under its
 * collection's name, in the preferences, in binary files or in both. A collection reads its text
 * on construction; setting or removing pairs changes the list in memory and marks it changed, and
 * Save writes the whole list back. That traffic runs through GetData and SetData, which obey the
 * two static storage switches. A colon-separated registry of names in the preferences lets the
 * export, log and stored-delete calls reach collections that have no live object.
 */
#include "framework/data/KeyValueDB.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/BinaryDataSaver.h"
#include "framework/data/DataFiles.h"
#include "framework/data/ImportDocument.h"
#include "framework/utilities/JsonHelper.h"
#include "framework/data/JObjectDB.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

using Engine::PlayerPrefs;

// Values pass through the collection's encryption whatever this says; the flag adds the keys.
// Lookups compare the encrypted key with the stored one, so the setting must not change for
// existing data and Encrypt must give equal output for equal keys.
bool KeyValueCollection::ENCRYPT_KEY = false;
bool KeyValueDB::USE_PLAYERPREFS = true;
// With both switches on, writes go to both stores; with both off, reads give empty text and writes
// go nowhere. The name registry uses the preferences in either case.
bool KeyValueDB::USE_BINARY = false;
// Owns the live collections. CreateCollection and GetCollection hand out plain pointers that stay
// valid while the entry remains here.
std::map<std::string, std::unique_ptr<KeyValueCollection>> KeyValueDB::collections;

// --- KeyValueSS ---------------------------------------------------------------------------------------------

namespace {
// Splits at each dot and keeps empty pieces: "a..b" gives "a", "" and "b", and an empty key gives
// one empty piece. The views point into the key, which must outlive them.
std::vector<std::string_view> Pieces(std::string_view key) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto dot = key.find('.', start);
        out.push_back(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}
bool ToInt(std::string_view piece, std::int32_t& value) {
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must fill the whole piece: "12x" stops at the x and is refused, and a value
    // beyond 32 bits fails through ec.
    return ec == std::errc() && end == piece.data() + piece.size() && !piece.empty();
}
} // namespace

// Compares piece by piece, as numbers when both pieces are integers and as text otherwise.
// "item.2" comes before "item.10" because 2 < 10, although plain text order would reverse them.
// Only pieces present in both keys count, so "a" and "a.5" give 0.
int KeyValueSS::CompareTo(const KeyValueSS& other) const {
    const auto a = Pieces(k);
    const auto b = Pieces(other.k);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        std::int32_t x = 0, y = 0;
        if (ToInt(a[i], x) && ToInt(b[i], y)) {
            if (x != y) return x < y ? -1 : 1;
        } else if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// --- KeyValueCollection -------------------------------------------------------------------------------------

std::string KeyValueCollection::ToText(const std::vector<KeyValueSS>& pairs) { return JsonHelper::ToJson(pairs); }

// An unreadable text gives nullopt, distinct from a valid empty list; the constructor needs that
// difference to decide whether to set the text aside.
std::optional<std::vector<KeyValueSS>> KeyValueCollection::FromText(std::string_view text, std::string* error) {
    auto list = JsonHelper::ToList<KeyValueSS>(text); // logs the element type when unreadable
    if (!list && error) *error = "not a JSON array of pairs";
    return list;
}

// The encrypted flag tests the member because the parameter has already been moved from, which
// requires m_encryption to be declared before m_isEncrypt. Pairs stay encrypted in memory and are
// decrypted on Get.
KeyValueCollection::KeyValueCollection(std::string idString, std::shared_ptr<IEncryption> encryption)
    : m_idString(std::move(idString)), m_encryption(std::move(encryption)), m_isEncrypt(m_encryption != nullptr) {
    std::string text;
    // A binary file that cannot be read throws: the collection then starts empty and the file stays as it is.
    try {
        text = KeyValueDB::GetData(m_idString);
    } catch (const std::exception& e) {
        Engine::Log::Error("Key-value collection '" + m_idString + "' cannot be read: " + e.what());
        return;
    }
    // No stored text is the normal state of a new collection, so nothing is reported or set aside.
    if (text.empty()) return;
    std::string error;
    if (auto list = FromText(text, &error)) {
        m_dataList = std::move(*list);
        return;
    }
    // Kept aside before the empty collection's next save overwrites it.
    JObject::KeepCorruptTextAside(m_idString, text, error);
}

// An existing key keeps its position and a new one goes to the end: with three pairs stored, a new
// key returns 3.
int KeyValueCollection::Set(const std::string& key, const std::string& value) {
    const std::string k = ENCRYPT_KEY ? Encrypt(key) : key;
    const std::string v = Encrypt(value);
    m_isChanged = true;
    for (std::size_t i = 0; i < m_dataList.size(); ++i)
        if (m_dataList[i].k == k) {
            m_dataList[i].v = v;
            return static_cast<int>(i);
        }
    m_dataList.emplace_back(k, v);
    return static_cast<int>(m_dataList.size()) - 1;
}

// Positions from Set or Get hold until an earlier pair is removed or the list is replaced. A stale
// position still in range overwrites another pair's value; one out of range throws, unlike the
// positional Get.
void KeyValueCollection::Set(int position, const std::string& value) {
    if (position < 0 || position >= static_cast<int>(m_dataList.size()))
        throw std::out_of_range("position " + std::to_string(position) + " is outside the collection '" + m_idString + "'");
    m_dataList[static_cast<std::size_t>(position)].v = Encrypt(value);
    m_isChanged = true;
}

std::optional<std::string> KeyValueCollection::Get(const std::string& key, int& position) const {
    const std::string k = ENCRYPT_KEY ? Encrypt(key) : key;
    for (std::size_t i = 0; i < m_dataList.size(); ++i)
        if (m_dataList[i].k == k) {
            position = static_cast<int>(i);
            return Decrypt(m_dataList[i].v);
        }
    // The positional Get answers nullopt for -1, so a caller may pass this on unchecked.
    position = -1;
    return std::nullopt;
}

std::optional<std::string> KeyValueCollection::Get(int position) const {
    if (position < 0 || position >= static_cast<int>(m_dataList.size())) return std::nullopt;
    return Decrypt(m_dataList[static_cast<std::size_t>(position)].v);
}

bool KeyValueCollection::GetBoolean(const std::string& key, int& position, bool pDefault) const {
    auto text = Get(key, position);
    if (!text) return pDefault;
    std::string t;
    // Drops whitespace anywhere and ignores case, so " True " reads as true, while "1" falls back
    // to the default. The unsigned char casts are needed because these functions are undefined for
    // negative char values.
    for (char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c))) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false") return false;
    return pDefault;
}

void KeyValueCollection::Remove(const std::string& key) {
    const std::string k = ENCRYPT_KEY ? Encrypt(key) : key;
    for (auto it = m_dataList.begin(); it != m_dataList.end(); ++it)
        if (it->k == k) {
            m_dataList.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            break;
        }
    // Raised even when the key was not found, so the next plain Save writes regardless.
    m_isChanged = true;
}

void KeyValueCollection::RemoveKeys(std::vector<int>& positions) {
    // Highest first, so an erase cannot shift positions still to come: for 1 and 3, removing 1
    // first would move the other pair to 2. The caller's vector is left in this order, and each
    // position should be listed once.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    for (int p : positions)
        if (p >= 0 && p < static_cast<int>(m_dataList.size())) m_dataList.erase(m_dataList.begin() + p);
    m_isChanged = true;
}

void KeyValueCollection::RemoveAll() {
    m_dataList.clear();
    // Forced, because clearing the list does not raise the changed flag. The entry remains in the
    // store as an empty list.
    Save(true);
}

// Expects pairs in stored form, values already encrypted. It leaves the changed flag alone because
// ImportData has just written the same text.
void KeyValueCollection::ReplaceAll(std::vector<KeyValueSS> pairs) { m_dataList = std::move(pairs); }

void KeyValueCollection::Save(bool force) {
    if (!force && !m_isChanged) return;
    KeyValueDB::SetData(m_idString, ToText(m_dataList));
    // Cleared after the write, so an exception from SetData leaves the collection marked for
    // another Save.
    m_isChanged = false;
}

// Includes unsaved changes, unlike GetSavedData, and shows values in their encrypted form.
std::string KeyValueCollection::GetCurrentData() const {
    // A copy in key order (numeric pieces as numbers), for display; the stored order is left as it is.
    std::vector<KeyValueSS> sorted = m_dataList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const KeyValueSS& a, const KeyValueSS& b) { return a.CompareTo(b) < 0; });
    return ToText(sorted);
}

std::string KeyValueCollection::GetSavedData() const { return KeyValueDB::GetData(m_idString); }

// Bypasses the list in memory; a later Save of this collection replaces the content written here.
void KeyValueCollection::SetSavedData(const std::string& content) const { KeyValueDB::SetData(m_idString, content); }

std::string KeyValueCollection::Encrypt(const std::string& text) const {
    return m_encryption ? m_encryption->Encrypt(text) : text;
}

std::string KeyValueCollection::Decrypt(const std::string& text) const {
    return m_encryption ? m_encryption->Decrypt(text) : text;
}

// --- KeyValueDB ---------------------------------------------------------------------------------------------

std::string KeyValueDB::GetData(const std::string& key) {
    std::string text = USE_PLAYERPREFS ? PlayerPrefs::GetString(key) : std::string();
    // Replaces the preference text instead of falling back to it, so the binary result wins even
    // when empty.
    if (USE_BINARY) text = BinaryDataSaver::Load(key);
    return text;
}

void KeyValueDB::SetData(const std::string& key, const std::string& data) {
    // Each collection write is flushed at once: the key-value store has no save step of its own.
    if (USE_PLAYERPREFS) {
        PlayerPrefs::SetString(key, data);
        PlayerPrefs::Save();
    }
    if (USE_BINARY) BinaryDataSaver::Save(data, key);
}

KeyValueCollection* KeyValueDB::CreateCollection(const std::string& key, std::shared_ptr<IEncryption> pEncryption) {
    if (collections.count(key)) {
        Debug::LogError("Collection " + key + " Existed");
        return nullptr;
    }
    auto collection = std::make_unique<KeyValueCollection>(key, std::move(pEncryption));
    SaveCollectionKey(key);
    // Taken before the move below, which leaves the local pointer null.
    KeyValueCollection* result = collection.get();
    collections[key] = std::move(collection);
    return result;
}

KeyValueCollection* KeyValueDB::GetCollection(const std::string& key) {
    auto it = collections.find(key);
    return it == collections.end() ? nullptr : it->second.get();
}

// Adds a name once: "a" followed by "b" gives "a:b". The colon is the separator, so a name must
// not contain one.
void KeyValueDB::SaveCollectionKey(const std::string& key) {
    const std::string list = PlayerPrefs::GetString(std::string(COLLECTIONS));
    for (const auto& piece : GetCollectionKeys())
        if (piece == key) return;
    PlayerPrefs::SetString(std::string(COLLECTIONS), list.empty() ? key : list + ":" + key);
    PlayerPrefs::Save();
}

// Doubled or trailing colons yield empty names, which is why callers that walk the result skip
// those.
std::vector<std::string> KeyValueDB::GetCollectionKeys() {
    const std::string list = PlayerPrefs::GetString(std::string(COLLECTIONS));
    if (list.empty()) return {};
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (true) {
        const auto colon = list.find(':', start);
        keys.push_back(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return keys;
}

// Returns one collection's pairs, not names, straight from the store: unsaved changes are absent
// and values remain encrypted.
std::optional<std::vector<KeyValueSS>> KeyValueDB::GetCollectionKeys(const std::string& key) {
    return KeyValueCollection::FromText(GetData(key));
}

// Nests the data: each pair holds a collection name and that collection's whole JSON text as a
// string, the form ImportData reads back.
std::string KeyValueDB::GetAllData() {
    std::vector<KeyValueSS> document;
    for (const auto& name : GetCollectionKeys())
        if (!name.empty()) document.emplace_back(name, GetData(name));
    return KeyValueCollection::ToText(document);
}

std::map<std::string, std::vector<KeyValueSS>> KeyValueDB::GetAllDataKeyValues() {
    std::map<std::string, std::vector<KeyValueSS>> all;
    // A collection whose text is unreadable still appears, with an empty list.
    for (const auto& name : GetCollectionKeys())
        if (!name.empty()) all[name] = GetCollectionKeys(name).value_or(std::vector<KeyValueSS>{});
    return all;
}

bool KeyValueDB::ImportData(const std::string& jsonData) {
    const auto members =
        ImportDocument::Read(jsonData, ImportDocument::Form::ListOfPairs, "Key-value import refused, nothing changed");
    // The whole document is read before the first write, so a refused import leaves both stores
    // and the live collections as they were.
    if (!members) return false;
    for (const auto& [name, text] : *members) {
        if (USE_PLAYERPREFS) PlayerPrefs::SetString(name, text);
        if (USE_BINARY) BinaryDataSaver::Save(text, name);
        // A live collection would write its old pairs back on its next save, so it takes the imported ones.
        if (KeyValueCollection* live = GetCollection(name))
            live->ReplaceAll(KeyValueCollection::FromText(text).value_or(std::vector<KeyValueSS>{}));
    }
    // One flush after the loop covers all imported entries.
    if (USE_PLAYERPREFS) PlayerPrefs::Save();
    return true;
}

// Empties the live collections only; stored texts without a live object remain, and
// DeleteAllStored handles those.
void KeyValueDB::DeleteAll() {
    for (auto& [name, collection] : collections) collection->RemoveAll();
    if (USE_PLAYERPREFS) PlayerPrefs::Save();
}

// Deletes the entries of registered names from the enabled stores. The registry and the live
// collections keep their contents, so a later Save can write an entry again.
void KeyValueDB::DeleteAllStored() {
    for (const auto& name : GetCollectionKeys()) {
        if (name.empty()) continue;
        if (USE_PLAYERPREFS) PlayerPrefs::DeleteKey(name);
        if (USE_BINARY) BinaryDataSaver::Delete(name);
    }
    PlayerPrefs::Save();
}

void KeyValueDB::LogData() {
    bool any = false;
    for (const auto& name : GetCollectionKeys()) {
        if (name.empty()) continue;
        Debug::Log("Key " + Engine::Log::Escape(name) + ": " + Engine::Log::Escape(GetData(name)));
        any = true;
    }
    // Reached with nothing logged only when no usable name is registered; a name with empty text
    // still gets its line.
    if (!any) Debug::Log("No Data");
}

bool KeyValueDB::BackupData(const std::string& filePath) {
    if (!DataFiles::IsInDataFolder(filePath)) {
        Engine::Log::Error("Key-value backup refused: '" + filePath + "' is outside the data folder");
        return false;
    }
    // Exports what the stores hold, so pending changes need a Save first to be included.
    return DataFiles::WriteText(DataFiles::ResolveInDataFolder(filePath), GetAllData());
}

bool KeyValueDB::RestoreData(const std::string& filePath) {
    auto text = DataFiles::ReadTextInDataFolder(filePath);
    if (!text) return false;
    // An empty backup counts as success and leaves the current data untouched.
    if (text->empty()) return true;
    return ImportData(*text);
}

// Destroys the live collections, ending every pointer handed out for them. Stored texts and the
// name registry remain, so CreateCollection can load the same names again.
void KeyValueDB::ClearRegistry() { collections.clear(); }

} // namespace Zandu::Data::KeyValue
