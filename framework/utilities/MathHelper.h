#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class Transform;
class Camera;
} // namespace Engine

namespace Zandu {

/// Small numeric and geometric operations: angles and directions, circles and random points, rounding to
/// decimals, index helpers, hexadecimal and binary texts, level growth formulas, centres and grid nodes,
/// plane intersection tests and isometric cells. Angles are degrees unless a name says radians.
class MathHelper {
public:
    /// Result of IntersectEllipseLine: the segment stays outside the ellipse.
    static constexpr int32_t Intersection_OUT_SIDE = 0;
    /// Result of IntersectEllipseLine: the segment lies inside the ellipse.
    static constexpr int32_t Intersection_IN_SIDE = 1;
    /// Result of IntersectEllipseLine: the segment touches or crosses the outline.
    static constexpr int32_t Intersection_CUT = 2;

    // ---- Angles and trigonometry ----------------------------------------------------------------------------

    /// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is a zero vector.
    static float CalcAngle(Engine::Vector3 dir1, Engine::Vector3 dir2);
    /// Angle of a 2D direction from +X, degrees in (-180, 180].
    static float CalcAngle(Engine::Vector2 direction);
    /// Angle of the direction from pFrom to pTo, degrees in (-180, 180].
    static float AngleDeg(Engine::Vector2 pFrom, Engine::Vector2 pTo);
    /// atan2(dy, dx) in degrees.
    static float AtanDeg(float dy, float dx);
    /// atan2(dy, dx) in radians.
    static float AtanRad(float dy, float dx);
    /// Cosine of an angle in degrees.
    static float CosDeg(float pDegree);
    /// Sine of an angle in degrees.
    static float SinDeg(float pDegree);
    /// Tangent of an angle in degrees.
    static float TanDeg(float pDegree);
    /// Sine of an angle in radians.
    static float SinRad(float pRadiant);
    /// Cosine of an angle in radians.
    static float CosRad(float pRadiant);
    /// Degrees to radians.
    static float Ded2Rad(float pDegree);
    /// Radians to degrees.
    static float Tad2Deg(float pRadiant);
    /// The angle brought into [-180, 180] by whole turns (180 and -180 stay as they are); NaN for an infinite angle.
    static float WrapAngle(float angle);
    /// True when cos(angle/180) is at least cos(minAngle/180) and cos(maxAngle/180) (the quotient read as
    /// radians): within ±565 degrees, |angle| <= |minAngle| and |angle| <= |maxAngle|.
    static bool InsideAngle(float angle, float minAngle, float maxAngle);

    // ---- Angles between points, by the shortest rotation ----------------------------------------------------

    /// Euler angles (degrees, each in [0, 360)) of the shortest rotation turning +Z onto toDir - fromDir.
    static Engine::Vector3 CalcAngle360(Engine::Vector3 fromDir, Engine::Vector3 toDir);
    /// Z Euler angle of the shortest rotation turning +X onto toDir - fromDir: from +X toward +Y, [0, 360).
    static float CalcAngle360X(Engine::Vector3 fromDir, Engine::Vector3 toDir);
    /// Y Euler angle of the shortest rotation turning +Z onto toDir - fromDir: from +Z toward +X, [0, 360).
    static float CalcAngle360Y(Engine::Vector3 fromDir, Engine::Vector3 toDir);
    /// Z Euler angle of the shortest rotation turning +Y onto toDir - fromDir: from +Y toward -X, [0, 360).
    static float CalcAngle360Z(Engine::Vector3 fromDir, Engine::Vector3 toDir);

    // ---- Directions and positions from angles ---------------------------------------------------------------

