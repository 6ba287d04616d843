/*
 * Counts frames and engine frame time until at least one second has gathered, then turns them into
 * a rate and updates the extremes. The duration is checked first, so the callback gets the last
 * completed window, or zeros if none has finished. A starting duration of zero or less measures
 * without ever reporting.
 */
#include "framework/runtime/Benchmark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Zandu {

Benchmark::Benchmark(float duration, std::function<void(int, int, int)> onFinishedBenchmark)
    : m_onFinishedBenchmark(std::move(onFinishedBenchmark)), m_benchmarkDuration(duration) {}

void Benchmark::Update(float) {
    const float frameTime = Engine::Time::deltaTime();
    if (m_benchmarkDuration > 0.0f) {
        m_benchmarkDuration -= frameTime;
        if (m_benchmarkDuration <= 0.0f) {
            if (m_onFinishedBenchmark) m_onFinishedBenchmark(fps, minFps, maxFps);
            m_stop = true;
        }
    }
    m_elapsedTime += frameTime;
    ++m_countFrame;
    if (m_elapsedTime >= 1.0f) {
        // Dividing by the real window length allows for overshoot: 61 frames in 1.02 seconds give
        // 60.
        fps = static_cast<int>(std::nearbyint(static_cast<float>(m_countFrame) / m_elapsedTime));
        // The platform default (-1) means no target: nothing to cap at.
        const int target = Engine::Application::targetFrameRate();
        const auto capped = [target](int value) { return target > 0 ? std::min(value, target) : value; };
        if (fps > maxFps) maxFps = capped(fps);
        if (fps < minFps || minFps == 0) minFps = capped(fps);
        m_elapsedTime = 0.0f;
        m_countFrame = 0;
    }
}

}  // namespace Zandu
