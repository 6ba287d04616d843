#pragma once

#include <string>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "framework/runtime/EventDispatcher.h"

namespace Zandu::Data::JObject {

/// What every save record offers the store.
class IJObjectData {
public:
    virtual ~IJObjectData() = default;
    /// Writes the record's JSON under its key (no flush).
    virtual void Save(bool minimizeSize = false) = 0;
    /// Fills the record from its stored text; false when there is none or it is unreadable.
    virtual bool Load() = 0;
    /// Deletes the record's stored entry.
    virtual void Delete() = 0;
    /// The record's JSON: full form, or minimised (defaults and nulls left out).
    virtual std::string ToJson(bool minimizeSize = false) const = 0;
};

/// Base of every save record: one preference entry under `key` holding the JSON of its fields.
/// A record lists its fields with ZANDU_JOBJECT_DATA (or ZANDU_JOBJECT_DATA_DERIVED):
///
///     struct PlayerData : Zandu::Data::JObject::JObjectData {
///         int32_t coin = 0;
///         std::vector<int32_t> skins;
///         ZANDU_JOBJECT_DATA(PlayerData, coin, skins)
///     };
///
/// `key` is never part of the JSON.
class JObjectData : public IJObjectData {
public:
    /// The preference key of the record.
    std::string key;

    JObjectData() = default;
    JObjectData(const JObjectData&) = default;
    JObjectData& operator=(const JObjectData&) = default;
    ~JObjectData() override = default;

    /// Writes `ToJson(minimizeSize)` to the preference entry `key`; does not flush the store.
    void Save(bool minimizeSize = false) override;
    /// Fills the record from the entry `key` through `Load(json)`; false (record untouched) without one.
    bool Load() override;
    /// Fills the record in place from `json` by field name (missing fields keep their value); false for an
    /// empty text, and for an unreadable one, after logging the reason through the framework logger.
    bool Load(std::string_view json);
    /// Deletes the preference entry `key`.
    void Delete() override;
    /// The full form (every field by name, defaults included) or the minimised form.
    std::string ToJson(bool minimizeSize = false) const override;

    /// The record type's simple name ("PlayerData").
    virtual std::string_view TypeName() const = 0;
    /// Fills the record from `json` without logging; false, with the reason in `error`, when it does not fit
    /// (the record is then untouched).
    virtual bool ReadFields(std::string_view json, std::string& error) = 0;

protected:
    /// The record's JSON in full or minimised form.
    virtual std::string WriteFields(bool minimized) const = 0;

    /// Raises `e` through the dispatcher: at once, or debounced by `pDeBounce` scaled seconds.
    template <EventRecord TEvent>
    void DispatchEvent(const TEvent& e, float pDeBounce = 0.0f) const {
        if (pDeBounce > 0.0f) EventDispatcher::RaiseDeBounce(e, pDeBounce);
        else EventDispatcher::Raise(e);
    }
};

} // namespace Zandu::Data::JObject

/// Declares the saved fields of a save record `Name`, in order, and its simple type name.
#define ZANDU_JOBJECT_DATA(Name, ...)                                                                  \
    GULMORA_RECORD(__VA_ARGS__)                                                                        \
    /** The record type's simple name. */                                                              \
    static constexpr std::string_view StaticTypeName = #Name;                                          \
    std::string_view TypeName() const override { return #Name; }                                       \
    bool ReadFields(std::string_view json_, std::string& error_) override {                           \
        return ::Engine::JsonUtility::FromJsonOverwrite(json_, *this, &error_);                        \
    }                                                                                                  \
                                                                                                       \
protected:                                                                                             \
    std::string WriteFields(bool minimized_) const override {                                          \
        return minimized_ ? ::Engine::JsonUtility::ToMinimizedJson(*this) : ::Engine::JsonUtility::ToJson(*this); \
    }                                                                                                  \
                                                                                                       \
public:

/// Declares the saved fields of a save record `Name` derived from the record `Base` (Base's fields first).
#define ZANDU_JOBJECT_DATA_DERIVED(Name, Base, ...)                                                    \
    GULMORA_RECORD_DERIVED(Base, __VA_ARGS__)                                                          \
    /** The record type's simple name. */                                                              \
    static constexpr std::string_view StaticTypeName = #Name;                                          \
    std::string_view TypeName() const override { return #Name; }                                       \
    bool ReadFields(std::string_view json_, std::string& error_) override {                           \
        return ::Engine::JsonUtility::FromJsonOverwrite(json_, *this, &error_);                        \
    }                                                                                                  \
                                                                                                       \
protected:                                                                                             \
    std::string WriteFields(bool minimized_) const override {                                          \
        return minimized_ ? ::Engine::JsonUtility::ToMinimizedJson(*this) : ::Engine::JsonUtility::ToJson(*this); \
    }                                                                                                  \
                                                                                                       \
public:
