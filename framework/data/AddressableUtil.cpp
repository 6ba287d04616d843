/*
 * Starts asset, scene, catalogue and download operations and hands their outcome to the caller in
 * one of two ways. The awaitable forms suspend until the operation is done, then return its result
 * or throw `AssetLoadException`. The callback forms return the handle and leave the completion to
 * a wait: `WaitWithProgress` on the global timer when there is a progress callback, otherwise a
 * coroutine that is started and forgotten. Operations begun without automatic release (scene
 * unloads, catalogue checks and updates) are released here, after their status and error have been
 * read.
 */
#include "framework/data/AddressableUtil.h"

namespace Zandu::Data {

using Engine::Addressables;
using Engine::AsyncOperationHandle;
using Engine::AsyncOperationStatus;

// Does nothing for an operation that succeeded or is still running, so call it after the wait.
void AddressableUtil::LogIfFailed(const AsyncOperationHandle<>& operation, const char* prefix) {
    if (operation.Status() == AsyncOperationStatus::Failed) Debug::LogError(prefix + operation.OperationException());
}

// Returns at once; the timer object later polls the condition, reports progress and runs
// `complete`. `progress` is called without a test for empty, so callers must check it first, as
// those here do.
void AddressableUtil::WaitWithProgress(AsyncOperationHandle<> operation, std::function<void()> complete,
                                       ProgressCallback progress) {
    auto wait = std::make_shared<ConditionEvent>(0);
    // The closures hold their own copies of the handle because they run after this call has
    // returned.
    wait->triggerCondition = [operation] { return operation.IsDone(); };
    wait->onUpdate = [operation, progress] { progress(operation.PercentComplete()); };
    wait->onTrigger = std::move(complete);
    TimerEventsGlobal::Instance()->WaitForCondition(wait);
}

// Only waits and calls `then`, which must not be empty. It does not touch the operation
// afterwards, so `then` may release it; logging is left to `then` as well.
Engine::Task<> AddressableUtil::AwaitThen(AsyncOperationHandle<> operation, std::function<void()> then) {
    if (!operation.IsDone()) co_await operation;
    then();
}

// The callback runs for a failed operation too, and before the failure is logged. The operation is
// read again after the callback, so a callback passed here must not release it.
Engine::Task<> AddressableUtil::WaitLoadTask(AsyncOperationHandle<> operation, std::function<void()> pOnComplete) {
    if (!operation.IsDone()) co_await operation;
    if (pOnComplete) pOnComplete();
    LogIfFailed(operation, "Failed to load asset: ");
}

void AddressableUtil::WaitLoadTask(AsyncOperationHandle<> operation, std::function<void()> pOnComplete,
                                   ProgressCallback pProgress) {
    if (!pProgress) {
        // Two arguments select the coroutine overload above; `Forget` lets it run with nobody
        // awaiting it.
        WaitLoadTask(operation, std::move(pOnComplete)).Forget();
        return;
    }
    WaitWithProgress(
        operation,
        [operation, pOnComplete] {
            if (pOnComplete) pOnComplete();
            LogIfFailed(operation, "Failed to load asset: ");
        },
        std::move(pProgress));
}

// --- instances ----------------------------------------------------------------------------------------------

Engine::Task<std::vector<Engine::GameObject*>> AddressableUtil::InstantiateAsync(
    std::vector<Engine::AssetReference*> pReferences, Engine::Transform* pParent) {
    // Every copy is started before the first wait, so they progress together. `AwaitAll` waits for
    // them all before it looks at any status, and a single failure then makes the whole task throw
    // instead of returning a partial list.
    std::vector<AsyncOperationHandle<Engine::GameObject>> copies;
    for (auto* reference : pReferences)
        copies.push_back(Addressables::InstantiateAsync(reference->RuntimeKey(), pParent, false, true));
    co_return co_await AwaitAll(std::move(copies));
}

// Works like the overload for references, but the copies get no parent. An empty list gives an
// empty result without waiting.
Engine::Task<std::vector<Engine::GameObject*>> AddressableUtil::InstantiateAsync(
    std::vector<Engine::ResourceLocation> pLocations) {
    std::vector<AsyncOperationHandle<Engine::GameObject>> copies;
    for (const auto& location : pLocations) copies.push_back(Addressables::InstantiateAsync(location, nullptr, false, true));
    co_return co_await AwaitAll(std::move(copies));
}

// Goes by the runtime key and not through `HeldOrNew`, so each call asks for a new copy even when
// the reference already holds a load.
AsyncOperationHandle<Engine::GameObject> AddressableUtil::InstantiateAsync(Engine::AssetReference& pReference,
                                                                           Engine::Transform* parent,
                                                                           std::function<void(Engine::GameObject*)> pOnComplete,
                                                                           ProgressCallback pProgress) {
    auto op = Addressables::InstantiateAsync(pReference.RuntimeKey(), parent, false, true);
    WaitLoadTask<Engine::GameObject>(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

// --- scenes, texts, sprites ---------------------------------------------------------------------------------

AsyncOperationHandle<Engine::SceneInstance> AddressableUtil::LoadSceneAsync(
    const std::string& pAddress, Engine::LoadSceneMode mode, std::function<void(Engine::SceneInstance)> pOnComplete,
    ProgressCallback pProgress) {
    auto op = Addressables::LoadSceneAsync(pAddress, mode, true, 100);
    // A scene result is a value, not a pointer, so the typed `WaitLoadTask` does not fit. This
    // closure reads the result itself and goes through the untyped waits.
    auto done = [op, pOnComplete] {
        if (pOnComplete) pOnComplete(op.Result());
        LogIfFailed(op.Untyped(), "Failed to load asset: ");
    };
    if (pProgress) {
        WaitWithProgress(op.Untyped(), done, std::move(pProgress));
    } else {
        WaitLoadTask(op.Untyped(), done).Forget();
    }
    return op;
}

// The address is taken by value so the coroutine keeps its own copy. A failed load throws, so a
// caller that gets a scene back knows that it loaded.
Engine::Task<Engine::SceneInstance> AddressableUtil::LoadSceneAsync(std::string pAddress, Engine::LoadSceneMode mode) {
    auto op = Addressables::LoadSceneAsync(pAddress, mode, true, 100);
    if (!op.IsDone()) co_await op;
    if (op.Status() == AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
    co_return op.Result();
}

AsyncOperationHandle<Engine::SceneInstance> AddressableUtil::UnloadSceneAsync(const Engine::SceneInstance& scene,
                                                                              std::function<void(bool)> pOnComplete,
                                                                              ProgressCallback pProgress) {
    // Released once the caller has heard how it went: an automatic release would come first.
    auto op = Addressables::UnloadSceneAsync(scene, false);
    // The release must stay last: the callback's argument and the log message are both read from
    // the operation.
    auto complete = [op, pOnComplete] {
        if (pOnComplete) pOnComplete(op.Status() == AsyncOperationStatus::Succeeded);
        LogIfFailed(op.Untyped(), "Failed to unload asset: ");
        Addressables::Release(op);
    };
    if (pProgress) {
        WaitWithProgress(op.Untyped(), complete, std::move(pProgress));
    } else {
        // `AwaitThen` and not `WaitLoadTask`, which would read the status once more after
        // `complete` has already released the operation.
        AwaitThen(op.Untyped(), complete).Forget();
    }
    // This handle is released once the completion has run, so callers should take the outcome from
    // `pOnComplete` and not read it from here later.
    return op;
}

Engine::Task<Engine::SceneInstance> AddressableUtil::UnloadSceneAsync(Engine::SceneInstance scene) {
    auto op = Addressables::UnloadSceneAsync(scene, false);
    if (!op.IsDone()) co_await op;
    // Status, error and result are copied out before the release, and the throw comes after it, so
    // a failed unload is released as well.
    const bool failed = op.Status() == AsyncOperationStatus::Failed;
    const std::string error = op.OperationException();
    Engine::SceneInstance result = op.Result();
    Addressables::Release(op);
    if (failed) throw AssetLoadException(error);
    co_return result;
}

AsyncOperationHandle<Engine::TextAsset> AddressableUtil::LoadTextAssetAsync(
    const std::string& pAddress, std::function<void(Engine::TextAsset*)> pOnComplete, ProgressCallback pProgress) {
    // There is no reference to hold the load, so each call starts one of its own.
    auto op = Addressables::LoadAssetAsync<Engine::TextAsset>(pAddress);
    WaitLoadTask(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

Engine::Task<Engine::TextAsset*> AddressableUtil::LoadTextAssetAsync(std::string pAddress) {
    co_return co_await Await(Addressables::LoadAssetAsync<Engine::TextAsset>(pAddress));
}

// Answers the shared template, not a copy in the scene; use `InstantiateAsync` for that.
Engine::Task<Engine::GameObject*> AddressableUtil::LoadGameObjectAsync(Engine::AssetReference& pReference) {
    co_return co_await Await(HeldOrNew<Engine::GameObject>(pReference));
}

AsyncOperationHandle<Engine::Sprite> AddressableUtil::LoadSpriteAsync(Engine::AssetReference& pReference,
                                                                      std::function<void(Engine::Sprite*)> pOnComplete,
                                                                      ProgressCallback pProgress) {
    // When the reference is valid this is a typed view of the load it already holds, so the handle
    // returned may be shared with other users of the reference.
    auto op = HeldOrNew<Engine::Sprite>(pReference);
    WaitLoadTask(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

Engine::Task<Engine::Sprite*> AddressableUtil::LoadSpriteAsync(Engine::AssetReference& pReference) {
    co_return co_await Await(HeldOrNew<Engine::Sprite>(pReference));
}

// Strictly sequential, unlike the list forms that start everything first: load 2 begins only when
// load 1 has ended. A failure throws at once, so later references are never loaded and the sprites
// already found are not returned. The references are used after suspensions and must stay alive
// until the task ends.
Engine::Task<std::vector<Engine::Sprite*>> AddressableUtil::LoadSpriteAsync(std::vector<Engine::AssetReference*> pReferences) {
    std::vector<Engine::Sprite*> sprites(pReferences.size(), nullptr);
    for (std::size_t i = 0; i < pReferences.size(); ++i)
        sprites[i] = co_await Await(HeldOrNew<Engine::Sprite>(*pReferences[i]));
    co_return sprites;
}

AsyncOperationHandle<std::vector<Engine::Sprite*>> AddressableUtil::LoadSpritesAsync(
    Engine::AssetReference& pReference, std::function<void(std::vector<Engine::Sprite*>)> pOnComplete,
    ProgressCallback pProgress) {
    auto op = HeldOrNew<std::vector<Engine::Sprite*>>(pReference);
    // The result is a list and not a single pointer, so the typed `WaitLoadTask` cannot carry it.
    // A callback that throws also skips the log line, since both are in the same `try`.
    auto done = [op, pOnComplete] {
        try {
            if (pOnComplete) pOnComplete(op.Result());
            LogIfFailed(op.Untyped(), "Failed to load asset: ");
        } catch (...) {
            // the completion's own errors are dropped, as for every other load
        }
    };
    // Both waits only run `done`, which already does its own logging.
    if (pProgress) WaitWithProgress(op.Untyped(), done, std::move(pProgress));
    else AwaitThen(op.Untyped(), done).Forget();
    return op;
}

Engine::Task<std::vector<Engine::Sprite*>> AddressableUtil::LoadSpritesAsync(Engine::AssetReference& pReference) {
    // One load whose result is a whole list, so `Await` is enough and `AwaitAll` is not needed.
    co_return co_await Await(HeldOrNew<std::vector<Engine::Sprite*>>(pReference));
}

AsyncOperationHandle<Engine::Texture2D> AddressableUtil::LoadTextureAsync(Engine::AssetReference& pReference,
                                                                         std::function<void(Engine::Texture2D*)> pOnComplete,
                                                                         ProgressCallback pProgress) {
    auto op = HeldOrNew<Engine::Texture2D>(pReference);
    WaitLoadTask(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

Engine::Task<Engine::Texture2D*> AddressableUtil::LoadTextureAsync(Engine::AssetReference& pReference) {
    co_return co_await Await(HeldOrNew<Engine::Texture2D>(pReference));
}

AsyncOperationHandle<Engine::Texture2D> AddressableUtil::LoadTexture2DAsync(Engine::AssetReference& pReference,
                                                                           std::function<void(Engine::Texture2D*)> pOnComplete,
                                                                           ProgressCallback pProgress) {
    // Plain forwarding: both names share one load path, including reuse of the held load.
    return LoadTextureAsync(pReference, std::move(pOnComplete), std::move(pProgress));
}

Engine::Task<Engine::Texture2D*> AddressableUtil::LoadTexture2DAsync(Engine::AssetReference& pReference) {
    co_return co_await Await(HeldOrNew<Engine::Texture2D>(pReference));
}

// --- catalogue ----------------------------------------------------------------------------------------------

AsyncOperationHandle<std::int64_t> AddressableUtil::GetDownloadSizeAsync(const std::string& key,
                                                                         std::function<void(std::int64_t)> pOnComplete,
                                                                         ProgressCallback pProgress) {
    auto op = Addressables::GetDownloadSizeAsync(key);
    // The size is a plain number, so this closure takes the place of the typed wait, which passes
    // pointers.
    auto done = [op, pOnComplete] {
        if (pOnComplete) pOnComplete(op.Result());
        LogIfFailed(op.Untyped(), "Failed to load asset: ");
    };
    if (pProgress) WaitWithProgress(op.Untyped(), done, std::move(pProgress));
    else WaitLoadTask(op.Untyped(), done).Forget();
    return op;
}

Engine::Task<std::int64_t> AddressableUtil::GetDownloadSizeAsync(std::string key) {
    // Only this form clears the cache; the callback form leaves it alone, so the two can answer
    // differently for the same key. Do not treat this one as a query without side effects: cleared
    // dependencies have to be downloaded again.
    Addressables::ClearDependencyCacheAsync(key, true);
    auto op = Addressables::GetDownloadSizeAsync(key);
    if (!op.IsDone()) co_await op;
    if (op.Status() == AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
    co_return op.Result();
}

Engine::Task<std::vector<Engine::ResourceLocation>> AddressableUtil::LoadResourceLocationAsync(std::string label) {
    auto op = Addressables::LoadResourceLocationsAsync(label);
    if (!op.IsDone()) co_await op;
    if (op.Status() == AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
    // Builds a separate list, so the caller's locations do not depend on the operation's own
    // result.
    co_return std::vector<Engine::ResourceLocation>(op.Result());
}

// Runs in two stages, check and then update, and a failure in either one throws. The `false`
// arguments turn off automatic release, so each operation can still be read after its wait and is
// released by hand.
Engine::Task<> AddressableUtil::CheckForCatalogUpdates() {
    auto check = Addressables::CheckForCatalogUpdates(false);
    if (!check.IsDone()) co_await check;
    const bool failed = check.Status() == AsyncOperationStatus::Failed;
    const std::string error = check.OperationException();
    // Copied before the release because the update below still needs the names.
    std::vector<std::string> catalogs = check.Result();
    Addressables::Release(check);
    if (failed) throw AssetLoadException(error);
    if (catalogs.empty()) co_return;
    auto update = Addressables::UpdateCatalogs(catalogs, false);
    if (!update.IsDone()) co_await update;
    // Same order as for the check: read, release, then throw, so that a failure does not leave the
    // operation held.
    const bool updateFailed = update.Status() == AsyncOperationStatus::Failed;
    const std::string updateError = update.OperationException();
    Addressables::Release(update);
    if (updateFailed) throw AssetLoadException(updateError);
}

AsyncOperationHandle<> AddressableUtil::DownloadDependenciesAsync(const std::string& key, bool pAutoRelease,
                                                                  std::function<void()> pOnComplete,
                                                                  ProgressCallback pProgress) {
    auto op = Addressables::DownloadDependenciesAsync(key, pAutoRelease);
    // A download has no result to pass on, so this uses the untyped wait, and `pOnComplete` runs
    // after a failure too without being told of it. Callers that must know can look at the handle
    // or use the awaitable form.
    WaitLoadTask(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

AsyncOperationHandle<> AddressableUtil::DownloadDependenciesAsync(Engine::AssetReference& pReference, bool pAutoRelease,
                                                                  std::function<void()> pOnComplete,
                                                                  ProgressCallback pProgress) {
    // The runtime key leads to the overload above, so a reference and its key behave alike.
    return DownloadDependenciesAsync(pReference.RuntimeKey(), pAutoRelease, std::move(pOnComplete), std::move(pProgress));
}

AsyncOperationHandle<> AddressableUtil::DownloadDependenciesAsync(const std::vector<Engine::ResourceLocation>& locations,
                                                                  bool pAutoRelease, std::function<void()> pOnComplete,
                                                                  ProgressCallback pProgress) {
    auto op = Addressables::DownloadDependenciesAsync(locations, pAutoRelease);
    WaitLoadTask(op, std::move(pOnComplete), std::move(pProgress));
    return op;
}

// Ends without a value; a failed download reaches the caller only as an `AssetLoadException`.
Engine::Task<> AddressableUtil::DownloadDependenciesAsync(std::string key, bool pAutoRelease) {
    auto op = Addressables::DownloadDependenciesAsync(key, pAutoRelease);
    if (!op.IsDone()) co_await op;
    if (op.Status() == AsyncOperationStatus::Failed) throw AssetLoadException(op.OperationException());
}

} // namespace Zandu::Data
