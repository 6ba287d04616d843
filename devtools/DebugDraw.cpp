/*
 * Draws wireframe shapes as line segments for debugging. The public methods choose a Pen, which
 * sends segments either to DebugLines with its own colour, duration and depth test or through
 * Gizmos with the shared Gizmos::color; file-local helpers such as Circle, Cone and Capsule then
 * work out the geometry once for both. The stored switch gates the line, rectangle and
 * field-of-view methods, while grids, paths and solids draw regardless of it. Some gizmo methods
 * restore Gizmos::color through KeepGizmoColor and others leave their colour set for later calls,
 * so the order of calls can affect what is seen.
 */
#include "devtools/DebugDraw.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugLines.h"

namespace Zandu {

using Engine::Color;
using Engine::Vector3;

// Shared pen state: read at the moment a gizmo line is added, so a change affects later lines and
// not those already added.
Color Gizmos::color = Color::white();
// Goes up by one for each DrawCube call, including the flat squares and path markers drawn through
// it; nothing in this file resets it.
int Gizmos::cubesDrawn = 0;
Debug::CallbackList DebugDraw::OnEnabled;

void Gizmos::DrawLine(Vector3 from, Vector3 to) { Engine::DebugLines::Add(from, to, color); }

// `size` is the full edge length per axis, halved into offsets from the centre. Only the edges are
// drawn, as lines in the current gizmo colour.
void Gizmos::DrawCube(Vector3 center, Vector3 size) {
    ++cubesDrawn;
    const Vector3 e = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
    // Corners whose numbers differ in one bit share an edge. Drawing only from the corner where
    // that bit is clear yields each of the 12 edges once: corner 0 joins 1, 2 and 4, while corner
    // 7 starts none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Engine::DebugLines::Add(c[i], c[i | bit], color);
}

namespace {

// The switch behind Enabled, SetEnabled and Reload, stored under this preference key; renaming the
// key would lose the setting users have saved.
PreferenceSwitch g_Enabled("EnabledDebugDraw");

// Tests all four components, not just alpha: (0, 0, 0, 0) counts as no colour given, whereas
// opaque black and (1, 0, 0, 0) are both kept as real colours.
bool Transparent(const Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }
Color OrWhite(const Color& c) { return Transparent(c) ? Color::white() : c; }
float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }

/// Where the segments of one member go: debug lines with a colour, duration and depth test, or the gizmo pen.
struct Pen {
    // When true the other three fields are ignored and the line takes whatever Gizmos::color holds
    // at that moment, so the caller has to set that colour before drawing.
    bool gizmo = false;
    Color color = Color::white();
    float duration = 0.0f;
    bool depthTest = true;

    static Pen Debug(Color c, float duration = 0.0f, bool depthTest = true) { return {false, c, duration, depthTest}; }
    static Pen Gizmo() { return {true, Color::white(), 0.0f, true}; }

    void Line(Vector3 a, Vector3 b) const {
        if (gizmo) Gizmos::DrawLine(a, b);
        else Engine::DebugLines::Add(a, b, color, duration, depthTest);
    }
    // Fewer than two points draw nothing. Four points give three segments, or four when `close`
    // joins the last to the first.
    void Polyline(const std::vector<Vector3>& points, bool close) const {
        if (points.size() < 2) return;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1]);
        if (close) Line(points.back(), points.front());
    }
};

/// Puts the gizmo colour back when it leaves.
struct KeepGizmoColor {
    // Read on construction, so the object has to be declared before Gizmos::color is changed; the
    // destructor then restores it on whichever path the scope is left.
    Color saved = Gizmos::color;
    ~KeepGizmoColor() { Gizmos::color = saved; }
};

/// The circle basis around `up` with radius `radius`: forward (length radius) and right (unit).
void Basis(Vector3 up, float radius, Vector3& forward, Vector3& right) {
    // Halfway between a vector and its opposite, the spherical interpolation gives a perpendicular
    // of the same length, and the cross product supplies the second one. The two results differ in
    // length on purpose: Circle multiplies `right` by the radius as it goes, while Cylinder, Cone
    // and Capsule scale it themselves right after this call. Changing either length here means
    // changing all four.
    up = Vector3::Normalize(up);
    forward = Vector3::Slerp(up * radius, -up * radius, 0.5f);
    right = Vector3::Normalize(Vector3::Cross(up, forward));
}

