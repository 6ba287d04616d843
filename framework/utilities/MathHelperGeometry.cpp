// Plane intersection tests, outline distances and isometric cells of MathHelper.
#include "framework/utilities/MathHelper.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Zandu {

using Engine::Mathf;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

// Half the absolute cross product, so the winding of the corners does not matter and collinear
// points give 0. IsInside relies on this being unsigned: a point outside the triangle then makes
// the three partial areas add up to more than the whole.
float Area(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x * (c.y - a.y) + a.x * (b.y - c.y) + c.x * (a.y - b.y)) * 0.5f);
}

float DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float l = d.x * d.x + d.y * d.y;
    const Vector2 w = point - a;
    // Equal endpoints leave no direction to project on, and the division below would be 0 / 0.
    if (l == 0.0f)
        return w.magnitude();
    // Position of the perpendicular foot along the segment, 0 at a and 1 at b; outside that range
    // the nearer endpoint decides. With a (0,0), b (4,0) and point (7,4), t is 28 / 16 = 1.75, so
    // the result is the distance to b, 5.
    const float t = Vector2::Dot(w, d) / l;
    if (t < 0.0f)
        return (point - a).magnitude();
    if (t > 1.0f)
        return (point - b).magnitude();
    return (point - (a + d * t)).magnitude();
}

bool InAngle(Vector2 v1, Vector2 v2, float pFromDeg, float pToDeg) {
    const float a = std::atan2(v2.y - v1.y, v2.x - v1.x) * 57.29578f;
    // atan2 yields -180 to 180 degrees, so the second test retries one turn higher for ranges that
    // run past 180. A direction of -175 lies in 170..190 because -175 + 360 = 185.
    return (pFromDeg <= a && a <= pToDeg) || (pFromDeg <= a + 360.0f && a + 360.0f <= pToDeg);
}

struct Edge {
    Vector2 from;
    Vector2 to;
};

/// The four edges in test order: top, left, bottom, right.
std::array<Edge, 4> Edges(const Rect& r) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    return {{{{x0, y1}, {x1, y1}}, {{x0, y1}, {x0, y0}}, {{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}}};
}

} // namespace

// ---- Triangles and segments ---------------------------------------------------------------------------------

bool MathHelper::IsInside(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    const float whole = Area(a, b, c);
    const float a1 = Area(p, b, c);
    const float a2 = Area(a, p, c);
    const float a3 = Area(a, b, p);
    return whole == a3 + (a1 + a2);
}

bool MathHelper::LineLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // Zero for parallel lines. The divisions then give infinity or NaN, which fail the range
    // tests, so parallel segments count as not crossing, overlapping ones included.
    const float den = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    const float uA = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / den;
    const float uB = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / den;
    return uA >= 0.0f && uA <= 1.0f && uB >= 0.0f && uB <= 1.0f;
}

// Tests the outline only: a segment lying wholly inside the rectangle crosses no edge and gives
// false.
bool MathHelper::CheckLineIntersect(Vector2 pLineStart, Vector2 pLineEnd, const Rect& pRect) {
    for (const Edge& e : Edges(pRect)) {
        if (LineLine(pLineStart.x, pLineStart.y, pLineEnd.x, pLineEnd.y, e.from.x, e.from.y, e.to.x, e.to.y))
            return true;
    }
    return false;
}

// ---- Distance to an outline ---------------------------------------------------------------------------------

