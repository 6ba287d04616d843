#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/DateTime.h"
#include "framework/utilities/Encryption.h"
#include "framework/utilities/JsonHelper.h"

namespace Zandu {

/// Base of the typed preference wrappers: a value bound to one key of the preference store, read once when
/// the wrapper is made and written back only by `SaveChange` (or `ZPlayerPrefContainer::SaveChanges`).
/// Wrappers are made with their `Create` functions; the container keeps every one for the whole run.
/// Every write through a wrapper marks it changed. No write flushes the store.
class ZPlayerPref {
public:
    virtual ~ZPlayerPref() = default;
    ZPlayerPref(const ZPlayerPref&) = delete;
    ZPlayerPref& operator=(const ZPlayerPref&) = delete;

    /// The preference key (for a scrambling object wrapper, the scrambled key).
    std::string key;

    /// Writes the value under `key` when the wrapper's rule says so.
    virtual void SaveChange() = 0;
    /// Deletes `key` from the store; the value in memory stays.
    void Delete() { Engine::PlayerPrefs::DeleteKey(key); }
    /// Whether the value changed since the last write.
    bool IsChanged() const { return changed; }

protected:
    explicit ZPlayerPref(std::string pKey) : key(std::move(pKey)) {}
    /// Set by a change, cleared by a write.
    bool changed = false;

    /// Registers a new wrapper with the container and hands it out.
    template <class W>
    static std::shared_ptr<W> Registered(std::shared_ptr<W> wrapper);
};

/// Every wrapper made so far, at most one per key: a later wrapper for a listed key takes the earlier one's
/// place. Main thread only.
class ZPlayerPrefContainer {
public:
    /// Lists `pChange`, replacing a listed wrapper with the same key.
    static void Register(std::shared_ptr<ZPlayerPref> pChange);
    /// `SaveChange` on every listed wrapper, in list order.
    static void SaveChanges();
    /// Deletes every listed wrapper's key from the store; values and change marks stay.
    static void DeleteAll();
    /// The listed wrappers, in order.
    static const std::vector<std::shared_ptr<ZPlayerPref>>& Wrappers();
    /// Forgets every wrapper (tests).
    static void Clear();
};

template <class W>
std::shared_ptr<W> ZPlayerPref::Registered(std::shared_ptr<W> wrapper) {
    ZPlayerPrefContainer::Register(wrapper);
    return wrapper;
}

// --- scalar wrappers -------------------------------------------------------------------------------------

/// A boolean stored as the integer 1 (true) or 0 (false); any other stored integer reads as false.
class ZPlayerPrefBool : public ZPlayerPref {
public:
    /// The wrapper of `pKey`, read from the store (default `pDefault`).
    static std::shared_ptr<ZPlayerPrefBool> Create(std::string pKey, bool pDefault = false);
    /// The value.
    bool Value() const { return m_value; }
    /// Sets the value; a real change marks the wrapper and tells `onUpdated`.
    void SetValue(bool value);
    /// Told the new value on every real change.
    Engine::Event<bool> onUpdated;
    void SaveChange() override;
    /// "True" or "False".
    std::string ToString() const { return m_value ? "True" : "False"; }

private:
    using ZPlayerPref::ZPlayerPref;
    bool m_value = false;
};

/// A 32-bit integer.
class ZPlayerPrefInt : public ZPlayerPref {
public:
    /// The wrapper of `pKey`, read from the store (default `pDefault`).
    static std::shared_ptr<ZPlayerPrefInt> Create(std::string pKey, int pDefault = 0);
    /// The value.
    int Value() const { return m_value; }
    /// Sets the value; a real change marks the wrapper.
    void SetValue(int value);
    void SaveChange() override;
    /// The value in decimal.
    std::string ToString() const { return std::to_string(m_value); }

private:
    using ZPlayerPref::ZPlayerPref;
    int m_value = 0;
};

/// A float.
class ZPlayerPrefFloat : public ZPlayerPref {
public:
    /// The wrapper of `pKey`, read from the store (default `pDefault`).
    static std::shared_ptr<ZPlayerPrefFloat> Create(std::string pKey, float pDefault = 0.0f);
    /// The value.
    float Value() const { return m_value; }
    /// Sets the value; a real change marks the wrapper.
    void SetValue(float value);
    void SaveChange() override;
    /// The value as the game's culture writes it.
    std::string ToString() const;

private:
    using ZPlayerPref::ZPlayerPref;
    float m_value = 0.0f;
};

/// A text.
class ZPlayerPrefString : public ZPlayerPref {
public:
    /// The wrapper of `pKey`, read from the store (default `pDefault`).
    static std::shared_ptr<ZPlayerPrefString> Create(std::string pKey, std::string pDefault = {});
    /// The value.
    const std::string& Value() const { return m_value; }
    /// Sets the value; a different text marks the wrapper.
    void SetValue(std::string value);
    void SaveChange() override;
    /// The value.
    std::string ToString() const { return m_value; }

private:
    using ZPlayerPref::ZPlayerPref;
    std::string m_value;
};

/// A date-time stored in the general form of the game's culture ("dd-MM-yyyy HH:mm:ss"). It is written at
/// every `SaveChange`.
class ZPlayerPrefDateTime : public ZPlayerPref {
public:
    /// The wrapper of `pKey`: the stored text when it reads as a date-time, else `pDefault`.
    static std::shared_ptr<ZPlayerPrefDateTime> Create(std::string pKey, DateTime pDefault);
    /// The value.
    const DateTime& Value() const { return m_value; }
    /// Sets the value.
    void SetValue(DateTime value);
    void SaveChange() override;
    /// The value in the general form.
    std::string ToString() const { return m_value.ToString(); }

private:
    using ZPlayerPref::ZPlayerPref;
    DateTime m_value;
};

// --- list and dictionary wrappers ------------------------------------------------------------------------


/// A list stored as a bare JSON array text; an empty list deletes its key at `SaveChange`.
template <class T>
class ZPlayerPrefList : public ZPlayerPref {
public:
    /// Assignable element view of the indexer: an assignment replaces the element and marks the wrapper.
    class Element {
    public:
        /// Replaces the element.
        Element& operator=(T value) {
            m_owner.Set(m_index, std::move(value));
            return *this;
        }
        /// The element.
        operator const T&() const { return m_owner.m_values.at(m_index); }