    /// (sin a, 0, cos a): 0 degrees is +Z, 90 is +X.
    static Engine::Vector3 DirOfYAngle(float pAngleInDegrees);
    /// The forward axis rotated about X: (0, -sin a, cos a); 90 degrees is -Y.
    static Engine::Vector3 DirOfXAngle(float pAngleInDegrees);
    /// The up axis rotated about Z: (-sin a, cos a, 0); 0 degrees is +Y, 90 is -X (a forward axis would not move).
    static Engine::Vector3 DirOfZAngle(float pAngleInDegrees);
    /// The forward axis rotated by Euler angles in degrees.
    static Engine::Vector3 DirOfAngle(Engine::Vector3 pAngle);
    /// (cos a, sin a) * r: counter-clockwise from +X in the XY plane.
    static Engine::Vector2 GetPosOnCircle(float pAngleDeg, float pRadius);
    /// pRoot + (sin a, 0, cos a) * r: the horizontal circle, 0 degrees toward +Z, 90 toward +X.
    static Engine::Vector3 GetPosOnCircle(Engine::Vector3 pRoot, float pAngleDeg, float pRadius);
    /// pRootPos + normalise(pDir) * pDistance.
    static Engine::Vector3 CalcPosition(Engine::Vector3 pRootPos, float pDistance, Engine::Vector3 pDir);
    /// pForward x pUp, unnormalised ((-1, 0, 0) for forward +Z and up +Y).
    static Engine::Vector3 RightDirection(Engine::Vector3 pForward, Engine::Vector3 pUp);
    /// -(pForward x pUp).
    static Engine::Vector3 LeftDirection(Engine::Vector3 pForward, Engine::Vector3 pUp);
    /// (f.z, f.y, -f.x): (1, 0, 0) for forward +Z.
    static Engine::Vector3 RightDirectionXZ(Engine::Vector3 pForward);
    /// (-f.z, -f.y, f.x): (-1, 0, 0) for forward +Z.
    static Engine::Vector3 LeftDirectionXZ(Engine::Vector3 pForward);

    // ---- Side and ordering tests ----------------------------------------------------------------------------

    /// True when from and to lie strictly on opposite sides of the line through the origin along mid.
    static bool IsBetween(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 mid);
    /// IsBetween on the (x, z) components.
    static bool IsBetweenXZ(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 mid);
    /// IsBetween in the plane all three share (equal x: (y, z); equal y: (x, z); equal z: (x, y)); false otherwise.
    static bool IsBetween(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 mid);
    /// (target position - root position) . root's forward axis, unnormalised; positive in front of pRoot.
    static float Dot(const Engine::Transform& pRoot, const Engine::Transform& pTarget);
    /// True when pPosition lies on pRoot's right side (strictly).
    static bool OnRightOrLeft(const Engine::Transform& pRoot, Engine::Vector3 pPosition);
    /// Compares x, then y, then z: -1, 0 or 1.
    static int32_t VectorCompareXYZ(Engine::Vector3 value1, Engine::Vector3 value2);

    // ---- Random points --------------------------------------------------------------------------------------

    /// A point on the sphere's surface, uniform by area, from the framework's own generator (not the shared one).
    static Engine::Vector3 RandomPointOnSphere(float radius);
    /// A point on the horizontal circle's edge around pCenter (one insideUnitCircle draw of the shared generator).
    static Engine::Vector3 RandomPointOnCircleEdge_XZ(Engine::Vector3 pCenter, float pRadius);
    /// A point inside the horizontal circle, the distance uniform in [0, pRadius] (so points gather toward the
    /// centre); draws insideUnitCircle, then the distance.
    static Engine::Vector3 RandomPointOnCircle_XZ(Engine::Vector3 pCenter, float pRadius);
    /// A point on the edge of the circle in the XY plane around pCenter, z = 0.
    static Engine::Vector3 RandomPointOnCircleEdge_XY(Engine::Vector2 pCenter, float pRadius);

    // ---- Weighted choice ------------------------------------------------------------------------------------

    /// Index drawn with a chance proportional to its weight (one float draw in [0, total]); -1 when no weight is
    /// positive. A draw equal to the total gives the last positively weighted index.
    static int32_t GetRandomIndexFromChances(std::span<const int32_t> chances);
    /// The same for float weights.
    static int32_t GetRandomIndexFromChances(std::span<const float> chances);

    // ---- Rounding -------------------------------------------------------------------------------------------

