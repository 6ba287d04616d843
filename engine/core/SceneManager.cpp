/*
 * Keeps the table of scenes and carries out loads and unloads. A Scene is just an integer that
 * FindScene looks up in one shared SceneState, so a handle reads as invalid once its record is
 * erased. LoadScene runs at once outside a frame and otherwise queues for RunPendingSceneLoads;
 * asynchronous requests wait in a second queue that UpdateSceneOperations advances frame by frame.
 * Both paths end in LoadNow or UnloadNow, which change the table and notify listeners.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"

namespace Engine {

/// Writes the state of scene operations.
struct SceneOperationAccess {
    static void SetProgress(AsyncOperation& op, float progress) { op.m_progress = progress; }
    static void SetDone(AsyncOperation& op) { op.m_done = true; }
    static bool AllowActivation(const AsyncOperation& op) { return op.m_allowActivation; }
};

namespace {

// The record behind a Scene handle. Records are held by unique_ptr, so a SceneData pointer stays
// valid while the scenes vector grows, until that record is erased.
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = true;
    std::vector<GameObject*> roots;
};

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct PendingOperation {
    std::shared_ptr<AsyncOperation> op;
    bool unload = false;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;
    int startFrame = 0;
    int framesLoaded = 0;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
};

struct SceneState {
    std::vector<std::unique_ptr<SceneData>> scenes; // loaded scenes in load order
    std::unique_ptr<SceneData> dontDestroyOnLoad;
    std::vector<GameObject*> prefabRoots;
    std::vector<Registered> registered;
    std::deque<PendingOperation> operations;
    std::vector<PendingLoad> pendingLoads;
    int activeHandle = 0;
    // Nonzero only while a builder runs; new objects then go to this scene.
    int loadingHandle = 0;
    // Only ever counts up, even across ResetScenes, so an old handle does not come to name a newer
    // scene.
    int lastHandle = 0;
    int asyncLoadFrames = 1;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
};

// An exception that leaves Invoke is logged, so the load or unload in progress still goes through
// its remaining steps.
template <class E, class... A>
void Notify(const char* what, const E& event, A&&... args) {
    try {
        event.Invoke(std::forward<A>(args)...);
    } catch (...) {
        detail::LogHookException(what, std::current_exception());
    }
}

SceneState& State() {
    static SceneState state;
    return state;
}

SceneData* FindScene(int handle) {
    if (handle == 0) return nullptr;
    auto& s = State();
    for (auto& d : s.scenes)
        if (d->handle == handle) return d.get();
    if (s.dontDestroyOnLoad && s.dontDestroyOnLoad->handle == handle) return s.dontDestroyOnLoad.get();
    return nullptr;
}

int IndexOfName(std::string_view name) {
    const auto& reg = State().registered;
    for (std::size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ValidIndex(int buildIndex) {
    return buildIndex >= 0 && buildIndex < static_cast<int>(State().registered.size());
}

// Writes the new handle before notifying, so a listener that asks for the active scene gets the
// new one. Setting the current handle again notifies nobody; 0 means no scene is active.
void SetActive(int handle) {
    auto& s = State();
    if (s.activeHandle == handle) return;
    const Scene old(s.activeHandle);
    s.activeHandle = handle;
    Notify("activeSceneChanged", s.activeSceneChanged, old, Scene(handle));
}

// Unknown handles and the DontDestroyOnLoad scene are ignored. Objects are destroyed first, then
// another scene takes over if this one was active. The record is erased only after sceneUnloaded,
// so listeners can still read the scene's name while isLoaded already answers false.
void UnloadNow(int handle) {
    auto& s = State();
    SceneData* data = FindScene(handle);
    if (data == nullptr || data == s.dontDestroyOnLoad.get()) return;
    ObjectLifecycle::DestroyManyNow(std::vector<Object*>(data->roots.begin(), data->roots.end()));
    data->loaded = false;
    if (s.activeHandle == handle) {
        // The first other loaded scene in load order takes over: with 1, 2 and 3 loaded and 2
        // active, unloading 2 activates 1. With none left, 0 is set.
        int next = 0;
        for (auto& d : s.scenes)
            if (d->handle != handle && d->loaded) {
                next = d->handle;
                break;
            }
        SetActive(next);
    }
    Notify("sceneUnloaded", s.sceneUnloaded, Scene(handle));
    s.scenes.erase(std::remove_if(s.scenes.begin(), s.scenes.end(), [&](const auto& d) { return d->handle == handle; }),
                   s.scenes.end());
}

void LoadNow(int buildIndex, LoadSceneMode mode) {
    auto& s = State();
    if (!ValidIndex(buildIndex)) return;
    // A copy, since a builder that registers another scene can reallocate the vector.
    const Registered reg = s.registered[static_cast<std::size_t>(buildIndex)];
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first because UnloadNow erases from s.scenes. With scenes 1 and 2
        // loaded and 1 active, a Single load that creates scene 3 reports the active changes 1 to
        // 2, 2 to 0 and 0 to 3.
        std::vector<int> handles;
        for (auto& d : s.scenes) handles.push_back(d->handle);
        for (int h : handles) UnloadNow(h);
    }
    auto data = std::make_unique<SceneData>();
    data->handle = ++s.lastHandle;
    data->name = reg.name;
    data->buildIndex = buildIndex;
    const int handle = data->handle;
    s.scenes.push_back(std::move(data));
    // Happens before building, so activeSceneChanged listeners see the new scene still empty. An
    // additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || s.activeHandle == 0) SetActive(handle);
    {
        ActivationBatch batch; // every object of the scene is built before any Awake
        // Kept so that a load started inside a builder hands the outer scene back its role as
        // target for new objects.
        const int previous = s.loadingHandle;
        s.loadingHandle = handle;
        try {
            if (reg.builder) reg.builder(Scene(handle));
        } catch (...) {
            // A failed builder does not cancel the load: the scene stays in the table and goes on
            // to sceneLoaded.
            detail::LogHookException("Building scene " + reg.name, std::current_exception());
        }
        s.loadingHandle = previous;
    }
    // Code run while the scene was built may have unloaded it already, for example through another
    // Single load; sceneLoaded is then skipped.
    if (FindScene(handle) != nullptr) Notify("sceneLoaded", s.sceneLoaded, Scene(handle), mode);
}

// Inside a frame the load waits, because a Single load would destroy objects whose methods may
// still be on the call stack.
void RequestLoad(int buildIndex, LoadSceneMode mode) {
    if (PlayerLoop::inFrame()) State().pendingLoads.push_back({buildIndex, mode});
    else LoadNow(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> StartOperation(PendingOperation p) {
    p.op = std::make_shared<AsyncOperation>();
    // UpdateSceneOperations leaves the operation alone until the frame count passes this value, so
    // it never completes in the frame it was requested.
    p.startFrame = detail::Clock().frameCount;
    auto op = p.op;
    State().operations.push_back(std::move(p));
    return op;
}

void Complete(PendingOperation& p) {
    SceneOperationAccess::SetProgress(*p.op, 1.0f);
    SceneOperationAccess::SetDone(*p.op);
    Notify("AsyncOperation.completed", p.op->completed, *p.op);
}

} // namespace

// --- Scene ---------------------------------------------------------------------------------------------

bool Scene::IsValid() const { return FindScene(m_handle) != nullptr; }

const std::string& Scene::name() const {
    // Gives invalid handles something to refer to; for a valid one the reference lasts only as
    // long as the scene's record.
    static const std::string none;
    const SceneData* d = FindScene(m_handle);
    return d != nullptr ? d->name : none;
}

int Scene::buildIndex() const {
    const SceneData* d = FindScene(m_handle);
    return d != nullptr ? d->buildIndex : -1;
}

bool Scene::isLoaded() const {
    const SceneData* d = FindScene(m_handle);
    return d != nullptr && d->loaded;
}

// Returns a copy, so callers can destroy or move roots while looping over it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    const SceneData* d = FindScene(m_handle);
    return d != nullptr ? d->roots : std::vector<GameObject*>{};
}

int Scene::rootCount() const {
    const SceneData* d = FindScene(m_handle);
    return d != nullptr ? static_cast<int>(d->roots.size()) : 0;
}

// --- SceneManager --------------------------------------------------------------------------------------

int SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& reg = State().registered;
    const int existing = IndexOfName(name);
    if (existing >= 0) {
        // Keeps the build index: after A and B get 0 and 1, registering A again returns 0.
        reg[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    reg.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(reg.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().registered.size()); }

// At least 1, as the count divides the progress. Loads already queued follow a change too, since
// the value is read on every update.
void SceneManager::SetAsyncLoadFrames(int frames) { State().asyncLoadFrames = std::max(1, frames); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = IndexOfName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    RequestLoad(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) {
        Log::Error("No scene is registered under build index " + std::to_string(buildIndex));
        return;
    }
    RequestLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = IndexOfName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) {
        Log::Error("No scene is registered under build index " + std::to_string(buildIndex));
        return nullptr;
    }
    PendingOperation p;
    p.buildIndex = buildIndex;
    p.mode = mode;
    return StartOperation(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto& s = State();
    SceneData* d = FindScene(scene.handle());
    if (d == nullptr || !d->loaded || d == s.dontDestroyOnLoad.get()) return nullptr;
    if (s.scenes.size() <= 1) {
        Log::Error("Unloading the last loaded scene is not supported: " + d->name);
        return nullptr;
    }
    PendingOperation p;
    p.unload = true;
    // The handle is stored, not the pointer, since the record may be gone when the operation runs;
    // UnloadNow then does nothing and the operation still completes.
    p.sceneHandle = d->handle;
    return StartOperation(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::GetActiveScene() { return Scene(State().activeHandle); }

bool SceneManager::SetActiveScene(Scene scene) {
    auto& s = State();
    SceneData* d = FindScene(scene.handle());
    if (d == nullptr || !d->loaded || d == s.dontDestroyOnLoad.get()) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    SetActive(d->handle);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // The same scene can be loaded additively more than once; the earliest load wins.
    for (auto& d : State().scenes)
        if (d->loaded && d->name == name) return Scene(d->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& d : State().scenes)
        if (d->loaded && d->buildIndex == buildIndex) return Scene(d->handle);
    return Scene();
}

Scene SceneManager::GetSceneAt(int index) {
    auto& scenes = State().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[static_cast<std::size_t>(index)]->handle);
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    return ValidIndex(buildIndex) ? State().registered[static_cast<std::size_t>(buildIndex)].name : std::string();
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return State().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return State().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return State().activeSceneChanged; }

// --- engine-internal -----------------------------------------------------------------------------------

namespace detail {

// Picks the scene being built, then the active one. With neither, it creates and activates an
// Untitled scene with build index -1, so objects made before any load still have a home.
int SceneForNewObjects() {
    auto& s = State();
    if (s.loadingHandle != 0 && FindScene(s.loadingHandle) != nullptr) return s.loadingHandle;
    if (s.activeHandle != 0 && FindScene(s.activeHandle) != nullptr) return s.activeHandle;
    auto data = std::make_unique<SceneData>();
    data->handle = ++s.lastHandle;
    data->name = "Untitled";
    const int handle = data->handle;
    s.scenes.push_back(std::move(data));
    SetActive(handle);
    return handle;
}

// Created on first request, with a handle from the shared counter, and kept outside s.scenes so
// that Single loads leave it alone.
int DontDestroyOnLoadScene() {
    auto& s = State();
    if (!s.dontDestroyOnLoad) {
        s.dontDestroyOnLoad = std::make_unique<SceneData>();
        s.dontDestroyOnLoad->handle = ++s.lastHandle;
        s.dontDestroyOnLoad->name = "DontDestroyOnLoad";
    }
    return s.dontDestroyOnLoad->handle;
}

std::vector<GameObject*>* RootsOf(int sceneHandle) {
    // Handle 0 stands for prefab roots, which belong to no scene.
    if (sceneHandle == 0) return &State().prefabRoots;
    SceneData* d = FindScene(sceneHandle);
    return d != nullptr ? &d->roots : nullptr;
}

void AddRoot(int sceneHandle, GameObject* go) {
    ObjectLifecycle::Relinked(go);
    if (auto* roots = RootsOf(sceneHandle)) roots->push_back(go);
}

void RemoveRoot(int sceneHandle, GameObject* go) {
    if (auto* roots = RootsOf(sceneHandle)) {
        auto it = std::find(roots->begin(), roots->end(), go);
        if (it != roots->end()) roots->erase(it);
    }
}

std::vector<int> LoadedSceneHandles() {
    auto& s = State();
    std::vector<int> out;
    for (auto& d : s.scenes)
        if (d->loaded) out.push_back(d->handle);
    if (s.dontDestroyOnLoad) out.push_back(s.dontDestroyOnLoad->handle);
    return out;
}

// Queued loads advance together, even behind a held one. With 3 load frames, a start in frame 10
// and one call per frame, progress reads 0.3, 0.6 and 0.9 in frames 11, 12 and 13, and activation
// can follow in that last call.
void UpdateSceneOperations() {
    auto& s = State();
    const int frame = Clock().frameCount;
    for (auto& p : s.operations) {
        if (p.unload || frame <= p.startFrame || p.framesLoaded >= s.asyncLoadFrames) continue;
        ++p.framesLoaded;
        SceneOperationAccess::SetProgress(*p.op, 0.9f * static_cast<float>(p.framesLoaded) /
                                                     static_cast<float>(s.asyncLoadFrames));
    }
    // Operations finish in the order they were started; a held activation holds those behind it.
    while (!s.operations.empty()) {
        PendingOperation& p = s.operations.front();
        // Also stops at operations that listeners start during this call, as their start frame is
        // the current one.
        if (frame <= p.startFrame) break;
        if (p.unload) {
            // Moved out and popped first, because listeners run by UnloadNow may add operations or
            // clear the queue.
            PendingOperation done = std::move(p);
            s.operations.pop_front();
            UnloadNow(done.sceneHandle);
            Complete(done);
            continue;
        }
        if (p.framesLoaded < s.asyncLoadFrames || !SceneOperationAccess::AllowActivation(*p.op)) break;
        PendingOperation done = std::move(p);
        s.operations.pop_front();
        LoadNow(done.buildIndex, done.mode);
        Complete(done);
    }
}

// Builders and listeners may ask for more loads while these run. Moving the list out keeps the
// inner iteration valid, and the outer loop repeats until none is left. Two Single loads asked for
// in one frame both run, the second replacing the first.
void RunPendingSceneLoads() {
    auto& s = State();
    while (!s.pendingLoads.empty()) {
        auto loads = std::move(s.pendingLoads);
        s.pendingLoads.clear();
        for (const auto& l : loads) LoadNow(l.buildIndex, l.mode);
    }
}

// Destroys the listed roots, prefabs included, in one call while the scene records still exist, so
// lookups and RemoveRoot keep working meanwhile. Listeners get no sceneUnloaded, and queued
// operations are dropped without completing. The asyncLoadFrames setting keeps its value.
void ResetScenes() {
    auto& s = State();
    s.operations.clear();
    s.pendingLoads.clear();
    std::vector<GameObject*> roots;
    for (auto& d : s.scenes) roots.insert(roots.end(), d->roots.begin(), d->roots.end());
    if (s.dontDestroyOnLoad) roots.insert(roots.end(), s.dontDestroyOnLoad->roots.begin(), s.dontDestroyOnLoad->roots.end());
    roots.insert(roots.end(), s.prefabRoots.begin(), s.prefabRoots.end());
    ObjectLifecycle::DestroyManyNow(std::vector<Object*>(roots.begin(), roots.end()));
    s.scenes.clear();
    s.dontDestroyOnLoad.reset();
    s.prefabRoots.clear();
    s.registered.clear();
    s.activeHandle = 0;
    s.loadingHandle = 0;
    s.sceneLoaded.Clear();
    s.sceneUnloaded.Clear();
    s.activeSceneChanged.Clear();
}

} // namespace detail
} // namespace Engine