    private:
        friend class ZPlayerPrefList;
        Element(ZPlayerPrefList& owner, std::size_t index) : m_owner(owner), m_index(index) {}
        ZPlayerPrefList& m_owner;
        std::size_t m_index;
    };

    /// The wrapper of `pKey`: the stored list when the key holds a readable one, else `pDefaultValues`.
    static std::shared_ptr<ZPlayerPrefList> Create(std::string pKey, std::vector<T> pDefaultValues = {}) {
        auto wrapper = std::shared_ptr<ZPlayerPrefList>(new ZPlayerPrefList(std::move(pKey)));
        wrapper->m_values = std::move(pDefaultValues);
        if (Engine::PlayerPrefs::HasKey(wrapper->key)) {
            auto stored = JsonHelper::ToList<T>(Engine::PlayerPrefs::GetString(wrapper->key));
            wrapper->m_values = stored ? std::move(*stored) : std::vector<T>{};
        }
        return Registered(std::move(wrapper));
    }

    /// The list.
    const std::vector<T>& Values() const { return m_values; }
    /// Replaces the list.
    void SetValues(std::vector<T> values) {
        m_values = std::move(values);
        changed = true;
    }
    /// The element at `index`; throws std::out_of_range outside the list.
    const T& operator[](std::size_t index) const { return m_values.at(index); }
    /// The element at `index`, assignable.
    Element operator[](std::size_t index) { return Element(*this, index); }
    /// Replaces the element at `index`; throws std::out_of_range outside the list.
    void Set(std::size_t index, T value) {
        m_values.at(index) = std::move(value);
        changed = true;
    }
    /// Number of elements.
    std::size_t Count() const { return m_values.size(); }
    /// Appends `pValue`.
    void Add(T pValue) {
        m_values.push_back(std::move(pValue));
        changed = true;
    }
    /// Appends `pValue` unless an equal element is present.
    void TryAdd(T pValue) {
        if (!Contain(pValue)) Add(std::move(pValue));
    }
    /// Appends every element of `pValues`.
    void AddRange(const std::vector<T>& pValues) {
        m_values.insert(m_values.end(), pValues.begin(), pValues.end());
        changed = true;
    }
    /// Removes the first element equal to `pValue`; true when one was removed.
    bool Remove(const T& pValue) {
        auto it = std::find(m_values.begin(), m_values.end(), pValue);
        if (it == m_values.end()) return false;
        m_values.erase(it);
        changed = true;
        return true;
    }
    /// Removes the element at `pIndex`; throws std::out_of_range outside the list.
    void RemoveAt(std::size_t pIndex) {
        if (pIndex >= m_values.size()) throw std::out_of_range("ZPlayerPrefList::RemoveAt");
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(pIndex));
        changed = true;
    }
    /// Whether an element equal to `value` is present.
    bool Contain(const T& value) const { return std::find(m_values.begin(), m_values.end(), value) != m_values.end(); }
    /// Empties the list.
    void Clear() {
        m_values.clear();
        changed = true;
    }