    /// pValue rounded to pDecimal decimals (negative: to tens, hundreds...), halves to even on the
    /// single-precision product: Round(2.5, 0) = 2, Round(1.005, 2) = 1.
    static float Round(float pValue, int32_t pDecimal);
    /// Each component rounded as Round(float, int).
    static Engine::Vector2 Round(Engine::Vector2 pValue, int32_t pDecimal);
    /// Each component rounded as Round(float, int).
    static Engine::Vector3 Round(Engine::Vector3 pValue, int32_t pDecimal);

    // ---- Numbers and indices --------------------------------------------------------------------------------

    /// (1 - factor) * from + to * factor, factor not clamped.
    static float Lerp(float from, float to, float factor);
    /// val clamped to [0, max - 1] (-1 for max 0).
    static int32_t ClampIndex(int32_t val, int32_t max);
    /// val wrapped into [0, max); 0 when max < 1.
    static int32_t RepeatIndex(int32_t val, int32_t max);
    /// 32-bit wrapping sum.
    static int32_t Sum(std::span<const int32_t> pNumbers);
    /// Greatest common divisor by Euclid's remainders; a unchanged when b <= 0.
    static int32_t GCD(int32_t a, int32_t b);
    /// GCD folded over the list; a list of one number gives 1. Throws std::out_of_range for an empty list.
    static int32_t GCD(std::span<const int32_t> arr);
    /// 1 * 2 * ... * pVal, wrapping in 32 bits; 1 for pVal < 1.
    static int32_t Factorial(int32_t pVal);
    /// First-level value when pMaxLevel levels, each pValueGrow percent above the previous, sum to pTotalValue
    /// less pSurplus percent.
    static float CalcBaseValue(int32_t pMaxLevel, float pTotalValue, float pValueGrow, float pSurplus = 0.0f);
    /// pBase * (1 + pGrow/100)^(pLevel - 1) by repeated multiplication; 0 for pLevel < 1.
    static float CalcCompoundingValue(float pBase, float pGrow, int32_t pLevel);

    // ---- Text forms of numbers ------------------------------------------------------------------------------

    /// The low `bits` bits of val as 0/1 digits, most significant first, a space before bits 24, 16 and 8.
    static std::string IntToBinary(int32_t val, int32_t bits);
    /// Value of a hexadecimal digit; 15 for any other character.
    static int32_t HexToDecimal(char ch);
    /// Hexadecimal digit of num: "F" above 15, the character 48 + num at 9 or below.
    static char DecimalToHexChar(int32_t num);
    /// The low 8 bits as two upper-case hexadecimal digits.
    static std::string DecimalToHex8(int32_t num);
    /// The low 24 bits as six upper-case hexadecimal digits.
    static std::string DecimalToHex24(int32_t num);
    /// All 32 bits as eight upper-case hexadecimal digits (two's complement).
    static std::string DecimalToHex32(int32_t num);

    // ---- Centres and grids ----------------------------------------------------------------------------------

    /// Component-wise mean; zero for an empty set.
    static Engine::Vector3 GetCenterVector(std::span<const Engine::Vector3> vectors);
    /// Component-wise mean of integer points; zero for an empty set.
    static Engine::Vector3 GetCenterVector(std::span<const Engine::Vector3Int> vectors);
    /// Centres of a width x length grid of square tiles at height rootPos.y, all nodes of the first column
    /// first; rootPos is the grid's minimum corner, or its centre with pRootIsCenter.
    static std::vector<Engine::Vector3> CalcGridNodes(Engine::Vector3 rootPos, int32_t width, int32_t length,
                                                      float tileSize, bool pRootIsCenter = false);

    // ---- Triangles and segments -----------------------------------------------------------------------------

    /// True when p lies in the triangle abc by an exact area sum (edges count when the sums meet exactly).
    static bool IsInside(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 p);
    /// True when the segments (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4) meet (ends included); false when parallel.
    static bool LineLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    /// True when the segment crosses one of the rectangle's edges.
    static bool CheckLineIntersect(Engine::Vector2 pLineStart, Engine::Vector2 pLineEnd, const Engine::Rect& pRect);

    // ---- Distance to an outline -----------------------------------------------------------------------------

