#pragma once

#include <memory>
#include <string>

#include "engine/json/JsonUtility.h"
#include "framework/data/FunData.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

/// A field holding one record value (a GULMORA_RECORD type with `int CompareTo(const T&) const`), stored as
/// the record's JSON. Edits made inside the value are found by comparing it with a copy taken at the last
/// set or stage. The value may be absent.
template <class T>
class ObjectData : public FunData {
    static_assert(Engine::JsonRecord<T>, "The type must be serializable.");

public:
    /// A field with id `pId` and the default `pDefaultValue`.
    ObjectData(int pId, std::shared_ptr<T> pDefaultValue) : FunData(pId), m_DefaultValue(std::move(pDefaultValue)) {}

    /// The value, or the default when it is absent.
    std::shared_ptr<T> Value() const { return m_Value ? m_Value : m_DefaultValue; }
    /// Sets the value; a change (presence differs, or the values compare unequal) stores it with a copy.
    void SetValue(std::shared_ptr<T> value) {
        if (!Differs(m_Value, value)) return;
        m_Value = std::move(value);
        m_CompareValue = DeepCopy(m_Value);
        m_Changed = true;
    }

    void Load(const std::string& pBaseKey, const std::string& pSaverIdString) override {
        FunData::Load(pBaseKey, pSaverIdString);
        m_Value = GetSavedValue();
    }
    void Reload() override {
        FunData::Reload();
        m_Value = GetSavedValue();
        m_Changed = false;
    }
    void Reset() override { SetValue(m_DefaultValue); }
    bool Stage() override {
        if (!m_Changed && !Differs(m_Value, m_CompareValue)) return false;
        SetStringValue(m_Value ? Engine::JsonUtility::ToJson(*m_Value) : std::string("null"));
        m_CompareValue = DeepCopy(Value());
        m_Changed = false;
        return true;
    }
    bool Cleanable() override { return false; }

    /// An independent equal copy (absent for absent).
    static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& source) {
        if (!source) return nullptr;
        auto copy = std::make_shared<T>();
        Engine::JsonUtility::FromJsonOverwrite(Engine::JsonUtility::ToJson(*source), *copy);
        return copy;
    }

private:
    static bool Differs(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (!a || !b) return static_cast<bool>(a) != static_cast<bool>(b);
        return a->CompareTo(*b) != 0;
    }
    std::shared_ptr<T> GetSavedValue() {
        std::optional<std::string> text = GetStringValue();
        if (!text || text->empty()) return m_DefaultValue;
        auto value = std::make_shared<T>();
        std::string error;
        if (Engine::JsonUtility::FromJsonOverwrite(*text, *value, &error)) return value;
        Debug::LogError(error);
        SetValue(m_DefaultValue);
        return m_DefaultValue;
    }

    std::shared_ptr<T> m_Value;
    std::shared_ptr<T> m_DefaultValue;
    std::shared_ptr<T> m_CompareValue;
    bool m_Changed = false;
};

} // namespace Zandu::Data::KeyValue