// `up` is the normal of the circle's plane and its length does not matter, since Basis normalises
// it.
void Circle(const Pen& pen, Vector3 position, Vector3 up, float radius) {
    Vector3 forward, right;
    Basis(up, radius, forward, right);
    const auto at = [&](float degrees) {
        const float a = Radians(degrees);
        // Only `right` is scaled, because `forward` already carries the radius.
        return position + right * radius * std::cos(a) + forward * std::sin(a);
    };
    Vector3 last = at(0.0f);
    // Steps of 4 degrees, so step 90 reaches 360 and closes the ring. Step 0 adds a segment of
    // zero length, followed by 90 real ones.
    for (int step = 0; step <= 90; ++step) {
        const Vector3 next = at(static_cast<float>(step * 4));
        pen.Line(last, next);
        last = next;
    }
}

// Expects the corners numbered by bits, 1 for x, 2 for y and 4 for z, as Bounds and LocalCube
// build them; any other order would draw diagonals in place of edges.
void Box(const Pen& pen, const Vector3 (&c)[8]) {
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) pen.Line(c[i], c[i | bit]);
}

// `extents` are half sizes, unlike the full `size` that LocalCube takes: extents of 1 give a box 2
// units wide.
void Bounds(const Pen& pen, Vector3 center, Vector3 extents) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = center + Vector3(i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y, i & 4 ? extents.z : -extents.z);
    Box(pen, c);
}

// `center` and `size` are in the local units of `space`. Each corner is transformed on its own, so
// rotation and uneven scale carry over to the drawn box.
void LocalCube(const Pen& pen, const Engine::Matrix4x4& space, Vector3 size, Vector3 center) {
    const Vector3 e = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = space.MultiplyPoint3x4(center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z));
    Box(pen, c);
}

/// A transform's local-to-world placement (position, rotation, world scale).
Engine::Matrix4x4 SpaceOf(const Engine::Transform& t) { return Engine::Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()); }

// Three crossing lines along the world axes; `scale` is their full length, so 0.1 reaches 0.05 to
// either side.
void Point(const Pen& pen, Vector3 p, float scale) {
    const float h = scale * 0.5f;
    pen.Line(p - Vector3::up() * h, p + Vector3::up() * h);
    pen.Line(p - Vector3::right() * h, p + Vector3::right() * h);
    pen.Line(p - Vector3::forward() * h, p + Vector3::forward() * h);
}

// Draws rings at both ends and halfway, four lines along the sides and two diameters across each
// end. The radius applies around the line from `start` to `end`, whatever its direction.
void Cylinder(const Pen& pen, Vector3 start, Vector3 end, float radius) {
    Vector3 forward, right;
    const Vector3 axis = end - start;
    Basis(axis, radius, forward, right);
    // Brings `right` to the same length as `forward`; without it the side lines and caps would sit
    // one unit from the axis instead of on the rings.
    right = right * radius;
    Circle(pen, start, axis, radius);
    Circle(pen, end, -axis, radius);
    Circle(pen, (start + end) * 0.5f, axis, radius);
    for (const Vector3& side : {right, -right, forward, -forward}) pen.Line(start + side, end + side);
    for (const Vector3& cap : {start, end}) {
        pen.Line(cap - right, cap + right);
        pen.Line(cap - forward, cap + forward);
    }
}

// `direction` gives both the axis and the height, with the apex at `position`. `angle` is measured
// from the axis to the side, so the full opening is twice as wide.
void Cone(const Pen& pen, Vector3 position, Vector3 direction, float angle) {
    const float length = direction.magnitude();
    Vector3 forward, right;
    Basis(direction, length, forward, right);
    right = right * length;
    const Vector3 up = Vector3::Normalize(direction);
    // The interpolation runs from the axis to a perpendicular, a quarter turn, so a fraction of
    // angle / 90 turns the edge by `angle` degrees.
    const float turn = angle / 90.0f;
    float edgeRadius = 0.0f;
    for (const Vector3& toward : {right, -right, forward, -forward}) {
        Vector3 edge = Vector3::Slerp(direction, toward, turn);
        const float along = Vector3::Dot(edge, up);
        // The turned edge still has the axis's length and would end short of the base plane, so it
        // is stretched until its share along the axis equals the height. For height 2 and 45
        // degrees, `along` is 1.414, the edge grows from 2 to 2.828 and the base radius becomes 2.
        // Near 90 degrees `along` approaches zero and the stretch is skipped to avoid dividing by
        // it.
        if (std::fabs(along) > 1e-6f) edge = edge * (length / along);
        pen.Line(position, position + edge);
        edgeRadius = (edge - direction).magnitude();
    }
    // The four edges lie evenly around the axis, so the radius left by the last one serves for the
    // base ring; halfway up, the ring is half as wide.
    Circle(pen, position + direction, direction, edgeRadius);
    Circle(pen, position + direction * 0.5f, direction, edgeRadius * 0.5f);
}