    /// 0 inside the outline of the first four points, else the distance to its nearest edge.
    /// Throws std::out_of_range for fewer than four points.
    static float DistanceToRectangle(std::span<const Engine::Vector2> screenPoints, Engine::Vector2 mousePos);
    /// The same for four world points projected to the screen through cam.
    static float DistanceToRectangle(std::span<const Engine::Vector3> worldPoints, Engine::Vector2 mousePos,
                                     const Engine::Camera& cam);

    // ---- Ellipses -------------------------------------------------------------------------------------------

    /// True when the point lies strictly inside the ellipse with semi-axes ellipseSize; false for a zero axis.
    static bool IsPointInsideEllipse(Engine::Vector2 pointToCheck, Engine::Vector2 ellipsePos,
                                     Engine::Vector2 ellipseSize);
    /// The same with the semi-axes given apart.
    static bool IsPointInsideEllipse(Engine::Vector2 pointToCheck, Engine::Vector2 ellipsePos, float ellipseWidth,
                                     float ellipseHeight);
    /// Intersection_OUT_SIDE, Intersection_IN_SIDE or Intersection_CUT for the segment a1-a2 against the ellipse.
    static int32_t IntersectEllipseLine(Engine::Vector2 center, float rx, float ry, Engine::Vector2 a1,
                                        Engine::Vector2 a2);
    /// True when some edge of the rectangle cuts the ellipse's outline.
    static bool IntersectEllipseRectangle(Engine::Vector2 c, float rx, float ry, const Engine::Rect& pRect);
    /// True when every edge of the rectangle lies inside the ellipse.
    static bool RectInsideEllipse(Engine::Vector2 c, float rx, float ry, const Engine::Rect& pRect);
    /// True when the rectangle cuts or lies inside the ellipse within the sector [pFromAngle, pToAngle] (degrees;
    /// mirrored by 180 for the left side). drawBox has no effect.
    static bool IntersectOrOverlapEllipseRectangle(Engine::Vector2 c, float rx, float ry, const Engine::Rect& pRect,
                                                   float pFromAngle = 0.0f, float pToAngle = 360.0f,
                                                   bool pRightSide = true, bool drawBox = false);

    // ---- Isometric cells ------------------------------------------------------------------------------------

    /// The isometric cell holding the world point (world units; default cell 2 x 1).
    static Engine::Vector3Int WorldToIsometricCell(float worldPosX, float worldPosY, float cellWidth = 2.0f,
                                                   float cellHeight = 1.0f);
    /// The isometric cell holding worldPosition's x and y.
    static Engine::Vector3Int WorldToIsometricCell(Engine::Vector3 worldPosition, float cellWidth = 2.0f,
                                                   float cellHeight = 1.0f);
    /// The bottom corner of a cell, in world units.
    static Engine::Vector3 IsometricCellToWorld(int32_t cellX, int32_t cellY, float cellWidth = 2.0f,
                                                float cellHeight = 1.0f);
    /// The bottom corner of a cell, in world units.
    static Engine::Vector3 IsometricCellToWorld(Engine::Vector3Int cellPosition, float cellWidth = 2.0f,
                                                float cellHeight = 1.0f);
    /// The bottom corner of the cell holding worldPosition.
    static Engine::Vector3 GetIsometricWorldPosition(Engine::Vector3 worldPosition, float cellWidth = 2.0f,
                                                     float cellHeight = 1.0f);
    /// Cells covered by an object of pTileSize cells at pPosition, row-major (rows and columns swap when pFlip
    /// is -1); pCellSize is the cell's width and height in world units.
    static std::vector<Engine::Vector3Int> CalcIsometricCells(Engine::Vector2 pCellSize, Engine::Vector2 pPosition,
                                                              Engine::Vector2Int pTileSize, int32_t pFlip);
    /// The same with a 2 x 1 cell.
    static std::vector<Engine::Vector3Int> CalcIsometricCells(Engine::Vector2 pPosition, Engine::Vector2Int pTileSize,
                                                              int32_t pFlip = 1);
};

} // namespace Zandu