float MathHelper::DistanceToRectangle(std::span<const Vector2> screenPoints, Vector2 mousePos) {
    if (screenPoints.size() < 4)
        throw std::out_of_range("DistanceToRectangle needs four corners");
    const Vector2 m = mousePos;
    // The modulo closes the outline, so index 4 is corner 0 again. The corners must come in order
    // around the outline; any beyond the fourth are ignored.
    const auto P = [&](int i) { return screenPoints[static_cast<std::size_t>(i % 4)]; };
    bool inside = false;
    int j = 4;
    for (int i = 0; i <= 4; ++i) {
        const Vector2 pi = P(i), pj = P(j);
        // Even-odd test: each edge crossed to the right of the point flips the flag. The first
        // pass compares corner 0 with itself and flips nothing. The height comparison must come
        // first, since it holds only when pi.y and pj.y differ and so keeps the division from
        // being by zero.
        if ((m.y < pj.y) != (m.y < pi.y) && m.x < (m.y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x)
            inside = !inside;
        j = i;
    }
    if (inside)
        return 0.0f;
    // A negative value marks that no edge has been measured yet, as a real distance is at least 0.
    float best = -1.0f;
    for (int i = 0; i < 4; ++i) {
        const float e = DistancePointToLineSegment(m, P(i), P(i + 1));
        if (best < 0.0f || e < best)
            best = e;
    }
    return best;
}

// ---- Ellipses -----------------------------------------------------------------------------------------------

bool MathHelper::IsPointInsideEllipse(Vector2 pointToCheck, Vector2 ellipsePos, Vector2 ellipseSize) {
    return IsPointInsideEllipse(pointToCheck, ellipsePos, ellipseSize.x, ellipseSize.y);
}

bool MathHelper::IsPointInsideEllipse(Vector2 pointToCheck, Vector2 ellipsePos, float ellipseWidth,
                                      float ellipseHeight) {
    // Written as a negation so that NaN sizes are rejected along with zero and negative ones.
    if (!(ellipseWidth > 0.0f && ellipseHeight > 0.0f))
        return false;
    const float dx = pointToCheck.x - ellipsePos.x;
    const float dy = pointToCheck.y - ellipsePos.y;
    // The sizes act as half-axes measured from the centre: with a width of 3, a point 2 to the
    // side gives 4 / 9 and is inside. The strict comparison leaves the outline itself outside.
    return dx * dx / (ellipseWidth * ellipseWidth) + dy * dy / (ellipseHeight * ellipseHeight) < 1.0f;
}

// Puts a1 + t * d into the ellipse equation, giving A*t^2 + 2*B*t + C = 0, and classifies the
// segment by where the roots fall relative to 0..1. For a unit circle at the origin and a segment
// from (-2,0) to (2,0), A = 16, B = -8, C = 3 and D = 16, so t1 = 0.25 and the result is
// Intersection_CUT.
int32_t MathHelper::IntersectEllipseLine(Vector2 center, float rx, float ry, Vector2 a1, Vector2 a2) {
    const Vector2 d = a2 - a1;
    const Vector2 e = a1 - center;
    const float rx2 = rx * rx, ry2 = ry * ry;
    const float A = d.y * (d.y / ry2) + d.x * (d.x / rx2);
    const float B = d.y * (e.y / ry2) + d.x * (e.x / rx2);
    const float C = e.y * (e.y / ry2) + e.x * (e.x / rx2) - 1.0f;
    const float D = B * B - A * C;
    if (D < 0.0f)
        return Intersection_OUT_SIDE;
    // The line only touches the ellipse, in one point. A segment of zero length also ends here: A
    // and B are 0, t becomes NaN and the result is Intersection_OUT_SIDE wherever the point lies.
    if (!(D > 0.0f)) {
        const float t = -B / A;
        return (t >= 0.0f && t <= 1.0f) ? Intersection_CUT : Intersection_OUT_SIDE;
    }
    const float s = std::sqrt(D);
    const float t1 = (-B - s) / A;
    if (t1 >= 0.0f && t1 <= 1.0f)
        return Intersection_CUT;
    const float t2 = (s - B) / A;
    if (t2 >= 0.0f && t2 <= 1.0f)
        return Intersection_CUT;
    if ((t1 < 0.0f && t2 < 0.0f) || (t1 > 1.0f && t2 > 1.0f))
        return Intersection_OUT_SIDE;
    // As t1 is the smaller root, what remains is t1 below 0 and t2 above 1: both ends lie within
    // the ellipse.
    return Intersection_IN_SIDE;
}

// Only a cut counts, so a rectangle wholly inside the ellipse, or one wholly around it, gives
// false.
bool MathHelper::IntersectEllipseRectangle(Vector2 c, float rx, float ry, const Rect& pRect) {
    for (const Edge& e : Edges(pRect)) {
        if (IntersectEllipseLine(c, rx, ry, e.from, e.to) == Intersection_CUT)
            return true;
    }
    return false;
}

bool MathHelper::RectInsideEllipse(Vector2 c, float rx, float ry, const Rect& pRect) {
    for (const Edge& e : Edges(pRect)) {
        // An edge that merely touches the outline reports Intersection_CUT and already fails the
        // test.
        if (IntersectEllipseLine(c, rx, ry, e.from, e.to) != Intersection_IN_SIDE)
            return false;
    }
    return true;
}

bool MathHelper::IntersectOrOverlapEllipseRectangle(Vector2 c, float rx, float ry, const Rect& pRect, float pFromAngle,
                                                    float pToAngle, bool pRightSide, bool /*drawBox*/) {
    const float xMin = pRect.x, yMin = pRect.y, xMax = pRect.x + pRect.width, yMax = pRect.y + pRect.height;
    bool wholeCircle;
    if (pRightSide) {
        wholeCircle = pToAngle - pFromAngle == 360.0f;
        if (!wholeCircle && !(c.x < xMax))
            return false;
    } else {
        // The angles are given as for the right side and turned half a circle for the left:
        // -45..45 becomes 135..225. InAngle's extra turn is what lets directions such as -170
        // match that range.
        pFromAngle += 180.0f;
        pToAngle += 180.0f;
        wholeCircle = pToAngle - pFromAngle == 360.0f;
        if (!wholeCircle && !(c.x > xMin))
            return false;
    }
    if (!wholeCircle) {
        // For a partial sector, at least one corner must be seen from the centre within the angle
        // range before the edges are tested.
        const Vector2 corners[] = {{xMin, yMax}, {xMax, yMax}, {xMin, yMin}, {xMax, yMin}};
        bool any = false;
        for (const Vector2& corner : corners) {
            if (InAngle(c, corner, pFromAngle, pToAngle)) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    bool touched = false;
    int index = 0;
    for (const Edge& e : Edges(pRect)) {
        const int32_t r = IntersectEllipseLine(c, rx, ry, e.from, e.to);
        // A cut on the fourth edge skips this return but still sets touched, so it gives true as
        // well.
        if (r == Intersection_CUT && index < 3)
            return true;
        if (r != Intersection_OUT_SIDE)
            touched = true;
        ++index;
    }
    return touched;
}

// ---- Isometric cells ----------------------------------------------------------------------------------------

Vector3Int MathHelper::WorldToIsometricCell(float worldPosX, float worldPosY, float cellWidth, float cellHeight) {
    // Inverse of IsometricCellToWorld. With cells of 2 by 1, world (1, 1.5) gives u = 0.5 and v =
    // 1.5, hence cell (2, 1). Flooring, rather than truncating, keeps cells equally large across
    // zero: -0.25 belongs to cell -1.
    const float u = worldPosX / cellWidth;
    const float v = worldPosY / cellHeight;
    return {Mathf::FloorToInt(u + v), Mathf::FloorToInt(v - u), 0};
}

Vector3Int MathHelper::WorldToIsometricCell(Vector3 worldPosition, float cellWidth, float cellHeight) {
    return WorldToIsometricCell(worldPosition.x, worldPosition.y, cellWidth, cellHeight);
}

Vector3 MathHelper::IsometricCellToWorld(int32_t cellX, int32_t cellY, float cellWidth, float cellHeight) {
    // Computed unsigned because extreme cell coordinates would overflow a signed int, which is
    // undefined; here they wrap.
    const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(cellX) - static_cast<uint32_t>(cellY));
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(cellX) + static_cast<uint32_t>(cellY));
    return {static_cast<float>(diff) * cellWidth * 0.5f, static_cast<float>(sum) * cellHeight * 0.5f, 0.0f};
}

Vector3 MathHelper::IsometricCellToWorld(Vector3Int cellPosition, float cellWidth, float cellHeight) {
    return IsometricCellToWorld(cellPosition.x, cellPosition.y, cellWidth, cellHeight);
}

// Snaps to the bottom corner of the containing cell's diamond, not to its middle: with cells of 2
// by 1, (1, 1.75) becomes (1, 1.5).
Vector3 MathHelper::GetIsometricWorldPosition(Vector3 worldPosition, float cellWidth, float cellHeight) {
    return IsometricCellToWorld(WorldToIsometricCell(worldPosition, cellWidth, cellHeight), cellWidth, cellHeight);
}

std::vector<Vector3Int> MathHelper::CalcIsometricCells(Vector2 pCellSize, Vector2 pPosition, Vector2Int pTileSize,
                                                       int32_t pFlip) {
    const float cw = pCellSize.x, ch = pCellSize.y;
    // A flip of -1 exchanges the two sides of the footprint; other values leave them as given.
    const int32_t rows = pFlip == -1 ? pTileSize.x : pTileSize.y;
    const int32_t columns = pFlip == -1 ? pTileSize.y : pTileSize.x;
    std::vector<Vector3Int> cells;
    // Must precede the resize, where a negative count cast to size_t would become enormous.
    if (rows <= 0 || columns <= 0)
        return cells;
    const Vector2 s(pPosition.x, pPosition.y - 0.5f * static_cast<float>(std::min(rows, columns)));
    cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            // Each step of j raises the cell's x by one and each step of i its y. A 2 by 2
            // footprint at (0,0) with cells of 2 by 1 starts at (0,-1) and yields (-1,-1), (0,-1),
            // (-1,0), (0,0), in that order.
            const float x = s.x + (cw * 0.5f * fj - cw * 0.5f * fi);
            const float y = s.y + (ch * 0.5f * fi + ch * 0.5f * fj);
            cells[static_cast<std::size_t>(i * columns + j)] = WorldToIsometricCell(x, y, cw, ch);
        }
    }
    return cells;
}

std::vector<Vector3Int> MathHelper::CalcIsometricCells(Vector2 pPosition, Vector2Int pTileSize, int32_t pFlip) {
    return CalcIsometricCells(Vector2(2.0f, 1.0f), pPosition, pTileSize, pFlip);
}

} // namespace Zandu