    void SaveChange() override {
        if (m_values.empty()) {
            Engine::PlayerPrefs::DeleteKey(key);
            return;
        }
        if (!changed) return;
        Engine::PlayerPrefs::SetString(key, JsonHelper::ToJson(m_values));
        changed = false;
    }

private:
    using ZPlayerPref::ZPlayerPref;
    std::vector<T> m_values;
};

/// A dictionary stored as a JSON object text; an empty dictionary deletes its key at `SaveChange`.
/// Keys are texts or integers (written as their decimal text).
template <class TKey, class TVal>
class ZPlayerPrefDict : public ZPlayerPref {
public:
    /// Assignable value view of the indexer: an assignment sets the key's value and marks the wrapper.
    class Entry {
    public:
        /// Sets the value of the key.
        Entry& operator=(TVal value) {
            m_owner.Add(m_key, std::move(value));
            return *this;
        }
        /// The value of the key; throws std::out_of_range when it is absent.
        operator const TVal&() const { return m_owner.m_values.at(m_key); }

    private:
        friend class ZPlayerPrefDict;
        Entry(ZPlayerPrefDict& owner, TKey key) : m_owner(owner), m_key(std::move(key)) {}
        ZPlayerPrefDict& m_owner;
        TKey m_key;
    };

    /// The wrapper of `pKey`: the stored dictionary when the key holds a readable JSON object, else
    /// `pDefaultValues`. An unreadable stored text is logged and gives an empty dictionary.
    static std::shared_ptr<ZPlayerPrefDict> Create(std::string pKey, std::map<TKey, TVal> pDefaultValues = {}) {
        auto wrapper = std::shared_ptr<ZPlayerPrefDict>(new ZPlayerPrefDict(std::move(pKey)));
        wrapper->m_values = std::move(pDefaultValues);
        if (Engine::PlayerPrefs::HasKey(wrapper->key)) wrapper->Read(Engine::PlayerPrefs::GetString(wrapper->key));
        return Registered(std::move(wrapper));
    }

