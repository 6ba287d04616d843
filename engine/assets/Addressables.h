#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

class Transform;

/// Where the catalogue found an asset: its key and the type of what it holds.
struct ResourceLocation {
    /// The address (or key) the asset is registered under.
    std::string primaryKey;
    /// The internal id: the address, or the content path of a file.
    std::string internalId;
    /// Name of the asset's kind ("GameObject", "TextAsset", "Scene", or the registered type's name).
    std::string resourceType;
    /// Locations are equal when they name the same asset.
    friend bool operator==(const ResourceLocation&, const ResourceLocation&) = default;
};

/// A scene loaded through the asset system.
namespace detail {
/// Tells a list of object pointers (`std::vector<U*>`, loaded as the sub-assets of one asset) from other types.
template <class T>
struct PointerList : std::false_type {};
template <class U>
struct PointerList<std::vector<U*>> : std::true_type {
    using Item = U;
};
} // namespace detail

/// A scene loaded through the asset system.
struct SceneInstance {
    /// The loaded scene (invalid until the load has ended).
    Scene scene;
    /// The scene manager's operation behind the load, for holding or allowing activation.
    std::shared_ptr<AsyncOperation> operation;
    /// Allows the scene to activate when it was loaded with activation held.
    void ActivateAsync() const {
        if (operation) operation->SetAllowSceneActivation(true);
    }
    /// Instances are equal when they name the same scene.
    friend bool operator==(const SceneInstance& a, const SceneInstance& b) { return a.scene == b.scene; }
};

/// The address-based asset system. Assets are found by key (an address, or the GUID text of an asset
/// reference) in a catalogue filled in code at start:
///  - templates: prefab trees built by a function the first time they are loaded;
///  - assets: any engine object made by a function (settings, data assets), or found by a type loader;
///  - text files of the content folder, loaded as `TextAsset` by their path under content/;
///  - scenes registered with the `SceneManager`.
/// Other kinds plug in with `RegisterLoader<T>`; textures, sprites, sprite atlases and fonts of the content
/// folder have built-in loaders (engine/assets/ContentLoaders.h). A key can also be loaded as a list of the
/// sub-assets of one asset (`LoadAssetAsync<std::vector<Sprite*>>`: the sprites of an atlas or an image).
///
/// Every operation answers a handle at once and ends on a later frame, in the loop's PreUpdate phase (or at
/// once through `WaitForCompletion`). A key that names nothing ends failed with an error text and a logged
/// error; nothing waits forever. Loaded assets are counted: each load holds its asset until the handle is
/// released, and the last release unloads it. Main thread only.
class Addressables {
public:
    /// Makes a fresh engine object for an asset registered with `RegisterAsset`.
    using AssetFactory = std::function<std::unique_ptr<Object>()>;
    /// Builds a template tree (with GameObject::CreatePrefab) for `RegisterTemplate`.
    using TemplateBuilder = std::function<GameObject*()>;
    /// Makes the asset `key` of one kind; null, with the reason in `error`, when it has none under that key.
    /// The catalogue shares ownership of what it answers, so engine objects handed out by `std::shared_ptr`
    /// (textures, sprites, fonts) stay valid for whoever shares them after the last release.
    using TypeLoader = std::function<std::shared_ptr<Object>(const std::string& key, std::string& error)>;

