/*
 * Pins down the geometry side of MathHelper with small shapes whose answers can be worked out by
 * hand. The first tests cover triangles, segments, outlines and ellipses, mainly at boundaries
 * where touching, containing and crossing need different answers. The later ones convert between
 * world positions and isometric cells, then use that conversion to check the cell list of a larger
 * object. The calls share no state, so the tests can run in any order.
 */
#include "framework/utilities/MathHelper.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;
using Zandu::MathHelper;

TEST(Intersections, TrianglesAndSegments) {
    const Vector2 a(0, 0), b(4, 0), c(0, 4);
    // The long side is the line x + y = 4: (1, 1) sums to 2 and is inside, (3, 3) sums to 6 and is
    // outside. A corner counts as inside.
    EXPECT_TRUE(MathHelper::IsInside(a, b, c, Vector2(1, 1)));
    EXPECT_FALSE(MathHelper::IsInside(a, b, c, Vector2(3, 3)));
    EXPECT_TRUE(MathHelper::IsInside(a, b, c, Vector2(0, 0)));

    EXPECT_TRUE(MathHelper::LineLine(0, 0, 1, 1, 0, 1, 1, 0));  // crossing diagonals
    EXPECT_TRUE(MathHelper::LineLine(0, 0, 1, 0, 1, 0, 2, 5));  // meeting at an end point
    EXPECT_FALSE(MathHelper::LineLine(0, 0, 1, 0, 0, 1, 1, 1)); // parallel
    EXPECT_FALSE(MathHelper::LineLine(0, 0, 1, 0, 2, 0, 3, 0)); // collinear

    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(MathHelper::CheckLineIntersect(Vector2(5, 5), Vector2(20, 5), r));
    // A segment wholly inside the rectangle reports false, so the check is about crossing an edge
    // and not about overlap.
    EXPECT_FALSE(MathHelper::CheckLineIntersect(Vector2(2, 2), Vector2(8, 8), r));
    EXPECT_FALSE(MathHelper::CheckLineIntersect(Vector2(20, 20), Vector2(30, 30), r));
}

TEST(Intersections, DistanceToOutline) {
    const std::vector<Vector2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_FLOAT_EQ(MathHelper::DistanceToRectangle(square, Vector2(5, 5)), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::DistanceToRectangle(square, Vector2(15, 5)), 5.0f);
    // The nearest point is the corner (10, 10), with offsets 3 and 4, giving a distance of 5. A
    // point inside gives 0.
    EXPECT_FLOAT_EQ(MathHelper::DistanceToRectangle(square, Vector2(13, 14)), 5.0f);
    // Two points do not enclose an area, and the call throws instead of returning a distance.
    EXPECT_THROW(MathHelper::DistanceToRectangle(std::vector<Vector2>{{0, 0}, {1, 0}}, Vector2()), std::out_of_range);
}

TEST(Intersections, Ellipses) {
    EXPECT_TRUE(MathHelper::IsPointInsideEllipse(Vector2(1.9f, 0), Vector2(), Vector2(2, 1)));
    // The third argument holds the half axes. At (2, 0) the sum (2/2)^2 + 0 is exactly 1, and the
    // outline itself is excluded. A zero half axis contains nothing, not even the centre.
    EXPECT_FALSE(MathHelper::IsPointInsideEllipse(Vector2(2, 0), Vector2(), Vector2(2, 1)));
    EXPECT_FALSE(MathHelper::IsPointInsideEllipse(Vector2(), Vector2(), Vector2(0, 1)));

    struct Case {
        Vector2 a1, a2;
        int32_t expected;
    };
    // All cases use a circle of radius 1 at the origin. The line through (2, 2) and (3, 3) would
    // pass through the centre, but the segment stops short, so the end points matter. The
    // zero-length segment is reported as outside although it lies at the centre.
    const Case cases[] = {
        {{-2, 0}, {2, 0}, MathHelper::Intersection_CUT},
        {{-0.5f, 0}, {0.5f, 0}, MathHelper::Intersection_IN_SIDE},
        {{2, 2}, {3, 3}, MathHelper::Intersection_OUT_SIDE},
        {{-2, 1}, {2, 1}, MathHelper::Intersection_CUT},     // tangent at the top
        {{0, 0}, {0, 0}, MathHelper::Intersection_OUT_SIDE}, // zero length
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::IntersectEllipseLine(Vector2(), 1, 1, c.a1, c.a2), c.expected) << c.a1.x << "," << c.a1.y;

    // The rectangle spans -1 to 1 on both axes, so its corners are about 1.41 from the centre.
    // They fit in radius 2, where no edge meets the outline; at radius 1 the edges touch the
    // circle at points such as (1, 0).
    const Rect inner(-1, -1, 2, 2);
    EXPECT_TRUE(MathHelper::RectInsideEllipse(Vector2(), 2, 2, inner));
    EXPECT_FALSE(MathHelper::IntersectEllipseRectangle(Vector2(), 2, 2, inner));
    EXPECT_TRUE(MathHelper::IntersectEllipseRectangle(Vector2(), 1, 1, inner));
}

