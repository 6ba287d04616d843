#pragma once

#include "engine/json/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// --- record declaration ------------------------------------------------------------------------------
//
// A record lists the fields the serialiser writes and reads, in declaration order, inside its body:
//
//     struct PlayerInfo {
//         std::string name;
//         int32_t level = 1;
//         std::vector<int32_t> skins;
//         GULMORA_RECORD(name, level, skins)
//     };
//
//     struct VipInfo : PlayerInfo {
//         bool vip = false;
//         GULMORA_RECORD_DERIVED(PlayerInfo, vip)   // the base record's fields come first
//     };
//
// The declaration goes in a public section; a record with no fields declares GULMORA_RECORD(); a list
// holds up to 300 fields.
// Field kinds: bool, integers (int32_t, int64_t, ...), float, double, std::string, enums (written as
// integers), records, std::vector and std::optional of any of these (an empty optional is written as
// null), and any type with a JsonValue<T> specialisation (see GULMORA_JSON_VALUE; the engine's vectors,
// quaternion, colours, rect and bounds have one).
// The JSON keys are the field names as written.

#define GULMORA_JSON_PARENS ()
#define GULMORA_JSON_EXPAND(...) GULMORA_JSON_EXPAND4(GULMORA_JSON_EXPAND4(GULMORA_JSON_EXPAND4(GULMORA_JSON_EXPAND4(__VA_ARGS__))))
#define GULMORA_JSON_EXPAND4(...) GULMORA_JSON_EXPAND3(GULMORA_JSON_EXPAND3(GULMORA_JSON_EXPAND3(GULMORA_JSON_EXPAND3(__VA_ARGS__))))
#define GULMORA_JSON_EXPAND3(...) GULMORA_JSON_EXPAND2(GULMORA_JSON_EXPAND2(GULMORA_JSON_EXPAND2(GULMORA_JSON_EXPAND2(__VA_ARGS__))))
#define GULMORA_JSON_EXPAND2(...) GULMORA_JSON_EXPAND1(GULMORA_JSON_EXPAND1(GULMORA_JSON_EXPAND1(GULMORA_JSON_EXPAND1(__VA_ARGS__))))
#define GULMORA_JSON_EXPAND1(...) __VA_ARGS__
#define GULMORA_JSON_FOR_EACH(macro, ...) __VA_OPT__(GULMORA_JSON_EXPAND(GULMORA_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GULMORA_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(GULMORA_JSON_FOR_EACH_AGAIN GULMORA_JSON_PARENS(macro, __VA_ARGS__))
#define GULMORA_JSON_FOR_EACH_AGAIN() GULMORA_JSON_FOR_EACH_STEP
#define GULMORA_JSON_VISIT_FIELD(field) visit_(#field, self_.field);

/// Declares the serialised fields of the enclosing record, in order.
#define GULMORA_RECORD(...)                                                                \
    using GulmoraRecordTag_ = void;                                                        \
    template <class Self_, class Visitor_>                                                 \
    static void VisitRecordFields([[maybe_unused]] Self_& self_, [[maybe_unused]] Visitor_&& visit_) { \
        GULMORA_JSON_FOR_EACH(GULMORA_JSON_VISIT_FIELD, __VA_ARGS__)                      \
    }

/// Declares the serialised fields of a record derived from the record `Base`: Base's fields first.
#define GULMORA_RECORD_DERIVED(Base, ...)                                                  \
    using GulmoraRecordTag_ = void;                                                        \
    template <class Self_, class Visitor_>                                                 \
    static void VisitRecordFields(Self_& self_, Visitor_&& visit_) {                       \
        Base::VisitRecordFields(self_, visit_);                                            \
        GULMORA_JSON_FOR_EACH(GULMORA_JSON_VISIT_FIELD, __VA_ARGS__)                      \
    }