    // --- catalogue -------------------------------------------------------------------------------------
    /// Registers a template under `address` (and `guid`, when given, and `labels`). `build` runs on the first
    /// load; the tree is destroyed when its last load is released. Replaces an entry of the same address.
    static void RegisterTemplate(const std::string& address, TemplateBuilder build, std::vector<std::string> labels = {},
                                 const std::string& guid = {});
    /// Registers an asset made by `create` under `address` (and `guid`, and `labels`); made on the first load,
    /// deleted when the last load is released.
    static void RegisterAsset(const std::string& address, AssetFactory create, std::vector<std::string> labels = {},
                              const std::string& guid = {});
    /// Registers `address` as a key of the scene `sceneName` of the SceneManager (a scene name works as a
    /// key without this).
    static void RegisterScene(const std::string& address, const std::string& sceneName);
    /// Registers the loader of assets of type T (textures, sprites, fonts) for keys the catalogue does not
    /// list. A loader for TextAsset (content files) is built in.
    template <class T>
    static void RegisterLoader(TypeLoader loader) {
        RegisterLoaderFor(std::type_index(typeid(T)), std::move(loader));
    }
    /// Whether a loader of assets of type T is registered.
    template <class T>
    static bool HasLoader() {
        return HasLoaderFor(std::type_index(typeid(T)));
    }
    /// Whether a list source of U is registered.
    template <class U>
    static bool HasListSource() {
        return HasListSourceFor(std::type_index(typeid(U)));
    }
    /// Registers how a key is loaded as a list of U: the key is loaded as a C (through the catalogue or C's
    /// loader) and `items` picks the U of it. The list load holds the C until it is released.
    template <class U, class C>
    static void RegisterListSource(std::function<std::vector<U*>(C&)> items) {
        RegisterListSourceFor(std::type_index(typeid(U)), std::type_index(typeid(C)), &CastTo<C>, typeid(C).name(),
                              [items = std::move(items)](Object* container) -> std::any {
                                  auto* typed = dynamic_cast<C*>(container);
                                  return typed != nullptr ? items(*typed) : std::vector<U*>{};
                              });
    }
    /// Removes the catalogue entry `address` (loaded assets stay until released).
    static void Unregister(const std::string& address);
    /// Whether the catalogue lists `key` as an address, a GUID or a label.
    static bool HasKey(const std::string& key);

