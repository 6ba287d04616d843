#pragma once

// Engine-internal state shared by the core's sources. Not part of the public interface.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace Engine {

class Component;
class GameObject;
class MonoBehaviour;
class Object;
class Transform;

/// Lifecycle operations that need the private parts of objects.
class ObjectLifecycle {
public:
    /// `object` as a game object, or null; no run-time cast (the destroy paths ask it of every object).
    static GameObject* AsGameObject(Object* object);
    /// `object` as a component (a transform included), or null.
    static Component* AsComponent(Object* object);
    /// Whether `object` is a transform.
    static bool IsTransform(const Object* object);
    /// `object` as a script, or null when it is none.
    static MonoBehaviour* AsScript(Object* object);
    /// Every component in the loaded scenes (on active objects unless `includeInactive`).
    static std::vector<Component*> AllSceneComponents(bool includeInactive);
    /// The copy made by `Object::Instantiate`.
    static GameObject* Instantiate(const GameObject* original, Transform* parent);
    /// A new object in no scene and in no root list.
    static GameObject* NewObject(std::string name, bool withTransform);
    /// Appends a copied component to a copied object.
    static void AttachCopy(GameObject* go, std::unique_ptr<Component> component, bool isTransform);
    /// Appends `child` to `parent`'s children (no lifecycle calls).
    static void LinkChild(Transform* parent, Transform* child);
    /// Sets the own active flag without lifecycle calls (for objects not yet in a scene).
    static void SetActiveSelfRaw(GameObject* go, bool active);
    /// Destroys a game object with its subtree, or one component, now.
    static void DestroyNow(Object* object);
    /// Destroys `objects` now, in order, with the same calls as `DestroyNow` on each, but unlinks them from
    /// their parents and scenes first, in one pass per list.
    static void DestroyManyNow(const std::vector<Object*>& objects);
    /// Forgets that `go` was unlinked ahead of its destruction (it has been linked somewhere again).
    static void Relinked(GameObject* go);
    /// Runs the queued lifecycle syncs when the outermost batch ends.
    static void FlushSyncs();
    /// Re-evaluates every component of the subtree of `root`.
    static void SyncSubtree(GameObject* root);
    /// Recomputes activeInHierarchy and the scene of the subtree, from the parent's state.
    static void RefreshSubtree(GameObject* root);
    /// Sets the scene of a root object and its subtree (no lifecycle calls).
    static void SetSceneOfSubtree(GameObject* root, int sceneHandle);
    /// The scene handle of an object.
    static int SceneOf(const GameObject* go);
};

/// Defers Awake/OnEnable while a scene or a copy is built; the outermost batch flushes them.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
    /// Whether a batch is open.
    static bool open();
    /// Queues a component for the flush.
    static void Queue(Component* component);
};

namespace detail {

/// The clocks, advanced by the player loop.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};
TimeState& Clock();

/// One running routine and the stack of nested routines it is running.
struct CoroutineState {
    std::uint64_t id = 0;
    MonoBehaviour* host = nullptr;
    std::size_t hostSlot = 0; ///< its place in the host's list of routines
    std::vector<std::coroutine_handle<IEnumerator::promise_type>> stack;
    CoroutineWait wait;
    int yieldFrame = 0;
    int yieldPass = 0;
    bool running = false;
    bool stopped = false;
    ~CoroutineState();
};

/// Starts a routine for `host` and runs its first step.
Coroutine StartRoutine(MonoBehaviour* host, IEnumerator routine);
/// Stops one routine of `host`.
void StopRoutine(MonoBehaviour* host, std::uint64_t id);
/// Stops every routine of `host`.
void StopRoutinesOf(MonoBehaviour* host);
/// Whether routine `id` is still running.
bool RoutineAlive(std::uint64_t id);
/// Which waits a routine pass resumes.
enum class RoutinePass { Update, FixedUpdate, EndOfFrame };
/// Resumes the routines whose wait has ended, for `pass`.
void RunRoutines(RoutinePass pass);
/// Resumes task waits that have ended.
void RunTaskWaits();
/// Resumes every task wait as cancelled until none is left (teardown).
void CancelTaskWaits();
/// Forgets any task wait still left (teardown).
void ClearTaskWaitList();
/// Frees every routine and forgets any task wait still left (teardown).
void ClearRoutinesAndTasks();

/// Adds a behaviour to the loop's lists (on enable).
void RegisterBehaviour(MonoBehaviour* behaviour);
/// Removes it (on disable).
void UnregisterBehaviour(MonoBehaviour* behaviour);

/// Queues a deferred destroy at scaled time `at`.
void QueueDestroy(Object* object, double at);
/// Runs the deferred destroys that are due.
void RunDeferredDestroys();
/// Forgets every deferred destroy.
void ClearDeferredDestroys();

// Scenes.
/// The scene objects are created in now (loading scene or active scene; created on demand).
int SceneForNewObjects();
/// The handle of the DontDestroyOnLoad scene, created on demand.
int DontDestroyOnLoadScene();
/// The root list of a scene (0: prefab roots).
std::vector<GameObject*>* RootsOf(int sceneHandle);
/// Adds a root object to a scene's list (at the end).
void AddRoot(int sceneHandle, GameObject* go);
/// Removes a root object from a scene's list.
void RemoveRoot(int sceneHandle, GameObject* go);
/// Every loaded scene handle in order, DontDestroyOnLoad last.
std::vector<int> LoadedSceneHandles();
/// Progresses asynchronous loads (start of frame).
void UpdateSceneOperations();
/// Runs loads asked for during the frame (end of frame).
void RunPendingSceneLoads();
/// Destroys every scene and prefab and forgets registrations.
void ResetScenes();

/// Every component on an active object of the loaded scenes, in scene and hierarchy order.
std::vector<Component*> LiveComponents();

/// Writes an engine error line.
void LogError(std::string_view message);
/// Writes an exception that escaped a hook.
void LogHookException(std::string_view where, std::exception_ptr exception);

} // namespace detail
} // namespace Engine