TEST(Intersections, EllipseAgainstRectangleInASector) {
    const Vector2 c;
    EXPECT_TRUE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(-1, -1, 2, 2)));    // inside
    EXPECT_TRUE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(1, -1, 3, 2)));     // crossing
    EXPECT_FALSE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(-5, -5, 10, 10))); // enclosing
    // This rectangle does cross the ellipse, but on the left, so the right-facing sector from 0 to
    // 90 degrees rejects it.
    EXPECT_FALSE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(-3, -1, 2, 2), 0, 90, true));
    EXPECT_TRUE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(0.5f, 0.5f, 1, 1), 0, 90, true));
    // Left side: the sector is mirrored by 180 degrees.
    EXPECT_TRUE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(-1.5f, -1.5f, 1, 1), 0, 90, false));
    EXPECT_FALSE(MathHelper::IntersectOrOverlapEllipseRectangle(c, 2, 2, Rect(0.5f, 0.5f, 1, 1), 0, 90, false));
}

TEST(IsometricCells, WorldAndCell) {
    EXPECT_EQ(MathHelper::WorldToIsometricCell(1.0f, 0.5f), Vector3Int(1, 0, 0));
    // Just left of the origin the x index must be floored to -1; truncation would give 0 and merge
    // two cells.
    EXPECT_EQ(MathHelper::WorldToIsometricCell(-0.1f, 0.0f), Vector3Int(-1, 0, 0));
    EXPECT_EQ(MathHelper::IsometricCellToWorld(1, 0), Vector3(1, 0.5f, 0));
    EXPECT_EQ(MathHelper::GetIsometricWorldPosition(Vector3(1.5f, 0.9f, 7)), Vector3(1, 0.5f, 0));
    // With cells 4 wide and 2 high, (5, 1) falls in cell (1, -1), whose bottom corner is (4, 0).
    EXPECT_EQ(MathHelper::GetIsometricWorldPosition(Vector3(5, 1, 0), 4, 2), Vector3(4, 0, 0));
    // A cell's bottom corner maps back to that cell.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            EXPECT_EQ(MathHelper::WorldToIsometricCell(MathHelper::IsometricCellToWorld(x, y)), Vector3Int(x, y, 0));
}

TEST(IsometricCells, CellsOfAMultiCellObject) {
    const std::vector<Vector3Int> one = MathHelper::CalcIsometricCells(Vector2(), Vector2Int(1, 1), 1);
    ASSERT_EQ(one.size(), 1u);
    // A single cell is sampled half a unit below the given position, at (0, -0.5), which is why
    // the origin does not yield cell (0, 0).
    EXPECT_EQ(one[0], Vector3Int(-1, -1, 0));
    EXPECT_EQ(one[0], MathHelper::WorldToIsometricCell(0.0f, -0.5f));

    // Tile size (2, 3): three rows of two; flipped, two rows of three.
    const std::vector<Vector3Int> cells = MathHelper::CalcIsometricCells(Vector2(), Vector2Int(2, 3), 1);
    const std::vector<Vector3Int> flipped = MathHelper::CalcIsometricCells(Vector2(), Vector2Int(2, 3), -1);
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_EQ(flipped.size(), 6u);
    // The smaller of 2 and 3 is 2, so the shift is 1 for both the plain and the flipped list.
    const Vector2 s(0.0f, -1.0f); // shifted down by half the smaller count
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(cells[static_cast<size_t>(i * 2 + j)],
                      MathHelper::WorldToIsometricCell(s.x + (j - i) * 1.0f, s.y + (i + j) * 0.5f));
    // Flipped rows hold three cells, so index 2 is still in row 0; in the unflipped list it would
    // begin row 1.
    EXPECT_EQ(flipped[2], MathHelper::WorldToIsometricCell(s.x + 2.0f, s.y + 1.0f)); // row 0, column 2
    EXPECT_TRUE(MathHelper::CalcIsometricCells(Vector2(), Vector2Int(0, 3), 1).empty());
}
