#pragma once

#include <algorithm>

#include "engine/core/Time.h"

namespace Zandu::UI {

/// Seconds a snap takes to cover `distance` (canvas units) at `speedPerFrame` (units per frame), within
/// [minTime, maxTime]; 0 when there is no distance to cover. The frame time is the unscaled one, so a snap
/// still runs while the game's time scale is 0 (a scaled frame time would make every snap last 0 s).
inline float SnapDuration(float distance, float speedPerFrame, float minTime, float maxTime) {
    const float dt = Engine::Time::unscaledDeltaTime() > 0.0f ? Engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    if (speedPerFrame <= 0.0f) return distance == 0.0f ? 0.0f : maxTime;
    const float t = distance / (speedPerFrame / dt);
    if (t == 0.0f) return 0.0f;
    return std::clamp(t, minTime, maxTime);
}

} // namespace Zandu::UI
