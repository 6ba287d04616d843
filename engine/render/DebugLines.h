#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// World-space line segments drawn over the scene by every camera that draws to the screen, after its
/// surfaces: the engine's debug lines. A segment stays for its duration in game seconds (0: the next frame
/// drawn only); one that tests depth hides behind what stands in front of it, one that does not is drawn on top.
/// Render textures never show them.
class DebugLines {
public:
    /// One segment.
    struct Line {
        Vector3 start;           ///< first end, world space
        Vector3 end;             ///< second end, world space
        Color color;             ///< colour (alpha blends)
        float until = 0.0f;      ///< game time up to which it stays; drawn once at least
        bool depthTest = true;   ///< whether what stands in front hides it
    };

    /// Adds a segment from `start` to `end` for `duration` seconds of game time (0 or less: one frame).
    static void Add(const Vector3& start, const Vector3& end, const Color& color, float duration = 0.0f,
                    bool depthTest = true);
    /// The segments the next frame draws, in the order added.
    static const std::vector<Line>& Pending();
    /// Forgets every segment.
    static void Clear();
    /// Called by the renderer once the frame is drawn: drops the segments whose time has run out.
    static void EndFrame();
};

} // namespace Engine