void Arrow(const Pen& pen, Vector3 position, Vector3 direction) {
    pen.Line(position, position + direction);
    // The head's apex is the arrow's tip and its axis points back along the shaft. An arrow of
    // length 3 gets a head about 1 long with a base radius of about 0.27.
    Cone(pen, position + direction, -direction * 0.333f, 15.0f);
}

// `start` and `end` are the outermost tips, not the centres of the round ends.
void Capsule(const Pen& pen, Vector3 start, Vector3 end, float radius) {
    const Vector3 axis = end - start;
    Vector3 forward, right;
    Basis(axis, radius, forward, right);
    right = right * radius;
    const Vector3 up = Vector3::Normalize(axis) * radius;
    // Half the distance between the two cap centres. Tips 4 apart with radius 1 give 1, so the
    // centres lie 1 from the middle and the caps end exactly at the tips. When the radius exceeds
    // half the length this is held at 0: both centres meet in the middle and the shape becomes a
    // sphere that reaches past `start` and `end`.
    const float side = std::max(0.0f, axis.magnitude() / 2.0f - radius);
    const Vector3 middle = (start + end) * 0.5f;
    const Vector3 axisUnit = Vector3::Normalize(axis);
    const Vector3 top = middle + axisUnit * side, bottom = middle - axisUnit * side;
    Circle(pen, top, axis, radius);
    Circle(pen, bottom, axis, radius);
    for (const Vector3& s : {right, -right, forward, -forward}) pen.Line(bottom + s, top + s);
    for (const auto& [centre, tip] : {std::pair{top, up}, std::pair{bottom, -up}})
        for (const Vector3& s : {right, -right, forward, -forward}) {
            // Each arc begins on the ring and climbs to the tip in 25 steps. Both vectors have the
            // radius as length, which keeps the points on the sphere. Four arcs per cap make 200
            // segments in all.
            Vector3 last = centre + s;
            for (int k = 1; k <= 25; ++k) {
                const Vector3 next = centre + Vector3::Slerp(s, tip, static_cast<float>(k) / 25.0f);
                pen.Line(last, next);
                last = next;
            }
        }
}

// A cube without depth, so it also raises cubesDrawn.
void FlatSquare(Vector3 centre, float edge) { Gizmos::DrawCube(centre, {edge, edge, 0.0f}); }

} // namespace

bool DebugDraw::Enabled() { return g_Enabled.Get(); }

void DebugDraw::SetEnabled(bool value) {
    // Set is called first, so the value reaches the switch even when nobody listens; the callbacks
    // run only if Set answers true.
    if (g_Enabled.Set(value) && !OnEnabled.Empty()) OnEnabled.Invoke();
}

void DebugDraw::Reload() { g_Enabled.Reload(); }

// --- gated ---------------------------------------------------------------------------------------------

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    if (Enabled()) Pen::Debug(color, duration).Line(start, end);
}

void DebugDraw::DrawLines(const std::vector<Vector3>& points, Color color, float duration) {
    // The outline is closed, so three points give a triangle; two points draw the same segment
    // there and back.
    if (Enabled()) Pen::Debug(color, duration).Polyline(points, true);
}

void DebugDraw::DrawLinesGizmos(const std::vector<Vector3>& points, Color color) {
    if (!Enabled()) return;
    // Has to precede the assignment, or the new colour would be the one restored.
    KeepGizmoColor keep;
    Gizmos::color = color;
    Pen::Gizmo().Polyline(points, true);
}

void DebugDraw::DrawLinesGizmos(Color color, const std::vector<Engine::Vector2>& points) {
    // Lifts the points onto the z = 0 plane; the overload called below checks the switch.
    std::vector<Vector3> flat;
    for (const auto& p : points) flat.emplace_back(p.x, p.y, 0.0f);
    DrawLinesGizmos(flat, color);
}

void DebugDraw::DrawLinesGizmos(const std::vector<Engine::Transform*>& points, Color color) {
    std::vector<Vector3> positions;
    for (const Engine::Transform* t : points)
        if (t != nullptr) positions.push_back(t->position());
    DrawLinesGizmos(positions, color);
}

