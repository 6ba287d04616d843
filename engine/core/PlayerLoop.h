#pragma once

#include <functional>

namespace Engine {

/// Where a registered system runs within a frame.
enum class PlayerLoopPhase {
    Input,       ///< first thing in the frame: input devices and scripted input
    PreUpdate,   ///< before fixed steps and Update: polled services (audio, HTTP, asset loads, timers, UI events)
    PhysicsStep, ///< after each FixedUpdate pass: the physics simulation and its trigger callbacks
    LateUpdate,  ///< after the scripts' LateUpdate
    Render,      ///< after deferred destruction: drawing the frame
};

/// A system's fixed place in the frame. Each slot belongs to the phase it is listed under; within a phase
/// the slots run in the order written here, and systems sharing a slot run in the order they registered.
/// So the order never depends on which service the program happened to use first.
enum class PlayerLoopSlot {
    // Input
    InputDevices,         ///< keyboard, pointer and scripted input become this frame's input state
    // PreUpdate
    Audio,                ///< playing sources advance by the frame's unscaled time, before anything starts new ones
    HttpPoll,             ///< the shared HTTP client's transfers progress; finished requests call back
    Assets,               ///< asset loads progress; finished ones call back
    SavedCommits,         ///< actions waiting for the preference store's commits run once those have landed
    Timers,               ///< the timer scheduler wakes for actions queued from other threads
    EventSystem,          ///< pointer and navigation events reach the UI, laid out as last drawn
    // PhysicsStep
    PhysicsSimulation,    ///< the physics world steps and sends its trigger messages
    // LateUpdate
    PhysicsInterpolation, ///< interpolated bodies are placed between the last two steps
    Tweens,               ///< tweens advance
    UILayout,             ///< canvases fit the screen, layouts rebuild, UI fades advance: last, so what is
                          ///< drawn is laid out
    // Render
    Graphics,             ///< the frame is drawn: render textures, the screen, its overlays (keep it the last slot)
};

/// Handle of a registered system.
struct SystemHandle {
    /// Identifier (0: none).
    int id = 0;
    /// Whether it names a system.
    explicit operator bool() const { return id != 0; }
};

/// The frame loop. One `Step` is one frame:
///  1. time advances; Input systems (input devices), then PreUpdate systems (audio, HTTP poll, assets, timers,
///     event system); asynchronous scene loads progress;
///  2. pending Start calls; fixed steps while scaled time allows (at most maximumDeltaTime worth):
///     FixedUpdate, PhysicsStep systems (physics simulation), routines waiting for the fixed update;
///  3. pending Start calls, Update, routines, tasks;
///  4. LateUpdate, LateUpdate systems (physics interpolation, tweens, UI layout);
///  5. deferred destruction, scene loads asked for during the frame;
///  6. Render systems (graphics), routines waiting for the end of the frame, destruction asked for by them.
/// Systems run slot by slot as `PlayerLoopSlot` lists them; one registered while its phase runs starts with
/// the phase's next run.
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
    /// Registers `system` to run in `slot` every frame (every fixed step for PhysicsSimulation), after the
    /// systems registered in that slot before it.
    static SystemHandle AddSystem(PlayerLoopSlot slot, std::function<void()> system);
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
