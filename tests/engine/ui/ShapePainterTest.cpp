/*
 * Checks the distance functions of the shapes first, then the painter that turns them into pixels.
 * A Shape is called with a point and answers its signed distance to the edge, negative inside;
 * Fill takes that at each pixel centre, makes a coverage of clamp(0.5 - distance, 0, 1) times the
 * colour's alpha, and lays the colour over what is there. Fills therefore stack in call order, and
 * the pixel, sprite and texture readers give the result so far. The painter counts rows from the
 * top, while sprites and textures hold the bottom row first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/ShapePainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"

using namespace Engine;
using namespace Engine::Shapes;

namespace {

// Compares within 1e-5 because blended channels such as 1/3 are not exact in float; `what` names
// the failing case.
void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

TEST(ShapePainterTest, ShapesPutTheirEdgeWhereTheirParametersSay) {
    struct Case {
        const char* what;
        Shape shape;
        Vector2 at;
        float distance;
    };
    // The rounded corner case: a half size of 2 with rounding 1 puts the corner arc's centre at
    // (1, 1), which is sqrt(2) from the point (2, 2), and the arc's radius of 1 comes off that.
    const float diagonal = std::sqrt(2.0f);
    // Boxes and ellipses take half sizes, and a ring takes its middle radius and half its width,
    // so the hole's centre is 5 - 1 = 4 away. Rounding 5 on half sizes {2, 1} is held to what
    // fits, leaving -1 at the centre. Past a segment's end the distance runs from the end point:
    // (7, 4) is 5 from (4, 0), less radius 1. Cut takes the larger of the first distance and the
    // negated second, max(-4, 1) = 1 at the centre. Grown takes its amount off the distance: 6 - 2
    // - 3 = 1.
    const Case cases[] = {
        {"circle centre", Circle({0, 0}, 2), {0, 0}, -2.0f},
        {"circle edge", Circle({0, 0}, 2), {0, 2}, 0.0f},
        {"ring middle", Ring({0, 0}, 5, 1), {5, 0}, -1.0f},
        {"ring hole", Ring({0, 0}, 5, 1), {0, 0}, 4.0f},
        {"box side", Box({0, 0}, {3, 2}), {3, 1}, 0.0f},
        {"box inside", Box({0, 0}, {3, 2}), {0, 0}, -2.0f},
        {"rounded corner", Box({0, 0}, {2, 2}, 1), {2, 2}, diagonal - 1.0f},
        {"rounding above the half size", Box({0, 0}, {2, 1}, 5), {0, 0}, -1.0f},
        {"segment side", Segment({0, 0}, {4, 0}, 1), {2, 3}, 2.0f},
        {"segment round end", Segment({0, 0}, {4, 0}, 1), {7, 4}, 4.0f},
        {"segment of no length", Segment({1, 1}, {1, 1}, 1), {1, 4}, 2.0f},
        {"ellipse long axis", Ellipse({0, 0}, {4, 2}), {4, 0}, 0.0f},
        {"ellipse short axis", Ellipse({0, 0}, {4, 2}), {0, 2}, 0.0f},
        {"ellipse centre", Ellipse({0, 0}, {4, 2}), {0, 0}, -2.0f},
        {"triangle corner", Triangle({0, 0}, {4, 0}, {0, 4}), {4, 0}, 0.0f},
        {"triangle inside", Triangle({0, 0}, {4, 0}, {0, 4}), {1, 1}, -1.0f},
        {"triangle other winding", Triangle({0, 0}, {0, 4}, {4, 0}), {1, 1}, -1.0f},
        {"triangle beyond a corner", Triangle({0, 0}, {4, 0}, {0, 4}), {-3, -4}, 5.0f},
        // An L: the notch at the top right is outside.
        {"polygon notch", Polygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), {3, 3}, 1.0f},
        {"polygon arm", Polygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), {3, 1}, -1.0f},
        {"union", Union(Circle({0, 0}, 1), Circle({10, 0}, 2)), {10, 0}, -2.0f},
        {"cut", Cut(Circle({0, 0}, 4), Circle({0, 0}, 1)), {0, 0}, 1.0f},
        {"grown", Grown(Circle({0, 0}, 2), 3), {0, 6}, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape(c.at), c.distance, 1e-4f) << c.what;
}

TEST(ShapePainterTest, EdgePixelsAreCoveredByTheShareInsideTheShape) {
    // A box whose right edge crosses row 0 at `edge` pixels from the left.
    struct Case {
        // Also the half width of the box, as the box is centred on x = 0.
        float edge;
        float alpha;
        std::vector<float> covers; // pixels 7, 8 and 9
    };
    const Case cases[] = {
        {8.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
        {8.25f, 1.0f, {1.0f, 0.25f, 0.0f}},
        {8.5f, 1.0f, {1.0f, 0.5f, 0.0f}},
        {8.75f, 0.5f, {0.5f, 0.375f, 0.0f}}, // the colour's alpha scales the coverage
    };
    for (const Case& c : cases) {
        ShapePainter painter(16, 2);
        // The box reaches from y = -3 to 5, well past both rows, so only its right edge decides
        // the coverage. With the edge at 8.25, pixel 8 has its centre at 8.5, a distance of 0.25,
        // and is covered 0.5 - 0.25 = 0.25. At 8.75 the coverage of 0.75 is scaled by alpha 0.5 to
        // 0.375.
        painter.Fill(Box({0, 1}, {c.edge, 4}), Color(0.2f, 0.4f, 0.6f, c.alpha));
        for (int i = 0; i < 3; ++i) {
            const Color p = painter.GetPixel(7 + i, 0);
            EXPECT_NEAR(p.a, c.covers[static_cast<std::size_t>(i)], 1e-6f) << "edge " << c.edge << " pixel " << 7 + i;
            // Coverage goes into alpha alone, so the colour is compared with alpha set to 1.
            // Pixels left clear have no colour to check.
            if (p.a > 0.0f) ExpectColor(p.WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f), "a partly covered pixel keeps the colour");
        }
    }
}

TEST(ShapePainterTest, ShapesLayOverWhatIsThere) {
    // Reaches far past the 4 x 4 picture on every side, so each pixel is wholly covered and only
    // the blending is tested.
    const Shape all = Box({2, 2}, {10, 10});
    struct Case {
        const char* what;
        std::vector<Color> layers;
        Color result;
    };
    // Colours are stored unmultiplied, so the blend is divided by the resulting alpha. For half
    // blue over half red, alpha is 0.5 + 0.5 * 0.5 = 0.75, red is 0.25 / 0.75 = 1/3 and blue is
    // 0.5 / 0.75 = 2/3.
    const Case cases[] = {
        {"half red over blue", {Color(0, 0, 1, 1), Color(1, 0, 0, 0.5f)}, Color(0.5f, 0, 0.5f, 1)},
        {"half red over nothing keeps its colour", {Color(1, 0, 0, 0.5f)}, Color(1, 0, 0, 0.5f)},
        {"half blue over half red", {Color(1, 0, 0, 0.5f), Color(0, 0, 1, 0.5f)}, Color(1.0f / 3.0f, 0, 2.0f / 3.0f, 0.75f)},
        {"opaque hides what is under", {Color(0, 1, 0, 0.5f), Color(1, 1, 1, 1)}, Color(1, 1, 1, 1)},
        {"a clear colour changes nothing", {Color(0, 1, 0, 1), Color(1, 0, 0, 0)}, Color(0, 1, 0, 1)},
    };
    for (const Case& c : cases) {
        ShapePainter painter(4);
        for (const Color& layer : c.layers) painter.Fill(all, layer);
        ExpectColor(painter.GetPixel(1, 1), c.result, c.what);
    }

    ShapePainter grey(4);
    grey.Fill(all, Color(1, 0.5f, 0, 0.5f));
    // The argument scales the brightness: 0.3 * 1 + 0.59 * 0.5 = 0.595, and half of that is
    // 0.2975.
    grey.Grey(0.5f);
    ExpectColor(grey.GetPixel(0, 0), Color(0.2975f, 0.2975f, 0.2975f, 0.5f), "grey keeps the alpha");
}

TEST(ShapePainterTest, AnOutlineRingsTheShapeAndStaysUnderIt) {
    ShapePainter painter(40);
    const Color fill(1, 0.8f, 0.2f, 1), outline(0.1f, 0.1f, 0.3f, 1);
    // The outline lies wholly outside the circle, reaching from radius 10 to 14. Pixel 32 is about
    // 12.5 from the centre and so lies inside it, while pixels 35 and 4 are both about 15.5 away
    // and stay clear.
    painter.Outlined(Circle({20, 20}, 10), fill, outline, 4);
    // Along the middle row (pixel centres at x + 0.5, 19.5 below the circle's centre line).
    ExpectColor(painter.GetPixel(20, 20), fill, "centre");
    ExpectColor(painter.GetPixel(27, 20), fill, "inside the edge");
    ExpectColor(painter.GetPixel(32, 20), outline, "in the outline");
    EXPECT_EQ(painter.GetPixel(35, 20).a, 0.0f) << "beyond the outline";
    EXPECT_EQ(painter.GetPixel(4, 20).a, 0.0f) << "beyond the outline on the other side";
    // The circle's own edge blends the fill over the outline, with no gap through to the background.
    const Color edge = painter.GetPixel(29, 20);
    // This pixel's centre is about 9.51 from the circle's, so the fill covers about 0.987 of it.
    // Alpha still reaches 1 because the outline runs on underneath; an outline that began at the
    // edge would let the background show here.
    EXPECT_NEAR(edge.a, 1.0f, 1e-6f);
    EXPECT_GT(edge.r, outline.r);
    EXPECT_LT(edge.r, fill.r);
}

TEST(ShapePainterTest, TurnedAndViewedShapesLandWhereTheirAxesSay) {
    // In pixels, a turn goes from +x towards +y: down the picture.
    ShapePainter turned(16);
    // The segment's far end moves from (14, 8) to (8, 14). Pixel (8, 13) is half a pixel from the
    // new axis, inside the radius of 1. Pixel (8, 2) would be painted by a turn the other way, and
    // (13, 8) by no turn at all.
    turned.Fill(Turned(Segment({8, 8}, {14, 8}, 1), {8, 8}, std::numbers::pi_v<float> / 2.0f), Color::white());
    EXPECT_EQ(turned.GetPixel(8, 13).a, 1.0f);
    EXPECT_EQ(turned.GetPixel(8, 2).a, 0.0f);
    EXPECT_EQ(turned.GetPixel(13, 8).a, 0.0f);

    // Units with y up, 4 pixels each, (1, 1) in the middle: a disc of 0.5 at (1.125, 1.875) sits at pixel
    // (8.5, 4.5) with a radius of 2 pixels.
    ShapePainter viewed(16);
    // x becomes 8 + 0.125 * 4 = 8.5, and y is taken away from the middle, 8 - 0.875 * 4 = 4.5. Row
    // 11, with its centre at 11.5, is where the disc would land if y were not flipped.
    viewed.Fill(InView(Circle({1.125f, 1.875f}, 0.5f), {1, 1}, 4.0f, 16, 16), Color::white());
    EXPECT_EQ(viewed.GetPixel(8, 4).a, 1.0f) << "its centre";
    EXPECT_FLOAT_EQ(viewed.GetPixel(10, 4).a, 0.5f) << "its edge, half covered: distances come back in pixels";
    EXPECT_EQ(viewed.GetPixel(8, 11).a, 0.0f) << "not mirrored below the middle";
}

TEST(ShapePainterTest, TheSpriteHoldsThePictureBottomRowFirst) {
    ShapePainter painter(6, 4);
    // A half size of 0.5 about a pixel centre covers just that pixel: the distance is -0.5 there,
    // giving coverage 1, and 0.5 at the neighbouring centres, giving 0.
    painter.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}), Color(1, 0, 0, 1)); // the top-left pixel
    painter.Fill(Box({5.5f, 3.5f}, {0.5f, 0.5f}), Color(0, 0, 1, 0.5f)); // the bottom-right pixel
    const auto sprite = painter.ToSprite("marks", Vector4(1, 2, 1, 0));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "marks");
    EXPECT_EQ(sprite->border(), Vector4(1, 2, 1, 0));
    EXPECT_EQ(sprite->rect().width, 6.0f);
    EXPECT_EQ(sprite->rect().height, 4.0f);
    const auto& texture = *sprite->texture();
    EXPECT_EQ(texture.name, "marks");
    ASSERT_EQ(texture.width(), 6);
    ASSERT_EQ(texture.height(), 4);
    // Painter row 0 becomes texture row 3, and painter row 3 becomes texture row 0. Half alpha is
    // 127.5 of 255, stored as 128.
    EXPECT_EQ(Color32(texture.GetPixel(0, 3)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(texture.GetPixel(5, 0)), Color32(0, 0, 255, 128)) << "half alpha rounds up";
    // Without the flip the two marks would sit in these corners.
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(texture.GetPixel(5, 3).a, 0.0f);
}

// A texture is painted when its pixels are first needed, from the strokes as they were when it was made; a
// copy the GPU took may be freed and is painted again alike, but pixels written by hand are never dropped.
TEST(ShapePainterTest, TexturesArePaintedWhenFirstReadAndPaintedAgainAlike) {
    ShapePainter painter(16, 8);
    painter.Fill(Circle({6, 4}, 3.5f), Color(0.9f, 0.5f, 0.1f, 1.0f));
    const auto texture = painter.ToTexture("disc");
    painter.Fill(Box({8, 4}, {8, 4}), Color::white()); // after the texture: not in it
    const std::shared_ptr<Texture2D>& pixels = texture->renderTexture();
    EXPECT_TRUE(pixels->pixelsPending()) << "nothing is painted before the first look";

    ShapePainter alone(16, 8);
    alone.Fill(Circle({6, 4}, 3.5f), Color(0.9f, 0.5f, 0.1f, 1.0f));
    // The expected pixels come from a second painter that never had the white box. The disc is
    // centred on y = 4 of 8 rows, so it looks the same upside down and row order plays no part in
    // the comparison.
    const std::vector<Color32> want = alone.Pixels();
    // Reading is what paints pending pixels, so the pending state has to be checked before this is
    // called.
    auto read = [&] {
        std::vector<Color32> got;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) got.push_back(pixels->GetPixel(x, y));
        return got;
    };
    EXPECT_EQ(read(), want);
    EXPECT_FALSE(pixels->pixelsPending());
    pixels->ReleaseRegenerablePixels();
    EXPECT_TRUE(pixels->pixelsPending());
    EXPECT_EQ(read(), want) << "painted again alike";

    // A pixel set by hand cannot be made again from the strokes, so from here on releasing must
    // leave the pixels alone.
    texture->SetPixel(0, 0, Color(0, 1, 0, 1));
    pixels->ReleaseRegenerablePixels();
    EXPECT_FALSE(pixels->pixelsPending()) << "a texture written by hand keeps its pixels";
    EXPECT_EQ(Color32(texture->GetPixel(0, 0)), Color32(0, 255, 0, 255));
    // Index y * width + x. The painted pixels have to survive beside the one written by hand.
    EXPECT_EQ(Color32(texture->GetPixel(6, 4)), want[4 * 16 + 6]);
}

// The painter skips what lies clear of a shape (outside its box, or blocks of pixels wholly in or out): the
// pictures must be the ones a visit of every pixel paints, bit for bit.
TEST(ShapePainterTest, PaintingOnlyNearTheEdgeGivesThePictureOfEveryPixel) {
    struct Case {
        const char* what;
        Shape shape;
    };
    // A fan from (60, 60) with an arc of radius 70 over angles 0.1 to 2.5. It passes the right
    // side, at x of about 129.7, and the top, at y of about -10, so its bounds must be cut to the
    // picture.
    std::vector<Vector2> wedge{{60, 60}};
    for (int i = 0; i <= 24; ++i) {
        const float a = 0.1f + 2.4f * static_cast<float>(i) / 24.0f;
        wedge.emplace_back(60.0f + 70.0f * std::cos(a), 60.0f - 70.0f * std::sin(a));
    }
    // Each shape strains the bounds in its own way. Growing the box by 6 must widen its reach to
    // 16, shrinking the circle by 12 leaves radius 8, and the view turns a half axis of 0.4 into
    // 0.8 pixels, thin enough for a block test to miss.
    const Case cases[] = {
        {"a wedge reaching past the picture", Polygon(wedge)},
        {"a turned box", Turned(Box({40, 50}, {30, 9}, 4), {50, 50}, 0.7f)},
        {"a ring cut by a box", Cut(Ring({64, 64}, 40, 8), Box({64, 90}, {60, 20}))},
        {"parts far apart", Union(Union(Circle({8, 8}, 5), Segment({100, 20}, {120, 110}, 3)), Triangle({10, 120}, {60, 100}, {30, 70}))},
        {"grown, and shrunk", Union(Grown(Box({30, 30}, {10, 10}), 6), Grown(Circle({90, 90}, 20), -12))},
        {"long thin ellipses in a view", InView(Union(Ellipse({0, 0}, {30, 0.4f}), Turned(Ellipse({5, 10}, {0.3f, 25}), {5, 10}, 0.5f)), {0, 0}, 2.0f, 128, 128)},
        {"a negative radius and half size", Union(Circle({30, 90}, -0.2f), Box({90, 30}, {-3, 8}, 2))},
    };
    for (const Case& c : cases) {
        // At full coverage the opaque colour replaces what is under it, while the other one still
        // mixes there, so both ways of filling a solid block are compared.
        for (const Color color : {Color(0.9f, 0.3f, 0.1f, 1.0f), Color(0.2f, 0.6f, 0.9f, 0.45f)}) {
            ShapePainter painter(128, 128);
            // A translucent, rounded backdrop puts clear, partly covered and evenly tinted pixels
            // under the shape.
            painter.Fill(Box({64, 64}, {40, 40}, 10), Color(0.1f, 0.8f, 0.3f, 0.7f));
            painter.Fill(c.shape, color);
            // Every pixel, as the painter composites it.
            ShapePainter under(128, 128);
            under.Fill(Box({64, 64}, {40, 40}, 10), Color(0.1f, 0.8f, 0.3f, 0.7f));
            int differing = 0;
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    Color want = under.GetPixel(x, y);
                    const float cover = std::clamp(0.5f - c.shape(Vector2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f) * color.a;
                    // Zero coverage leaves the pixel untouched, which also avoids dividing by a
                    // zero alpha where nothing is painted.
                    if (cover > 0.0f) {
                        const float a = cover + want.a * (1.0f - cover);
                        // Must keep the painter's order of operations: another grouping of the
                        // same sum can round differently and fail the exact comparison.
                        auto mix = [&](float u, float o) { return (o * cover + u * want.a * (1.0f - cover)) / a; };
                        want = Color(mix(want.r, color.r), mix(want.g, color.g), mix(want.b, color.b), a);
                    }
                    const Color got = painter.GetPixel(x, y);
                    // Exact on purpose, and counted so that a bad case reports one failure rather
                    // than up to 16384.
                    if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << c.what << " at alpha " << color.a;
        }
    }
}

TEST(ShapePainterTest, BadInputIsLoggedAndPaintsNothing) {
    std::vector<std::string> errors;
    // The listener writes to a local vector by reference, so it has to be removed before this test
    // ends.
    const int token = Log::AddListener([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    // A width of 0 is raised to 1 and the height of 3 is kept; this gives the first logged error.
    ShapePainter empty(0, 3);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 3);
    ShapePainter painter(8);
    // Two points enclose no area, so this is refused with the second error. The circle after it
    // paints nothing and logs nothing, which is why just two errors are expected.
    painter.Fill(Polygon({{0, 0}, {8, 8}}), Color::white());
    painter.Fill(Circle({std::nanf(""), 4}, 2), Color::white()); // a distance that is not a number
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(painter.GetPixel(x, y).a, 0.0f) << x << ", " << y;
    Log::RemoveListener(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("1 x 1"), std::string::npos);
    EXPECT_NE(errors[1].find("polygon"), std::string::npos);
}

} // namespace
