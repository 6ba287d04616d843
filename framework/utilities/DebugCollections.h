#pragma once

#include "framework/utilities/Debug.h"
#include "framework/utilities/TypeName.h"

#include "engine/json/JsonUtility.h"
#include "engine/math/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zandu {

/// One-line dumps of collections and records to the engine log, for developers. Like the rest of the
/// framework logger they write only while Debug's switch is on, and build the line in Debug's shared buffer.
class DebugCollections {
public:
    /// "[H] <additionalText>{a, b, c}"; an absent element (null pointer, empty optional) writes "null".
    template <class R>
    static void LogArray(const R& array, std::string_view additionalText) {
        if (!Debug::Enabled())
            return;
        Open(additionalText);
        bool first = true;
        for (const auto& element : array) {
            if (!first)
                Debug::m_StrBuilder += ", ";
            first = false;
            if (IsAbsent(element))
                Debug::m_StrBuilder += "null";
            else
                AppendElement(element);
        }
        Close();
    }

    /// "[H] <additionalText>{a,b,c}"; an absent element writes nothing between its commas.
    template <class R>
    static void LogList(const R& list, std::string_view additionalText) {
        if (!Debug::Enabled())
            return;
        Open(additionalText);
        bool first = true;
        for (const auto& element : list) {
            if (!first)
                Debug::m_StrBuilder += ",";
            first = false;
            if (!IsAbsent(element))
                AppendElement(element);
        }
        Close();
    }

    /// "[H] <additionalText>{{k1:v1},{k2:v2}}" in the dictionary's enumeration order.
    template <class Map>
    static void LogDictionary(const Map& dict, std::string_view additionalText) {
        if (!Debug::Enabled())
            return;
        Open(additionalText);
        bool first = true;
        for (const auto& [key, value] : dict) {
            if (!first)
                Debug::m_StrBuilder += ",";
            first = false;
            Debug::m_StrBuilder += "{";
            if (!IsAbsent(key))
                AppendElement(key);
            Debug::m_StrBuilder += ":";
            if (!IsAbsent(value))
                AppendElement(value);
            Debug::m_StrBuilder += "}";
        }
        Close();
    }

    /// "[H] <color="#RRGGBBAA"><full type name></color><record JSON>" for a record; nothing for an absent one
    /// or one without fields. The all-zero colour gives yellow (FFEB04FF).
    template <class T>
    static void LogJson(const T* pObj, const Engine::Color& pColor) {
        if (pObj == nullptr || !Debug::Enabled())
            return;
        const std::string json = Engine::JsonUtility::ToJson(*pObj);
        if (json == "{}")
            return;
        const std::string hex = Debug::ColorToHtml(pColor);
        Debug::Begin(false);
        Debug::m_StrBuilder += "<color=\"#";
        Debug::m_StrBuilder += hex;
        Debug::m_StrBuilder += "\">";
        Debug::m_StrBuilder += TypeName::Full<T>();
        Debug::m_StrBuilder += "</color>";
        Debug::m_StrBuilder += json;
        Debug::Flush(Engine::LogLevel::Info);
    }

private:
    static void Open(std::string_view additionalText) {
        Debug::Begin(false);
        Debug::m_StrBuilder += additionalText;
        Debug::m_StrBuilder += "{";
    }

    static void Close() {
        Debug::m_StrBuilder += "}";
        Debug::Flush(Engine::LogLevel::Info);
    }

    template <class E>
    static bool IsAbsent(const E& element) {
        if constexpr (std::is_pointer_v<E> || std::is_null_pointer_v<E>)
            return element == nullptr;
        else if constexpr (requires { element.has_value(); })
            return !element.has_value();
        else if constexpr (requires {
                               element.get();
                               element == nullptr;
                           })
            return element == nullptr;
        else
            return false;
    }

    template <class E>
    static void AppendElement(const E& element) {
        if constexpr (requires {
                          element.has_value();
                          *element;
                      })
            Debug::AppendText(Debug::m_StrBuilder, *element);
        else
            Debug::AppendText(Debug::m_StrBuilder, element);
    }
};

} // namespace Zandu
