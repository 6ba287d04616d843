#pragma once

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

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

/// The 2D distance between two transforms' world positions (x and y).
inline float WorldDistance2D(const Engine::Transform* a, const Engine::Transform* b) {
    const auto p = a->position(), q = b->position();
    return Engine::Vector2(p.x - q.x, p.y - q.y).magnitude();
}

/// Index of the item whose world position is nearest to `from` (`at(i)` gives item i's transform, null to
/// skip it); a tie keeps the lower index and no item gives 0. `distance` gets the nearest distance, or
/// 1,000,000 when there was none.
template <class At>
int NearestItem(const Engine::Transform* from, int count, At&& at, float& distance) {
    distance = 1000000.0f;
    int nearest = 0;
    if (from == nullptr) return nearest;
    for (int i = 0; i < count; ++i) {
        const Engine::Transform* t = at(i);
        if (t == nullptr) continue;
        const float d = WorldDistance2D(from, t);
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace Zandu::UI
