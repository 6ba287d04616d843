#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

namespace {

std::vector<DebugLines::Line>& Lines() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}

/// A segment with a coordinate that is not a number would poison the line buffer of the whole frame.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void DebugLines::Add(const Vector3& start, const Vector3& end, const Color& color, float duration, bool depthTest) {
    if (!Finite(start) || !Finite(end)) return;
    const float stay = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    Lines().push_back({start, end, color, Time::time() + stay, depthTest});
}

const std::vector<DebugLines::Line>& DebugLines::Pending() { return Lines(); }

void DebugLines::Clear() { Lines().clear(); }

void DebugLines::EndFrame() {
    const float now = Time::time();
    auto& lines = Lines();
    lines.erase(std::remove_if(lines.begin(), lines.end(), [now](const Line& l) { return l.until <= now; }), lines.end());
}

} // namespace Engine
