#pragma once

#include "framework/utilities/Debug.h"
#include "framework/utilities/TypeName.h"

#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zandu {

/// Lists and arrays as bare JSON array text ("[1,2,3]", "[]"), through the engine's record serialiser: the
/// sequence is written as a one-field wrapper record ({"list":...}) whose name piece is cut off the compact
/// text again, and read as a bare array. Lists and arrays are both std::vector here and give the same text.
class JsonHelper {
public:
    /// The list as a bare JSON array; the serialiser's errors reach the caller.
    template <class T>
    static std::string ToJson(const std::vector<T>& list) {
        const std::string wrapped = Engine::JsonUtility::ToJson(ListWriter<T>{list});
        // {"list": is 8 characters, the closing brace 1.
        return wrapped.substr(8, wrapped.size() - 9);
    }

    /// The list read from a bare JSON array; absent (with the element type's name logged as an error) when
    /// the text is empty or not an array of T.
    template <class T>
    static std::optional<std::vector<T>> ToList(std::string_view json) {
        return Read<T>(json);
    }
    /// ToList's result handed out through pOutPut, failures (absent) included.
    template <class T>
    static void ToList(std::string_view json, std::optional<std::vector<T>>& pOutPut) {
        pOutPut = ToList<T>(json);
    }

    /// The array read from a bare JSON array; absent on failure, as ToList.
    template <class T>
    static std::optional<std::vector<T>> ToArray(std::string_view json) {
        return Read<T>(json);
    }
    /// ToArray's result handed out through pOutPut, failures (absent) included.
    template <class T>
    static void ToArray(std::string_view json, std::optional<std::vector<T>>& pOutPut) {
        pOutPut = ToArray<T>(json);
    }

private:
    /// The writing side: a one-field record that refers to the caller's list instead of copying it.
    template <class T>
    struct ListWriter {
        const std::vector<T>& list;
        GULMORA_RECORD(list)
    };

    // The text is read as one array, never spliced into a wrapper object's text: `[], "list": [1]` is no list.
    template <class T>
    static std::optional<std::vector<T>> Read(std::string_view json) {
        std::optional<std::vector<T>> list = Engine::JsonUtility::FromJsonArray<T>(json);
        if (!list) Debug::LogError(TypeName::Short<T>());
        return list;
    }
};

} // namespace Zandu