void DebugDraw::DrawLinesGizmos(const std::vector<Vector3>& points, Color color, bool close) {
    if (!Enabled()) return;
    KeepGizmoColor keep;
    Gizmos::color = color;
    Pen::Gizmo().Polyline(points, close);
}

void DebugDraw::DrawRectangleGizmos(Engine::Rect r, Color color) {
    if (!Enabled()) return;
    // An all-zero colour means keeping the pen's current colour here, not white. A given colour
    // stays set on the pen after the call.
    if (!Transparent(color)) Gizmos::color = color;
    Pen::Gizmo().Polyline({{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}}, true);
}

void DebugDraw::DrawRectangleGizmos(Engine::Vector2 c, Engine::Vector2 s, Color color) {
    // Turns a centre and a size into the lower corner the other overload expects: centre (1, 1)
    // with size (2, 4) becomes a rectangle at (0, -1).
    DrawRectangleGizmos(Engine::Rect(c.x - s.x / 2.0f, c.y - s.y / 2.0f, s.x, s.y), color);
}

void DebugDraw::DrawColoredRectangle(Vector3 c, float width, float height, Color color, float time) {
    if (!Enabled()) return;
    // Only x and y of the centre are used; the rectangle lies at z = 0.
    const float w = width / 2.0f, h = height / 2.0f;
    Pen::Debug(color, time).Polyline({{c.x - w, c.y - h, 0}, {c.x + w, c.y - h, 0}, {c.x + w, c.y + h, 0}, {c.x - w, c.y + h, 0}}, true);
}

// Fans rays out on the horizontal plane around the root's heading and cuts each one where it meets
// an obstacle, so the lines show what is visible.
void DebugDraw::DrawFOV(const FOVInfo& fov) {
    if (!Enabled()) return;
    const Engine::Transform* root = fov.root.Get();
    if (root == nullptr) return;
    // In gizmo mode the colour is left on the pen afterwards.
    if (fov.usingGizmos) Gizmos::color = fov.color;
    // The angle is cut to a whole number before the division: 92.5 gives 18 steps. The exact angle
    // is then shared among them, about 5.14 degrees each, so the 19 rays still span the full view.
    const int steps = static_cast<int>(fov.viewAngle) / 5;
    // Reached for view angles of -5 and below, which draw nothing.
    if (steps < 0) return;
    // Below 5 degrees there is no step between rays: one ray along the fan's centre.
    const float stepAngle = steps > 0 ? fov.viewAngle / static_cast<float>(steps) : 0.0f;
    const float first = steps > 0 ? -fov.viewAngle / 2.0f : 0.0f;
    const Pen pen = fov.usingGizmos ? Pen::Gizmo() : Pen::Debug(fov.color, fov.duration);
    const Vector3 origin = root->position();
    for (int i = 0; i <= steps; ++i) {
        // Only the root's yaw counts; pitch and roll are ignored. Yaw 0 points along +z and yaw 90
        // along +x, hence sine on x and cosine on z.
        const float yaw = Radians(root->eulerAngles().y + fov.directionAngle + first + stepAngle * static_cast<float>(i));
        const Vector3 direction(std::sin(yaw), 0.0f, std::cos(yaw));
        Engine::RaycastHit hit;
        const bool blocked = Engine::Physics::Raycast(origin, direction, hit, fov.range, fov.obstacleLayer);
        // `hit` is read only after a successful raycast; an unblocked ray runs the full range.
        pen.Line(origin, blocked ? hit.point : origin + direction * fov.range);
    }
}

// --- grids ---------------------------------------------------------------------------------------------

namespace {
// Lies in the xz plane with `root` as the lowest corner. A width of 3 puts lines at 0, 1 and 2
// tiles, each running the full length; the far borders at `width` and `length` are not drawn.
void GridLines(const Pen& pen, Vector3 root, int width, int length, float tile) {
    for (int i = 0; i < width; ++i)
        pen.Line(root + Vector3(static_cast<float>(i) * tile, 0, 0), root + Vector3(static_cast<float>(i) * tile, 0, static_cast<float>(length) * tile));
    for (int i = 0; i < length; ++i)
        pen.Line(root + Vector3(0, 0, static_cast<float>(i) * tile), root + Vector3(static_cast<float>(width) * tile, 0, static_cast<float>(i) * tile));
}
} // namespace

