#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetReference.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/format/Utf16.h"
#include "framework/utilities/TypeName.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data {

/// A list of assets with look-ups by index and by name; a failed look-up logs and answers `defaultAsset`.
template <class T>
class AssetsList {
public:
    /// The assets in editor order; entries may be absent.
    std::vector<Engine::Ref<T>> source;
    /// Answer of a failed look-up.
    Engine::Ref<T> defaultAsset;

    AssetsList() = default;
    /// A list over `pSource` with `pDefault`.
    AssetsList(std::vector<Engine::Ref<T>> pSource, Engine::Ref<T> pDefault)
        : source(std::move(pSource)), defaultAsset(pDefault) {}
    /// Sets the list and the default; answers this list.
    AssetsList& Init(std::vector<Engine::Ref<T>> pSource, Engine::Ref<T> pDefault) {
        source = std::move(pSource);
        defaultAsset = pDefault;
        return *this;
    }

    /// The entry at `pIndex` (even an absent one); outside the list "Index {0} {1} is invalid!" and the default.
    T* GetAsset(int pIndex) const {
        if (pIndex >= 0 && pIndex < static_cast<int>(source.size())) return source[static_cast<std::size_t>(pIndex)].Get();
        Debug::LogError(fmt::format("Index {0} {1} is invalid!", pIndex, TypeName::Short<T>()));
        return defaultAsset.Get();
    }
    /// The entry at `index`.
    T* operator[](int index) const { return GetAsset(index); }
    /// Writes the entry at `index`.
    void Set(int index, Engine::Ref<T> value) { source.at(static_cast<std::size_t>(index)) = value; }
    /// The first entry whose name equals `pSpriteName` ignoring case (or, with `pContain`, contains it);
    /// "Not found <type> with name <name>" and the default otherwise.
    T* GetAsset(const std::string* pSpriteName, bool pContain) const {
        if (pSpriteName) {
            const std::string wanted = Lower(*pSpriteName);
            for (const auto& entry : source) {
                T* asset = entry.Get();
                if (!asset) continue;
                const std::string name = Lower(asset->name());
                if (name == wanted || (pContain && name.find(wanted) != std::string::npos)) return asset;
            }
        }
        Debug::LogError("Not found " + TypeName::Short<T>() + " with name " + (pSpriteName ? *pSpriteName : std::string()));
        return defaultAsset.Get();
    }
    /// The same for a name given by value.
    T* GetAsset(const std::string& pSpriteName, bool pContain) const { return GetAsset(&pSpriteName, pContain); }
    /// The index of the first entry named exactly `pSpriteName`; -1 (logged) when none is.
    int GetAssetIndex(const std::string& pSpriteName) const {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (T* asset = source[i].Get(); asset && asset->name() == pSpriteName) return static_cast<int>(i);
        Debug::LogError("Not found " + TypeName::Short<T>() + " with name " + pSpriteName);
        return -1;
    }

private:
    /// Lower case as the en-US culture writes it (the same as the invariant one).
    static std::string Lower(std::string_view text) { return Engine::Utf16::ToLowerInvariant(text); }
};

/// Holds an asset reference, answered as a T when it is one.
template <class T>
class AssetReferenceWrapper {
public:
    /// The wrapped reference.
    std::shared_ptr<Engine::AssetReference> value;
    /// Wraps `pValue`.
    explicit AssetReferenceWrapper(std::shared_ptr<Engine::AssetReference> pValue) : value(std::move(pValue)) {}
    /// The reference as a T, or null.
    T* Value() const { return dynamic_cast<T*>(value.get()); }
};

/// Holds an engine object, answered as a T when it is one.
template <class T>
class EngineObjectWrapper {
public:
    /// The wrapped object.
    Engine::Ref<Engine::Object> value;
    /// Wraps `pValue`.
    explicit EngineObjectWrapper(Engine::Object* pValue) : value(pValue) {}
    /// The object as a T, or null.
    T* Value() const { return dynamic_cast<T*>(value.Get()); }
};

} // namespace Zandu::Data