    /// The dictionary.
    const std::map<TKey, TVal>& Values() const { return m_values; }
    /// Replaces the dictionary.
    void SetValues(std::map<TKey, TVal> values) {
        m_values = std::move(values);
        changed = true;
    }
    /// The value of `key`; throws std::out_of_range when it is absent.
    const TVal& operator[](const TKey& key) const { return m_values.at(key); }
    /// The value of `key`, assignable.
    Entry operator[](const TKey& key) { return Entry(*this, key); }
    /// Sets the value of `pKey`, replacing an existing one.
    void Add(const TKey& pKey, TVal pVal) {
        m_values.insert_or_assign(pKey, std::move(pVal));
        changed = true;
    }
    /// Removes `pKey`; true when it was there.
    bool Remove(const TKey& pKey) {
        if (m_values.erase(pKey) == 0) return false;
        changed = true;
        return true;
    }
    /// Whether `value` is a key.
    bool Contain(const TKey& value) const { return m_values.contains(value); }
    /// Empties the dictionary.
    void Clear() {
        m_values.clear();
        changed = true;
    }

    void SaveChange() override {
        if (m_values.empty()) {
            Engine::PlayerPrefs::DeleteKey(key);
            return;
        }
        if (!changed) return;
        Engine::Json object = Engine::Json::object();
        for (const auto& [k, v] : m_values) object[KeyText(k)] = v;
        Engine::PlayerPrefs::SetString(key, object.dump());
        changed = false;
    }

private:
    using ZPlayerPref::ZPlayerPref;

    static std::string KeyText(const TKey& k) {
        if constexpr (std::is_same_v<TKey, std::string>) return k;
        else return std::to_string(k);
    }
    static TKey KeyOf(const std::string& text) {
        if constexpr (std::is_same_v<TKey, std::string>) {
            return text;
        } else {
            std::size_t used = 0;
            const long long value = std::stoll(text, &used);
            if (used != text.size()) throw std::invalid_argument("not an integer key: " + text);
            if (!std::in_range<TKey>(value)) throw std::out_of_range("integer key out of range: " + text);
            return static_cast<TKey>(value);
        }
    }

    static TVal ValueOf(const Engine::Json& node) {
        if constexpr (std::is_arithmetic_v<TVal> || std::is_same_v<TVal, std::string>) {
            // Checked against the type's range: the object-model library would convert 1e10 to an int unchecked.
            TVal value{};
            std::string error;
            if (!Engine::JsonDetail::ReadValue(node, value, true, error)) throw std::invalid_argument(error);
            return value;
        } else {
            return node.template get<TVal>();
        }
    }

    void Read(const std::string& text) {
        std::string error;
        auto document = Engine::ParseJson(text, &error);
        try {
            if (!document || !document->is_object()) throw std::invalid_argument("not a JSON object");
            std::map<TKey, TVal> values;
            for (auto it = document->begin(); it != document->end(); ++it) {
                values.emplace(KeyOf(it.key()), ValueOf(it.value()));
            }
            m_values = std::move(values);
        } catch (const std::exception& e) {
            Engine::Log::Error("ZPlayerPrefDict: the stored value of " + key + " is not a dictionary: " + Engine::Log::Escape(e.what()));
            m_values.clear();
        }
    }

    std::map<TKey, TVal> m_values;
};

// --- object wrappers -------------------------------------------------------------------------------------

namespace PlayerPrefDetail {
/// Reads `text` (after unscrambling when asked) into `value`; false, leaving `value` as it is, on any failure.
template <class T, bool Record>
bool ReadObject(const std::string& text, T& value);
/// The stored text of `value`.
template <class T, bool Record>
std::string WriteObject(const T& value);
}  // namespace PlayerPrefDetail

/// Shared form of the two object wrappers: the value is written at every `SaveChange`, scrambled (key and
/// text) when asked. `Record` chooses the record serialiser over the object-model library.
template <class T, bool Record>
class ZPlayerPrefObjectBase : public ZPlayerPref {
public:
    /// The value.
    T value;

