/*
 * Answers time queries from one shared TimeState and lets callers change three settings after a
 * range check; a refused value is logged and the old setting stays.
 */
#include "engine/core/Time.h"

#include "engine/core/EngineInternal.h"
#include "engine/log/Log.h"

namespace Engine {

namespace detail {
// The state is built on the first call, so it is ready whichever static initialiser asks first.
TimeState& Clock() {
    static TimeState state;
    return state;
}
} // namespace detail

using detail::Clock;

float Time::deltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(seconds > 0.0f)) {
        Log::Error("Time.fixedDeltaTime must be above 0");
        return;
    }
    Clock().fixedDeltaTime = seconds;
}

float Time::timeScale() { return Clock().timeScale; }

void Time::SetTimeScale(float scale) {
    // Zero is accepted here, while NaN is still refused.
    if (!(scale >= 0.0f)) {
        Log::Error("Time.timeScale must be 0 or more");
        return;
    }
    Clock().timeScale = scale;
}

float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("Time.maximumDeltaTime must be above 0");
        return;
    }
    Clock().maximumDeltaTime = seconds;
}

// The float result coarsens as time grows: near 100000 s neighbouring values lie about 0.008 s
// apart, so long runs need the double forms.
float Time::time() { return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
int Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }
double Time::timeAsDouble() { return Clock().time; }
double Time::unscaledTimeAsDouble() { return Clock().unscaledTime; }
double Time::realtimeAsDouble() { return Clock().realtime; }

} // namespace Engine
