#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "framework/data/AssetLoadException.h"
#include "framework/data/ComponentRef.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data {

/// A progress report, 0 to 1.
using ProgressCallback = std::function<void(float)>;

/// The framework's layer over the asset system. Every load comes in two forms:
///  - awaitable: `co_await AddressableUtil::LoadAssetAsync<T>(key)` ends with the asset, or throws
///    AssetLoadException when the load failed;
///  - callback: `LoadAssetAsync<T>(key, onComplete, onProgress)` answers the handle at once and calls
///    `onComplete` when the load has ended (failed ones too, then with null, after logging
///    "Failed to load asset: <error>"). With a progress callback the completion comes from the global timer
///    object's late pass, never inside the call; without one, a load already done completes inside it.
/// Loads through a reference reuse the reference's held load when it has one. Nothing here releases anything.
class AddressableUtil {
public:
    // --- awaitable loads -----------------------------------------------------------------------------------
    /// The asset at `pAddress`, by a new load.
    template <class TObject>
    static Engine::Task<TObject*> LoadAssetAsync(std::string pAddress) {
        co_return co_await Await(Engine::Addressables::LoadAssetAsync<TObject>(pAddress));
    }
    /// The asset of `pReference`: its held load when valid, else the reference's own new load.
    template <class TObject>
    static Engine::Task<TObject*> LoadAssetAsync(Engine::AssetReference& pReference) {
        co_return co_await Await(HeldOrNew<TObject>(pReference));
    }
    /// The assets of `pAddresses`, all loads started before any wait; in list order.
    template <class TObject>
    static Engine::Task<std::vector<TObject*>> LoadAssetsAsync(std::vector<std::string> pAddresses) {
        std::vector<Engine::AsyncOperationHandle<TObject>> loads;
        for (const auto& address : pAddresses) loads.push_back(Engine::Addressables::LoadAssetAsync<TObject>(address));
        co_return co_await AwaitAll(std::move(loads));
    }
    /// The assets of `pReferences` (held loads reused entry by entry), in list order.
    template <class TObject>
    static Engine::Task<std::vector<TObject*>> LoadAssetsAsync(std::vector<Engine::AssetReference*> pReferences) {
        std::vector<Engine::AsyncOperationHandle<TObject>> loads;
        for (auto* reference : pReferences) loads.push_back(HeldOrNew<TObject>(*reference));
        co_return co_await AwaitAll(std::move(loads));
    }
    /// The assets of typed references, each asked for a load of its own (an already held load is answered by
    /// the reference itself), in list order.
    template <class TObject, class TReference>
    static Engine::Task<std::vector<TObject*>> LoadAssetsAsync(std::vector<TReference*> pReferences) {
        std::vector<Engine::AsyncOperationHandle<TObject>> loads;
        for (auto* reference : pReferences)
            loads.push_back(reference->Engine::AssetReference::template LoadAssetAsync<TObject>());
        co_return co_await AwaitAll(std::move(loads));
    }
    /// One multi-asset load over `pLocations`, `callback` called with each asset.
    template <class TObject>
    static Engine::Task<std::vector<TObject*>> LoadAssetsAsync(std::vector<Engine::ResourceLocation> pLocations,
                                                              std::function<void(TObject*)> callback) {
        auto load = Engine::Addressables::LoadAssetsAsync<TObject>(pLocations, callback);
        if (!load.IsDone()) co_await load;
        if (load.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(load.OperationException());
        co_return load.Result();
    }
    /// A tracked copy of the template of `pReference` under `pParent`.
    static Engine::Task<Engine::GameObject*> InstantiateAsync(Engine::AssetReference& pReference,
                                                              Engine::Transform* pParent) {
        co_return co_await Await(Engine::Addressables::InstantiateAsync(pReference.RuntimeKey(), pParent, false, true));
    }
    /// A tracked copy under `pParent`, answered as its `TComponent` (null when it has none).
    template <class TComponent>
    static Engine::Task<TComponent*> InstantiateAsync(Engine::AssetReference& pReference, Engine::Transform* pParent) {
        Engine::GameObject* copy =
            co_await Await(Engine::Addressables::InstantiateAsync(pReference.RuntimeKey(), pParent, false, true));
        co_return copy ? copy->GetComponent<TComponent>() : nullptr;
    }
    /// One tracked copy per reference under `pParent`, all started together, in list order.
    static Engine::Task<std::vector<Engine::GameObject*>> InstantiateAsync(std::vector<Engine::AssetReference*> pReferences,
                                                                           Engine::Transform* pParent);
    /// One copy per location (no parent), all started together, in location order.
    static Engine::Task<std::vector<Engine::GameObject*>> InstantiateAsync(std::vector<Engine::ResourceLocation> pLocations);
    /// The `TComponent` of the template of `pReference` (held load reused); nothing is copied.
    template <class TComponent>
    static Engine::Task<TComponent*> LoadPrefabAsync(Engine::AssetReference& pReference) {
        Engine::GameObject* tree = co_await Await(HeldOrNew<Engine::GameObject>(pReference));
        co_return tree ? tree->GetComponent<TComponent>() : nullptr;
    }

    // --- callback loads ------------------------------------------------------------------------------------
    /// Starts a load of `pAddress`; `pOnComplete` gets the asset (null on failure).
    template <class TObject>
    static Engine::AsyncOperationHandle<TObject> LoadAssetAsync(const std::string& pAddress,
                                                                std::function<void(TObject*)> pOnComplete,
                                                                ProgressCallback pProgress = {}) {
        auto load = Engine::Addressables::LoadAssetAsync<TObject>(pAddress);
        WaitLoadTask(load, std::move(pOnComplete), std::move(pProgress));
        return load;
    }
    /// Starts (or reuses) the load of `pReference`.
    template <class TObject>
    static Engine::AsyncOperationHandle<TObject> LoadAssetAsync(Engine::AssetReference& pReference,
                                                                std::function<void(TObject*)> pOnComplete,
                                                                ProgressCallback pProgress = {}) {
        auto load = HeldOrNew<TObject>(pReference);
        WaitLoadTask(load, std::move(pOnComplete), std::move(pProgress));
        return load;
    }
    /// Starts a tracked copy of `pReference` under `parent`.
    static Engine::AsyncOperationHandle<Engine::GameObject> InstantiateAsync(
        Engine::AssetReference& pReference, Engine::Transform* parent,
        std::function<void(Engine::GameObject*)> pOnComplete, ProgressCallback pProgress = {});
    /// Starts a tracked copy; `pOnComplete` gets its `TComponent` (null when missing).
    template <class TComponent>
    static Engine::AsyncOperationHandle<Engine::GameObject> InstantiateAsync(Engine::AssetReference& pReference,
                                                                             Engine::Transform* parent,
                                                                             std::function<void(TComponent*)> pOnComplete,
                                                                             ProgressCallback pProgress = {}) {
        auto op = Engine::Addressables::InstantiateAsync(pReference.RuntimeKey(), parent, false, true);
        WaitLoadTask<Engine::GameObject>(
            op,
            [pOnComplete](Engine::GameObject* copy) {
                TComponent* component = copy ? copy->GetComponent<TComponent>() : nullptr;
                if (pOnComplete) pOnComplete(component);
            },
            std::move(pProgress));
        return op;
    }

    // --- scenes, texts, sprites ----------------------------------------------------------------------------
    /// Loads the scene `pAddress`, activated when loaded, at priority 100.
    static Engine::AsyncOperationHandle<Engine::SceneInstance> LoadSceneAsync(
        const std::string& pAddress, Engine::LoadSceneMode mode, std::function<void(Engine::SceneInstance)> pOnComplete,
        ProgressCallback pProgress = {});
    /// Awaitable form of `LoadSceneAsync`.
    static Engine::Task<Engine::SceneInstance> LoadSceneAsync(std::string pAddress, Engine::LoadSceneMode mode);
    /// Unloads a scene (its operation released when done); `pOnComplete` gets whether it succeeded.
    static Engine::AsyncOperationHandle<Engine::SceneInstance> UnloadSceneAsync(
        const Engine::SceneInstance& scene, std::function<void(bool)> pOnComplete, ProgressCallback pProgress = {});
    /// Awaitable form of `UnloadSceneAsync`.
    static Engine::Task<Engine::SceneInstance> UnloadSceneAsync(Engine::SceneInstance scene);
    /// A new load of the text asset at `pAddress`.
    static Engine::AsyncOperationHandle<Engine::TextAsset> LoadTextAssetAsync(
        const std::string& pAddress, std::function<void(Engine::TextAsset*)> pOnComplete, ProgressCallback pProgress = {});
    /// Awaitable form of `LoadTextAssetAsync`.
    static Engine::Task<Engine::TextAsset*> LoadTextAssetAsync(std::string pAddress);
    /// The template of a reference (held load reused).
    static Engine::Task<Engine::GameObject*> LoadGameObjectAsync(Engine::AssetReference& pReference);
    /// The sprite of a reference (held load reused).
    static Engine::AsyncOperationHandle<Engine::Sprite> LoadSpriteAsync(Engine::AssetReference& pReference,
                                                                        std::function<void(Engine::Sprite*)> pOnComplete,
                                                                        ProgressCallback pProgress = {});
    /// Awaitable form of `LoadSpriteAsync`.
    static Engine::Task<Engine::Sprite*> LoadSpriteAsync(Engine::AssetReference& pReference);
    /// The sprites of `pReferences`, one reference after the other, in the same order.
    static Engine::Task<std::vector<Engine::Sprite*>> LoadSpriteAsync(std::vector<Engine::AssetReference*> pReferences);
    /// Every sprite of the asset of `pReference` (an atlas or an image), in the asset's order, loaded as one list
    /// (held load reused); `pOnComplete` gets an empty list on failure.
    static Engine::AsyncOperationHandle<std::vector<Engine::Sprite*>> LoadSpritesAsync(
        Engine::AssetReference& pReference, std::function<void(std::vector<Engine::Sprite*>)> pOnComplete,
        ProgressCallback pProgress = {});
    /// Awaitable form of `LoadSpritesAsync`.
    static Engine::Task<std::vector<Engine::Sprite*>> LoadSpritesAsync(Engine::AssetReference& pReference);
    /// The texture of a reference (held load reused). The engine's one texture kind is `Texture2D`.
    static Engine::AsyncOperationHandle<Engine::Texture2D> LoadTextureAsync(Engine::AssetReference& pReference,
                                                                           std::function<void(Engine::Texture2D*)> pOnComplete,
                                                                           ProgressCallback pProgress = {});
    /// Awaitable form of `LoadTextureAsync`.
    static Engine::Task<Engine::Texture2D*> LoadTextureAsync(Engine::AssetReference& pReference);
    /// The 2D texture of a reference (held load reused).
    static Engine::AsyncOperationHandle<Engine::Texture2D> LoadTexture2DAsync(
        Engine::AssetReference& pReference, std::function<void(Engine::Texture2D*)> pOnComplete,
        ProgressCallback pProgress = {});
    /// Awaitable form of `LoadTexture2DAsync`.
    static Engine::Task<Engine::Texture2D*> LoadTexture2DAsync(Engine::AssetReference& pReference);

    // --- catalogue -----------------------------------------------------------------------------------------
    /// The download size of `key`'s dependencies, in bytes (0: everything is local).
    static Engine::AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key,
                                                                           std::function<void(std::int64_t)> pOnComplete,
                                                                           ProgressCallback pProgress = {});
    /// Awaitable form; first starts clearing `key`'s cached dependencies (not awaited).
    static Engine::Task<std::int64_t> GetDownloadSizeAsync(std::string key);
    /// The resource locations of `label`, of any asset type.
    static Engine::Task<std::vector<Engine::ResourceLocation>> LoadResourceLocationAsync(std::string label);
    /// Updates the catalogues that have updates (asking for an update only when there are any).
    static Engine::Task<> CheckForCatalogUpdates();
    /// Downloads `key`'s dependencies; `pOnComplete` runs when done.
    static Engine::AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key, bool pAutoRelease,
                                                                    std::function<void()> pOnComplete,
                                                                    ProgressCallback pProgress = {});
    /// The same for a reference.
    static Engine::AsyncOperationHandle<> DownloadDependenciesAsync(Engine::AssetReference& pReference, bool pAutoRelease,
                                                                    std::function<void()> pOnComplete,
                                                                    ProgressCallback pProgress = {});
    /// The same for resource locations.
    static Engine::AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<Engine::ResourceLocation>& locations,
                                                                    bool pAutoRelease, std::function<void()> pOnComplete,
                                                                    ProgressCallback pProgress = {});
    /// Awaitable form.
    static Engine::Task<> DownloadDependenciesAsync(std::string key, bool pAutoRelease);

    // --- waiting -------------------------------------------------------------------------------------------
    /// Awaits `operation`, then calls `pOnComplete` with its result, then logs a failure.
    template <class T>
    static Engine::Task<> WaitLoadTask(Engine::AsyncOperationHandle<T> operation, std::function<void(T*)> pOnComplete) {
        if (!operation.IsDone()) co_await operation;
        if (pOnComplete) pOnComplete(operation.Result());
        LogIfFailed(operation.Untyped(), "Failed to load asset: ");
    }
    /// With `pProgress`: a condition wait on the global timer object reports the progress on every pass that
    /// finds the operation running, then completes once it has ended. Without: the awaitable wait, let run.
    template <class T>
    static void WaitLoadTask(Engine::AsyncOperationHandle<T> operation, std::function<void(T*)> pOnComplete,
                             ProgressCallback pProgress) {
        if (!pProgress) {
            WaitLoadTask<T>(operation, std::move(pOnComplete)).Forget();
            return;
        }
        WaitWithProgress(
            operation.Untyped(),
            [operation, pOnComplete] {
                try {
                    if (pOnComplete) pOnComplete(operation.Result());
                    LogIfFailed(operation.Untyped(), "Failed to load asset: ");
                } catch (...) {
                    // the completion's own errors are dropped, as the framework always did
                }
            },
            std::move(pProgress));
    }
    /// Awaits `operation`, then calls `pOnComplete` with whether it succeeded, then logs a failure.
    template <class T>
    static Engine::Task<> WaitUnloadTask(Engine::AsyncOperationHandle<T> operation, std::function<void(bool)> pOnComplete) {
        if (!operation.IsDone()) co_await operation;
        if (pOnComplete) pOnComplete(operation.Status() == Engine::AsyncOperationStatus::Succeeded);
        LogIfFailed(operation.Untyped(), "Failed to unload asset: ");
    }
    /// The unload wait with an optional progress callback.
    template <class T>
    static void WaitUnloadTask(Engine::AsyncOperationHandle<T> operation, std::function<void(bool)> pOnComplete,
                               ProgressCallback pProgress) {
        if (!pProgress) {
            WaitUnloadTask<T>(operation, std::move(pOnComplete)).Forget();
            return;
        }
        WaitWithProgress(
            operation.Untyped(),
            [operation, pOnComplete] {
                if (pOnComplete) pOnComplete(operation.Status() == Engine::AsyncOperationStatus::Succeeded);
                LogIfFailed(operation.Untyped(), "Failed to unload asset: ");
            },
            std::move(pProgress));
    }
    /// The wait of operations without a result: the awaitable form.
    static Engine::Task<> WaitLoadTask(Engine::AsyncOperationHandle<> operation, std::function<void()> pOnComplete);
    /// The wait of operations without a result, with an optional progress callback.
    static void WaitLoadTask(Engine::AsyncOperationHandle<> operation, std::function<void()> pOnComplete,
                             ProgressCallback pProgress);

