#pragma once

#include <functional>

namespace Zandu {

/// A one-shot timer that its owner advances by hand, for code that runs its own frame loop.
class TimedAction {
public:
    /// Called when the action finishes.
    std::function<void()> onFinished;
    /// The time to reach, in seconds.
    float timeTarget = 0.0f;

    /// Starts counting towards `pTargetTime` seconds; a target of 0 or less finishes at once, silently.
    void Start(float pTargetTime);
    /// Adds `pElapsedTime` seconds while running; finishes once the sum exceeds the target.
    void Update(float pElapsedTime);
    /// `Update` with `pElapsedTime` times the engine's time scale.
    void UpdateWithTimeScale(float pElapsedTime);
    /// Finishes now (in any state) and calls `onFinished`.
    void Finish();
    /// Back to idle, not finished, without a callback.
    void Stop();
    /// Sets the time counted so far, in seconds.
    void SetElapsedTime(float pValue) { m_elapsedTime = pValue; }
    /// The time counted so far, in seconds.
    float GetElapsedTime() const { return m_elapsedTime; }
    /// Whether it is counting.
    bool IsRunning() const { return m_active && !m_finished; }
    /// Whether it has reached its target or was finished.
    bool IsFinished() const { return m_finished; }
    /// Seconds left to the target.
    float RemainTime() const { return timeTarget - m_elapsedTime; }

private:
    bool m_active = false;
    bool m_finished = true;
    float m_elapsedTime = 0.0f;
};

}  // namespace Zandu
