#include <gtest/gtest.h>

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
    const float diagonal = std::sqrt(2.0f);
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
        painter.Fill(Box({0, 1}, {c.edge, 4}), Color(0.2f, 0.4f, 0.6f, c.alpha));
        for (int i = 0; i < 3; ++i) {
            const Color p = painter.GetPixel(7 + i, 0);
            EXPECT_NEAR(p.a, c.covers[static_cast<std::size_t>(i)], 1e-6f) << "edge " << c.edge << " pixel " << 7 + i;
            if (p.a > 0.0f) ExpectColor(p.WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f), "a partly covered pixel keeps the colour");
        }
    }
}

TEST(ShapePainterTest, ShapesLayOverWhatIsThere) {
    const Shape all = Box({2, 2}, {10, 10});
    struct Case {
        const char* what;
        std::vector<Color> layers;
        Color result;
    };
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
    grey.Grey(0.5f);
    ExpectColor(grey.GetPixel(0, 0), Color(0.2975f, 0.2975f, 0.2975f, 0.5f), "grey keeps the alpha");
}

TEST(ShapePainterTest, AnOutlineRingsTheShapeAndStaysUnderIt) {
    ShapePainter painter(40);
    const Color fill(1, 0.8f, 0.2f, 1), outline(0.1f, 0.1f, 0.3f, 1);
    painter.Outlined(Circle({20, 20}, 10), fill, outline, 4);
    // Along the middle row (pixel centres at x + 0.5, 19.5 below the circle's centre line).
    ExpectColor(painter.GetPixel(20, 20), fill, "centre");
    ExpectColor(painter.GetPixel(27, 20), fill, "inside the edge");
    ExpectColor(painter.GetPixel(32, 20), outline, "in the outline");
    EXPECT_EQ(painter.GetPixel(35, 20).a, 0.0f) << "beyond the outline";
    EXPECT_EQ(painter.GetPixel(4, 20).a, 0.0f) << "beyond the outline on the other side";
    // The circle's own edge blends the fill over the outline, with no gap through to the background.
    const Color edge = painter.GetPixel(29, 20);
    EXPECT_NEAR(edge.a, 1.0f, 1e-6f);
    EXPECT_GT(edge.r, outline.r);
    EXPECT_LT(edge.r, fill.r);
}

TEST(ShapePainterTest, TurnedAndViewedShapesLandWhereTheirAxesSay) {
    // In pixels, a turn goes from +x towards +y: down the picture.
    ShapePainter turned(16);
    turned.Fill(Turned(Segment({8, 8}, {14, 8}, 1), {8, 8}, std::numbers::pi_v<float> / 2.0f), Color::white());
    EXPECT_EQ(turned.GetPixel(8, 13).a, 1.0f);
    EXPECT_EQ(turned.GetPixel(8, 2).a, 0.0f);
    EXPECT_EQ(turned.GetPixel(13, 8).a, 0.0f);

    // Units with y up, 4 pixels each, (1, 1) in the middle: a disc of 0.5 at (1.125, 1.875) sits at pixel
    // (8.5, 4.5) with a radius of 2 pixels.
    ShapePainter viewed(16);
    viewed.Fill(InView(Circle({1.125f, 1.875f}, 0.5f), {1, 1}, 4.0f, 16, 16), Color::white());
    EXPECT_EQ(viewed.GetPixel(8, 4).a, 1.0f) << "its centre";
    EXPECT_FLOAT_EQ(viewed.GetPixel(10, 4).a, 0.5f) << "its edge, half covered: distances come back in pixels";
    EXPECT_EQ(viewed.GetPixel(8, 11).a, 0.0f) << "not mirrored below the middle";
}

TEST(ShapePainterTest, TheSpriteHoldsThePictureBottomRowFirst) {
    ShapePainter painter(6, 4);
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
    EXPECT_EQ(Color32(texture.GetPixel(0, 3)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(texture.GetPixel(5, 0)), Color32(0, 0, 255, 128)) << "half alpha rounds up";
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(texture.GetPixel(5, 3).a, 0.0f);
}

TEST(ShapePainterTest, BadInputIsLoggedAndPaintsNothing) {
    std::vector<std::string> errors;
    const int token = Log::AddListener([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    ShapePainter empty(0, 3);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 3);
    ShapePainter painter(8);
    painter.Fill(Polygon({{0, 0}, {8, 8}}), Color::white());
    painter.Fill([](Vector2) { return std::nanf(""); }, Color::white());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(painter.GetPixel(x, y).a, 0.0f) << x << ", " << y;
    Log::RemoveListener(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("1 x 1"), std::string::npos);
    EXPECT_NE(errors[1].find("polygon"), std::string::npos);
}

} // namespace