private:
    /// The held load of `reference` viewed as a TObject, or its new load.
    template <class TObject>
    static Engine::AsyncOperationHandle<TObject> HeldOrNew(Engine::AssetReference& reference) {
        if (reference.IsValid()) return reference.OperationHandle().template Convert<TObject>();
        return reference.template LoadAssetAsync<TObject>();
    }
    /// Awaits `load` and answers its result; AssetLoadException when it failed.
    template <class TObject>
    static Engine::Task<typename Engine::AsyncOperationHandle<TObject>::ResultType> Await(
        Engine::AsyncOperationHandle<TObject> load) {
        if (!load.IsDone()) co_await load;
        if (load.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(load.OperationException());
        co_return load.Result();
    }
    /// Awaits every load (all started already) and answers the results in order.
    template <class TObject>
    static Engine::Task<std::vector<TObject*>> AwaitAll(std::vector<Engine::AsyncOperationHandle<TObject>> loads) {
        for (auto& load : loads)
            if (!load.IsDone()) co_await load;
        std::vector<TObject*> results;
        for (auto& load : loads) {
            if (load.Status() == Engine::AsyncOperationStatus::Failed) throw AssetLoadException(load.OperationException());
            results.push_back(load.Result());
        }
        co_return results;
    }
    static Engine::Task<> AwaitThen(Engine::AsyncOperationHandle<> operation, std::function<void()> then);
    static void WaitWithProgress(Engine::AsyncOperationHandle<> operation, std::function<void()> complete,
                                 ProgressCallback progress);
    static void LogIfFailed(const Engine::AsyncOperationHandle<>& operation, const char* prefix);
};

} // namespace Zandu::Data
