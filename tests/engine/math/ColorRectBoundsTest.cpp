/*
 * Checks colour conversion and blending, then the edge rules of the 2D Rect and the 3D Bounds. The
 * two shapes differ in ways a caller must know: Rect is built from a corner and a size and leaves
 * out its max edge, while Bounds is built from a centre and a full size and counts its surface as
 * inside.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Color, ToBytesClampsAndRoundsHalvesToEven) {
    Color32 c = Color(1.0f, 0.5f, -0.2f, 1.2f);
    EXPECT_EQ(c, Color32(255, 128, 0, 255));  // 127.5 is a tie that goes to the even 128
    Color32 d = Color(0.5f / 255.0f * 5.0f, 0.0f, 0.0f, 0.0f);  // 2.5 goes to 2
    EXPECT_EQ(d.r, 2);
    // Bytes divide by 255 on the way back: 51/255 is 0.2, 102/255 is 0.4 and 153/255 is 0.6.
    Color back = Color32(51, 102, 153, 255);
    EXPECT_EQ(back, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Color, LerpClampsAndHsvRoundTrips) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), Color(2, 2, 2, 2));
    // Hue is a fraction of a full turn, not degrees. For (1, 0, 0.5) red is the largest channel,
    // so hue is (0 - 0.5) / 6 = -1/12, which wraps to 11/12. Grey has no hue and reports 0.
    struct Case { Color rgb; float h, s, v; };
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.2f, 0.2f), 0.0f, 0.0f, 0.2f},
        {Color(1.0f, 0.0f, 0.5f), 11.0f / 12.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb.WithAlpha(1.0f));
    }
    // With the last argument false, a value of 2 is limited to 1 and gives plain red.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red());
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));    // min edge included
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));   // max edge excluded
    // Only x and y count; the z of 99 is ignored.
    EXPECT_TRUE(r.Contains(Vector3(4, 7, 99)));
    Rect flipped(5, 8, -4, -6);  // the same area described from the other corner
    EXPECT_EQ(flipped.xMin(), 1.0f);
    EXPECT_TRUE(flipped.Contains(Vector2(2, 3)));
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 3, 3)));  // touching edge only
    EXPECT_TRUE(r.Overlaps(flipped));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
}

TEST(Bounds, ContainsEncapsulatesAndIntersects) {
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // surface included
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // The x range grows from -1..1 to -1..5, so the centre moves to 2 as well.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(b.max(), Vector3(5, 2, 3));
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    // This box spans x 5..7 and meets b at 5, which counts, unlike for Rect. The next one starts
    // at 6 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({6, 0, 0}, {2, 2, 2})));   // touching
    EXPECT_FALSE(b.Intersects(Bounds({7, 0, 0}, {2, 2, 2})));
    Bounds other({0, 10, 0}, {2, 2, 2});
    b.Encapsulate(other);
    EXPECT_EQ(b.max().y, 11.0f);
    // Each axis is clamped on its own: y comes down from 50 to 11, x and z already lie inside.
    EXPECT_EQ(b.ClosestPoint({0, 50, 0}), Vector3(0, 11, 0));
}