void DebugDraw::DrawGridLines(Vector3 rootPos, int width, int length, float tile, Color color, float duration) {
    GridLines(Pen::Debug(color, duration), rootPos, width, length, tile);
}

void DebugDraw::DrawGridLinesGizmos(Vector3 rootPos, int width, int length, float tile) {
    // Uses the pen's current colour, so callers set Gizmos::color beforehand.
    GridLines(Pen::Gizmo(), rootPos, width, length, tile);
}

void DebugDraw::DrawGridLinesGizmos(Engine::Vector2 root, float width, float length, Engine::Vector2 cell, float rootCellSize,
                                    float centerCellSize) {
    // This grid stands in the xy plane. Its counts are floats: a width of 2.5 gives vertical lines
    // at 0, 1 and 2 cells while the horizontal ones run on to 2.5. Unlike GridLines it includes
    // the far border when the count is whole.
    const Pen pen = Pen::Gizmo();
    for (int k = 0; static_cast<float>(k) <= width; ++k) {
        const float x = root.x + static_cast<float>(k) * cell.x;
        pen.Line({x, root.y, 0}, {x, root.y + cell.y * length, 0});
    }
    for (int k = 0; static_cast<float>(k) <= length; ++k) {
        const float y = root.y + static_cast<float>(k) * cell.y;
        pen.Line({root.x, y, 0}, {root.x + cell.x * width, y, 0});
    }
    // Marks line crossings, so the bounds are inclusive: a 2 by 1 grid gets 3 × 2 = 6 squares. A
    // size of zero or less turns the markers off.
    if (rootCellSize > 0.0f)
        for (int i = 0; static_cast<float>(i) <= width; ++i)
            for (int j = 0; static_cast<float>(j) <= length; ++j)
                FlatSquare({root.x + static_cast<float>(i) * cell.x, root.y + static_cast<float>(j) * cell.y, 0}, rootCellSize);
    // Marks cell centres, hence the exclusive bounds and the half-cell shift: the same 2 by 1 grid
    // gets 2 squares.
    if (width > 0.0f && centerCellSize > 0.0f)
        for (int i = 0; static_cast<float>(i) < width; ++i)
            for (int j = 0; static_cast<float>(j) < length; ++j)
                FlatSquare({root.x + (static_cast<float>(i) + 0.5f) * cell.x, root.y + (static_cast<float>(j) + 0.5f) * cell.y, 0},
                           centerCellSize);
}

void DebugDraw::DrawGridIsometricGizmos(Engine::Vector2 root, int sizeX, int sizeY, Engine::Vector2 cell, bool, Color color,
                                        int cellOffset) {
    // `cellOffset` is added to both grid axes below. The sideways parts cancel, so the grid moves
    // straight up by `cell.y` per unit of offset.
    const float hx = cell.x / 2.0f, hy = cell.y / 2.0f, k = static_cast<float>(cellOffset);
    // Maps grid steps to the slanted plane: `u` goes right and up, `v` left and up. With a cell of
    // (2, 1) and the root at the origin, (1, 0) lands on (1, 0.5), (0, 1) on (-1, 0.5) and (1, 1)
    // on (0, 1).
    const auto at = [&](float u, float v) { return Vector3(root.x + (u - v) * hx, root.y + (u + v) * hy, 0.0f); };
    Color c = OrWhite(color);
    // Comes after OrWhite, because forcing alpha first would turn an all-zero colour into opaque
    // black instead of white.
    c.a = 1.0f;
    Gizmos::color = c;
    const Pen pen = Pen::Gizmo();
    // The inclusive bounds draw both outer borders: sizeY + 1 lines along `u` here and sizeX + 1
    // along `v` next.
    for (int i = 0; i <= sizeY; ++i) pen.Line(at(k, k + static_cast<float>(i)), at(k + static_cast<float>(sizeX), k + static_cast<float>(i)));
    for (int i = 0; i <= sizeX; ++i) pen.Line(at(k + static_cast<float>(i), k), at(k + static_cast<float>(i), k + static_cast<float>(sizeY)));
    if (sizeY > 0) {
        const Color inverted(1.0f - c.r, 1.0f - c.g, 1.0f - c.b, c.a);
        // One small cross at the lowest corner of each cell, in the inverse colour so that it
        // stands out from the lines. DrawGizmosPoint restores the pen, so the grid's colour is
        // what remains set at the end.
        for (int c2 = 0; c2 < sizeY; ++c2)
            for (int i = 0; i < sizeX; ++i) DrawGizmosPoint(at(k + static_cast<float>(i), k + static_cast<float>(c2)), inverted, 0.1f);
    }
}

