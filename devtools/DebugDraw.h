#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

/// The gizmo pen: segments and small solid cubes in the current colour, drawn for one frame through the
/// renderer's debug lines (a cube as its twelve edges).
class Gizmos {
public:
    /// The current colour (white at start).
    static Engine::Color color;
    /// One segment in the current colour.
    static void DrawLine(Engine::Vector3 from, Engine::Vector3 to);
    /// A solid cube of `size` centred at `center` (drawn as its edges), counted in `cubesDrawn`.
    static void DrawCube(Engine::Vector3 center, Engine::Vector3 size);
    /// Cubes drawn since the start of the run (tools and tests read it).
    static int cubesDrawn;
};

/// The developers' wire-frame drawing: every shape is straight segments, drawn as debug lines (with a colour, a
/// duration in seconds, 0 = one frame, and a depth test) or as gizmo lines (the `Gizmos` pen). A persistent
/// switch, "EnabledDebugDraw", silences the members marked gated.
class DebugDraw {
public:
    /// What a fan of rays looks for.
    struct FOVInfo {
        Engine::Ref<Engine::Transform> root; ///< origin and heading of the fan
        float viewAngle = 0.0f;              ///< total opening, degrees
        float range = 0.0f;                  ///< ray length
        Engine::Color color;                 ///< line colour
        int obstacleLayer = 0;               ///< layers that stop a ray
        float directionAngle = 0.0f;         ///< turn of the centre from the root's heading, degrees
        bool usingGizmos = false;            ///< gizmo lines instead of debug lines
        float duration = 0.0f;               ///< debug lines' duration
    };

    // --- switch --------------------------------------------------------------------------------------
    /// Whether the gated members draw; read from the preference int "EnabledDebugDraw" (1 = on) at first use.
    static bool Enabled();
    /// Turns the switch; a change is stored under "EnabledDebugDraw" (1 or 0), then raises `OnEnabled`.
    static void SetEnabled(bool value);
    /// Raised after the switch changes.
    static Debug::CallbackList OnEnabled;
    /// Forgets the switch so that the next use reads the preference again.
    static void Reload();

