#pragma once

#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/log/Log.h"
#include "framework/data/AssetLoadException.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data {

/// A reference to an object template that carries a `TComponent`. It loads the template once (its held
/// load), remembers the template's component, makes tracked copies and releases both.
template <class TComponent>
class ComponentRef : public Engine::AssetReference {
public:
    /// Component of the copy made last by `InstantiateAsync`.
    Engine::Ref<TComponent> instance;
    /// Component of the loaded template.
    Engine::Ref<TComponent> asset;
    /// Set while a load or instantiation of this reference is awaited.
    bool loading = false;

    /// An empty reference.
    ComponentRef() = default;
    /// A reference to the template registered under `guid`.
    explicit ComponentRef(std::string guid) : Engine::AssetReference(std::move(guid)) {}

    /// The template's component: at once when loaded, else through the held load (reused when there is one).
    /// A failed load ends the task with AssetLoadException; `loading` is cleared either way.
    Engine::Task<TComponent*> LoadAssetAsync() {
        if (TComponent* loaded = asset.Get()) co_return loaded;
        Engine::AsyncOperationHandle<Engine::GameObject> load = HeldOrNewLoad();
        loading = true;
        co_await load;
        loading = false;
        if (load.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(load.OperationException());
        TakeTemplate(load.Result());
        co_return asset.Get();
    }
    /// `LoadAssetAsync` as a frame-stepped routine.
    Engine::IEnumerator IELoadAsset() {
        if (asset) co_return;
        Engine::AsyncOperationHandle<Engine::GameObject> load = HeldOrNewLoad();
        loading = true;
        co_yield load;
        loading = false;
        TakeTemplate(load.Result());
    }
    /// A new tracked copy of the template, active as `pDefaultActive`; its component (null when it has none).
    Engine::Task<TComponent*> InstantiateAsync(bool pDefaultActive) {
        m_operation = Engine::Addressables::InstantiateAsync(RuntimeKey(), nullptr, false, true);
        Engine::AsyncOperationHandle<Engine::GameObject> op = m_operation;
        loading = true;
        co_await op;
        loading = false;
        if (op.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
        Engine::GameObject* copy = op.Result();
        if (copy) copy->SetActive(pDefaultActive);
        instance = copy ? copy->GetComponent<TComponent>() : nullptr;
        Debug::Log("Instantiate Asset Bundle " + (instance ? instance->name() : std::string()));
        co_return instance.Get();
    }
    /// Releases the last copy and the loaded template; never throws.
    void Unload() {
        try {
            if (TComponent* copy = instance.Get()) {
                const std::string name = copy->name();
                if (m_operation.IsValid() && Engine::Addressables::ReleaseInstance(copy->gameObject()))
                    Debug::Log("Unload asset bundle success " + name);
            }
            if (TComponent* loaded = asset.Get()) {
                const std::string name = loaded->name();
                asset = nullptr;
                ReleaseAsset();
                Debug::Log("Unload asset bundle success " + name);
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
    }
    /// Only a template that carries a `TComponent`.
    bool ValidateAsset(const Engine::Object* obj) const override {
        auto* go = dynamic_cast<const Engine::GameObject*>(obj);
        return go != nullptr && go->GetComponent<TComponent>() != nullptr;
    }
    /// Paths are never accepted.
    bool ValidateAsset(const std::string& path) const override { return false; }

protected:
    /// Handle of the last instantiation.
    Engine::AsyncOperationHandle<Engine::GameObject> m_operation;

private:
    Engine::AsyncOperationHandle<Engine::GameObject> HeldOrNewLoad() {
        if (IsValid()) return OperationHandle().template Convert<Engine::GameObject>();
        return Engine::AssetReference::template LoadAssetAsync<Engine::GameObject>();
    }
    void TakeTemplate(Engine::GameObject* tree) {
        asset = tree ? tree->GetComponent<TComponent>() : nullptr;
        Debug::Log("Load Asset Bundle " + (asset ? asset->name() : std::string()));
    }
};

} // namespace Zandu::Data