void DebugDraw::DrawCellIsometricGizmos(Engine::Vector2 root, Color color, int cellOffset) {
    const float k = static_cast<float>(cellOffset);
    Gizmos::color = OrWhite(color);
    // A diamond 2 wide and 1 high, the same shape and place DrawGridIsometricGizmos gives the cell
    // at its offset when `cell` is (2, 1). The cell size is fixed here.
    Pen::Gizmo().Polyline({{root.x, root.y + k, 0}, {root.x + 1, root.y + k + 0.5f, 0}, {root.x, root.y + k + 1, 0},
                           {root.x - 1, root.y + k + 0.5f, 0}}, true);
}

// Answers the tile centres row by row, so tile (i, j) is at index i * length + j. With the root at
// the origin, length 3 and tile 2, index 4 is tile (1, 1) at (3, 0, 3). A width or length of zero
// or less gives an empty list.
std::vector<Vector3> DebugDraw::BuildGridNodes(Vector3 rootPos, int width, int length, float tile) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < length; ++j)
            nodes.push_back(rootPos + Vector3((static_cast<float>(i) + 0.5f) * tile, 0, (static_cast<float>(j) + 0.5f) * tile));
    return nodes;
}

void DebugDraw::DrawGridNodesGizmos(Vector3 rootPos, int width, int length, float tile, float pNodeSize) {
    for (const Vector3& node : BuildGridNodes(rootPos, width, length, tile)) Gizmos::DrawCube(node, Vector3::one() * pNodeSize);
}

void DebugDraw::DrawPathGizmos(const std::vector<Vector3>& path, bool loop) {
    // A single point draws nothing, not even its cube.
    if (path.size() < 2) return;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Gizmos::DrawCube(path[i], Vector3::one() * 0.1f);
        Gizmos::DrawLine(path[i], path[i + 1]);
    }
    // The loop above puts a cube on each point but the last, which gets its own only here. Three
    // points make two cubes and two lines when open, three of each when looped. With two points
    // the closing line would retrace the only segment, so it is left out.
    if (loop && path.size() > 2) {
        Gizmos::DrawCube(path.back(), Vector3::one() * 0.1f);
        Gizmos::DrawLine(path.front(), path.back());
    }
}

void DebugDraw::DrawPathGizmos(const std::vector<Vector3>& path, Color colour, bool loop) {
    // The colour stays on the pen after the path is drawn.
    Gizmos::color = colour;
    DrawPathGizmos(path, loop);
}

// --- solids --------------------------------------------------------------------------------------------

void DebugDraw::DrawPoint(Vector3 position, Color color, float scale, float duration, bool depthTest) {
    // An all-zero colour is drawn as white; DrawBounds, DrawWireSphere and the cylinder, cone,
    // arrow and capsule forms pass theirs on unchanged.
    Point(Pen::Debug(OrWhite(color), duration, depthTest), position, scale);
}

void DebugDraw::DrawGizmosPoint(Vector3 position, Color color, float scale) {
    KeepGizmoColor keep;
    Gizmos::color = OrWhite(color);
    Point(Pen::Gizmo(), position, scale);
}

void DebugDraw::DrawBounds(const Engine::Bounds& b, Color color, float duration, bool depthTest) {
    Bounds(Pen::Debug(color, duration, depthTest), b.center, b.extents);
}

void DebugDraw::DrawGizmosBounds(Vector3 root, const Engine::Bounds& b, Color color) {
    KeepGizmoColor keep;
    Gizmos::color = color;
    // `root` shifts the box without rotating it, for bounds kept relative to an object.
    Bounds(Pen::Gizmo(), root + b.center, b.extents);
}

void DebugDraw::DrawLocalCube(const Engine::Transform* transform, Vector3 size, Color color, Vector3 center, float duration,
                              bool depthTest) {
    // A null transform draws nothing. This overload uses the colour as given, whereas the matrix
    // one turns an all-zero colour into white.
    if (transform == nullptr) return;
    LocalCube(Pen::Debug(color, duration, depthTest), SpaceOf(*transform), size, center);
}

void DebugDraw::DrawLocalCube(const Engine::Matrix4x4& space, Vector3 size, Color color, Vector3 center, float duration, bool depthTest) {
    LocalCube(Pen::Debug(OrWhite(color), duration, depthTest), space, size, center);
}

