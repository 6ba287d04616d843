#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

/// Whether a load replaces the loaded scenes or adds to them.
enum class LoadSceneMode {
    Single,   ///< unload every loaded scene (objects kept by DontDestroyOnLoad survive), then load
    Additive, ///< load beside the loaded scenes
};

/// Handle of an asynchronous scene load or unload.
class AsyncOperation {
public:
    /// Progress 0..1. A load stops at 0.9 while activation is held, and reaches 1 when done.
    float progress() const { return m_progress; }
    /// Whether the operation has finished (the scene is active in the hierarchy, or unloaded).
    bool isDone() const { return m_done; }
    /// Same as isDone, so the operation can be yielded by a routine or awaited by a task.
    bool IsDone() const { return m_done; }
    /// Whether the loaded scene may activate as soon as it is ready (true by default).
    bool allowSceneActivation() const { return m_allowActivation; }
    /// Holds (false) or allows (true) the activation.
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    /// Called once when the operation finishes.
    Event<AsyncOperation&> completed;

private:
    friend struct SceneOperationAccess;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
};

/// Loads and unloads scenes. A scene is a C++ function that builds its objects, registered at start
/// under a name; build indexes follow registration order from 0. Objects created while a scene builds
/// go into it, and their Awake/OnEnable run once the whole scene is built, before `sceneLoaded`.
/// A load asked for during a frame happens at the end of that frame; outside a frame, at once.
class SceneManager {
public:
    /// Builds the objects of a scene; called with the scene being loaded.
    using Builder = std::function<void(Scene scene)>;

    // --- registration -------------------------------------------------------------------------------
    /// Registers a scene; answers its build index. A second registration of a name replaces its builder.
    static int RegisterScene(std::string name, Builder builder);
    /// Number of registered scenes.
    static int sceneCountInBuildSettings();
    /// Sets how many frames an asynchronous load takes to reach 0.9 (default 1, at least 1).
    static void SetAsyncLoadFrames(int frames);

    // --- loading ------------------------------------------------------------------------------------
    /// Loads a registered scene by name; an unknown name is logged and ignored.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a registered scene by build index; an unknown index is logged and ignored.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts loading a scene over the next frames; null (and an error) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts loading a scene by build index; null (and an error) for an unknown index.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene in the next frame; null when it is not loaded or is the only one.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    /// Unloads the first loaded scene named `name`; null when none is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // --- queries ------------------------------------------------------------------------------------
    /// The scene new objects go to.
    static Scene GetActiveScene();
    /// Makes a loaded scene the active one; false when it is not loaded.
    static bool SetActiveScene(Scene scene);
    /// The first loaded scene named `name`, or an invalid scene.
    static Scene GetSceneByName(std::string_view name);
    /// The first loaded scene with `buildIndex`, or an invalid scene.
    static Scene GetSceneByBuildIndex(int buildIndex);
    /// The loaded scene at `index`, in load order ("DontDestroyOnLoad" excluded).
    static Scene GetSceneAt(int index);
    /// Number of loaded scenes ("DontDestroyOnLoad" excluded).
    static int sceneCount();
    /// The name registered under `buildIndex`, or "".
    static std::string NameOfBuildIndex(int buildIndex);

    // --- events -------------------------------------------------------------------------------------
    /// After a scene has loaded and its objects have awoken, before their Start.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    /// After a scene has been unloaded.
    static Event<Scene>& sceneUnloaded();
    /// After the active scene changed (old, new).
    static Event<Scene, Scene>& activeSceneChanged();
};

} // namespace Engine
