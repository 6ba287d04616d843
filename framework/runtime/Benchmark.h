#pragma once

#include <functional>

namespace Zandu {

/// A per-frame updater of the timer objects (`TimerEvents::AddUpdate`); dropped once `stop` is set.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    /// Whether the updater has finished; the scheduler then drops it.
    virtual bool stop() const = 0;
    /// Sets the finished flag.
    virtual void setStop(bool value) = 0;
    /// Called once per frame with the scaled frame time, in seconds.
    virtual void Update(float pDeltaTime) = 0;
};

/// Measures the frame rate once per second and, when its duration has passed, reports the last value with
/// the lowest and highest seen (each capped at the engine's target frame rate, when one is set).
class Benchmark : public IUpdate {
public:
    /// Frames per second over the last whole second.
    int fps = 0;
    /// Lowest measured value; 0 until the first measurement.
    int minFps = 0;
    /// Highest measured value; 0 until the first measurement.
    int maxFps = 0;

    /// A benchmark of `duration` seconds reporting (fps, minFps, maxFps) to `onFinishedBenchmark`.
    Benchmark(float duration, std::function<void(int, int, int)> onFinishedBenchmark);

    bool stop() const override { return m_stop; }
    void setStop(bool value) override { m_stop = value; }
    /// One frame: reads the engine's frame time itself (the argument is not used).
    void Update(float pDeltaTime) override;

private:
    std::function<void(int, int, int)> m_onFinishedBenchmark;
    float m_elapsedTime = 0.0f;
    int m_countFrame = 0;
    float m_benchmarkDuration = 0.0f;
    bool m_stop = false;
};

}  // namespace Zandu