/// Declares, at global scope, the fields of a plain type that cannot hold GULMORA_RECORD itself (an engine
/// value type, a library struct): it then reads and writes as an object of those fields.
#define GULMORA_JSON_VALUE(Type, ...)                                                                   \
    template <>                                                                                         \
    struct Engine::JsonValue<Type> {                                                                    \
        using GulmoraValueTag_ = void;                                                                  \
        template <class Self_, class Visitor_>                                                          \
        static void VisitRecordFields([[maybe_unused]] Self_& self_, [[maybe_unused]] Visitor_&& visit_) { \
            GULMORA_JSON_FOR_EACH(GULMORA_JSON_VISIT_FIELD, __VA_ARGS__)                               \
        }                                                                                               \
        static void Write(Engine::JsonWriter& writer, const Type& value) {                              \
            Engine::JsonDetail::WriteFields<JsonValue>(writer, value);                                  \
        }                                                                                               \
        static bool Read(const Engine::Json& node, Type& value, bool apply, std::string& error) {      \
            return Engine::JsonDetail::ReadFields<JsonValue>(node, value, apply, error);                \
        }                                                                                               \
    };

namespace Engine {

/// A type declared with GULMORA_RECORD or GULMORA_RECORD_DERIVED.
template <class T>
concept JsonRecord = requires { typename T::GulmoraRecordTag_; };

class JsonWriter;

/// Why a JSON text did not read into a record: where, and what was wrong there.
struct JsonReadError {
    bool notJson = false;          ///< the text itself is not JSON (`reason` holds the parser's message)
    std::vector<std::string> path; ///< the field where reading stopped, outermost first: field names and "[index]"
    std::string expected;          ///< the kind of value the field takes ("a number"); empty for other reasons
    std::string reason;            ///< what was wrong, e.g. "expected a number, found \"left\""

    /// The serialiser's one-line message: "field: [index]: field: reason".
    std::string Message() const;
    /// The path as a field reference, ".field[index].field"; empty at the top.
    std::string Path() const;
};

/// Customisation point for a value type that is not a record (e.g. an engine vector): specialise with
///     static void Write(JsonWriter& writer, const T& value);
///     static bool Read(const Json& node, T& value, bool apply, std::string& error);
/// `Read` checks `node` and, only when `apply` is true, stores it into `value`; it answers false with a
/// message in `error` when the node does not fit.
template <class T, class Enable = void>
struct JsonValue;

/// Streaming writer of JSON text, compact or pretty printed (four spaces per level).
class JsonWriter {
public:
    /// Starts an empty text; `prettyPrint` puts every member and element on its own indented line.
    explicit JsonWriter(bool prettyPrint = false);

    /// Opens an object.
    void BeginObject();
    /// Closes the innermost object.
    void EndObject();
    /// Opens an array.
    void BeginArray();
    /// Closes the innermost array.
    void EndArray();
    /// Writes the key of the next object member.
    void Key(std::string_view name);

    /// Writes true or false.
    void Bool(bool value);
    /// Writes a signed integer.
    void Int(int64_t value);
    /// Writes an unsigned integer.
    void UInt(uint64_t value);
    /// Writes a float in the shortest form that reads back to the same float (null when not finite).
    void Float(float value);
    /// Writes a double in the shortest form that reads back to the same double (null when not finite).
    void Double(double value);
    /// Writes a text with JSON escapes (UTF-8 kept as is).
    void String(std::string_view value);
    /// Writes null.
    void Null();

    /// The text written so far.
    const std::string& Text() const { return m_Text; }
    /// Moves the text out.
    std::string Take() { return std::move(m_Text); }

private:
    void BeforeValue();
    void NewLine();
    void AppendQuoted(std::string_view value);

