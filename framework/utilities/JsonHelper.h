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
/// sequence goes into a one-field wrapper record ({"list":...} or {"array":...}) whose name piece is cut off
/// the compact text again. Lists and arrays are both std::vector here and give the same text.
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
        return Read<ListWrapper<T>, T>(json, "{\"list\":");
    }
    /// ToList's result handed out through pOutPut, failures (absent) included.
    template <class T>
    static void ToList(std::string_view json, std::optional<std::vector<T>>& pOutPut) {
        pOutPut = ToList<T>(json);
    }

    /// The array read from a bare JSON array; absent on failure, as ToList.
    template <class T>
    static std::optional<std::vector<T>> ToArray(std::string_view json) {
        return Read<Wrapper<T>, T>(json, "{\"array\":");
    }
    /// ToArray's result handed out through pOutPut, failures (absent) included.
    template <class T>
    static void ToArray(std::string_view json, std::optional<std::vector<T>>& pOutPut) {
        pOutPut = ToArray<T>(json);
    }

private:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        GULMORA_RECORD(array)
    };

    template <class T>
    struct ListWrapper {
        std::vector<T> list;
        GULMORA_RECORD(list)
    };

    /// The writing side of ListWrapper: it refers to the caller's list instead of copying it.
    template <class T>
    struct ListWriter {
        const std::vector<T>& list;
        GULMORA_RECORD(list)
    };

    template <class W, class T>
    static std::optional<std::vector<T>> Read(std::string_view json, std::string_view pOpening) {
        std::string text(pOpening);
        text += json;
        text += '}';
        W wrapper;
        const std::optional<Engine::Json> document = Engine::ParseJson(text);
        const char* field = pOpening[2] == 'l' ? "list" : "array";
        // The field must be there as an array: a null or a missing field is no list.
        if (document && document->is_object() && document->contains(field) && (*document)[field].is_array() &&
            Engine::JsonUtility::FromJsonOverwrite(text, wrapper)) {
            if constexpr (requires { wrapper.list; })
                return std::move(wrapper.list);
            else
                return std::move(wrapper.array);
        }
        Debug::LogError(TypeName::Short<T>());
        return std::nullopt;
    }
};

} // namespace Zandu
