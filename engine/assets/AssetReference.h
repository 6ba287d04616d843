#pragma once

#include <string>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/log/Log.h"

namespace Engine {

/// A reference to an asset of the catalogue by its GUID text, held in fields of scene scripts and settings
/// assets. It can start one load of its own (its held load), answer it, and release it.
class AssetReference {
public:
    /// An empty reference.
    AssetReference() = default;
    /// A reference to the asset registered under `guid` (or an address).
    explicit AssetReference(std::string guid) : m_AssetGUID(std::move(guid)) {}
    virtual ~AssetReference() = default;

    // --- identity ------------------------------------------------------------------------------------------
    /// The referenced asset's GUID text.
    const std::string& AssetGUID() const { return m_AssetGUID; }
    /// The key the catalogue is asked with.
    const std::string& RuntimeKey() const { return m_AssetGUID; }
    /// Whether the reference names anything.
    bool RuntimeKeyIsValid() const { return !m_AssetGUID.empty(); }

    // --- the held load -------------------------------------------------------------------------------------
    /// Whether the reference holds a load that has not been released.
    bool IsValid() const { return m_Operation.IsValid(); }
    /// Whether the held load has ended (true without one).
    bool IsDone() const { return m_Operation.IsDone(); }
    /// The held load.
    const AsyncOperationHandle<>& OperationHandle() const { return m_Operation; }
    /// The loaded asset of the held load, or null.
    Object* Asset() const { return m_Operation.Convert<Object>().Result(); }

    /// Starts the held load of the asset as a T. When the reference holds a load already, that load is
    /// answered (viewed as a T) and a warning is logged: a reference loads its asset once.
    template <class T>
    AsyncOperationHandle<T> LoadAssetAsync() {
        if (m_Operation.IsValid()) {
            Log::Warning("The asset reference '" + m_AssetGUID + "' is loaded already; its load is reused");
            return m_Operation.Convert<T>();
        }
        auto handle = Addressables::LoadAssetAsync<T>(m_AssetGUID);
        m_Operation = handle.Untyped();
        return handle;
    }
    /// Instantiates the referenced template under `parent` (a tracked instance, not the held load).
    AsyncOperationHandle<GameObject> InstantiateAsync(Transform* parent = nullptr, bool instantiateInWorldSpace = false) const {
        return Addressables::InstantiateAsync(m_AssetGUID, parent, instantiateInWorldSpace, true);
    }
    /// Releases the held load (the asset unloads with its last load).
    void ReleaseAsset() {
        if (m_Operation.IsValid()) Addressables::Release(m_Operation);
        m_Operation = {};
    }
    /// Releases an instance made by `InstantiateAsync`.
    static bool ReleaseInstance(GameObject* instance) { return Addressables::ReleaseInstance(instance); }

    // --- editor validation ---------------------------------------------------------------------------------
    /// Whether `obj` may be assigned to this reference (any asset for an untyped reference).
    virtual bool ValidateAsset(const Object* obj) const { return obj != nullptr; }
    /// Whether the asset at `path` may be assigned to this reference.
    virtual bool ValidateAsset(const std::string& path) const { return !path.empty(); }

protected:
    /// The referenced asset's GUID.
    std::string m_AssetGUID;
    /// The held load.
    AsyncOperationHandle<> m_Operation;
};

/// A reference to an asset of the type T.
template <class T>
class AssetReferenceT : public AssetReference {
public:
    /// An empty reference.
    AssetReferenceT() = default;
    /// A reference to the T registered under `guid`.
    explicit AssetReferenceT(std::string guid) : AssetReference(std::move(guid)) {}

    /// Starts the held load of the T.
    AsyncOperationHandle<T> LoadAssetAsync() { return AssetReference::LoadAssetAsync<T>(); }
    /// The loaded T, or null.
    T* Asset() const { return m_Operation.Convert<T>().Result(); }
    /// Only a T may be assigned.
    bool ValidateAsset(const Object* obj) const override { return dynamic_cast<const T*>(obj) != nullptr; }
};

/// A reference to an object template.
using AssetReferenceGameObject = AssetReferenceT<GameObject>;

} // namespace Engine