    std::string m_Text;
    bool m_Pretty;
    int m_Depth = 0;
    bool m_First = true;     // no member or element written yet in the innermost container
    bool m_AfterKey = false; // a key was just written
};

namespace JsonDetail {

/// The float whose shortest text reads back as `value`, when `value` came from such a text; otherwise
/// the nearest float.
float NearestFloatOf(double value);
/// The start of `node`'s compact text for a message: at most 40 bytes and "...", texts escaped.
std::string Excerpt(const Json& node);
/// "expected <what>, found <excerpt of the node>".
std::string TypeError(std::string_view expected, const Json& node);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void WriteValue(JsonWriter& writer, const T& value);

// Writes `value` as an object of the fields listed by `Fields::VisitRecordFields`.
template <class Fields, class T>
void WriteFields(JsonWriter& writer, const T& value) {
    writer.BeginObject();
    Fields::VisitRecordFields(value, [&writer](const char* name, const auto& field) {
        writer.Key(name);
        WriteValue(writer, field);
    });
    writer.EndObject();
}

template <JsonRecord T>
void WriteRecord(JsonWriter& writer, const T& record) {
    WriteFields<T>(writer, record);
}

template <class T>
void WriteValue(JsonWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) writer.Int(static_cast<int64_t>(value));
        else writer.UInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) writer.Int(value);
        else writer.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) WriteValue(writer, static_cast<const typename T::value_type&>(element));
        writer.EndArray();
    } else if constexpr (IsOptional<T>::value) {
        if (value) WriteValue(writer, *value);
        else writer.Null();
    } else if constexpr (JsonRecord<T>) {
        WriteRecord(writer, value);
    } else {
        JsonValue<T>::Write(writer, value);
    }
}

// --- minimised form: members equal to the record type's own default are left out ---------------------

/// A plain type declared with GULMORA_JSON_VALUE.
template <class T>
concept JsonFieldValue = requires { typename JsonValue<T>::GulmoraValueTag_; };

template <class T>
bool IsDefaultForMinimized(const T& value, const T& fallback) {
    if constexpr (std::is_floating_point_v<T>) {
        return !std::isfinite(value) || (value == fallback && std::signbit(value) == std::signbit(fallback));
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T> ||
                         std::is_same_v<T, std::string>) {
        return value == fallback;
    } else if constexpr (IsOptional<T>::value) {
        if (!value || !fallback) return !value && !fallback;
        return IsDefaultForMinimized(*value, *fallback);
    } else {
        return false; // arrays and records are always written
    }
}

template <class Fields, class T>
void WriteMinimizedFields(JsonWriter& writer, const T& value, const T& defaults);

template <class T>
void WriteMinimizedValue(JsonWriter& writer, const T& value, const T& fallback) {
    if constexpr (JsonRecord<T>) {
        WriteMinimizedFields<T>(writer, value, fallback);
    } else if constexpr (JsonFieldValue<T>) {
        WriteMinimizedFields<JsonValue<T>>(writer, value, fallback);
    } else if constexpr (IsOptional<T>::value) {
        using Inner = typename T::value_type;
        // A held value reads back over the default's value, or over a default-made one when it has none.
        if (!value) writer.Null();
        else WriteMinimizedValue(writer, *value, fallback ? *fallback : Inner{});
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        if constexpr (JsonRecord<Element> || JsonFieldValue<Element>) {
            const Element defaults{}; // elements read back into default-made elements
            writer.BeginArray();
            for (const auto& element : value) WriteMinimizedValue(writer, element, defaults);
            writer.EndArray();
        } else {
            WriteValue(writer, value);
        }
    } else {
        WriteValue(writer, value);
    }
}

template <class Fields, class T>
void WriteMinimizedFields(JsonWriter& writer, const T& value, const T& defaults) {
    // The same fields are visited in the same order on both records.
    std::vector<const void*> fallbacks;
    Fields::VisitRecordFields(defaults, [&fallbacks](const char*, const auto& field) { fallbacks.push_back(&field); });
    size_t index = 0;
    writer.BeginObject();
    Fields::VisitRecordFields(value, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        const F& fallback = *static_cast<const F*>(fallbacks[index++]);
        if (IsDefaultForMinimized(field, fallback)) return;
        writer.Key(name);
        WriteMinimizedValue(writer, field, fallback);
    });
    writer.EndObject();
}

// Records a value of the wrong kind: `expected` names the kind the field takes.
inline bool Mismatch(std::string_view expected, const Json& node, JsonReadError& error) {
    error.expected = expected;
    error.reason = TypeError(expected, node);
    return false;
}

template <class T>
bool OutOfRange(const Json& node, JsonReadError& error) {
    error.expected = std::string(std::is_signed_v<T> ? "a " : "an unsigned ") + std::to_string(sizeof(T) * 8) + "-bit integer";
    error.reason = "integer out of range: " + Excerpt(node);
    return false;
}

template <class T>
bool ReadValue(const Json& node, T& value, bool apply, JsonReadError& error);