    // --- gated ---------------------------------------------------------------------------------------
    static void DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color = Engine::Color::white(), float duration = 0.0f);
    /// Closed polygon; nothing for fewer than 2 points.
    static void DrawLines(const std::vector<Engine::Vector3>& points, Engine::Color color = Engine::Color::white(), float duration = 0.0f);
    /// Closed polygon in gizmo lines; nothing for fewer than 2 points.
    static void DrawLinesGizmos(const std::vector<Engine::Vector3>& points, Engine::Color color = Engine::Color::white());
    /// Closed polygon of 2D points (z = 0).
    static void DrawLinesGizmos(Engine::Color color, const std::vector<Engine::Vector2>& points);
    /// Closed polygon of the transforms' positions.
    static void DrawLinesGizmos(const std::vector<Engine::Transform*>& points, Engine::Color color = Engine::Color::white());
    /// Open polyline; with `close` also the segment from the last point back to the first.
    static void DrawLinesGizmos(const std::vector<Engine::Vector3>& points, Engine::Color color, bool close);
    /// The 4 edges at z = 0; the colour is taken unless transparent black, and is not put back.
    static void DrawRectangleGizmos(Engine::Rect pRect, Engine::Color color);
    static void DrawRectangleGizmos(Engine::Vector2 pCenter, Engine::Vector2 pSize, Engine::Color color);
    /// The 4 edges of the rectangle centred on (center.x, center.y) in the plane z = 0.
    static void DrawColoredRectangle(Engine::Vector3 center, float width, float height, Engine::Color color, float time);
    /// The fan of rays: see `FOVInfo`.
    static void DrawFOV(const FOVInfo& pFovInfo);

    // --- grids ---------------------------------------------------------------------------------------
    /// Grid on the horizontal plane through rootPos; the far borders are left open.
    static void DrawGridLines(Engine::Vector3 rootPos, int width, int length, float pTileSize, Engine::Color pColor, float pDuration);
    static void DrawGridLinesGizmos(Engine::Vector3 rootPos, int width, int length, float pTileSize);
    /// 2D grid at z = 0 with squares at the vertices and cell centres.
    static void DrawGridLinesGizmos(Engine::Vector2 rootPos, float width, float length, Engine::Vector2 cellSize, float rootCellSize,
                                    float centerCellSize);
    static void DrawGridIsometricGizmos(Engine::Vector2 rootPos, int sizeX, int sizeY, Engine::Vector2 cellSize, bool pShowCoordinate,
                                        Engine::Color color, int cellOffset);
    static void DrawCellIsometricGizmos(Engine::Vector2 rootPos, Engine::Color color, int cellOffset);
    /// The cell centres rootPos + ((i + 0.5)·tile, 0, (j + 0.5)·tile), i outer, j inner.
    static std::vector<Engine::Vector3> BuildGridNodes(Engine::Vector3 rootPos, int width, int length, float tileSize);
    static void DrawGridNodesGizmos(Engine::Vector3 rootPos, int width, int length, float tileSize, float pNodeSize);
    /// Cubes of edge 0.1 at the points and segments between them; the colour, when given, is not put back.
    static void DrawPathGizmos(const std::vector<Engine::Vector3>& pPath, bool pLoop = false);
    static void DrawPathGizmos(const std::vector<Engine::Vector3>& pPath, Engine::Color colour, bool pLoop = false);

    // --- solids ---------------------------------------------------------------------------------------
    static void DrawPoint(Engine::Vector3 position, Engine::Color color, float scale = 1.0f, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosPoint(Engine::Vector3 position, Engine::Color color, float scale = 1.0f);
    static void DrawBounds(const Engine::Bounds& bounds, Engine::Color color = Engine::Color::white(), float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosBounds(Engine::Vector3 pRoot, const Engine::Bounds& bounds, Engine::Color color = Engine::Color::white());
    /// The box center ± size/2 in the transform's space; nothing without a transform.
    static void DrawLocalCube(const Engine::Transform* transform, Engine::Vector3 size, Engine::Color color, Engine::Vector3 center = {},
                              float duration = 0.0f, bool depthTest = true);
    /// The box center ± size/2 carried by the matrix's affine part.
    static void DrawLocalCube(const Engine::Matrix4x4& space, Engine::Vector3 size, Engine::Color color, Engine::Vector3 center = {},
                              float duration = 0.0f, bool depthTest = true);
    static void DrawCircle(Engine::Vector3 position, Engine::Vector3 up, Engine::Color color, float radius = 1.0f, float duration = 0.0f,
                           bool depthTest = true);
    static void DrawGizmosCircle(Engine::Vector3 position, Engine::Vector3 up, Engine::Color color, float radius = 1.0f);
    static void DrawWireSphere(Engine::Vector3 position, Engine::Color color, float radius = 1.0f, float duration = 0.0f, bool depthTest = true);
    static void DrawCylinder(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color, float radius = 1.0f, float duration = 0.0f,
                             bool depthTest = true);
    static void DrawGizmosCylinder(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color, float radius = 1.0f);
    static void DrawCone(Engine::Vector3 position, Engine::Vector3 direction, Engine::Color color, float angle = 45.0f, float duration = 0.0f,
                         bool depthTest = true);
    static void DrawGizmosCone(Engine::Vector3 position, Engine::Vector3 direction, Engine::Color color, float angle = 45.0f);
    static void DrawArrow(Engine::Vector3 position, Engine::Vector3 direction, Engine::Color color = Engine::Color::white(), float duration = 0.0f,
                          bool depthTest = true);
    static void DrawGizmosArrow(Engine::Vector3 position, Engine::Vector3 direction, Engine::Color color = Engine::Color::white());
    static void DrawCapsule(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color, float radius = 1.0f, float duration = 0.0f,
                            bool depthTest = true);
    static void DrawGizmosCapsule(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color, float radius = 1.0f);
    /// The same box as `DrawLocalCube` in gizmo lines.
    static void DrawGizmosLocalCube(const Engine::Transform* transform, Engine::Vector3 size, Engine::Color color, Engine::Vector3 center = {});
    static void DrawGizmosLocalCube(const Engine::Matrix4x4& space, Engine::Vector3 size, Engine::Color color, Engine::Vector3 center = {});

    // --- short forms: no colour draws white, no up vector uses up ---------------------------------------
    static void DrawPoint(Engine::Vector3 position, float scale, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosPoint(Engine::Vector3 position, float scale);
    static void DrawLocalCube(const Engine::Transform* transform, Engine::Vector3 size, Engine::Vector3 center = {}, float duration = 0.0f,
                              bool depthTest = true);
    static void DrawLocalCube(const Engine::Matrix4x4& space, Engine::Vector3 size, Engine::Vector3 center = {}, float duration = 0.0f,
                              bool depthTest = true);
    static void DrawGizmosLocalCube(const Engine::Transform* transform, Engine::Vector3 size, Engine::Vector3 center = {});
    static void DrawGizmosLocalCube(const Engine::Matrix4x4& space, Engine::Vector3 size, Engine::Vector3 center = {});
    static void DrawCircle(Engine::Vector3 position, Engine::Color color, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawCircle(Engine::Vector3 position, Engine::Vector3 up, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawCircle(Engine::Vector3 position, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosCircle(Engine::Vector3 position, Engine::Color color, float radius);
    static void DrawGizmosCircle(Engine::Vector3 position, Engine::Vector3 up, float radius);
    static void DrawGizmosCircle(Engine::Vector3 position, float radius);
    static void DrawWireSphere(Engine::Vector3 position, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawCylinder(Engine::Vector3 start, Engine::Vector3 end, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosCylinder(Engine::Vector3 start, Engine::Vector3 end, float radius);
    static void DrawCone(Engine::Vector3 position, Engine::Vector3 direction, float angle, float duration = 0.0f, bool depthTest = true);
    static void DrawCone(Engine::Vector3 position, Engine::Color color, float angle, float duration = 0.0f, bool depthTest = true);
    static void DrawCone(Engine::Vector3 position, float angle, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosCone(Engine::Vector3 position, Engine::Vector3 direction, float angle);
    static void DrawGizmosCone(Engine::Vector3 position, Engine::Color color, float angle);
    static void DrawGizmosCone(Engine::Vector3 position, float angle);
    static void DrawCapsule(Engine::Vector3 start, Engine::Vector3 end, float radius, float duration = 0.0f, bool depthTest = true);
    static void DrawGizmosCapsule(Engine::Vector3 start, Engine::Vector3 end, float radius);

    // --- members that draw nothing (kept so that callers of the whole family build) ---------------------
    static void DrawLine(Engine::Vector3, Engine::Vector3, float, Engine::Color, float) {}
    static void DrawRectangle(Engine::Rect, Engine::Color, float) {}
    static void DrawRectangle(Engine::Vector2, Engine::Vector2, Engine::Color, float) {}
    static void DrawColoredRectangle(const Engine::Bounds&, Engine::Color, float) {}
    static void DrawColoredRectangle(Engine::Rect, Engine::Color, float) {}
    static void DrawEllipse(Engine::Vector3, Engine::Vector2, Engine::Color, float) {}
    static void DrawEllipse(Engine::Vector3, float, float, Engine::Color, float) {}
    static void DrawEllipseGizmos(Engine::Vector3, float, float, Engine::Color, float) {}
    static void DrawIsometricAreaGizmos(Engine::Vector2, int, int, Engine::Color, int) {}
    static void DrawText(const std::string&, Engine::Vector3, Engine::Color) {}
};

} // namespace Zandu
