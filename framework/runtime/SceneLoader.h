#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Zandu {

/// Loads and unloads scenes by name through the engine's scene manager, reporting progress from 0 to 1 and
/// completion. A load holds the new scene's activation until the routine ends (or, without auto
/// activation, until the caller allows it), and can stretch a fast load to a minimum duration by filling the
/// last quarter of the progress with timed progress on scaled time. The reporting routine runs on the global
/// timer object, so it survives the scene change its own load causes. Main thread only.
class SceneLoader {
public:
    /// Progress callback, 0 to 1 (with a fixed load time the measured part runs from -0.25 to 0.75).
    using Progress = std::function<void(float)>;
    /// Completion callback.
    using Completed = std::function<void()>;

    /// Starts loading `pScene` (additive or single); when it is loaded already and `reLoad` is false, reports
    /// 1 and completion at once and answers null. Null also for a scene the engine does not know.
    static std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(const std::string& pScene, bool pIsAdditive,
                                                                  bool pAutoActive, Progress pOnProgress,
                                                                  Completed pOnCompleted, float pFixedLoadTime = 0.0f,
                                                                  bool reLoad = false);
    /// Loads `pScene` now unless it is loaded (and `pReload` is false).
    static void LoadScene(const std::string& pScene, bool pIsAdditive, bool pReload = false);
    /// Starts unloading `pScene`; when it is not loaded (or cannot be unloaded), reports 1 and answers null.
    static std::shared_ptr<Engine::AsyncOperation> UnloadSceneAsync(const std::string& pScene, Progress pOnProgress,
                                                                    Completed pOnCompleted);
    /// The same for a scene value.
    static std::shared_ptr<Engine::AsyncOperation> UnloadScene(Engine::Scene pScene, Progress pOnProgress,
                                                               Completed pOnCompleted);
};

}  // namespace Zandu
