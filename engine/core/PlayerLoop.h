#pragma once

#include <functional>

namespace Engine {

/// Where a registered system runs within a frame.
enum class PlayerLoopPhase {
    Input,       ///< first thing in the frame: input devices and scripted input
    PreUpdate,   ///< before fixed steps and Update: polled services (HTTP client, asset loads)
    PhysicsStep, ///< after each FixedUpdate pass: the physics simulation and its trigger callbacks
    LateUpdate,  ///< after the scripts' LateUpdate
    Render,      ///< after deferred destruction: drawing the frame
};

/// Handle of a registered system.
struct SystemHandle {
    /// Identifier (0: none).
    int id = 0;
    /// Whether it names a system.
    explicit operator bool() const { return id != 0; }
};

/// The frame loop. One `Step` is one frame:
///  1. time advances; Input, then PreUpdate systems; asynchronous scene loads progress;
///  2. pending Start calls; fixed steps while scaled time allows (at most maximumDeltaTime worth):
///     FixedUpdate, PhysicsStep systems, routines waiting for the fixed update;
///  3. pending Start calls, Update, routines, tasks;
///  4. LateUpdate, LateUpdate systems;
///  5. deferred destruction, scene loads asked for during the frame;
///  6. Render systems, routines waiting for the end of the frame, destruction asked for by them.
/// Tests drive it with `Step(fixedDelta)` and never sleep.
class PlayerLoop {
public:
    // --- frames -----------------------------------------------------------------------------------
    /// Runs one frame that lasted `realDeltaSeconds` of real time.
    static void Step(float realDeltaSeconds);
    /// Runs one frame timed by the clock (the real time since the last Tick); does nothing while paused.
    static void Tick();
    /// Whether a frame is running.
    static bool inFrame();

    // --- systems ----------------------------------------------------------------------------------
    /// Registers `system` to run in `phase` every frame (every fixed step for PhysicsStep), after the
    /// systems registered before it.
    static SystemHandle AddSystem(PlayerLoopPhase phase, std::function<void()> system);
    /// Unregisters a system; unknown handles are ignored.
    static void RemoveSystem(SystemHandle handle);

    // --- clock --------------------------------------------------------------------------------------
    /// Replaces the real clock (seconds, any origin). Pauses are measured with it, and `Tick` uses it.
    static void SetClock(std::function<double()> secondsNow);

    // --- application state --------------------------------------------------------------------------
    /// Pauses or resumes the app: OnApplicationPause(paused) goes to every awoken script of an active object;
    /// the real seconds spent paused count into realtimeSinceStartup.
    static void SetPaused(bool paused);
    /// Whether the app is paused.
    static bool paused();
    /// OnApplicationFocus(focused) goes to every awoken script of an active object.
    static void SetFocus(bool focused);
    /// OnApplicationQuit goes to every awoken script of an active object (once); `quitRequested` turns true.
    static void Quit();
    /// Whether Quit has been called; the app ends its loop when it sees it.
    static bool quitRequested();

    // --- teardown -----------------------------------------------------------------------------------
    /// Destroys every object, prefab, routine and task; cancels pending waits; forgets systems, scenes
    /// and layer names; restarts the clocks at 0. Used between tests and at shutdown.
    static void Reset();
};

} // namespace Engine