// Checks (and, when `apply`, stores) the fields listed by `Fields::VisitRecordFields` from the object `node`.
template <class Fields, class T>
bool ReadFields(const Json& node, T& value, bool apply, JsonReadError& error) {
    if (!node.is_object()) return Mismatch("an object", node, error);
    bool ok = true;
    Fields::VisitRecordFields(value, [&](const char* name, auto& field) {
        if (!ok) return;
        auto it = node.find(name);
        if (it == node.end()) return; // missing fields keep their value
        // null is a missing value too, except for an optional, where it means "no value"
        if (it->is_null() && !IsOptional<std::remove_cvref_t<decltype(field)>>::value) return;
        if (!ReadValue(*it, field, apply, error)) {
            error.path.insert(error.path.begin(), name);
            ok = false;
        }
    });
    return ok;
}

/// ReadFields for a caller that takes the message as text.
template <class Fields, class T>
bool ReadFields(const Json& node, T& value, bool apply, std::string& error) {
    JsonReadError detail;
    if (ReadFields<Fields>(node, value, apply, detail)) return true;
    error = detail.Message();
    return false;
}

template <JsonRecord T>
bool ReadRecord(const Json& node, T& record, bool apply, JsonReadError& error) {
    return ReadFields<T>(node, record, apply, error);
}

template <class T>
bool ReadInteger(const Json& node, T& value, bool apply, JsonReadError& error) {
    using Limits = std::numeric_limits<T>;
    if (node.is_number_unsigned()) {
        const uint64_t v = node.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) return OutOfRange<T>(node, error);
        if (apply) value = static_cast<T>(v);
        return true;
    }
    if (node.is_number_integer()) {
        const int64_t v = node.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max())) return OutOfRange<T>(node, error);
        } else {
            if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
                return OutOfRange<T>(node, error);
        }
        if (apply) value = static_cast<T>(v);
        return true;
    }
    if (node.is_number_float()) { // a whole number written with a fraction or exponent, e.g. 3.0 or 1e3
        const double v = node.get<double>();
        const bool inRange = v >= static_cast<double>(Limits::min()) && v < static_cast<double>(Limits::max()) + 1.0;
        if (!inRange || std::trunc(v) != v) return Mismatch("an integer", node, error);
        if (apply) value = static_cast<T>(v);
        return true;
    }
    return Mismatch("an integer", node, error);
}

template <class T>
bool ReadValue(const Json& node, T& value, bool apply, JsonReadError& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return Mismatch("true or false", node, error);
        if (apply) value = node.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(node, raw, true, error)) return false;
        if (apply) value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(node, value, apply, error);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!node.is_number()) return Mismatch("a number", node, error);
        if constexpr (std::is_same_v<T, float>) {
            // From here on the number would round to an infinity: the largest float plus half its last step.
            constexpr double kBeyondFloat = 0x1.ffffffp+127;
            if (std::fabs(node.get<double>()) >= kBeyondFloat) {
                error.expected = "a number in the float range";
                error.reason = "number out of range: " + Excerpt(node);
                return false;
            }
        }
        if (apply) {
            if constexpr (std::is_same_v<T, float>) value = NearestFloatOf(node.get<double>());
            else value = node.get<double>();
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) return Mismatch("a text", node, error);
        if (apply) value = node.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return Mismatch("an array", node, error);
        using Element = typename T::value_type;
        T result;
        if (apply) result.reserve(node.size());
        for (size_t i = 0; i < node.size(); ++i) {
            Element element{};
            if (node[i].is_null()) {
                if (apply) result.push_back(std::move(element)); // a null element reads as the default value
                continue;
            }
            if (!ReadValue(node[i], element, apply, error)) {
                error.path.insert(error.path.begin(), "[" + std::to_string(i) + "]");
                return false;
            }
            if (apply) result.push_back(std::move(element));
        }
        if (apply) value = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            if (apply) value.reset();
            return true;
        }
        typename T::value_type inner = value ? *value : typename T::value_type{}; // a held record is filled in place
        if (!ReadValue(node, inner, apply, error)) return false;
        if (apply) value = std::move(inner);
        return true;
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(node, value, apply, error);
    } else if constexpr (JsonFieldValue<T>) {
        return ReadFields<JsonValue<T>>(node, value, apply, error); // keeps the component in the error's path
    } else {
        return JsonValue<T>::Read(node, value, apply, error.reason);
    }
}