    // --- loads ---------------------------------------------------------------------------------------------
    /// Loads the asset `key` as a T. A template loaded as a component type answers that component of its
    /// root. Fails when `key` names nothing of type T. With T = `std::vector<U*>` it loads the U of one asset
    /// through the list source registered for U (in the asset's order; fails when none is registered).
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        if constexpr (detail::PointerList<T>::value) {
            using Item = typename detail::PointerList<T>::Item;
            return AsyncOperationHandle<T>(StartListLoad(key, std::type_index(typeid(Item)), typeid(Item).name()));
        } else {
            return AsyncOperationHandle<T>(StartLoad(key, std::type_index(typeid(T)), &CastTo<T>, typeid(T).name()));
        }
    }
    /// Loads every asset of `locations` as a T, calling `callback` with each as it arrives, in order.
    /// The result lists them in location order; it fails when any of them fails.
    template <class T>
    static AsyncOperationHandle<std::vector<T*>> LoadAssetsAsync(const std::vector<ResourceLocation>& locations,
                                                                 std::function<void(T*)> callback = {}) {
        std::vector<AsyncOperationHandle<T>> parts;
        parts.reserve(locations.size());
        for (const auto& location : locations) parts.push_back(LoadAssetAsync<T>(location.primaryKey));
        return AsyncOperationHandle<std::vector<T*>>(Combine(
            [parts] {
                std::vector<AsyncOperationHandle<>> untyped;
                for (const auto& p : parts) untyped.push_back(p.Untyped());
                return untyped;
            }(),
            [parts, callback](detail::AssetOperation& op) {
                std::vector<T*> results;
                for (const auto& p : parts) {
                    results.push_back(p.Result());
                    if (callback) callback(p.Result());
                }
                op.value = std::move(results);
            }));
    }
    /// The locations of every asset listed under `key` (a label, an address or a GUID); an empty list when
    /// none is (the operation still succeeds).
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(const std::string& key);

    // --- instances -----------------------------------------------------------------------------------------
    /// Loads the template `key` and copies it under `parent` (keeping the template's local placement, or its
    /// world placement when `instantiateInWorldSpace`). A tracked instance is released with
    /// `ReleaseInstance`, which destroys it and gives its template back.
    static AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key, Transform* parent = nullptr,
                                                             bool instantiateInWorldSpace = false, bool trackHandle = true);
    /// The same for the template at `location`.
    static AsyncOperationHandle<GameObject> InstantiateAsync(const ResourceLocation& location, Transform* parent = nullptr,
                                                             bool instantiateInWorldSpace = false, bool trackHandle = true);
    /// Destroys an instance made by `InstantiateAsync` and releases its operation; false (nothing done) for an
    /// object the asset system did not make.
    static bool ReleaseInstance(GameObject* instance);

    // --- scenes -------------------------------------------------------------------------------------------
    /// Loads the scene `key` (a registered address or a scene name). With `activateOnLoad` false the load
    /// ends once the scene is ready (progress 0.9) and `SceneInstance::ActivateAsync` lets it activate.
    /// `priority` orders nothing here (one load runs at a time in the scene manager).
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true, int priority = 100);
    /// Unloads a scene loaded through `LoadSceneAsync`; with `autoRelease` the operation is released when done.
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const SceneInstance& scene, bool autoRelease = true);

    // --- catalogue updates and downloads (everything is local: nothing to download) --------------------------
    /// The bytes still to download for `key`: always 0.
    static AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key);
    /// Clears cached downloads of `key`: nothing is cached; succeeds with true.
    static AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& key, bool autoReleaseHandle = true);
    /// Downloads the dependencies of `key`: nothing to do; succeeds (released when done with `autoReleaseHandle`).
    static AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle = false);
    /// The same for a list of locations.
    static AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<ResourceLocation>& locations,
                                                            bool autoReleaseHandle = false);
    /// The names of the catalogues that have updates: none, there is no remote catalogue.
    static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true);
    /// Updates the named catalogues: answers the names it updated (none).
    static AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(const std::vector<std::string>& catalogs,
                                                                         bool autoReleaseHandle = true);

    // --- release -------------------------------------------------------------------------------------------
    /// Releases an operation: the assets it holds are given back (unloaded by the last release), an
    /// instance it made is destroyed, and every handle of it reads invalid.
    template <class T>
    static void Release(const AsyncOperationHandle<T>& handle) {
        if (handle.Operation()) detail::ReleaseOperation(*handle.Operation());
    }

    // --- control -------------------------------------------------------------------------------------------
    /// How many frames a load takes (at least 1, the default): tests use more to see progress reports.
    static void SetLoadFrames(int frames);
    /// Number of operations still running.
    static int PendingCount();
    /// Number of loaded assets held by at least one load.
    static int LoadedAssetCount();
    /// Drops every running operation, unloads every asset and clears the catalogue (between tests, at
    /// shutdown). A PlayerLoop::Reset alone is fine too: the loop system is registered again with the next
    /// operation.
    static void Reset();
    /// Drives the running operations: registered as a PreUpdate system of the loop on first use.
    static void Update();

private:
    using Caster = Object* (*)(Object*);

    template <class T>
    static Object* CastTo(Object* object) {
        if (object == nullptr) return nullptr;
        if (auto* typed = dynamic_cast<T*>(object)) return typed;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
        }
        return nullptr;
    }

    static void RegisterLoaderFor(std::type_index type, TypeLoader loader);
    static bool HasLoaderFor(std::type_index type);
    static bool HasListSourceFor(std::type_index item);
    static void RegisterListSourceFor(std::type_index item, std::type_index container, Caster cast,
                                      const char* containerName, std::function<std::any(Object*)> items);
    static std::shared_ptr<detail::AssetOperation> StartListLoad(const std::string& key, std::type_index item,
                                                                 const char* itemName);
    static std::shared_ptr<detail::AssetOperation> StartLoad(const std::string& key, std::type_index type, Caster cast,
                                                             const char* typeName);
    static std::shared_ptr<detail::AssetOperation> Combine(std::vector<AsyncOperationHandle<>> parts,
                                                           std::function<void(detail::AssetOperation&)> collect);
};

} // namespace Engine
