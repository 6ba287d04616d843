#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace Zandu {

/// A key-value pair as a serialisable record, written as {"k": ..., "v": ...}.
template <class TKey, class TValue>
struct SerializableKeyValue {
    /// The key.
    TKey k{};
    /// The value.
    TValue v{};

    SerializableKeyValue() = default;
    /// The pair (`pKey`, `pValue`).
    SerializableKeyValue(TKey pKey, TValue pValue) : k(std::move(pKey)), v(std::move(pValue)) {}
    /// A record of the language's pair.
    SerializableKeyValue(const std::pair<const TKey, TValue>& pair) : k(pair.first), v(pair.second) {}
    /// A record of a plain pair.
    SerializableKeyValue(const std::pair<TKey, TValue>& pair) : k(pair.first), v(pair.second) {}
    /// The language's pair of `k` and `v`.
    operator std::pair<TKey, TValue>() const { return {k, v}; }

    /// The key.
    const TKey& Key() const { return k; }
    /// The value.
    const TValue& Value() const { return v; }
    /// Sets the value.
    void SetValue(TValue value) { v = std::move(value); }

    GULMORA_RECORD(k, v)
};

/// A dictionary that keeps a serialisable list of its pairs beside it: the list is filled just before the
/// owner is written and the dictionary rebuilt just after the owner is read. Serialised as
/// {"keyValues": [{"k", "v", "index", "keyDuplicated"}, ...]}. Entries whose key repeats an earlier one stay
/// in the list, flagged, and are not in the dictionary. Enumeration follows key order.
template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
public:
    using Base = std::map<TKey, TValue>;

    /// One listed pair with its position and duplicate flag.
    template <class TypeKey, class TypeValue>
    struct SerializedDictionary : SerializableKeyValue<TypeKey, TypeValue> {
        /// Position in the list, renumbered before every write.
        int index = 0;
        /// Set when an earlier entry has the same key; such an entry is not in the dictionary.
        bool keyDuplicated = false;

        SerializedDictionary() = default;
        /// The pair (`key`, `value`).
        SerializedDictionary(TypeKey key, TypeValue value)
            : SerializableKeyValue<TypeKey, TypeValue>(std::move(key), std::move(value)) {}
        /// A record of the language's pair.
        SerializedDictionary(const std::pair<const TypeKey, TypeValue>& pair)
            : SerializableKeyValue<TypeKey, TypeValue>(pair) {}

        using KeyValueBase = SerializableKeyValue<TypeKey, TypeValue>;
        GULMORA_RECORD_DERIVED(KeyValueBase, index, keyDuplicated)
    };
    using Entry = SerializedDictionary<TKey, TValue>;

    SerializableDictionary() = default;

    /// The own indexer: reads like the dictionary's (std::out_of_range when absent); an assignment goes
    /// through `Set`, so the list sees it at once.
    class Indexer {
    public:
        /// Sets the value of the key.
        Indexer& operator=(TValue value) {
            m_dict.Set(m_key, std::move(value));
            return *this;
        }
        /// The value of the key; throws std::out_of_range when it is absent.
        operator const TValue&() const { return m_dict.at(m_key); }

    private:
        friend class SerializableDictionary;
        Indexer(SerializableDictionary& dict, TKey key) : m_dict(dict), m_key(std::move(key)) {}
        SerializableDictionary& m_dict;
        TKey m_key;
    };

    /// The value of `key`; throws std::out_of_range when it is absent.
    const TValue& operator[](const TKey& key) const { return Base::at(key); }
    /// The own indexer of `key`.
    Indexer operator[](const TKey& key) { return Indexer(*this, key); }
    /// Sets `key` to `value` in the dictionary and in the list (appended when new).
    void Set(const TKey& key, TValue value) {
        auto it = Base::find(key);
        if (it != Base::end()) {
            it->second = value;
            for (auto& entry : keyValues) {
                if (entry.k == key) {
                    entry.v = std::move(value);
                    break;
                }
            }
        } else {
            Base::emplace(key, value);
            keyValues.emplace_back(key, std::move(value));
        }
    }

    /// The list as the serialiser sees it.
    const std::vector<Entry>& KeyValueList() const { return keyValues; }
    /// The list, for filling before `OnAfterDeserialize`.
    std::vector<Entry>& KeyValueList() { return keyValues; }

    /// Brings the list up to the dictionary: values updated, new pairs appended, dropped keys removed,
    /// positions renumbered. Duplicate entries keep their values.
    void OnBeforeSerialize() {
        for (const auto& [key, value] : static_cast<const Base&>(*this)) {
            bool found = false;
            for (auto& entry : keyValues) {
                if (entry.k == key) {
                    entry.v = value;
                    found = true;
                    break;
                }
            }
            if (!found) keyValues.emplace_back(key, value);
        }
        std::erase_if(keyValues, [this](const Entry& entry) { return !Base::contains(entry.k); });
        for (std::size_t i = 0; i < keyValues.size(); ++i) keyValues[i].index = static_cast<int>(i);
    }
    /// Rebuilds the dictionary from the list; the first entry of a key wins, later ones are flagged.
    void OnAfterDeserialize() {
        Base::clear();
        for (auto& entry : keyValues) {
            entry.keyDuplicated = Base::contains(entry.k);
            if (!entry.keyDuplicated) Base::emplace(entry.k, entry.v);
        }
    }

private:
    std::vector<Entry> keyValues;
};

}  // namespace Zandu

namespace Engine {

/// The serialiser's form of a SerializableDictionary: the owner's list, filled before writing and read back
/// into the dictionary after reading. An entry without a key ("k" missing or null) is dropped on reading.
template <class TKey, class TValue>
struct JsonValue<Zandu::SerializableDictionary<TKey, TValue>> {
    using Dict = Zandu::SerializableDictionary<TKey, TValue>;

    static void Write(JsonWriter& writer, const Dict& value) {
        Dict& dict = const_cast<Dict&>(value);  // the before-serialise step updates the owner's list
        dict.OnBeforeSerialize();
        writer.BeginObject();
        writer.Key("keyValues");
        JsonDetail::WriteValue(writer, dict.KeyValueList());
        writer.EndObject();
    }

    static bool Read(const Json& node, Dict& value, bool apply, std::string& error) {
        if (!node.is_object()) {
            error = JsonDetail::TypeError("an object", node);
            return false;
        }
        auto it = node.find("keyValues");
        if (it == node.end() || it->is_null()) return true;
        if (!it->is_array()) {
            error = "keyValues: " + JsonDetail::TypeError("an array", *it);
            return false;
        }
        Json kept = Json::array();
        for (const auto& element : *it) {
            if (element.is_object() && (!element.contains("k") || element["k"].is_null())) continue;
            kept.push_back(element);
        }
        std::vector<typename Dict::Entry> entries;
        if (!JsonDetail::ReadValue(kept, entries, apply, error)) {
            error = "keyValues: " + error;
            return false;
        }
        if (apply) {
            value.KeyValueList() = std::move(entries);
            value.OnAfterDeserialize();
        }
        return true;
    }
};

}  // namespace Engine