/// ReadValue for a caller that takes the message as text.
template <class T>
bool ReadValue(const Json& node, T& value, bool apply, std::string& error) {
    JsonReadError detail;
    if (ReadValue(node, value, apply, detail)) return true;
    error = detail.Message();
    return false;
}

} // namespace JsonDetail

/// The record serialiser: writes a record's declared fields as JSON by name and reads them back.
class JsonUtility {
public:
    /// The record's JSON: its fields in declaration order, enums as integers, "{}" for a record without
    /// fields; compact unless `prettyPrint`. Floats and doubles read back exactly.
    template <JsonRecord T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        JsonWriter writer(prettyPrint);
        JsonDetail::WriteRecord(writer, record);
        return writer.Take();
    }

    /// Fills the existing `record` from `json` by field name: unknown keys are ignored, missing (or null)
    /// fields keep their value, arrays are replaced whole, nested records are filled in place.
    /// Answers false, with the reason in `error` when given, for text that is not JSON or a value that does
    /// not fit its field; the record is then left untouched.
    template <JsonRecord T>
    static bool FromJsonOverwrite(std::string_view json, T& record, std::string* error = nullptr) {
        JsonReadError detail;
        const bool ok = FromJsonOverwrite(json, record, detail);
        if (!ok && error) *error = detail.Message();
        return ok;
    }

    /// FromJsonOverwrite that tells where reading stopped and why in `error` (left as is on success).
    template <JsonRecord T>
    static bool FromJsonOverwrite(std::string_view json, T& record, JsonReadError& error) {
        JsonReadError found;
        std::optional<Json> document = ParseJson(json, &found.reason);
        found.notJson = !document;
        bool ok = document.has_value();
        if (ok) ok = JsonDetail::ReadRecord(*document, record, false, found); // check everything first
        if (ok) JsonDetail::ReadRecord(*document, record, true, found);
        if (!ok) error = std::move(found);
        return ok;
    }

    /// A new record filled from `json` over its default values; absent (reason in `error`) on failure.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view json, std::string* error = nullptr) {
        T record{};
        if (!FromJsonOverwrite(json, record, error)) return std::nullopt;
        return record;
    }

    /// A new record filled from `json` over its default values; absent, with where and why in `error`, on failure.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view json, JsonReadError& error) {
        T record{};
        if (!FromJsonOverwrite(json, record, error)) return std::nullopt;
        return record;
    }

    /// The sequence read from `json`, a bare JSON array ("[1,2]") whose elements are read as record fields
    /// of type `T` (a null element reads as a default-made one); absent, with the reason in `error`, when
    /// the text is not JSON, its root is not an array or an element does not fit.
    template <class T>
    static std::optional<std::vector<T>> FromJsonArray(std::string_view json, std::string* error = nullptr) {
        std::string reason;
        std::optional<Json> document = ParseJson(json, &reason);
        std::vector<T> list;
        if (document && JsonDetail::ReadValue(*document, list, true, reason)) return list;
        if (error) *error = reason;
        return std::nullopt;
    }

    /// The record as an ordered object model, members in declaration order.
    template <JsonRecord T>
    static OrderedJson ToJsonObject(const T& record) {
        std::optional<OrderedJson> node = ParseOrderedJson(ToJson(record));
        return node ? std::move(*node) : OrderedJson::object();
    }

    /// The record's "minimised" JSON (compact): members equal to their value in a default-made record, and
    /// numbers that are not finite, are left out at every depth (records inside arrays against a
    /// default-made element); arrays and nested records are always written. `FromJson<T>` reads it back to
    /// an equal record.
    template <JsonRecord T>
    static std::string ToMinimizedJson(const T& record) {
        JsonWriter writer(false);
        const T defaults{};
        JsonDetail::WriteMinimizedFields<T>(writer, record, defaults);
        return writer.Take();
    }
};

} // namespace Engine

#include "engine/json/MathJson.h"