void DebugDraw::DrawCircle(Vector3 position, Vector3 up, Color color, float radius, float duration, bool depthTest) {
    Circle(Pen::Debug(OrWhite(color), duration, depthTest), position, up, radius);
}

void DebugDraw::DrawGizmosCircle(Vector3 position, Vector3 up, Color color, float radius) {
    KeepGizmoColor keep;
    Gizmos::color = OrWhite(color);
    Circle(Pen::Gizmo(), position, up, radius);
}

void DebugDraw::DrawWireSphere(Vector3 position, Color color, float radius, float duration, bool depthTest) {
    const Pen pen = Pen::Debug(color, duration, depthTest);
    // Draws one closed ring of 36 segments, 10 degrees each; `place` maps an angle in radians to
    // an offset from the centre. Three calls give the great circles around the world's x, y and z
    // axes.
    const auto ring = [&](auto place) {
        Vector3 last = position + place(0.0f);
        for (int step = 1; step <= 36; ++step) {
            const float a = Radians(static_cast<float>(step * 10));
            const Vector3 next = position + place(a);
            pen.Line(last, next);
            last = next;
        }
    };
    ring([&](float a) { return Vector3(0, std::cos(a), std::sin(a)) * radius; });
    ring([&](float a) { return Vector3(std::cos(a), 0, std::sin(a)) * radius; });
    ring([&](float a) { return Vector3(std::cos(a), std::sin(a), 0) * radius; });
}

void DebugDraw::DrawCylinder(Vector3 start, Vector3 end, Color color, float radius, float duration, bool depthTest) {
    Cylinder(Pen::Debug(color, duration, depthTest), start, end, radius);
}

void DebugDraw::DrawGizmosCylinder(Vector3 start, Vector3 end, Color color, float radius) {
    KeepGizmoColor keep;
    Gizmos::color = color;
    Cylinder(Pen::Gizmo(), start, end, radius);
}

void DebugDraw::DrawCone(Vector3 position, Vector3 direction, Color color, float angle, float duration, bool depthTest) {
    Cone(Pen::Debug(color, duration, depthTest), position, direction, angle);
}

void DebugDraw::DrawGizmosCone(Vector3 position, Vector3 direction, Color color, float angle) {
    KeepGizmoColor keep;
    Gizmos::color = color;
    Cone(Pen::Gizmo(), position, direction, angle);
}

void DebugDraw::DrawArrow(Vector3 position, Vector3 direction, Color color, float duration, bool depthTest) {
    Arrow(Pen::Debug(color, duration, depthTest), position, direction);
}

void DebugDraw::DrawGizmosArrow(Vector3 position, Vector3 direction, Color color) {
    KeepGizmoColor keep;
    Gizmos::color = color;
    Arrow(Pen::Gizmo(), position, direction);
}

void DebugDraw::DrawCapsule(Vector3 start, Vector3 end, Color color, float radius, float duration, bool depthTest) {
    Capsule(Pen::Debug(color, duration, depthTest), start, end, radius);
}

void DebugDraw::DrawGizmosCapsule(Vector3 start, Vector3 end, Color color, float radius) {
    KeepGizmoColor keep;
    Gizmos::color = color;
    Capsule(Pen::Gizmo(), start, end, radius);
}

void DebugDraw::DrawGizmosLocalCube(const Engine::Transform* transform, Vector3 size, Color color, Vector3 center) {
    // Returns before the pen colour is touched, so a null transform has no effect at all.
    if (transform == nullptr) return;
    KeepGizmoColor keep;
    Gizmos::color = color;
    LocalCube(Pen::Gizmo(), SpaceOf(*transform), size, center);
}

void DebugDraw::DrawGizmosLocalCube(const Engine::Matrix4x4& space, Vector3 size, Color color, Vector3 center) {
    KeepGizmoColor keep;
    Gizmos::color = OrWhite(color);
    LocalCube(Pen::Gizmo(), space, size, center);
}

// --- short forms ---------------------------------------------------------------------------------------

