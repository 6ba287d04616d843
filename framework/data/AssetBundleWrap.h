#pragma once

#include <string>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/data/AssetLoadException.h"
#include "framework/data/ComponentRef.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data {

/// A popup or panel template by reference: loaded the first time it is shown, copied once under `parent`,
/// and released again. States: empty, loading, loaded (`asset`), instantiated (`instance`).
/// A failed load clears `loading` (so the owner can try again) and ends the task with AssetLoadException.
template <class T>
class AssetBundleWrap {
public:
    /// Parent of the copy.
    Engine::Ref<Engine::Transform> parent;
    /// The template's reference.
    ComponentRef<T> reference;

    /// Set while a load or an asynchronous instantiation is awaited.
    bool loading() const { return m_loading; }
    /// Component of the loaded template, or null.
    T* asset() const { return m_asset.Get(); }
    /// Component of the one copy, or null.
    T* instance() const { return m_instance.Get(); }

    /// Loads the template through a new load of the asset system (not the reference's held one).
    Engine::Task<T*> LoadAsync() {
        if (T* loaded = m_asset.Get()) co_return loaded;
        m_loading = true;
        m_operation = Engine::Addressables::LoadAssetAsync<Engine::GameObject>(reference.RuntimeKey());
        Engine::AsyncOperationHandle<Engine::GameObject> op = m_operation;
        co_await op;
        m_loading = false;
        if (op.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
        TakeTemplate(op.Result());
        co_return m_asset.Get();
    }
    /// `LoadAsync` as a frame-stepped routine (ends with `asset` absent when the load failed).
    Engine::IEnumerator IELoad() {
        if (m_asset) co_return;
        m_loading = true;
        m_operation = Engine::Addressables::LoadAssetAsync<Engine::GameObject>(reference.RuntimeKey());
        Engine::AsyncOperationHandle<Engine::GameObject> op = m_operation;
        co_yield op;
        m_loading = false;
        TakeTemplate(op.Result());
    }
    /// Makes the one copy of the loaded template under `parent`, active as `defaultActive`, named exactly
    /// as the template. Nothing when a copy exists; an error when nothing is loaded.
    void Instantiate(bool defaultActive) {
        if (m_instance) return;
        T* tmpl = m_asset.Get();
        if (tmpl == nullptr) {
            Debug::LogError("Instantiate Asset Bundle: nothing is loaded for " + reference.RuntimeKey());
            return;
        }
        T* copy = Engine::Object::Instantiate(tmpl, parent.Get());
        if (copy == nullptr) return;
        m_instance = copy;
        copy->gameObject()->SetActive(defaultActive);
        copy->gameObject()->SetName(tmpl->gameObject()->name());
    }
    /// The copy: the existing one, a copy of the loaded template, or a tracked copy made by the asset system
    /// under `parent` (without "(Clone)" in its name; `asset` stays absent).
    Engine::Task<T*> InstantiateAsync(bool defaultActive) {
        if (T* existing = m_instance.Get()) co_return existing;
        if (m_asset) {
            Instantiate(defaultActive);
            co_return m_instance.Get();
        }
        m_loading = true;
        m_operation = Engine::Addressables::InstantiateAsync(reference.RuntimeKey(), parent.Get(), false, true);
        Engine::AsyncOperationHandle<Engine::GameObject> op = m_operation;
        co_await op;
        m_loading = false;
        if (op.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
        TakeInstance(op.Result(), defaultActive);
        co_return m_instance.Get();
    }
    /// `InstantiateAsync` as a frame-stepped routine.
    Engine::IEnumerator IEInstantiate(bool defaultActive) {
        if (m_instance) co_return;
        if (m_asset) {
            Instantiate(defaultActive);
            co_return;
        }
        m_loading = true;
        m_operation = Engine::Addressables::InstantiateAsync(reference.RuntimeKey(), parent.Get(), false, true);
        Engine::AsyncOperationHandle<Engine::GameObject> op = m_operation;
        co_yield op;
        m_loading = false;
        TakeInstance(op.Result(), defaultActive);
    }
    /// A polling test: copies a loaded template at once, else starts one asynchronous instantiation; answers
    /// whether the copy exists now.
    bool InstanceLoaded(bool active) {
        if (!m_instance && m_asset) Instantiate(active);
        if (!m_instance && !m_loading) InstantiateAsync(active).Forget();
        return static_cast<bool>(m_instance);
    }
    /// Destroys a copy of the loaded template and releases the template's load; or releases a copy made by
    /// the asset system. Never throws.
    void Unload() {
        try {
            if (T* tmpl = m_asset.Get()) {
                Debug::Log("Unload Asset Bundle " + tmpl->name());
                if (T* copy = m_instance.Get()) Engine::Object::Destroy(copy->gameObject());
                if (m_operation.IsValid()) Engine::Addressables::Release(m_operation);
            } else if (T* copy = m_instance.Get()) {
                const std::string name = copy->name();
                if (m_operation.IsValid() && Engine::Addressables::ReleaseInstance(copy->gameObject()))
                    Debug::Log("Unload Asset Bundle " + name);
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
    }

private:
    void TakeTemplate(Engine::GameObject* tree) {
        m_asset = tree ? tree->GetComponent<T>() : nullptr;
        if (m_asset) Debug::Log("Load Asset Bundle " + m_asset->name());
    }
    void TakeInstance(Engine::GameObject* copy, bool defaultActive) {
        if (copy == nullptr) return;
        copy->SetActive(defaultActive);
        std::string name = copy->name();
        for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
        copy->SetName(name);
        m_instance = copy->GetComponent<T>();
        Debug::Log("Instantiate Asset Bundle " + (m_instance ? m_instance->name() : std::string()));
    }

    bool m_loading = false;
    Engine::Ref<T> m_asset;
    Engine::Ref<T> m_instance;
    Engine::AsyncOperationHandle<Engine::GameObject> m_operation;
};

/// An asset of type M by typed reference, loaded through a new load and kept in `asset`.
template <class M>
class AssetBundleRef {
public:
    /// The asset's reference.
    Engine::AssetReferenceT<M> reference;

    /// The loaded asset, or null.
    M* asset() const { return m_asset.Get(); }
    /// Sets the loaded asset.
    void SetAsset(M* value) { m_asset = value; }

    /// Loads the asset (a failed load ends the task with AssetLoadException).
    Engine::Task<M*> LoadAsync() {
        if (M* loaded = m_asset.Get()) co_return loaded;
        m_operation = Engine::Addressables::LoadAssetAsync<M>(reference.RuntimeKey());
        Engine::AsyncOperationHandle<M> op = m_operation;
        co_await op;
        if (op.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
        m_asset = op.Result();
        co_return m_asset.Get();
    }
    /// `LoadAsync` as a frame-stepped routine.
    Engine::IEnumerator IELoad() {
        if (m_asset) co_return;
        m_operation = Engine::Addressables::LoadAssetAsync<M>(reference.RuntimeKey());
        Engine::AsyncOperationHandle<M> op = m_operation;
        co_yield op;
        m_asset = op.Result();
    }
    /// Releases the last load; `asset` is left as it is.
    void Unload() {
        if (m_operation.IsValid()) Engine::Addressables::Release(m_operation);
    }

protected:
    /// Handle of the last load.
    Engine::AsyncOperationHandle<M> m_operation;

private:
    Engine::Ref<M> m_asset;
};

/// An AssetBundleRef with an enumeration key.
template <class T, class M>
class AssetBundleWithEnumKey : public AssetBundleRef<M> {
public:
    /// The key.
    T key{};
};

/// An AssetBundleRef with an int key.
template <class M>
class AssetBundleWithIntKey : public AssetBundleRef<M> {
public:
    /// The key.
    int key = 0;
};

/// An AssetBundleRef with two enumeration keys.
template <class T1, class T2, class M>
class AssetBundleWith2EnumKeys : public AssetBundleRef<M> {
public:
    /// The first key.
    T1 key1{};
    /// The second key.
    T2 key2{};
};

} // namespace Zandu::Data
