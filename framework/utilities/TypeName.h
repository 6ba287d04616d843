#pragma once

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Zandu {

/// Readable names of C++ types for log lines. The built-in element types read as the system's own type
/// names ("Int32", "String", ...); other types read as their demangled C++ names.
class TypeName {
public:
    /// The type's name with its namespaces ("Zandu::ZVector2").
    template <class T>
    static std::string Full() {
        if (const char* builtin = Builtin<T>())
            return std::string("System.") + builtin;
        return Demangle(typeid(T).name());
    }

    /// The type's name without namespaces ("ZVector2", "Int32").
    template <class T>
    static std::string Short() {
        if (const char* builtin = Builtin<T>())
            return builtin;
        return StripNamespaces(Demangle(typeid(T).name()));
    }

private:
    template <class T>
    static const char* Builtin() {
        if constexpr (std::is_same_v<T, int32_t>)
            return "Int32";
        else if constexpr (std::is_same_v<T, int64_t>)
            return "Int64";
        else if constexpr (std::is_same_v<T, uint32_t>)
            return "UInt32";
        else if constexpr (std::is_same_v<T, int16_t>)
            return "Int16";
        else if constexpr (std::is_same_v<T, uint8_t>)
            return "Byte";
        else if constexpr (std::is_same_v<T, bool>)
            return "Boolean";
        else if constexpr (std::is_same_v<T, float>)
            return "Single";
        else if constexpr (std::is_same_v<T, double>)
            return "Double";
        else if constexpr (std::is_same_v<T, std::string>)
            return "String";
        else
            return nullptr;
    }

    static std::string Demangle(const char* pMangled) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(pMangled, nullptr, nullptr, &status), std::free);
        return status == 0 && out ? std::string(out.get()) : std::string(pMangled);
    }

    /// Drops the namespace qualifiers outside template arguments: "A::B<C::D>" gives "B<C::D>".
    static std::string StripNamespaces(const std::string& pName) {
        int depth = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i < pName.size(); ++i) {
            const char c = pName[i];
            if (c == '<')
                ++depth;
            else if (c == '>')
                --depth;
            else if (depth == 0 && c == ':' && i + 1 < pName.size() && pName[i + 1] == ':')
                start = i + 2;
        }
        return pName.substr(start);
    }
};

} // namespace Zandu