    void SaveChange() override {
        std::string text = PlayerPrefDetail::WriteObject<T, Record>(value);
        if (m_encrypted) text = Encryption::Singleton().Encrypt(text);
        Engine::PlayerPrefs::SetString(key, text);
    }

protected:
    ZPlayerPrefObjectBase(std::string pKey, bool pEncrypted, T pDefault)
        : ZPlayerPref(std::move(pKey)), value(std::move(pDefault)), m_encrypted(pEncrypted) {}

    void Load(const T& pDefault) {
        if (m_encrypted) key = Encryption::Singleton().Encrypt(key);
        if (!Engine::PlayerPrefs::HasKey(key)) return;
        try {
            std::string text = Engine::PlayerPrefs::GetString(key);
            if (m_encrypted) text = Encryption::Singleton().Decrypt(text);
            if (!PlayerPrefDetail::ReadObject<T, Record>(text, value)) value = pDefault;
        } catch (const std::exception&) {
            value = pDefault;
        }
    }

    bool m_encrypted = false;
};

/// An object stored as the object-model library's JSON, null members and members at their default value left
/// out. `T` is a record (GULMORA_RECORD) or a type with nlohmann to_json/from_json.
template <class T>
class ZPlayerPrefObject : public ZPlayerPrefObjectBase<T, false> {
public:
    /// The wrapper of `pKey` (scrambled key and text when `pEncrypted`): the stored value, else `pDefault`.
    static std::shared_ptr<ZPlayerPrefObject> Create(std::string pKey, bool pEncrypted, T pDefault) {
        auto wrapper = std::shared_ptr<ZPlayerPrefObject>(new ZPlayerPrefObject(std::move(pKey), pEncrypted, pDefault));
        ZPlayerPrefContainer::Register(wrapper);  // under the plain key
        wrapper->Load(pDefault);
        return wrapper;
    }

private:
    using ZPlayerPrefObjectBase<T, false>::ZPlayerPrefObjectBase;
};

/// A record stored as the record serialiser's JSON (every declared field).
template <class T>
class ZPlayerPrefSerializableObject : public ZPlayerPrefObjectBase<T, true> {
public:
    /// The wrapper of `pKey` (scrambled key and text when `pEncrypted`): the stored value, else `pDefault`.
    static std::shared_ptr<ZPlayerPrefSerializableObject> Create(std::string pKey, bool pEncrypted, T pDefault) {
        auto wrapper = std::shared_ptr<ZPlayerPrefSerializableObject>(
            new ZPlayerPrefSerializableObject(std::move(pKey), pEncrypted, pDefault));
        ZPlayerPrefContainer::Register(wrapper);  // under the plain key
        wrapper->Load(pDefault);
        return wrapper;
    }

private:
    using ZPlayerPrefObjectBase<T, true>::ZPlayerPrefObjectBase;
};

namespace PlayerPrefDetail {

template <class T, bool Record>
bool ReadObject(const std::string& text, T& value) {
    if constexpr (Record || Engine::JsonRecord<T>) {
        // The minimised form leaves out members at the type's own defaults: read it over a fresh record,
        // never over the caller's default, or an omitted member would come back as the default's value.
        T read = Record ? value : T{};
        if (!Engine::JsonUtility::FromJsonOverwrite(text, read)) return false;
        value = std::move(read);
        return true;
    } else {
        auto document = Engine::ParseJson(text);
        if (!document) return false;
        value = document->template get<T>();
        return true;
    }
}

template <class T, bool Record>
std::string WriteObject(const T& value) {
    if constexpr (Record) {
        return Engine::JsonUtility::ToJson(value);
    } else if constexpr (Engine::JsonRecord<T>) {
        return Engine::JsonUtility::ToMinimizedJson(value);
    } else {
        Engine::Json node = value;
        Engine::RemoveDefaultMembers(node);
        return node.dump();
    }
}

}  // namespace PlayerPrefDetail

}  // namespace Zandu