void DebugDraw::DrawPoint(Vector3 p, float scale, float duration, bool depthTest) { DrawPoint(p, Color::white(), scale, duration, depthTest); }
// The forms from here on only fill in defaults and forward to the full ones above, which hold the
// drawing and the colour handling. Leaving the colour out means white, not the pen's current
// Gizmos::color, and the gizmo forms restore that colour afterwards.
void DebugDraw::DrawGizmosPoint(Vector3 p, float scale) { DrawGizmosPoint(p, Color::white(), scale); }
void DebugDraw::DrawLocalCube(const Engine::Transform* t, Vector3 size, Vector3 center, float duration, bool depthTest) {
    DrawLocalCube(t, size, Color::white(), center, duration, depthTest);
}
void DebugDraw::DrawLocalCube(const Engine::Matrix4x4& space, Vector3 size, Vector3 center, float duration, bool depthTest) {
    DrawLocalCube(space, size, Color::white(), center, duration, depthTest);
}
void DebugDraw::DrawGizmosLocalCube(const Engine::Transform* t, Vector3 size, Vector3 center) {
    DrawGizmosLocalCube(t, size, Color::white(), center);
}
void DebugDraw::DrawGizmosLocalCube(const Engine::Matrix4x4& space, Vector3 size, Vector3 center) {
    DrawGizmosLocalCube(space, size, Color::white(), center);
}
// The circle overloads are told apart by the type of the second argument: a colour, a normal or a
// radius. Without a normal the circle lies flat, facing world up.
void DebugDraw::DrawCircle(Vector3 p, Color color, float radius, float duration, bool depthTest) {
    DrawCircle(p, Vector3::up(), color, radius, duration, depthTest);
}
void DebugDraw::DrawCircle(Vector3 p, Vector3 up, float radius, float duration, bool depthTest) {
    DrawCircle(p, up, Color::white(), radius, duration, depthTest);
}
void DebugDraw::DrawCircle(Vector3 p, float radius, float duration, bool depthTest) {
    DrawCircle(p, Vector3::up(), Color::white(), radius, duration, depthTest);
}
void DebugDraw::DrawGizmosCircle(Vector3 p, Color color, float radius) { DrawGizmosCircle(p, Vector3::up(), color, radius); }
void DebugDraw::DrawGizmosCircle(Vector3 p, Vector3 up, float radius) { DrawGizmosCircle(p, up, Color::white(), radius); }
void DebugDraw::DrawGizmosCircle(Vector3 p, float radius) { DrawGizmosCircle(p, Vector3::up(), Color::white(), radius); }
void DebugDraw::DrawWireSphere(Vector3 p, float radius, float duration, bool depthTest) {
    DrawWireSphere(p, Color::white(), radius, duration, depthTest);
}
void DebugDraw::DrawCylinder(Vector3 start, Vector3 end, float radius, float duration, bool depthTest) {
    DrawCylinder(start, end, Color::white(), radius, duration, depthTest);
}
void DebugDraw::DrawGizmosCylinder(Vector3 start, Vector3 end, float radius) { DrawGizmosCylinder(start, end, Color::white(), radius); }
void DebugDraw::DrawCone(Vector3 p, Vector3 direction, float angle, float duration, bool depthTest) {
    DrawCone(p, direction, Color::white(), angle, duration, depthTest);
}
// Without a direction the cone points up and is one unit high, since the up vector has length 1;
// an angle of 45 then gives a base radius of 1.
void DebugDraw::DrawCone(Vector3 p, Color color, float angle, float duration, bool depthTest) {
    DrawCone(p, Vector3::up(), color, angle, duration, depthTest);
}
void DebugDraw::DrawCone(Vector3 p, float angle, float duration, bool depthTest) {
    DrawCone(p, Vector3::up(), Color::white(), angle, duration, depthTest);
}
void DebugDraw::DrawGizmosCone(Vector3 p, Vector3 direction, float angle) { DrawGizmosCone(p, direction, Color::white(), angle); }
// The height is one unit here as well, and the apex is at `p`, so the cone widens upwards.
void DebugDraw::DrawGizmosCone(Vector3 p, Color color, float angle) { DrawGizmosCone(p, Vector3::up(), color, angle); }
void DebugDraw::DrawGizmosCone(Vector3 p, float angle) { DrawGizmosCone(p, Vector3::up(), Color::white(), angle); }
void DebugDraw::DrawCapsule(Vector3 start, Vector3 end, float radius, float duration, bool depthTest) {
    DrawCapsule(start, end, Color::white(), radius, duration, depthTest);
}
void DebugDraw::DrawGizmosCapsule(Vector3 start, Vector3 end, float radius) { DrawGizmosCapsule(start, end, Color::white(), radius); }

} // namespace Zandu
