#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/FunData.h"
#include "framework/runtime/DateTime.h"

namespace Zandu::Data::KeyValue {

/// The text forms of the scalar fields.
struct ValueText {
    /// "True" or "False".
    static std::string Write(bool value) { return value ? "True" : "False"; }
    /// Decimal digits.
    static std::string Write(std::int32_t value) { return std::to_string(value); }
    /// Decimal digits.
    static std::string Write(std::int64_t value) { return std::to_string(value); }
    /// The float's default text: at most 7 significant digits, "." as decimal point, "E+nn" exponents for
    /// very large or small values, "0" for negative zero.
    static std::string Write(float value);
    /// The words True and False in any case, blanks around ignored.
    static bool Read(const std::string& text, bool& value);
    /// A decimal int32.
    static bool Read(const std::string& text, std::int32_t& value);
    /// A decimal int64.
    static bool Read(const std::string& text, std::int64_t& value);
    /// A decimal or exponent number; false beyond the float range or for "inf", "nan" and the like.
    static bool Read(const std::string& text, float& value);
};

/// A scalar field of type T: the value in memory, a default, a change mark; the text written on `Stage`.
template <class T>
class ValueData : public FunData {
public:
    /// A field with id `pId` and the default `pDefaultValue`; the value is T's zero until loaded.
    ValueData(int pId, T pDefaultValue) : FunData(pId), m_defaultValue(pDefaultValue) {}

    /// The current value.
    T Value() const { return m_value; }
    /// Sets the value; a different value marks a change.
    void SetValue(T value) {
        if (value == m_value) return;
        m_value = value;
        m_changed = true;
    }
    /// The default value.
    T DefaultValue() const { return m_defaultValue; }
    /// Whether the value changed since the last stage.
    bool Changed() const { return m_changed; }

    void Load(const std::string& pBaseKey, const std::string& pSaverIdString) override {
        FunData::Load(pBaseKey, pSaverIdString);
        m_value = GetSavedValue();
    }
    void Reload() override {
        m_Index = -1;
        m_value = GetSavedValue();
        m_changed = false;
    }
    void Reset() override { SetValue(m_defaultValue); }
    bool Stage() override {
        if (!m_changed) return false;
        SetStringValue(ValueText::Write(m_value));
        m_changed = false;
        return true;
    }
    bool Cleanable() override { return m_Index != -1 && m_value == m_defaultValue; }

    /// The stored value: the default when there is no text or it does not parse (the latter logged).
    T GetSavedValue() {
        std::optional<std::string> text = GetStringValue();
        if (!text || text->empty()) return m_defaultValue;
        T parsed{};
        if (ValueText::Read(*text, parsed)) return parsed;
        LogParseError(*text);
        return m_defaultValue;
    }

protected:
    /// Logs "can not parse key <key> with value <text>" and the type's suffix.
    virtual void LogParseError(const std::string& text) const = 0;

    /// The current value.
    T m_value{};
    /// The default value.
    T m_defaultValue{};
    /// The change mark.
    bool m_changed = false;
};

/// A bool field, stored as "True" or "False".
class BoolData : public ValueData<bool> {
public:
    /// A bool field with id `pId`.
    BoolData(int pId, bool pDefaultValue = false) : ValueData(pId, pDefaultValue) {}

protected:
    void LogParseError(const std::string& text) const override;
};

/// An int field, stored as decimal digits.
class IntegerData : public ValueData<std::int32_t> {
public:
    /// An int field with id `pId`.
    IntegerData(int pId, std::int32_t pDefaultValue = 0) : ValueData(pId, pDefaultValue) {}

protected:
    void LogParseError(const std::string& text) const override;
};

/// A float field, stored with at most 7 significant digits.
class FloatData : public ValueData<float> {
public:
    /// A float field with id `pId`.
    FloatData(int pId, float pDefaultValue = 0.0f) : ValueData(pId, pDefaultValue) {}

protected:
    void LogParseError(const std::string& text) const override;
};

/// A 64-bit int field, stored as decimal digits.
class LongData : public ValueData<std::int64_t> {
public:
    /// A long field with id `pId`.
    LongData(int pId, std::int64_t pDefaultValue = 0) : ValueData(pId, pDefaultValue) {}

protected:
    void LogParseError(const std::string& text) const override;
};

/// A text field, stored as the text itself.
class StringData : public FunData {
public:
    /// A text field with id `pId`.
    StringData(int pId, std::string pDefaultValue = {}) : FunData(pId), m_defaultValue(std::move(pDefaultValue)) {}

    /// The current text.
    const std::string& Value() const { return m_value; }
    /// Sets the text; a different text marks a change.
    void SetValue(const std::string& value) {
        if (value == m_value) return;
        m_value = value;
        m_changed = true;
    }
    void Load(const std::string& pBaseKey, const std::string& pSaverIdString) override;
    void Reload() override;
    void Reset() override { SetValue(m_defaultValue); }
    bool Stage() override;
    bool Cleanable() override { return m_Index != -1 && m_value == m_defaultValue; }

private:
    std::string m_value;
    std::string m_defaultValue;
    bool m_changed = false;
};

/// A date field stored as UTC unix seconds (decimal digits).
class DateTimeData : public ValueData<std::int32_t> {
public:
    /// A date field with id `pId` and no default (0).
    explicit DateTimeData(int pId) : ValueData(pId, 0) {}
    /// A date field whose default is `pDefault`'s unix seconds.
    DateTimeData(int pId, const DateTime& pDefault);

    /// The stored date: the zero date for 0 or less, else the UTC date of the seconds.
    DateTime Get() const;
    /// Stores `date`'s unix seconds (its kind ignored).
    void Set(const DateTime& date);
    /// Stores `unixSeconds`.
    void Set(std::int32_t unixSeconds) { SetValue(unixSeconds); }
    /// Calendar additions on the stored date (1970-01-01 plus the seconds); always mark a change.
    void AddYears(int n);
    /// Adds calendar months (the day clamped to the month's length).
    void AddMonths(int n);
    /// Adds days.
    void AddDays(double n);
    /// Adds hours.
    void AddHours(double n);
    /// Adds minutes.
    void AddMinutes(double n);
    /// Adds seconds.
    void AddSeconds(double n);
    /// Whether the stored seconds are 0.
    bool IsNullOrEmpty() const { return m_value == 0; }

protected:
    void LogParseError(const std::string& text) const override;

private:
    void StoreAdded(const DateTime& date);
};

} // namespace Zandu::Data::KeyValue
