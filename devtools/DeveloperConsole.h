#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <utility>
#include <vector>

namespace Quenza::Gulmora {
class StageManager;
}

namespace Gulmora::DevTools {

/// The in-game debug console: the developer options (`SROptions`) as a Dear ImGui overlay in the window. It
/// starts when the framework logger is on, or when the remote value "dev_config" (a JSON array of device ids)
/// lists this device; once started, F12 opens and closes it. Developer builds only.
class DeveloperConsole {
public:
    /// Makes the options instance.
    static void OnStartup();
    /// The start-up rule: at once when the logger is on; otherwise on every fetch of remote configuration,
    /// when "dev_config" lists this device.
    static void LoadAfterSceneLoad();
    /// Whether `devConfig` (the remote text) lists `deviceId`; false for an empty or unreadable text.
    static bool ListsDevice(const std::string& devConfig, const std::string& deviceId);
    /// Starts the console (nothing when running already); the overlay needs an open window.
    static void Start();
    /// Whether the console has started.
    static bool started();
    /// Whether the overlay shows.
    static bool open();
    /// Shows or hides the overlay (only once started).
    static void SetOpen(bool value);
    /// Stops the console and frees the overlay (the app's shut-down; tests).
    static void Shutdown();
};

/// While the debug-drawing switch is on, draws over the stage in play: the hole's opening and its reach, and
/// the walk of the difficulty estimate computed when the stage started.
class StageDebugView : public Engine::Cloneable<StageDebugView, Engine::MonoBehaviour> {
public:
    Engine::Ref<Quenza::Gulmora::StageManager> manager; ///< the stage flow whose stage is drawn
    /// Segments drawn in the last frame.
    int lastSegments = 0;

protected:
    void LateUpdate() override;

private:
    const void* m_scored = nullptr;
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> m_walk;
};

/// A panel of the console kept for scenes that carry it: no fields, no behaviour.
class NewExpSystemDebugPanel : public Engine::Cloneable<NewExpSystemDebugPanel, Engine::MonoBehaviour> {};

/// Puts the developer tools into the game: the console's start-up rule, Shift+S screenshots and the stage's
/// debug view, all on `host`.
void InstallDeveloperTools(Engine::GameObject* host, Quenza::Gulmora::StageManager* manager);

} // namespace Gulmora::DevTools
