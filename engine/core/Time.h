#pragma once

namespace Engine {

/// The engine's clocks, in seconds. The player loop advances them once per frame.
/// During FixedUpdate and the physics step, `deltaTime` answers `fixedDeltaTime` and `time` answers `fixedTime`.
class Time {
public:
    /// Scaled seconds of the current frame (min(real delta, maximumDeltaTime) × timeScale).
    static float deltaTime();
    /// Real seconds of the current frame, not scaled and not capped.
    static float unscaledDeltaTime();
    /// Scaled seconds between fixed steps (default 0.02 s).
    static float fixedDeltaTime();
    /// Sets the scaled seconds between fixed steps (values at or below 0 are refused).
    static void SetFixedDeltaTime(float seconds);
    /// Scale applied to frame time: 1 is normal, 0 freezes scaled time, fixed steps and scaled waits.
    static float timeScale();
    /// Sets the time scale (negative values are refused).
    static void SetTimeScale(float scale);
    /// Largest real frame delta counted into scaled time, in seconds (default 1/3 s); caps fixed steps per frame.
    static float maximumDeltaTime();
    /// Sets the cap of a frame's delta, in seconds.
    static void SetMaximumDeltaTime(float seconds);
    /// Scaled seconds since start, as of the start of this frame.
    static float time();
    /// Unscaled seconds since start, as of this frame (time spent suspended is not counted).
    static float unscaledTime();
    /// Scaled seconds at the latest fixed step.
    static float fixedTime();
    /// Real seconds since start, including the time spent paused.
    static float realtimeSinceStartup();
    /// Frames started since start (1 during the first frame).
    static int frameCount();
    /// Whether the code runs inside a fixed step (FixedUpdate or the physics step).
    static bool inFixedTimeStep();

    /// High-precision scaled time since start (seconds).
    static double timeAsDouble();
    /// High-precision unscaled time since start (seconds).
    static double unscaledTimeAsDouble();
    /// High-precision real time since start, pauses included (seconds).
    static double realtimeAsDouble();
};

} // namespace Engine
